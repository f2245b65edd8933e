#pragma once

#include "Classes/Platform/View.h"

#include <memory>
#include <set>
#include <string>

// The platform's advertising views as the shell drives them. This platform
// has no ad service: the stand-ins keep what they are told and report loads,
// failures and user actions when told to, through the same delegate calls as
// the real service.

constexpr const char* kADBannerContentSizeIdentifierPortrait = "ADBannerContentSizeIdentifierPortrait";
constexpr const char* kADBannerContentSizeIdentifierLandscape = "ADBannerContentSizeIdentifierLandscape";

// Ad types of a banner view.
enum ADAdType : int
{
    kADAdTypeBanner = 0,
    kADAdTypeMediumRectangle = 1,
};

class ADBannerView;

class ADBannerViewDelegate
{
public:
    virtual ~ADBannerViewDelegate() = default;
    // Whether the ad's action may start; willLeave: it leaves the application.
    virtual bool bannerViewActionShouldBegin(ADBannerView& banner, bool willLeaveApplication) = 0;
    virtual void bannerViewActionDidFinish(ADBannerView& banner) = 0;
    virtual void bannerViewDidLoadAd(ADBannerView& banner) = 0;
    virtual void bannerViewDidFailToReceiveAd(ADBannerView& banner, const std::string& errorDescription) = 0;
};

class ADBannerView : public View
{
public:
    explicit ADBannerView(int adType) : View(ViewRect{}), m_AdType(adType) {}

    int adType() const { return m_AdType; }
    ADBannerViewDelegate* delegate = nullptr;
    std::set<std::string> requiredContentSizeIdentifiers;
    std::string currentContentSizeIdentifier = kADBannerContentSizeIdentifierPortrait;

    // A medium rectangle is 300 x 250; a standard banner spans the given
    // width, 50 high in portrait and 32 in landscape.
    ViewSize sizeThatFits(const ViewSize& size) const;
    // The banner class's size for a content size identifier: 320 x 50 portrait, 480 x 32 landscape.
    static ViewSize sizeFromContentSizeIdentifier(const std::string& identifier);

    // The service's reports, for the stand-in's driver.
    void adLoaded();
    void adFailed(const std::string& errorDescription);
    // The user tapped the ad; true when the action was allowed to begin.
    bool userTapped(bool willLeaveApplication);
    void actionFinished();

private:
    int m_AdType;
};
