#include "server/Context.hpp"

namespace Ferrowind::Server
{
Context::Context(Setup setup)
    : Setup(std::move(setup)),
      db(dataFolder / "dodu.sqlite", disposable ? Database::Durability::None : Database::Durability::Full),
      random(seed),
      push(clock)
{
    if (!data)
        data = std::make_shared<GameData>(GameData::Load(contentFolder / "Server"));
}
}
