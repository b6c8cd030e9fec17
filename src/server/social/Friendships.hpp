#pragma once

#include "server/dispatch/Call.hpp"

/// Who is friends with whom. Friendship is always mutual.
namespace Ferrowind::Server::Friendships
{
bool Exists(Database& db, const AccountId& one, const AccountId& other);
void Add(Database& db, const AccountId& one, const AccountId& other);
void Remove(Database& db, const AccountId& one, const AccountId& other);
}
