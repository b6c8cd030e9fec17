#include "content_builder/fighters/Body.hpp"

#include "content_builder/fighters/Layouts.hpp"
#include "content_builder/mesh/Mesher.hpp"
#include "content_builder/mesh/Strap.hpp"

namespace Ferrowind::Builder
{
namespace
{
constexpr glm::vec3 SkinShade(0.62f, 0.42f, 0.42f);
constexpr glm::vec3 ClothShade(0.4f, 0.42f, 0.58f);
constexpr glm::vec3 Forward(0, 0, 1);
constexpr float BeltHeight = 1.035f;

/// How the triangles of one detail are spent.
struct Budget
{
    std::size_t skin;
    std::size_t foot;
    std::size_t jacket;
    std::size_t trousers;
    std::size_t knot;
    int collarPoints;
    int beltPoints;
    int beltEndPoints;
    float folds; ///< Few triangles cannot carry deep folds.
};
constexpr Budget FightBudget{1850, 220, 1700, 950, 90, 19, 19, 5, 0.45f};
constexpr Budget MenuBudget{6400, 600, 4400, 2500, 320, 37, 37, 9, 1};

Field Outside(Shape shape)
{
    return [shape = std::move(shape)](glm::vec3 point) { return -shape(point); };
}

/// Toon light makes a blotch of every hollow, so the face is lit nearly as the ball that it is painted on would be.
void RoundOffFace(Mesh& skin)
{
    for (Vertex& vertex : skin.vertices)
    {
        const glm::vec3 place = (vertex.position - HeadCentre) / HeadScale / Centimetre;
        const float inFront = glm::smoothstep(0.0f, 4.0f, place.z) * glm::smoothstep(-13.0f, -9.5f, place.y);
        const float offNose = glm::smoothstep(1.6f, 3.2f, glm::distance(place, glm::vec3(0, -3.2f, 10.6f)));
        const glm::vec3 round = glm::normalize(place * glm::vec3(0.9f, 0.35f, 1) + glm::vec3(0, 1, 3));
        vertex.normal = glm::normalize(glm::mix(vertex.normal, round, inFront * glm::mix(0.35f, 0.8f, offNose)));
    }
}

/// Meshes a sheet of cloth: a shape less its openings, hemmed and shaded by what lies round it.
Mesh Cloth(const Anatomy& anatomy, const Shape& shape, const Shape& openings, std::size_t triangles)
{
    constexpr float Cell = 0.9f * Centimetre;
    constexpr float Thickness = 1.8f * Centimetre;
    Mesh mesh = Cut(Surface(shape, Cell), Outside(openings));
    anatomy.Reduce(mesh, triangles);
    TakeNormals(mesh, shape.distance, Cell);
    BakeOcclusion(mesh, shape.distance, 5 * Centimetre, ClothShade);
    Hem(mesh, Thickness);
    return mesh;
}

/// Makes the meshes of one physique at one detail.
class Tailor
{
public:
    Tailor(const Anatomy& anatomy, Detail detail)
        : anatomy(anatomy),
          isMenu(detail == Detail::Menu),
          budget(isMenu ? MenuBudget : FightBudget),
          smoothJacket(anatomy.Find("jacket", {{"folds", 0}}))
    {
    }

    Body Make() const
    {
        Body body{Skin(), Jacket(), Trousers(), Belt(), BeltEnds()};
        anatomy.Weigh(body.skin);
        for (Mesh* cloth : {&body.trousers, &body.belt, &body.beltEnds})
        {
            anatomy.WeighCloth(*cloth);
        }
        return body;
    }

private:
    Mesh Flesh(const std::string& name, std::size_t triangles) const
    {
        const float cell = (isMenu ? 0.4f : 0.5f) * Centimetre;
        const Shape shape = anatomy.Find(name);
        Mesh mesh = Cut(Surface(shape, cell), Outside(anatomy.Find("covered", {{"bare", isMenu}})));
        anatomy.Reduce(mesh, triangles);
        TakeNormals(mesh, shape.distance, 1.5f * cell);
        BakeOcclusion(mesh, shape.distance, 3 * Centimetre, SkinShade);
        return mesh;
    }

    Mesh Skin() const
    {
        Mesh skin = Flesh("upperBody", budget.skin);
        RoundOffFace(skin);
        skin.Append(WithMirrorImage(Flesh("foot", budget.foot)));
        return Layouts::Skin(skin, anatomy);
    }

    Mesh Jacket() const
    {
        const Shape shape = anatomy.Find("jacket", {{"folds", budget.folds}});
        Mesh jacket = Cloth(anatomy, shape, anatomy.Find("jacket.openings"), budget.jacket);
        jacket = Layouts::Jacket(jacket, anatomy);
        anatomy.WeighCloth(jacket);
        Mesh collar = Collar();
        anatomy.WeighLapels(collar);
        jacket.Append(collar);
        return jacket;
    }

    Mesh Trousers() const
    {
        const Shape shape = anatomy.Find("trousers", {{"folds", budget.folds}});
        const Shape openings = anatomy.Find("trousers.openings", {{"bare", isMenu}});
        return Layouts::Trousers(Cloth(anatomy, shape, openings, budget.trousers));
    }

    /// The place on the jacket that a ray from inside it meets, lifted off the cloth.
    StrapPoint OnJacket(glm::vec3 inside, glm::vec3 direction, float lift) const
    {
        const glm::vec3 point = SurfaceFrom(smoothJacket.distance, inside, direction);
        const glm::vec3 normal = NormalAt(smoothJacket.distance, point, 2.5f * Centimetre);
        return {point + normal * lift, normal};
    }

    /// One band from the hem, up the left lapel, round the neck and down the right lapel until that goes under; and
    /// the rest of the right lapel, from the belt to the hem, hidden under the left until it is pulled out.
    Mesh Collar() const
    {
        constexpr float Under = -1.8f * Centimetre;
        constexpr float UnderlapEnd = 1.23f;
        // Below the belt the band is cut finer, so that a lapel pulled out bends and turns smoothly.
        constexpr float PulledStep = 1.4f * Centimetre;
        const auto coarse = SmoothCurve(anatomy.Path("collar.inside"), budget.collarPoints);
        const float coarseStep = glm::distance(coarse[coarse.size() - 2], coarse.back());
        const int finer = std::max(1, static_cast<int>(std::lround(coarseStep / PulledStep)));
        const int finePoints = (budget.collarPoints - 1) * finer + 1;
        const auto fineStarts = SmoothCurve(anatomy.Path("collar.inside"), finePoints);
        const auto fineHeadings = SmoothCurve(anatomy.Path("collar.outwards"), finePoints);
        std::vector<glm::vec3> starts;
        std::vector<glm::vec3> headings;
        for (int index = 0; index < finePoints; ++index)
        {
            if (index % finer == 0 || fineStarts[index].y < BeltHeight)
            {
                starts.push_back(fineStarts[index]);
                headings.push_back(fineHeadings[index]);
            }
        }
        std::vector<StrapPoint> path;
        for (std::size_t index = starts.size(); index-- > 0;)
        {
            const float underBelt = 1 - glm::smoothstep(0.02f, 0.06f, std::abs(starts[index].y - BeltHeight));
            path.push_back(OnJacket(starts[index], headings[index],
                                    glm::mix(0.7f, isMenu ? 0.25f : -0.5f, underBelt) * Centimetre));
        }
        for (std::size_t index = 1; starts[index].y > UnderlapEnd; ++index)
        {
            const float lift = glm::mix(Under, 0.7f * Centimetre, glm::smoothstep(UnderlapEnd, 1.32f, starts[index].y));
            path.push_back(OnJacket(OnSide(Side::Right, starts[index]), OnSide(Side::Right, headings[index]), lift));
        }
        // Below the belt the band is the skirt's edge, which bunches up into a broader band when it is pulled out.
        constexpr float PulledBreadth = 1.3f;
        const auto belowBelt = [](float height) {
            return 1 - glm::smoothstep(BeltHeight - 0.06f, BeltHeight - 0.02f, height);
        };
        for (StrapPoint& point : path)
        {
            point.breadth = glm::mix(1.0f, PulledBreadth, belowBelt(point.position.y));
        }
        const StrapStyle style{5 * Centimetre, 1.3f * Centimetre, Layouts::CollarStart, Layouts::CollarEnd, isMenu};
        Mesh collar = Strap(path, style);
        std::vector<StrapPoint> underlap;
        for (std::size_t index = 0; index < starts.size(); ++index)
        {
            if (starts[index].y < BeltHeight + 0.03f)
            {
                underlap.push_back(
                    OnJacket(OnSide(Side::Right, starts[index]), OnSide(Side::Right, headings[index]), Under));
                underlap.back().breadth = glm::mix(1.0f, PulledBreadth, belowBelt(underlap.back().position.y));
            }
        }
        collar.Append(Strap(underlap, style));
        // A pulled lapel may show either face, so below the belt the side that lies on the jacket is lit as the other,
        // and both edges are darker, which sets the band apart from cloth of its own colour behind it.
        constexpr float PulledEdgeShade = 0.6f;
        for (Vertex& vertex : collar.vertices)
        {
            const float below = belowBelt(vertex.position.y);
            const bool edge = std::abs(vertex.colour.x - StrapEdgeShade) < 0.01f;
            vertex.colour = glm::mix(vertex.colour, glm::vec3(edge ? PulledEdgeShade : 1), below);
        }
        return collar;
    }

    /// The belt's texture has three rows: the band, the plain end, and the end with the rank bar.
    StrapStyle BeltStyle(int row, float thickness) const
    {
        constexpr float Margin = 0.03f;
        const float top = static_cast<float>(row) / 3;
        return {4.4f * Centimetre, thickness, {0.01f, top + Margin}, {0.99f, top + 1.0f / 3 - Margin}, isMenu};
    }

    StrapPoint OnWaist(float angle) const
    {
        constexpr float DipInFront = 1.2f * Centimetre;
        const glm::vec3 outwards(std::sin(angle), 0, std::cos(angle));
        StrapPoint point = OnJacket({0, BeltHeight - DipInFront * outwards.z, 0}, outwards, 0.3f * Centimetre);
        point.facing.y *= 0.5f;
        return point;
    }

    Mesh Belt() const
    {
        std::vector<StrapPoint> path;
        path.reserve(budget.beltPoints);
        for (int index = 0; index < budget.beltPoints; ++index)
        {
            path.push_back(OnWaist(glm::two_pi<float>() * static_cast<float>(index) / (budget.beltPoints - 1.0f)));
        }
        Mesh belt = Strap(path, BeltStyle(0, 2 * Centimetre));

        const Shape knotShape = anatomy.Find("knot");
        Mesh knot = Surface(knotShape, 0.35f * Centimetre);
        Simplify(knot, budget.knot);
        TakeNormals(knot, knotShape.distance, 0.4f * Centimetre);
        BakeOcclusion(knot, knotShape.distance, 1.5f * Centimetre, ClothShade);
        for (Vertex& vertex : knot.vertices)
        {
            vertex.uv = {0.03f, 1.0f / 6 + 2.5f * vertex.position.y};
        }
        belt.Append(Transformed(knot, glm::translate(glm::mat4(1), OnWaist(0).position)));
        return belt;
    }

    Mesh BeltEnds() const
    {
        Mesh ends;
        for (const auto& [name, row] : {std::pair("belt.plainEnd", 1), std::pair("belt.rankEnd", 2)})
        {
            std::vector<StrapPoint> path;
            float reach = 0;
            for (const glm::vec3 place : SmoothCurve(anatomy.Path(name), budget.beltEndPoints))
            {
                // An end hangs: it never swings back in under a belly.
                reach = std::max(reach, OnJacket({place.x, place.y, 0}, Forward, 0).position.z);
                path.push_back({{place.x, place.y, reach + place.z}, {2 * place.x, 0, 1}});
            }
            ends.Append(Strap(path, BeltStyle(row, 0.9f * Centimetre)));
        }
        return ends;
    }

    const Anatomy& anatomy;
    bool isMenu;
    Budget budget;
    Shape smoothJacket;
};
}

Body MakeBody(const Anatomy& anatomy, Detail detail)
{
    return Tailor(anatomy, detail).Make();
}

Mesh MakeGarment(const Anatomy& anatomy, const std::string& name)
{
    constexpr std::size_t Triangles = 3600;
    const Shape shape = anatomy.Find(name);
    Mesh garment = Cloth(anatomy, shape, anatomy.Find(name + ".openings"), Triangles);
    garment = Layouts::Top(garment, anatomy);
    anatomy.WeighCloth(garment);
    return garment;
}

Mesh MakeHeadwear(const Anatomy& anatomy, const std::string& name, Detail detail, HeadwearParts parts)
{
    constexpr glm::vec3 Shade(0.3f, 0.3f, 0.38f);
    constexpr float Strength = 3.5f;
    const bool isMenu = detail == Detail::Menu;
    Mesh headwear;
    for (const SculpturePart& part : anatomy.Parts(name))
    {
        const bool isHair = part.paint == "d";
        if ((parts == HeadwearParts::WithoutHair && isHair) || (parts == HeadwearParts::HairOnly && !isHair))
        {
            continue;
        }
        Mesh mesh = Surface(part.shape, part.cell);
        Simplify(mesh, isMenu ? part.triangles : part.triangles * 2 / 5);
        TakeNormals(mesh, part.shape.distance, part.cell * (isMenu ? 1 : 2));
        BakeOcclusion(mesh, part.shape.distance, 5 * part.cell, Shade, Strength);
        headwear.Append(Layouts::Headwear(mesh, part.paint));
    }
    return Transformed(headwear, glm::scale(glm::mat4(1), glm::vec3(HeadScale)));
}
}
