/*
 * Supplies the default rotation answers, portrait only with autorotation allowed, and carries out
 * the turn itself. attemptRotationToDeviceOrientation compares the device's orientation with the
 * root controller's, asks the overridable questions, and only then calls
 * rotateToInterfaceOrientation.
 */
#include "Classes/Platform/ViewController.h"

#include "Classes/Platform/Window.h"

namespace
{
// The platform's rotation animation length; nothing animates on this platform.
constexpr double kRotationDuration = 0.0;
} // namespace

bool ViewController::shouldAutorotateToInterfaceOrientation(int orientation)
{
    return orientation == kInterfaceOrientationPortrait;
}

unsigned ViewController::supportedInterfaceOrientations()
{
    return InterfaceOrientationMaskBit(kInterfaceOrientationPortrait);
}

bool ViewController::shouldAutorotate()
{
    return true;
}

bool ViewController::prefersStatusBarHidden()
{
    return false;
}

int ViewController::preferredStatusBarStyle()
{
    return 0;
}

void ViewController::willRotateToInterfaceOrientation(int, double) {}

void ViewController::didRotateFromInterfaceOrientation(int) {}

// While willRotate runs, interfaceOrientation still returns the old value; by didRotate it returns
// the new one, so the old is saved and passed along. No support check happens here.
void ViewController::rotateToInterfaceOrientation(int orientation)
{
    const int from = m_InterfaceOrientation;
    willRotateToInterfaceOrientation(orientation, kRotationDuration);
    m_InterfaceOrientation = orientation;
    didRotateFromInterfaceOrientation(from);
}

void ViewController::attemptRotationToDeviceOrientation()
{
    Window* window = SharedApplication().keyWindow;
    if (window == nullptr || !window->rootViewController())
        return;
    ViewController& controller = *window->rootViewController();
    const int target = SharedApplication().deviceOrientation;
    if (target == controller.interfaceOrientation() || !controller.shouldAutorotate())
        return;
    // The target must have its bit in the controller's mask; with the defaults, anything but
    // portrait stops here.
    if ((controller.supportedInterfaceOrientations() & InterfaceOrientationMaskBit(target)) == 0)
        return;
    controller.rotateToInterfaceOrientation(target);
}
