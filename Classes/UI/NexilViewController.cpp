#include "Classes/UI/NexilViewController.h"

#include "Classes/Nexil/ShellEntryPoints.h"
#include "Classes/Platform/View.h"
#include "Classes/UI/NexilView.h"
#include "Classes/UI/OrientationHelpers.h"
#include "Runtime/PlatformIOS/BundleInfo.h"

#include <string>

namespace
{
constexpr int kStatusBarStyleDefault = 0;
constexpr int kStatusBarStyleLightContent = 1;

// Once a dark status bar style was read, the light content style stays. Main thread only.
bool s_LightStatusBar = false;

unsigned InterfaceMaskOfEngineOrientation(int orientation)
{
    return InterfaceOrientationMaskBit(ConvertToIosOrientation(orientation));
}
} // namespace

void NexilViewControllerBase::willRotateToInterfaceOrientation(int orientation, double)
{
    View::setAnimationsEnabled(ShellUseOSAutorotation());
    if (m_NexilView)
        m_NexilView->willRotateTo(ConvertToEngineOrientation(orientation));
}

void NexilViewControllerBase::didRotateFromInterfaceOrientation(int)
{
    if (view())
        view()->layoutSubviews();
    if (m_NexilView)
        m_NexilView->didRotate();
    View::setAnimationsEnabled(true);
}

bool NexilDefaultViewController::shouldAutorotateToInterfaceOrientation(int orientation)
{
    int mask = 0;
    const int engineOrientation = ConvertToEngineOrientation(orientation, &mask);
    const int requested = ShellGetRequestedOrientation();
    if (requested == kEngineOrientationAutoRotation)
        return IsOrientationAllowed(mask);
    return engineOrientation == requested;
}

unsigned NexilDefaultViewController::supportedInterfaceOrientations()
{
    const int requested = ShellGetRequestedOrientation();
    if (requested == kEngineOrientationAutoRotation)
    {
        unsigned mask = 0;
        for (int orientation = kEngineOrientationPortrait; orientation <= kEngineOrientationLandscapeLeft;
             ++orientation)
        {
            if (IsOrientationAllowed(1 << (orientation - 1)))
                mask |= InterfaceMaskOfEngineOrientation(orientation);
        }
        return mask;
    }
    if (requested >= kEngineOrientationPortrait && requested <= kEngineOrientationLandscapeLeft)
        return InterfaceMaskOfEngineOrientation(requested);
    return InterfaceMaskOfEngineOrientation(kEngineOrientationPortrait);
}

bool NexilDefaultViewController::shouldAutorotate()
{
    return ShellGetRequestedOrientation() == kEngineOrientationAutoRotation;
}

bool NexilDefaultViewController::prefersStatusBarHidden()
{
    bool hidden = true;
    if (!GetBundleInfo().getBool("UIStatusBarHidden", &hidden))
        return true;
    return hidden;
}

int NexilDefaultViewController::preferredStatusBarStyle()
{
    std::string style;
    if (GetBundleInfo().getString("UIStatusBarStyle", &style) &&
        (style == "UIStatusBarStyleBlackOpaque" || style == "UIStatusBarStyleBlackTranslucent"))
        s_LightStatusBar = true;
    return s_LightStatusBar ? kStatusBarStyleLightContent : kStatusBarStyleDefault;
}
