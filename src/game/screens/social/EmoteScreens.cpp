/*
 * Runs the social screens, where the player picks emotes and texts for the avatar or opens the
 * community pages. `ChoiceScreen` does the work for both kinds of choice, with their differences
 * held in a `Kind`. Its card holders don't know the screen: they raise `EventUtil::Emote` events,
 * from which the screen builds its list. That list reaches the avatar only through `SaveCR`.
 */
#include "game/screens/social/EmoteScreens.hpp"

#include "game/avatar/AvatarManager.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/combat/emotes/ETextPlayerUI.hpp"
#include "game/combat/emotes/EmotePlayerUI.hpp"
#include "game/core/EventUtil.hpp"
#include "game/match/RuleManager.hpp"
#include "game/popups/Popups.hpp"
#include "game/screens/MenuTabs.hpp"
#include "records/rules/ProductRules.hpp"
#include "texts/social.hpp"

namespace Ferrowind
{
// What differs between the two choices, given as pointers to functions and members so that
// `ChoiceScreen` needs no branches. A further kind needs only another such table.
struct ChoiceScreen::Kind
{
    using Ids = std::vector<std::string>;

    Ids (*all)();
    std::optional<Ids> AvatarContentData::* saved;
    int RuleAvatarData::* limit;
    Task<bool> (AvatarManager::*save)(Ids);
    const char* saveButton;
    // Takes its type from the text function itself, so the matching function of the other kind
    // must have the same signature.
    decltype(Texts::social::count_emote_token) count;
    decltype(Texts::social::max_emote_token) tooMany;
};

const ChoiceScreen::Kind EmoteUI::emotes{.all = AvatarUtil::GetEmotes,
                                         .saved = &AvatarContentData::em,
                                         .limit = &RuleAvatarData::maxEmote,
                                         .save = &AvatarManager::SaveAvatarEmotes,
                                         .saveButton = "BtnSaveEmote",
                                         .count = Texts::social::count_emote_token,
                                         .tooMany = Texts::social::max_emote_token};

const ChoiceScreen::Kind ETextUI::texts{.all = AvatarUtil::GetETexts,
                                        .saved = &AvatarContentData::tm,
                                        .limit = &RuleAvatarData::maxEText,
                                        .save = &AvatarManager::SaveAvatarETexts,
                                        .saveButton = "BtnSaveEText",
                                        .count = Texts::social::count_etext_token,
                                        .tooMany = Texts::social::max_etext_token};

DODU_COMPONENT(ETextCardHolderUI);
DODU_COMPONENT(EmoteCardHolderUI);
DODU_COMPONENT(EmoteUI);
DODU_COMPONENT(ETextUI);
DODU_COMPONENT(SocialMediaTextUI);

void ChoiceHolderUI::Describe(Fields& fields)
{
    DODU_HANDLERS(fields, SelectAction);
}

void ChoiceHolderUI::Setup(std::string choice, bool marked)
{
    // Set first, as `ShowCard` and the event below both use it.
    id = std::move(choice);
    GetObject().SetName(id);
    GetComponent<Toggle>()->SetOnQuietly(marked);
    ShowCard();
    // Raises the event itself instead of going through `SelectAction`, which for an emote would
    // also create a sample for each saved choice as the screen opens.
    if (marked)
        EventUtil::Emote::OnSelected.Raise(id);
}

void ChoiceHolderUI::SelectAction(bool marked)
{
    (marked ? EventUtil::Emote::OnSelected : EventUtil::Emote::OnUnSelected).Raise(id);
}

void ETextCardHolderUI::ShowCard()
{
    GetObject().GetComponentInChildren<ETextCardUI>()->Setup(id, false, false);
}

void EmoteCardHolderUI::Describe(Fields& fields)
{
    ChoiceHolderUI::Describe(fields);
    DODU_BIND(fields, emoteCardHolder, emoteSampleHolder);
}

void EmoteCardHolderUI::OnCreate()
{
    EventUtil::Emote::OnSelected.Subscribe(this, [this](const std::string& selected) {
        // Keeps samples to one at a time. The holder's own id is left out because `SelectAction`
        // creates its sample just before this event is raised.
        if (selected != id)
            DestroySample();
    });
    EventUtil::Emote::OnPlayComplete.Subscribe(this, [this](const std::string& played) {
        if (played == id)
            DestroySample();
    });
}

void EmoteCardHolderUI::ShowCard()
{
    StartTask(emoteCardHolder->GetComponent<EmoteCardUI>()->Setup(id));
}

void EmoteCardHolderUI::SelectAction(bool marked)
{
    // Clears an earlier sample first, so that repeated taps don't pile them up, and brings the
    // card back when the emote is unmarked.
    DestroySample();
    // The card gives way only if a sample was really created; otherwise it stays visible.
    if (marked && AvatarUtil::CreateEmoteSample(id, true, false, emoteSampleHolder))
        emoteCardHolder->SetActive(false);
    ChoiceHolderUI::SelectAction(marked);
}

// Can be called without a sample too: there is then nothing to destroy, and the card is simply
// shown.
void EmoteCardHolderUI::DestroySample()
{
    emoteSampleHolder->DestroyChildren();
    emoteCardHolder->SetActive(true);
}

void SocialScreen::Describe(Fields& fields)
{
    ProfileTemplate::Describe(fields);
    DODU_BIND(fields, socialMenuUI);
    DODU_SETTINGS(fields, tab);
    DODU_HANDLERS(fields, CloseAction);
}

void SocialScreen::OnStart()
{
    socialMenuUI->SelectedButton(tab);
}

void SocialScreen::CloseAction()
{
    EventUtil::Screen::OnSelected.Raise(Screen::HomeScreen, {});
}

void ChoiceScreen::Describe(Fields& fields)
{
    SocialScreen::Describe(fields);
    DODU_BIND(fields, contentHolder, infoText, cardHolder);
    DODU_HANDLERS(fields, SaveAction);
}

void ChoiceScreen::OnStart()
{
    SocialScreen::OnStart();
    // Has to come before the holders are made, since `Setup` raises `OnSelected` for each saved
    // choice and that is what fills `list`. Subscribed later, the screen would start with an empty
    // list, and saving would drop those choices.
    EventUtil::Emote::OnSelected.Subscribe(this, &ChoiceScreen::OnSelected);
    EventUtil::Emote::OnUnSelected.Subscribe(this, &ChoiceScreen::OnUnSelected);
    const Kind::Ids ids = kind.all();
    // An avatar that has never saved a choice counts as having chosen nothing.
    const Kind::Ids saved = (AvatarManager::Instance()->CurrentAvatar()->content.*kind.saved).value_or(Kind::Ids());
    // Only ids from `ids` get a holder. With A and B saved and B and C on offer, B is marked, C is
    // not, and the list starts as just B.
    for (const std::string& id : ids)
        cardHolder.Instantiate<ChoiceHolderUI>(contentHolder)->Setup(id, std::ranges::count(saved, id) > 0);
    // Needed when nothing is marked, as no event has then written the text.
    SetInfotext();
}

void ChoiceScreen::OnSelected(std::string id)
{
    // Each id is listed once, so that a repeated event can't use up the limit twice.
    if (std::ranges::count(list, id) == 0)
        list.push_back(std::move(id));
    SetInfotext();
}

void ChoiceScreen::OnUnSelected(std::string id)
{
    std::erase(list, id);
    SetInfotext();
}

int ChoiceScreen::Limit() const
{
    // The unary `*` binds tighter than `.*`, so `avatarRules` is dereferenced first and must be
    // present.
    return *RuleManager::RulesData().avatarRules.*kind.limit;
}

void ChoiceScreen::SetInfotext()
{
    // Three choices with a limit of six show "3/6". The first number may exceed the second, as the
    // limit is enforced only on saving.
    infoText->SetText(kind.count(Limit(), fmt::format("{}/{}", list.size(), Limit())));
}

Routine ChoiceScreen::SaveCR()
{
    EventUtil::Analytics::OnBtnClick.Raise(kind.saveButton);
    // `std::ssize` is signed like the limit, which avoids a mixed comparison. A list exactly at
    // the limit is saved; a longer one stays as it is for the player to shorten.
    if (std::ssize(list) > Limit())
    {
        ShowModal<PopupMessage1Modal>()->Setup(std::nullopt, kind.tooMany(Limit()));
        co_return;
    }
    const BusyDialog busy;
    // The member pointer is called on the dereferenced manager. The list is passed by value, so
    // the screen keeps its own for further changes.
    co_await (*AvatarManager::Instance().*kind.save)(list);
}

EmoteUI::EmoteUI() : ChoiceScreen(emotes) {}

void EmoteUI::Describe(Fields& fields)
{
    ChoiceScreen::Describe(fields);
    DODU_HANDLERS(fields, BuyMoreAction);
}

void EmoteUI::BuyMoreAction()
{
    // The filter goes along as the shop's parameter. The current choice is not saved on the way.
    EventUtil::Screen::OnSelected.Raise(Screen::ShopScreen, ProductFilter::EMOTES);
}

ETextUI::ETextUI() : ChoiceScreen(texts) {}

void SocialMediaTextUI::Describe(Fields& fields)
{
    SocialScreen::Describe(fields);
    DODU_HANDLERS(fields, OpenDiscord, OpenSocialNet, OpenInstagram);
}

void SocialMediaTextUI::OpenDiscord()
{
    Application::OpenUrl(Texts::social::discord_url());
}

void SocialMediaTextUI::OpenSocialNet()
{
    Application::OpenUrl(Texts::social::socialnet_url());
}

void SocialMediaTextUI::OpenInstagram()
{
    Application::OpenUrl(Texts::social::instagram_url());
}
}
