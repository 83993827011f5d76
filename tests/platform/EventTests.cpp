/*
 * Pins down what Event promises when subscribers change, vanish or fail, above all while a raise
 * is under way. A raise works on the list as it stood at its start, so handlers may subscribe,
 * unsubscribe or even destroy the event's owner without upsetting it. Subscriptions tied to a
 * Lifetime object are skipped once that object is gone, and a throwing handler does not stop the
 * ones after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Event.h"

using Platform::Event;

namespace {

// Deriving from Lifetime lets an event notice that the listener is gone. OnOther negates the
// value, so the received list shows which method was called.
struct Listener : Platform::Lifetime {
    std::vector<int> received;
    void OnValue(int value) { received.push_back(value); }
    void OnOther(int value) { received.push_back(-value); }
};

}  // namespace

TEST(Event, RaisingWithoutSubscribersDoesNothing) {
    Event<int> event;
    event.Raise(3);
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST(Event, CallsSubscribersInSubscriptionOrder) {
    Event<int> event;
    std::vector<std::string> calls;
    event.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    event.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1"}));
}

TEST(Event, RaiseUsesTheListAsItStoodWhenItBegan) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared ahead of the first handler, which captures it by reference, and assigned before the
    // raise reads it.
    Platform::SubscriptionId second;
    // The first subscriber removes the second and adds a third during the raise.
    event.Subscribe([&] {
        calls.push_back("first");
        event.Unsubscribe(second);
        event.Subscribe([&] { calls.push_back("third"); });
    });
    second = event.Subscribe([&] { calls.push_back("second"); });

    event.Raise();
    // "second" still runs although it was just unsubscribed, and "third" has to wait for the next
    // raise.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    calls.clear();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
}

TEST(Event, UnsubscribeAllDuringRaiseStillCallsTheRest) {
    Event<> event;
    int calls = 0;
    event.Subscribe([&] {
        ++calls;
        event.UnsubscribeAll();
    });
    event.Subscribe([&] { ++calls; });
    event.Raise();
    EXPECT_EQ(calls, 2);
    event.Raise();
    EXPECT_EQ(calls, 2);
}

TEST(Event, RemovingOneOfTwoIdenticalMemberSubscriptionsKeepsTheOther) {
    Event<int> event;
    Listener listener;
    event.Subscribe(&listener, &Listener::OnValue);
    event.Subscribe(&listener, &Listener::OnOther);
    event.Subscribe(&listener, &Listener::OnValue);
    event.Unsubscribe(&listener, &Listener::OnValue);
    event.Raise(5);
    // The latest matching subscription goes, the earlier one and the other method stay.
    EXPECT_EQ(listener.received, (std::vector<int>{5, -5}));
    // Takes away the one OnValue subscription that is left, so raising 2 reaches only OnOther and
    // yields -2.
    event.Unsubscribe(&listener, &Listener::OnValue);
    event.Unsubscribe(&listener, &Listener::OnValue);  // nothing left to remove: no effect
    listener.received.clear();
    event.Raise(2);
    EXPECT_EQ(listener.received, (std::vector<int>{-2}));
}

TEST(Event, SkipsAnOwnerThatIsGone) {
    Event<int> event;
    int calls = 0;
    {
        Listener listener;
        event.Subscribe(listener, [&](int) { ++calls; });
        // Two ways to name an owner: a reference with a callable, and a pointer with a member
        // function. Both must be dropped when the scope ends, as the pointer would then dangle.
        event.Subscribe(&listener, &Listener::OnValue);
        event.Raise(1);
        EXPECT_EQ(calls, 1);
    }
    event.Raise(2);  // the listener is gone: neither subscription is followed
    EXPECT_EQ(calls, 1);
}

TEST(Event, HandlerThatDestroysTheRaisingObjectLetsTheRaiseFinish) {
    struct Raiser : Platform::Behaviour {
        // The event is a member of the behaviour, so destroying the object also ends the life of
        // the event being raised.
        Event<> Fired;
    };
    Platform::Engine engine;
    Platform::SceneObject& object = engine.CreateObject("Ball");
    Raiser& raiser = object.AddBehaviour<Raiser>();
    const Platform::Ref<Raiser> handle(&raiser);
    int later = 0;
    raiser.Fired.Subscribe([&] { engine.Destroy(object); });
    raiser.Fired.Subscribe([&] { ++later; });
    raiser.Fired.Raise();
    EXPECT_EQ(later, 1);
    // After this step the destroyed object is gone, which the handle shows by testing false.
    engine.StepFixed();
    EXPECT_FALSE(handle);
}

TEST(Event, HandlerThatFreesTheRaisingObjectAtOnceLetsTheRaiseFinish) {
    struct Raiser : Platform::Behaviour {
        Event<> Fired;
    };
    Platform::Engine engine;
    Platform::SceneObject& object = engine.CreateObject("Ball");
    Raiser& raiser = object.AddBehaviour<Raiser>();
    int later = 0;
    // Unlike Destroy, this frees the object inside the handler, so the raise has to reach the
    // second handler without touching the event's members again.
    raiser.Fired.Subscribe([&] { engine.DestroyImmediate(object); });
    raiser.Fired.Subscribe([&] { ++later; });
    raiser.Fired.Raise();  // the sanitizer build catches any use of the freed event
    EXPECT_EQ(later, 1);
}

TEST(Event, AHandlerThatThrowsIsLoggedAndTheOthersStillRun) {
    Event<> event;
    Platform::LogCapture log;
    int calls = 0;
    // Subscribed first on purpose: the counting handler runs only if the exception is caught
    // around the single call.
    event.Subscribe([] { throw std::runtime_error("boom"); });
    event.Subscribe([&] { ++calls; });
    event.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"An event handler failed: boom"}));
}
