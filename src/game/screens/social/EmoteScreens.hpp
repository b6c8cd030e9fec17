#pragma once

#include "game/core/widgets/UIBase.hpp"

// The screens on which the player picks what the current avatar can say in a fight, and the community's links.

namespace Ferrowind
{
class SocialMenuUI;

/// One emote or text that can be marked. It reports each change through `EventUtil::Emote`.
class ChoiceHolderUI : public Component
{
public:
    void Setup(std::string choice, bool marked);
    void Describe(Fields& fields) override;

protected:
    virtual void ShowCard() = 0;
    virtual void SelectAction(bool marked);

    std::string id;
};

class ETextCardHolderUI : public ChoiceHolderUI
{
private:
    void ShowCard() override;
};

/// Plays its emote in place of the still picture when it is marked.
class EmoteCardHolderUI : public ChoiceHolderUI
{
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void ShowCard() override;
    void SelectAction(bool marked) override;
    void DestroySample();

    Ref<Widget> emoteCardHolder;
    Ref<Widget> emoteSampleHolder;
};

/// A screen with the social tabs.
class SocialScreen : public ProfileTemplate
{
public:
    void Describe(Fields& fields) override;

protected:
    void OnStart() override;

private:
    void CloseAction();

    Ref<SocialMenuUI> socialMenuUI;
    int tab = 0;
};

/// A list to pick from. More than the limit can be marked, but not saved.
class ChoiceScreen : public SocialScreen
{
public:
    void Describe(Fields& fields) override;

protected:
    /// What tells the emotes' screen from the texts'.
    struct Kind;
    explicit ChoiceScreen(const Kind& kind) : kind(kind) {}

private:
    void OnStart() override;
    void OnSelected(std::string id);
    void OnUnSelected(std::string id);
    void SetInfotext();
    int Limit() const;
    void SaveAction() { StartTask(SaveCR()); }
    Routine SaveCR();

    const Kind& kind;
    Ref<Widget> contentHolder;
    Ref<Text> infoText;
    Template cardHolder;
    std::vector<std::string> list; ///< What is marked, in the order in which a fight offers it.
};

class EmoteUI : public ChoiceScreen
{
public:
    EmoteUI();
    void Describe(Fields& fields) override;

private:
    static const Kind emotes;
    void BuyMoreAction();
};

class ETextUI : public ChoiceScreen
{
public:
    ETextUI();

private:
    static const Kind texts;
};

class SocialMediaTextUI : public SocialScreen
{
public:
    void Describe(Fields& fields) override;

private:
    void OpenDiscord();
    void OpenSocialNet();
    void OpenInstagram();
};
}
