/*
 * Gives every event its own heap copy of the command name, so that events can be copied, assigned
 * and destroyed independently.
 */
#include "Runtime/objects/InputEvent.h"

#include <cstring>

namespace
{
// The terminator is copied too: a name of 4 characters takes 5 bytes. Null stays null, while an
// empty name becomes a one-byte allocation.
char* DuplicateCommandName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    const size_t length = std::strlen(name);
    char* copy = new char[length + 1];
    std::memcpy(copy, name, length + 1);
    return copy;
}

// Leaves out commandName, which each caller must duplicate itself; a plain pointer copy would be
// deleted twice.
void CopyFields(InputEvent& target, const InputEvent& source)
{
    target.type = source.type;
    target.mousePosition = source.mousePosition;
    target.mouseDelta = source.mouseDelta;
    target.button = source.button;
    target.modifiers = source.modifiers;
    target.pressure = source.pressure;
    target.clickCount = source.clickCount;
    target.character = source.character;
    target.keyCode = source.keyCode;
}
} // namespace

InputEvent::InputEvent(const InputEvent& other)
{
    CopyFields(*this, other);
    commandName = DuplicateCommandName(other.commandName);
}

InputEvent& InputEvent::operator=(const InputEvent& other)
{
    // Freeing first would free the very text an event assigned to itself copies.
    if (this == &other)
        return *this;
    CopyFields(*this, other);
    delete[] commandName;
    commandName = DuplicateCommandName(other.commandName);
    return *this;
}

InputEvent::~InputEvent()
{
    delete[] commandName;
}

void InputEvent::SetCommandName(const char* name)
{
    // Copied before the old text is freed, because name may point into this event's own
    // commandName.
    char* copy = DuplicateCommandName(name);
    delete[] commandName;
    commandName = copy;
}
