/*
 * Compares the English and Portuguese language files key by key and checks the wording of amounts,
 * then tries the reader of text sources on a small file of its own. The first two tests flatten
 * the nested JSON, so that one loop reaches every text and a failure can print its full key.
 */
#include "base/Files.hpp"
#include "base/Strings.hpp"
#include "content_builder/texts/TextSources.hpp"
#include "testing/Folders.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <regex>

namespace Ferrowind::Builder
{
namespace
{
nlohmann::ordered_json LanguageFile(const std::string& code)
{
    return nlohmann::ordered_json::parse(Files::Read(Testing::ContentFolder() / "Manager/Language" / (code + ".json")));
}

/// What a translation must keep: its placeholders and inline pictures, and whether its tags are closed.
std::string Skeleton(const std::string& text)
{
    const auto count = [&](std::string_view part) {
        // Counts by removal: "a %s1 b %s1" shrinks from 11 to 5 characters, and 6 / 3 gives two
        // occurrences.
        return (text.size() - Strings::Replace(text, part, "").size()) / part.size();
    };
    EXPECT_EQ(count("<b>"), count("</b>")) << text;
    // Holds counts and no positions, because a translation may need its placeholders in another
    // order.
    return fmt::format("%s1:{} %s2:{} pictures:{}", count("%s1"), count("%s2"), count("<sprite"));
}

TEST(Texts, BothLanguagesHaveTheSameKeysAndPlaceholders)
{
    const auto english = LanguageFile("en_US").flatten();
    const auto portuguese = LanguageFile("pt_BR").flatten();
    // Equal sizes, together with the search for each English key below, also rule out a key that
    // exists in Portuguese alone.
    EXPECT_EQ(english.size(), portuguese.size());
    for (const auto& [key, text] : english.items())
    {
        // Must end the test on failure, as reading a missing key from a const JSON object is
        // undefined.
        ASSERT_TRUE(portuguese.contains(key)) << key;
        EXPECT_NE(text, "") << key;
        EXPECT_NE(portuguese[key], "") << key;
        EXPECT_EQ(Skeleton(text), Skeleton(portuguese[key])) << key;
    }
}

// An icon may stand for a currency beside a number on a button or a label; in a sentence it reads as a missing word,
// so a sentence names the amount in words.
TEST(Texts, ASentenceNamesAnAmountInWords)
{
    for (const char* code : {"en_US", "pt_BR"})
    {
        const auto texts = LanguageFile(code).flatten();
        for (const auto& [key, value] : texts.items())
        {
            if (!value.is_string())
                continue;
            const std::string text = value;
            // A full stop, exclamation or question mark anywhere makes it a sentence, so a label
            // such as "%s1 <sprite" passes without one.
            const bool sentence = text.find_first_of(".!?") != std::string::npos;
            static const std::regex amountAndIcon("%s[0-9] <sprite");
            EXPECT_FALSE(sentence && std::regex_search(text, amountAndIcon)) << code << " " << key << ": " << text;
        }
    }
}

TEST(Texts, AGroupKeepsItsWrittenOrderAndAMissingLanguageNamesItsLine)
{
    const Testing::TemporaryFolder folder;
    const auto file = folder.Path() / "texts/hints.toml";
    // In alphabetical order hint_10 would come before hint_2, so these names tell the written
    // order from a sorted one.
    Files::Write(file, "hint_2 = ['a', 'b']\nhint_10 = ['c', 'd']\n");
    EXPECT_THAT(ReadTexts(folder.Path())[0].texts,
                testing::ElementsAre(testing::Field(&Text::key, "hint_2"), testing::Field(&Text::key, "hint_10")));

    Files::Write(file, "hint_1 = ['a', 'b']\nhint_2 = ['only English']\n");
    EXPECT_THAT([&] { ReadTexts(folder.Path()); },
                testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("hints.toml:2")));
}
}
}
