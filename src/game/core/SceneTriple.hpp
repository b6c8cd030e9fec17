#pragma once

#include "engine/Api.hpp"
#include "game/core/Value.hpp"

// Each scene is three components on its root object: a controller for the flow, a view for the presentation steps that
// the controller waits for, and a model that holds the scene's widgets and arguments.

namespace Ferrowind
{
class ModelBase : public Component
{
public:
    /// The argument at `index`; none when it is missing or of another type.
    template <class T>
    std::optional<T> Arg(std::size_t index) const
    {
        return index < args.size() ? args[index].As<T>() : std::nullopt;
    }

    /// Set by the router after the creation hooks and before the start hooks.
    Values args;
};

/// A sibling component that is looked up at its first use.
template <class T>
class Sibling
{
public:
    T& On(const Component& neighbour) const
    {
        if (!found)
            found = neighbour.GetComponent<T>();
        return *found;
    }

private:
    mutable Ref<T> found;
};

template <class TView, class TModel>
class ControllerBase : public Component
{
public:
    TView& View() const { return view.On(*this); }
    TModel& Model() const { return model.On(*this); }

private:
    Sibling<TView> view;
    Sibling<TModel> model;
};

template <class TController, class TModel>
class ViewBase : public Component
{
public:
    TController& Controller() const { return controller.On(*this); }
    TModel& Model() const { return model.On(*this); }

private:
    Sibling<TController> controller;
    Sibling<TModel> model;
};
}
