/*
 * Sizes ad banners and passes the ad service's reports on to the delegate. The reports change no
 * state in the view, and without a delegate they are dropped.
 */
#include "Classes/Nexil/ADBannerView.h"

namespace
{
constexpr ViewSize kMediumRectangleSize{300.0f, 250.0f};
constexpr ViewSize kPortraitBannerSize{320.0f, 50.0f};
constexpr ViewSize kLandscapeBannerSize{480.0f, 32.0f};
} // namespace

// The identifier decides only a standard banner's height: with the landscape one, a given width of
// 1024 yields 1024 x 32. The given height is ignored.
ViewSize ADBannerView::sizeThatFits(const ViewSize& size) const
{
    if (m_AdType == kADAdTypeMediumRectangle)
        return kMediumRectangleSize;
    const ViewSize standard = sizeFromContentSizeIdentifier(currentContentSizeIdentifier);
    return ViewSize{size.width, standard.height};
}

ViewSize ADBannerView::sizeFromContentSizeIdentifier(const std::string& identifier)
{
    // Any identifier but the landscape one, even an unknown one, gets the portrait size.
    return identifier == kADBannerContentSizeIdentifierLandscape ? kLandscapeBannerSize : kPortraitBannerSize;
}

void ADBannerView::adLoaded()
{
    if (delegate != nullptr)
        delegate->bannerViewDidLoadAd(*this);
}

void ADBannerView::adFailed(const std::string& errorDescription)
{
    if (delegate != nullptr)
        delegate->bannerViewDidFailToReceiveAd(*this, errorDescription);
}

// Without a delegate the action is refused.
bool ADBannerView::userTapped(bool willLeaveApplication)
{
    return delegate != nullptr && delegate->bannerViewActionShouldBegin(*this, willLeaveApplication);
}

void ADBannerView::actionFinished()
{
    if (delegate != nullptr)
        delegate->bannerViewActionDidFinish(*this);
}
