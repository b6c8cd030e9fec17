// The pictures that the picture tool uploads, each at "<type>/<folder>/<name>.jpg".

#include "protocol/Form.hpp"
#include "protocol/Secrets.hpp"
#include "server/dispatch/Routes.hpp"
#include "server/store/Schema.hpp"
#include "server/web/UploadNames.hpp"

namespace Ferrowind::Server
{
namespace
{
constexpr std::string_view publicFolder = "/_dodu/upload/nft/";
constexpr std::size_t maxPictureSize = 512 * 1024;
constexpr int maxPicturesOfAnAccount = 1000;
// 64 bits wide, so that a limit multiplied by it does not overflow an int, as 2048 megabytes
// would.
constexpr std::int64_t megabyte = 1024 * 1024;

const RegisterSchema schema("theme_pictures", {R"(
    CREATE TABLE theme_pictures (
        path TEXT PRIMARY KEY,
        account_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        jpeg BLOB NOT NULL) STRICT;
    CREATE INDEX theme_pictures_by_account ON theme_pictures (account_id))"});

// The rest of the address is the key as it stands, with both folders and ".jpg", just as Upload
// builds it.
WebResponse Download(Call& call)
{
    const auto jpeg = call.db.One<std::string>("SELECT jpeg FROM theme_pictures WHERE path = ?",
                                               PathOf(call.request).substr(publicFolder.size()));
    return jpeg ? WebResponse{200, "image/jpeg", *jpeg} : NotFound();
}

WebResponse Upload(Call& call)
{
    RequireSession(call);
    const Form form = Form::FromBody(call.request);
    const FormField& file = form.Field("file");
    const std::string& type = form.Field("type").value;
    const std::string& folder = form.Field("folder").value;
    // The operator's picture tool alone knows this key: the one that every game carries opens nothing here.
    const std::string& key = call.settings.pictureUploadKey;
    // Without the test for an empty key, a server that has none set would accept a form with an
    // empty one.
    Require(!key.empty() && Secrets::Equal(form.Field("key").value, key), ErrorCode::NotAllowed, "Wrong key");
    // Plain names hold only letters, digits and hyphens, so no part can add a slash, and two
    // different uploads cannot meet in one path.
    Require(IsPlainName(type) && IsPlainName(folder) && !JpegStem(file.fileName).empty(), ErrorCode::BadRequest,
            "Not a plain name");
    Require(IsJpeg(file.value) && file.value.size() <= maxPictureSize, ErrorCode::BadRequest, "Not a picture");

    const std::string path = type + "/" + folder + "/" + file.fileName;
    const auto owner = call.db.One<AccountId>("SELECT account_id FROM theme_pictures WHERE path = ?", path);
    const auto count = call.db.One<int>("SELECT count(*) FROM theme_pictures WHERE account_id = ?", call.account);
    // A free path counts as the caller's own. Past this line, a row at this path can only belong
    // to the caller.
    Require(owner.value_or(call.account) == call.account, ErrorCode::NotAllowed, "That name is taken");
    // Replacing is allowed even at the limit: with 1000 pictures a new path is refused, an old one
    // is not.
    Require(owner || count < maxPicturesOfAnAccount, ErrorCode::NotAllowed, "Too many pictures");

    // A picture that is replaced no longer counts.
    const auto size = std::ssize(file.value);
    // An account with 900 KB that replaces a picture of 300 KB by one of 200 KB is measured as 600
    // + 200. A sum over no rows is NULL, hence coalesce; the query gives exactly one row, so the
    // optional can be dereferenced.
    const auto ofAccount = *call.db.One<std::int64_t>(
        "SELECT coalesce(sum(length(jpeg)), 0) FROM theme_pictures WHERE account_id = ? AND path != ?", call.account,
        path);
    const auto inAll =
        *call.db.One<std::int64_t>("SELECT coalesce(sum(length(jpeg)), 0) FROM theme_pictures WHERE path != ?", path);
    Require(ofAccount + size <= call.settings.pictureMegabytesPerAccount * megabyte, ErrorCode::NotAllowed,
            "The account keeps as many pictures as it may");
    Require(inAll + size <= call.settings.pictureMegabytesInAll * megabyte, ErrorCode::NotAllowed,
            "The server keeps as many pictures as it may");
    // Asked last, so an upload that another check refuses never reaches this allowance. The full
    // size is passed even when a picture is replaced.
    Require(call.server.uploadedPictures.Take(call.request.source, size,
                                              call.settings.pictureMegabytesPerSourcePerDay * megabyte, call.now),
            ErrorCode::TooManyAttempts, "Too many pictures from this address today");
    call.db.Run("REPLACE INTO theme_pictures VALUES (?, ?, CAST(? AS BLOB))", path, call.account, file.value);
    return {200, "text/plain", "Stored"};
}

/// The tool tells a failure by the word "Error".
WebResponse TextFailure(const Failure& failure)
{
    // Borrows the status from JsonFailure, so that both kinds of answer agree on it, and replaces
    // the body.
    return {JsonFailure(failure).status, "text/plain", "Error: " + failure.message};
}

const RegisterRoutes routes({
    {WebMethod::Get, std::string(publicFolder), Download},
    {WebMethod::Post, "/_dodu/upload_nft_picture.php", Upload, TextFailure, maxUploadSize},
});
}
}
