/*
 * Connects the engine's hook tables and player loop to the GUI core. Two functions store pointers
 * in the tables, through which script behaviours reach the OnGUI list, their control-ID lists and
 * the bracket around a GUI pass. The input, mouse and repaint steps look the manager up on each
 * call, so they may run before it exists. BeginGUIPass and EndGUIPass belong in pairs around one
 * behaviour's GUI function, because they set and clear the shared GUI state's ID list.
 */
#include "Runtime/IMGUI/GUIModule.h"

#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Loading/EngineInitialization.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"

namespace
{
void AddToGUIList(BehaviourListNode& node)
{
    if (GUIManager* manager = GetGUIManagerPtr())
        manager->AddGUIScript(node);
}

void* CreateIDList()
{
    return new GUIControlIDList;
}

// Takes a pointer made by CreateIDList. The cast back matters: deleting the void* itself would not
// run the destructor that frees the records. Null is accepted.
void DestroyIDList(void* list)
{
    delete static_cast<GUIControlIDList*>(list);
}

void BeginGUIPass(void* objectState)
{
    GUIState* state = GetGUIStatePtr();
    if (state == nullptr || objectState == nullptr)
        return;
    state->clip.BeginOnGUI(state->Event());
    state->BeginOnGUI(*static_cast<GUIControlIDList*>(objectState));
}

void EndGUIPass(bool throughException)
{
    GUIState* state = GetGUIStatePtr();
    // The begin sets the ID list and the end clears it, so an end without a started pass stops
    // here and does not lower onGUIDepth.
    if (state == nullptr || state->objectIDList == nullptr)
        return;
    if (throughException)
    {
        state->clip.EndThroughException();
        state->EndOnGUI();
        return;
    }
    state->EndOnGUI();
    state->clip.EndOnGUI(state->Event());
}

int CurrentGUIEventType()
{
    GUIState* state = GetGUIStatePtr();
    // Without a GUI state the answer is Ignore rather than 0, because 0 is the mouse-down type.
    return state != nullptr ? state->Event().type : kGUIIgnore;
}


} // namespace

void ProcessGUIInputEvents()
{
    if (GUIManager* manager = GetGUIManagerPtr())
        manager->ProcessInputEvents();
}

bool GUIUsedMouse()
{
    GUIManager* manager = GetGUIManagerPtr();
    return manager != nullptr && manager->GetMouseUsed();
}

void RepaintGUI()
{
    if (GUIManager* manager = GetGUIManagerPtr())
        manager->DispatchRepaint();
}

void ClearGUIInputEvents()
{
    GetInputEventQueue().Clear();
}

// The scripts' mouse messages; an exception of the sender is logged.
void SendMouseEventsToScripts(int guiUsedMouse, int skipTextureCameras)
{
    MonoManager* manager = GetMonoManagerPtr();
    ScriptingMethodHandle* method =
        manager != nullptr ? manager->GetCommonClasses().sendMouseEvents_DoSendMouseEvents : nullptr;
    if (method == nullptr)
        return;
    ScriptingInvocation invocation(method);
    invocation.AddInt(guiUsedMouse);
    invocation.AddInt(skipTextureCameras);
    invocation.InvokeNoException();
}
void AddGUIScriptHooks(MonoBehaviourHooks& hooks)
{
    hooks.addToGUIList = &AddToGUIList;
    hooks.createObjectGUIState = &CreateIDList;
    hooks.destroyObjectGUIState = &DestroyIDList;
    hooks.beginGUIPass = &BeginGUIPass;
    hooks.endGUIPass = &EndGUIPass;
    hooks.getCurrentGUIEventType = &CurrentGUIEventType;
}

void AddGUIManagerLifecycle(EngineLifecycleHooks& lifecycle)
{
    lifecycle.createGUIManager = &InitGUIManager;
    lifecycle.destroyGUIManager = &CleanupGUIManager;
}
