#pragma once

#include "Runtime/foundation/math/Vector2f.h"

#include <cstdint>

// The record in which touches, keys and GUI events travel from the platform
// layer through the input queue to the GUI and the scripts' event objects.
// The field names are those the script event object reads. The command name
// is owned by the event: copies get their own.
struct InputEvent
{
    // The type of a new event; the input queue never stores it.
    static constexpr int32_t kNewEventType = 11;

    int32_t type = kNewEventType;
    Vector2f mousePosition{0.0f, 0.0f};
    Vector2f mouseDelta{0.0f, 0.0f};
    int32_t button = 0;
    uint32_t modifiers = 0;
    float pressure = 0.0f;
    int32_t clickCount = 0;
    uint16_t character = 0;
    uint16_t keyCode = 0;
    // NUL-terminated, or null.
    char* commandName = nullptr;

    InputEvent() = default;
    InputEvent(const InputEvent& other);
    InputEvent& operator=(const InputEvent& other);
    ~InputEvent();

    // Replaces the command name with a copy of the text (null clears it).
    void SetCommandName(const char* name);
};
