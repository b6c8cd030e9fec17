#pragma once

#include "engine/Api.hpp"

namespace Ferrowind
{
/// Keeps a widget as large as the children that place themselves in it. A row, column or label needs no such help.
class ObjectOverflowAutosizeUISupport : public Component
{
public:
    void Describe(Fields& fields) override { DODU_SETTINGS(fields, autosizeX, checkAllWhoIsTaller, heightOffset); }

private:
    void OnUpdate() override;

    bool autosizeX = false;
    bool checkAllWhoIsTaller = false; ///< Otherwise the last descendant decides.
    float heightOffset = 0;
};

/// Scrolls the list of its drop-down to the chosen option when it opens.
class UIDropdownAutoScrollHelper : public Component
{
    void OnCreate() override;
};

/// Keeps its widget inside the part of the screen that no notch or system bar covers.
class UISafeAreaHelper : public Component
{
public:
    void Describe(Fields& fields) override { DODU_SETTINGS(fields, conformX, conformY); }

private:
    void OnCreate() override { OnUpdate(); }
    void OnUpdate() override;

    bool conformX = true;
    bool conformY = true;
};
}
