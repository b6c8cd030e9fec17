/*
 * Keeps a character's connection sign up to date. In each update the match is asked which level to
 * show; the sign is switched on or off and coloured by it, then set over the head and turned. The
 * `Describe` methods bind the objects that this relies on.
 */
#include "game/avatar/character/CharacterBaseHelper.hpp"

#include "game/match/MatchManager.hpp"

namespace Ferrowind
{
DODU_COMPONENT(ConnectionHelper);

namespace
{
constexpr Vec3 SignAboveHead(0, 0.25f, 0);
constexpr float SignDegreesPerSecond = -60;

/// A poor connection of our own says nothing about the opponent's, so it hides theirs.
Connection ConnectionToShow(bool local)
{
    // Without a match the connection counts as normal, which hides the sign.
    const auto match = MatchManager::Instance();
    if (!match)
        return Connection::Normal;
    if (local)
        return match->LocalConnection();
    return match->LocalConnection() == Connection::Normal ? match->RemoteConnection() : Connection::Normal;
}
}

void ConnectionHelper::SetLow()
{
    connectionRender->GetMaterial().color = Color::Hex(0xFFEB04);
}

void ConnectionHelper::SetVeryLow()
{
    connectionRender->GetMaterial().color = Color::Hex(0xFF0000);
}

void ConnectionHelper::Describe(Fields& fields)
{
    DODU_BIND(fields, connectionRender);
}

void CharacterBaseHelper::Describe(Fields& fields)
{
    DODU_BIND(fields, head, root, headContainer, connectionHelper);
}

void CharacterBaseHelper::OnUpdate()
{
    UpdateConnection();
}

void CharacterBaseHelper::UpdateConnection()
{
    const Connection connection = ConnectionToShow(local);
    connectionHelper->SetActive(connection != Connection::Normal);
    if (connection == Connection::Low)
        connectionHelper->SetLow();
    if (connection == Connection::VeryLow)
        connectionHelper->SetVeryLow();

    // The angle grows with the time of the frame, so the frame rate does not change the speed: at
    // 60 degrees a second a full turn takes six seconds.
    rot.y += SignDegreesPerSecond * Time::Delta();
    // The offset is not turned with the head, so the sign stays upright above a head that tilts.
    connectionHelper->GetObject().SetPosition(head->Position() + SignAboveHead);
    connectionHelper->GetObject().SetRotation(FromEuler(rot));
}
}
