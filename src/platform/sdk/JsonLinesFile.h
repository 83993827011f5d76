#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/Event.h"

namespace Platform::Sdk {

// A journal of one JSON object per line in the data directory, as the analytics back-ends keep
// them. Lines are appended (the file is never rewritten), so a crash costs at most the line
// being written. Everyone listening to Written sees each line as it goes out.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::string fileName) : fileName_(std::move(fileName)) {}

    const std::string& FileName() const { return fileName_; }
    // Where the journal is now: the file in the current data directory.
    std::string Path() const;

    // False (and an error line) when the line could not be written; listeners hear of it anyway.
    bool Append(const nlohmann::ordered_json& line);

    Platform::Event<const nlohmann::ordered_json&> Written;

private:
    std::string fileName_;
};

}  // namespace Platform::Sdk
