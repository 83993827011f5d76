#pragma once

#include <array>
#include <cerrno>
#include <cstddef>
#include <string>

#include "platform/FileSystem.h"

namespace Platform {

// Passes every call to another file system, except the ones it was told to fail: that is how
// tests pull the plug on a save at each step. A failed Write first writes half of its bytes, as a
// disk that fills up mid-write does; a failed Close still closes, as close(2) does; every other
// failed step has no effect.
class FaultyFileSystem final : public FileSystem {
public:
    explicit FaultyFileSystem(FileSystem& inner) : inner_(inner) {}

    // The nth call of this kind from now on (1 = the very next) fails once with `errorCode`.
    // Replaces a failure of this kind that is still pending.
    void FailCall(FsOperation operation, int nth = 1, int errorCode = EIO) {
        Rule& rule = rules_[Index(operation)];
        rule.failAtCall = calls_[Index(operation)] + nth;
        rule.errorCode = errorCode;
    }

    // Every call of this kind fails until Heal().
    void FailEvery(FsOperation operation, int errorCode = EIO) {
        Rule& rule = rules_[Index(operation)];
        rule.failEvery = true;
        rule.errorCode = errorCode;
    }

    void Heal() { rules_ = {}; }

    // Calls of this kind so far, failed ones included.
    int Calls(FsOperation operation) const { return calls_[Index(operation)]; }
    int InjectedFailures() const { return injectedFailures_; }

    FsResult<std::string> ReadFile(const std::string& path, const ReadLimits& limits) override {
        if (ShouldFail(FsOperation::Read)) {
            return InjectedError(FsOperation::Read);
        }
        return inner_.ReadFile(path, limits);
    }

    FsResult<TemporaryFile> CreateTemporary(const std::string& directory,
                                            const std::string& prefix) override {
        if (ShouldFail(FsOperation::CreateTemporary)) {
            return InjectedError(FsOperation::CreateTemporary);
        }
        return inner_.CreateTemporary(directory, prefix);
    }

    FsStatus Write(FileHandle handle, std::string_view bytes) override {
        if (ShouldFail(FsOperation::Write)) {
            inner_.Write(handle, bytes.substr(0, bytes.size() / 2));
            return InjectedError(FsOperation::Write);
        }
        return inner_.Write(handle, bytes);
    }

    FsStatus Sync(FileHandle handle) override {
        if (ShouldFail(FsOperation::Sync)) {
            return InjectedError(FsOperation::Sync);
        }
        return inner_.Sync(handle);
    }

    FsStatus Close(FileHandle handle) override {
        if (ShouldFail(FsOperation::Close)) {
            inner_.Close(handle);
            return InjectedError(FsOperation::Close);
        }
        return inner_.Close(handle);
    }

    FsStatus Rename(const std::string& from, const std::string& to) override {
        if (ShouldFail(FsOperation::Rename)) {
            return InjectedError(FsOperation::Rename);
        }
        return inner_.Rename(from, to);
    }

    FsStatus SyncDirectory(const std::string& directory) override {
        if (ShouldFail(FsOperation::SyncDirectory)) {
            return InjectedError(FsOperation::SyncDirectory);
        }
        return inner_.SyncDirectory(directory);
    }

    FsStatus Remove(const std::string& path) override {
        if (ShouldFail(FsOperation::Remove)) {
            return InjectedError(FsOperation::Remove);
        }
        return inner_.Remove(path);
    }

    FsResult<std::vector<std::string>> List(const std::string& directory) override {
        if (ShouldFail(FsOperation::List)) {
            return InjectedError(FsOperation::List);
        }
        return inner_.List(directory);
    }

    FsResult<bool> Exists(const std::string& path) override {
        if (ShouldFail(FsOperation::Exists)) {
            return InjectedError(FsOperation::Exists);
        }
        return inner_.Exists(path);
    }

    FsStatus CreateDirectories(const std::string& path, mode_t mode) override {
        if (ShouldFail(FsOperation::CreateDirectories)) {
            return InjectedError(FsOperation::CreateDirectories);
        }
        return inner_.CreateDirectories(path, mode);
    }

    FsStatus SetMode(const std::string& path, mode_t mode) override {
        if (ShouldFail(FsOperation::SetMode)) {
            return InjectedError(FsOperation::SetMode);
        }
        return inner_.SetMode(path, mode);
    }

    FsStatus Link(const std::string& existingPath, const std::string& newPath) override {
        if (ShouldFail(FsOperation::Link)) {
            return InjectedError(FsOperation::Link);
        }
        return inner_.Link(existingPath, newPath);
    }

private:
    struct Rule {
        int failAtCall = 0;  // 0: no single failure pending
        bool failEvery = false;
        int errorCode = EIO;
    };

    static std::size_t Index(FsOperation operation) { return static_cast<std::size_t>(operation); }

    // Counts the call and tells whether it is one to fail.
    bool ShouldFail(FsOperation operation) {
        const std::size_t index = Index(operation);
        const int call = ++calls_[index];
        Rule& rule = rules_[index];
        const bool fail = rule.failEvery || rule.failAtCall == call;
        if (rule.failAtCall == call) {
            rule.failAtCall = 0;
        }
        if (fail) {
            ++injectedFailures_;
            lastErrorCode_ = rule.errorCode;
        }
        return fail;
    }

    FsError InjectedError(FsOperation operation) const {
        return FsError{lastErrorCode_, "injected " + std::string(ToString(operation)) + " failure"};
    }

    FileSystem& inner_;
    std::array<int, kAllFsOperations.size()> calls_{};
    std::array<Rule, kAllFsOperations.size()> rules_{};
    int injectedFailures_ = 0;
    int lastErrorCode_ = EIO;
};

}  // namespace Platform
