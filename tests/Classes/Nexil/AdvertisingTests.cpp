#include "Classes/Engine/ShellEngineServices.h"
#include "Classes/UI/NexilADBanner.h"
#include "Classes/Nexil/NexilInterstitialAd.h"
#include "Classes/Platform/NotificationCenter.h"
#include "Classes/UI/NexilView.h"
#include "tests/Classes/Nexil/FakeMediaHost.h"
#include "tests/Classes/support/ConsoleRecorder.h"
#include "tests/Classes/support/FakeEngineServices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr ViewSize kParent{480.0f, 320.0f};
constexpr ViewPoint kUserCenter{100.0f, 60.0f};

struct LayoutCase
{
    const char* name;
    int layout;
    bool mediumRectangle;
    bool showing;
    ViewPoint center;
};

class BannerLayoutTest : public ::testing::TestWithParam<LayoutCase>
{
};

class AdvertisingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        screenManager.allowedOrientationBits = 1 | 2 | 4 | 8;
        ShellEngineServices engine;
        engine.screenManager = &screenManager;
        link = std::make_unique<ShellEngineLink>(engine);
        parent->setBounds(ViewRect{{0, 0}, kParent});
    }
    void TearDown() override { link.reset(); }

    bool logged(const std::string& entry) const
    {
        return std::find(host.log.begin(), host.log.end(), entry) != host.log.end();
    }

    FakeScreenManager screenManager;
    std::unique_ptr<ShellEngineLink> link;
    FakeMediaHost host;
    std::shared_ptr<View> parent = std::make_shared<View>(ViewRect{{0, 0}, kParent});
};
} // namespace

TEST_P(BannerLayoutTest, LayoutCode_PlacesTheBanner)
{
    const LayoutCase& c = GetParam();
    const ViewSize banner = c.mediumRectangle ? ViewSize{300, 250} : ViewSize{480, 32};
    EXPECT_EQ(BannerCenterForLayout(c.layout, c.mediumRectangle, c.showing, banner, kParent, kUserCenter), c.center);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, BannerLayoutTest,
    ::testing::Values(LayoutCase{"MediumNine_BottomCentre", 9, true, true, {240, 320 - 125}},
                      LayoutCase{"StandardNine_BottomCentre", 9, false, true, {240, 320 - 16}},
                      LayoutCase{"StandardTwo_TopBecauseBitOneIsIgnored", 2, false, true, {240, 16}},
                      LayoutCase{"StandardThree_Bottom", 3, false, true, {240, 320 - 16}},
                      LayoutCase{"MediumTwo_MiddleLeft", 2, true, true, {150, 160}},
                      LayoutCase{"MediumZero_TopLeft", 0, true, true, {150, 125}},
                      LayoutCase{"MediumFive_BottomRight", 5, true, true, {480 - 150, 320 - 125}},
                      LayoutCase{"MediumFifteen_ManualBoth", 15, true, true, {100, 60}},
                      LayoutCase{"MediumSeven_ManualYRight", 7, true, true, {480 - 150, 60}},
                      LayoutCase{"StandardManual_CentredAtManualY", -1, false, true, {240, 60}},
                      LayoutCase{"MediumManual_AtManualCentre", -1, true, true, {100, 60}},
                      LayoutCase{"Hidden_EntirelyBelowTheParent", 9, true, false, {240, 320 + 250}},
                      LayoutCase{"HiddenStandard_BelowTheParent", 0, false, false, {240, 320 + 32}}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

TEST_F(AdvertisingTest, Banner_StartsHiddenBelowItsParentAndForwardsItsTouches)
{
    NexilADBanner banner(parent.get(), 9, kADAdTypeMediumRectangle);
    ADBannerView* view = banner.view();
    EXPECT_EQ(view->superview(), parent.get());
    EXPECT_EQ(view->delegate, &banner);
    EXPECT_FLOAT_EQ(view->contentScaleFactor(), 2.0f);
    EXPECT_EQ(view->autoresizingMask(), unsigned(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight));
    EXPECT_FALSE(banner.adVisible());
    EXPECT_EQ(view->center(), (ViewPoint{240, 320 + 250}));
    EXPECT_EQ(view->bounds().size, (ViewSize{300, 250}));
    EXPECT_EQ(host.touchViews, (std::vector<View*>{view}));
    EXPECT_TRUE(logged("registerTouches 1"));

    banner.showBanner(true);
    EXPECT_TRUE(banner.adVisible());
    EXPECT_EQ(view->center(), (ViewPoint{240, 320 - 125}));
    banner.layoutBanner(0);
    EXPECT_EQ(view->center(), (ViewPoint{150, 125}));
    banner.layoutBanner(kBannerLayoutManual);
    banner.positionForUserLayout(ViewPoint{200, 100});
    EXPECT_EQ(view->center(), (ViewPoint{200, 100}));
}

TEST_F(AdvertisingTest, Banner_RequiresTheContentSizesOfTheAllowedOrientations)
{
    struct Case
    {
        int allowed;
        std::set<std::string> sizes;
    };
    const std::vector<Case> cases = {
        {1, {kADBannerContentSizeIdentifierPortrait}},
        {2, {kADBannerContentSizeIdentifierPortrait}},
        {4 | 8, {kADBannerContentSizeIdentifierLandscape}},
        {8, {kADBannerContentSizeIdentifierLandscape}},
        {1 | 4, {kADBannerContentSizeIdentifierPortrait, kADBannerContentSizeIdentifierLandscape}},
        {0, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.allowed);
        screenManager.allowedOrientationBits = c.allowed;
        NexilADBanner banner(parent.get(), 0);
        EXPECT_EQ(banner.view()->requiredContentSizeIdentifiers, c.sizes);
    }
}

TEST_F(AdvertisingTest, Banner_FailingToLoadStaysOffScreenUntilShownAgain)
{
    NexilADBanner banner(parent.get(), 1);
    banner.showBanner(true);
    ADBannerView* view = banner.view();
    EXPECT_EQ(view->center(), (ViewPoint{240, 320 - 25}));
    {
        ConsoleRecorder console;
        view->adFailed("The operation couldn't be completed.");
        EXPECT_EQ(console.text(), "ADBannerView error: The operation couldn't be completed.\n");
    }
    EXPECT_FALSE(banner.adVisible());
    EXPECT_EQ(view->center(), (ViewPoint{240, 320 + 50}));
    view->adLoaded();
    EXPECT_EQ(view->center(), (ViewPoint{240, 320 + 50}));
    banner.showBanner(true);
    EXPECT_EQ(view->center(), (ViewPoint{240, 320 - 25}));
}

TEST_F(AdvertisingTest, Banner_ActionInsideTheAppPausesAndItsEndReportsAClick)
{
    NexilADBanner banner(parent.get(), 0);
    host.log.clear();
    EXPECT_TRUE(banner.view()->userTapped(true));
    EXPECT_TRUE(host.log.empty());
    EXPECT_TRUE(banner.view()->userTapped(false));
    EXPECT_EQ(host.log, (std::vector<std::string>{"shellPaused"}));
    banner.view()->actionFinished();
    EXPECT_EQ(host.log, (std::vector<std::string>{"shellPaused", "reapplyOrientation", "shellResumed"}));
    EXPECT_EQ(screenManager.events, (std::vector<std::string>{"bannerClicked"}));
    banner.view()->adLoaded();
    EXPECT_EQ(screenManager.events, (std::vector<std::string>{"bannerClicked", "bannerLoaded"}));
}

TEST_F(AdvertisingTest, Banner_HidesWhileTheEngineViewRotates)
{
    NexilADBanner banner(parent.get(), 0);
    banner.showBanner(true);
    NotificationCenter::defaultCenter().postNotification(kNexilViewWillRotate, nullptr);
    EXPECT_TRUE(banner.view()->hidden);
    NotificationCenter::defaultCenter().postNotification(kNexilViewDidRotate, nullptr);
    EXPECT_FALSE(banner.view()->hidden);

    banner.showBanner(false);
    NotificationCenter::defaultCenter().postNotification(kNexilViewWillRotate, nullptr);
    NotificationCenter::defaultCenter().postNotification(kNexilViewDidRotate, nullptr);
    EXPECT_TRUE(banner.view()->hidden);
}

TEST_F(AdvertisingTest, Banner_DestroyedLeavesNoViewObserverOrTouchForwarding)
{
    const size_t observers = NotificationCenter::defaultCenter().observerCount();
    std::shared_ptr<ADBannerView> view;
    {
        NexilADBanner banner(parent.get(), 0);
        view = std::static_pointer_cast<ADBannerView>(parent->subviews().at(0));
    }
    EXPECT_EQ(view->superview(), nullptr);
    EXPECT_EQ(view->delegate, nullptr);
    EXPECT_TRUE(host.touchViews.empty());
    EXPECT_EQ(NotificationCenter::defaultCenter().observerCount(), observers);
}

TEST_F(AdvertisingTest, Interstitial_ShowsOnlyALoadedAdWithTheEnginePaused)
{
    NexilInterstitialAd ad(host.root.get(), false);
    ASSERT_TRUE(ad.view());
    EXPECT_EQ(ad.view()->delegate, &ad);
    ad.show();
    EXPECT_TRUE(host.log.empty());
    EXPECT_EQ(ad.view()->presentedFrom(), nullptr);

    ad.view()->adLoaded();
    EXPECT_EQ(screenManager.events, (std::vector<std::string>{"interstitialLoaded"}));
    ad.show();
    EXPECT_EQ(host.log, (std::vector<std::string>{"shellPaused"}));
    EXPECT_EQ(ad.view()->presentedFrom(), host.root.get());
}

TEST_F(AdvertisingTest, Interstitial_ClosingResumesAndReloadsOnlyWhenAsked)
{
    for (bool autoReload : {false, true})
    {
        for (bool byUnload : {false, true})
        {
            SCOPED_TRACE(testing::Message() << "autoReload " << autoReload << ", unload " << byUnload);
            host.log.clear();
            NexilInterstitialAd ad(host.root.get(), autoReload);
            // The service may drop its ad while telling the delegate; keep ours to drive it.
            const std::shared_ptr<ADInterstitialAd> first = ad.view();
            first->adLoaded();
            ad.show();
            if (byUnload)
                first->adUnloaded();
            else
                first->actionFinished();
            EXPECT_EQ(host.log, (std::vector<std::string>{"shellPaused", "reapplyOrientation", "shellResumed"}));
            EXPECT_EQ(first->delegate, nullptr);
            if (autoReload)
            {
                ASSERT_TRUE(ad.view());
                EXPECT_NE(ad.view(), first);
                EXPECT_EQ(ad.view()->delegate, &ad);
            }
            else
            {
                EXPECT_FALSE(ad.view());
                host.log.clear();
                ad.show();
                EXPECT_TRUE(host.log.empty());
            }
        }
    }
}

TEST_F(AdvertisingTest, Interstitial_FailureReportsAndLoadsANewAd)
{
    NexilInterstitialAd ad(host.root.get(), false);
    const std::shared_ptr<ADInterstitialAd> first = ad.view();
    ConsoleRecorder console;
    first->adFailed("No ad inventory");
    EXPECT_EQ(console.text(), "ADInterstitialAd error: No ad inventory\n");
    ASSERT_TRUE(ad.view());
    EXPECT_NE(ad.view(), first);
    EXPECT_FALSE(ad.view()->loaded());
    EXPECT_TRUE(host.log.empty());
}
