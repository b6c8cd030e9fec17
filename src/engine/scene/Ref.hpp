#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace Ferrowind
{
/// A type's name without its namespaces.
std::string TypeName(const std::type_info& type);

template <class T>
std::string TypeName()
{
    return TypeName(typeid(T));
}

/// Tells whether something still exists. One that belongs to nothing never ends.
class Lifetime
{
public:
    bool IsAlive() const { return !state || state->alive; }

private:
    friend class Tracked;
    friend class Subscription;

    struct State
    {
        bool alive = true;
        int subscriptions = 0;
    };
    std::shared_ptr<State> state;
};

/// Something whose end others can notice: the target of a `Ref`, the owner of a subscription or a routine.
class Tracked
{
public:
    Tracked() { lifetime.state = std::make_shared<Lifetime::State>(); }
    virtual ~Tracked() { lifetime.state->alive = false; }
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

    const Lifetime& GetLifetime() const { return lifetime; }
    int SubscriptionCount() const { return lifetime.state->subscriptions; }

    /// Wraps a callback so that it does nothing once this is gone: `Download(Guard([this](auto bytes) { ... }))`.
    template <class Function>
    auto Guard(Function function) const
    {
        return [owner = lifetime, function = std::move(function)]<class... Args>
            requires std::invocable<const Function&, Args...>
        (Args&&... args) {
            if (owner.IsAlive())
                function(std::forward<Args>(args)...);
        };
    }

private:
    Lifetime lifetime;
};

[[noreturn]] void ThrowNullRef(const std::type_info& pointerType);

/// A reference that reads as null once its target is destroyed. Using a null one throws.
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U* target) : target(target), lifetime(target ? target->GetLifetime() : Lifetime())
    {
    }

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U& target) : Ref(&target)
    {
    }

    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : Ref(other.Get())
    {
    }

    /// For use within this frame only.
    T* Get() const { return lifetime.IsAlive() ? target : nullptr; }

    T& operator*() const { return *operator->(); }
    T* operator->() const
    {
        if (!Get())
            ThrowNullRef(typeid(T*));
        return target;
    }

    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

    /// The same target as a derived type; null when it is not one.
    template <class U>
    Ref<U> As() const
    {
        return dynamic_cast<U*>(Get());
    }

private:
    T* target = nullptr;
    Lifetime lifetime;
};

/// Runs game code on the engine's behalf: what it throws is logged as an error, and the frame goes on.
void LogCurrentException(const char* during);

template <class Function>
void Protected(const char* during, Function&& function)
{
    try
    {
        function();
    }
    catch (const std::exception&)
    {
        LogCurrentException(during);
    }
}
}
