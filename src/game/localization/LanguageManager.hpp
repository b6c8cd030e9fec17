#pragma once

#include "game/core/Manager.hpp"
#include "game/localization/TextTable.hpp"
#include "records/NamedEnum.hpp"

namespace Ferrowind
{
/// The languages. A member's name is the language's code everywhere: in files, preferences and on the server.
NAMED_ENUM(CountryCode, en_US, pt_BR)

/// Gives every text in the current language: the server's wording where it has one, else the one shipped with the
/// game. Labels with a `token` follow the language by themselves; code reads fixed keys through `TextToken`.
class LanguageManager : public Manager<LanguageManager>
{
public:
    /// Reads the language files and takes up the player's language.
    void Initialize();

    /// The code of the current language.
    std::string Language() const { return std::string(EnumName(language)); }
    CountryCode Code() const { return language; }

    /// A missing text is an error and reads "<language>: <group>: <key>"; with `empty` it is a warning and reads "".
    std::string GetTranslation(std::string_view group, std::string_view key, bool empty = false) const;
    bool ContainKey(std::string_view group, std::string_view key) const;

    /// The server's group replaces the game's as a whole. A missing group is empty.
    TextGroup GetTranslationGroup(std::string_view group) const;

    /// Makes the language current, remembers the choice and translates every label anew.
    void SetLocalLanguage(CountryCode code);

    /// Fetches the server's wording of a language. False when the player gave up retrying.
    Task<bool> SetRemoteLanguage(CountryCode code);

    /// Labels keep their wording until they are made again or the language changes.
    void SetRemoteTexts(TextTable texts) { contentsRemote = std::move(texts); }

private:
    void UpdateMaps();
    const std::string* Find(std::string_view group, std::string_view key) const;

    std::map<CountryCode, TextTable> contentsLocal;
    TextTable contentsRemote;
    CountryCode language = CountryCode::en_US;
};
}
