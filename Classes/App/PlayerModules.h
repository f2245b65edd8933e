#pragma once

#include <mono/metadata/object.h>

struct EngineLifecycleHooks;
struct LoadingHooks;
struct ShellEngineServices;

// Connects the player's subsystems to one another at start-up: the class
// list, the script-message receiver, the WWW factory; the shell's link to the
// engine, made with the shell's one table of engine services (the frame, the
// device and its surfaces, the render and screen managers, the settings, the
// screenshot's engine side); loading's link, made with its one table (the
// level switch and main data, texture uploads, the preload thread's and the
// collection's managed side, procedural textures); and the start-up's and
// shutdown's link, made with the lifecycle table. Main thread, before the
// engine starts.
void InstallPlayerModules();
// The same with the tables given: a test hands a module its own services
// (the player's table with an entry replaced).
void InstallPlayerModules(const ShellEngineServices& shell, const LoadingHooks& loading);
// The tables the player links the shell, loading and the lifecycle with.
ShellEngineServices PlayerShellEngineServices();
LoadingHooks PlayerLoadingHooks();
EngineLifecycleHooks PlayerLifecycleHooks();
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
