#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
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
// raise changes only later raises, and one that destroys the raising object (even at once) lets
// the raise finish safely. A raise with no subscriber does nothing. A subscription made with an
// owner is skipped once that owner is gone, so a dead listener is never called.
template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { HandOverToRunningRaises(); }

    SubscriptionId Subscribe(Callback callback) {
        Subscription subscription;
        subscription.id = NextId();
        subscription.callback = std::move(callback);
        subscription.invoke = &InvokeCallback;
        return Append(std::move(subscription));
    }

    // A callback that lives as long as `owner`: skipped, and later dropped, once the owner is gone.
    template <class Owner, class F>
    requires std::is_base_of_v<Lifetime, Owner> SubscriptionId Subscribe(Owner& owner,
                                                                         F&& callback) {
        Subscription subscription;
        subscription.id = NextId();
        subscription.callback = Callback(std::forward<F>(callback));
        subscription.invoke = &InvokeCallback;
        subscription.owner = &owner;
        subscription.ownerAlive = owner.LifeToken();
        subscription.watchesOwner = true;
        return Append(std::move(subscription));
    }

    // A subscription of an owner's member function, removable by the same pair like a delegate.
    template <class Owner, class... Params>
    void Subscribe(Owner* owner, void (Owner::*method)(Params...)) {
        Subscription subscription;
        subscription.id = NextId();
        subscription.invoke = &InvokeMember<Owner, Params...>;
        subscription.owner = owner;
        subscription.method = KeyOf(method);
        subscription.methodType = &typeid(method);
        if constexpr (std::is_base_of_v<Lifetime, Owner>) {
            subscription.ownerAlive = owner->LifeToken();
            subscription.watchesOwner = true;
        }
        Append(std::move(subscription));
    }

    template <class Owner, class... Params>
    void Unsubscribe(Owner* owner, void (Owner::*method)(Params...)) {
        const MethodBytes key = KeyOf(method);
        const std::type_info* type = &typeid(method);
        RemoveLast([&](const Subscription& s) {
            return s.methodType != nullptr && s.owner == owner && *s.methodType == *type &&
                   s.method == key;
        });
    }

    void Unsubscribe(SubscriptionId id) {
        RemoveLast([&](const Subscription& s) { return s.id == id.value; });
    }

    // Removes every subscription made with this owner, member functions and callbacks alike.
    void UnsubscribeOwner(const void* owner) {
        std::erase_if(Writable(), [&](const Subscription& s) { return s.owner == owner; });
    }

    void UnsubscribeAll() { Writable().clear(); }

    std::size_t SubscriberCount() const { return list_.size(); }
    bool HasSubscribers() const { return !list_.empty(); }

    void Raise(Args... args) const {
        if (list_.empty()) {
            return;
        }
        // The list's buffer stays as it is until the outermost raise ends: changes meanwhile go
        // to a copy (see Writable), and a dying event hands its buffers to the raise.
        RunningRaise raise;
        raise.outer = innermost_;
        innermost_ = &raise;
        const Subscription* subscription = list_.data();
        const Subscription* const end = subscription + list_.size();
        for (; subscription != end; ++subscription) {
            if (subscription->watchesOwner && !subscription->ownerAlive.Alive()) {
                continue;
            }
            try {
                subscription->invoke(*subscription, args...);
            } catch (const std::exception& error) {
                Log::Error(std::string("An event handler failed: ") + error.what());
            }
        }
        if (raise.eventGone) {
            return;  // `this` is gone; the buffers die with the outermost raise
        }
        innermost_ = raise.outer;
        if (innermost_ == nullptr) {
            retired_.clear();
        }
    }

    void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

private:
    using MethodBytes = std::array<unsigned char, 16>;

    // What a raise reads comes first, so one raise touches as little memory as it can.
    struct Subscription {
        void (*invoke)(const Subscription&, Args...) = nullptr;
        void* owner = nullptr;
        MethodBytes method{};
        LifeSign ownerAlive;
        bool watchesOwner = false;
        const std::type_info* methodType = nullptr;  // set for member-function subscriptions
        std::uint64_t id = 0;
        Callback callback;
    };
    using List = std::vector<Subscription>;

    struct RunningRaise {
        RunningRaise* outer = nullptr;
        bool eventGone = false;
        std::vector<List> adopted;  // buffers of an event destroyed during this raise
    };

    static void InvokeCallback(const Subscription& s, Args... args) { s.callback(args...); }

    template <class Owner, class... Params>
    static void InvokeMember(const Subscription& s, Args... args) {
        void (Owner::*method)(Params...) = nullptr;
        std::memcpy(&method, s.method.data(), sizeof(method));
        (static_cast<Owner*>(s.owner)->*method)(args...);
    }

    template <class Method>
    static MethodBytes KeyOf(Method method) {
        static_assert(sizeof(Method) <= sizeof(MethodBytes), "member function pointer too large");
        MethodBytes bytes{};
        std::memcpy(bytes.data(), &method, sizeof(Method));
        return bytes;
    }

    static std::uint64_t NextId() {
        static std::uint64_t next = 0;
        return ++next;
    }

    // The list to change. While a raise runs over it, the change goes to a copy and the old
    // buffer is kept until that raise is over.
    List& Writable() {
        if (innermost_ != nullptr) {
            List copy = list_;
            retired_.push_back(std::move(list_));
            list_ = std::move(copy);
        }
        return list_;
    }

    SubscriptionId Append(Subscription subscription) {
        const SubscriptionId id{subscription.id};
        List& list = Writable();
        std::erase_if(
            list, [](const Subscription& s) { return s.watchesOwner && !s.ownerAlive.Alive(); });
        list.push_back(std::move(subscription));
        return id;
    }

    template <class Match>
    void RemoveLast(Match matches) {
        for (auto it = list_.rbegin(); it != list_.rend(); ++it) {
            if (matches(*it)) {
                const auto index = std::distance(list_.begin(), it.base()) - 1;
                List& list = Writable();
                list.erase(list.begin() + index);
                return;
            }
        }
    }

    void HandOverToRunningRaises() {
        if (innermost_ == nullptr) {
            return;
        }
        RunningRaise* outermost = innermost_;
        for (RunningRaise* raise = innermost_; raise != nullptr; raise = raise->outer) {
            raise->eventGone = true;
            outermost = raise;
        }
        outermost->adopted.push_back(std::move(list_));
        for (List& retired : retired_) {
            outermost->adopted.push_back(std::move(retired));
        }
    }

    List list_;
    mutable std::vector<List> retired_;
    mutable RunningRaise* innermost_ = nullptr;
};

}  // namespace Platform
