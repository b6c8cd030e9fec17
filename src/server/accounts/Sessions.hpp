#pragma once

#include "server/dispatch/Call.hpp"

/// A session is one sign-in. An account keeps its latest few, and of all their tokens only fingerprints. A session
/// that goes unused for the days of the setting `sessionDays` ends; each use renews it.
namespace Ferrowind::Server::Sessions
{
/// Returns the new session's token.
std::string Start(Call& call, const AccountId& account);

/// Sets the call's account and session when its request carries a valid token of an account in good standing. A
/// session that another device has replaced names nobody, and the call learns why. A session in use is renewed now
/// and then, unless `renews` is false, when the session is only read.
void Identify(Call& call, bool renews = true);

/// Ends every session of the account, as when its password has been reset.
void EndAll(Database& db, const AccountId& account);

/// Makes the calling device the account's active one: every other session of the account ends.
void Activate(Call& call);

/// False once the account has been opened on another device.
bool IsActive(Call& call);

/// Lets the calling session into the relay of that application.
std::string IssueRelayToken(Call& call, std::string_view appId);

// A live session is one that was renewed since the given time, that no other device has replaced, and whose account
// is in good standing. Relay tokens and push tokens end with their session.

bool IsRelayTokenValid(Database& db, const AccountId& account, std::string_view appId, std::string_view token,
                       DateTime liveSince);

void SetPushToken(Call& call, std::string_view token);
/// The push tokens of the account's live sessions.
std::vector<std::string> PushTokenFingerprints(Database& db, const AccountId& account, DateTime liveSince);
/// The account whose live session holds the push token of this fingerprint; empty when none does.
std::string PushTokenHolder(Database& db, const std::string& fingerprint, DateTime liveSince);
/// Sessions renewed since then are live.
DateTime LiveSince(const Call& call);
}
