/*
 * Drives the settings, emote, quick chat and community screens as a player would, and checks each
 * change where it ends up: on the screen, in the game's managers or in the server's database. Each
 * test starts with a veteran at home, opens a screen through the screen event and then taps. The
 * tests on accounts compare the id from before with the one after, because signing out and
 * deleting both lead to another account.
 */
#include "game/avatar/AvatarManager.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/PlayerState.hpp"
#include "game/popups/CommonModals.hpp"
#include "server/ranks/Standings.hpp"
#include "support/GameTest.hpp"
#include "texts/common.hpp"
#include "texts/profile.hpp"
#include "texts/social.hpp"

namespace Ferrowind::Testing
{
namespace
{
class SettingsTest : public GameTest
{
protected:
    void SetUp() override { StartAsVeteran(); }

    // Raises the event that selects a screen instead of tapping a way there, so a test can go
    // straight from one screen to another.
    void Open(Screen screen)
    {
        EventUtil::Screen::OnSelected.Raise(screen, {});
        game->Wait(1);
    }

    // Sets the whole text at once, replacing the old name. It stops after Ok: a question about the
    // price or a refusal is left to the caller.
    void Rename(const std::string& name)
    {
        Tap("ChangeUserNameAction");
        Tap("nameInput");
        game->GetEngine().scene.Root().GetComponentInChildren<InputField>()->SetText(name);
        Tap("Ok");
        game->Wait(1);
    }

    // The id can be empty between two accounts, so being different from the old one is not enough.
    void AwaitAnotherAccount(const std::string& account)
    {
        Await("another account", [&] {
            const std::string id = AuthManager::Instance()->BackendId();
            return !id.empty() && id != account;
        });
    }

    // Goes through both questions to the end. A failed assertion only leaves this helper, not the
    // test that called it.
    void ConfirmDeletion()
    {
        Tap("DeleteAccountAction");
        // It cannot be taken back, and the question says so in red.
        const auto questions = game->GetEngine().scene.FindAll<PopupAccept1Modal>();
        ASSERT_EQ(questions.size(), 1);
        EXPECT_EQ(questions.front()->AcceptButton()->Shape().fill, ThemeColor("red"));
        Tap("Accept");
        AwaitText(Texts::common::delete_account_second_confirm_token());
        Tap("Accept");
    }
};

TEST_F(SettingsTest, VolumeLanguageCountryAndConsentChangeInPlace)
{
    Open(Screen::SettingScreen);
    Inspect("settings");
    // Looks through every canvas and takes active buttons only. A missing one throws with its
    // name, so callers can use the result without a check.
    const auto find = [](std::string_view name) {
        for (Canvas* canvas : Ui::Current().Canvases())
            for (const Ref<Button>& button : canvas->GetComponentsInChildren<Button>())
                if (button->Name() == name && button->IsActiveInHierarchy())
                    return button;
        throw std::runtime_error("no button " + std::string(name));
    };
    // The button shows whether its channel is silent.
    const auto effectsIcon = [&] {
        game->Wait(0.1);
        return find("SFXIconAction")->GetIcon()->GetText();
    };
    EXPECT_EQ(effectsIcon(), "volume_up");
    Tap("SFXIconAction");
    EXPECT_EQ(SoundManager::Instance()->EffectVolume(), 0);
    EXPECT_EQ(effectsIcon(), "volume_off");
    Tap("SFXIconAction");
    // Sound comes back at half volume, the value that the test expects after the second tap.
    EXPECT_EQ(SoundManager::Instance()->EffectVolume(), 0.5f);
    EXPECT_EQ(effectsIcon(), "volume_up");

    // Read before the tap, so the later check holds whichever way the consent stood.
    const bool consent = PlayerManager::Instance()->UserAdsConsent();
    Tap("consentOn");
    Tap("ChangeNationality");
    Tap("Belgium"); // the list opens at the player's own country, Brazil
    Tap("Português");
    AwaitText("Efeitos sonoros");
    // A long title takes two lines rather than a smaller size than its neighbours.
    std::set<float> sizes;
    // A set keeps equal sizes once, so a single entry means that all three labels share one size.
    for (const char* name : {"OpenCreditsAction", "OpenTermsOfServiceAction", "OpenPrivacyPolicyAction"})
        sizes.insert(find(name)->Label()->Typeset().FontSize());
    EXPECT_EQ(sizes.size(), 1);
    EXPECT_NE(PlayerManager::Instance()->UserAdsConsent(), consent);
    EXPECT_THAT(AuthManager::Instance()->GetAuthData()->displayName, testing::EndsWith("_BE"));
    game->Wait(1);
    Inspect("settings-pt");

    Tap("OpenCreditsAction");
    game->Wait(1);
    Inspect("credits");
    Tap("Close");
    game->Wait(0.1);
    EXPECT_FALSE(game->Shows("FreeType"));
}

TEST_F(SettingsTest, TheFirstRenameIsFreeTheSecondCostsItsItemAndATakenNameNothing)
{
    OnServer([](Server::Call& call) {
        // A bare row is enough to occupy the name; no second player has to be started.
        call.db.Run(
            "INSERT INTO accounts (id, created_at, display_name, name_key) VALUES ('OTHER', 0, 'taken', 'taken')");
    });
    Open(Screen::SettingScreen);
    Tap("ChangeNationality");
    Tap("Belgium"); // the list opens at the player's own country, Brazil
    // Taken after the change of country and before the first rename, so one number serves for all
    // three attempts.
    const int tokens = ContentUtil::GetBalance(CurrencyCode::token);
    // The name looks like markup on purpose: it has to be shown and stored letter by letter,
    // followed only by the country, as in <b>Ana</b>_BE.
    Rename("<b>Ana</b>");
    EXPECT_TRUE(game->Shows("<b>Ana</b>"));
    const std::string stored =
        game->EmbeddedServer()
            ->Shared()
            .db.One<std::string>("SELECT display_name FROM accounts WHERE id = ?", AuthManager::Instance()->BackendId())
            .value();
    EXPECT_EQ(stored, "<b>Ana</b>_BE");
    EXPECT_EQ(AuthManager::Instance()->GetAuthData()->displayName, stored);

    Rename("taken");
    AwaitText(Texts::common::player_name_already_in_use_token());
    Tap("Close");
    EXPECT_EQ(ContentUtil::GetBalance(CurrencyCode::token), tokens);

    Rename("Bia");
    Tap("Accept");
    Await("the second name", [] { return AuthManager::Instance()->PlayerName() == "Bia"; });
    game->Wait(0.1);
    // The 30 tokens pay for the item, and the rename uses it up at once, so no use of it is left
    // over.
    EXPECT_EQ(ContentUtil::GetBalance(CurrencyCode::token), tokens - 30);
    EXPECT_EQ(PlayerManager::Instance()->Uses("trocarnomeplayer"), 0);
}

TEST_F(SettingsTest, OnlyASignedInPlayerIsOfferedToSignOut)
{
    const std::string account = AuthManager::Instance()->BackendId();
    Open(Screen::SettingScreen);
    EXPECT_FALSE(game->Find("signoutButton"));
    // The first attempt only sends a letter to the address. Once that is answered, the same call
    // with the same words succeeds.
    ASSERT_FALSE(Run(AuthManager::Instance()->SignInEmail("ana@example.org", "Armlock-2026")));
    ASSERT_EQ(AnswerLetter(account + "-address.eml"), 200);
    ASSERT_TRUE(Run(AuthManager::Instance()->SignInEmail("ana@example.org", "Armlock-2026")));
    // Leaving for home and coming back makes the settings show the buttons for the new state.
    Open(Screen::HomeScreen);
    Open(Screen::SettingScreen);
    EXPECT_FALSE(game->Find("signinButton"));

    Tap("signoutButton");
    Tap("Accept");
    AwaitAnotherAccount(account);
    EXPECT_EQ(AuthManager::AuthType(), AuthTypes::Device);
}

TEST_F(SettingsTest, DeletingTheAccountReportsAFailureOrStartsAfresh)
{
    const std::string account = AuthManager::Instance()->BackendId();
    Open(Screen::SettingScreen);
    // Refused once only, so the second deletion further down gets through.
    game->Fault("deleteAccount", FaultyTransport::Fault::Refuse, 1);
    ConfirmDeletion();
    AwaitText(Texts::profile::delete_account_fail_token());
    Tap("Close");

    // Counts the rows of all players, so it can still be asked when the account is gone.
    const auto standings = [&] {
        std::optional<int> rows;
        OnServer([&](Server::Call& call) { rows = call.db.One<int>("SELECT count(*) FROM standings"); });
        return rows;
    };
    const auto before = standings();
    OnServer([](Server::Call& call) {
        Server::Standings::AddScore(call, AvatarManager::Instance()->CurrentAvatar()->characterId, 10);
    });
    // Proves that the score really added a row; without it, the equal counts at the end would say
    // nothing about the deletion.
    ASSERT_NE(standings(), before);
    ConfirmDeletion();
    AwaitAnotherAccount(account);
    EXPECT_EQ(standings(), before);
}

TEST_F(SettingsTest, TheIdIsCopiedAndMoreEmotesAreFoundInTheShop)
{
    Open(Screen::SettingScreen);
    Tap("CopyIDAction");
    AwaitText(Texts::common::id_copied_token());
    Tap("Close");

    Open(Screen::EmoteScreen);
    Tap("BuyMoreAction");
    game->Wait(2);
    Inspect("emotes-more");
    EXPECT_TRUE(game->Find("Product emoss"));
}

TEST_F(SettingsTest, EmotesAndTextsAreSavedInTheOrderPickedUpToTheLimit)
{
    for (const bool emotes : {true, false})
    {
        Open(emotes ? Screen::EmoteScreen : Screen::ETextScreen);
        const AvatarContentData& avatar = AvatarManager::Instance()->CurrentAvatar()->content;
        // Reads the avatar anew at each call, so the same lambda serves before and after saving.
        const auto saved = [&] { return *(emotes ? avatar.em : avatar.tm); };
        std::vector<std::string> marked = emotes ? AvatarUtil::GetEmotes() : AvatarUtil::GetETexts();
        const auto isSaved = [&](const std::string& id) { return std::ranges::count(saved(), id) > 0; };
        // Has to come before the erase, which leaves only the saved ones in the list.
        const std::string extra = *std::ranges::find_if_not(marked, isSaved);
        std::erase_if(marked, std::not_fn(isSaved));

        // A sixth pick is allowed and shown as 6/5; only saving it is refused.
        Tap(extra);
        AwaitText("6/5");
        Inspect(emotes ? "emotes" : "quick-chat");
        Tap("SaveAction");
        AwaitText(emotes ? Texts::social::max_emote_token(5) : Texts::social::max_etext_token(5));
        Tap("Close");

        // Taps the first one off again. From a, b, c, d, e with f added, b, c, d, e, f remains,
        // the newest pick last.
        Tap(marked.front());
        Tap("SaveAction");
        game->Wait(1);
        marked.erase(marked.begin());
        marked.push_back(extra);
        EXPECT_EQ(saved(), marked);
    }
    Open(Screen::SocialMediaTextScreen);
    Inspect("community");
}
}
}
