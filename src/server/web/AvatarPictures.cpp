// The head pictures that games take of avatars, so that others can show them by id.

#include "protocol/Form.hpp"
#include "protocol/Secrets.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/dispatch/Routes.hpp"
#include "server/store/Schema.hpp"
#include "server/web/UploadNames.hpp"

namespace Ferrowind::Server
{
namespace
{
constexpr std::size_t maxPictureSize = 256 * 1024;

/// Pictures of computer opponents, which an account's fight history shows.
constexpr int maxOpponentPictures = 50;

const RegisterSchema schema("pictures", {R"(
    CREATE TABLE pictures (
        id TEXT PRIMARY KEY,
        account_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        jpeg BLOB NOT NULL) STRICT;
    CREATE INDEX pictures_by_account ON pictures (account_id))"});

// Only the part after the last slash is looked up. JpegStem turns an unfit name into an empty one,
// which Upload never stores, so it ends in NotFound.
WebResponse Download(Call& call)
{
    const std::string_view path = PathOf(call.request);
    const auto jpeg =
        call.db.One<std::string>("SELECT jpeg FROM pictures WHERE id = ?", JpegStem(path.substr(path.rfind('/') + 1)));
    return jpeg ? WebResponse{200, "image/jpeg", *jpeg} : NotFound();
}

WebResponse Upload(Call& call)
{
    RequireSession(call);
    const Form form = Form::FromBody(call.request);
    const FormField& file = form.Field("file");
    const std::string_view id = JpegStem(file.fileName);
    Require(Secrets::Equal(form.Field("key").value, call.settings.uploadKey), ErrorCode::NotAllowed, "Wrong key");
    Require(!id.empty() && IsJpeg(file.value) && file.value.size() <= maxPictureSize, ErrorCode::BadRequest,
            "Not a picture");

    // Games also photograph their opponents. Such a picture is passed over: only its owner may say how an avatar looks.
    auto owner = Avatars::Owner(call.db, id);
    // For an id without an avatar, the account whose picture is already stored keeps it.
    if (!owner)
        owner = call.db.One<AccountId>("SELECT account_id FROM pictures WHERE id = ?", id);
    // With no owner at all, value_or yields the caller, so the picture is stored. A picture of
    // another's avatar is still answered with status 200.
    if (owner.value_or(call.account) != call.account)
        return {200, "text/plain", "Skipped"};

    // REPLACE deletes the old row and inserts one with the highest rowid, so a repeated picture
    // counts as the newest. The CAST is there because a STRICT table takes no text in a BLOB
    // column.
    call.db.Run("REPLACE INTO pictures VALUES (?, ?, CAST(? AS BLOB))", id, call.account, file.value);
    // Keeps the newest 50 pictures of ids that are not the account's own avatars: of 53, the three
    // with the lowest rowids go. SQLite wants a LIMIT before OFFSET, and -1 means none. ?1 is the
    // account again, so the last ? is parameter 2.
    call.db.Run("DELETE FROM pictures WHERE rowid IN (SELECT rowid FROM pictures WHERE account_id = ? "
                "AND id NOT IN (SELECT id FROM avatars WHERE account_id = ?1) ORDER BY rowid DESC LIMIT -1 OFFSET ?)",
                call.account, maxOpponentPictures);
    return {200, "text/plain", "Stored"};
}

const RegisterRoutes routes({
    {WebMethod::Get, "/_dodu/upload/", Download},
    {WebMethod::Get, "/_dodu_production/upload/", Download},
    {WebMethod::Post, "/_dodu/upload_avatar_picture.php", Upload, JsonFailure, maxUploadSize},
    {WebMethod::Post, "/_dodu_production/upload_avatar_picture.php", Upload, JsonFailure, maxUploadSize},
});
}
}
