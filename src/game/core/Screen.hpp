#pragma once

#include "records/NamedEnum.hpp"

namespace Ferrowind
{
/// The screens of the home scene; raising `EventUtil::Screen::OnSelected` opens one.
NAMED_ENUM(Screen, HomeScreen, ArsenalScreen, FriendScreen, EmoteScreen, ETextScreen, ShopScreen, RankScreen,
           MatchScreen, CustomizeScreen, SettingScreen, ProfileScreen, LearnScreen, EventsScreen, EventsDetailScreen,
           SocialMediaTextScreen, ZirazivodTutorialScreen, ZirazivodAboutScreen, ZirazivodTipsScreen, OldCombatScreen)
}
