#include "game/combat/view/CombatRefereeView.hpp"

#include "game/combat/Fight.hpp"
#include "game/combat/arena/GymManager.hpp"
#include "game/match/MatchUtil.hpp"

namespace Ferrowind
{
using namespace Fight;
using enum CharacterRefereeHelper::Type;

Routine CombatRefereeView::Load()
{
    characterRefereeHelper = co_await GymManager::Instance()->LoadReferee();
}

void CombatRefereeView::PlayRefereeCombatAnimation()
{
    if (const auto referee = characterRefereeHelper)
        referee->PlayCombat([referee] { referee->PlayIDLE(); });
}

CombatRefereeView::Signals CombatRefereeView::ScoreSignals(bool local, int points, int advantages)
{
    const auto two = local ? Local2P : Remote2P;
    const auto three = local ? Local3P : Remote3P;
    const auto four = local ? Local4P : Remote4P;
    std::map<int, Signals> byPoints{{2, {two}},        {3, {three}},     {4, {four}},
                                    {5, {two, three}}, {6, {two, four}}, {7, {three, four}}};
    Signals signals = byPoints[points];
    if (advantages > 0)
        signals.push_back(local ? LocalA : RemoteA);
    return signals;
}

void CombatRefereeView::SignalPenalties(const std::vector<bool>& penalised)
{
    Signals signals;
    for (const bool local : penalised)
        signals.push_back(local ? LocalP : RemoteP);
    for (const bool local : penalised)
        std::ranges::copy(ScoreSignals(!local, Result(local).pp, Result(local).pa), std::back_inserter(signals));
    Signal(std::move(signals));
}

Routine CombatRefereeView::PlayRefereeAnimation()
{
    using namespace MatchUtil;
    const std::optional<bool> winner = ClashWinner();
    const Signals signals = winner ? ScoreSignals(*winner, GetPoints(*winner), GetAdvantages(*winner)) : Signals();
    Signal(signals);
    co_await Seconds(signals.empty() ? Constants::WAIT_TIME_AFTER_SHOW_FEEDBACK_NO_CLASH_OR_DRAW
                                     : Constants::WAIT_TIME_AFTER_REFEREE_ANIMATION);
}

void CombatRefereeView::Signal(Signals signals)
{
    if (signals.empty() || !characterRefereeHelper)
        return;
    signalling.Stop();
    signalling = StartRoutine(PlayPointAdvantageRefereeCR(std::move(signals)));
}

Routine CombatRefereeView::PlayPointAdvantageRefereeCR(Signals signals)
{
    for (const auto signal : signals)
    {
        Future<> given;
        characterRefereeHelper->PlayPointAdvantage(signal, given.Resolver());
        co_await given;
    }
    characterRefereeHelper->PlayIDLE();
}
}
