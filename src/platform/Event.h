#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <typeinfo>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/Ref.h"

namespace Platform {

// Identifies one subscription made with a plain callback, for removing exactly that one.
struct SubscriptionId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const SubscriptionId&) const = default;
};

// A list of callbacks, raised by the object that owns the event and listened to by others.
//
// Subscribing appends; unsubscribing removes one subscription (the latest matching one, so of
// two identical subscriptions one stays). A raise calls, in subscription order, the list as it
// stood when the raise began: a subscriber that subscribes, unsubscribes or clears during the
// raise changes only later raises. A raise with no subscriber does nothing. A subscription made
// with an owner is skipped once that owner is gone, so a dead listener is never called.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    SubscriptionId Subscribe(Callback callback) {
        Subscription subscription;
        subscription.id = NextId();
        subscription.callback = std::move(callback);
        const SubscriptionId id{subscription.id};
        Append(std::move(subscription));
        return id;
    }

    // A callback that lives as long as `owner`: skipped, and later dropped, once the owner is gone.
    template <class Owner, class F>
        requires std::is_base_of_v<Lifetime, Owner>
    SubscriptionId Subscribe(Owner& owner, F&& callback) {
        Subscription subscription;
        subscription.id = NextId();
        subscription.callback = Callback(std::forward<F>(callback));
        subscription.owner = &owner;
        subscription.ownerAlive = owner.LifeToken();
        subscription.watchesOwner = true;
        const SubscriptionId id{subscription.id};
        Append(std::move(subscription));
        return id;
    }

    // A subscription of an owner's member function, removable by the same pair like a delegate.
    template <class Owner, class... Params>
    void Subscribe(Owner* owner, void (Owner::*method)(Params...)) {
        Subscription subscription;
        subscription.id = NextId();
        subscription.callback = [owner, method](Args... args) { (owner->*method)(args...); };
        subscription.owner = owner;
        subscription.methodKey = KeyOf(method);
        subscription.hasMethod = true;
        if constexpr (std::is_base_of_v<Lifetime, Owner>) {
            subscription.ownerAlive = owner->LifeToken();
            subscription.watchesOwner = true;
        }
        Append(std::move(subscription));
    }

    template <class Owner, class... Params>
    void Unsubscribe(Owner* owner, void (Owner::*method)(Params...)) {
        const MethodKey key = KeyOf(method);
        RemoveLast([&](const Subscription& s) {
            return s.hasMethod && s.owner == owner && s.methodKey == key;
        });
    }

    void Unsubscribe(SubscriptionId id) {
        RemoveLast([&](const Subscription& s) { return s.id == id.value; });
    }

    // Removes every subscription made with this owner, member functions and callbacks alike.
    void UnsubscribeOwner(const void* owner) {
        if (!list_) {
            return;
        }
        std::erase_if(Writable(), [&](const Subscription& s) { return s.owner == owner; });
    }

    void UnsubscribeAll() { list_.reset(); }

    std::size_t SubscriberCount() const { return list_ ? list_->size() : 0; }
    bool HasSubscribers() const { return SubscriberCount() > 0; }

    void Raise(Args... args) const {
        if (!list_) {
            return;
        }
        // Holding the list keeps it as it stood, whatever the callbacks do to the event.
        const std::shared_ptr<const std::vector<Subscription>> snapshot = list_;
        for (const Subscription& subscription : *snapshot) {
            if (subscription.watchesOwner && subscription.ownerAlive.expired()) {
                continue;
            }
            try {
                subscription.callback(args...);
            } catch (const std::exception& error) {
                Log::Error(std::string("An event handler failed: ") + error.what());
            }
        }
    }

    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

private:
    using MethodKey = std::pair<std::size_t, std::array<unsigned char, 16>>;

    // What a raise reads comes first, so one raise touches as little memory as it can.
    struct Subscription {
        Callback callback;
        std::weak_ptr<const void> ownerAlive;
        bool watchesOwner = false;
        bool hasMethod = false;
        std::uint64_t id = 0;
        const void* owner = nullptr;
        MethodKey methodKey{};
    };

    template <class Method>
    static MethodKey KeyOf(Method method) {
        static_assert(sizeof(Method) <= 16, "member function pointer too large for its key");
        MethodKey key{typeid(Method).hash_code(), {}};
        std::memcpy(key.second.data(), &method, sizeof(Method));
        return key;
    }

    static std::uint64_t NextId() {
        static std::uint64_t next = 0;
        return ++next;
    }

    // The list to change: shared with a running raise, it is copied first (copy on write).
    std::vector<Subscription>& Writable() {
        if (!list_) {
            list_ = std::make_shared<std::vector<Subscription>>();
        } else if (list_.use_count() > 1) {
            list_ = std::make_shared<std::vector<Subscription>>(*list_);
        }
        return *list_;
    }

    void Append(Subscription subscription) {
        std::vector<Subscription>& list = Writable();
        std::erase_if(list, [](const Subscription& s) {
            return s.watchesOwner && s.ownerAlive.expired();
        });
        list.push_back(std::move(subscription));
    }

    template <class Match>
    void RemoveLast(Match matches) {
        if (!list_) {
            return;
        }
        for (auto it = list_->rbegin(); it != list_->rend(); ++it) {
            if (matches(*it)) {
                const auto index = std::distance(list_->begin(), it.base()) - 1;
                std::vector<Subscription>& list = Writable();
                list.erase(list.begin() + index);
                if (list.empty()) {
                    list_.reset();
                }
                return;
            }
        }
    }

    std::shared_ptr<std::vector<Subscription>> list_;
};

}  // namespace Platform
