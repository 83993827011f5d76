#pragma once

#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace Platform {

// `directory/name`; `name` alone when it is absolute or `directory` is empty.
std::string JoinPath(std::string_view directory, std::string_view name);

// Replaces the file so that after a crash or power cut at any moment it holds either the old
// content or the new, never a mix: the bytes go to a temporary file (mode 0600) in the same
// directory, which is flushed to disk, closed, renamed over the file, and the directory is
// flushed. On failure an error line names the step and the file, the temporary is removed and
// false is returned; the old file is untouched unless only the final directory flush failed, in
// which case it already holds the new content but may not keep it through a power cut.
bool WriteFileAtomic(FileSystem& fileSystem, const std::string& path, std::string_view content);
bool WriteFileAtomic(const std::string& path, std::string_view content);

// The whole file, if `limits` allow it (FileSystem::ReadFile). A missing file is an ordinary
// answer (Error().NotFound()) and is not logged; any other failure logs an error line.
FsResult<std::string> ReadFile(FileSystem& fileSystem, const std::string& path,
                               const ReadLimits& limits);
FsResult<std::string> ReadFile(const std::string& path, const ReadLimits& limits);

// Deletes the `fileName.tmp-*` files a crash in the middle of WriteFileAtomic left behind.
void RemoveLeftoverTemporaries(FileSystem& fileSystem, const std::string& directory,
                               const std::string& fileName);
void RemoveLeftoverTemporaries(const std::string& directory, const std::string& fileName);

}  // namespace Platform
