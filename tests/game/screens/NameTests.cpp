// The longest names that players and avatars can have, read on every screen that shows them, as drawn.

#include "SocialScreenTest.hpp"
#include "base/Strings.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "records/AccountRules.hpp"
#include "server/ranks/Standings.hpp"
#include "support/Sight.hpp"

namespace Ferrowind::Testing
{
namespace
{
// One run of the suite. The language changes the texts around the names and the size changes the
// room left for them.
struct Shape
{
    const char* language;
    glm::ivec2 size;
};

// These two are written out by hand and must be rewritten if a length limit changes. This one has
// 32 characters but 33 bytes in UTF-8, because ç takes two.
const std::string ownAvatar = "Wladimir Maximiliano Bragança Wu";
const std::string ownName = "Guilherme Wanderley MW";
// The friend's names are of the widest letters.
const std::string friendsAvatar = WidestName(AvatarManager::maxNameLength);
const std::string friendsName = WidestName(AccountRules::maxNameLength);
// Names of the length that the computer's fighters have.
const std::string middleAvatar = "Tigresa Valente";
const std::string middleName = "Jordana Fonseca";

class Names : public SocialScreenTest, public testing::WithParamInterface<Shape>
{
protected:
    void SetUp() override
    {
        StartAsVeteran({.size = GetParam().size, .language = GetParam().language, .draws = WantsPictures()});
    }

    /// Each name shows at least once, and every label that shows one can be read.
    void ExpectReadable(std::string_view screen, std::initializer_list<std::string_view> names)
    {
        // ADD_FAILURE doesn't end the test, so one run reports the faults of every screen it
        // reaches.
        for (const std::string& fault : NameFaults(names))
            ADD_FAILURE() << screen << ": " << fault;
        // Language and size are part of the picture's name, so the four runs don't share one.
        Inspect(fmt::format("names-{}-{}-{}x{}", screen, GetParam().language, GetParam().size.x, GetParam().size.y));
    }
};

TEST_P(Names, CanBeReadOnTheFriendsListThePickerTheProfileTheRankBoardAndTheHistory)
{
    // A name under the limit could pass without ever trying the longest case, so the lengths are
    // settled first.
    ASSERT_EQ(Strings::Length(ownAvatar), AvatarManager::maxNameLength);
    ASSERT_EQ(Strings::Length(friendsAvatar), AvatarManager::maxNameLength);
    ASSERT_EQ(Strings::Length(ownName), AccountRules::maxNameLength);
    ASSERT_EQ(Strings::Length(friendsName), AccountRules::maxNameLength);

    const Other longest = AddPlayer(friendsName, {friendsAvatar}, true);
    const Other middle = AddPlayer(middleName, {middleAvatar}, true);
    OnServer([&](Server::Call& call) {
        // The whole avatar is loaded and saved again with only its name changed, so the rest of
        // its data stays.
        AvatarData avatar = Server::Avatars::LoadCurrent(call);
        avatar.content.dn = ownAvatar;
        Server::Avatars::Save(call, avatar);
        const std::string current = Server::Accounts::DisplayName(call.db, call.account);
        // Keeps the country suffix of the present name. For "Ana_BR", WithoutCountry leaves three
        // characters, substr(3) gives "_BR", and the new name ends in "MW_BR".
        ASSERT_TRUE(Server::Accounts::TrySetDisplayName(
            call, ownName + current.substr(AccountRules::WithoutCountry(current).size())));
        const Server::FightReport win{TypeMatch::PVA, ResolutionMatch::Win, StateMatch::EndFinalized};
        // Each of the three avatars needs a counted fight to have a row on the rank board later.
        Server::Standings::CountFight(call, avatar.characterId, win, 900);
        Server::Standings::CountFight(call, longest.avatars.front(), win, 800);
        Server::Standings::CountFight(call, middle.avatars.front(), win, 700);
    });
    // The names were changed on the server behind the running game's back; a restart makes it load
    // them.
    game->Restart();
    AwaitHome();
    Settle();
    ExpectReadable("home", {ownName, ownAvatar});
    Tap("ChangeAvatar");
    Settle();
    ExpectReadable("switcher", {ownAvatar});
    // The same button closes the switcher again, so that it doesn't lie over the next screen.
    Tap("ChangeAvatar");
    Settle();

    Open(Screen::SettingScreen);
    ExpectReadable("settings", {ownName});

    Open(Screen::HomeScreen);
    Tap("Social");
    Settle();
    ExpectReadable("friends", {friendsName, middleName});

    // Pointers, so that comparing addresses tells which friend's avatar name the picker should
    // show.
    for (const Other* other : {&longest, &middle})
    {
        Tap("Friend " + other->id);
        Tap("Challenge");
        Settle();
        ExpectReadable("picker", {other == &longest ? friendsAvatar : middleAvatar});
        Tap("Cancel");
        Settle();
    }

    Tap("Friend " + longest.id);
    Tap("Profile");
    Settle();
    ExpectReadable("profile", {friendsAvatar});
    Tap("Back");
    Settle();

    Open(Screen::HomeScreen);
    Tap("Rank");
    Settle();
    ExpectReadable("rank", {ownName, ownAvatar, friendsName, friendsAvatar, middleName, middleAvatar});

    MatchHistoryData fight = Fight(longest, StateMatch::EndSurrender, ResolutionMatch::Win);
    // The history reads the opponent's names from the record itself, so the longest ones are put
    // there.
    fight.oName = friendsName;
    fight.oAName = friendsAvatar;
    Run(Save(fight));
    Open(Screen::OldCombatScreen);
    ExpectReadable("history", {ownName, ownAvatar, friendsName, friendsAvatar});
}

INSTANTIATE_TEST_SUITE_P(, Names,
                         testing::Values(Shape{"en_US", {1280, 720}}, Shape{"pt_BR", {960, 720}},
                                         Shape{"pt_BR", {1280, 720}}, Shape{"en_US", {960, 720}}),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores here; the
                             // first shape gives "en_US_1280x720".
                             return fmt::format("{}_{}x{}", info.param.language, info.param.size.x, info.param.size.y);
                         });
}
}
