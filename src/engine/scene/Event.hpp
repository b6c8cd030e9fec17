#pragma once

#include "engine/scene/Ref.hpp"

#include <algorithm>
#include <vector>

namespace Ferrowind
{
/// One listener of one event. It ends when cancelled or when its owner is destroyed.
class Subscription
{
public:
    explicit Subscription(const Tracked& owner) : owner(owner.GetLifetime()) { ++this->owner.state->subscriptions; }
    ~Subscription() { Cancel(); }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    bool IsActive() const { return !cancelled && owner.IsAlive(); }
    bool BelongsTo(const Tracked& tracked) const { return owner.state == tracked.GetLifetime().state; }

    void Cancel()
    {
        if (!cancelled)
            --owner.state->subscriptions;
        cancelled = true;
    }

private:
    Lifetime owner;
    bool cancelled = false;
};

/// A list of listeners that are called at once, in the order in which they subscribed. Listeners may subscribe,
/// unsubscribe and raise during a raise; one that is added then first hears the next raise.
template <class... Args>
class Event
{
public:
    /// Listens until `owner` is destroyed. The handler may leave out the arguments.
    template <class Handler>
    void Subscribe(const Tracked* owner, Handler handler)
    {
        std::erase_if(listeners, [](const auto& listener) { return !listener->IsActive(); });
        if constexpr (std::invocable<Handler&, const Args&...>)
            listeners.push_back(std::make_shared<Listener>(*owner, std::move(handler)));
        else
            Subscribe(owner, [handler = std::move(handler)](const Args&...) { handler(); });
    }

    /// `event.Subscribe(this, &HomeUI::OnCoinsChanged)`
    template <class Owner, class Class, class... Parameters>
    void Subscribe(Owner* owner, void (Class::*method)(Parameters...))
    {
        Subscribe(owner, [owner, method](Parameters... values) { (owner->*method)(std::move(values)...); });
    }

    /// Ends every subscription of `owner` to this event.
    void Unsubscribe(const Tracked* owner)
    {
        for (const auto& listener : listeners)
            if (listener->BelongsTo(*owner))
                listener->Cancel();
    }

    bool HasListeners() const { return std::ranges::any_of(listeners, &Subscription::IsActive); }

    void Raise(const Args&... args) const
    {
        for (const auto& listener : std::vector(listeners))
            if (listener->IsActive())
                Protected("an event handler", [&] { listener->handler(args...); });
    }

private:
    struct Listener : Subscription
    {
        using Handler = std::function<void(const Args&...)>;
        Listener(const Tracked& owner, Handler handler) : Subscription(owner), handler(std::move(handler)) {}
        Handler handler;
    };
    std::vector<std::shared_ptr<Listener>> listeners;
};
}
