/*
 * Carries the player through pause and quit and counts its frames. Both changes go out to all
 * active game objects as messages, and the order around the message matters: a pause is recorded
 * before scripts hear of it, while a quit is first requested, then announced, and carried out only
 * if no script withdrew it. Missing managers and modules are skipped, so these calls also work in
 * a partly built player.
 */
#include "Runtime/Player/PlayerState.h"

#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"

namespace
{
// Main thread only.
int s_PauseState = kPlayerRunning;
int s_GlobalFrameCount = 0;

void ForNetworkManagers(void (GameManager::*operation)())
{
    for (int slot : {int(ManagerContext::kNetworkManager), int(ManagerContext::kMasterServerInterface)})
    {
        if (Object* manager = GetManagerFromSlotIfExists(slot))
            (static_cast<GameManager*>(manager)->*operation)();
    }
}

// The screen manager lets the cursor go: outside the window, unlocked.
void ReleaseCursor()
{
    if (ScreenManager* screen = GetScreenManagerPtr())
    {
        screen->SetCursorInWindow(false);
        screen->SetLockCursor(false);
    }
}
} // namespace

int GetGlobalFrameCount()
{
    return s_GlobalFrameCount;
}

void AdvanceGlobalFrameCount()
{
    ++s_GlobalFrameCount;
}

void SetPlayerPause(int state)
{
    if (state == s_PauseState)
        return;
    // The state is not recorded here, so the same request can still take effect later.
    if (GetManagerFromSlotIfExists(ManagerContext::kBuildSettings) == nullptr)
        return;
    if (IAudio* audio = GetIAudio())
        audio->SetPause(state == kPlayerPausedByOS);
    if (TimeManager* time = GetTimeManagerPtr())
        time->RestartTimingOnNextFrame();
    if (state == kPlayerPausedByOS)
        ReleaseCursor();
    // Stored before the message, so a script that asks during OnApplicationPause gets the new
    // state, and one that sets the same state again returns at once.
    s_PauseState = state;

    MessageData data;
    data.type = MessageIdentifier::kBoolParameter;
    // Scripts receive 1 only for state 2; any other state is reported as 0.
    data.data = state == kPlayerPausedByOS ? 1 : 0;
    SendMessageToAllActiveGameObjects(kOnApplicationPause, data);
}

int GetPlayerPause()
{
    return s_PauseState;
}

bool NotifyPlayerQuit(bool force)
{
    if (GetManagerFromSlotIfExists(ManagerContext::kPlayerSettings) == nullptr)
        return true;
    InputManager* input = GetInputManagerPtr();
    // The request must come before the message, because a script cancels by withdrawing it and the
    // test below reads the outcome.
    if (input != nullptr)
        input->QuitApplication();
    MessageData data;
    SendMessageToAllActiveGameObjects(kOnApplicationQuit, data);
    // A script may have destroyed the manager; look it up again.
    input = GetInputManagerPtr();
    // A cancelled quit leaves here before anything is shut down, so the player can carry on; with
    // force set, the scripts are told but cannot stop it.
    if (!force && input != nullptr && !input->GetShouldQuit())
        return false;

    if (IAudio* audio = GetIAudio())
        audio->StopVideoTextures();
    ForNetworkManagers(&GameManager::OnNetworkShutdown);
    if (ScreenManager* screen = GetScreenManagerPtr())
        screen->SetShowCursor(true);
    ReleaseCursor();
    StopPreloadManager();
    return true;
}
