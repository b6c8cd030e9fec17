#pragma once

#include <array>
#include <string>

namespace Ferrowind::Builder
{
enum class Gender
{
    Male,
    Female
};

enum class Frame
{
    Lean,
    Heavy,
    Strong
};

enum class Detail
{
    Fight, ///< Always in a gi, so without the skin under it.
    Menu
};

struct Physique
{
    Gender gender = Gender::Male;
    Frame frame = Frame::Lean;

    auto operator<=>(const Physique&) const = default;
};

constexpr std::array Genders{Gender::Male, Gender::Female};
constexpr std::array Details{Detail::Fight, Detail::Menu};
constexpr std::array<Physique, 6> Physiques{{{Gender::Male, Frame::Lean},
                                             {Gender::Male, Frame::Heavy},
                                             {Gender::Male, Frame::Strong},
                                             {Gender::Female, Frame::Lean},
                                             {Gender::Female, Frame::Heavy},
                                             {Gender::Female, Frame::Strong}}};

/// How the game spells each of these in the names of meshes and templates: "FM", "Fat", "HR", "FM_Fat".
std::string Token(Gender gender);
std::string Token(Frame frame);
std::string Token(Detail detail);
std::string Token(Physique physique);

/// How it spells them in the names of textures.
char Letter(Gender gender);
char Letter(Frame frame);
char Letter(Detail detail);
}
