// What the GUI module connects: the script behaviours' GUI pass (a normal end
// checks the clip stack, an end through an exception empties it), their ID
// lists and the OnGUI list, the player loop's GUI steps and the manager's
// start-up and shutdown.
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIModule.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Loading/EngineInitialization.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "tests/Runtime/IMGUI/IMGUITestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
using GUIModuleTest = IMGUIFixture;

constexpr const char* kUnbalancedPushes =
    "GUI Error: You are pushing more GUIClips than you are popping. Make sure they are balanced)";

TEST_F(GUIModuleTest, APassEndingNormally_ChecksTheClipStackAndGivesTheMouseBack)
{
    const MonoBehaviourHooks& hooks = GetMonoBehaviourHooks();
    GUIState& state = GetGUIState();
    // An opaque handle to the behaviour's ID list. The caller owns it and returns it through
    // destroyObjectGUIState at the end of the test.
    void* list = hooks.createObjectGUIState();
    ASSERT_NE(list, nullptr);
    // The event is set before the pass begins, with the mouse in screen coordinates.
    state.SetEvent(Event(kGUIMouseDown, 50, 40));
    hooks.beginGUIPass(list);
    EXPECT_EQ(state.objectIDList, list);
    EXPECT_EQ(state.onGUIDepth, 1);
    // The one entry is the pass's own; everything the behaviour pushes comes on top of it.
    EXPECT_EQ(state.clip.GetStack().size(), 1u);
    state.clip.Push(state.Event(), Rectf(30, 20, 100, 100), Vector2f(0, 0), Vector2f(0, 0), false);
    // The clip starts at (30, 20), so the mouse at (50, 40) becomes (20, 20) inside it. The push
    // changes the event itself.
    EXPECT_EQ(state.Event().mousePosition, Vector2f(20, 20));
    state.SetMouseTooltip(UTF16String("tip"));

    LogCapture log;
    // False stands for a normal end. The clip pushed above was never popped, so the check finds
    // one entry too many.
    hooks.endGUIPass(false);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{kUnbalancedPushes}));
    EXPECT_EQ(state.objectIDList, nullptr);
    EXPECT_EQ(state.onGUIDepth, 0);
    EXPECT_EQ(state.mouseTooltip, nullptr);
    EXPECT_EQ(state.clip.GetStack().size(), 1u) << "one entry removed";
    // The screen position is back although the clip was left on the stack, so whoever gets the
    // event next does not see group coordinates.
    EXPECT_EQ(state.Event().mousePosition, Vector2f(50, 40));
    hooks.destroyObjectGUIState(list);
}

TEST_F(GUIModuleTest, APassEndingThroughAnException_EmptiesTheClipStackWithoutAnError)
{
    const MonoBehaviourHooks& hooks = GetMonoBehaviourHooks();
    GUIState& state = GetGUIState();
    void* list = hooks.createObjectGUIState();
    state.SetEvent(Event(kGUIRepaint, 50, 40));
    hooks.beginGUIPass(list);
    state.clip.Push(state.Event(), Rectf(30, 20, 100, 100), Vector2f(0, 0), Vector2f(0, 0), false);
    // Two clips are left open this time, as when an exception skips the calls that would have
    // popped them.
    state.clip.Push(state.Event(), Rectf(1, 2, 10, 10), Vector2f(0, 0), Vector2f(0, 0), false);
    state.SetKeyboardTooltip(UTF16String("tip"));

    LogCapture log;
    // After an exception a stack out of balance is expected, so the pass logs nothing and removes
    // every entry, not just one.
    hooks.endGUIPass(true);
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_TRUE(state.clip.GetStack().empty());
    EXPECT_EQ(state.objectIDList, nullptr);
    EXPECT_EQ(state.onGUIDepth, 0);
    EXPECT_EQ(state.keyboardTooltip, nullptr);

    // The next pass starts afresh.
    hooks.beginGUIPass(list);
    // A single entry again: nothing from the broken pass lies below it.
    EXPECT_EQ(state.clip.GetStack().size(), 1u);
    hooks.endGUIPass(false);
    hooks.destroyObjectGUIState(list);
}

TEST_F(GUIModuleTest, TheCurrentEventType_IsTheGUIStates)
{
    const MonoBehaviourHooks& hooks = GetMonoBehaviourHooks();
    // kGUIUsed is among the types, so the hook has to pass on even the type of an event that has
    // already been used.
    for (int type : {kGUIMouseDown, kGUIUsed, kGUIRepaint})
    {
        GetGUIState().SetEvent(Event(type));
        EXPECT_EQ(hooks.getCurrentGUIEventType(), type);
    }
}

TEST_F(GUIModuleTest, ABehaviourJoiningTheGUI_IsAppendedToTheOnGUIList)
{
    GUIProbeBehaviour* first = NewProbe("first");
    // NewObject is used here instead of NewProbe, and the hook below does the joining.
    GUIProbeBehaviour* second = NewObject<GUIProbeBehaviour>();
    GetMonoBehaviourHooks().addToGUIList(second->guiNode);
    GetMonoBehaviourHooks().addToGUIList(first->guiNode);
    const BehaviourList& list = GetGUIManager().GetGUIScripts();
    // Two and not three, though first was added twice: a node sits in the list at one place only,
    // and adding it again moves it.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.First()->GetOwner(), second) << "joining again moves a behaviour to the end";
}

// Hosts build the behaviours' table from several modules: the GUI fills its
// own entries and leaves the others' as they were.
TEST_F(GUIModuleTest, TheGUIsEntries_LeaveTheOtherModulesEntriesAlone)
{
    MonoBehaviourHooks hooks;
    // Stands in for an entry another module has filled in before the GUI adds its own.
    hooks.convertCollision = [](uintptr_t) -> MonoObject* { return nullptr; };
    const auto convert = hooks.convertCollision;
    AddGUIScriptHooks(hooks);
    EXPECT_EQ(hooks.convertCollision, convert);
    // Entries that no module has filled stay null as well.
    EXPECT_EQ(hooks.addToRenderObjectList, nullptr);
    EXPECT_EQ(hooks.createAudioCustomFilter, nullptr);
    for (const bool filled :
         {hooks.addToGUIList != nullptr, hooks.createObjectGUIState != nullptr, hooks.destroyObjectGUIState != nullptr,
          hooks.beginGUIPass != nullptr, hooks.endGUIPass != nullptr, hooks.getCurrentGUIEventType != nullptr})
        EXPECT_TRUE(filled);
}

TEST_F(GUIModuleTest, ThePlayerLoopSteps_DispatchTheQueue_ReportTheMouse_RepaintAndClearTheQueue)
{
    NewProbe("a", [](GUIState& state) {
        if (state.Event().type == kGUIMouseDown)
            state.Event().type = kGUIUsed;
    });
    SetQueuedEvents({Event(kGUIMouseDown, 3, 4)});
    // Follows the order of the player loop: input first, then the question whether the GUI used
    // the mouse, then the repaint, which answers that question anew.
    ProcessGUIInputEvents();
    EXPECT_TRUE(GUIUsedMouse());
    ClearGUIInputEvents();
    EXPECT_TRUE(GetInputEventQueue().GetCount() == 0);
    RepaintGUI();
    // The probe has no control under the mouse, so the repaint clears what the used MouseDown had
    // set.
    EXPECT_FALSE(GUIUsedMouse());
    // Two Layout passes, one before the MouseDown and one before the repaint.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a Layout", "a MouseDown", "a Layout", "a Repaint"}));
}

TEST_F(GUIModuleTest, TheEngineLifecycle_MakesAndFreesTheManagerAndTheState)
{
    EngineLifecycleHooks lifecycle;
    AddGUIManagerLifecycle(lifecycle);
    // Starts from the manager and the state that already exist and takes both away, so that the
    // hooks can be called without them.
    lifecycle.destroyGUIManager();
    EXPECT_EQ(GetGUIManagerPtr(), nullptr);
    EXPECT_EQ(GetGUIStatePtr(), nullptr);
    // Without a manager the behaviours' hooks do nothing.
    GUIProbeBehaviour* probe = NewObject<GUIProbeBehaviour>();
    // The same hooks a behaviour calls in normal use, in the order of a pass. None of them may
    // dereference the missing manager or state.
    GetMonoBehaviourHooks().addToGUIList(probe->guiNode);
    GetMonoBehaviourHooks().beginGUIPass(&probe->idList);
    GetMonoBehaviourHooks().endGUIPass(false);
    // With no state to ask, the answer is the type that stands for no event to handle.
    EXPECT_EQ(GetMonoBehaviourHooks().getCurrentGUIEventType(), kGUIIgnore);

    lifecycle.createGUIManager();
    ASSERT_NE(GetGUIManagerPtr(), nullptr);
    ASSERT_NE(GetGUIStatePtr(), nullptr);
    // A new manager starts without a focused control, with an empty list and with the mouse at the
    // origin, whatever the old one held.
    EXPECT_EQ(GetGUIManager().GetKeyboardState().keyboardControl, 0);
    EXPECT_EQ(GetGUIManager().GetKeyboardState().showKeyboardControl, 1);
    EXPECT_TRUE(GetGUIManager().GetGUIScripts().IsEmpty());
    EXPECT_EQ(GetGUIManager().GetLastEvent().mousePosition, Vector2f(0, 0));
}
} // namespace
