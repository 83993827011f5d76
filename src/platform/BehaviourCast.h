#pragma once

#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "platform/Behaviour.h"

namespace Platform {

namespace Detail {
// Whether a behaviour's class is, or derives from, T. The answer is the same for every object of
// a class, and the frame asks it thousands of times (behaviour look-ups, the UI walk, the hit
// test), so each class's answer is worked out once with dynamic_cast and kept. Behaviours are
// looked up on the frame's one thread only.
template <class T>
bool IsA(const Behaviour* behaviour) {
    static std::unordered_map<const std::type_info*, bool> answers;
    const std::type_info* type = &typeid(*behaviour);
    const auto known = answers.find(type);
    if (known != answers.end()) {
        return known->second;
    }
    const bool isA = dynamic_cast<const T*>(behaviour) != nullptr;
    answers.emplace(type, isA);
    return isA;
}
}  // namespace Detail

// dynamic_cast<T*> for behaviours, without its cost on every call: T is a behaviour class or an
// interface a behaviour implements (a UI event handler).
template <class T, class B>
requires std::is_base_of_v<Behaviour, std::remove_const_t<B>> T* BehaviourCast(B* behaviour) {
    using Target = std::remove_const_t<T>;
    if (behaviour == nullptr || !Detail::IsA<Target>(behaviour)) {
        return nullptr;
    }
    if constexpr (std::is_base_of_v<Behaviour, Target>) {
        return static_cast<T*>(behaviour);
    } else {
        return dynamic_cast<T*>(behaviour);
    }
}

}  // namespace Platform
