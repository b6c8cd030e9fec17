/*
 * Fills a scrolling list with one entry for each record of a JSON file, spread over several
 * frames, and then scrolls to the player's own country. A pressed entry raises its record, and the
 * dialog closes and passes it to the callback; the close button takes the same path without a
 * country. Setup only starts the building, so the list may still be growing when it returns.
 */
#include "game/popups/account/PopupCountry1Modal.hpp"

#include "game/core/content/ContentUtil.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "game/localization/LanguageManager.hpp"
#include "records/Json.hpp"

namespace Ferrowind
{
namespace
{
/// Few enough for the dialog to open smoothly.
constexpr int entriesPerFrame = 9;
}

DODU_COMPONENT(PlayerCountryUI);
DODU_COMPONENT(PopupCountry1Modal);

void PlayerCountryUI::Describe(Fields& fields)
{
    DODU_BIND(fields, backgroundImg, countryFlag, countryTitle);
    DODU_HANDLERS(fields, SelectAction);
}

void PlayerCountryUI::Setup(FlagData country, bool selected)
{
    flag = std::move(country);
    // Both the game's language and the system's must fit; otherwise the entry shows the plain
    // name.
    const bool portuguese =
        LanguageManager::Instance()->Code() == CountryCode::pt_BR && Application::SystemLanguage().starts_with("pt");
    countryTitle->SetText(portuguese ? flag.name_pt : flag.name);
    backgroundImg->SetActive(selected);
    TextureUtil::LoadFlagSprite(flag.flag, countryFlag);
}

void PopupCountry1Modal::Describe(Fields& fields)
{
    DODU_BIND(fields, scrollView, contentHolder);
    DODU_HANDLERS(fields, CloseAction);
}

Ref<PopupCountry1Modal> PopupCountry1Modal::Setup(std::string userCountry, Callback close)
{
    closeCallback = std::move(close);
    StartTask(BuildListCR(std::move(userCountry)));
    return this;
}

Routine PopupCountry1Modal::BuildListCR(std::string userCountry)
{
    const auto list = co_await ContentUtil::LoadText("Textures/Flags/flags.json");
    Ref<PlayerCountryUI> current;
    int count = 0;
    // A file that could not be loaded counts as an empty array, so the dialog then opens without
    // entries.
    for (const FlagData& country : FromJson<std::vector<FlagData>>(ParseJson(list.value_or("[]"))))
    {
        const auto entry = ContentUtil::Instantiate<PlayerCountryUI>("UI/Player/PlayerCountryUI.xml", contentHolder);
        if (!entry)
            co_return;
        entry->GetObject().SetName("Country_" + country.flag);
        entry->Setup(country, country.flag == userCountry);
        entry->OnSelected.Subscribe(this, &PopupCountry1Modal::Choose);
        if (country.flag == userCountry)
            current = entry;
        // Counted up before the test, so the pauses come after entries 9, 18, 27 and so on.
        if (++count % entriesPerFrame == 0)
            co_await NextFrame();
    }
    if (current)
        scrollView->Reveal(current->GetWidget());
}

void PopupCountry1Modal::Choose(const std::optional<FlagData>& country)
{
    // Capturing by reference is enough, since CloseWith runs the callback before it returns.
    CloseWith([&] { Invoke(closeCallback, country); });
}
}
