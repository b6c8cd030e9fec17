/*
 * Dresses a character from its avatar's data: skin, gi and belt are textures painted on materials
 * that the derived class names, while hair, hats and the like are models put into slots. Names
 * come from `CustomizeUtil`, textures load through `LoadProp`, and `Paint` or `WearModel` applies
 * them. The lists of skins and belts are read on first need and then kept by the component. Each
 * step checks what it needs before it changes anything, so a failed lookup leaves the earlier look
 * in place.
 */
#include "game/avatar/character/CharacterCustomizeHelper.hpp"

#include "game/avatar/CustomizeUtil.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/player/ProductManager.hpp"

namespace Ferrowind
{
namespace
{
constexpr std::string_view DefaultSkin = "5";
constexpr std::string_view DefaultGi = "kimonowhite";

/// This texture has a quarter for each body type.
constexpr std::string_view CoralBelt = "TX_CH_CoralBelt_BC";
// Offsets by body type, from 0 to 2. Type 1 has {0.5, 0}, which with a tiling of one half covers
// the second half across and the first half along the other axis.
constexpr std::array<Vec2, 3> CoralQuarters = {{{0, 0}, {0.5f, 0}, {0, 0.5f}}};

/// A broken list or file must never keep a character from appearing.
template <class Step>
auto Attempt(Step step) -> decltype(step())
try
{
    return step();
}
catch (const std::exception& error)
{
    Log::Info("{}", error.what());
    // For the lists this is an empty optional, the same result as a missing list.
    return {};
}

TexturePtr LoadProp(std::string_view folder, const std::optional<std::string>& name)
{
    // No name gives no texture, which `Paint` and `WearModel` take as a failure, so callers can
    // pass on an unsuccessful search unchecked.
    return name ? ContentUtil::ReadTexture(fmt::format("Textures/Customize(Props)/{}/{}.jpg", folder, *name)) : nullptr;
}

/// A model worn on the head holds a fit for men and one for women, each with the hair that a hat lets show of its
/// wearer. This shows the avatar's and hides the other; a model with a single fit is used as it is.
Ref<Object> FitFor(const AvatarData& avatar, Object& model)
{
    const Ref<Object> male = model.Find("male");
    const Ref<Object> female = model.Find("female");
    if (!male || !female)
        return model;
    const bool isFemale = avatar.content.gd != 0;
    // Both are set each time, because the model may come with either of them active.
    male->SetActive(!isFemale);
    female->SetActive(isFemale);
    return isFemale ? female : male;
}

ProductPtr WornItem(const AvatarData& avatar, ProductFilter filter)
{
    const auto isOfKind = [filter](const ProductPtr& item) { return ProductUtil::GetFilter(*item) == filter; };
    // The first item of the kind counts if the avatar lists several.
    const auto found = std::ranges::find_if(avatar.content.iv, isOfKind);
    return found == avatar.content.iv.end() ? nullptr : *found;
}

/// A row of the list of skins or belts, as a product whose names and tiling are filled in.
ProductData AsProduct(const CustomizeSkinData& row)
{
    // The names and the tiling text must be filled in first, since the two calls below work from
    // them. Rows of belts pass through here as well.
    ProductData product;
    product.content.at.tn = row.textures;
    product.content.at.ti = row.tiling;
    CustomizeUtil::SetTextures(product);
    CustomizeUtil::SetTillings(product);
    return product;
}

bool IsDyed(ProductFilter filter)
{
    return filter == ProductFilter::HAIR || filter == ProductFilter::BEARD;
}

void Replace(Ref<Object>& slot, const Ref<Object>& model)
{
    if (slot)
    {
        // Destruction waits for the end of the frame, and a head picture may be taken before that.
        slot->SetActive(false);
        slot->Destroy();
    }
    // The new model is already made when the old one goes, and a null `model` simply empties the
    // slot.
    slot = model;
}
}

Color CharacterCustomizeHelper::GetColor(const ProductData& product)
{
    return Color::Parse(product.content.cl).value_or(Color::Clear());
}

ProductPtr CharacterCustomizeHelper::FindInCatalogue(std::string_view itemId)
{
    // Needs a living `ProductManager`. What comes back is the catalogue's own record, so changes
    // to it are seen by others that use the catalogue.
    return ProductUtil::Find(ProductManager::Instance()->productCatalog, itemId);
}

void CharacterCustomizeHelper::LoadSkin(const AvatarData& avatar)
{
    // A list that could not be read stays unset, and is tried again the next time.
    if (!skins)
        skins = Attempt(CustomizeUtil::GetSkins);
    const auto id = CustomizeUtil::GetAvatarColor(avatar);
    if (!id || !WearSkin(avatar, *id))
        LoadSkinDefault(avatar);
}

void CharacterCustomizeHelper::LoadSkinDefault(const AvatarData& avatar)
{
    // The default comes from the same list, so without a list the skin stays as it is.
    WearSkin(avatar, DefaultSkin);
}

bool CharacterCustomizeHelper::WearSkin(const AvatarData& avatar, std::string_view id)
{
    if (!skins)
        return false;
    const auto skin = std::ranges::find(*skins, id, &CustomizeSkinData::id);
    // Skins use only the texture name of the row; `Paint` resets tiling and offset to their
    // defaults.
    return skin != skins->end() &&
           Paint(Surface::Skin, LoadProp("Skins", CustomizeUtil::GetTextureName(avatar, AsProduct(*skin), isMidPoly)));
}

void CharacterCustomizeHelper::LoadGi(const AvatarData& avatar)
{
    const ProductPtr worn = WornItem(avatar, ProductFilter::GI);
    // The default follows both when no gi is worn and when the worn one is not in the catalogue or
    // has no texture.
    if (!worn || !WearGi(avatar, worn->itemId, "Kimonos"))
        LoadGiDefault(avatar);
}

void CharacterCustomizeHelper::LoadGiDefault(const AvatarData& avatar)
{
    WearGi(avatar, DefaultGi, "Defaults");
}

bool CharacterCustomizeHelper::WearGi(const AvatarData& avatar, std::string_view itemId, std::string_view folder)
{
    const ProductPtr product = FindInCatalogue(itemId);
    // The name carries gender, body and detail, so "kimonowhite" may become
    // "Textures/Customize(Props)/Defaults/kimonowhite_mll.jpg".
    return product &&
           Paint(Surface::Gi, LoadProp(folder, CustomizeUtil::GetNameTextureGBQ(avatar, *product, isMidPoly)));
}

void CharacterCustomizeHelper::WearBelt(const AvatarData& avatar, bool asOpponent)
{
    if (!belts)
        belts = Attempt(CustomizeUtil::GetBelts);
    if (!belts)
        return;
    // The row is looked up for an opponent too, so a level without a row leaves the belt unchanged
    // for either fighter.
    const auto belt = std::ranges::find(*belts, avatar.content.lv, &CustomizeBeltData::level);
    if (belt == belts->end())
        return;

    const ProductData product = AsProduct(*belt);
    const auto name = asOpponent ? std::string(CoralBelt) : CustomizeUtil::GetTextureName(avatar, product, isMidPoly);
    const TexturePtr texture = LoadProp("Belts", name);
    // The name is tested rather than `asOpponent`, so a level whose own belt uses this texture
    // gets its quarter as well. A body type outside 0 to 2 falls back to the row's tiling.
    if (name == CoralBelt && avatar.content.tp >= 0 && avatar.content.tp < std::ssize(CoralQuarters))
        Paint(Surface::Belt, texture, {0.5f, 0.5f}, CoralQuarters[avatar.content.tp]);
    else
        Paint(Surface::Belt, texture, {product.tilingX, product.tilingY}, {product.offsetX, product.offsetY});
}

bool CharacterCustomizeHelper::Paint(Surface surface, const TexturePtr& texture, Vec2 tiling, Vec2 offset)
{
    if (!texture)
        return false;
    // All three are written together, so that no tiling of an earlier belt is left on a new
    // texture. The result tells only that there was a texture, even if the surface has no
    // materials.
    for (Material* material : MaterialsOf(surface))
    {
        material->texture = texture;
        material->tiling = tiling;
        material->offset = offset;
    }
    return true;
}

void CharacterCustomizeHelper::DyeHairUnderHat(Object& hat, const AvatarData& avatar, const AvatarData& wearer)
{
    ProductPtr hair = WornItem(avatar, ProductFilter::HAIR);
    if (!hair)
        hair = WornItem(wearer, ProductFilter::HAIR);
    // Both fits are dyed, so the result does not depend on which one is showing. A hat without
    // these parts is passed over.
    for (const char* fit : {"male", "female"})
    {
        const Ref<Object> found = hat.Find(fit);
        const Ref<Object> under = found ? found->Find("hair") : nullptr;
        const Ref<MeshRenderer> renderer = under ? under->GetComponent<MeshRenderer>() : nullptr;
        if (!renderer)
            continue;
        under->SetActive(hair != nullptr);
        // Plain, as a dyed lock of hair is, under the dye of the hair worn.
        renderer->GetMaterial().texture = nullptr;
        renderer->GetMaterial().color = hair ? GetColor(*hair) : Color::Clear();
    }
}

TexturePtr CharacterCustomizeHelper::LoadModelTexture(const AvatarData& avatar, const ProductData& product) const
{
    // The kind decides both the folder and how exact the name is: upper bodies differ by body
    // type, hair and beards only by gender and detail, and the rest have one texture under the
    // plain item id.
    const ProductFilter filter = ProductUtil::GetFilter(product);
    if (filter == ProductFilter::UPPER_BODY)
        return LoadProp("UpperBodies", CustomizeUtil::GetNameTextureGBQ(avatar, product, isMidPoly));
    if (IsDyed(filter))
        return LoadProp("HairsBeards", CustomizeUtil::GetNameTextureGQ(avatar, product, isMidPoly));
    return LoadProp("Acessories", product.itemId);
}

ProductPtr CharacterCustomizeHelper::WearModel(const AvatarData& avatar, ProductFilter filter,
                                               const Ref<Object>& container, Ref<Object>& slot)
{
    const ProductPtr worn = WornItem(avatar, filter);
    if (!worn)
    {
        Replace(slot, nullptr);
        return nullptr;
    }
    // From here on, an item that is not in the catalogue or lacks a mesh or texture leaves the
    // earlier model in the slot; only wearing nothing empties it.
    ProductPtr product = FindInCatalogue(worn->itemId);
    if (!product)
        return nullptr;

    // The wardrobe previews the catalogue's record, and so starts from the colour and turn that were last worn.
    if (IsDyed(filter))
        product->content.cl = worn->content.cl;
    if (filter == ProductFilter::HATS)
        product->content.rt = worn->content.rt;

    // Fills in the mesh names that `GetMeshName` then chooses from.
    CustomizeUtil::SetMeshes(*product);
    const auto mesh = CustomizeUtil::GetMeshName(avatar, *product, isMidPoly);
    const TexturePtr texture = LoadModelTexture(avatar, *product);
    if (!mesh || !texture)
        return nullptr;

    // Done only once mesh name and texture are known, so that the old model is not taken off for
    // one that cannot be finished.
    Replace(slot, ContentUtil::Instantiate(fmt::format("Prefab/Customizes/{}.glb", *mesh), product->itemId, container));
    // The search starts at the fit that shows, since one from the whole model could reach the
    // renderer of the hidden fit.
    const Ref<MeshRenderer> renderer = slot ? FitFor(avatar, *slot)->GetComponentInChildren<MeshRenderer>() : nullptr;
    if (!renderer)
        return nullptr;
    renderer->GetMaterial().texture = texture;
    if (IsDyed(filter))
        renderer->GetMaterial().color = GetColor(*product);
    return product;
}
}
