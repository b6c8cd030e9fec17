#include "game/core/util/CommonUtil.hpp"

#include "base/Strings.hpp"
#include "texts/fight_result_messsage.hpp"

#include <algorithm>

namespace Ferrowind::CommonUtil
{
namespace
{
constexpr std::size_t shortestPassword = 6;

bool IsMadeOf(std::string_view text, std::string_view signs)
{
    return !text.empty() && std::ranges::all_of(text, [signs](char letter) {
        const char lower = static_cast<char>(letter | 0x20);
        return (lower >= 'a' && lower <= 'z') || (letter >= '0' && letter <= '9') || signs.find(letter) != signs.npos;
    });
}

bool IsLocalPiece(std::string_view piece)
{
    return IsMadeOf(piece, "!#$%&'*+/=?^_`{|}~-");
}

bool IsDomainLabel(std::string_view label)
{
    return IsMadeOf(label, "-") && !label.starts_with('-') && !label.ends_with('-');
}
}

bool IsValidEmail(std::string_view email)
{
    const auto halves = Strings::Split(email, '@');
    if (halves.size() != 2)
        return false;
    const auto labels = Strings::Split(halves[1], '.');
    return std::ranges::all_of(Strings::Split(halves[0], '.'), IsLocalPiece) && labels.size() >= 2 &&
           std::ranges::all_of(labels, IsDomainLabel);
}

bool IsPasswordValid(std::string_view password)
{
    return Strings::Length(password) >= shortestPassword;
}

bool IsNotEmpty(std::string_view name)
{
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
