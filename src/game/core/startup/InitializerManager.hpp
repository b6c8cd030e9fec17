#pragma once

#include "engine/Api.hpp"

namespace Ferrowind
{
class Services;

/// Starts the game: makes the managers that need no remote data, then runs the chain of those that do.
class InitializerManager : public Component
{
public:
    explicit InitializerManager(Services& services) : services(services) {}

    /// The game's entry. `services` must outlive the engine. A second call does nothing.
    static void RuntimeInitialize(Services& services);

    static Ref<InitializerManager> Instance() { return instance; }

    /// False while a chain runs. Scene controllers and widgets wait for it before they set themselves up.
    static bool InitializeComplete() { return instance && instance->initializeComplete; }

    /// Runs the chain again, by way of the splash scene; without `auth` it keeps the account that is signed in.
    void Reinitialize(bool auth);

    /// Loads the avatars and the player again.
    void ReloadAvatar();

    Services& GetServices() const { return services; }

private:
    static void InstanceNW();
    Routine InitializeCR(bool auth);
    Routine ReloadAvatarCR();
    void RunChain(Routine routine);

    static inline Ref<InitializerManager> instance;

    Services& services;
    RoutineHandle chain;
    bool initializeComplete = false;
};

/// Waits until start-up has completed: `co_await StartUp();`
Until StartUp();
}
