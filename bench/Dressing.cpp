// What it costs to make and dress a character, up to its head picture, with nothing of it loaded before.

#include "engine/Api.hpp"
#include "engine/Engine.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/avatar/character/CharacterLPHelper.hpp"
#include "game/avatar/character/CharacterMPHelper.hpp"
#include "game/player/ProductManager.hpp"
#include "records/rules/ProductRules.hpp"
#include "testing/ShippedData.hpp"

#include <benchmark/benchmark.h>
#include <set>

namespace Ferrowind
{
namespace
{
AvatarPtr FullyDressedAvatar()
{
    std::ignore = ProductManager::InstanceCR();
    const ProductList& catalogue = ProductManager::Instance()->productCatalog = Testing::LoadShippedData().products;
    const auto avatar = std::make_shared<AvatarData>();
    avatar->content = {.lv = 12, .id = "a_m_l_3"};
    for (const char* id : {"kimonodragon", "hoodiejiujitsu1", "hairmale3", "beard2", "glassesbikerblack", "earring1"})
        avatar->content.iv.push_back(ProductUtil::Find(catalogue, id));
    return avatar;
}

Ref<Object> DressFighter(const AvatarPtr& avatar)
{
    const Template model = Content::Current().LoadTemplate("Prefab/Characters/SK_CH_IN_MA_Lean.xml");
    const auto character = model.Instantiate<CharacterLPHelper>();
    character->Setup(true, avatar);
    return character->GetObject();
}

Ref<Object> DressMenuCharacter(const AvatarPtr& avatar)
{
    const Template model = Content::Current().LoadTemplate("Prefab/Characters/SK_CH_HR_MA_Lean.xml");
    const auto character = model.Instantiate<CharacterMPHelper>();
    Spawn(character->Setup(true, avatar));
    return character->GetObject();
}

/// What any device does before it first draws the character, however fast it draws.
void DecodeTextures(Object& character)
{
    std::set<const Texture*> decoded;
    for (const Ref<MeshRenderer>& renderer : character.GetComponentsInChildren<MeshRenderer>())
        for (const Material& material : renderer->Materials())
            if (material.texture && decoded.insert(material.texture.get()).second)
                benchmark::DoNotOptimize(material.texture->Pixels());
}

enum Finish
{
    Dressed,
    Decoded,
    Drawn
};

void Dressing(benchmark::State& state, Ref<Object> (*dress)(const AvatarPtr&))
{
    const Testing::TemporaryFolder data;
    for (auto _ : state)
    {
        Engine engine(
            {.contentFolder = Testing::ContentFolder(), .dataFolder = data.Path(), .wallClock = [] { return 0; }});
        if (state.range(0) == Drawn)
            engine.OpenWindow({.offscreen = true});
        const AvatarPtr avatar = FullyDressedAvatar();

        // Another body goes first, so that the shaders are compiled but none of this one's files is loaded.
        const auto other = std::make_shared<AvatarData>();
        other->content = {.gd = 1,
                          .iv = {ProductUtil::Find(ProductManager::Instance()->productCatalog, "hairfemale1")}};
        const Template model = Content::Current().LoadTemplate("Prefab/Characters/SK_CH_IN_FM_Lean.xml");
        model.Instantiate<CharacterLPHelper>()->Setup(true, other);

        const auto start = std::chrono::steady_clock::now();
        const Ref<Object> character = dress(avatar);
        if (state.range(0) == Decoded)
            DecodeTextures(*character);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

/// Textures are decoded and uploaded when they are first drawn, which is for the head picture. Here that is drawn in
/// software, so the decoding alone is measured too.
void Configure(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("finish")->Arg(Dressed)->Arg(Decoded)->Arg(Drawn)->UseManualTime()->Iterations(10);
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(Dressing, Fighter, DressFighter)->Apply(Configure);
BENCHMARK_CAPTURE(Dressing, Menu, DressMenuCharacter)->Apply(Configure);
}
}

BENCHMARK_MAIN();
