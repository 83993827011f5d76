#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Crashyard::Testing {

// [[[...]]], `levels` deep.
inline std::string NestedArrays(int levels) {
    const auto count = static_cast<std::size_t>(levels);
    return std::string(count, '[') + std::string(count, ']');
}

// The JSON object with one more member in front of its own.
inline std::string WithMember(const std::string& object, const std::string& name,
                              const std::string& value) {
    const std::string rest = object.substr(1);
    return "{\"" + name + "\":" + value + (rest == "}" ? "" : ",") + rest;
}

// What can lie where the game expects one of its files, put there by a broken disk, another
// program or someone with the phone in their hands.
struct HostileFile {
    enum class Kind {
        Text,           // `content`, as bytes
        Sparse,         // a regular file of 8 GiB that takes no room on the disk
        Fifo,           // a reader that opens it waits for a writer that never comes
        LinkOut,        // a link to a file out of the data directory that holds `content`
        LinkToDevZero,  // a link to a device that never ends
    };

    const char* name;
    Kind kind;
    std::string content;
};

enum class Content { Json, Text };

// For a reader that takes at most `maxBytes` and for which `fitting` is a good file.
inline std::vector<HostileFile> HostileFiles(const std::string& fitting, std::size_t maxBytes,
                                             Content content = Content::Json) {
    using Kind = HostileFile::Kind;
    std::string oversized = fitting;
    oversized.resize(maxBytes + 1, ' ');  // still valid JSON
    std::vector<HostileFile> files;
    if (content == Content::Json) {
        files.push_back({"a member nested 100,000 levels deep", Kind::Text,
                         WithMember(fitting, "deep", NestedArrays(100000))});
    }
    files.insert(files.end(),
                 {
                     {"one byte past the size limit", Kind::Text, oversized},
                     {"a sparse file of 8 GiB", Kind::Sparse, {}},
                     {"a FIFO", Kind::Fifo, {}},
                     {"a link to a good file out of the data directory", Kind::LinkOut, fitting},
                     {"a link to /dev/zero", Kind::LinkToDevZero, {}},
                 });
    return files;
}

// The very thing that lies at `path` (its inode), without following a link; 0 when nothing does.
inline ino_t FileIdentity(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Plants hostile files, keeping the targets of its links in a directory of its own out of the
// data directory; removed with it.
class HostilePlanter {
public:
    HostilePlanter() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "crashyard-outside-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            outside_ = pattern;
        }
    }
    ~HostilePlanter() {
        std::error_code ignored;
        std::filesystem::remove_all(outside_, ignored);
    }
    HostilePlanter(const HostilePlanter&) = delete;
    HostilePlanter& operator=(const HostilePlanter&) = delete;

    // Where a LinkOut file's link points.
    std::string LinkTarget() const { return outside_ + "/elsewhere.json"; }

    void Plant(const HostileFile& file, const std::string& path) const {
        ASSERT_FALSE(outside_.empty());
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
        switch (file.kind) {
            case HostileFile::Kind::Text:
                std::ofstream(path, std::ios::binary | std::ios::trunc) << file.content;
                break;
            case HostileFile::Kind::Sparse: {
                std::ofstream(path, std::ios::binary | std::ios::trunc).close();
                ASSERT_EQ(::truncate(path.c_str(), off_t{8} << 30), 0);
                break;
            }
            case HostileFile::Kind::Fifo:
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                break;
            case HostileFile::Kind::LinkOut:
                std::ofstream(LinkTarget(), std::ios::binary | std::ios::trunc) << file.content;
                std::filesystem::create_symlink(LinkTarget(), path);
                break;
            case HostileFile::Kind::LinkToDevZero:
                std::filesystem::create_symlink("/dev/zero", path);
                break;
        }
    }

private:
    std::string outside_;
};

// Stands at the other end of a FIFO now and then, so that a game waiting on it goes on instead of
// hanging the test; Unblocked() tells whether it had to, so the game would have hung. For a
// reader, it opens the write end, which a reader that turns the FIFO down at once never holds open
// for more than a moment. For a writer, it keeps the read end open and looks for lines that came
// through, which a writer that turns the FIFO down never sends.
class FifoWatchdog {
public:
    enum class Waiting { Reader, Writer };

    explicit FifoWatchdog(std::string path, Waiting waiting = Waiting::Reader)
        : path_(std::move(path)), waiting_(waiting), thread_([this] { Watch(); }) {}
    ~FifoWatchdog() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
        if (readEnd_ >= 0) {
            Drain();
            ::close(readEnd_);
        }
    }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

    bool Unblocked() const { return unblocked_; }

private:
    void Watch() {
        std::unique_lock lock(mutex_);
        while (!wake_.wait_for(lock, std::chrono::seconds(2), [this] { return stopping_; })) {
            if (waiting_ == Waiting::Writer) {
                if (readEnd_ < 0) {
                    readEnd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
                }
                Drain();
                continue;
            }
            const int descriptor = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (descriptor >= 0) {
                unblocked_ = true;
                ::close(descriptor);
            }
        }
    }

    void Drain() {
        char bytes[4096];
        while (readEnd_ >= 0 && ::read(readEnd_, bytes, sizeof bytes) > 0) {
            unblocked_ = true;
        }
    }

    std::string path_;
    Waiting waiting_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    int readEnd_ = -1;
    std::atomic<bool> unblocked_ = false;
    std::thread thread_;
};

}  // namespace Crashyard::Testing
