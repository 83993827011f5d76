#include "platform/web/BrowserFiles.h"

#include "platform/web/PageBridge.h"

namespace Platform::Web {

BrowserFiles& BrowserFiles::Shared() {
    static BrowserFiles files;
    return files;
}

FsStatus BrowserFiles::SyncDirectory(const std::string& directory) {
    FsStatus synced = memory_.SyncDirectory(directory);
    if (synced) {
        flushed_.insert(directory);
    }
    return synced;
}

void BrowserFiles::PersistChanges() {
    for (const std::string& directory : flushed_) {
        crashyard_page_persist(directory.c_str());
    }
    flushed_.clear();
}

}  // namespace Platform::Web

namespace {
// Before main(): the game's first save already goes to the browser's store.
const bool browserFilesInstalled = [] {
    Platform::ReplaceDefaultFileSystem(Platform::Web::BrowserFiles::Shared());
    return true;
}();
}  // namespace
