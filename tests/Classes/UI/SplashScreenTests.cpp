/*
 * These tests cover the launch splash: the choice of the image name, the view and controller that
 * show it, their answers to rotation, and the activity indicator. The code under test reads its
 * surroundings through global hooks for the bundle, the screens and the folders, and keeps the
 * splash, its controller and the indicator as single instances. The fixture therefore installs
 * fakes before each test and removes them afterwards. A test adds its screen and sets the
 * environment before it shows anything, because the image is chosen at that moment.
 */
#include "Classes/Platform/Window.h"
#include "Classes/UI/LaunchImage.h"
#include "Classes/UI/OrientationHelpers.h"
#include "Classes/UI/SplashScreen.h"
#include "Classes/UI/SplashServices.h"
#include "Runtime/PlatformIOS/BundleInfo.h"
#include "Runtime/foundation/files/ApplicationFolders.h"
#include "tests/Classes/support/FakeScreens.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

namespace
{
// Answers for the supported orientations key alone. When it returns false, for another key or with
// declared off, the caller's vector is left untouched.
class OrientationsBundle : public BundleInfo
{
public:
    bool getStrings(const char* key, std::vector<std::string>* values) override
    {
        if (std::string(key) != "UISupportedInterfaceOrientations" || !declared)
            return false;
        *values = orientations;
        return true;
    }
    bool declared = true;
    std::vector<std::string> orientations;
};

// Kept outside the fixture because the folder hook is a plain function without access to the test
// object.
std::filesystem::path s_BundleFolder;
std::string TestBundlePath()
{
    return s_BundleFolder.string();
}

// Writes a PNG of the given size with the same value in each byte. A failed ASSERT returns from
// this helper alone; the calling test is marked as failed but goes on.
void WritePng(const std::filesystem::path& path, uint32_t width, uint32_t height)
{
    png_image image{};
    // libpng refuses the image structure unless the version is filled in.
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    // Four bytes per pixel for RGBA. The cast comes first so that the product is computed as
    // size_t and not in 32 bits.
    std::vector<uint8_t> pixels(size_t(width) * height * 4, 0x7F);
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr));
}

const std::vector<std::string> kAllOrientations = {"UIInterfaceOrientationPortrait",
                                                   "UIInterfaceOrientationPortraitUpsideDown",
                                                   "UIInterfaceOrientationLandscapeRight",
                                                   "UIInterfaceOrientationLandscapeLeft"};
} // namespace

TEST(LaunchImageNameTests, NamesFollowSystemDeviceScreenAndOrientation)
{
    const SupportedOrientations all{true, true, true, true};
    const SupportedOrientations landscapeOnly{false, false, true, true};
    const SupportedOrientations portraitOnly{true, false, false, false};
    const SupportedOrientations none{};
    struct Case
    {
        const char* expected;
        int os;
        bool pad;
        SupportedOrientations supported;
        int orientation;
        float height;
        float scale;
    };
    // The rows show how a name is put together. "-700" appears from system 7 on and "@2x" at scale
    // 2. On a phone the orientation is ignored, and a height of 568 adds "-568h" while 480 and 667
    // add nothing. On a pad "-Portrait" or "-Landscape" and "~ipad" are added. There an
    // unsupported orientation gives way to a supported one: 1 with landscape only gives Landscape,
    // and 4 with portrait only gives Portrait. With nothing supported, 1 gives Landscape.
    const Case cases[] = {
        {"LaunchImage-700-568h@2x", 7, false, all, 1, 568.0f, 2.0f},
        {"LaunchImage-Landscape@2x~ipad", 6, true, all, 3, 1024.0f, 2.0f},
        {"LaunchImage", 6, false, all, 1, 480.0f, 1.0f},
        {"LaunchImage-700@2x", 8, false, all, 3, 480.0f, 2.0f},
        {"LaunchImage-700-Landscape~ipad", 7, true, landscapeOnly, 1, 1024.0f, 1.0f},
        {"LaunchImage-Portrait~ipad", 6, true, portraitOnly, 4, 1024.0f, 1.0f},
        {"LaunchImage-700-Portrait@2x~ipad", 7, true, all, 2, 1024.0f, 2.0f},
        {"LaunchImage-Landscape~ipad", 5, true, none, 1, 1024.0f, 1.0f},
        {"LaunchImage-700", 7, false, all, 1, 667.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(LaunchImageName(c.orientation, SplashEnvironment{c.os, c.pad}, c.supported, c.height, c.scale),
                  c.expected);
    }
}

// Gives each test its own bundle folder, a bundle that declares all four orientations, and a fake
// screen list to fill.
class SplashScreenTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        s_BundleFolder = std::filesystem::temp_directory_path() /
                         ("nexil-splash-" + std::to_string(::getpid()) + "-" +
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(s_BundleFolder);
        ApplicationShellFolders folders;
        folders.GetBundlePath = &TestBundlePath;
        SetApplicationShellFolders(folders);
        m_Bundle.orientations = kAllOrientations;
        // The hooks receive plain pointers to members of this fixture, so TearDown must clear them
        // before the members are destroyed.
        SetBundleInfo(&m_Bundle);
        SetScreenSource(&m_Screens);
        ResetSplashScreenForTests();
    }
    void TearDown() override
    {
        // The splash goes first, while the screens and bundle it may use are still installed.
        ResetSplashScreenForTests();
        SetScreenSource(nullptr);
        SetBundleInfo(nullptr);
        SetApplicationShellFolders(ApplicationShellFolders{});
        std::filesystem::remove_all(s_BundleFolder);
    }
    // The window takes the bounds of the main screen, so a screen must have been added before this
    // is called.
    std::shared_ptr<Window> MakeWindow()
    {
        const PlatformScreen& screen = *m_Screens.mainScreen();
        return std::make_shared<Window>(screen.bounds);
    }

    OrientationsBundle m_Bundle;
    FakeScreens m_Screens;
};

TEST_F(SplashScreenTests, Show_PutsTheSplashInFrontAsTheRootView_WithTheLaunchImage)
{
    m_Screens.add(320.0f, 568.0f, 2.0f);
    // The 4 by 8 size differs from the screen on purpose: the checks below can then tell the
    // file's own size from the view's.
    WritePng(s_BundleFolder / "LaunchImage-700-568h@2x.png", 4, 8);
    auto window = MakeWindow();
    // An earlier subview shows that the splash is placed in front of existing content, and that
    // hiding it removes the splash alone.
    window->addSubview(std::make_shared<View>(MakeViewRect(0, 0, 10, 10)));

    GetSplashServices().showSplashScreen(*window);
    SplashScreen* splash = SplashScreen::Instance();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(GetSplashServices().splashView(), splash);
    EXPECT_EQ(window->subviews().back().get(), splash);
    EXPECT_EQ(window->rootViewController().get(), SplashScreenController::Instance());
    EXPECT_TRUE(SplashScreenController::Instance()->wantsFullScreenLayout);
    EXPECT_FLOAT_EQ(splash->contentScaleFactor(), 2.0f);
    EXPECT_EQ(splash->bounds().size, (ViewSize{320.0f, 568.0f}));
    EXPECT_EQ(splash->splashImageOrient, 1);
    // The screen is 568 points high at scale 2, hence "-568h" and "@2x".
    EXPECT_EQ(splash->imageName, "LaunchImage-700-568h@2x");
    ASSERT_NE(splash->image, nullptr);
    EXPECT_EQ(splash->image->width(), 4u);
    EXPECT_EQ(splash->image->height(), 8u);
    EXPECT_EQ(splash->image->pixels().size(), 4u * 8u * 4u);

    GetSplashServices().hideSplashScreen();
    EXPECT_EQ(SplashScreen::Instance(), nullptr);
    EXPECT_EQ(SplashScreenController::Instance(), nullptr);
    EXPECT_EQ(window->subviews().size(), 1u);
}

TEST_F(SplashScreenTests, MissingOrDamagedImage_LeavesTheViewWithoutImage)
{
    m_Screens.add(320.0f, 480.0f, 1.0f);
    auto window = MakeWindow();
    ShowSplashScreen(*window);
    // The name is set even if no such file exists; just the image stays null.
    EXPECT_EQ(SplashScreen::Instance()->imageName, "LaunchImage-700");
    EXPECT_EQ(SplashScreen::Instance()->image, nullptr);

    // The file appears after the first attempt, so updateOrientation has to try the load again. It
    // starts like a PNG and then breaks off into text, which makes the decoding fail and not the
    // opening.
    std::FILE* damaged = std::fopen((s_BundleFolder / "LaunchImage-700.png").c_str(), "wb");
    std::fputs("\x89PNG\r\n\x1a\nnot really", damaged);
    // Closing flushes the bytes to disk before the splash reads them.
    std::fclose(damaged);
    SplashScreen::Instance()->updateOrientation(1);
    EXPECT_EQ(SplashScreen::Instance()->image, nullptr);
}

TEST_F(SplashScreenTests, PhoneSplash_IsTurnedBackToPortraitAfterARotation)
{
    m_Screens.add(320.0f, 480.0f, 1.0f);
    auto window = MakeWindow();
    ShowSplashScreen(*window);
    SplashScreenController& controller = *SplashScreenController::Instance();
    SplashScreen& splash = *SplashScreen::Instance();

    // A phone splash keeps its portrait image, so the will step leaves splashImageOrient at 1.
    controller.willRotateToInterfaceOrientation(3, 0.0);
    EXPECT_EQ(splash.splashImageOrient, 1);
    // The test moves the controller to its new orientation between the two callbacks, because the
    // did step works out the turn from the current one.
    controller.setInterfaceOrientation(3);
    controller.didRotateFromInterfaceOrientation(1);
    // From 3 back to 1 is a quarter turn of -90 degrees, so the 320 by 480 view ends up with
    // bounds of 480 by 320.
    const AffineTransform expected = TransformBetweenOrientations(3, 1);
    EXPECT_NEAR(splash.transform().a, expected.a, 1e-6);
    EXPECT_NEAR(splash.transform().b, expected.b, 1e-6);
    EXPECT_NEAR(splash.bounds().size.width, 480.0f, 1e-3);
    EXPECT_NEAR(splash.bounds().size.height, 320.0f, 1e-3);
}

TEST_F(SplashScreenTests, PadSplash_ReloadsTheImageForTheNewOrientation)
{
    // Must be set before the splash is shown, since the image name depends on it.
    GetSplashEnvironment().isPad = true;
    m_Screens.add(768.0f, 1024.0f, 2.0f);
    auto window = MakeWindow();
    ShowSplashScreen(*window);
    SplashScreen& splash = *SplashScreen::Instance();
    EXPECT_EQ(splash.imageName, "LaunchImage-700-Portrait@2x~ipad");
    EXPECT_EQ(splash.autoresizingMask(), unsigned(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight));

    // Unlike the phone, the pad picks the image for the new orientation already in the will step.
    SplashScreenController::Instance()->willRotateToInterfaceOrientation(4, 0.3);
    EXPECT_EQ(splash.imageName, "LaunchImage-700-Landscape@2x~ipad");
    EXPECT_EQ(splash.splashImageOrient, 4);
}

TEST_F(SplashScreenTests, RotationAnswers_FollowTheDeclaredOrientations)
{
    m_Bundle.orientations = {"UIInterfaceOrientationPortrait", "UIInterfaceOrientationLandscapeLeft"};
    m_Screens.add(320.0f, 480.0f, 1.0f);
    auto window = MakeWindow();
    ShowSplashScreen(*window);
    SplashScreenController& controller = *SplashScreenController::Instance();
    // Portrait (1) gives 1 << 1 = 2 and landscape left (4) gives 1 << 4 = 16.
    EXPECT_EQ(controller.supportedInterfaceOrientations(), 2u | 16u);
    EXPECT_TRUE(controller.shouldAutorotate());
}

TEST_F(SplashScreenTests, OnSystemsBefore6_TheControllerAnswersTheOldRotationQuestionFromTheDeclaration)
{
    m_Bundle.orientations = {"UIInterfaceOrientationLandscapeRight"};
    m_Screens.add(320.0f, 480.0f, 1.0f);
    auto window = MakeWindow();
    ShowSplashScreen(*window);
    // A plain ViewController supplies the reference: on a newer system the splash controller must
    // answer just as its base does, whatever the bundle declares.
    const bool modernAnswer = ViewController().shouldAutorotateToInterfaceOrientation(1);
    EXPECT_EQ(SplashScreenController::Instance()->shouldAutorotateToInterfaceOrientation(1), modernAnswer);
    HideSplashScreen();

    // The reset comes before the version is set and the splash shown, so that the old-system case
    // starts afresh.
    ResetSplashScreenForTests();
    GetSplashEnvironment().osMajorVersion = 5;
    ShowSplashScreen(*window);
    SplashScreenController& controller = *SplashScreenController::Instance();
    EXPECT_TRUE(controller.shouldAutorotateToInterfaceOrientation(3));
    EXPECT_FALSE(controller.shouldAutorotateToInterfaceOrientation(1));
    // 7 is no orientation at all and must be refused like an undeclared one.
    EXPECT_FALSE(controller.shouldAutorotateToInterfaceOrientation(7));
    // The answers are added once: a later system change does not take them away.
    GetSplashEnvironment().osMajorVersion = 8;
    // Hiding destroys the controller, so the answers below come from a new one: they outlive the
    // single instance.
    HideSplashScreen();
    ShowSplashScreen(*window);
    EXPECT_TRUE(SplashScreenController::Instance()->shouldAutorotateToInterfaceOrientation(3));
    EXPECT_FALSE(SplashScreenController::Instance()->shouldAutorotateToInterfaceOrientation(1));
}

TEST_F(SplashScreenTests, ActivityIndicator_IsCentredInItsParent_AndShownOnce)
{
    m_Screens.add(320.0f, 480.0f, 2.0f);
    auto parent = std::make_shared<View>(MakeViewRect(0, 0, 320, 480));
    // A negative style means that no indicator is wanted, so none is created.
    ShowActivityIndicator(parent.get(), -1);
    EXPECT_EQ(ActivityIndicator::Instance(), nullptr);

    GetSplashServices().showActivityIndicator(parent.get(), 2);
    ActivityIndicator* indicator = ActivityIndicator::Instance();
    ASSERT_NE(indicator, nullptr);
    EXPECT_EQ(indicator->style, 2);
    EXPECT_TRUE(indicator->animating);
    EXPECT_FLOAT_EQ(indicator->contentScaleFactor(), 2.0f);
    EXPECT_EQ(parent->subviews().back().get(), indicator);
    // The centre is checked after a layout pass of the parent: 320 / 2 = 160 and 480 / 2 = 240.
    parent->layoutIfNeeded();
    EXPECT_EQ(indicator->center(), (ViewPoint{160.0f, 240.0f}));

    // A second call while one is showing keeps the same indicator and adds no further subview.
    ShowActivityIndicator(parent.get(), 0);
    EXPECT_EQ(ActivityIndicator::Instance(), indicator);
    EXPECT_EQ(parent->subviews().size(), 1u);

    GetSplashServices().hideActivityIndicator();
    EXPECT_EQ(ActivityIndicator::Instance(), nullptr);
    EXPECT_TRUE(parent->subviews().empty());
}
