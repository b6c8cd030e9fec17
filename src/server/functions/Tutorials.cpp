// The record of finished tutorials, and what lessons pay.

#include "base/Numbers.hpp"
#include "records/Tutorial.hpp"
#include "server/accounts/UserData.hpp"
#include "server/dispatch/Functions.hpp"
#include "server/fights/LessonFights.hpp"
#include "server/player/Packs.hpp"
#include "server/player/Wallet.hpp"
#include "server/store/Schema.hpp"

namespace Ferrowind::Server
{
namespace
{
const RegisterSchema schema("lesson_rewards", {R"(
    CREATE TABLE lesson_rewards (
        account_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        lesson TEXT NOT NULL,
        rewards TEXT NOT NULL,
        PRIMARY KEY (account_id, lesson)) STRICT, WITHOUT ROWID)"});

Json Grant(Call& call, const RuleProgressionTutorialData& row)
{
    static const OrderedMap<std::string, std::string> rewardKeys{
        {CurrencyCode::token, "Token"}, {CurrencyCode::check, "Check"}, {CurrencyCode::pdd, "PDD"}};
    if (row.reward == "Pack")
        return Packs::Open(call, row.value);
    const int amount = static_cast<int>(Numbers::ParseInteger(row.value).value_or(0));
    Wallet::Grant(call, row.reward, amount);
    return {{rewardKeys.ValueOr(row.reward, ""), amount}};
}

/// The game reports some tutorials again and again. A lesson pays once, and a repeat is told what it paid. It pays only
/// when its fight was opened and the rounds that the game reports of it play out to where the lesson ends; a lesson
/// that is merely said to be finished is recorded, for nothing.
Json UpdateTutorial(Call& call)
{
    const std::string name = call.Text("Tutorial");
    const auto tutorial = ParseEnum<Tutorial>(name);
    Require(tutorial && EnumName(*tutorial) == name, "unknown_tutorial");
    Json finished = ParseJson(UserData::Get(call, "tutorials").value_or("{}"));
    finished[name] = "OK";
    UserData::Set(call, "tutorials", DumpJson(finished));

    const auto& lessons = call.rules.progressionRules->tutorialProgression;
    const auto row = std::ranges::find(lessons, name, &RuleProgressionTutorialData::name);
    if (row == lessons.end())
        return Json::object();
    auto rewards =
        call.db.One<Json>("SELECT rewards FROM lesson_rewards WHERE account_id = ? AND lesson = ?", call.account, name);
    if (!rewards)
    {
        const auto played = call.OptionalArg<std::vector<PlayedRound>>("Played").value_or(std::vector<PlayedRound>());
        if (!LessonFights::Close(call, *tutorial, played))
            return Json::object();
        rewards = Grant(call, *row);
        call.db.Run("INSERT INTO lesson_rewards VALUES (?, ?, ?)", call.account, name, *rewards);
    }
    return {{"rewards", *rewards}};
}

const RegisterFunctions functions({{"updateTutorial", UpdateTutorial}});
}
}
