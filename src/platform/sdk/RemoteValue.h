#pragma once

#include <cstdint>
#include <string>

namespace Platform::Sdk {

// Where a remote setting's value came from.
enum class RemoteValueSource { Static, Default, Remote };

// A remote setting as the service hands it out: text underneath, read as a number, a switch or
// text on demand, the way a remote settings service keeps every value it is sent.
class RemoteValue {
public:
    RemoteValue() = default;
    RemoteValue(std::string text, RemoteValueSource source)
        : text_(std::move(text)), source_(source) {}

    // A whole number; a decimal is cut towards zero; anything else (text, a switch, a number
    // beyond 64 bits, nothing at all) reads as 0.
    std::int64_t LongValue() const;
    // "1", "true", "t", "yes", "y" and "on" (in any case) are true; everything else is false.
    bool BooleanValue() const;
    const std::string& StringValue() const { return text_; }
    RemoteValueSource Source() const { return source_; }

private:
    std::string text_;
    RemoteValueSource source_ = RemoteValueSource::Static;
};

}  // namespace Platform::Sdk
