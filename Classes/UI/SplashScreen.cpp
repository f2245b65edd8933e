#include "Classes/UI/SplashScreen.h"

#include "Classes/Platform/PlatformScreen.h"
#include "Classes/Platform/Window.h"
#include "Classes/UI/LaunchImage.h"
#include "Classes/UI/NexilViewController.h"
#include "Classes/UI/OrientationHelpers.h"
#include "Runtime/PlatformIOS/BundleInfo.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
constexpr int kIOS6 = 6;
constexpr int kIOS7 = 7;
constexpr float kFourInchPhoneHeightPoints = 568.0f;
constexpr float kIndicatorSidePoints = 37.0f;

// Main thread only, like every view.
SplashEnvironment s_Environment;
std::shared_ptr<SplashScreen> s_SplashView;
std::shared_ptr<SplashScreenController> s_SplashController;
std::shared_ptr<ActivityIndicator> s_Indicator;
bool s_MethodsAdded = false;
// Whether the controller answers the pre-6.0 rotation question itself.
bool s_HasLegacyRotationAnswer = false;
SupportedOrientations s_Supported;

PlatformScreen& MainScreen()
{
    return *GetScreenSource().mainScreen();
}

bool IsSupported(const SupportedOrientations& supported, int orientation)
{
    switch (orientation)
    {
    case kEngineOrientationPortrait:
        return supported.portrait;
    case kEngineOrientationPortraitUpsideDown:
        return supported.portraitUpsideDown;
    case kEngineOrientationLandscapeRight:
        return supported.landscapeRight;
    case kEngineOrientationLandscapeLeft:
        return supported.landscapeLeft;
    default:
        return false;
    }
}
} // namespace

SplashEnvironment& GetSplashEnvironment()
{
    return s_Environment;
}

SupportedOrientations ReadSupportedOrientations()
{
    SupportedOrientations supported;
    std::vector<std::string> names;
    if (!GetBundleInfo().getStrings("UISupportedInterfaceOrientations", &names))
        return supported;
    auto has = [&](const char* name) { return std::find(names.begin(), names.end(), name) != names.end(); };
    supported.portrait = has("UIInterfaceOrientationPortrait");
    supported.portraitUpsideDown = has("UIInterfaceOrientationPortraitUpsideDown");
    supported.landscapeRight = has("UIInterfaceOrientationLandscapeRight");
    supported.landscapeLeft = has("UIInterfaceOrientationLandscapeLeft");
    return supported;
}

std::string LaunchImageName(int orientation, const SplashEnvironment& environment,
                            const SupportedOrientations& supported, float screenHeightPoints, float screenScale)
{
    const char* system = environment.osMajorVersion >= kIOS7 ? "-700" : "";
    const char* shape = "";
    if (environment.isPad)
    {
        const bool anyPortrait = supported.portrait || supported.portraitUpsideDown;
        const bool anyLandscape = supported.landscapeRight || supported.landscapeLeft;
        const bool landscapeHeld =
            orientation == kEngineOrientationLandscapeRight || orientation == kEngineOrientationLandscapeLeft;
        shape = anyPortrait && (!landscapeHeld || !anyLandscape) ? "-Portrait" : "-Landscape";
    }
    else if (screenHeightPoints == kFourInchPhoneHeightPoints)
        shape = "-568h";
    const char* scale = screenScale > 1.0f ? "@2x" : "";
    const char* device = environment.isPad ? "~ipad" : "";
    char name[64];
    std::snprintf(name, sizeof(name), "LaunchImage%s%s%s%s", system, shape, scale, device);
    return name;
}

SplashScreen::SplashScreen(const ViewRect& frame) : View(frame) {}

SplashScreen* SplashScreen::Instance()
{
    return s_SplashView.get();
}

void SplashScreen::updateOrientation(int orientation)
{
    const PlatformScreen& screen = MainScreen();
    imageName = LaunchImageName(orientation, s_Environment, s_Supported, screen.bounds.size.height, screen.scale);
    unloadImage();
    image = LaunchImage::LoadFromBundle(imageName);
    splashImageOrient = orientation;
}

void SplashScreen::unloadImage()
{
    image.reset();
}

SplashScreenController* SplashScreenController::Instance()
{
    return s_SplashController.get();
}

void SplashScreenController::create(Window& window)
{
    s_Supported = ReadSupportedOrientations();
    const PlatformScreen& screen = MainScreen();
    s_SplashView = std::make_shared<SplashScreen>(screen.bounds);
    s_SplashView->setContentScaleFactor(screen.scale);
    if (s_Environment.isPad)
        s_SplashView->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
    setView(s_SplashView);
    wantsFullScreenLayout = true;

    window.addSubview(s_SplashView);
    window.setRootViewController(s_SplashController);
    window.bringSubviewToFront(s_SplashView.get());

    const int orientation = ConvertToEngineOrientation(interfaceOrientation());
    s_SplashView->updateOrientation(orientation);
    OrientView(*this, *s_SplashView, s_Environment.isPad ? orientation : kEngineOrientationPortrait);
}

bool SplashScreenController::shouldAutorotateToInterfaceOrientation(int orientation)
{
    if (!s_HasLegacyRotationAnswer)
        return ViewController::shouldAutorotateToInterfaceOrientation(orientation);
    return IsSupported(s_Supported, orientation);
}

unsigned SplashScreenController::supportedInterfaceOrientations()
{
    unsigned mask = 0;
    for (int orientation = kEngineOrientationPortrait; orientation <= kEngineOrientationLandscapeLeft; ++orientation)
        if (IsSupported(s_Supported, orientation))
            mask |= InterfaceOrientationMaskBit(orientation);
    return mask;
}

bool SplashScreenController::shouldAutorotate()
{
    return true;
}

bool SplashScreenController::prefersStatusBarHidden()
{
    // The application controller's answers.
    return NexilDefaultViewController().prefersStatusBarHidden();
}

int SplashScreenController::preferredStatusBarStyle()
{
    return NexilDefaultViewController().preferredStatusBarStyle();
}

void SplashScreenController::willRotateToInterfaceOrientation(int orientation, double)
{
    if (s_Environment.isPad && s_SplashView)
        s_SplashView->updateOrientation(ConvertToEngineOrientation(orientation));
}

void SplashScreenController::didRotateFromInterfaceOrientation(int)
{
    if (!s_Environment.isPad && s_SplashView)
        OrientView(*this, *s_SplashView, kEngineOrientationPortrait);
}

ActivityIndicator::ActivityIndicator(int indicatorStyle)
    : View(MakeViewRect(0.0f, 0.0f, kIndicatorSidePoints, kIndicatorSidePoints)), style(indicatorStyle)
{
}

ActivityIndicator* ActivityIndicator::Instance()
{
    return s_Indicator.get();
}

void ActivityIndicator::show(View& parent)
{
    _parent = &parent;
    parent.addSubview(shared_from_this());
    animating = true;
}

void ActivityIndicator::layoutSubviews()
{
    if (_parent == nullptr)
        return;
    const ViewRect bounds = _parent->bounds();
    setCenter(ViewPoint{bounds.size.width * 0.5f, bounds.size.height * 0.5f});
}

void ShowSplashScreen(Window& window)
{
    if (!s_MethodsAdded)
    {
        s_HasLegacyRotationAnswer = s_Environment.osMajorVersion < kIOS6;
        s_MethodsAdded = true;
    }
    s_SplashController = std::make_shared<SplashScreenController>();
    s_SplashController->create(window);
}

void HideSplashScreen()
{
    if (s_SplashView)
    {
        s_SplashView->removeFromSuperview();
        s_SplashView->unloadImage();
        s_SplashView.reset();
    }
    s_SplashController.reset();
}

void ShowActivityIndicator(View* parent, int style)
{
    if (s_Indicator || style < 0 || parent == nullptr)
        return;
    s_Indicator = std::make_shared<ActivityIndicator>(style);
    s_Indicator->setContentScaleFactor(MainScreen().scale);
    s_Indicator->show(*parent);
}

void HideActivityIndicator()
{
    if (!s_Indicator)
        return;
    s_Indicator->animating = false;
    s_Indicator->removeFromSuperview();
    s_Indicator.reset();
}

void ResetSplashScreenForTests()
{
    HideActivityIndicator();
    HideSplashScreen();
    s_MethodsAdded = false;
    s_HasLegacyRotationAnswer = false;
    s_Environment = SplashEnvironment();
}
