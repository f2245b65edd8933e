/*
 * Computes an axis's value and rawValue for the frame from the manager's current input. Joystick
 * and mouse axes are worked out afresh from the reading, while key axes move on from the previous
 * value, so value is state carried between frames. Inversion is undone before the update and
 * applied again after it, which lets the key code work on the plain direction.
 */
#include "Runtime/Player/InputAxis.h"

#include "Runtime/Player/InputManager.h"

#include <algorithm>

void InputAxis::Update(const InputManager& input, float dt)
{
    // The stored value of an inverted axis is negated; undo that first.
    if (invert)
        value = -value;

    switch (type)
    {
    case kJoystickAxis:
    {
        rawValue = input.GetJoystickPosition(joyNum, axis);
        // With dead 0.19 and sensitivity 1, a reading of 0.595 gives (0.595 - 0.19) / 0.81 = 0.5:
        // the value grows from 0 at the dead zone's edge instead of jumping. rawValue skips both
        // settings.
        const float v = rawValue * sensitivity;
        if (v > 1.0f)
            value = 1.0f;
        else if (v < -1.0f)
            value = -1.0f;
        else if (v > -dead && v < dead)
            value = 0.0f;
        else if (v > 0.0f)
            value = (v - dead) / (1.0f - dead);
        else
            value = -((-v - dead) / (1.0f - dead));
        break;
    }
    case kMouseMovementAxis:
    {
        const float* delta = input.GetMouseDelta();
        const float raw = axis == 0 ? delta[0] : axis == 1 ? delta[1] : delta[2];
        rawValue = raw;
        value = raw * sensitivity;
        break;
    }
    case kKeyOrMouseButtonAxis:
        UpdateKeyAxis(input, dt);
        break;
    default:
        break;
    }

    if (invert)
    {
        value = -value;
        rawValue = -rawValue;
    }
}

void InputAxis::UpdateKeyAxis(const InputManager& input, float dt)
{
    const bool positive = input.GetKey(positiveButton) || input.GetKey(altPositiveButton);
    const bool negative = input.GetKey(negativeButton) || input.GetKey(altNegativeButton);
    rawValue = 0.0f;
    // Opposite buttons held together freeze value where it is; only rawValue drops to 0.
    if (positive && negative)
        return;
    if (positive)
    {
        if (snap && value < 0.0f)
            value = 0.0f;
        else
        {
            value += dt * sensitivity;
            // Gravity helps until value crosses 0: with both rates 3 and dt 0.1, -1 becomes -0.7,
            // then -0.4.
            if (value < 0.0f)
                value += dt * gravity;
        }
        value = std::min(value, 1.0f);
        rawValue = 1.0f;
    }
    else if (negative)
    {
        if (snap && value > 0.0f)
            value = 0.0f;
        else
        {
            value -= dt * sensitivity;
            if (value > 0.0f)
                value -= dt * gravity;
        }
        value = std::max(value, -1.0f);
        rawValue = -1.0f;
    }
    else
        ApplyGravity(dt);
}

void InputAxis::ApplyGravity(float dt)
{
    // Without gravity a released axis keeps its last value.
    if (gravity == 0.0f)
        return;
    const float step = dt * gravity;
    if (value > 0.0f)
        value = std::max(value - step, 0.0f);
    else if (value < 0.0f)
        value = std::min(value + step, 0.0f);
}
