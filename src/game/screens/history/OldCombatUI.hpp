#pragma once

#include "game/core/widgets/UIBase.hpp"
#include "records/MatchHistoryData.hpp"

namespace Ferrowind
{
class PlayerProfileComponentUI;
class SettingMenuUI;

/// One fighter's half of a row of the history.
class OldCombatSideUI : public Component
{
public:
    struct Fighter
    {
        std::string playerName;
        std::string country;
        std::string avatarId;
        std::string avatarName;
        int level = 0;
    };

    void SetFighter(const Fighter& fighter);
    /// The winner's half also says how the fight was won.
    void SetResult(ResolutionMatch outcome, StateMatch ending);

    void Describe(Fields& fields) override;

private:
    Ref<Text> nameText;
    Ref<Image> flag;
    Ref<Widget> result;
    Ref<Text> resultText;
    Color colorWon;
    Color colorDefeat;
    Color colorTie;
};

/// One past fight, with the ways to its analysis and to the opponent's profile.
class OldCombatCardUI : public Component
{
public:
    void SetProperties(MatchHistoryData historyData);

    void Describe(Fields& fields) override;

private:
    void OpenMatchAnalytics();
    void OpenProfile() { StartTask(OpenProfileCR()); }
    Routine OpenProfileCR();

    Ref<OldCombatSideUI> player;
    Ref<OldCombatSideUI> opponent;
    Ref<Text> outcomeText;
    Ref<Text> matchDate;
    Ref<Widget> analitycsBtn;
    Ref<Widget> profileBtn;
    MatchHistoryData matchHistoryData;
};

/// The current avatar's latest fights.
class OldCombatUI : public ProfileTemplate
{
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override { StartTask(SetProperties()); }
    Routine SetProperties();
    void CloseAction();

    Ref<SettingMenuUI> settingMenuUI;
    Template oldCombatCard;
    Ref<Widget> oldCombatCardContainer;
    Ref<Widget> columnHeads;
};
}
