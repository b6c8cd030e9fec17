#pragma once

#include "engine/Api.hpp"
#include "engine/animation/Animator.hpp"

namespace Ferrowind
{
/// The referee. Between his signals he goes back and forth between waiting and small idle movements. Each request
/// ends the one before, whose callbacks are then never called.
class CharacterRefereeHelper : public Component
{
public:
    using Callback = std::function<void()>;

    /// Points, an advantage (A) or a penalty (P), for or against one side.
    // clang-format off
    enum class Type
    {
        Local2P, Remote2P, Local3P, Remote3P, Local4P, Remote4P, LocalA, RemoteA, LocalP, RemoteP
    };
    // clang-format on

    void PlayIDLE();
    void PlayWait();

    /// The gesture that starts the fight.
    void PlayCombat(Callback callback);

    /// `callback` comes when the signal is over, and `endCallback` halfway, when it has been seen.
    void PlayPointAdvantage(Type type, Callback callback, Callback endCallback = {});

    void Describe(Fields& fields) override;

private:
    /// Clips that are played in turn, and shuffled when all have been.
    struct Repertoire
    {
        std::vector<ClipPtr> clips;
        std::size_t next = 0;
    };

    void OnStart() override;

    void Perform(Routine routine);
    Routine CycleCR(bool idle);
    Routine SignalCR(ClipPtr clip, Callback callback, Callback endCallback);
    /// Fades to the clip, and gives the seconds that it lasts.
    float Play(const ClipPtr& clip);
    const ClipPtr& Take(Repertoire& repertoire);

    Ref<Animator> avatarAnimator;
    Repertoire waits;
    Repertoire idles;
    ClipPtr combatClip;
    std::array<ClipPtr, 10> signalClips;

    RoutineHandle playCR;
    int index = 0;       ///< Which of the animator's two states plays.
    bool noWait = false; ///< He has just moved, so the next clip is a waiting one.
    int seed = 0;
};

/// The place in an arena where the referee stands, with the looks that he may have there.
class RefereeHelper : public Component
{
public:
    /// Null when the template cannot be loaded.
    Task<Ref<CharacterRefereeHelper>> LoadReferee();

    void Describe(Fields& fields) override;

private:
    /// Names of templates in "Prefab/Referee".
    std::vector<std::string> types;
    Ref<Object> contentHolder;
};
}
