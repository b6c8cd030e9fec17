/*
 * Two small text helpers: one tells blank text from real text, the other finds the message for the
 * way a match ended.
 */
#include "game/core/util/CommonUtil.hpp"

#include "base/Strings.hpp"
#include "texts/fight_result_messsage.hpp"

namespace Ferrowind::CommonUtil
{
bool IsNotEmpty(std::string_view name)
{
    // Three spaces trim to nothing and count as empty; " a " does not.
    return !Strings::Trim(name).empty();
}

std::string GetMatchResultMessage(StateMatch winType)
{
    namespace Messages = Texts::fight_result_messsage;
    switch (winType)
    {
    case StateMatch::EndPoint: return Messages::end_points();
    case StateMatch::EndFinalized: return Messages::end_finalization();
    case StateMatch::EndSurrender: return Messages::end_surrender();
    case StateMatch::EndDisqualified: return Messages::end_disqualified();
    case StateMatch::EndDisconnection: return Messages::end_disconnect();
    default: return {};
    }
}
}
