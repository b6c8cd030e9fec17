#pragma once

#include "records/AvatarData.hpp"
#include "records/CardData.hpp"
#include "records/JsonFwd.hpp"
#include "records/Tutorial.hpp"

/// All that fights and cards need of the player, who is otherwise spread over half a dozen managers.
namespace Ferrowind::LocalPlayer
{
std::string AccountId();
/// Without its country suffix; empty when the account has none.
std::string DisplayName();
/// In lower case; empty when unknown.
std::string Country();
int SeasonScore();

/// Null when there is none.
AvatarPtr Avatar();

const CardList& OwnedCards();
/// The owned cards that make up the current avatar's hands.
CardList HandCards();
bool HasInHand(std::string_view itemId);

bool HasFinished(Tutorial tutorial);

/// How the lesson that is about to start is set up.
struct LessonSetting
{
    Situation situation{};
    Position position{};
    int rounds = 0;
    int body = 0;
};
LessonSetting Lesson();

// Each mirrors what the server has done.

void ApplyCardUse(const std::string& displayName, const Json& result);
/// Experience, levels and checks: the reward for a video, and part of a settlement.
void ApplyReward(const Json& result);
void ApplySettlement(const Json& result);
}
