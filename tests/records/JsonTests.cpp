#include "records/AvatarData.hpp"
#include "records/CardData.hpp"
#include "records/DailyGiftData.hpp"
#include "records/Json.hpp"
#include "records/PlayerData.hpp"
#include "records/RankData.hpp"

#include <gmock/gmock.h>

namespace Ferrowind
{
namespace
{
template <class T>
T Read(std::string_view text)
{
    return FromJson<T>(ParseJson(text));
}

TEST(Records, ReadLeniently)
{
    const auto avatar = Read<AvatarData>(R"({"CharacterId": 7, "unknown": [], "content":
        {"LV": 1, "lv": "12", "xp": 300.0, "gi": null, "em": [], "prices": {"PD": 5, "CK": "2.5"}}})");

    EXPECT_EQ(avatar.characterId, "7");
    EXPECT_EQ(avatar.content.lv, 12) << "the exact key wins";
    EXPECT_EQ(avatar.content.xp, 300);
    EXPECT_TRUE(avatar.content.gi);
    EXPECT_EQ(avatar.content.em, std::vector<std::string>());
    EXPECT_EQ(avatar.content.tm, std::nullopt);
    EXPECT_EQ(avatar.content.prices, (Prices{{"PD", 5.0F}, {"CK", 2.5F}}));
}

TEST(Records, FollowExplicitKeysBasesAndEnumerationNames)
{
    const auto row = Read<RankAvatarData>(R"({"user_id": "A", "avatarId": "B", "statistics": {"lose": 3}})");
    EXPECT_EQ(row.userId, "A");
    EXPECT_EQ(row.avatarId, "");
    EXPECT_EQ(row.statistics.statisticDefeat, 3);

    EXPECT_EQ(Read<PlayerPackData>(R"({"VideoAds": 2, "endTime": 9007199254740993})").endTime, 9007199254740993);
    EXPECT_EQ(Read<DailyGiftUserData>(R"({"itemsAdded": {"TK": 5}})").itemsAdded.at("TK"), 5);

    const auto table = Copy(Read<RuleWinLoseData>(R"({"Rules": {"Back": {"3": {"DefenseTop": "Tie"}}}})"));
    EXPECT_EQ(table.rules.at(Situation::Back).at(CardType::Sweep).at(CardType::DefenseTop), Resolution::Tie);
}

TEST(Records, RefuseWhatCannotFitAndNameTheField)
{
    const std::pair<std::string, const char*> cases[] = {
        {R"([{"content": {"lv": 1.5}}])", "content: lv: expected a whole number"},
        {R"([{"repeat": 3000000000}])", "repeat: expected a smaller number"},
        {R"([{"content": {"at": {"st": 10}}}])", "st: expected one of HundredKg"},
        {R"([{"content": {"at": {"ec": "nan"}}}])", "ec: expected a number"},
        {R"([{"cp": [1]}])", "cp: expected"},
        {R"([{"itemId": {}}])", "itemId: expected a text"},
        {"[null]", "without nulls"},
        {"[{", "no valid JSON"},
        {"[1e999]", "too large"},
        {std::string(100000, '['), "too deeply"},
    };
    for (const auto& [text, message] : cases)
    {
        EXPECT_THAT([&] { Read<CardList>(text); }, testing::ThrowsMessage<JsonError>(testing::HasSubstr(message)));
    }
}

TEST(Records, CopyIsDeepExactAndDropsWorkingFields)
{
    const auto card = std::make_shared<CardData>();
    card->content.at = std::make_shared<CardAttributeData>(CardAttributeData{.ca = 1.0F / 3});
    card->content.st = CardStatisticData{.t1 = 4};
    card->cp = {7, 5};
    card->hand = true;

    const CardPtr copy = Copy(card);
    EXPECT_NE(copy->content.at, card->content.at);
    EXPECT_EQ(copy->cp, card->cp);
    EXPECT_FALSE(copy->hand);
    EXPECT_FALSE(copy->content.st);

    const Json message{{"cs", CardList{card}}};
    EXPECT_EQ(JsonGet<CardList>(ParseJson(DumpJson(message)), "cs").at(0)->content.at->ca, 1.0F / 3);
}

// The text is written straight from the record, and must be what the document would have been.
TEST(Records, TextWrittenDirectlyIsTheDocumentsText)
{
    PlayerPackData pack{
        {.type = "gold \"\\ \n\x01 ol\xc3\xa1 \xff", .openTime = -7, .xpRecovery = 0.1F, .premium = 1e-7F}};
    pack.lastPack = true;
    const AvatarContentData avatar{
        .lv = 30, .xc = AvatarPackData{.type = "x", .xp = 3}, .em = {{"a", ""}}, .prices = {{"PD", 2.5F}}};
    AvatarContentData unset;
    unset.xc.reset();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {ToJsonText(pack), DumpJson(ToJson(pack))},
        {ToJsonText(PlayerPackData{{.xpBoost = std::numeric_limits<float>::quiet_NaN()}}),
         DumpJson(ToJson(PlayerPackData{{.xpBoost = std::numeric_limits<float>::quiet_NaN()}}))},
        {ToJsonText(avatar), DumpJson(ToJson(avatar))},
        {ToJsonText(unset), DumpJson(ToJson(unset))},
        {ToJsonText(std::vector<PlayerPackData>{pack, {}}), DumpJson(ToJson(std::vector<PlayerPackData>{pack, {}}))},
        {ToJsonText(RankStatisticsData{.statisticDefeat = 3}),
         DumpJson(ToJson(RankStatisticsData{.statisticDefeat = 3}))},
        {ToJsonText(std::int64_t{-9007199254740993}), "-9007199254740993"},
        {ToJsonText(std::optional<int>()), "null"},
    };
    for (const auto& [written, built] : cases)
    {
        EXPECT_EQ(written, built);
    }
}

TEST(Records, AnObjectWrittenAsTextSetsItsMembersAsADocumentWould)
{
    JsonObjectText text;
    text.Set("b", 1);
    text.Set("a", std::vector<std::string>{"x"});
    text.SetFields(RankStatisticsData{.statisticPoint = 2});
    text.Set("b", "again");

    Json document = {{"b", 1}, {"a", {"x"}}};
    document.update(ToJson(RankStatisticsData{.statisticPoint = 2}));
    document["b"] = "again";
    EXPECT_EQ(text.Text(), DumpJson(document));
}

TEST(Dates, ReadAndWriteIso)
{
    const std::pair<const char*, const char*> cases[] = {
        {"2024-02-29T12:00:00.7509Z", "2024-02-29T12:00:00.750Z"},
        {"2024-01-01T01:30:00+02:00", "2023-12-31T23:30:00.000Z"},
        {"2024-03-01", "2024-03-01T00:00:00.000Z"},
        {"2023-02-29", ""},
        {"2024-03-01T25:00:00Z", ""},
        {"2024-03-01 soon", ""},
    };
    for (const auto& [text, expected] : cases)
    {
        const auto time = ParseIso(text);
        EXPECT_EQ(time ? ToIso(*time) : "", expected) << text;
    }
    EXPECT_EQ(FormatDate(FromCalendar({2024, 5, 3, 9}), "dd-MM-yyyy-HH-mm"), "03-05-2024-09-00");
}
} // namespace
} // namespace Ferrowind
