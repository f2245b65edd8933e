#pragma once

#include <mono/metadata/object.h>

struct ShellEngineServices;

// Connects the player's subsystems to one another at start-up: the class
// list, the loading hooks, the script-message receiver, the WWW factory, and
// the shell's link to the engine, made with the shell's one table of engine
// services (the frame, the device and its surfaces, the render and screen
// managers, the settings, the screenshot's engine side). Main thread, before
// the engine starts.
void InstallPlayerModules();
// The same with the shell's table given: a test hands the shell its own
// services (PlayerShellEngineServices with an entry replaced).
void InstallPlayerModules(const ShellEngineServices& shell);
// The table the player's shell is linked with.
ShellEngineServices PlayerShellEngineServices();
// Puts every seam InstallPlayerModules filled back to its default and ends
// the shell's engine link.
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
