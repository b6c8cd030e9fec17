/*
 * Handles UTF-8 text by character where that matters and by byte where it does not, and judges the
 * names of players. Length, Left and the changes of case go through Decode and Encode, while
 * trimming, splitting and replacing work on the bytes. The name checks convert to UTF-16 for ICU:
 * IsHonestName walks the decomposed name, and LookAlikeKey folds it and reduces it to a skeleton.
 * The ICU helpers call each function twice, once to measure and once to fill.
 */
#include "base/Strings.hpp"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uspoof.h>
#include <unicode/ustring.h>
#include <utf8proc.h>

#include <algorithm>
#include <memory>

namespace Ferrowind::Strings
{
namespace
{
// Trim and Words must share this set. If Words split at a character that Trim leaves in place, it
// could take an empty word and loop forever.
constexpr std::string_view whiteSpace = " \t\r\n\f\v";

/// Enough for the Vietnamese letters, which carry two.
constexpr int maxMarksOnALetter = 2;

/// Empty for bytes that are no well-formed UTF-8.
std::u16string ToUtf16(std::string_view text)
{
    UErrorCode status = U_ZERO_ERROR;
    std::int32_t size = 0;
    // With no buffer this only measures, and ICU reports an overflow although nothing is wrong.
    // Other failures mean bytes that cannot be converted.
    u_strFromUTF8(nullptr, 0, &size, text.data(), static_cast<std::int32_t>(text.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status))
        return {};
    std::u16string wide(static_cast<std::size_t>(size), u'\0');
    status = U_ZERO_ERROR;
    u_strFromUTF8(wide.data(), size, nullptr, text.data(), static_cast<std::int32_t>(text.size()), &status);
    // The buffer has no room for a terminator. ICU answers that with a warning, which U_SUCCESS
    // lets pass.
    return U_SUCCESS(status) ? wide : std::u16string();
}

std::u16string Normalize(const UNormalizer2* form, const std::u16string& text)
{
    UErrorCode status = U_ZERO_ERROR;
    const auto size = static_cast<std::int32_t>(text.size());
    const std::int32_t needed = unorm2_normalize(form, text.data(), size, nullptr, 0, &status);
    std::u16string normal(static_cast<std::size_t>(needed), u'\0');
    // The measuring call leaves an overflow error behind, and ICU functions do nothing when they
    // are handed a failed status.
    status = U_ZERO_ERROR;
    unorm2_normalize(form, text.data(), size, normal.data(), needed, &status);
    return U_SUCCESS(status) ? normal : std::u16string();
}

/// Shows nothing, or nothing like itself: spaces but the plain one, controls, format characters, what is private or
/// unassigned, what the text ignores, and the blanks that count as letters or symbols.
bool ShowsBlank(UChar32 character)
{
    switch (u_charType(character))
    {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
    case U_UNASSIGNED:
    case U_SPACE_SEPARATOR:
    case U_LINE_SEPARATOR:
    // Of all these categories only the plain space gets through.
    case U_PARAGRAPH_SEPARATOR: return character != U' ';
    default: break;
    }
    constexpr std::array<UChar32, 3> blanks{0x2800, 0xFFFC, 0xFFFD};
    return std::ranges::count(blanks, character) > 0 ||
           u_hasBinaryProperty(character, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) != 0 ||
           u_hasBinaryProperty(character, UCHAR_NONCHARACTER_CODE_POINT) != 0 ||
           (character != U' ' && u_hasBinaryProperty(character, UCHAR_WHITE_SPACE) != 0);
}

bool IsMark(UChar32 character)
{
    const auto type = u_charType(character);
    // Variation selectors use up the same allowance as accents, so they cannot be piled onto a
    // letter either.
    return type == U_NON_SPACING_MARK || type == U_ENCLOSING_MARK || type == U_COMBINING_SPACING_MARK ||
           u_hasBinaryProperty(character, UCHAR_VARIATION_SELECTOR) != 0;
}

// Maps each character to the one that stands for all its look-alikes, by ICU's table of confusable
// characters. When ICU fails, the text comes back as it was, so names are then told apart more
// strictly.
std::u16string Skeleton(const std::u16string& text)
{
    struct Close
    {
        void operator()(USpoofChecker* checker) const { uspoof_close(checker); }
    };
    // Opened on the first call and kept for the rest of the run; the language makes the
    // initialization of a local static safe across threads.
    static const std::unique_ptr<USpoofChecker, Close> checker = [] {
        UErrorCode status = U_ZERO_ERROR;
        return std::unique_ptr<USpoofChecker, Close>(uspoof_open(&status));
    }();
    if (!checker)
        return text;
    UErrorCode status = U_ZERO_ERROR;
    const auto size = static_cast<std::int32_t>(text.size());
    const std::int32_t needed = uspoof_getSkeleton(checker.get(), 0, text.data(), size, nullptr, 0, &status);
    std::u16string skeleton(static_cast<std::size_t>(needed), u'\0');
    status = U_ZERO_ERROR;
    uspoof_getSkeleton(checker.get(), 0, text.data(), size, skeleton.data(), needed, &status);
    return U_SUCCESS(status) ? skeleton : text;
}

std::string ToUtf8(const std::u16string& text)
{
    UErrorCode status = U_ZERO_ERROR;
    std::int32_t size = 0;
    u_strToUTF8(nullptr, 0, &size, text.data(), static_cast<std::int32_t>(text.size()), &status);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8(narrow.data(), size, nullptr, text.data(), static_cast<std::int32_t>(text.size()), &status);
    return U_SUCCESS(status) ? narrow : std::string();
}

// Changes one character into one character, so the number of characters stays the same though the
// number of bytes may not. Broken bytes come out as replacement characters.
std::string Map(std::string_view text, utf8proc_int32_t (*change)(utf8proc_int32_t))
{
    std::u32string characters = Decode(text);
    for (char32_t& character : characters)
        character = static_cast<char32_t>(change(static_cast<utf8proc_int32_t>(character)));
    return Encode(characters);
}
}

std::u32string Decode(std::string_view text)
{
    std::u32string characters;
    while (!text.empty())
    {
        utf8proc_int32_t character = 0;
        const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
        const auto used = utf8proc_iterate(bytes, std::ssize(text), &character);
        characters += used > 0 ? static_cast<char32_t>(character) : U'\uFFFD';
        // A broken byte is skipped alone, so each turn shortens the text and the loop ends. A
        // three-byte character cut off after two bytes thus gives two replacement characters.
        text.remove_prefix(used > 0 ? used : 1);
    }
    return characters;
}

std::string Encode(std::u32string_view characters)
{
    std::string text;
    for (const char32_t character : characters)
    {
        utf8proc_uint8_t bytes[4];
        // The encoder returns 0 for a value beyond Unicode, which then adds nothing.
        text.append(bytes, bytes + utf8proc_encode_char(static_cast<utf8proc_int32_t>(character), bytes));
    }
    return text;
}

std::size_t Length(std::string_view text)
{
    // Counts code points: a letter followed by a separate combining mark is two.
    return Decode(text).size();
}

std::string Left(std::string_view text, std::size_t count)
{
    return Encode(Decode(text).substr(0, count));
}

std::string Upper(std::string_view text)
{
    return Map(text, utf8proc_toupper);
}

std::string Lower(std::string_view text)
{
    return Map(text, utf8proc_tolower);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // Leaves the bytes of longer UTF-8 characters alone, so those must match exactly.
    const auto lower = [](char letter) { return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(whiteSpace);
    // For empty or all-blank text; substr would throw if it started at npos.
    if (first == std::string_view::npos)
        return {};
    // A view into the caller's text, which must outlive it. For "  ab " the first kept byte is 2
    // and the last is 3, which gives a length of 2.
    return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

std::string Replace(std::string text, std::string_view from, std::string_view to)
{
    // An empty pattern is found at every position, so the loop below would not end.
    if (from.empty())
        return text;
    // Goes on behind the inserted text, so that a replacement may contain the pattern: "a" to "aa"
    // turns "aba" into "aabaa".
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator))
    {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    // Added even when empty, so "a," gives "a" and "", and an empty text gives one empty piece.
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    // The text is trimmed before each turn, so it starts with a word, and the length of the word
    // just added tells how much to drop.
    for (text = Trim(text); !text.empty(); text = Trim(text.substr(words.back().size())))
        words.emplace_back(text.substr(0, text.find_first_of(whiteSpace)));
    return words;
}

// Walks the decomposed name once and refuses it at the first blank or surplus mark. What gets to
// the end still needs a letter or digit.
bool IsHonestName(std::string_view name)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::u16string typed = ToUtf16(name);
    const UNormalizer2* decomposed = unorm2_getNFDInstance(&status);
    // An empty name and a malformed one both arrive here as empty text.
    if (typed.empty() || U_FAILURE(status))
        return false;
    // Counted apart, so that a letter that comes composed carries no more marks than one that does not.
    const std::u16string text = Normalize(decomposed, typed);
    bool seen = false;
    int marks = maxMarksOnALetter + 1; // none may come first
    for (std::int32_t at = 0; at < std::ssize(text);)
    {
        UChar32 character = 0;
        // Moves `at` on by one or two units, as a character beyond U+FFFF takes a surrogate pair.
        U16_NEXT(text.data(), at, std::ssize(text), character);
        const bool selector = u_hasBinaryProperty(character, UCHAR_VARIATION_SELECTOR) != 0;
        // Variation selectors are among the ignorable characters that ShowsBlank refuses, so they
        // are let past it here and counted as marks below.
        if (!selector && ShowsBlank(character))
            return false;
        if (IsMark(character))
        {
            // On a letter the count starts at 0: two marks bring it to 2 and pass, a third brings
            // it to 3 and fails.
            if (++marks > maxMarksOnALetter)
                return false;
            continue;
        }
        // A space sets the count to its limit, so that a mark right after it, with no letter to
        // sit on, is refused.
        marks = character == U' ' ? maxMarksOnALetter + 1 : 0;
        seen = seen || u_isalnum(character) != 0;
    }
    return seen;
}

// A malformed name gives an empty key, just as an empty name does, so check names with
// IsHonestName first.
std::string LookAlikeKey(std::string_view name)
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* folded = unorm2_getNFKCCasefoldInstance(&status);
    if (U_FAILURE(status))
        return Lower(name);
    // A look-alike may stand for a capital, which folds again.
    std::u16string text = ToUtf16(name);
    // The digit 0 has the capital O as its skeleton, and only the second round folds that to o, so
    // that "b0b" and "bob" share a key.
    for (int round = 0; round < 2; ++round)
        text = Skeleton(Normalize(folded, text));
    return ToUtf8(text);
}
}
