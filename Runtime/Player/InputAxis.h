#pragma once

#include "Runtime/Player/InputKeyNames.h"
#include "Runtime/serialize/SerializationTypes.h"
#include "Runtime/serialize/TransferFlags.h"

#include <string>

class InputManager;

enum InputAxisType : int
{
    kKeyOrMouseButtonAxis = 0,
    kMouseMovementAxis = 1,
    kJoystickAxis = 2,
};

// One named axis and its smoothing settings. Several axes may share a name.
class InputAxis
{
public:
    explicit InputAxis(const std::string& name = std::string()) : m_Name(name) {}
    virtual ~InputAxis() = default;
    InputAxis(const InputAxis&) = default;
    InputAxis& operator=(const InputAxis&) = default;

    // This frame's value from the manager's keys, mouse and joysticks; dt in seconds.
    virtual void Update(const InputManager& input, float dt);

    static const char* GetTypeString() { return "InputAxis"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    std::string m_Name;
    std::string descriptiveName;
    std::string descriptiveNegativeName;
    int positiveButton = kNoKey;
    int negativeButton = kNoKey;
    int altPositiveButton = kNoKey;
    int altNegativeButton = kNoKey;
    // 0 reads the combination of all joysticks.
    int joyNum = 0;
    int type = kKeyOrMouseButtonAxis;
    float value = 0.0f;
    float rawValue = 0.0f;
    // Mouse: 0 x, 1 y, other scroll. Joystick: the axis index.
    int axis = 0;
    // Units per second toward 0 when no button is held.
    float gravity = 0.0f;
    float dead = 0.001f;
    // Units per second for keys, a factor for mouse and joystick axes.
    float sensitivity = 0.1f;
    bool snap = false;
    bool invert = false;

private:
    void UpdateKeyAxis(const InputManager& input, float dt);
    void ApplyGravity(float dt);
};

constexpr int kInputAxisVersion = 3;
constexpr int kInputAxisMetaFlags = 0x800;

// Stored in an order of its own; buttons are stored by name.
template <class TransferFunction> void InputAxis::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(kInputAxisVersion);
    transfer.Transfer(m_Name, "m_Name");
    transfer.Transfer(descriptiveName, "descriptiveName");
    transfer.Transfer(descriptiveNegativeName, "descriptiveNegativeName");
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        int* const buttons[] = {&negativeButton, &positiveButton, &altNegativeButton, &altPositiveButton};
        const char* const names[] = {"negativeButton", "positiveButton", "altNegativeButton", "altPositiveButton"};
        for (int i = 0; i < 4; ++i)
        {
            std::string keyName;
            if constexpr (TransferFunction::IsWriting())
                keyName = KeyToString(*buttons[i]);
            transfer.Transfer(keyName, names[i], kInputAxisMetaFlags);
            if constexpr (TransferFunction::IsReading())
                *buttons[i] = StringToKey(keyName);
        }
        transfer.Transfer(gravity, "gravity");
        transfer.Transfer(dead, "dead");
        transfer.Transfer(sensitivity, "sensitivity", kInputAxisMetaFlags);
        transfer.Transfer(snap, "snap");
        transfer.Transfer(invert, "invert");
        transfer.Align();
        transfer.Transfer(type, "type", kInputAxisMetaFlags);
        transfer.Transfer(axis, "axis");
        transfer.Transfer(joyNum, "joyNum");
    }
}
