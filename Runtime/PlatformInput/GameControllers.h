#pragma once

#include <cstddef>
#include <cstdint>

// External game controllers as joystick axes and buttons of the input
// manager: joystick n (from 1) is the n-th connected controller. Polled once
// per display tick at the end of the touch step. Main thread only.

// The pause flags exist for the first four controllers; later controllers
// report button 0 released.
constexpr int kMaxPausableControllers = 4;

// One controller's elements as the framework reports them; sticks and the
// d-pad from -1 to 1 with y up.
struct GameControllerReading
{
    bool extendedProfile = false;
    float leftStickX = 0.0f;
    float leftStickY = 0.0f;
    float rightStickX = 0.0f;
    float rightStickY = 0.0f;
    float dpadX = 0.0f;
    float dpadY = 0.0f;
    bool dpadUp = false;
    bool dpadRight = false;
    bool dpadDown = false;
    bool dpadLeft = false;
    bool buttonA = false;
    bool buttonB = false;
    bool buttonX = false;
    bool buttonY = false;
    bool leftShoulder = false;
    bool rightShoulder = false;
    // Extended profile only.
    bool leftTrigger = false;
    bool rightTrigger = false;
};

// The controller framework (the platform's GCController): its list of
// connected controllers, each with an identity, a pause handler and a reading.
class GameControllerFramework
{
public:
    using PauseHandler = void (*)(uintptr_t controller);

    virtual ~GameControllerFramework() = default;

    // Brings the list up to date; may run pause handlers.
    virtual void Refresh() {}
    virtual size_t GetControllerCount() = 0;
    virtual uintptr_t GetController(size_t index) = 0;
    virtual bool HasPauseHandler(size_t index) = 0;
    virtual void SetPauseHandler(size_t index, PauseHandler handler) = 0;
    virtual GameControllerReading Read(size_t index) = 0;
};

// Makes the framework; null when the system has none. Owned by the controllers.
using GameControllerFrameworkLoader = GameControllerFramework* (*)();
// Default: SDL's game-controller interface when it starts. Before the first load.
void SetGameControllerFrameworkLoader(GameControllerFrameworkLoader loader);

// The load is attempted once, whatever its outcome.
void LoadGameControllerFramework();
// Releases the framework and allows a new load (process end, tests).
void UnloadGameControllerFramework();
bool IsGameControllerFrameworkLoaded();

void PollGameControllers();
// The framework's pause handler: toggles the controller's pause flag.
void OnControllerPaused(uintptr_t controller);
// Sets the key of the joystick's button and the any-joystick key of the same button.
void SetControllerButton(int joystick, int button, bool pressed);
