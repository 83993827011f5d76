#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace Platform {

// What a weak handle keeps of its target: a flag in a block it shares with the target, which the
// target clears as it dies. Reading it calls nothing, where asking a weak pointer whether it has
// expired is a call into the standard library in a build for size, and every handle asks it each
// time it is read.
class LifeSign {
public:
    LifeSign() = default;

    // False for a sign taken from nothing, as for one whose target is gone. Always inlined: the
    // game's own code is built for size, and a call would cost more than the read.
    [[gnu::always_inline]] bool Alive() const { return flag_ != nullptr && *flag_; }

private:
    friend class Lifetime;
    explicit LifeSign(std::shared_ptr<const bool> flag) : flag_(std::move(flag)) {}

    std::shared_ptr<const bool> flag_;
};

// Base of everything a weak handle can point at. Its flag is cleared as it dies, so every Ref
// taken from it, and every copy of one, reads as empty afterwards.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() { *alive_ = false; }

    LifeSign LifeToken() const { return LifeSign(alive_); }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A weak handle: it never keeps its target alive and reads as empty once the target is gone, so
// a stale reference can never be followed. Test it (or use Get()) before every use.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target != nullptr) {
            target_ = target;
            alive_ = static_cast<const Lifetime*>(target)->LifeToken();
        }
    }
    Ref(T& target) : Ref(&target) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    [[gnu::always_inline]] T* Get() const { return alive_.Alive() ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset() { *this = Ref(); }

    // Same target, whether or not it still lives. Two empty handles are equal.
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    T* target_ = nullptr;
    LifeSign alive_;
};

}  // namespace Platform
