/*
 * Keeps a list of the controllers SDL has open and turns their state into the engine's readings.
 * Refresh pumps SDL, drops controllers that went away, opens new ones and then raises pause
 * events, so it has to run before the count, handles and readings are current. The other calls
 * address a controller by its place in that list, and a place holds good until the next Refresh.
 */
#include "Runtime/PlatformInput/SdlGameControllerFramework.h"

#include "Runtime/PlatformInput/GameControllers.h"

#include <SDL2/SDL.h>

#include <vector>

namespace
{
constexpr float kAxisScale = 32767.0f;
// Analogue triggers count as pressed beyond half travel.
constexpr float kTriggerPressedThreshold = 0.5f;

struct OpenController
{
    SDL_GameController* controller = nullptr;
    // SDL's instance id stays the same for one connection, whereas the device index used for
    // opening shifts as devices come and go.
    SDL_JoystickID id = -1;
    GameControllerFramework::PauseHandler pauseHandler = nullptr;
    // Start's state at the previous Refresh, which makes a held button raise the pause event once.
    bool startWasDown = false;
};

float Axis(SDL_GameController* c, SDL_GameControllerAxis axis)
{
    const float value = float(SDL_GameControllerGetAxis(c, axis)) / kAxisScale;
    // SDL axes run from -32768 to 32767, so the full negative end gives -1.00003 and is clamped to
    // -1.
    return value < -1.0f ? -1.0f : value;
}

bool Button(SDL_GameController* c, SDL_GameControllerButton button)
{
    return SDL_GameControllerGetButton(c, button) != 0;
}

class SdlGameControllerFramework : public GameControllerFramework
{
public:
    ~SdlGameControllerFramework() override
    {
        // Handles are closed while the subsystem behind them still runs.
        for (OpenController& open : m_Controllers)
            SDL_GameControllerClose(open.controller);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void Refresh() override
    {
        SDL_GameControllerUpdate();
        // Controllers that went away leave the list; new ones join at its end.
        for (size_t i = 0; i < m_Controllers.size();)
        {
            if (SDL_GameControllerGetAttached(m_Controllers[i].controller))
            {
                ++i;
                continue;
            }
            SDL_GameControllerClose(m_Controllers[i].controller);
            // The index is not advanced after an erase, because the next controller moves into
            // this place.
            m_Controllers.erase(m_Controllers.begin() + long(i));
        }
        for (int device = 0; device < SDL_NumJoysticks(); ++device)
        {
            // The instance id check keeps a controller that is already open from joining the list
            // twice.
            if (!SDL_IsGameController(device) || IsOpen(SDL_JoystickGetDeviceInstanceID(device)))
                continue;
            if (SDL_GameController* controller = SDL_GameControllerOpen(device))
            {
                OpenController open;
                open.controller = controller;
                open.id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
                m_Controllers.push_back(open);
            }
        }
        for (OpenController& open : m_Controllers)
        {
            const bool startDown = Button(open.controller, SDL_CONTROLLER_BUTTON_START);
            // A controller that has just joined has no handler yet, so Start held while connecting
            // is recorded as down and raises nothing until it is released and pressed again.
            if (startDown && !open.startWasDown && open.pauseHandler != nullptr)
                open.pauseHandler(uintptr_t(open.id));
            open.startWasDown = startDown;
        }
    }

    size_t GetControllerCount() override { return m_Controllers.size(); }
    uintptr_t GetController(size_t index) override { return uintptr_t(m_Controllers[index].id); }
    bool HasPauseHandler(size_t index) override { return m_Controllers[index].pauseHandler != nullptr; }
    void SetPauseHandler(size_t index, PauseHandler handler) override { m_Controllers[index].pauseHandler = handler; }

    GameControllerReading Read(size_t index) override
    {
        SDL_GameController* c = m_Controllers[index].controller;
        GameControllerReading r;
        r.extendedProfile = true;
        r.leftStickX = Axis(c, SDL_CONTROLLER_AXIS_LEFTX);
        // SDL's y grows downwards.
        r.leftStickY = -Axis(c, SDL_CONTROLLER_AXIS_LEFTY);
        r.rightStickX = Axis(c, SDL_CONTROLLER_AXIS_RIGHTX);
        r.rightStickY = -Axis(c, SDL_CONTROLLER_AXIS_RIGHTY);
        r.dpadUp = Button(c, SDL_CONTROLLER_BUTTON_DPAD_UP);
        r.dpadRight = Button(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        r.dpadDown = Button(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        r.dpadLeft = Button(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT);
        // Opposite directions cancel: left and right together give 0, right alone gives 1.
        r.dpadX = float(int(r.dpadRight) - int(r.dpadLeft));
        r.dpadY = float(int(r.dpadUp) - int(r.dpadDown));
        r.buttonA = Button(c, SDL_CONTROLLER_BUTTON_A);
        r.buttonB = Button(c, SDL_CONTROLLER_BUTTON_B);
        r.buttonX = Button(c, SDL_CONTROLLER_BUTTON_X);
        r.buttonY = Button(c, SDL_CONTROLLER_BUTTON_Y);
        r.leftShoulder = Button(c, SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
        r.rightShoulder = Button(c, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
        // A released trigger reads 0 and a full pull 1; a raw 16384 gives 0.50002 and counts as
        // pressed, 16383 does not.
        r.leftTrigger = Axis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT) > kTriggerPressedThreshold;
        r.rightTrigger = Axis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) > kTriggerPressedThreshold;
        return r;
    }

private:
    bool IsOpen(SDL_JoystickID id) const
    {
        for (const OpenController& open : m_Controllers)
            if (open.id == id)
                return true;
        return false;
    }

    std::vector<OpenController> m_Controllers;
};
} // namespace

GameControllerFramework* LoadSdlGameControllerFramework()
{
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return nullptr;
    // The destructor gives back the subsystem reference taken above, so deleting the object undoes
    // the load.
    return new SdlGameControllerFramework();
}
