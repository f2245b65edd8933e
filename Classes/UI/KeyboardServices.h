#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"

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

// The orientation handling's link to other services (ServiceLink.h); only tests make one, the
// linked object theirs and outliving the link. Main thread only.
using KeyboardLink = ServiceLink<KeyboardServices*>;
// The linked services, or the defaults.
KeyboardServices& GetKeyboardServices();
