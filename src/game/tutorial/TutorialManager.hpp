#pragma once

#include "game/core/Manager.hpp"
#include "game/core/widgets/HolderLayer.hpp"
#include "game/tutorial/TutorialModals.hpp"
#include "records/Enums.hpp"
#include "records/Json.hpp"
#include "records/Tutorial.hpp"

#include <set>

namespace Ferrowind
{
/// How the next tutorial fight begins.
struct TutorialEnviroment
{
    Situation situation = Situation::Standing;
    Position position = Position::All;
    int rounds = 12;
    int level = 1;
    int biotype = 0;
};

/// Owns the record of finished tutorials, and the layer of step dialogs that lies over every scene and under the
/// popups.
class TutorialManager : public Manager<TutorialManager>
{
public:
    static constexpr auto templateAddress = "Manager/Tutorial/TutorialManager.xml";

    Routine InitializeCR();

    bool IsFinished(Tutorial key) const { return key == Tutorial::None || tutorialData.contains(key); }

    /// Tells the server, applies what it grants, and gives its whole reply. Giving up after a failure quits the game.
    Task<Json> FinishTutorial(Tutorial key);

    /// Whether a dialog of that name has been shown in this run; from now on it has.
    bool MarkSeen(const std::string& dialogName) { return !tutorialTypes.insert(dialogName).second; }

    /// Forgets what was finished and what was seen.
    void Clear();

    void SetEnviroments(const TutorialEnviroment& value) { enviroment = value; }
    const TutorialEnviroment& Enviroment() const { return enviroment; }

    /// Opens the step dialog whose template has that name, by default the name of its class. The first dialog of a run
    /// decides whether the scene is dimmed.
    template <class T>
    Ref<T> ShowModal(bool showOverlay, const std::string& name = TypeName<T>())
    {
        const Template source = Content::Current().LoadTemplate("Manager/Tutorial/Modal/" + name + ".xml");
        return ShowModal<T>(showOverlay, source, name);
    }

    /// The same for a dialog that shares its template with others.
    template <class T>
    Ref<T> ShowModal(bool showOverlay, const Template& source, const std::string& name)
    {
        const Ref<T> modal = source.Instantiate<T>(popupHolder);
        modal->GetObject().SetName(name);
        Open(modal, showOverlay);
        return modal;
    }

    const std::vector<Ref<TutorialBaseModal>>& OpenModals() const { return modals; }

    /// Both lie above the dimming and the dialogs, the over holder on top.
    HolderLayer& OverHolder() const { return *overHolder; }
    HolderLayer& UnderHolder() const { return *underHolder; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void Open(const Ref<TutorialBaseModal>& modal, bool showOverlay);
    void RemoveModal(Ref<TutorialBaseModal> modal);

    Ref<Widget> overlayCanvasGroup;
    Ref<Widget> popupHolder;
    Ref<HolderLayer> overHolder;
    Ref<HolderLayer> underHolder;
    std::vector<Ref<TutorialBaseModal>> modals;
    std::set<Tutorial> tutorialData;
    std::set<std::string> tutorialTypes;
    TutorialEnviroment enviroment;
};
}
