#pragma once

#include <memory>
#include <type_traits>

namespace Platform {

// Base of everything a weak handle can point at. The token dies with the object, so every Ref
// taken from it reads as empty afterwards.
class Lifetime {
public:
    Lifetime() = default;
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() = default;

    std::weak_ptr<const void> LifeToken() const { return token_; }

private:
    std::shared_ptr<const bool> token_ = std::make_shared<const bool>(true);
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

    T* Get() const { return alive_.expired() ? nullptr : target_; }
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
    std::weak_ptr<const void> alive_;
};

}  // namespace Platform
