#include "base/Files.hpp"
#include "base/Log.hpp"
#include "records/Json.hpp"
#include "records/rules/CardRules.hpp"
#include "records/rules/ProductRules.hpp"
#include "records/rules/RuleUtil.hpp"
#include "testing/ShippedData.hpp"

#include <gmock/gmock.h>

namespace Ferrowind
{
namespace
{
using testing::Contains;
using testing::HasSubstr;

CardData& Card(GameData& data, const char* id)
{
    return *CardUtil::Find(data.cards, id);
}

auto& StandingHand(GameData& data)
{
    return data.rules.cardHandRules->rules[Situation::Standing].rules[Position::All];
}

TEST(GameData, TheShippedDataPassesItsChecksAndIsComplete)
{
    const GameData data = Testing::LoadShippedData();
    EXPECT_EQ(CardUtil::GetCardsGroup(data.cards).size(), 174u);
    EXPECT_EQ(data.badges.size(), 41u);
    EXPECT_EQ(std::ranges::count_if(data.products, [](const ProductPtr& each) { return !each->content.at.gp.empty(); }),
              249);
    EXPECT_TRUE(data.rules.newSeasonRules);
}

// A card's face has one cell a category, so it could lie about a second type of the same category.
TEST(GameData, EveryCardFaceTellsTheTruthAboutEveryOpposingType)
{
    const GameData data = Testing::LoadShippedData();
    for (const CardPtr& card : data.cards)
    {
        const auto face = CardUtil::GetResolutionTable(data.rules, *card);
        for (const auto& [other, result] :
             data.rules.winLoseRules->rules.at(card->content.at->st).at(card->content.at->tp))
        {
            EXPECT_EQ(face.at(*CardUtil::GetCategory(other)), result) << card->itemId << " v " << EnumName(other);
        }
    }
}

// Each game of a fight reads its own side of the table, and a round that one side settles the other must settle too.
TEST(GameData, AWinLoseTableMustSettleEachPairAlikeFromBothSides)
{
    using enum Resolution;
    const GameData shipped = Testing::LoadShippedData();
    EXPECT_THAT(RuleUtil::WinLoseFaults(*shipped.rules.winLoseRules), testing::IsEmpty());

    const auto& standing = shipped.rules.winLoseRules->rules.at(Situation::Standing);
    const CardType own = standing.begin()->first;
    const CardType other = std::next(standing.begin())->first;
    const struct
    {
        std::optional<Resolution> there, back;
        bool faulty;
    } cases[] = {{None, Win, true},   {Tie, Lose, true}, {Attributes, None, true},  {Tie, Tie, false},
                 {None, None, false}, {Win, Win, false}, {Attributes, Lose, false}, {Win, std::nullopt, true}};
    for (const auto& [there, back, faulty] : cases)
    {
        RuleWinLoseData table = *shipped.rules.winLoseRules;
        auto& rows = table.rules[Situation::Standing];
        rows[own][other] = *there;
        if (back)
            rows[other][own] = *back;
        else
            rows[other].erase(own);
        const std::vector<std::string> faults = RuleUtil::WinLoseFaults(table);
        EXPECT_EQ(!faults.empty(), faulty) << EnumName(*there) << " / " << (back ? EnumName(*back) : "missing");
    }
}

TEST(GameData, AFaultIsReportedUnderTheNameOfItsCardOrRule)
{
    const std::pair<const char*, void (*)(GameData&)> cases[] = {
        {"PackRules is missing", [](GameData& data) { data.rules.packRules.reset(); }},
        {"GameRules must give timeSearch", [](GameData& data) { data.rules.gameRules->timeSearch = 15; }},
        {"GameRules must have five", [](GameData& data) { data.rules.gameRules->clash.successRatios.back() = 1; }},
        {"GameRules must leave some performance", [](GameData& data) { data.rules.gameRules->factorNerf = 1; }},
        {"must give level 2 no more points", [](GameData& data) { data.rules.avatarRules->maxSkp = 0.15f; }},
        {"PackRules: old must not be part", [](GameData& data) { data.rules.packRules->packs.back().type = "old"; }},
        {"product backpack must not", [](GameData& data) { data.products.back()->itemId = "backpack"; }},
        {"avatar a_f_s_6 must exist", [](GameData& data) { data.avatars.pop_back(); }},
        {"card 37_T1 must have a row", [](GameData& data) { Card(data, "37_T1").content.rs.pop_back(); }},
        {"card 79_T0 must not lead",
         [](GameData& data) { Card(data, "79_T0").content.rs[2].ns = Situation::Standing; }},
        {"card 9_T0 must leave the fighters", [](GameData& data) { Card(data, "9_T0").content.rs[0].na = {}; }},
        {"card 9_T2 must have one price", [](GameData& data) { Card(data, "9_T2").virtualCurrencyPrices["TK"] = 5; }},
        {"Standing/All/Fall must mirror",
         [](GameData& data) {
             data.rules.winLoseRules->rules[Situation::Standing][CardType::Fall][CardType::Counter] = Resolution::Tie;
         }},
        {"Standing/All/Fall must leave its cards a use",
         [](GameData& data) { StandingHand(data)[CardType::Fall].max = "Fall"; }},
        {"Standing/All/Counter must have enough",
         [](GameData& data) { StandingHand(data)[CardType::Counter].count = 2; }},
        {"card 153_T0 must always lead", [](GameData& data) { Card(data, "153_T0").content.rs[4].ch = 1; }},
        {"card 6_T0 must be within", [](GameData& data) { Card(data, "6_T0").virtualCurrencyPrices["PD"] = 9000; }},
        {"HundredKg/Top/Transition must beat Defense",
         [](GameData& data) {
             auto& table = data.rules.winLoseRules->rules[Situation::HundredKg];
             table[CardType::Transition][CardType::Defense] = Resolution::Tie;
             table[CardType::Defense][CardType::Transition] = Resolution::Tie;
         }},
        {"card 122_T0 must open no chance game", [](GameData& data) { Card(data, "122_T0").content.rs[1].ch = 1; }},
    };
    const GameData shipped = Testing::LoadShippedData();
    for (const auto& [expected, spoil] : cases)
    {
        GameData data = shipped;
        data.rules = Copy(shipped.rules);
        data.cards = CardUtil::Clone(shipped.cards);
        data.products.back() = Copy(shipped.products.back());
        spoil(data);
        EXPECT_THAT(FindFaults(data), Contains(HasSubstr(expected)));
    }
}

TEST(GameData, ABrokenFileIsNamed)
{
    const Testing::TemporaryFolder folder;
    std::filesystem::copy(Testing::ContentFolder() / "Server", folder.Path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(folder.Path() / "Catalogue/Cards.json");
    Files::Write(folder.Path() / "Catalogue/Cards.json", "[{");
    EXPECT_THAT([&] { GameData::Load(folder.Path()); }, testing::ThrowsMessage<GameDataError>(HasSubstr("Cards.json")));
}

TEST(RuleUtil, HandRulesKeepTheirOrderAndReadNamesOrNumbers)
{
    RuleData rules;
    rules.cardHandRules = RuleUtil::CardHandRules({{"CardHandRules", R"({
        "Back": {"Top": {"Sweep": {"repeat": 2}, "Exit": {}}, "1": {"3": {"repeat": 5}},
                 "Max": [[{"type": "Sweep", "position": 2}, {"type": 10, "position": "Top"}]]},
        "vs": "7"})"}});
    const auto card = [](Position position, CardType type) {
        CardData made;
        made.content.at =
            std::make_shared<CardAttributeData>(CardAttributeData{.st = Situation::Back, .ps = position, .tp = type});
        return made;
    };
    const CardData sweep = card(Position::Top, CardType::Sweep);

    EXPECT_EQ(rules.cardHandRules->vs, 7);
    EXPECT_EQ(RuleUtil::FindHandRule(rules, Situation::Back, Position::Bottom, CardType::Sweep)->repeat, 5);
    EXPECT_EQ(RuleUtil::GetRuleCardHandRule(rules, card(Position::Bottom, CardType::Sweep))->repeat, 2);
    EXPECT_TRUE(CardUtil::CanReplace(rules, card(Position::Top, CardType::Exit), sweep));
    EXPECT_FALSE(CardUtil::CanReplace(rules, card(Position::Bottom, CardType::Sweep), sweep));
}

TEST(RuleUtil, AnUnreadableDocumentCountsAsAbsent)
{
    const Log::Redirect quiet([](auto, auto) {});
    RuleUtil::Documents documents = Testing::LoadShippedData().titleData;
    documents.erase("NewSeasonRules");
    documents["WinLoseRules"] = R"({"vs": 3})";
    documents["CardHandRules"] = R"({"Flying": {}})";
    documents["AvatarRules"] = "{";
    EXPECT_THAT(RuleUtil::MissingDocuments(RuleUtil::ReadAll(documents)),
                testing::ElementsAre("WinLoseRules", "CardHandRules", "AvatarRules"));
}

TEST(ProductUtil, ALevelCostsTheShareOfItsStepThatTheCardLacks)
{
    RuleData rules;
    rules.progressionRules = std::make_shared<RuleProgressionData>();
    rules.progressionRules->cardProgression = {{1, 0, 0}, {2, 100, 50}, {3, 300, 80}};
    for (const auto [xp, price] : {std::pair(0, 50), {95, 2}, {93, 4}, {125, 70}, {150, 60}, {300, 0}})
    {
        CardData card;
        card.content.xp = xp;
        EXPECT_EQ(ProductUtil::GetValueToBuyUpgradeCardNumber(rules, card), price) << xp;
    }
}
}
}
