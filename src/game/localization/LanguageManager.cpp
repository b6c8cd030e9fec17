/*
 * Looks texts up by group and key, first in the server's table and then in the shipped table of
 * the current language. `Initialize` has to run before any lookup, because it fills the shipped
 * tables that are read with `at`. The interface gets a translator built on the same lookup, and it
 * is set again whenever the language changes. The server's table is not marked with a language,
 * and changing the current one leaves it in place.
 */
#include "game/localization/LanguageManager.hpp"

#include "engine/Api.hpp"
#include "game/backend/ServerCall.hpp"
#include "texts/common.hpp"

namespace Ferrowind
{
namespace
{
constexpr auto LanguagePreference = "language";

/// The player's choice if there is one that we can speak, else the nearest to the device's language.
CountryCode StartingLanguage()
{
    // Any Portuguese counts, so a device set to "pt-PT" starts in pt_BR.
    const bool devicePortuguese = Application::SystemLanguage().starts_with("pt");
    return ParseEnum<CountryCode>(Preferences::Current().GetString(LanguagePreference))
        .value_or(devicePortuguese ? CountryCode::pt_BR : CountryCode::en_US);
}
}

void LanguageManager::Initialize()
{
    // Each member of the enum needs its file, such as Manager/Language/en_US.json, so a new
    // language needs both.
    for (const CountryCode code : EnumValues<CountryCode>())
        contentsLocal[code] =
            TextTable(Content::Current().LoadText(fmt::format("Manager/Language/{}.json", EnumName(code))));
    language = StartingLanguage();
    UpdateMaps();
}

// The result points into one of the tables and holds only until that table is replaced.
const std::string* LanguageManager::Find(std::string_view group, std::string_view key) const
{
    const std::string* remote = contentsRemote.Find(group, key);
    return remote ? remote : contentsLocal.at(language).Find(group, key);
}

std::string LanguageManager::GetTranslation(std::string_view group, std::string_view key, bool empty) const
{
    if (const std::string* text = Find(group, key))
        return *text;
    const std::string marker = fmt::format("{}: {}: {}", Language(), group, key);
    Log::Warning("LanguageManager: {} - no such text{}", marker, empty ? ", so none is shown" : "");
    return empty ? "" : marker;
}

bool LanguageManager::ContainKey(std::string_view group, std::string_view key) const
{
    return Find(group, key) != nullptr;
}

TextGroup LanguageManager::GetTranslationGroup(std::string_view group) const
{
    // The first table that has the group supplies all of it, whereas `Find` falls back key by key.
    for (const TextTable* table : {&contentsRemote, &contentsLocal.at(language)})
        if (const TextGroup* texts = table->FindGroup(group))
            return *texts;
    Log::Warning("LanguageManager: {}: {}: no such group", Language(), group);
    return {};
}

void LanguageManager::SetLocalLanguage(CountryCode code)
{
    // Set first, as both the stored preference and the new translator read it.
    language = code;
    Preferences::Current().SetString(LanguagePreference, Language());
    Preferences::Current().Flush();
    UpdateMaps();
}

Task<bool> LanguageManager::SetRemoteLanguage(CountryCode code)
{
    const std::string key(EnumName(code));
    // The server keeps the table as a string of JSON under the language's code, so it has to be
    // parsed a second time. A string that is not an object fails the check and is treated like a
    // failed call.
    const auto textsIn = [key](const Json& result) { return JsonGet<std::string>(JsonAt(result, "Data"), key); };
    const BackendReply reply =
        co_await ServerCall("GetTitleData", {{"Keys", Json::array({key})}})
            .Check([textsIn](const Json& result) { return ParseJson(textsIn(result)).is_object(); })
            .OrRetry(Texts::common::get_languages_fail_token);
    if (reply)
        SetRemoteTexts(TextTable(textsIn(reply.result)));
    co_return reply.Ok();
}

void LanguageManager::UpdateMaps()
{
    Ui::Current().SetTranslator([self = Ref<LanguageManager>(this)](std::string_view token) {
        // "common.error_token" splits at its first dot into group "common" and key "error_token".
        // Without a dot, `dot + 1` wraps to 0, and the whole token serves as both group and key.
        const std::size_t dot = token.find('.');
        return self->GetTranslation(token.substr(0, dot), token.substr(dot + 1));
    });
}
}
