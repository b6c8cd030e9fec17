#pragma once

#include "content_builder/moves/Posture.hpp"

#include <map>

namespace Ferrowind::Builder
{
/// The words of a line, taken from the front. Whatever is not as expected throws.
class Words
{
public:
    explicit Words(std::string_view text);

    bool Empty() const { return next == words.size(); }
    std::string Word();
    /// Takes the next word only if it is this one.
    bool Accept(std::string_view word);
    bool HasNumber() const;
    float Number();
    /// In radians from degrees; 0 if no number follows.
    float OptionalAngle();
    /// In metres from centimetres.
    glm::vec3 Point();
    std::string Rest();
    void ExpectEnd() const;

private:
    std::vector<std::string> words;
    std::size_t next = 0;
};

/// The index into `Limbs` of "hand.l", "foot.r" and so on.
std::optional<int> LimbNamed(std::string_view name);

/// Knows the named spots and shapes, and with them applies a fighter's line, such as "kneel; hands @collar".
class Clauses
{
public:
    void DefineSpot(Words& words);
    void DefineShape(Words& words);

    void Apply(std::string_view line, Posture& posture, const Posture& opponent) const;

private:
    void ApplyClause(Words& words, Posture& posture, const Posture& opponent) const;
    LimbGoal ReadGoal(Words& words, Limb limb, const Posture& posture) const;
    Target ReadTarget(Words& words, Limb limb, const Posture& posture) const;
    Target ReadSpot(Words& words, Limb limb) const;

    std::map<std::string, Target> spots; ///< Those of the left side.
    std::map<std::string, std::string> shapes;
};
}
