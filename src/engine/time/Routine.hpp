#pragma once

#include "engine/scene/Ref.hpp"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>
#include <variant>

namespace Ferrowind
{
class Wait;
struct Flow;

/// One coroutine in a chain of calls. A member function of a `Tracked` class belongs to its object.
struct Call
{
    Call() = default;

    template <class First, class... Rest>
    explicit Call(First& first, Rest&...)
    {
        if constexpr (std::derived_from<First, Tracked>)
            owner = first.GetLifetime();
    }

    /// Where control goes when `callee` is awaited, and when this call has finished.
    std::coroutine_handle<> Enter(Call& callee);
    std::coroutine_handle<> Leave() const;

    std::coroutine_handle<> handle;
    Call* caller = nullptr;
    Flow* flow = nullptr;
    Lifetime owner;
    std::exception_ptr failure;
};

template <class T>
struct CallResult
{
    void return_value(T result) { value = std::move(result); }
    T Take() { return std::move(value); }
    T value{};
};

template <>
struct CallResult<void>
{
    void return_void() {}
    void Take() {}
};

/// A function that can wait. It does nothing until it is awaited or started (see `Behaviour::StartRoutine`), and then
/// runs at once up to its first wait. What it throws reaches its awaiter. If its object is destroyed while it waits it
/// is never resumed, and its awaiter goes on with a default result.
template <class T = void>
class [[nodiscard]] Task
{
public:
    struct promise_type : Call, CallResult<T>
    {
        using Call::Call;

        struct Finish : std::suspend_always
        {
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) const noexcept
            {
                return self.promise().Leave();
            }
        };

        Task get_return_object()
        {
            handle = std::coroutine_handle<promise_type>::from_promise(*this);
            return Task(this);
        }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        Finish final_suspend() const noexcept { return {}; }
        void unhandled_exception() { failure = std::current_exception(); }
    };

    Task(Task&& other) noexcept : call(std::exchange(other.call, nullptr)) {}
    Task& operator=(Task&&) = delete;
    ~Task()
    {
        if (call)
            call->handle.destroy();
    }

    bool await_ready() const { return !call->owner.IsAlive(); }

    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> caller)
    {
        return caller.promise().Enter(*call);
    }

    T await_resume()
    {
        if (call->failure)
            std::rethrow_exception(call->failure);
        return call->Take();
    }

private:
    friend class Scheduler;
    explicit Task(promise_type* call) : call(call) {}

    promise_type* call;
};

using Routine = Task<>;

/// What a routine can `co_await`; it is looked at once a frame.
class Wait
{
public:
    virtual ~Wait() = default;
    virtual bool IsOver() = 0;
    virtual bool IsForEndOfFrame() const { return false; }

    bool await_ready() const { return false; }
    void await_resume() const {}

    template <class Promise>
    bool await_suspend(std::coroutine_handle<Promise> waiter)
    {
        return Begin(waiter.promise());
    }

private:
    bool Begin(Call& waiter);
};

/// Waits until the condition holds; not at all when it already does.
class [[nodiscard]] Until : public Wait
{
public:
    explicit Until(std::function<bool()> condition) : condition(std::move(condition)) {}
    bool IsOver() override { return condition(); }

private:
    std::function<bool()> condition;
};

class [[nodiscard]] NextFrame : public Wait
{
public:
    NextFrame();
    bool IsOver() override;

private:
    std::int64_t frame;
};

/// Waits until this frame's hooks, tweens and other routines have run.
class [[nodiscard]] EndOfFrame : public Wait
{
public:
    bool IsOver() override { return std::exchange(asked, true); }
    bool IsForEndOfFrame() const override { return true; }

private:
    bool asked = false;
};

/// Waits for game time, and at least for the next frame.
class [[nodiscard]] Seconds : public NextFrame
{
public:
    explicit Seconds(double seconds);
    bool IsOver() override;

private:
    std::int64_t deadline;
};

/// Waits for real time, and at least for the next frame.
class [[nodiscard]] RealSeconds : public NextFrame
{
public:
    explicit RealSeconds(double seconds);
    bool IsOver() override;

private:
    std::int64_t deadline;
};

/// Turns a callback into something to await. Copies share the result, and the first one given counts.
///
///     Future<bool> answer;
///     dialog->Setup(answer.Resolver(true), answer.Resolver(false));
///     if (co_await answer) ...
template <class T = std::monostate>
class Future : public Wait
{
public:
    void Resolve(T value = {}) const
    {
        if (!*result)
            *result = std::move(value);
    }

    /// A callback that resolves this with its own arguments.
    auto Resolver() const
    {
        return [self = *this](auto&&... parts) { self.Resolve(T(std::forward<decltype(parts)>(parts)...)); };
    }

    /// A callback that resolves this with `value`, whatever its arguments.
    auto Resolver(T value) const
    {
        return [self = *this, value = std::move(value)](auto&&...) { self.Resolve(value); };
    }

    bool IsOver() override { return result->has_value(); }
    T await_resume() const { return **result; }

private:
    std::shared_ptr<std::optional<T>> result = std::make_shared<std::optional<T>>();
};

/// A started routine. Awaiting it waits until it has ended or was stopped.
class RoutineHandle : public Wait
{
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<Flow> flow) : flow(std::move(flow)) {}

    bool IsRunning() const;

    /// Stops it and all that it awaits. A routine that stops itself ends at its next `co_await`.
    void Stop() const;

    bool IsOver() override { return !IsRunning(); }

private:
    std::weak_ptr<Flow> flow;
};

/// Starts a routine that no object can stop by being deactivated.
RoutineHandle Spawn(Routine routine);

/// Makes a routine of a coroutine lambda, whose captures would otherwise die at its first wait.
Routine MakeRoutine(std::function<Routine()> lambda);

template <class Parameter>
constexpr bool MayDangle = std::is_same_v<Parameter, std::string_view> || std::is_rvalue_reference_v<Parameter> ||
                           (std::is_reference_v<Parameter> && std::is_const_v<std::remove_reference_t<Parameter>>);
}

// The first parameter may be the object itself, which can be a const reference.
template <class T, class First, class... Rest>
struct std::coroutine_traits<Ferrowind::Task<T>, First, Rest...>
{
    static_assert(!(Ferrowind::MayDangle<Rest> || ...) && !std::is_same_v<First, const std::string&> &&
                      !std::is_same_v<First, std::string_view>,
                  "A routine outlives its arguments: take them by value");
    using promise_type = typename Ferrowind::Task<T>::promise_type;
};
