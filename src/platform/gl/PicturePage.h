#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/Texture.h"

namespace Platform::Gl {

// Where small pictures (text lines, the white of panels) sit on one shared GPU texture, so the
// widgets drawn one after another with them go into one draw. Rows of pictures of like height
// (shelves) fill the page from the top; each picture has a gutter of a texel all round, its own
// edge repeated, so filtering never reads a neighbour. This is the bookkeeping only: what to
// write where is told, the GPU is written by GlTextureCache.
//
// A draw gathered this frame may still read any place used this frame, so such a place is never
// given to another picture before the next frame. A picture that finds no room is drawn from its
// own texture; the page then lets go of what the last frame did not use at the next BeginFrame,
// never in the middle of a frame.
class PicturePage {
public:
    static constexpr int DefaultSize = 512;
    static constexpr int Gutter = 1;

    // The picture's own texels on the page (the gutter lies around them).
    struct Spot {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Spot&) const = default;
    };
    struct Placed {
        Spot spot;
        bool write = false;  // new here, or repainted: its texels and gutter are to be written
    };

    explicit PicturePage(int size = DefaultSize);

    int Size() const { return size_; }
    // Taller pictures would take the room of many lines of text: they keep their own texture.
    int TallestPicture() const { return size_ / 4; }
    // Call before drawing each frame.
    void BeginFrame();
    // The picture's place for this frame; none when it is too large for the page or finds no
    // room this frame.
    std::optional<Placed> Place(const TexturePtr& picture);
    // Gives back the room of pictures nobody holds any more.
    void Purge();

    int PictureCount() const { return static_cast<int>(places_.size()); }
    // Rows taken from the top of the page by shelves.
    int HeightInUse() const;

private:
    // A picture's room: its spot with the gutter around it.
    struct Room {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        std::size_t shelf = 0;
        std::uint64_t lastUsedFrame = 0;
    };
    struct Entry {
        std::weak_ptr<Texture> picture;
        Room room;
        std::uint64_t version = 0;
    };
    struct Shelf {
        int y = 0;
        int height = 0;
        int usedWidth = 0;
        int pictures = 0;  // placed in it now
    };

    std::optional<Room> TakeRoom(int width, int height);
    std::optional<Room> TakeFreedRoom(int width, int height);
    std::optional<Room> TakeShelfRoom(int width, int height);
    void GiveBack(const Room& room);
    template <typename Predicate>
    void GiveBackPlacesWhere(Predicate&& drop);
    void DropUnusedLastFrame();
    void EmptyShelvesStartOver();
    bool Reusable(std::uint64_t lastUsedFrame) const { return lastUsedFrame < frame_; }

    int size_;
    std::unordered_map<const Texture*, Entry> places_;
    std::vector<Room> freed_;
    std::vector<Shelf> shelves_;
    std::uint64_t frame_ = 1;
    bool shortOfRoom_ = false;
};

}  // namespace Platform::Gl
