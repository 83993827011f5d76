#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

#include "platform/Behaviour.h"

namespace Platform {

namespace Detail {
// Whether a behaviour's class is, or derives from, T. The answer is the same for every object of
// a class, and the frame asks it thousands of times (behaviour look-ups, the UI walk, the hit
// test), so each class's answer is worked out once with dynamic_cast and kept. The few classes
// asked about most are answered from a small table found by the class's address, before the
// map. Behaviours are looked up on the frame's one thread only.
struct KnownClass {
    const std::type_info* type = nullptr;
    bool isA = false;
};

template <class T>
[[gnu::noinline]] bool IsAFirstTime(const Behaviour* behaviour, KnownClass& slot) {
    static std::unordered_map<const std::type_info*, bool> answers;
    const std::type_info* type = &typeid(*behaviour);
    auto known = answers.find(type);
    if (known == answers.end()) {
        known = answers.emplace(type, dynamic_cast<const T*>(behaviour) != nullptr).first;
    }
    slot = {type, known->second};
    return known->second;
}

template <class T>
inline bool IsA(const Behaviour* behaviour) {
    // Room for every class met on one walk up the UI (a button's canvas groups pass a dozen
    // screen controllers on the way): with a quarter of it, two of them took turns in one slot.
    static std::array<KnownClass, 256> recent;
    const std::type_info* type = &typeid(*behaviour);
    KnownClass& slot =
        recent[(reinterpret_cast<std::uintptr_t>(type) / sizeof(std::type_info)) % recent.size()];
    return slot.type == type ? slot.isA : IsAFirstTime<T>(behaviour, slot);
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
