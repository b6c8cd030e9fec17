/*
 * Builds an address from a picture's bare name and puts the loaded texture on a widget. The
 * folder-based functions pass their prefix to one shared routine, `Load`, which reads through
 * `ContentUtil`; event pictures are fetched over HTTP instead. Functions returning void start the
 * routine themselves, while those returning a `Routine` leave that to the caller.
 */
#include "game/core/content/TextureUtil.hpp"

#include "base/Strings.hpp"
#include "game/backend/HttpUtil.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/core/util/SystemUtil.hpp"

namespace Ferrowind::TextureUtil
{
namespace
{
// `start` is joined to the name with no separator, so it must bring its own:
// "Textures/Packs/CHEST_" and "gold" give "Textures/Packs/CHEST_gold.png". It is kept as a bare
// pointer across the wait, so pass a string literal.
Routine Load(const char* start, std::string name, Ref<Image> image, Action completeCallback = {})
{
    TexturePtr texture = co_await ContentUtil::LoadSprite(start + name + ".png");
    // Tested after the wait, since the widget may have been destroyed in the meantime.
    if (texture && image)
        image->SetTexture(std::move(texture));
    Invoke(std::move(completeCallback));
}

Routine LoadGymSpriteCR(std::string name, Ref<Image> image, Action completeCallback)
{
    const WebResponse response =
        co_await HttpUtil::Get(HttpUtil::StorageAddress("eventsbr/" + EscapeForUrl(name) + ".png"));

    // A failed response becomes a null texture, so it ends in the same warning as a picture that
    // is not there.
    TexturePtr texture = response.Ok() ? Texture::FromBytes(response.body) : nullptr;
    if (!texture)
        SystemUtil::Log("remote picture not found: " + name + ".png", LogType::Warning);
    else if (image)
        image->SetTexture(std::move(texture));
    Invoke(std::move(completeCallback));
}
}

void LoadBeltSprite(const std::string& name, Ref<Image> image, Action completeCallback)
{
    Spawn(Load("Textures/Belts/", name, image, std::move(completeCallback)));
}

void LoadBeltNewLevelSprite(const std::string& name, Ref<Image> image, Action completeCallback)
{
    Spawn(Load("Textures/BeltsNewLevel/", name, image, std::move(completeCallback)));
}

void LoadFlagSprite(const std::string& name, Ref<Image> image)
{
    Spawn(LoadFlagSpriteTK(name, image));
}

void LoadPackSprite(const std::string& name, Ref<Image> image, Action completeCallback)
{
    Spawn(Load("Textures/Packs/CHEST_", name, image, std::move(completeCallback)));
}

void LoadBadgeSprite(const std::string& name, Ref<Image> image, Action completeCallback)
{
    Spawn(Load("Textures/Badges/", name, image, std::move(completeCallback)));
}

void LoadPackItemSprite(const std::string& name, Ref<Image> image)
{
    Spawn(Load("Textures/PacksItems/", name, image));
}

void LoadProductIconSprite(const std::string& name, Ref<Image> image, Action completeCallback)
{
    Spawn(Load("Textures/Products/", name, image, std::move(completeCallback)));
}

void ShowFlag(const std::string& country, Ref<Image> image)
{
    const std::string code = Strings::Lower(country);
    // The code is in lower case by now: "BR" looks for "Textures/Flags/br.png". The image is used
    // at once here, so it must not be null.
    image->SetActive(ContentUtil::CheckRemoteContentExist("Textures/Flags/" + code + ".png"));
    if (image->IsActive())
        LoadFlagSprite(code, image);
}

// This is a plain call and no coroutine: `Load` copies the name before it returns, so the caller's
// string need not outlive the call.
Routine LoadFlagSpriteTK(const std::string& name, Ref<Image> image)
{
    return Load("Textures/Flags/", name, image);
}

Routine LoadCardSprite(const std::string& name, Ref<Image> image)
{
    return Load("Textures/Cards/", name, image);
}

Routine LoadEmoteSprite(const std::string& name, Ref<Image> image)
{
    return Load("Emojis/", name, image);
}

bool CheckProductIconSpriteExist(const std::string& name)
{
    return ContentUtil::CheckRemoteContentExist("Textures/Products/" + name + ".png");
}

void LoadGymSprite(Behaviour& behaviour, const std::string& name, Ref<Image> image, Action completeCallback)
{
    behaviour.StartRoutine(LoadGymSpriteCR(name, image, std::move(completeCallback)));
}
}
