// An account's name, language and user data.

#include "base/Strings.hpp"
#include "records/AccountRules.hpp"
#include "records/rules/ProductRules.hpp"
#include "server/accounts/Accounts.hpp"
#include "server/accounts/Credentials.hpp"
#include "server/accounts/UserData.hpp"
#include "server/dispatch/Functions.hpp"
#include "server/player/Inventory.hpp"

namespace Ferrowind::Server
{
namespace
{
/// The user data that the game may write. The rest, such as "dn" and "cn", is the server's.
constexpr std::array<std::string_view, 7> playerWrittenKeys{"identify", "SameIdentify", "news",         "mg",
                                                            "pl",       "adConsent",    "bundlesBought"};
constexpr std::size_t maxUserDataSize = 8 * 1024;

bool IsUsableName(const std::string& name)
{
    return !Strings::Trim(AccountRules::WithoutCountry(name)).empty() &&
           Strings::Length(name) <= AccountRules::maxNameLength && Accounts::ShowsAsTyped(name);
}

Json GetProfile(Call& call)
{
    return {{"BackendId", call.account},
            {"DisplayName", Accounts::DisplayName(call.db, call.account)},
            {"Country", call.settings.country}};
}

/// The account's identities by kind, null where it has none.
Json GetAccountInfo(Call& call)
{
    Json info;
    for (const char* kind : {"SocialNet", "Google", "Apple", "Email"})
        info[kind] = ToJson(Credentials::KeyOf(call.db, call.account, kind));
    return info;
}

/// Names an account that has no name, or changes the country suffix. Anything more would be a free rename.
Json SetDisplayName(Call& call)
{
    const std::string name = call.Text("DisplayName");
    const std::string bare = AccountRules::WithoutCountry(name);
    const std::string current = Accounts::DisplayName(call.db, call.account);
    Require(IsUsableName(bare), ErrorCode::BadRequest, "DisplayName: not a name");
    Require(current.empty() || bare == current || bare == AccountRules::WithoutCountry(current), ErrorCode::NotAllowed,
            "Only the country may change");
    Require(Accounts::TrySetDisplayName(call, name), ErrorCode::NameNotAvailable, "The name is taken");
    return {{"DisplayName", name}};
}

/// Takes the name in "DisplayName" and keeps the country suffix. False when that changes nothing, as when the game
/// repeats a call whose answer was lost.
bool Rename(Call& call)
{
    const std::string bare = call.Text("DisplayName");
    Require(IsUsableName(bare), "InvalidName");
    const std::string current = Accounts::DisplayName(call.db, call.account);
    const std::string name = bare + current.substr(AccountRules::WithoutCountry(current).size());
    Require(Accounts::TrySetDisplayName(call, name), "NameNotAvailable");
    return name != current;
}

Json FirstChangePlayerDisplayName(Call& call)
{
    const bool changed = Rename(call);
    if (UserData::Get(call, "dn") == "true")
    {
        Require(!changed, "name_already_chosen");
        return Json::object();
    }
    UserData::Set(call, "dn", "true");
    UserData::Set(call, "cn", "true");
    return Json::object();
}

Json ChangePlayerDisplayName(Call& call)
{
    if (!Rename(call))
        return Json::object();
    if (UserData::Get(call, "cn") == "true")
        UserData::Set(call, "cn", "false");
    else
        Inventory::Consume(call, ProductId::renamePlayer);
    return Json::object();
}

Json SetProfileLanguage(Call& call)
{
    Accounts::SetLanguage(call, call.Text("Language"));
    return Json::object();
}

Json GetUserData(Call& call)
{
    return {{"Data", UserData::All(call)}};
}

Json UpdateUserData(Call& call)
{
    for (const auto& [key, value] : call.Arg<OrderedMap<std::string, std::string>>("Data"))
    {
        Require(std::ranges::count(playerWrittenKeys, key) > 0, ErrorCode::NotAllowed, "Data: a key is not the game's");
        Require(value.size() <= maxUserDataSize, ErrorCode::BadRequest, "Data: a value is too long");
        UserData::Set(call, key, value);
    }
    return Json::object();
}

const RegisterFunctions functions({
    {"GetProfile", GetProfile},
    {"GetAccountInfo", GetAccountInfo},
    {"SetDisplayName", SetDisplayName},
    {"SetProfileLanguage", SetProfileLanguage},
    {"GetUserData", GetUserData},
    {"UpdateUserData", UpdateUserData},
    {"firstChangePlayerDisplayName", FirstChangePlayerDisplayName},
    {"changePlayerDisplayName", ChangePlayerDisplayName},
});
}
}
