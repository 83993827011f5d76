#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Platform {

// What a suspended timed sequence waits for.
enum class WaitKind { None, GameSeconds, UnscaledSeconds, NextFrame, EndOfFrame, Until, Child };

// A timed sequence: a C++20 coroutine started on a behaviour with StartCoroutine. Inside it:
//   co_await WaitForSeconds{1.0f};      game time: stands still while the time scale is 0
//   co_await WaitForSecondsUnscaled{1}; unscaled time: runs on in a paused game
//   co_await NextFrame{};  co_await EndOfFrame{};  co_await WaitUntil{[&] { return ready; }};
//   co_await OtherSequence();           runs another sequence to its end, then goes on
// A sequence stops when its behaviour is destroyed or its object is hidden.
class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0.0;
        std::function<bool()> until;
        Handle parent;
        Handle child;
        std::exception_ptr failure;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };

    Task() = default;
    explicit Task(Handle handle) : handle_(handle) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Destroy(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a sequence from another one runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle awaiting) noexcept {
        handle_.promise().parent = awaiting;
        awaiting.promise().child = handle_;
        awaiting.promise().wait = WaitKind::Child;
    }
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

namespace Detail {
struct WaitAwaitable {
    WaitKind kind;
    double seconds = 0.0;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle handle) const noexcept {
        handle.promise().wait = kind;
        handle.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace Detail

struct WaitForSeconds : Detail::WaitAwaitable {
    explicit WaitForSeconds(double s) : WaitAwaitable{WaitKind::GameSeconds, s} {}
};
struct WaitForSecondsUnscaled : Detail::WaitAwaitable {
    explicit WaitForSecondsUnscaled(double s) : WaitAwaitable{WaitKind::UnscaledSeconds, s} {}
};
struct NextFrame : Detail::WaitAwaitable {
    NextFrame() : WaitAwaitable{WaitKind::NextFrame, 0.0} {}
};
struct EndOfFrame : Detail::WaitAwaitable {
    EndOfFrame() : WaitAwaitable{WaitKind::EndOfFrame, 0.0} {}
};
struct WaitUntil {
    std::function<bool()> condition;

    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle handle) {
        handle.promise().wait = WaitKind::Until;
        handle.promise().until = std::move(condition);
    }
    void await_resume() const noexcept {}
};

// Names one running sequence, for stopping it. Empty when the start was refused.
struct Coroutine {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const Coroutine&) const = default;
};

}  // namespace Platform
