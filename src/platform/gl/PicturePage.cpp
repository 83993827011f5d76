#include "platform/gl/PicturePage.h"

#include <algorithm>

namespace Platform::Gl {

namespace {

// Shelves a little taller than the picture that opens them, so lines of neighbouring font
// sizes share them.
constexpr int ShelfHeightStep = 4;

int ShelfHeightFor(int roomHeight) {
    return (roomHeight + ShelfHeightStep - 1) / ShelfHeightStep * ShelfHeightStep;
}

}  // namespace

PicturePage::PicturePage(int size) : size_(size) {}

int PicturePage::HeightInUse() const {
    return shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
}

void PicturePage::BeginFrame() {
    if (shortOfRoom_) {
        DropUnusedLastFrame();
        shortOfRoom_ = false;
    }
    ++frame_;
    EmptyShelvesStartOver();
}

std::optional<PicturePage::Placed> PicturePage::Place(const TexturePtr& picture) {
    if (!picture || picture->width <= 0 || picture->height <= 0) {
        return std::nullopt;
    }
    const int roomWidth = picture->width + 2 * Gutter;
    const int roomHeight = picture->height + 2 * Gutter;
    if (roomWidth > size_ || picture->height > TallestPicture()) {
        return std::nullopt;
    }
    const auto spotIn = [&picture](const Room& room) {
        return Spot{room.x + Gutter, room.y + Gutter, picture->width, picture->height};
    };
    if (const auto found = places_.find(picture.get()); found != places_.end()) {
        Entry& entry = found->second;
        const bool same = entry.picture.lock() == picture;  // not a new one where a freed one lay
        const bool fits = entry.room.width >= roomWidth && entry.room.height >= roomHeight;
        if (same && entry.version == picture->version) {
            entry.room.lastUsedFrame = frame_;
            return Placed{spotIn(entry.room), false};
        }
        if (same && fits && Reusable(entry.room.lastUsedFrame)) {
            entry.version = picture->version;
            entry.room.lastUsedFrame = frame_;
            return Placed{spotIn(entry.room), true};
        }
        // Repainted after it was drawn this frame, or grown: it moves, its old room waits.
        GiveBack(entry.room);
        places_.erase(found);
    }
    std::optional<Room> room = TakeRoom(roomWidth, roomHeight);
    if (!room) {
        shortOfRoom_ = true;
        return std::nullopt;
    }
    room->lastUsedFrame = frame_;
    places_[picture.get()] = Entry{picture, *room, picture->version};
    return Placed{spotIn(*room), true};
}

template <typename Predicate>
void PicturePage::GiveBackPlacesWhere(Predicate&& drop) {
    for (auto it = places_.begin(); it != places_.end();) {
        if (drop(it->second)) {
            GiveBack(it->second.room);
            it = places_.erase(it);
        } else {
            ++it;
        }
    }
}

void PicturePage::Purge() {
    GiveBackPlacesWhere([](const Entry& entry) { return entry.picture.expired(); });
}

std::optional<PicturePage::Room> PicturePage::TakeRoom(int width, int height) {
    if (std::optional<Room> room = TakeFreedRoom(width, height)) {
        return room;
    }
    return TakeShelfRoom(width, height);
}

// The smallest room given back that the picture fits in and no draw of this frame reads.
std::optional<PicturePage::Room> PicturePage::TakeFreedRoom(int width, int height) {
    auto best = freed_.end();
    for (auto it = freed_.begin(); it != freed_.end(); ++it) {
        if (it->width >= width && it->height >= height && Reusable(it->lastUsedFrame) &&
            (best == freed_.end() || it->width * it->height < best->width * best->height)) {
            best = it;
        }
    }
    if (best == freed_.end()) {
        return std::nullopt;
    }
    const Room room = *best;
    freed_.erase(best);
    ++shelves_[room.shelf].pictures;
    return room;
}

// The end of the lowest shelf it fits on, else a new shelf below the others; a much taller
// shelf only when the page has no room for a new one.
std::optional<PicturePage::Room> PicturePage::TakeShelfRoom(int width, int height) {
    std::optional<std::size_t> best;
    for (std::size_t index = 0; index < shelves_.size(); ++index) {
        const Shelf& shelf = shelves_[index];
        if (shelf.height >= height && size_ - shelf.usedWidth >= width &&
            (!best || shelf.height < shelves_[*best].height)) {
            best = index;
        }
    }
    const int newShelfHeight = ShelfHeightFor(height);
    const bool roomBelow = HeightInUse() + newShelfHeight <= size_;
    if ((!best || shelves_[*best].height > 2 * height) && roomBelow) {
        shelves_.push_back({HeightInUse(), newShelfHeight, 0, 0});
        best = shelves_.size() - 1;
    }
    if (!best) {
        return std::nullopt;
    }
    Shelf& shelf = shelves_[*best];
    const Room room{shelf.usedWidth, shelf.y, width, height, *best, 0};
    shelf.usedWidth += width;
    ++shelf.pictures;
    return room;
}

void PicturePage::GiveBack(const Room& room) {
    --shelves_[room.shelf].pictures;
    freed_.push_back(room);
}

void PicturePage::DropUnusedLastFrame() {
    GiveBackPlacesWhere([this](const Entry& entry) { return entry.room.lastUsedFrame < frame_; });
}

// A shelf whose pictures are all gone is empty again and takes pictures of any width; empty
// shelves at the bottom give their rows back for shelves of other heights. Done as a frame
// begins, when no gathered draw reads the page.
void PicturePage::EmptyShelvesStartOver() {
    for (std::size_t index = 0; index < shelves_.size(); ++index) {
        Shelf& shelf = shelves_[index];
        if (shelf.pictures == 0 && shelf.usedWidth > 0) {
            std::erase_if(freed_, [index](const Room& room) { return room.shelf == index; });
            shelf.usedWidth = 0;
        }
    }
    while (!shelves_.empty() && shelves_.back().usedWidth == 0) {
        shelves_.pop_back();
    }
}

}  // namespace Platform::Gl
