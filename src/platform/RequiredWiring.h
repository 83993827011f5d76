#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Ref.h"

namespace Platform {

// The scene references an object cannot do without. An empty one means the scene was put
// together wrongly, so the first time each is found empty its object logs an error line that
// names it and says what to wire, and then carries on as well as it can; later frames stay
// quiet. A reference that may well be empty is checked with a plain `if` instead.
class RequiredWiring {
public:
    explicit RequiredWiring(std::string owner) : owner_(std::move(owner)) {}

    // True when `present`; otherwise false, after logging
    // "<owner>: <what> is not wired; <fix>" the first time for this `what`.
    bool Check(bool present, std::string_view what, std::string_view fix);

    // The reference's target, or nullptr after the check above.
    template <class T>
    T* Get(const Ref<T>& reference, std::string_view what, std::string_view fix) {
        T* target = reference.Get();
        Check(target != nullptr, what, fix);
        return target;
    }

private:
    std::string owner_;
    std::vector<std::string> reported_;
};

}  // namespace Platform
