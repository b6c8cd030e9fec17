// Products, avatars and badges.

#include "base/Strings.hpp"
#include "records/data/Checks.hpp"
#include "records/rules/ProductRules.hpp"

#include <cmath>

namespace Ferrowind::Checks
{
namespace
{
// These ids must be in the catalogue whatever the starter data lists; CheckCatalogues joins both
// lists and looks each id up.
constexpr const char* namedProducts[] = {ProductId::xpBoost,
                                         ProductId::xpBoost4x,
                                         ProductId::cardXpBoost,
                                         ProductId::restRecovery,
                                         ProductId::resetAvatar,
                                         ProductId::resetSkillPoints,
                                         ProductId::premiumCard,
                                         ProductId::renameAvatar,
                                         ProductId::renamePlayer,
                                         ProductId::noAds,
                                         "kimonowhite",
                                         "kimononavyblue",
                                         "kimonogreyblack",
                                         "kimononavybluepink",
                                         "kimonoblueblue",
                                         "hairmale1",
                                         "hairfemale1"};

/// The game knows these kinds of product by a part of the id.
constexpr std::pair<const char*, ProductFilter> tellingParts[] = {
    {"pack", ProductFilter::PACKS},          {"check", ProductFilter::MONEY}, {"token", ProductFilter::MONEY},
    {"pontosdesbloq", ProductFilter::MONEY}, {"noads", ProductFilter::MONEY}, {"xpboost", ProductFilter::XP},
    {"recuperacaobonus", ProductFilter::XP}};

constexpr int skinCount = 6;

void CheckProduct(const GameData& data, const ProductData& product, const Subject& subject)
{
    const std::string& id = product.itemId;
    const ProductContentData& content = product.content;
    const ProductFilter filter = ProductUtil::GetFilter(product);
    // Compares addresses, not contents. When two products share an id, the lookup gives just one
    // of them, so the other is reported.
    subject.Must(data.FindProduct(id).get() == &product, "be listed once, with its item id as its content id");
    subject.Must(product.remainingUses == 0, "have no uses in the catalogue");
    for (const auto& [part, meaning] : tellingParts)
    {
        // The filter is worked out from the product, and a telling part is allowed only if it
        // agrees with that. A product with "pack" in its id must therefore fall under PACKS, or it
        // is a fault.
        subject.Must(filter == meaning || !Strings::Contains(id, part), fmt::format("not have \"{}\" in its id", part));
    }

    const float price = ProductUtil::GetValueNumber(product);
    // Either the `ps` flag or any listed price makes a product count as for sale. One with neither
    // may lack a currency and a valid price.
    const bool isForSale = content.at.ps || !content.prices.empty();
    // Comparing with the floor finds fractions: 2.5 against 2 fails, 3 against 3 passes. A price
    // of 0 is allowed.
    subject.Must(!isForSale || (!ProductUtil::GetCurrency(product).empty() && price >= 0 && price == std::floor(price)),
                 "have a whole price in TK, CK or PD");
    subject.Must(!content.at.ps || (content.lg.contains("en_us") && content.lg.contains("pt_br")),
                 "have a name in both languages");
    subject.Must(filter != ProductFilter::PACKS || RuleUtil::FindPack(data.rules, ProductUtil::GetPackType(id)),
                 "be a pack of PackRules");
    // The size is tested first so that `id[1]` is read only when there is a second letter.
    subject.Must(filter != ProductFilter::EMOTES || (id.size() > 1 && (id[1] == 'm' || id[1] == 'f')),
                 "have m or f as the second letter of its id");
    // The loop binds straight to a member of the temporary bundle, which keeps that temporary
    // alive until the loop ends. Going through a function that returns a reference would lose this
    // before C++23.
    for (const std::string& item : content.bundle.value_or(ProductBundleData()).items)
    {
        subject.Must(data.FindProduct(item) && item != id, fmt::format("bundle other, real products: {}", item));
    }
}

// The three numbers pick the id to look for, and the avatar found must carry the same gender and
// body in its content.
void CheckAvatar(const GameData& data, int gender, int body, int skin, std::vector<std::string>& faults)
{
    // The numbers index the letter strings: gender 0, body 1 and skin 3 give "a_m_h_3". The order
    // of the letters must therefore match the values stored in `gd` and `tp`.
    const std::string id = fmt::format("a_{}_{}_{}", "mf"[gender], "lhs"[body], skin);
    const Subject subject(faults, "avatar " + id);
    const auto avatar = data.FindAvatar(id);
    if (!subject.Must(avatar != nullptr, "exist"))
    {
        // The rest reads through the pointer, so a missing avatar gets this one fault and no more.
        return;
    }
    const AvatarContentData& content = avatar->content;
    // The first avatar in the list with this body is the yardstick. Both genders and all skins of
    // a body are compared with it, so changing its attributes alone makes the others faulty.
    const auto first = std::ranges::find(data.avatars, body, [](const AvatarPtr& each) { return each->content.tp; });
    subject.Must(content.id == id && content.gd == gender && content.tp == body, "be what its id says");
    // The level rule is used without a null test, so the rules must hold an entry for level 1 by
    // the time this runs.
    subject.Must(content.lv == 1 && content.at.Sum() == RuleUtil::FindAvatarLevel(data.rules, 1)->skp,
                 "be of level 1 and hold that level's skill points");
    subject.Must(first != data.avatars.end() && (*first)->content.at == content.at, "have its body's attributes");
    // `front()` is valid because an avatar was found in the list above. The whole price lists are
    // compared, so a further currency on one avatar alone is a fault too.
    subject.Must(avatar->virtualCurrencyPrices.contains(CurrencyCode::token) &&
                     avatar->virtualCurrencyPrices == data.avatars.front()->virtualCurrencyPrices,
                 "cost as many tokens as the others");
}
}

void CheckCatalogues(const GameData& data, std::vector<std::string>& faults)
{
    for (const ProductPtr& product : data.products)
    {
        CheckProduct(data, *product, {faults, "product " + product->itemId});
    }
    // A copy, since the loaded data is const and the fixed ids are added to the end.
    std::vector<std::string> needed = data.starter.products;
    needed.insert(needed.end(), std::begin(namedProducts), std::end(namedProducts));
    for (const std::string& id : needed)
    {
        Subject(faults, "product " + id).Must(data.FindProduct(id) != nullptr, "exist");
    }

    // Two genders, three bodies and six skins make 36 avatars that must exist.
    for (const int gender : {0, 1})
    {
        for (const int body : {0, 1, 2})
        {
            for (int skin = 1; skin <= skinCount; ++skin)
            {
                CheckAvatar(data, gender, body, skin, faults);
            }
        }
    }

    for (const BadgeInfoData& badge : data.badges)
    {
        // A badge of any other category is a fault, so a new category has to be added here before
        // badges can use it.
        const bool isGrouped = badge.Category == BadgeCategory::Legend || badge.Category == BadgeCategory::Conquest;
        Subject(faults, "badge " + badge.Id).Must(isGrouped, "be a legend or a conquest");
    }
}
}
