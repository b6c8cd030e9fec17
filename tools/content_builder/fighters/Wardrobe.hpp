#pragma once

#include "content_builder/fighters/Body.hpp"
#include "content_builder/fighters/Memo.hpp"
#include "content_builder/fighters/Pose.hpp"
#include "content_builder/frame/Svg.hpp"
#include "content_builder/mesh/Photograph.hpp"

#include <list>

namespace Ferrowind::Builder
{
constexpr int SkinCount = 6;
constexpr int DefaultSkin = 5;
constexpr int BeltCount = 30;
constexpr std::string_view DefaultGi = "kimonowhite";

/// The widths of the dark line round a fighter and round the finer things on its head.
constexpr float BodyOutline = 0.005f;
constexpr float HeadwearOutline = 0.003f;

/// A row of one of the tables in content/cosmetics.
struct Cosmetic
{
    enum class Kind
    {
        Gi,
        Top,
        Hair, ///< Beards too.
        Accessory,
        Tattoo
    };

    /// Who wears it on its tile. Hair and beards are made for that gender alone.
    Gender Wearer() const;

    std::string id;
    Kind kind = Kind::Gi;
    /// The parameters of its drawing, and its "shape".
    SvgParameters values;
};

struct Outfit
{
    Physique physique;
    Detail detail = Detail::Fight;
    int skin = DefaultSkin;
    int beltLevel = 1; ///< 0 for no belt.
    /// Ids of cosmetics: a gi (white if there is none), hair, a beard, accessories. A top takes the jacket's place.
    std::vector<std::string> items;
    std::string hairColour = "#362F2F";
    bool jacket = true;
    /// One of the expressions in content/bodies/faces.json, or empty for the face's own.
    std::string expression;
};

/// A dressed fighter, ready to be posed for a picture.
struct Figure
{
    std::vector<Prop> skinned; ///< Named "skin", "trousers", "jacket", "top" and "belt".
    std::vector<Prop> onHead;

    /// The fighter in a pose, with its shadows. `placement` moves the whole of it.
    Tableau Posed(const Pose& pose, const glm::mat4& placement = glm::mat4(1)) const;
};

/// Makes the fighters' meshes and textures from content/bodies and content/cosmetics, each when it is first asked
/// for. Creating one is cheap, and a job's tasks may share it.
class Wardrobe
{
public:
    explicit Wardrobe(std::filesystem::path sourceFolder);

    /// What a task that uses the wardrobe must list as its inputs.
    std::vector<std::filesystem::path> Inputs() const;
    /// Enough for a task that only asks for meshes.
    std::vector<std::filesystem::path> ShapeInputs() const;

    const std::vector<Cosmetic>& Cosmetics() const;
    const Cosmetic& Find(std::string_view id) const;

    const Anatomy& AnatomyOf(Physique physique) const;
    const Body& BodyOf(Physique physique, Detail detail) const;
    const Mesh& Garment(const std::string& shape, Physique physique) const;
    const Mesh& Headwear(const std::string& shape, Gender gender, Detail detail,
                         HeadwearParts parts = HeadwearParts::All) const;

    /// The SVG texts of the textures.
    std::string SkinDrawing(Physique physique, int skin, const Cosmetic* tattoo = nullptr,
                            const std::string& expression = {}) const;
    /// The names of the expressions that a face can pull.
    std::vector<std::string> Expressions() const;
    std::string BeltDrawing(int level) const;
    std::string OpponentBeltsDrawing() const;
    std::string Drawing(const Cosmetic& cosmetic) const;
    std::shared_ptr<const Bitmap> Texture(const std::string& drawing) const;

    Figure Dress(const Outfit& outfit) const;

private:
    std::string Expand(const std::string& drawing, const SvgParameters& parameters) const;

    std::filesystem::path sourceFolder;
    std::vector<Cosmetic> cosmetics;
    Memo<bool, Sculptures> sculptures;
    Memo<Physique, Anatomy> anatomies;
    Memo<std::pair<Physique, Detail>, Body> bodies;
    Memo<std::pair<std::string, Physique>, Mesh> garments;
    Memo<std::tuple<std::string, Gender, Detail, HeadwearParts>, Mesh> headwear;
    mutable std::mutex texturesMutex;
    mutable std::list<std::pair<std::string, std::shared_ptr<const Bitmap>>> recentTextures;
};
}
