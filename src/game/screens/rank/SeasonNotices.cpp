/*
 * Shows the announcement of a new season, at most until the player has accepted it for the version
 * that the rules name. `ShowNewSeason` decides, opens the dialog and waits for it, while the
 * dialog loads its own picture in the player's language.
 */
#include "game/screens/rank/SeasonNotices.hpp"

#include "base/Build.hpp"
#include "game/backend/HttpUtil.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/match/RuleManager.hpp"
#include "game/popups/Popups.hpp"

namespace Ferrowind
{
namespace
{
constexpr const char* shownKey = "NewSeasonShown";
}

DODU_COMPONENT(PopupRankResetModal);
DODU_COMPONENT(PopupHomeNewSeason);

void PopupHomeNewSeason::Describe(Fields& fields)
{
    DODU_BIND(fields, seasonImage);
    DODU_HANDLERS(fields, AcceptAction);
}

Routine PopupHomeNewSeason::ShowNewSeason()
{
    const auto rules = RuleManager::RulesData().newSeasonRules;
    const std::string version = rules ? rules->version : "";
    const Preferences& preferences = Preferences::Current();
    // `Has` is asked first, so a player with nothing stored is not taken to have accepted. With
    // "3" stored and "4" in the rules, the dialog opens again.
    if ((rules && !rules->show) || (preferences.Has(shownKey) && preferences.GetString(shownKey) == version))
        co_return;

    // The version is stored only by this callback, so a dialog that goes away unaccepted is shown
    // again next time. The lambda holds its own copy of the version.
    const auto dialog = ShowModal<PopupHomeNewSeason>()->Setup(
        LanguageManager::Instance()->Language(), [version] { Preferences::Current().SetString(shownKey, version); });
    // The reference turns false once the dialog is gone.
    co_await Until([dialog] { return !dialog; });
}

Ref<PopupHomeNewSeason> PopupHomeNewSeason::Setup(std::string language, Action accept)
{
    acceptCallback = std::move(accept);
    StartTask(LoadPictureCR(std::move(language)));
    return this;
}

Routine PopupHomeNewSeason::LoadPictureCR(std::string language)
{
    const BusyDialog busy;
    const std::string address =
        HttpUtil::StorageAddress(fmt::format("assetsbr/{}/newseason/newseason_{}.png", Build::Version(), language));
    const WebResponse response = co_await HttpUtil::Get(address);
    // A failed download and a body that can't be read as a picture both leave the image as it was
    // and are only logged.
    if (TexturePtr picture = response.Ok() ? Texture::FromBytes(response.body) : nullptr)
        seasonImage->SetTexture(std::move(picture));
    else
        SystemUtil::Log(address, response.Ok() ? "not a picture" : response.Problem(), LogType::Warning);
}
}
