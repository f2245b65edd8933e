#pragma once

#include "Classes/Nexil/ADBannerView.h"
#include "Classes/Platform/Geometry.h"

#include <memory>

// Layout code of a banner: -1 manual; else bits 0-1 the vertical place (0 top,
// 1 bottom, 2 middle, 3 the manual centre's y) and bits 2-3 the horizontal
// place (0 left, 1 right, 2 centre, 3 the manual centre's x). A standard
// banner reads only bit 0 (top or bottom) and is always centred horizontally.
constexpr int kBannerLayoutManual = -1;

// The banner's centre in its parent for a layout code. A banner that is not
// showing sits entirely below the parent (centre y = parent height + banner height).
ViewPoint BannerCenterForLayout(int layout, bool mediumRectangle, bool showing, const ViewSize& banner,
                                const ViewSize& parent, const ViewPoint& userCenter);

// A banner ad over the game view at the place a layout code gives; kept sized
// for the current orientation, moved below the parent while hidden; reports
// clicks and loaded ads to scripts. While the ad's action runs inside the
// application, the engine is paused. Main thread only.
class NexilADBanner : public ADBannerViewDelegate
{
public:
    NexilADBanner(View* parent, int layout, int adType = kADAdTypeBanner);
    ~NexilADBanner() override;
    NexilADBanner(const NexilADBanner&) = delete;
    NexilADBanner& operator=(const NexilADBanner&) = delete;

    void layoutBanner(int layout);
    void positionForUserLayout(const ViewPoint& center);
    void showBanner(bool show);

    ADBannerView* view() const { return m_View.get(); }
    bool adVisible() const { return m_ShowingBanner; }

    void orientationWillChange();
    void orientationDidChange();

    bool bannerViewActionShouldBegin(ADBannerView& banner, bool willLeaveApplication) override;
    void bannerViewActionDidFinish(ADBannerView& banner) override;
    void bannerViewDidLoadAd(ADBannerView& banner) override;
    void bannerViewDidFailToReceiveAd(ADBannerView& banner, const std::string& errorDescription) override;

private:
    void orientBannerImpl(int orientation);
    void layoutBannerImpl();
    bool isMediumRectangle() const;

    std::shared_ptr<ADBannerView> m_View;
    ViewPoint m_UserLayoutCenter;
    int m_BannerLayout;
    bool m_ShowingBanner = false;
};
