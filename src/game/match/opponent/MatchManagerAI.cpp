/*
 * Answers each phase of the player on the computer's behalf. It listens to the local entity's
 * OnSync, which fires after the merge, so the player's model already holds that phase's values
 * when the answer is made. The answer is an ordinary message of the computer's entity and is
 * merged by its own Sync. Cards and chance values are drawn from the fight's dice.
 */
#include "game/match/opponent/MatchManagerAI.hpp"

#include "fight/opponent/ComputerPlay.hpp"
#include "game/match/MatchManager.hpp"
#include "records/rules/Sides.hpp"

namespace Ferrowind
{
namespace
{
std::string ChooseCard(const MatchManager& match, const MatchManagerModel& computer)
{
    const auto lesson = match.Type() == TypeMatch::PVT ? std::optional(match.GetTutorial()) : std::nullopt;
    Random random = match.Dice().Pick(computer.rd);
    const CardPtr card = ChooseComputerCard(computer, lesson, random);
    // No card gives an empty id, which StartRound sends as a pass.
    return card ? card->itemId : "";
}

ResolutionMatch Counterpart(ResolutionMatch result)
{
    return result == ResolutionMatch::None ? ResolutionMatch::Draw : Mirrored(result);
}
}

void MatchManagerAI::OnCreate()
{
    // OnSync holds a single function, so this replaces any handler set earlier.
    MatchManager::Instance()->LocalEntity()->OnSync = Guard([this](StateMatch state) { OnUpdateMatch(state); });
}

void MatchManagerAI::OnUpdateMatch(StateMatch state)
{
    const MatchManager& match = *MatchManager::Instance();
    const MatchManagerModel& player = match.LocalEntity()->model;
    MatchManagerEntity& computer = *GetComponent<MatchManagerEntity>();
    // Keeps the computer from announcing a phase it has already reached.
    if (computer.IsIn(state))
    {
        return;
    }
    switch (state)
    {
    case StateMatch::Lobby: computer.Lobby(); break;
    case StateMatch::ReadyToPlay: computer.ReadyToPlay(); break;
    case StateMatch::StartGame: computer.UpdateHand(); break;
    case StateMatch::StartRound: computer.StartRound(ChooseCard(match, computer.model)); break;
    case StateMatch::EndResolution: computer.EndResolution(player.et); break;
    case StateMatch::StartChance: computer.StartChance(); break;
    case StateMatch::EndChance: computer.EndChance(match.Dice().ChanceValue(computer.model.rd)); break;
    case StateMatch::EndRound: computer.EndRound(); break;
    case StateMatch::EndPoint: computer.EndPoint(Counterpart(player.rs), Counterpart(player.rr)); break;
    // The two sides must disagree: if the player reports true, the computer reports false.
    // EndDisqualified below works the same way.
    case StateMatch::EndFinalized: computer.EndFinalized(!player.fz); break;
    case StateMatch::EndSurrender: computer.EndSurrender(); break;
    case StateMatch::EndDisqualified: computer.EndDisqualified(!player.df); break;
    default: break;
    }
}
}
