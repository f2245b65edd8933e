#pragma once

#include <mono/metadata/object.h>

// Connects the player's subsystems to one another at start-up: the class
// list, the settings' and screen manager's shell services, the player loop's
// subsystem steps, the loading hooks, the script-message receiver, the WWW
// factory and the shell's frame services. Main thread, before the engine starts.
void InstallPlayerModules();
// Puts every seam InstallPlayerModules filled back to its default.
void UninstallPlayerModules();

// What the touch layer reaches in the player: the screen manager's size, the
// GUI's input event queue for the simulated mouse, the accelerometer queue,
// the game controllers and the orientation notifications.
struct TouchInputServices;
TouchInputServices PlayerTouchInputServices();

// The classes this build registers: the scripting bridge's list plus the
// player's settings, time, input and script classes.
void RegisterPlayerClasses();

// Calls the method with the argument on every enabled script behaviour of the
// game object that has it; true when one had it. The script-message queue's receiver.
class GameObject;
bool DeliverScriptMessageToGameObject(GameObject& target, const char* methodName, MonoObject* argument);

// The frames a "-frames N" command-line switch allows (0: no limit); the
// player quits after that many frames as a script quit would.
int GetPlayerFrameLimit();
void SetPlayerFrameLimit(int frames);
