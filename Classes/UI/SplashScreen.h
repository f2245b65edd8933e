#pragma once

#include "Classes/Platform/View.h"
#include "Classes/Platform/ViewController.h"

#include <memory>
#include <string>

class LaunchImage;
class Window;

// What the launch splash needs to know of the device and the system: the
// system's major version (this platform behaves as version 8) and whether the
// device is a tablet (devices that report no idiom count as phones).
struct SplashEnvironment
{
    int osMajorVersion = 8;
    bool isPad = false;
};
SplashEnvironment& GetSplashEnvironment();

// The orientations the application declares in "UISupportedInterfaceOrientations".
struct SupportedOrientations
{
    bool portrait = false;
    bool portraitUpsideDown = false;
    bool landscapeRight = false;
    bool landscapeLeft = false;
};
SupportedOrientations ReadSupportedOrientations();

// The launch image's resource name for the orientation, "LaunchImage%s%s%s%s"
// filled with the system, orientation or screen, scale and device parts.
std::string LaunchImageName(int orientation, const SplashEnvironment& environment,
                            const SupportedOrientations& supported, float screenHeightPoints, float screenScale);

// The full-screen view showing the launch image while the engine starts.
class SplashScreen : public View
{
public:
    explicit SplashScreen(const ViewRect& frame);
    static SplashScreen* Instance();

    // Loads the launch image for the engine orientation; a missing file
    // leaves the view without an image.
    void updateOrientation(int orientation);
    void unloadImage();

    int splashImageOrient = 0;
    // The name of the image last chosen, whether or not the file existed.
    std::string imageName;
    // The image shown (the view's own reference), or null.
    std::shared_ptr<LaunchImage> image;
};

// Owns the splash view and answers the rotation questions from the
// application's declared orientations.
class SplashScreenController : public ViewController
{
public:
    static SplashScreenController* Instance();
    void create(Window& window);

    bool shouldAutorotateToInterfaceOrientation(int orientation) override;
    unsigned supportedInterfaceOrientations() override;
    bool shouldAutorotate() override;
    bool prefersStatusBarHidden() override;
    int preferredStatusBarStyle() override;
    void willRotateToInterfaceOrientation(int orientation, double duration) override;
    void didRotateFromInterfaceOrientation(int fromOrientation) override;
};

// The spinning indicator centred in its parent.
class ActivityIndicator : public View
{
public:
    explicit ActivityIndicator(int style);
    static ActivityIndicator* Instance();

    void show(View& parent);
    void layoutSubviews() override;

    int style;
    bool animating = false;

private:
    View* _parent = nullptr;
};

void ShowSplashScreen(Window& window);
void HideSplashScreen();
// Nothing when an indicator is shown already or the style is below 0.
void ShowActivityIndicator(View* parent, int style);
void HideActivityIndicator();

// Tests only: forgets that the controller's run-time answers were set up.
void ResetSplashScreenForTests();
