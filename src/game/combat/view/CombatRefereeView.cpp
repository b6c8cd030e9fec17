/*
 * Turns penalties and clash scores into lists of signs and has the referee show them one after
 * another. ScoreSignals and PenaltySignals only build the lists; PlayPointAdvantageRefereeCR plays
 * them. Penalty signs run under a stored handle, so a newer penalty or a score can stop them,
 * while score signs run without one. When no referee is loaded the signs are skipped, but the
 * pause after a clash remains.
 */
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
    // The callback holds its own reference to the referee, so it needs nothing from this view when
    // the gesture ends.
    if (const auto referee = characterRefereeHelper)
        referee->PlayCombat([referee] { referee->PlayIDLE(); });
}

CombatRefereeView::Signals CombatRefereeView::ScoreSignals(bool local, int points, int advantages)
{
    const auto two = local ? Local2P : Remote2P;
    const auto three = local ? Local3P : Remote3P;
    const auto four = local ? Local4P : Remote4P;
    // Scores of 5 to 7 are sums of two signs. Any other number outside the table, such as 0,
    // yields an empty list, so only an advantage can still add a sign. For the local side, 6
    // points and 2 advantages give Local2P, Local4P and a single LocalA.
    std::map<int, Signals> byPoints{{2, {two}},        {3, {three}},     {4, {four}},
                                    {5, {two, three}}, {6, {two, four}}, {7, {three, four}}};
    Signals signals = byPoints[points];
    if (advantages > 0)
        signals.push_back(local ? LocalA : RemoteA);
    return signals;
}

CombatRefereeView::Signals CombatRefereeView::PenaltySignals(const std::vector<bool>& penalised,
                                                             const std::array<Award, 2>& given)
{
    Signals signals;
    for (const bool local : penalised)
        signals.push_back(local ? LocalP : RemoteP);
    // What a penalty gives goes to the other side: first what the local side's gives, then the remote side's.
    for (const bool local : {true, false})
    {
        // Each entry has its own penalty sign, but a side's award is shown once however often the
        // side is listed. With {true, true} and 2 points and 1 advantage from the local side, the
        // list is LocalP, LocalP, RemoteA, Remote2P.
        if (std::ranges::count(penalised, local) == 0)
            continue;
        // Here the local side is index 0, the reverse of using the flag itself as the index.
        const Award& award = given[local ? 0 : 1];
        if (award.advantages > 0)
            signals.push_back(local ? RemoteA : LocalA);
        if (award.points > 0)
            signals.push_back(local ? Remote2P : Local2P);
    }
    return signals;
}

void CombatRefereeView::SignalPenalties(const std::vector<bool>& penalised)
{
    const auto award = [](bool local) { return Award{.points = Result(local).pp, .advantages = Result(local).pa}; };
    Signals signals = PenaltySignals(penalised, {award(true), award(false)});
    if (signals.empty() || !characterRefereeHelper)
        return;
    // Stopped first, or two routines would direct the same referee at once.
    penalties.Stop();
    penalties = StartRoutine(PlayPointAdvantageRefereeCR(std::move(signals)));
}

Routine CombatRefereeView::PlayRefereeAnimation()
{
    using namespace MatchUtil;
    const std::optional<bool> winner = ClashWinner();
    const Signals signals = winner ? ScoreSignals(*winner, GetPoints(*winner), GetAdvantages(*winner)) : Signals();
    Signal(signals);
    // The pause depends on the list, not on whether a referee showed it, so the fight keeps its
    // pace without one.
    co_await Seconds(signals.empty() ? Constants::WAIT_TIME_AFTER_SHOW_FEEDBACK_NO_CLASH_OR_DRAW
                                     : Constants::WAIT_TIME_AFTER_REFEREE_ANIMATION);
}

void CombatRefereeView::Signal(Signals signals)
{
    // With nothing to show, penalty signs still under way are left to finish.
    if (signals.empty() || !characterRefereeHelper)
        return;
    // The score's signs end the penalty's, and nothing that follows in the fight cuts them short.
    penalties.Stop();
    StartRoutine(PlayPointAdvantageRefereeCR(std::move(signals)));
}

// The list is taken by value because it is read again after each wait, when the caller's own may
// be gone.
Routine CombatRefereeView::PlayPointAdvantageRefereeCR(Signals signals)
{
    for (std::size_t index = 0; index < signals.size(); ++index)
    {
        Future<> given;
        if (index + 1 < signals.size())
        {
            characterRefereeHelper->PlayPointAdvantage(signals[index], given.Resolver());
        }
        else
        {
            // The last sign ends the list halfway through, and the referee goes back to idle when it is over.
            const Ref<CharacterRefereeHelper> referee = characterRefereeHelper;
            referee->PlayPointAdvantage(signals[index], [referee] { referee->PlayIDLE(); }, given.Resolver());
        }
        co_await given;
    }
}
}
