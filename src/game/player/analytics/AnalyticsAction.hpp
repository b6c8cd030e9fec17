#pragma once

#include "engine/scene/Component.hpp"
#include "records/Json.hpp"

namespace Ferrowind
{
/// What one reporting service makes of an action. Unless it knows better, it sends an event named after the action,
/// with the player's id and name.
class AnalyticsAction : public Component
{
public:
    /// Throws when a parameter that the action needs is missing.
    virtual void Run(const std::string& action, const Json& parameters);
};

/// The game-analytics service, which has calls of its own for tutorials, levels, payments and currencies.
class AnalyticsMetricsAction : public AnalyticsAction
{
public:
    void Run(const std::string& action, const Json& parameters) override;
    void SetupUser() const;
    void ChangeName(const std::string& newName) const;

private:
    void OnCreate() override;
    void OnQuit() override;
};

/// The install-attribution service.
class AnalyticsTrackerAction : public AnalyticsAction
{
    void OnCreate() override;
};
}
