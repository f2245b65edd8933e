#pragma once

// What the orientation handling needs of the on-screen keyboard. The defaults
// reach the keyboard delegate, which does nothing while no keyboard is shown.
class KeyboardServices
{
public:
    virtual ~KeyboardServices() = default;

    // Around a forced re-orientation of the interface.
    virtual void startReorientation();
    virtual void finishReorientation();
};

KeyboardServices& GetKeyboardServices();
// Null restores the defaults. The caller keeps ownership.
void SetKeyboardServices(KeyboardServices* services);
