#pragma once

#include "engine/Api.hpp"

namespace Ferrowind
{
/// What every widget that presents an avatar shares: its picture and, where the template has them, its name, level and
/// belt.
class PlayerProfileComponentUI : public Component
{
public:
    void SetProperties(std::string name, const std::string& level);
    void SetLevel(const std::string& level);

    /// Without a picture it shows the placeholder.
    void SetPicture(TexturePtr picture);

    /// Shows any avatar's picture once it has come, and the placeholder until then. The latest call counts.
    void LoadPicture(std::string avatarId);

    void Describe(Fields& fields) override;

private:
    Routine LoadPictureCR(std::string avatarId);

    Ref<Image> beltImage;
    Ref<Widget> avatarImage;
    Ref<Image> avatarPhoto;
    Ref<Text> avatarLevel;
    Ref<Text> avatarName;
    RoutineHandle download;
};
}
