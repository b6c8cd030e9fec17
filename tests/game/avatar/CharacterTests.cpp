/*
 * Checks how avatar data turns into a dressed 3D character, both the fighter (CharacterLPHelper)
 * and the menu character (CharacterMPHelper). The main fixture fills the product catalogue, Avatar
 * builds the data from a figure and item ids, and Fighter or MenuCharacter loads a character and
 * sets it up. Tests then change the avatar or the dressing helper, dress again, and read back
 * materials, visible models, triangle counts or rendered pixels. The expected names and budgets
 * belong to the shipped assets, so a change of content can fail a test without a change of code.
 * The last test runs on GameTest instead, because it needs a signed-in player.
 */
#include "../../engine/EngineTest.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/Model.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/avatar/CustomizeUtil.hpp"
#include "game/avatar/character/CharacterLPHelper.hpp"
#include "game/avatar/character/CharacterMPCustomizeHelper.hpp"
#include "game/avatar/character/CharacterMPHelper.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/player/ProductManager.hpp"
#include "support/GameTest.hpp"
#include "testing/ShippedData.hpp"

namespace Ferrowind::Testing
{
namespace
{
using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Counts only the nodes that are active in the hierarchy, so hidden layers cost nothing. Nodes()
// and Data().nodes are read with the same index and must stay parallel. Three indices make one
// triangle: a part with 300 indices adds 100.
std::size_t Triangles(Object& object)
{
    std::size_t triangles = 0;
    for (const Ref<Model>& model : object.GetComponentsInChildren<Model>())
        for (std::size_t node = 0; node < model->Nodes().size(); ++node)
            for (const ModelData::Part& part : model->Data().nodes[node].parts)
                triangles += model->Nodes()[node]->IsActiveInHierarchy() ? part.mesh->indices.size() / 3 : 0;
    return triangles;
}

TexturePtr Prop(const std::string& name)
{
    // The name carries its subfolder: "Belts/TX_CH_Belt12" becomes
    // "Textures/Customize(Props)/Belts/TX_CH_Belt12.jpg".
    return Content::Current().LoadTexture("Textures/Customize(Props)/" + name + ".jpg");
}

/// The ids of what shows below a container.
std::vector<std::string> Showing(const Ref<Object>& container)
{
    std::vector<std::string> ids;
    // Looks at direct children only, and only at those that carry a Model themselves. The result
    // keeps the order of the children, which matters wherever a test uses ElementsAre.
    for (const Ref<Object>& child : container->Children())
        if (child->IsActiveInHierarchy() && child->GetComponent<Model>())
            ids.push_back(child->Name());
    return ids;
}

class CharacterTest : public EngineTest
{
protected:
    /// The manager is made but not started, so that no server is needed.
    void SetUp() override
    {
        std::ignore = ProductManager::InstanceCR();
        // Must be filled before the first avatar with items is built, because Product searches
        // this list.
        ProductManager::Instance()->productCatalog = LoadShippedData().products;
    }

    // Gender is 0 or 1 and body 0 to 2 in these tests, and the skin is "2" throughout. Each id has
    // to exist in the catalogue, since the product found is dereferenced at once.
    static AvatarPtr Avatar(int gender, int body, const std::vector<std::string>& items = {})
    {
        const auto avatar = std::make_shared<AvatarData>();
        avatar->content = {.lv = 12, .tp = body, .gd = gender, .id = CustomizeUtil::GetAvatarType(body, gender, "2")};
        for (const std::string& id : items)
        {
            // The product is copied, so the dye set on the next line stays with this avatar and
            // does not colour the catalogue entry that other tests and avatars look up.
            const auto item = avatar->content.iv.emplace_back(std::make_shared<ProductData>(*Product(id)));
            item->content.cl = "#C02A2A";
        }
        return avatar;
    }

    static ProductPtr Product(std::string_view id)
    {
        return ProductUtil::Find(ProductManager::Instance()->productCatalog, id);
    }

    // Turns an awaited load into a plain return value. The routine writes to the local through a
    // reference, so the load has to complete within the two frames run here.
    template <class Character>
    Ref<Character> Finish(Task<Ref<Character>> load)
    {
        Ref<Character> character;
        Spawn(MakeRoutine([&]() -> Routine { character = co_await load; }));
        Frames(2);
        return character;
    }

    // The fighter's Setup takes effect within the call, so tests may read its materials right
    // after it, and may call it again to dress the same fighter anew.
    Ref<CharacterLPHelper> Fighter(const AvatarPtr& avatar, bool local = true)
    {
        const auto fighter = Finish(ContentUtil::LoadCharacterLPModel(avatar, nullptr));
        fighter->Setup(local, avatar);
        return fighter;
    }

    // Setup is a routine for the menu character and has to be spawned, unlike the fighter's, which
    // is called directly.
    Ref<CharacterMPHelper> MenuCharacter(const AvatarPtr& avatar)
    {
        const auto character = Finish(ContentUtil::LoadCharacterMPModel(avatar, nullptr));
        Spawn(character->Setup(true, avatar));
        return character;
    }
};

// Measures each item alone, keeps the largest count per kind and adds those maxima to the bare
// character. This bounds the worst outfit without trying every combination.
TEST_F(CharacterTest, EveryCosmeticFitsEveryBodyWithinTheTriangleBudgets)
{
    for (int figure = 0; figure < 6; ++figure)
    {
        // Figure 4, for example, gives gender 4 / 3 = 1 and body 4 % 3 = 1, so six figures cover
        // both genders with three bodies each.
        const AvatarPtr avatar = Avatar(figure / 3, figure % 3);
        // With the gi off, a top shows in the menus, which the expected count of one visible model
        // relies on.
        avatar->content.gi = false;
        const auto fighter = Fighter(avatar);
        const auto character = MenuCharacter(avatar);
        std::map<int, std::size_t> mostInFight;
        std::map<int, std::size_t> mostInMenus;
        // Taken before any product is worn, so that the items can be added to it later without
        // counting twice.
        const std::size_t bareInFight = Triangles(fighter->GetObject());
        for (const ProductPtr& product : ProductManager::Instance()->productCatalog)
        {
            if (product->content.at.ms.empty() || ProductUtil::GetFilter(*product) == ProductFilter::TATTOOS ||
                !ProductUtil::FitsGender(*product, avatar->content.gd))
                continue;
            // The list is replaced, not extended, so the containers hold this product alone.
            // SetCustomize takes no avatar: the menu character sees the change because it shares
            // this object.
            avatar->content.iv = {product};
            fighter->Setup(true, avatar);
            Spawn(character->SetCustomize());
            Frames();

            // A gi changes the character's own renderers and adds no model to either container,
            // hence zero for it and one for everything else.
            const bool isGi = ProductUtil::GetFilter(*product) == ProductFilter::GI;
            const auto shown =
                Showing(character->HeadContainer()).size() + Showing(character->UpperBodyContainer()).size();
            EXPECT_EQ(shown, isGi ? 0u : 1u) << product->itemId;
            EXPECT_TRUE(engine.content.Has("Textures/Customize/" + product->content.at.pm + ".png")) << product->itemId;
            const int kind = product->content.at.pf;
            // Indexing creates an entry even when the item shows nothing in a fight. The size of
            // the map is therefore the number of kinds tried on, which is checked below.
            mostInFight[kind] = std::max(mostInFight[kind], Triangles(*fighter->HeadContainer()));
            mostInMenus[kind] = std::max(mostInMenus[kind], Triangles(*character->HeadContainer()));
        }

        // The fullest item of each kind, all at once. No top has more triangles than the jacket that it replaces.
        const auto sum = [](const auto& most) {
            return std::accumulate(most.begin(), most.end(), std::size_t(),
                                   [](auto total, auto kind) { return total + kind.second; });
        };
        // A hat is shown in place of the hair item, so only the larger of the two may count. With
        // 3000 for hair and 2000 for hats, the sum holds 5000 and taking off 2000 leaves 3000.
        const std::size_t hairOrHat =
            std::min(mostInMenus[int(ProductFilter::HAIR)], mostInMenus[int(ProductFilter::HATS)]);
        EXPECT_EQ(mostInMenus.size(), avatar->content.gd == 0 ? 9u : 8u);
        EXPECT_LE(bareInFight + sum(mostInFight), 8'000u);
        // A fresh character is needed here, because the one above still wears the last product and
        // had its gi switched off.
        EXPECT_LE(Triangles(MenuCharacter(Avatar(figure / 3, figure % 3))->GetObject()) + sum(mostInMenus) - hairOrHat,
                  25'000u);
    }
}

// Gender 1 with body 2 selects the FM_Strong model and skin textures. Materials are indexed as
// skin, gi, belt. The hat is among the avatar's items, yet only the hair may show on the head.
TEST_F(CharacterTest, AFighterWearsItsSkinGiBeltAndDyedHairButNoHat)
{
    const auto fighter = Fighter(Avatar(1, 2, {"kimonokoi", "hairfemale3", "capred"}));

    const auto materials = fighter->AvatarRenderer()->Materials();
    EXPECT_EQ(fighter->GetObject().Name(), "SK_CH_IN_FM_Strong");
    EXPECT_EQ(materials[0].texture, Prop("Skins/TX_CH_FM_Strong_Skin2"));
    EXPECT_EQ(materials[1].texture, Prop("Kimonos/kimonokoi_fsl"));
    EXPECT_EQ(materials[2].texture, Prop("Belts/TX_CH_Belt12"));
    EXPECT_THAT(Showing(fighter->HeadContainer()), ElementsAre("hairfemale3"));
    EXPECT_EQ(fighter->HeadContainer()->GetComponentInChildren<MeshRenderer>()->GetMaterial().color,
              Color::Hex(0xC02A2A));
}

TEST_F(CharacterTest, AnOpponentWithUnknownLooksGetsTheDefaultsAndTheCoralBelt)
{
    const AvatarPtr avatar = Avatar(0, 1, {"kimonokoi"});
    const auto fighter = Fighter(avatar);
    // The fighter is dressed properly first and spoiled afterwards, so the second Setup has to
    // replace looks that are already on it. Neither the skin 77 nor the item id can be found, and
    // each falls back to its own default.
    avatar->content.id = "a_m_h_77";
    avatar->content.iv.front()->itemId = "../kimonounknown";

    fighter->Setup(false, avatar);

    const auto materials = fighter->AvatarRenderer()->Materials();
    EXPECT_EQ(materials[0].texture, Prop("Skins/TX_CH_MA_Fat_Skin5"));
    EXPECT_EQ(materials[1].texture, Prop("Defaults/kimonowhite_mfl"));
    EXPECT_EQ(materials[2].texture, Prop("Belts/TX_CH_CoralBelt_BC"));
    EXPECT_EQ(std::pair(materials[2].tiling, materials[2].offset), std::pair(Vec2(0.5f), Vec2(0.5f, 0)));
}

TEST_F(CharacterTest, TheWardrobeDecidesWhichLayersShow)
{
    const AvatarPtr avatar = Avatar(0, 0, {"hoodiejiujitsu1", "hairmale1", "capred", "beard1"});
    avatar->content.gi = false;
    const auto character = MenuCharacter(avatar);
    const auto dressing = character->GetComponent<CharacterMPCustomizeHelper>();
    // Sets both fields on every call, because the helper keeps them from one call to the next,
    // then lets it decide about gi and hair and returns the names of everything visible.
    const auto layers = [&](std::optional<ProductFilter> filter, std::string_view selected, bool force) {
        dressing->chosenFilter = filter;
        dressing->selectedProduct = Product(selected);
        dressing->UpdateGiEnable(force);
        dressing->UpdateHairEnable(force);
        std::vector<std::string> shown = Showing(character->HeadContainer());
        std::ranges::copy(Showing(character->UpperBodyContainer()), std::back_inserter(shown));
        // These three renderers are not found by Showing, so their active state is read one by
        // one.
        for (const auto& renderer :
             {character->GiRenderer(), character->BeltRenderer(), character->BeltPointRenderer()})
            if (renderer->IsActive())
                shown.push_back(renderer->GetObject().Name());
        return shown;
    };

    // Without a filter, the top hides the gi and the belt, and the hat hides the hair.
    EXPECT_THAT(layers({}, "", false), UnorderedElementsAre("hoodiejiujitsu1", "capred", "beard1"));
    EXPECT_THAT(layers(ProductFilter::GI, "", false),
                UnorderedElementsAre("Jacket", "Belt", "BeltEnds", "capred", "beard1"));
    // Browsing hair takes the hat off so that hair can be seen. The model shown is the worn
    // hairmale1, as these updates load nothing for the selected hairmale2.
    EXPECT_THAT(layers(ProductFilter::HAIR, "hairmale2", false),
                UnorderedElementsAre("hoodiejiujitsu1", "Belt", "BeltEnds", "hairmale1", "beard1"));
    // Forcing gives the same layers as no filter at all, although the hair filter is still set.
    EXPECT_THAT(layers(ProductFilter::HAIR, "hairmale2", true),
                UnorderedElementsAre("hoodiejiujitsu1", "capred", "beard1"));
}

TEST_F(CharacterTest, RedressingATurnedCharacterLeavesOneModelFacingItsWay)
{
    const auto character = MenuCharacter(Avatar(0, 0, {"hairmale1", "capred"}));
    // Turned before dressing, so that a model attached without its parent's rotation would face
    // another way.
    character->GetObject().SetLocalEuler({0, 120, 0});
    const auto dressing = character->GetComponent<CharacterMPCustomizeHelper>();

    // No frame runs between the two loads: the first model must stop showing at once, even if its
    // object still exists.
    dressing->LoadAll(*Avatar(0, 0, {"hairmale2"}));
    dressing->LoadAll(*Avatar(0, 0, {"hairmale3"}));

    EXPECT_THAT(Showing(character->HeadContainer()), ElementsAre("hairmale3"));
    // Gives replaced models a frame to go away, since the next count includes hidden ones.
    Frames();
    EXPECT_EQ(character->HeadContainer()->GetComponentsInChildren<Model>().size(), 1u);
    // A dot product above 0.99 allows about 8 degrees between the two directions.
    EXPECT_GT(glm::dot(character->HeadContainer()->Find("hairmale3")->Forward(), character->GetObject().Forward()),
              0.99f);
}

TEST_F(CharacterTest, AHatShowsTheFitOfItsWearersGenderAndTheirHairInItsDye)
{
    // The lowest point of what shows on the head: a woman's hair falls from under a hat, a man's is cropped.
    const auto lowest = [](Object& head) {
        // Starts at the largest float so that any vertex lowers it. Positions are taken as stored
        // in the mesh, without node transforms.
        float low = std::numeric_limits<float>::max();
        for (const Ref<Model>& model : head.GetComponentsInChildren<Model>())
            for (std::size_t node = 0; node < model->Nodes().size(); ++node)
                if (model->Nodes()[node]->IsActiveInHierarchy())
                    for (const ModelData::Part& part : model->Data().nodes[node].parts)
                        for (const Mesh::Vertex& vertex : part.mesh->vertices)
                            low = std::min(low, vertex.position.y);
        return low;
    };
    // Lists shapes rather than models, because the hat and the hair under it are separate
    // renderers within one model.
    const auto shown = [](Object& head) {
        std::vector<Ref<MeshRenderer>> renderers;
        for (const Ref<MeshRenderer>& shape : head.GetComponentsInChildren<MeshRenderer>())
            if (shape->GetObject().IsActiveInHierarchy())
                renderers.push_back(shape);
        return renderers;
    };
    const auto man = MenuCharacter(Avatar(0, 0));
    const auto woman = MenuCharacter(Avatar(1, 0));
    int hats = 0;
    for (const ProductPtr& product : ProductManager::Instance()->productCatalog)
    {
        if (ProductUtil::GetFilter(*product) != ProductFilter::HATS)
            continue;
        ++hats;
        for (const auto& character : {man, woman})
        {
            const bool isWoman = character == woman;
            const AvatarPtr avatar =
                Avatar(isWoman ? 1 : 0, 0, {isWoman ? "hairfemale2" : "hairmale1", product->itemId});
            character->GetComponent<CharacterMPCustomizeHelper>()->LoadAll(*avatar);
            EXPECT_THAT(Showing(character->HeadContainer()), ElementsAre(product->itemId));
            const auto renderers = shown(*character->HeadContainer());
            // Stops the test on failure, because front and back are read next: the first shape is
            // the hat, the last the hair in its dye.
            ASSERT_EQ(renderers.size(), 2u) << product->itemId;
            EXPECT_EQ(renderers.front()->GetMaterial().texture, Prop("Acessories/" + product->itemId));
            EXPECT_EQ(renderers.back()->GetMaterial().color, Color::Hex(0xC02A2A)) << product->itemId;
        }
        EXPECT_LT(lowest(*woman->HeadContainer()), lowest(*man->HeadContainer()) - 0.03f) << product->itemId;

        // Who wears no hair has none under a hat either.
        man->GetComponent<CharacterMPCustomizeHelper>()->LoadAll(*Avatar(0, 0, {product->itemId}));
        EXPECT_EQ(shown(*man->HeadContainer()).size(), 1u) << product->itemId;
    }
    // Keeps the test from passing on a catalogue where the filter finds few hats or none.
    EXPECT_GT(hats, 20);
}

TEST_F(CharacterTest, APressIsAClickUntilItMovesAndThenATurn)
{
    const auto character = MenuCharacter(Avatar(0, 0));
    Make(
        R"(<Canvas><Widget name="CharacterInteraction" anchor="center" width="600" height="800" blocks="true"/></Canvas>)");
    int clicks = 0;
    std::vector<float> turns;
    EventUtil::Avatar::OnClickAvatar.Subscribe(character.Get(), [&] { ++clicks; });
    EventUtil::Avatar::OnRotateAvatar.Subscribe(character.Get(), [&](float degrees) { turns.push_back(degrees); });

    // The first drag moves 19 pixels and still counts as a click. The second starts outside the
    // widget and ends on it, which is neither a click nor a turn.
    Drag({960, 540}, {979, 540});
    Drag({100, 540}, {960, 540});
    EXPECT_EQ(clicks, 1);
    EXPECT_THAT(turns, testing::IsEmpty());

    Send(WindowEvent::Type::PointerDown, {960, 540});
    for (const float x : {980.f, 960.f, 860.f})
        Send(WindowEvent::Type::PointerMove, {x, 540});
    Send(WindowEvent::Type::PointerUp, {860, 540});
    EXPECT_EQ(clicks, 1);
    // The first step of 20 pixels to the right gives -10 degrees and the step back gives 10, half
    // a degree per pixel. The last step of 100 pixels would give 50 but is held to 15.
    EXPECT_THAT(turns, ElementsAre(-10, 10, 15));
}

TEST_F(CharacterTest, TheHeadPictureHoldsTheWholeHeadOnGreen)
{
    engine.OpenWindow({.width = 1920, .height = 1080, .offscreen = true});
    const auto isGreen = [](Color color) { return color == Color::Hex(0x00FF00); };
    // Spikes, and two buns.
    const Bitmap pictures[] = {Fighter(Avatar(0, 1, {"hairmale3"}))->Picture()->Pixels(),
                               MenuCharacter(Avatar(1, 0, {"hairfemale11"}))->Picture()->Pixels()};
    for (const Bitmap& picture : pictures)
    {
        // The size must be right before any pixel is read, since the points below are fixed
        // positions within 240 by 270.
        ASSERT_EQ(std::pair(picture.width, picture.height), std::pair(240, 270));
        for (int x = 0; x < picture.width; x += 4)
            EXPECT_TRUE(isGreen(picture.At(x, 1))) << "the top of the hair at " << x;
        // Eight pixels from either edge at half height: the sides of the head must leave a margin
        // too.
        EXPECT_TRUE(isGreen(picture.At(8, 135)) && isGreen(picture.At(232, 135)));
        EXPECT_FALSE(isGreen(picture.At(120, 50)));
        EXPECT_GT(picture.At(120, 190).r, picture.At(120, 190).g) << "the face";
    }
}

using CharacterPictureTest = GameTest;

TEST_F(CharacterPictureTest, DressingAnAvatarWithAnIdUploadsItsHead)
{
    StartAsVeteran();
    // Dresses a copy, which keeps the id of the current avatar; that id is what the upload event
    // has to carry.
    const auto avatar = std::make_shared<AvatarData>(*AvatarManager::Instance()->CurrentAvatar());
    const auto character = Run(ContentUtil::LoadCharacterMPModel(avatar, ManagerRoot()));
    std::vector<std::string> uploaded;
    // Subscribed before Setup, because the picture is reported while the character is being
    // dressed.
    EventUtil::Avatar::OnPicureAvatar.Subscribe(
        character.Get(), [&](const std::string& id, const TexturePtr&) { uploaded.push_back(id); });

    Run(character->Setup(true, avatar));
    EXPECT_THAT(uploaded, testing::Contains(avatar->characterId));
    EXPECT_NE(character->Picture(), nullptr);
}
}
}
