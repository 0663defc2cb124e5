/*
 * Follows scenes and dialogs through loading, switching and closing by writing events into one
 * shared trace. Traced roots note each call under their object's name, Noting makes handlers that
 * note a word, and the tests compare the resulting string, so the order of events is what is
 * checked. SceneFlow writes the scene assets and drives SceneManager, and Dialogs adds
 * DialogManager on top with Home as the scene beneath. Settle runs the engine until things are
 * finished and empties the trace, so each comparison covers just what happened since the last one.
 */
#include <gmock/gmock.h>

#include "base/errors.h"
#include "engine/assets/resources.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/describe.h"
#include "engine/ui/animator.h"
#include "engine/ui/canvas.h"
#include "presentation/scenes/animator_transitions.h"
#include "presentation/scenes/dialog_manager.h"
#include "presentation/scenes/scene_manager.h"
#include "presentation/scenes/wait_screen.h"
#include "presentation/tween/tweens.h"
#include "presentation_test.h"

namespace Quorin {
namespace {

using Engine::Ref;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Six frames at 60 a second: long enough to break in halfway, and short enough for several in a
// row to end within one Settle.
constexpr float ANIMATION_SECONDS = 0.1f;

// Events stand in it with one space between them. Reading it directly leaves it filled, so a test
// that goes on comparing empties it through exchange or Settle.
Base::Static<std::string> trace;

void Note(const std::string& event) {
    *trace += (trace->empty() ? "" : " ") + event;
}

SceneLoadedHandler Noting(const std::string& event) {
    return [event](const Engine::Scene&) { Note(event); };
}

/// Notes what happens to it, under its object's name, and takes a moment to come and go.
template <class Root>
class Traced : public Root, public ISelfAnimatible {
public:
    static void Describe(Base::TypeBuilder<Traced>& type) { type.template Extends<RootObject>(); }

    void AnimateIn(Base::Action onCompleted) override { Animate("in", onCompleted); }
    void AnimateOut(Base::Action onCompleted) override { Animate("out", onCompleted); }

    // The root's own handling comes first, so the note stands after whatever that does. Data other
    // than an int makes the any_cast throw, so the tests pass an int or nothing.
    void OnLoaded(const std::any& data) override {
        Root::OnLoaded(data);
        Tell(data.has_value() ? "loaded:" + std::to_string(std::any_cast<int>(data)) : "loaded");
    }

protected:
    void Tell(const std::string& event) { Note(this->Owner().Name() + "." + event); }

private:
    // The event is noted at the start, and the callback runs a tenth of a second later. The trace
    // therefore shows when an animation began, and its end shows through the transition's
    // completed handler.
    void Animate(const std::string& event, const Base::Action& onCompleted) {
        using namespace QuorinTween;
        Tell(event);
        RunTween(*this, Sequence{Delay(ANIMATION_SECONDS), InvokeAction(onCompleted)});
    }
};

struct TestScreen : Traced<SceneScreen> {
    // The request to pass the key on is made before the throw, so with both flags set the press
    // has already been handed on when the handler fails.
    void OnBackButtonPressed() override {
        Tell("back");
        if (passesBackOn) {
            ExitFromTheNextScene();
        }
        if (failsOnBack) {
            throw Base::Error("back failed");
        }
    }

    bool passesBackOn = false;
    bool failsOnBack = false;
};

struct TestDialog : Traced<Dialog> {
    void OnShown() override { Tell("shown"); }
    void OnBeforeDestroy() override { Tell("destroy"); }
};

struct Spinner : Traced<WaitScreen> {
    // Gives Show and Hide the scene that belongs to this type; the test writes an asset of the
    // same name.
    static constexpr SceneNameAttribute SCENE_NAME{"Spinner"};
};

struct Hourglass : Traced<WaitScreen> {
    static constexpr SceneNameAttribute SCENE_NAME{"Hourglass"};
};

class SceneFlow : public Testing::PresentationTest {
protected:
    // The types have to be registered before a scene that names them is loaded, and the cameras
    // have to be on the host before a canvas asks for one.
    SceneFlow() {
        Base::RegisterType<TestScreen, RootObject>("TestScreen");
        Base::RegisterType<TestDialog, RootObject>("TestDialog");
        Base::RegisterType<Spinner, RootObject>("Spinner");
        Base::RegisterType<Hourglass, RootObject>("Hourglass");
        host.worldCamera = Make<Engine::Camera>();
        host.dialogCamera = Make<Engine::Camera>();
        WriteScene("Home", "Home", "TestScreen");
        WriteScene("Options", "Options", "TestScreen");
    }

    // The extra components go in front of the root component, so their text must end with a comma.
    // The child Content is what the animator clips move and what SlideOf reads.
    void WriteScene(const std::string& scene, const std::string& object, const std::string& rootType,
                    const std::string& moreComponents = "") {
        WriteAsset("scenes/" + scene + ".json",
                   R"({"name": ")" + object +
                       R"(", "rect": "fill", "components": [{"type": "Engine.Canvas"},)" + moreComponents +
                       R"({"type": ")" + rootType +
                       R"(", "Canvas": "."}], "children": [{"name": "Content"}]})");
    }

    Ref<TestScreen> Open(const std::string& name) {
        const Transition transition = SelfAnimatibleInTransition(name);
        scenes.LoadScene(transition);
        // Settle's result is dropped here, so a test starts with an empty trace after opening a
        // scene.
        Settle();
        return transition->Root().As<TestScreen>();
    }

    /// Lets everything finish, and returns what happened since the last time.
    std::string Settle() {
        StepSeconds(1);
        return std::exchange(*trace, {});
    }

    void PressBack() {
        Engine::Input::PressKey(Engine::Key::Escape);
        Step();
    }

    // The manager names its scenes with a number, such as Home_01, and the underscore tells them
    // from other scenes. The order is that of the engine's list.
    static std::vector<std::string> NumberedScenes() {
        std::vector<std::string> names;
        for (const Engine::Scene& scene : Engine::Scenes::All()) {
            if (scene.Name().find('_') != std::string::npos) {
                names.push_back(scene.Name());
            }
        }
        return names;
    }

    SceneManager& scenes = *SceneManager::Instance();
};

TEST_F(SceneFlow, ASceneAnimatesInBeforeItGetsItsRecord) {
    const Transition transition = SelfAnimatibleInTransition("Home", 7, Noting("completed"));
    // OnDataLoaded is subscribed from inside the Loaded handler and still fires, which shows that
    // Loaded comes before the root gets its data.
    transition->Loaded.Add([root = Ref(*transition)](const Engine::Scene& scene) {
        Note(scene.Name());
        root->Root()->OnDataLoaded.Add([](RootObject&) { Note("data"); });
    });
    scenes.LoadScene(transition);
    Step();
    EXPECT_EQ(*trace, "");
    Step();
    // Nothing is noted in the first frame, and the whole arrival falls into the second. The record
    // 7 is handed over while the animation has only begun, and "completed" waits for its end.
    EXPECT_EQ(std::exchange(*trace, {}), "Home.in Home_01 Home.loaded:7 data");
    EXPECT_EQ(transition->Root()->Canvas->GetCamera(), host.worldCamera);
    EXPECT_EQ(transition->Root()->Canvas->PlaneDistance(), 0);
    EXPECT_EQ(Settle(), "completed");
}

TEST_F(SceneFlow, ScenesTakeTheLowestFreeNumber) {
    const Transition first = ImmediateSceneTransition("Options");
    scenes.LoadScene(first);
    scenes.LoadScene(ImmediateSceneTransition("Options"));
    Settle();
    EXPECT_THAT(NumberedScenes(), ElementsAre("Options_01", "Options_02"));

    scenes.UnloadScene(SelfAnimatibleOutTransition(first->Scene()));
    // The scene leaves the list as soon as its unloading starts, although its objects stay until
    // the animation out has finished.
    EXPECT_THAT(scenes.CurrentOpenedScenes(), ElementsAre("Options"));
    Settle();
    EXPECT_FALSE(first->Root());
    Open("Options");
    // Number 01 is free again and is taken in place of 03. The new scene comes last in the list in
    // spite of its lower number.
    EXPECT_THAT(NumberedScenes(), ElementsAre("Options_02", "Options_01"));

    scenes.UnloadAll<TestScreen>();
    PressBack();
    // Neither an animation nor a back event is noted: the screens are dropped at once, and the key
    // finds no root.
    EXPECT_EQ(Settle(), "");
    EXPECT_THAT(NumberedScenes(), IsEmpty());
}

TEST_F(SceneFlow, EachKindOfSwitchKeepsItsOrder) {
    using enum SceneManager::TransitionType;
    // "left" and "came" mark the ends of the two transitions. In SameTime both start together; in
    // Sequentially "left" stands before the new scene's first event; in LoadNewFirst the old scene
    // stays until "came".
    const std::pair<SceneManager::TransitionType, const char*> cases[] = {
        {SameTime, "Home.out Options.in Options.loaded left came"},
        {Sequentially, "Home.out left Options.in Options.loaded came"},
        {LoadNewFirst, "Options.in Options.loaded came Home.out left"},
    };
    for (const auto& [type, expected] : cases) {
        // Home has to be opened anew in every round because the switch before has unloaded it.
        const auto home = Open("Home");
        scenes.SwitchScene(SelfAnimatibleOutTransition(home->Owner().GetScene(), Noting("left")),
                           SelfAnimatibleInTransition("Options", {}, Noting("came")), type);
        EXPECT_EQ(Settle(), expected);
        EXPECT_FALSE(home);
    }
}

TEST_F(SceneFlow, TheBackKeyReachesTheNewestRootAndThoseItPassesItTo) {
    const auto home = Open("Home");
    const auto options = Open("Options");
    PressBack();
    EXPECT_EQ(Settle(), "Options.back");

    // The host refuses the key now, and the press is dropped rather than kept for later.
    host.isTouchActive = false;
    PressBack();
    EXPECT_EQ(Settle(), "");

    host.isTouchActive = true;
    home->passesBackOn = options->passesBackOn = true;
    PressBack();
    EXPECT_EQ(Settle(), "Options.back Home.back");
    // Home passed the key on as well with no root left below it, and the request must not survive
    // into the next press.
    EXPECT_FALSE(scenes.InvokeBackActionThrough);

    home->passesBackOn = false;
    options->failsOnBack = true;
    PressBack();
    // Options throws after asking to pass the key on, so Home still gets it and the error ends up
    // in the log.
    EXPECT_EQ(Settle(), "Options.back Home.back");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("back failed")));
    options->passesBackOn = options->failsOnBack = false;
    PressBack();
    EXPECT_EQ(Settle(), "Options.back") << "a failed press leaves nothing behind";

    // A root destroyed without a transition must also drop out of the back order.
    Engine::Destroy(options->Owner());
    Step();
    PressBack();
    EXPECT_EQ(Settle(), "Home.back");
}

TEST_F(SceneFlow, MisuseAndFailingHandlersAreLoggedAndStallNothing) {
    scenes.LoadScene(ImmediateSceneTransition());
    scenes.UnloadScene(ImmediateSceneTransition("Home_01"));
    scenes.LoadScene(
        ImmediateSceneTransition("Home", {}, [](const Engine::Scene&) { throw Base::Error("broken"); }));
    scenes.LoadScene(ImmediateSceneTransition("Options", {}, Noting("came")));
    // The empty name and the scene that was never loaded add nothing to the trace. Home's handler
    // throws, yet Options behind it still loads and completes. Immediate transitions note no "in".
    EXPECT_EQ(Settle(), "Home.loaded Options.loaded came");
    EXPECT_THAT(TakeErrors(), ElementsAre("Scene Manager: Trying to open a scene with empty name!",
                                          "Scene Manager: Trying to unload not loaded scene (Home_01)!",
                                          HasSubstr("broken")));
}

TEST_F(SceneFlow, AMeshOfALeftSceneIsFreedAndOneTheNextSceneHoldsIsKept) {
    WriteAsset("Own.json", R"({"type": "Engine.Mesh"})");
    WriteAsset("Shared.json", R"({"type": "Engine.Mesh"})");
    const std::string holdsShared = R"({"type": "Engine.MeshFilter", "mesh": "Shared"},)";
    WriteScene("Left", "Left", "TestScreen", R"({"type": "Engine.MeshFilter", "mesh": "Own"},)");
    WriteScene("Right", "Right", "TestScreen", holdsShared);
    const auto left = Open("Left");
    // The component stands alone in its list here, so the comma that WriteScene needs is cut off.
    // The copy placed under Left makes the scene being left hold Shared too.
    Instantiate(Build(R"({"components": [)" + holdsShared.substr(0, holdsShared.size() - 1) + "]}"),
                left->GetTransform());
    // Weak pointers, because a shared one held by the test would itself keep the mesh alive and
    // prove nothing.
    const std::weak_ptr<Engine::Asset> own = Engine::Resources::LoadAsset("Own");
    const std::weak_ptr<Engine::Asset> shared = Engine::Resources::LoadAsset("Shared");

    scenes.SwitchScene(SelfAnimatibleOutTransition(left->Owner().GetScene()),
                       SelfAnimatibleInTransition("Right"), SceneManager::TransitionType::Sequentially);
    EXPECT_EQ(Settle(), "Left.out Right.in Right.loaded");
    EXPECT_TRUE(own.expired());
    ASSERT_FALSE(shared.expired());
    // Loading by name again has to give the same object. A second copy would mean that the cache
    // had dropped a mesh still in use.
    EXPECT_EQ(Engine::Resources::LoadAsset("Shared"), shared.lock());
}

TEST_F(SceneFlow, NoManagerIsMadeWhileTheGameShutsDown) {
    host.isShuttingDown = true;
    // The scene manager was made with the fixture, before the flag was set, and is still found on
    // the core object. The dialog manager has not been asked for yet, so none is made.
    EXPECT_FALSE(DialogManager::Instance());
    EXPECT_EQ(SceneManager::Instance(), host.CoreObject().GetComponent<SceneManager>());
}

TEST_F(SceneFlow, AnimatorTransitionsWithoutAnAnimatorComplainAndFinish) {
    const Transition in = AnimationInTransition("Home", {}, "Show", Noting("came"));
    scenes.LoadScene(in);
    // Home has no animator, so each transition logs one error and completes at once, with its
    // handler called, so that nothing waits for a clip.
    EXPECT_EQ(Settle(), "Home.loaded came");
    scenes.UnloadScene(AnimationOutTransition(in->Scene(), "Hide", Noting("left")));
    EXPECT_EQ(Settle(), "left");
    EXPECT_THAT(TakeErrors(), ElementsAre("Scene (Home): Animator not found, but required for transition!",
                                          "Doalog (Home): Animator not found, but required for transition!"));
}

/// Each of its clips takes half a second; showing slides the object from x = 100 to 0, and hiding back.
constexpr const char* ANIMATOR = R"({"type": "Engine.Animator", "clips": [
    {"name": "Show", "seconds": 0.5, "endMessage": "SetHidedFalse",
     "tracks": [{"target": "Content", "property": "X", "curve": [[0, 100], [0.5, 0]]}]},
    {"name": "Hide", "seconds": 0.5, "endMessage": "SetHidedTrue",
     "tracks": [{"target": "Content", "property": "X", "curve": [[0, 0], [0.5, 100]]}]}]},)";

// Child 0 is the Content object that WriteScene puts into its scenes.
float SlideOf(const Ref<RootObject>& root) {
    return root->GetTransform().Child(0).LocalPosition().x;
}

TEST_F(SceneFlow, AnimatorTransitionsLastAsLongAsTheirClips) {
    WriteScene("Slide", "Slide", "TestScreen", ANIMATOR);
    const Transition in = AnimationInTransition("Slide", {}, "Show", Noting("came"));
    scenes.LoadScene(in);
    StepSeconds(0.4f);
    // After 0.4 of the clip's 0.5 seconds the scene has its data, but the transition has not
    // completed.
    EXPECT_EQ(std::exchange(*trace, {}), "Slide.loaded");
    EXPECT_EQ(Settle(), "came");
    EXPECT_EQ(SlideOf(in->Root()), 0);
    // The animator is switched off when the clip is done, and the unloading below has to be able
    // to play "Hide" all the same.
    EXPECT_FALSE(in->Root()->Animator->IsEnabled());

    scenes.UnloadScene(AnimationOutTransition(in->Scene(), "Hide", Noting("left")));
    StepSeconds(0.4f);
    EXPECT_GT(SlideOf(in->Root()), 50);
    EXPECT_EQ(Settle(), "left");
    EXPECT_FALSE(in->Root());
}

TEST_F(SceneFlow, ATemporarySceneAndItsMainScreenTakeTurns) {
    WriteScene("Slide", "Slide", "TestScreen", ANIMATOR);
    const auto main = Open("Slide");
    const Transition in = TemporaryInTransition("Slide", *main, "Hide", "Show", {}, Noting("came"));
    scenes.LoadScene(in);
    StepSeconds(0.4f);
    // The main screen hides first. The temporary one is already loaded but waits at its starting
    // place of 100 until the main screen's half second is over.
    EXPECT_GT(SlideOf(main), 50);
    EXPECT_EQ(SlideOf(in->Root()), 100);
    StepSeconds(0.4f);
    // 0.8 seconds is still short of the two clips' 0.5 + 0.5, so "came" is not there yet.
    EXPECT_EQ(std::exchange(*trace, {}), "Slide.loaded");
    EXPECT_EQ(Settle(), "came");
    EXPECT_EQ(SlideOf(in->Root()), 0);

    scenes.UnloadScene(TemporaryOutTransition(in->Scene(), *main, "Show", "Hide", Noting("left")));
    StepSeconds(0.4f);
    EXPECT_GT(SlideOf(in->Root()), 50);
    // On the way back the order turns: the main screen stays hidden at 100 until the temporary one
    // has slid out.
    EXPECT_EQ(SlideOf(main), 100);
    StepSeconds(0.4f);
    EXPECT_EQ(*trace, "");
    EXPECT_EQ(Settle(), "left");
    EXPECT_EQ(SlideOf(main), 0);
}

TEST_F(SceneFlow, TemporaryTransitionsWithoutAnAnimatorComplainAndStillFinish) {
    WriteScene("Slide", "Slide", "TestScreen", ANIMATOR);
    const struct {
        const char* main;
        const char* temporary;
    } cases[] = {{"Slide", "Home"}, {"Home", "Slide"}};
    // Each round leaves one side without an animator, first the temporary scene and then the main
    // screen. Either way the transitions in and out log one error each, finish, and leave the main
    // screen not hidden.
    for (const auto& [mainName, temporaryName] : cases) {
        const auto main = Open(mainName);
        const Transition in = TemporaryInTransition(temporaryName, *main, "Hide", "Show", {}, Noting("came"));
        scenes.LoadScene(in);
        EXPECT_EQ(Settle(), std::string(temporaryName) + ".loaded came") << temporaryName;

        scenes.UnloadScene(TemporaryOutTransition(in->Scene(), *main, "Show", "Hide", Noting("left")));
        EXPECT_EQ(Settle(), "left") << temporaryName;
        EXPECT_FALSE(in->Root()) << temporaryName;
        EXPECT_FALSE(main->IsHided) << temporaryName;
        const std::string error = "Scene (Home): Animator not found, but required for transition!";
        EXPECT_THAT(TakeErrors(), ElementsAre(error, error)) << temporaryName;
    }
}

TEST_F(SceneFlow, AWaitScreenShowsOnceAndFinishesComingInBeforeItLeaves) {
    using In = SelfAnimatibleInTransition;
    using Out = SelfAnimatibleOutTransition;
    WriteScene("Spinner", "Spinner", "Spinner");
    WriteScene("Hourglass", "Hourglass", "Hourglass");
    // Hiding a screen that is not shown does nothing, and the second Show of Spinner below opens
    // no second scene.
    WaitScreen::Hide<Spinner>();
    WaitScreen::Show<Spinner, In, Out>();
    WaitScreen::Show<Spinner, In, Out>();
    WaitScreen::Show<Hourglass, In, Out>();
    WaitScreen::Hide<Hourglass>();
    // Hourglass is hidden before it has loaded, yet it comes in completely and only then goes out.
    EXPECT_EQ(Settle(), "Spinner.in Spinner.loaded Hourglass.in Hourglass.loaded Hourglass.out");
    EXPECT_THAT(NumberedScenes(), ElementsAre("Spinner_01"));
    EXPECT_THAT(scenes.CurrentOpenedScenes(), ElementsAre("Spinner"));
    EXPECT_EQ(Engine::FindComponent<Spinner>()->Canvas->PlaneDistance(), -30);
    // WaitScreen itself is refused; a type derived from it is needed. The inner parentheses keep
    // the macro from splitting the template arguments at their commas.
    EXPECT_THROW((WaitScreen::Show<WaitScreen, In, Out>()), Base::NotImplementedError);
}

class Dialogs : public SceneFlow {
protected:
    // The shade is assigned before a dialog can open, and Home is opened last so that a back press
    // with no dialog left has a root to reach.
    Dialogs() {
        dialogs.Shade = Make<DialogShade>();
        for (const std::string name : {"A", "B", "C"}) {
            WriteScene(name + "Dialog", name, "TestDialog");
        }
        Open("Home");
    }

    /// Its result is noted as "A=default".
    static std::shared_ptr<DialogIntention> Ask(const std::string& name) {
        // The name is captured by value because the result arrives long after Ask has returned.
        // The sender is empty when a dialog is cancelled before it opened, and then "(unopened)"
        // is noted.
        const auto noteResult = [name](const Ref<Dialog>& sender, const DialogResult& result) {
            Note(name + (sender ? "=" : "(unopened)=") + result.value_or("none"));
        };
        return DialogIntention::Create(
            {.name = name + "Dialog", .onResult = noteResult, .defaultResult = "default"});
    }

    // Opens the dialog, waits until it stands, and drops what was noted on the way. A dialog shown
    // before it is hidden by then.
    std::shared_ptr<DialogIntention> Show(const std::string& name) {
        const auto intention = Ask(name);
        dialogs.OpenDialog(intention);
        Settle();
        return intention;
    }

    // Compares the whole trace after a back press, so the trace must have been emptied before.
    // Home answering the key shows that no dialog still catches it.
    void ExpectNoDialogLeft() {
        EXPECT_FALSE(dialogs.Shade->IsShown());
        EXPECT_FALSE(host.isMusicMuffled);
        EXPECT_FALSE(scenes.IsDialogOpened());
        EXPECT_EQ(dialogs.TotalDialogs(), 0);
        EXPECT_THAT(NumberedScenes(), ElementsAre("Home_01"));
        PressBack();
        EXPECT_EQ(Settle(), "Home.back");
    }

    DialogManager& dialogs = *DialogManager::Instance();
};

TEST_F(Dialogs, ADialogLivesOverTheShadeAndHandsBackItsResult) {
    auto intention = Ask("A");
    intention->InTransition->Completed.Add(Noting("opened"));
    intention->OutTransition->Completed.Add(Noting("closed"));
    Dialog::OnHideDialog->Add([](Dialog&) { Note("hiding"); });
    dialogs.QueueDialog(intention);
    // Shade, music and the opened flag change within the call, before the dialog's scene has
    // loaded.
    EXPECT_TRUE(dialogs.Shade->IsShown() && host.isMusicMuffled && scenes.IsDialogOpened());
    EXPECT_EQ(Settle(), "A.in A.loaded A.shown opened");
    EXPECT_EQ(intention->Dialog->Canvas->GetCamera(), host.dialogCamera);
    EXPECT_EQ(intention->Dialog->Canvas->PlaneDistance(), -15);

    intention->Dialog->Close(Dialog::RES_POSITIVE);
    // They change back as soon as Close is called, while the dialog still has its animation out
    // before it.
    EXPECT_FALSE(dialogs.Shade->IsShown() || host.isMusicMuffled || scenes.IsDialogOpened());
    // The test gives up its own pointer, so the check after Settle shows that the managers keep
    // none of a closed dialog.
    const std::weak_ptr<DialogIntention> watched = std::exchange(intention, nullptr);
    EXPECT_EQ(Settle(), "hiding A.out closed A.destroy A=POSITIVE");
    EXPECT_TRUE(watched.expired());
    ExpectNoDialogLeft();
}

TEST_F(Dialogs, SoundsAreTheDefaultUnlessNamedOrEmpty) {
    DialogIntention::Create({.name = "ADialog", .inSfx = "Audio/SFX/pop"});
    DialogIntention::Create({.name = "ADialog", .outSfx = ""});
    // "close" is the default of the first intention, which names only its inSfx, and "open" is the
    // default of the second, which leaves its inSfx out.
    EXPECT_THAT(host.requestedClips, ElementsAre("Audio/SFX/pop", "close", "open"));
}

TEST_F(Dialogs, AnOpenedDialogGoesFirstThenTheHiddenOneAndThenTheQueued) {
    const auto first = Show("A");
    dialogs.QueueDialog(Ask("C"));
    dialogs.OpenDialog(Ask("B"));
    EXPECT_EQ(Settle(), "A.out B.in B.loaded B.shown");
    // A is only hidden: its object is inactive but kept, so it can return with its state.
    EXPECT_FALSE(first->Dialog->Owner().IsActive());
    EXPECT_EQ(dialogs.TotalDialogs(), 2);

    // A comes back without a second "loaded", since its scene was never unloaded. C has waited in
    // the queue behind it and loads only now.
    for (const char* expected :
         {"B.out B.destroy B=default A.in A.shown", "A.out A.destroy A=default C.in C.loaded C.shown"}) {
        PressBack();
        // Checked right after the press: the shade and the muffled music stay on from one dialog
        // to the next.
        EXPECT_TRUE(dialogs.Shade->IsShown() && host.isMusicMuffled);
        EXPECT_EQ(Settle(), expected);
    }
    PressBack();
    Settle();
    ExpectNoDialogLeft();
}

TEST_F(Dialogs, ADialogThatIsStillLoadingIsNotHidden) {
    dialogs.OpenDialog(Ask("A"));
    dialogs.OpenDialog(Ask("B"));
    EXPECT_TRUE(WasLogged("while another dialog is still loading! (ADialog)"));
    // B waits until A is closed instead of pushing it aside, so there is no "A.out" here.
    EXPECT_EQ(Settle(), "A.in A.loaded A.shown");
    PressBack();
    EXPECT_EQ(Settle(), "A.out A.destroy A=default B.in B.loaded B.shown");
}

TEST_F(Dialogs, OnlyTheFirstCloseCounts) {
    const auto dialog = Show("A")->Dialog;
    dialog->Close(Dialog::RES_POSITIVE);
    // Two frames into an animation of six, the dialog is still there to receive the second Close
    // and the key.
    Step(2);
    dialog->Close(Dialog::RES_NEGATIVE);
    PressBack();
    // Just one result is handed out, the first one. The key is swallowed as well, as no
    // "Home.back" follows.
    EXPECT_EQ(Settle(), "A.out A.destroy A=POSITIVE");
    ExpectNoDialogLeft();
}

TEST_F(Dialogs, TheBackKeyAtAnyMomentClosesExactlyOneDialog) {
    // A going out and B coming in take a tenth of a second each, so 24 frames reach from before
    // the change to after it has settled.
    for (int frames = 0; frames < 25; ++frames) {
        SCOPED_TRACE(frames);
        Show("A");
        dialogs.OpenDialog(Ask("B"));
        Step(frames);
        PressBack();
        const std::string first = Settle();
        EXPECT_EQ(std::ranges::count(first, '='), 1) << first;
        EXPECT_TRUE(dialogs.Shade->IsShown() && host.isMusicMuffled);
        PressBack();
        // Which of the two closes first depends on the moment of the press, so both results are
        // looked for in the joined traces.
        EXPECT_THAT(first + Settle(), testing::AllOf(HasSubstr("A=default"), HasSubstr("B=default")));
        ExpectNoDialogLeft();
    }
}

TEST_F(Dialogs, TheMusicClearsEvenIfTheDialogHidTheShadeItself) {
    const auto dialog = Show("A")->Dialog;
    dialogs.Shade->Hide();
    Step();
    // The muffled music belongs to the open dialog and not to the shade, so it stays until the
    // dialog closes.
    EXPECT_TRUE(host.isMusicMuffled);
    dialog->Close();
    Settle();
    ExpectNoDialogLeft();
}

TEST_F(Dialogs, CancelledDialogsAreSkippedAndLeaveNothingBehind) {
    Show("A");
    Show("B");
    dialogs.QueueDialog(Ask("A"));
    dialogs.QueueDialog(Ask("B"));
    // A is hidden behind B and queued once more, and the flag asks for results, so both are noted,
    // the queued one without a sender. For B the flag is false, and neither the open one nor the
    // queued one reports.
    dialogs.CloseAll("ADialog", true);
    dialogs.CloseAll("BDialog", false);
    EXPECT_EQ(Settle(), "B.out B.destroy A=default A(unopened)=default");
    ExpectNoDialogLeft();

    dialogs.OpenDialog(Ask("C"));
    dialogs.CloseAll("CDialog", false);
    // A dialog that is still loading can't be closed yet, so C appears as usual. It remembers that
    // it was cancelled, and closing it later notes no result.
    EXPECT_EQ(Settle(), "C.in C.loaded C.shown");
    PressBack();
    EXPECT_EQ(Settle(), "C.out C.destroy");
}

TEST_F(Dialogs, ADialogClosesWithOneTransitionButNotWithNone) {
    const auto intention = Show("A");
    const Transition in = std::exchange(intention->InTransition, nullptr);
    intention->OutTransition = nullptr;
    // With both transitions missing, Close throws before it has changed anything that matters, so
    // the same dialog can be closed again below.
    EXPECT_THROW(intention->Dialog->Close(Dialog::RES_NEGATIVE), Base::NullReferenceError);
    intention->InTransition = in;
    intention->Dialog->Close(Dialog::RES_POSITIVE);
    // With the transition out still missing the dialog closes without its animation, so there is
    // no "A.out", but it is destroyed and gives its result.
    EXPECT_EQ(Settle(), "A.destroy A=POSITIVE");
    ExpectNoDialogLeft();
}

}  // namespace
}  // namespace Quorin
