// The labels of CardUtil.

#include "base/Numbers.hpp"
#include "base/Strings.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "texts/arsenal.hpp"

namespace Ferrowind::CardUtil
{
namespace
{
// The key is the lower-cased name plus the suffix, so `Fall` with `_token` looks up `fall_token`.
// Renaming an enumerator therefore changes the key that its label needs.
std::string CardText(std::string_view name, std::string_view suffix)
{
    return LanguageManager::Instance()->GetTranslation("card", Strings::Lower(name).append(suffix));
}
}

std::string GetCardTypeLabel(const CardData& card)
{
    return card.content.at ? Strings::Upper(CardText(EnumName(card.content.at->tp), "_token")) : "";
}

std::string GetCardLevelLabel(const CardData& card)
{
    return std::to_string(card.content.lv);
}

std::string GetCardLevelCapedLabel(const CardData& card)
{
    // The last entry of `cp` wins over the card's own level: a card of level 7 whose `cp` ends in
    // 5 shows 5.
    return std::to_string(card.cp ? card.cp->back() : card.content.lv);
}

std::string GetCardPriceLabel(const CardData& card)
{
    // The order is a preference: a card priced in both token and check shows its token price. The
    // text doesn't say which currency it is in.
    for (const char* currency : {CurrencyCode::token, CurrencyCode::check, CurrencyCode::pdd})
    {
        if (const int* price = card.virtualCurrencyPrices.Find(currency))
        {
            return std::to_string(*price);
        }
    }
    return "";
}

std::string GetReqAttributeLabel(const CardData& card)
{
    // Needs a card that has its attributes, whereas `GetCardTypeLabel` accepts one without.
    return GetReqAttributeLabel(card.content.at->ar);
}

std::string GetReqAttributeLabel(AttributeRequirement requirement)
{
    switch (requirement)
    {
    case AttributeRequirement::Flexibility: return Texts::arsenal::flx_token();
    case AttributeRequirement::Technique: return Texts::arsenal::tec_token();
    case AttributeRequirement::Strength: return Texts::arsenal::str_token();
    case AttributeRequirement::Resistance: return Texts::arsenal::res_token();
    case AttributeRequirement::Energy: return Texts::arsenal::eng_token();
    default: return "";
    }
}

std::string GetSituationLabel(Situation situation)
{
    return CardText(EnumName(situation), "_st_token");
}

std::string GetPositionLabel(Position position)
{
    switch (position)
    {
    case Position::Bottom: return Texts::arsenal::bottom_token();
    case Position::Top: return Texts::arsenal::top_token();
    default: return "";
    }
}

Color GetColorAttribute(AttributeRequirement requirement)
{
    switch (requirement)
    {
    case AttributeRequirement::Flexibility: return Color::Hex(0x26B4E8);
    case AttributeRequirement::Technique: return Color::Hex(0xE826DD);
    case AttributeRequirement::Strength: return Color::Hex(0xFF4900);
    // Resistance and Energy have labels but no colour of their own, so they come out white too.
    default: return Color::White();
    }
}

int ToBase1000(float value)
{
    // One unit of build is 20 on the players' scale: 2.5 becomes 50, and 1.33 becomes 26.6, which
    // rounds to 27.
    return Numbers::Round(value * 1000 / 50);
}

std::string GetBase1000CardBuild(float cardBuild, int extra)
{
    // `extra` is already on the players' scale and is added after rounding: 1.33 with an extra of
    // 5 shows 32.
    return std::to_string(ToBase1000(cardBuild) + extra);
}
}
