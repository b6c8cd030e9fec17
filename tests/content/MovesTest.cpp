#include "base/Files.hpp"
#include "content_builder/frame/Bitmap.hpp"
#include "content_builder/frame/Sources.hpp"
#include "content_builder/gamedata/CardSources.hpp"
#include "content_builder/moves/Cast.hpp"
#include "content_builder/moves/Choreography.hpp"
#include "content_builder/moves/Film.hpp"
#include "content_builder/moves/Likeness.hpp"
#include "content_builder/moves/Rig.hpp"
#include "records/Json.hpp"
#include "testing/Folders.hpp"

#include <gmock/gmock.h>
#include <ranges>
#include <set>
#include <tiny_gltf.h>

namespace Ferrowind::Builder
{
namespace
{
template <typename Value>
std::vector<Value> ValuesOf(const tinygltf::Model& model, int accessor)
{
    std::vector<Value> values(model.accessors.at(accessor).count);
    const tinygltf::BufferView& view = model.bufferViews.at(model.accessors[accessor].bufferView);
    std::memcpy(values.data(), &model.buffers.at(view.buffer).data.at(view.byteOffset), view.byteLength);
    return values;
}

/// Reads the built clips and lays them out as a fight does.
class ShippedClips : public testing::Test
{
protected:
    std::filesystem::path FileOf(const std::string& address) const
    {
        return Testing::ContentFolder() / index.at("items").at(address).get<std::string>();
    }

    std::vector<Pose> ReadClip(const std::string& address, int corner) const
    {
        tinygltf::Model model;
        std::string error;
        EXPECT_TRUE(tinygltf::TinyGLTF().LoadBinaryFromFile(&model, &error, nullptr, FileOf(address))) << error;
        const tinygltf::Animation& animation = model.animations.at(0);
        const std::vector<float> times = ValuesOf<float>(model, animation.samplers.at(0).input);
        EXPECT_NEAR(times.back() * FramesPerSecond, static_cast<float>(times.size() - 1), 0.6f);

        std::vector<Pose> frames(times.size());
        std::vector<std::pair<Bone, std::vector<glm::vec3>>> skirt;
        for (const tinygltf::AnimationChannel& channel : animation.channels)
        {
            const int keys = animation.samplers.at(channel.sampler).output;
            if (channel.target_path != "rotation")
            {
                const auto bone = static_cast<Bone>(channel.target_node);
                EXPECT_TRUE(bone == Bone::Hips || IsSkirt(bone)) << "a bone changes its length";
                if (bone != Bone::Hips)
                {
                    skirt.emplace_back(bone, ValuesOf<glm::vec3>(model, keys));
                    continue;
                }
                std::size_t frame = 0;
                for (const glm::vec3 hips : ValuesOf<glm::vec3>(model, keys))
                {
                    frames.at(frame++).hips = hips;
                }
                continue;
            }
            std::size_t frame = 0;
            for (const glm::vec4 key : ValuesOf<glm::vec4>(model, keys))
            {
                frames.at(frame++).rotations.at(channel.target_node) = glm::quat(key.w, key.x, key.y, key.z);
            }
        }
        // The cloth of a pulled lapel is placed in its carrier's space, and pulled in that of the hips.
        for (const auto& [bone, places] : skirt)
        {
            const BoneInfo& info = Skeleton()[bone];
            for (std::size_t frame = 0; frame < frames.size(); ++frame)
            {
                Pose& pose = frames[frame];
                const glm::quat carrier = pose.Place(static_cast<Bone>(info.parent)).rotation;
                pose.pulls[bone] = glm::inverse(pose.rotations[Bone::Hips]) * carrier *
                                   (places.at(frame) - (info.joint - Skeleton()[info.parent].joint));
            }
        }
        for (Pose& frame : frames)
        {
            frame = Placed(frame, Corner(corner));
        }
        return frames;
    }

    /// Both clips of a catalogue's pair, which must be of one length and without flaws.
    Film ReadSoundPair(const Json& pair) const
    {
        const Both<std::vector<Pose>> clips{ReadClip(pair.at(0), 0), ReadClip(pair.at(1), 1)};
        EXPECT_EQ(clips[0].size(), clips[1].size());
        Film film;
        for (std::size_t frame = 0; frame < clips[0].size(); ++frame)
        {
            film.push_back({clips[0][frame], clips[1].at(frame)});
        }
        EXPECT_THAT(Flaws::Of(film).Complaints(), testing::IsEmpty());
        return film;
    }

    /// How the idles show a stance when its holder has the first corner.
    Both<Pose> Idling(Stance stance) const
    {
        const Json& pair = idles.at(std::string(EnumName(stance.situation))).at(0);
        const int own = stance.position == Position::Bottom ? 1 : 0;
        return {ReadClip(pair.at(own), 0).front(), ReadClip(pair.at(1 - own), 1).front()};
    }

    const Json index = ParseJson(Files::Read(Testing::ContentFolder() / "index.json"));
    const Json idles = ParseJson(Files::Read(FileOf("Clips/Character/LP/IDLE/idle.json")));
    const Json cards = ParseJson(Files::Read(FileOf("Clips/Character/LP/Card/card.json")));
    const CardSources sources = CardSources::Read(Testing::SourceFolder() / "content/cards");
};

/// The furthest that any joint is from where it is in the other pair of poses.
float Gap(const Both<Pose>& first, const Both<Pose>& second)
{
    float gap = 0;
    for (const int fighter : {0, 1})
    {
        for (int index = 0; index < BoneCount; ++index)
        {
            const auto bone = static_cast<Bone>(index);
            gap =
                std::max(gap, glm::distance(first[fighter].Place(bone).position, second[fighter].Place(bone).position));
        }
    }
    return gap;
}

constexpr float Unnoticed = 0.015f;

TEST_F(ShippedClips, IdlesAreSoundAndJoinUp)
{
    EXPECT_EQ(idles.size(), 11);
    for (const auto& [list, pairs] : idles.items())
    {
        const bool greeting = list == "Greating";
        const Both<Pose> start = ReadSoundPair(idles.at(greeting ? "Pre" : list).at(0)).front();
        const Both<Pose> end = greeting ? Idling({Situation::Standing, Position::All}) : start;
        for (const Json& pair : pairs)
        {
            SCOPED_TRACE(pair.dump());
            const Film film = ReadSoundPair(pair);
            EXPECT_LT(Gap(film.front(), start), Unnoticed);
            EXPECT_LT(Gap(film.back(), end), Unnoticed);
        }
    }
}

TEST_F(ShippedClips, EveryCardHasASoundMoveFromItsStanceToTheNext)
{
    std::set<std::filesystem::path> seen;
    for (const CardSource& card : sources.Cards())
    {
        SCOPED_TRACE(card.move);
        const MoveSource& move = sources.moves.at(card.move);
        const std::string name = std::to_string(card.number);
        EXPECT_EQ(cards.contains(name + "e"), move.IsSubmission());
        for (const std::string& member : {name, name + "e"})
        {
            if (member != name && !move.IsSubmission())
            {
                continue;
            }
            const Json& pair = cards.at(member);
            EXPECT_THAT(pair.at(0).get<std::string>(), testing::EndsWith("/" + member + "_win.glb"));
            EXPECT_THAT(pair.at(1).get<std::string>(), testing::EndsWith("/" + member + "_lose.glb"));
            if (!seen.insert(FileOf(pair.at(0))).second)
            {
                continue;
            }
            const Film film = ReadSoundPair(pair);
            EXPECT_THAT(static_cast<float>(film.size() - 1) / FramesPerSecond, testing::FloatNear(3, 1.01f));
            EXPECT_LT(Gap(film.front(), Idling(move.from)), Unnoticed);
            EXPECT_GT(Gap(film[film.size() / 2], film.front()), 0.15f);
            EXPECT_TRUE(member != name || Gap(film.back(), Idling(move.to)) < Unnoticed) << "it ends off its stance";
        }
    }
}

TEST_F(ShippedClips, EveryCardHasAPictureOfItsOwn)
{
    std::set<std::string> pictures;
    for (const CardSource& card : sources.Cards())
    {
        const std::string png = Files::Read(FileOf(fmt::format("Textures/Cards/CARD_ID_{}.png", card.number)));
        EXPECT_TRUE(pictures.insert(png).second) << card.number;
    }
}

TEST_F(ShippedClips, EveryCardPictureIsFilledByTheFighters)
{
    for (const CardSource& card : sources.Cards())
    {
        const Bitmap picture =
            DecodePng(Files::Read(FileOf(fmt::format("Textures/Cards/CARD_ID_{}.png", card.number))));
        const glm::vec2 covered = CoveredShare(picture);
        // A pair lying flat must not shrink to a strip across the card, nor a standing pair to a sliver.
        EXPECT_GT(covered.y, 0.6f) << card.number << " " << card.en;
        EXPECT_GT(covered.x * covered.y, 0.3f) << card.number << " " << card.en;
        EXPECT_GT(std::max(covered.x, covered.y), 0.85f) << card.number << " " << card.en;
    }
}

// From above a pair of any shape fills the card: a view steeper than the framing's own raises once lost the picture.
TEST(Pictures, AMoveSeenFromHighAboveStillFillsItsCard)
{
    const std::filesystem::path content = Testing::SourceFolder() / "content";
    const Cast cast{Wardrobe(content)};
    Sequence move = Choreography::Read(content / "poses").Move("mount_hold");
    for (const float pitch : {40.0f, 65.0f, 80.0f})
    {
        move.picturePitch = pitch;
        const Bitmap picture = cast.CardPicture(move, 0, 0);
        EXPECT_EQ(glm::ivec2(picture.width, picture.height), glm::ivec2(512, 384)) << pitch;
        EXPECT_GT(std::max(CoveredShare(picture).x, CoveredShare(picture).y), 0.85f) << pitch;
    }
}

/// A small piece of a mesh's surface.
struct Patch
{
    glm::vec3 point{0};
    glm::vec3 normal{0};
    float area = 0;
};

/// Pieces all over the triangles of a mesh that are made of the given vertices alone.
std::vector<Patch> SurfaceOf(const Mesh& mesh, const std::set<std::uint32_t>& part)
{
    constexpr int Steps = 12;
    constexpr float Pieces = (Steps + 1) * (Steps + 2) / 2.0f;
    std::vector<Patch> patches;
    for (std::size_t first = 0; first < mesh.indices.size(); first += 3)
    {
        const std::array corners{mesh.indices[first], mesh.indices[first + 1], mesh.indices[first + 2]};
        if (!std::ranges::all_of(corners, [&](std::uint32_t corner) { return part.contains(corner); }))
        {
            continue;
        }
        const glm::mat3 triangle(mesh.vertices[corners[0]].position, mesh.vertices[corners[1]].position,
                                 mesh.vertices[corners[2]].position);
        const glm::vec3 normal = glm::cross(triangle[1] - triangle[0], triangle[2] - triangle[0]);
        const float area = glm::length(normal) / 2;
        for (int u = 0; u <= Steps; ++u)
        {
            for (int v = 0; u + v <= Steps; ++v)
            {
                patches.push_back({triangle * glm::vec3(Steps - u - v, u, v) / static_cast<float>(Steps),
                                   normal / std::max(2 * area, 1e-12f), area / Pieces});
            }
        }
    }
    return patches;
}

/// How far the joints of the pair are from those of the other pair on average, with each pair centred on the mat. The
/// skirt's bones only follow the hips and thighs, so they are left out.
float Difference(const Both<Pose>& first, const Both<Pose>& second)
{
    const auto centre = [](const Both<Pose>& pair) {
        const glm::vec3 middle = (pair[0].Place(Bone::Hips).position + pair[1].Place(Bone::Hips).position) / 2.0f;
        return glm::vec3(middle.x, 0, middle.z);
    };
    float total = 0;
    int joints = 0;
    for (const int fighter : {0, 1})
    {
        for (int index = 0; index < BoneCount; ++index)
        {
            const auto bone = static_cast<Bone>(index);
            if (!IsSkirt(bone))
            {
                total += glm::distance(first[fighter].Place(bone).position - centre(first),
                                       second[fighter].Place(bone).position - centre(second));
                ++joints;
            }
        }
    }
    return total / static_cast<float>(joints);
}

TEST(Pictures, NoTwoCardsOfDifferentTechniquesShowTheSameBodies)
{
    const CardSources sources = CardSources::Read(Testing::SourceFolder() / "content/cards");
    const Choreography choreography = Choreography::Read(Testing::SourceFolder() / "content/poses");
    struct Shown
    {
        std::string card;
        Both<Pose> plain;
        Both<Pose> mirrored;
    };
    std::vector<Shown> shown;
    for (const CardSource& card : sources.Cards())
    {
        const Both<Posture>& picture = choreography.Move(card.move).picture;
        shown.push_back({fmt::format("{} {}", card.number, card.en), Still(picture),
                         Still({Mirrored(picture[0]), Mirrored(picture[1])})});
    }
    // A shared move, or one copied with only a hand moved, gives much less than this; a pose of its own much more.
    constexpr float Apart = 0.06f;
    for (std::size_t first = 0; first < shown.size(); ++first)
    {
        for (std::size_t second = first + 1; second < shown.size(); ++second)
        {
            const float difference = std::min(Difference(shown[first].plain, shown[second].plain),
                                              Difference(shown[first].plain, shown[second].mirrored));
            EXPECT_GT(difference, Apart) << shown[first].card << " and " << shown[second].card;
        }
    }
}

// The check of the cards in the hand must see one pose as one card from whichever side it is drawn, and still tell a
// standing throw from a choke on the back.
TEST(Pictures, TheHandsCheckSeesAPoseDrawnFromAnotherSideAsTheSameCard)
{
    const Choreography choreography = Choreography::Read(Testing::SourceFolder() / "content/poses");
    const Cast cast(Wardrobe(Testing::SourceFolder() / "content"));
    const auto look = [&](const std::string& move, int player, int variant) {
        return CardLook::Of(cast.CardSceneOf(choreography.Move(move), player, variant));
    };
    const CardLook thrown = look("hip_throw", 0, 0);
    for (const int variant : {1, 2, 3})
    {
        // Mirrored or not, turned and raised.
        const Likeness same = CardLook::Compare(thrown, look("hip_throw", 0, variant));
        EXPECT_LT(same.bodies, 0.01f) << variant;
        EXPECT_LT(same.ends, 0.01f) << variant;
        // Yet the picture lays the fighters out elsewhere, as the card's camera sees them.
        EXPECT_GT(same.places, 0.01f) << variant;
        EXPECT_LT(same.Apartness(), 1) << variant;
    }
    const Likeness apart = CardLook::Compare(thrown, look("rear_choke", 0, 0));
    EXPECT_GT(apart.bodies, 0.3f);
    EXPECT_GT(apart.ends, 0.05f);
    EXPECT_GT(apart.Apartness(), 3);
}

TEST(Pictures, WhoeverIsChokedOrLockedStrainsAndTheOtherDoesNot)
{
    const CardSources sources = CardSources::Read(Testing::SourceFolder() / "content/cards");
    const Choreography choreography = Choreography::Read(Testing::SourceFolder() / "content/poses");
    for (const CardSource& card : sources.Cards())
    {
        const Sequence& move = choreography.Move(card.move);
        if (move.tapOut)
        {
            const int tapper = move.tapOut->tap->fighter;
            EXPECT_EQ(move.picture[tapper].face, "strained") << card.number << " " << card.en;
            EXPECT_NE(move.picture[1 - tapper].face, "strained") << card.number << " " << card.en;
        }
    }
}

TEST(Poses, APulledLapelReachesTheHandThatHoldsItAndNothingElseOfTheJacketMoves)
{
    const Testing::TemporaryFolder folder;
    Files::Write(folder.Path() / "common/test.poses", R"(spot fist LeftHand 1.5 -4.5 0
spot hip Hips 17 4 12
spot thigh LeftThigh 2 -22 0
pose Apart
  a body 0 96 -45; hand.r @hip.l
  b body 0 96 45 180
move feed from Apart
key 1
  b lapel.l @fist.r
key 1.5
  b lapel.l @fist.r via my thigh.r 10 0 0
end 2 Apart
)");
    const Choreography choreography = Choreography::Read(folder.Path());
    const Sequence& move = choreography.Move("feed");
    const Both<Posture>& holding = move.take.keys.at(1).postures;
    const Both<Pose> free = Still(move.take.keys.at(0).postures);
    const Both<Pose> held = Still(holding);
    const glm::vec3 fist = Locate(holding[1].lapels[0]->target, held, 1, glm::vec3(0));

    const Wardrobe wardrobe(Testing::SourceFolder() / "content");
    const auto jacket = [&](const Pose& pose) {
        const Tableau tableau = wardrobe.Dress({}).Posed(pose);
        return std::ranges::find(tableau.props, "jacket", &Prop::name)->mesh;
    };
    const std::vector<Vertex> rest = jacket(Pose()).vertices;
    const std::vector<Vertex> before = jacket(free[1]).vertices;
    const Mesh after = jacket(held[1]);
    std::set<std::uint32_t> band;
    for (std::uint32_t index = 0; index < after.vertices.size(); ++index)
    {
        if (glm::distance(after.vertices[index].position, before[index].position) > 0.01f)
        {
            // Only the end of the left lapel comes out, below the belt on the right hip: its band, which runs down the
            // front edge, and none of the skirt beside it.
            const glm::vec3 place = rest[index].position;
            const float edge = 0.086f + (1.03f - place.y) * 0.028f / 0.22f;
            band.insert(index);
            EXPECT_TRUE(place.x < 0 && place.y < 1.02f && place.z > 0) << place.x << " " << place.y << " " << place.z;
            EXPECT_NEAR(-place.x, edge, 0.04f) << place.y;
        }
    }
    EXPECT_GT(band.size(), 10);
    const std::vector<Patch> cloth = SurfaceOf(after, band);
    EXPECT_LT(std::ranges::min(
                  cloth | std::views::transform([&](const Patch& patch) { return glm::distance(patch.point, fist); })),
              0.03f);

    // Fed round the thigh, the band lies flat on it: seen from outside the thigh, the cloth where it goes round shows
    // its broad face, not its edge.
    const Both<Posture>& wound = move.take.keys.at(2).postures;
    const Both<Pose> round = Still(wound);
    const glm::vec3 bend = Locate(*wound[1].lapels[0]->via, round, 1, glm::vec3(0));
    const Capsule thigh = round[1].Flesh(Bone::RightThigh);
    const glm::vec3 axis = glm::normalize(thigh.to - thigh.from);
    const glm::vec3 outwards = glm::normalize(glm::cross(glm::cross(axis, bend - thigh.from), axis));
    float area = 0;
    float seen = 0;
    for (const Patch& patch : SurfaceOf(jacket(round[1]), band))
    {
        if (glm::distance(patch.point, bend) < 0.04f)
        {
            area += patch.area;
            seen += patch.area * std::abs(glm::dot(patch.normal, outwards));
        }
    }
    EXPECT_GT(seen, 0.5f * area);
    // And the band that comes out of the belt goes round the thigh, not through it.
    const Mesh wrapped = jacket(round[1]);
    for (const std::uint32_t index : band)
    {
        const glm::vec3 point = wrapped.vertices[index].position;
        const float along = std::clamp(glm::dot(point - thigh.from, axis), 0.0f, glm::distance(thigh.from, thigh.to));
        if (rest[index].position.y < 0.965f)
        {
            EXPECT_GT(glm::distance(point, thigh.from + axis * along), thigh.radius) << rest[index].position.y;
        }
    }

    // Until it is pulled the skirt moves with what carries it, however the leg bends.
    Pose bent;
    bent.ReachWithLeg(Side::Right, {-0.2f, 0.7f, 0.4f}, {0, 1, 0});
    const PerBone<glm::mat4> matrices = SkinMatrices(bent);
    const auto apart = [&](Bone first, Bone second) {
        float most = 0;
        for (int column = 0; column < 4; ++column)
        {
            most = std::max(most, glm::length(matrices[first][column] - matrices[second][column]));
        }
        return most;
    };
    for (const Side side : {Side::Left, Side::Right})
    {
        for (const Bone skirt : SkirtChain)
        {
            EXPECT_LT(apart(OnSide(side, skirt), Bone::Hips), 1e-5f);
            const auto onThigh = static_cast<Bone>(static_cast<int>(skirt) + 1);
            EXPECT_LT(apart(OnSide(side, onThigh), OnSide(side, Bone::LeftThigh)), 1e-5f);
        }
    }
}

TEST(Poses, APulledLapelFedRoundALimbGoesOnSmoothlyWhereTheHandComesToFaceWhereItIsFed)
{
    // The fist that holds the lapel moves round the neck that the band is fed round, so that the neck comes to face
    // the hand or the belt on the way: the band must go on from frame to frame, not jump from one lie to another.
    for (const std::string via : {"via my neck 0 0 10", "via my neck.r 0 0 8"})
    {
        const Testing::TemporaryFolder folder;
        std::filesystem::copy(Testing::SourceFolder() / "content/poses", folder.Path(),
                              std::filesystem::copy_options::recursive);
        // From behind: the left lapel's end is pulled out at the belt, then brought up to the far side of the neck.
        Files::Write(folder.Path() / "situations/fed.poses", R"(move feed_round_neck from Back
key 0.6
  a hand.l @collar.r 2 -6 0; hand.r @collar.l 2 -6 0
  b body 0 19 -5 180 -36; look 6; hand.r @elbow.r; hand.l free 6 -20 26
key 1.2
  a hand.r @collar.r 2 -6 2 via @shoulder.r 14 8 4; hand.l @hip.r 0 0 4 out 40
  b look -6; hands @wrist.r; lapel.l @fist.l
key 1.8
  a hand.l @neck.l 2 -2 8 via @armpit.l 10 -10 -4; hand.r @collar.r 2 9 9 via @shoulder.r 14 8 4
  a shift -8 0 0; lean 4 0 16; look 10 -10 10
  b lean 10 -6; look -14; feet under 44 8 66 out 10; hand.l -56 5 10; hand.r @elbow.r; lapel.l @fist.l )" +
                                                                 via + R"(
end 2.4 Back
)");
        const Film film = Animate(Choreography::Read(folder.Path()).Move("feed_round_neck").take);
        EXPECT_THAT(Flaws::Of(film).Complaints(), testing::IsEmpty()) << via;
    }
}

TEST(Poses, AFaultNamesItsLine)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a body 0 90", "the line ends too early"},
        {"a hands @collar", "there is no spot \"@collar\""},
        {"a bend 10 fast", "\"fast\" is out of place"},
        {"a kneel", "there is no shape \"kneel\""},
        {"key 0.5", "a key must be later than the one before"},
        {"end 2 Missing", "there is no pose \"Missing\""},
        {"move next from Rest", "\"wave\" has neither an end nor a finish"}};
    for (const auto& [line, problem] : cases)
    {
        const Testing::TemporaryFolder folder;
        Files::Write(folder.Path() / "common/test.poses", "pose Rest\nmove wave from Rest\nkey 1\n" + line + "\n");
        EXPECT_THAT([&] { Choreography::Read(folder.Path()); },
                    testing::ThrowsMessage<SourceError>(
                        testing::AllOf(testing::HasSubstr("test.poses:4"), testing::HasSubstr(problem))));
    }
}
}
}
