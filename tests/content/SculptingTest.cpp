/*
 * Feeds small XML shapes through reading, meshing, simplifying and photographing, and checks the
 * outcome by numbers rather than by stored files. Sculpt turns a few elements into a Shape, and
 * Volume measures the mesh that Surface makes of it. The faults are raised while Sculpt runs, and
 * the last test renders a box and probes single pixels of the picture.
 */
#include "content_builder/frame/Sources.hpp"
#include "content_builder/mesh/Mesher.hpp"
#include "content_builder/mesh/Photograph.hpp"
#include "content_builder/mesh/Sculptures.hpp"
#include "testing/Folders.hpp"

#include <fstream>
#include <gmock/gmock.h>

namespace Ferrowind::Builder
{
namespace
{
/// Negative if the triangles face inwards, and far off if the mesh has a hole away from the origin.
float Volume(const Mesh& mesh)
{
    float volume = 0;
    for (std::size_t first = 0; first < mesh.indices.size(); first += 3)
    {
        const auto corner = [&](std::size_t index) { return mesh.vertices[mesh.indices[first + index]].position; };
        // Adds the signed volume of the tetrahedron between the origin and this triangle; the
        // parts outside a closed mesh cancel out, wherever it stands.
        volume += glm::dot(corner(0), glm::cross(corner(1), corner(2))) / 6;
    }
    return volume;
}

Shape Sculpt(const std::string& elements)
{
    const Testing::TemporaryFolder folder;
    const auto file = folder.Path() / "shapes.xml";
    // The two line breaks put the elements on the third line, which the test of faults relies on.
    // The unnamed stream closes at the end of this statement, so the text is on disk before it is
    // read.
    std::ofstream(file) << "<Shapes>\n<Shape name='it'>\n" << elements << "</Shape></Shapes>";
    return Sculptures({file}).Find("it", {{"girth", 5}});
}

TEST(Sculpting, ShapesBecomeClosedMeshesOfTheRightVolume)
{
    // In cubic metres: a radius of 10 cm gives 4/3 π 0.1³. The sizes in the cases are half
    // extents, so the three boxes hold 10 × 10 × 4, 8 and 12 cm, together 2400 cm³ or 2.4e-3.
    constexpr float Ball = 4.18879e-3f;
    const std::pair<const char*, float> cases[] = {
        {"<Ball at='40 0 0' size='2*girth'/>", Ball},
        {"<Ball at='40 0 0' size='10' mirror='true'/>", 2 * Ball},
        {"<Ball size='10'/><Box at='0 20 0' size='20' op='carve'/>", Ball / 2},
        {"<Repeat count='3'><Box at='t*30 9 0' size='girth girth 2*(1+i)'/></Repeat>", 2.4e-3f},
    };
    for (const auto& [elements, volume] : cases)
    {
        Mesh mesh = Surface(Sculpt(elements), 0.5f * Centimetre);
        Simplify(mesh, 1500);
        EXPECT_LE(mesh.TriangleCount(), 1500u) << elements;
        EXPECT_NEAR(Volume(mesh), volume, 0.04f * volume) << elements;
    }
}

TEST(Sculpting, AFaultNamesItsLine)
{
    for (const char* faulty : {"<Blob/>", "<Ball size='2*grith'/>", "<Ball size='1 2'/>", "<Use shape='nothing'/>",
                               "<Limb path='0 0 0 1, 2 2'/>", "<Ball size='1' op='melt'/>"})
    {
        EXPECT_THAT([&] { Sculpt(faulty); }, testing::ThrowsMessage<SourceError>(testing::HasSubstr("shapes.xml:3")))
            << faulty;
    }
}

TEST(Sculpting, AFramedPhotographJustHoldsItsSubject)
{
    const Shape shape = Sculpt("<Box at='70 120 -30' size='10 30 10'/>");
    const Tableau tableau{{{.mesh = Surface(shape, Centimetre), .unlit = true}}};
    const Bitmap picture = Photograph(tableau, Framing(tableau, 40, 0, {100, 100}, 0.1f));
    const auto alpha = [&](int x, int y) { return picture.Pixel(x, y)[3]; };
    // The height is the box's longest side, so it decides the scale: a margin of 0.1 leaves about
    // 10 of 100 pixels free above and below, and column 20 stays empty beside the narrow box.
    EXPECT_EQ(alpha(50, 8), 0);
    EXPECT_EQ(alpha(50, 13), 255);
    EXPECT_EQ(alpha(50, 86), 255);
    EXPECT_EQ(alpha(50, 91), 0);
    EXPECT_EQ(alpha(20, 50), 0);
}
}
}
