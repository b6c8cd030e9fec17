#include "server/accounts/Accounts.hpp"

#include "base/Strings.hpp"
#include "records/AccountRules.hpp"
#include "server/accounts/Sessions.hpp"
#include "server/store/Schema.hpp"

namespace Ferrowind::Server
{
namespace
{
// Players read their ids to each other, so there is no 0, O, 1 or I among the letters.
constexpr std::string_view idLetters = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr std::size_t idLength = 10;

const RegisterSchema schema("accounts", {R"(
    CREATE TABLE accounts (
        id TEXT PRIMARY KEY,
        created_at INTEGER NOT NULL,
        status TEXT NOT NULL DEFAULT 'active' CHECK (status IN ('active', 'banned', 'deleted')),
        display_name TEXT NOT NULL DEFAULT '',
        name_key TEXT UNIQUE,
        language TEXT NOT NULL DEFAULT 'en',
        contact_email TEXT) STRICT, WITHOUT ROWID)"});

std::vector<void (*)(Call&)>& CreationSteps()
{
    static std::vector<void (*)(Call&)> steps;
    return steps;
}

/// The code points that show nothing, join or mark letters unseen, or change the direction of the text.
constexpr std::array<std::pair<char32_t, char32_t>, 17> unseenCharacters{{
    {0x0000, 0x001F},
    {0x007F, 0x009F},
    {0x00AD, 0x00AD},
    {0x034F, 0x034F},
    {0x061C, 0x061C},
    {0x115F, 0x1160},
    {0x17B4, 0x17B5},
    {0x180B, 0x180F},
    {0x200B, 0x200F},
    {0x2028, 0x202E},
    {0x2060, 0x206F},
    {0x3164, 0x3164},
    {0xFEFF, 0xFEFF},
    {0xFFA0, 0xFFA0},
    {0xFFF9, 0xFFFB},
    {0x1D173, 0x1D17A},
    {0xE0000, 0xE0FFF},
}};

/// The next code point, or nothing when the bytes are no well-formed UTF-8.
std::optional<char32_t> NextCodePoint(std::string_view& text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    std::size_t size = 0;
    if (lead < 0x80)
        size = 1;
    else if (lead >= 0xC2 && lead < 0xE0)
        size = 2;
    else if (lead >= 0xE0 && lead < 0xF0)
        size = 3;
    else if (lead >= 0xF0 && lead < 0xF5)
        size = 4;
    if (size == 0 || text.size() < size)
        return std::nullopt;
    constexpr std::array<unsigned char, 5> leadMasks{0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t point = lead & leadMasks[size];
    for (std::size_t index = 1; index < size; ++index)
    {
        const auto next = static_cast<unsigned char>(text[index]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        point = (point << 6) | (next & 0x3F);
    }
    constexpr std::array<char32_t, 5> smallest{0, 0, 0x80, 0x800, 0x10000};
    if (point < smallest[size] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return std::nullopt;
    text.remove_prefix(size);
    return point;
}

AccountId DrawId(Random& random)
{
    AccountId id;
    while (id.size() < idLength)
        id += random.Pick(idLetters);
    return id;
}
}

OnAccountCreated::OnAccountCreated(void (*step)(Call&))
{
    CreationSteps().push_back(step);
}

AccountId Accounts::Create(Call& call)
{
    Require(call.server.newAccounts.Take(call.request.source, 1, call.settings.accountsPerSourcePerHour, call.now),
            ErrorCode::TooManyAttempts, "Too many new accounts from this address; try again later");
    do
    {
        call.account = DrawId(call.random);
    } while (call.db.Run("INSERT OR IGNORE INTO accounts (id, created_at) VALUES (?, ?)", call.account, call.now) == 0);

    if (const auto language = call.OptionalArg<std::string>("Language"))
        SetLanguage(call, *language);
    for (const auto step : CreationSteps())
        step(call);
    return call.account;
}

bool Accounts::IsActive(Database& db, const AccountId& account)
{
    return db.Exists("SELECT 1 FROM accounts WHERE id = ? AND status = 'active'", account);
}

Json Accounts::SignIn(Call& call, const AccountId& account)
{
    const auto [status, contactEmail] = call.db
                                            .One<std::tuple<std::string, std::string>>(
                                                "SELECT status, contact_email FROM accounts WHERE id = ?", account)
                                            .value();
    Require(status != "banned", ErrorCode::AccountBanned, "The account is banned");
    Require(status != "deleted", ErrorCode::AccountBeingDeleted, "The account is being deleted");
    return {{"BackendId", account}, {"Session", Sessions::Start(call, account)}, {"ContactEmail", contactEmail}};
}

std::string Accounts::DisplayName(Database& db, const AccountId& account)
{
    return db.One<std::string>("SELECT display_name FROM accounts WHERE id = ?", account).value_or("");
}

bool Accounts::TrySetDisplayName(Call& call, const std::string& name)
{
    return call.db.Run("UPDATE OR IGNORE accounts SET display_name = ?, name_key = ? WHERE id = ?", name,
                       Strings::Lower(Strings::Trim(AccountRules::WithoutCountry(name))), call.account) == 1;
}

bool Accounts::ShowsAsTyped(std::string_view name)
{
    while (!name.empty())
    {
        const auto point = NextCodePoint(name);
        const auto unseen = [&](const auto& range) { return *point >= range.first && *point <= range.second; };
        if (!point || std::ranges::any_of(unseenCharacters, unseen))
            return false;
    }
    return true;
}

std::string Accounts::Language(Database& db, const AccountId& account)
{
    return db.One<std::string>("SELECT language FROM accounts WHERE id = ?", account).value_or("en");
}

void Accounts::SetLanguage(Call& call, std::string_view language)
{
    Require(language == "en" || language == "pt", ErrorCode::BadRequest, "Language: must be en or pt");
    call.db.Run("UPDATE accounts SET language = ? WHERE id = ?", language, call.account);
}
}
