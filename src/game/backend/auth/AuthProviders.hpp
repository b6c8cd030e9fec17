#pragma once

#include "engine/time/Routine.hpp"
#include "protocol/Envelope.hpp"

namespace Ferrowind
{
/// The kinds of sign-in. The number is saved in the preferences, and the server knows the outside ones by name.
NAMED_ENUM(AuthTypes, Device, Email, SocialNet, Google, Apple)

// Whatever its kind, an account is tied to this device by the device's id, and every later start signs in with that.
// A provider's operations answer with the server's sign-in reply or with the first failure, and show no dialog for it.
// Each success makes its account the one that requests are sent for.

class AuthManagerDeviceProvider
{
public:
    /// Makes an account when this device has none, if asked to.
    static Task<BackendReply> SignIn(bool createAccount = true);

    /// Ties this device to the signed-in account, taking it from any other.
    static Task<BackendReply> Link();
    static Task<BackendReply> SignOut();
};

/// A kind that has to be bound to this device before a start can use it.
class AuthManagerBoundProvider
{
public:
    explicit AuthManagerBoundProvider(AuthTypes kind) : kind(kind) {}

    AuthTypes Kind() const { return kind; }

    /// The sign-in at start-up.
    Task<BackendReply> SignIn() const;

    /// Forgets the binding.
    void SignOut() const;

protected:
    /// Moves this device to the account that `signIn` has opened, and saves the binding.
    Task<BackendReply> Bind(BackendReply signIn) const;

    AuthTypes kind;

private:
    std::string AuthCustomID() const;
    std::string PreferenceKey() const;
};

class AuthManagerEmailProvider : public AuthManagerBoundProvider
{
public:
    AuthManagerEmailProvider() : AuthManagerBoundProvider(AuthTypes::Email) {}

    /// An unknown address is added, with the password, to this device's account.
    Task<BackendReply> SignInEmail(std::string email, std::string password) const;

    static Task<BackendReply> ResetPassword(std::string email);

private:
    static Task<BackendReply> Create(Json login);
};

/// The social network and the two phone platforms, for which the player chooses a stand-in identity.
class AuthManagerOutsideProvider : public AuthManagerBoundProvider
{
public:
    /// `cancelCode` is what a sign-in fails with when no identity is to be had.
    AuthManagerOutsideProvider(AuthTypes kind, ErrorCode cancelCode)
        : AuthManagerBoundProvider(kind), cancelCode(cancelCode)
    {
    }

    /// Adds the identity to the signed-in account or, when it has an account of its own, moves over to that.
    Task<BackendReply> SignInOutside() const;

    ErrorCode CancelCode() const { return cancelCode; }

private:
    /// A code that serves one request.
    Task<BackendReply> GetAuthToken(std::string identity) const;

    ErrorCode cancelCode;
};
}
