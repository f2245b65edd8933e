#include "Classes/UI/NexilADBanner.h"

#include "Classes/Nexil/ShellEntryPoints.h"
#include "Classes/Nexil/AppControllerServices.h"
#include "Classes/Nexil/ShellMediaHost.h"
#include "Classes/Platform/Application.h"
#include "Classes/Platform/NotificationCenter.h"
#include "Classes/UI/NexilView.h"
#include "Classes/UI/OrientationHelpers.h"
#include "Runtime/foundation/logging/Logging.h"

namespace
{
constexpr int kVerticalMask = 3;
constexpr int kHorizontalShift = 2;
enum BannerPlace : int
{
    kPlaceStart = 0, // top or left
    kPlaceEnd = 1,   // bottom or right
    kPlaceMiddle = 2,
    kPlaceManual = 3,
};
// Touches on the banner are tracked like game touches.
constexpr int kBannerTouchMode = 1;
// Engine orientation bits of the screen manager's allowed auto-rotations.
constexpr int kPortraitBits[] = {1, 2};
constexpr int kLandscapeBits[] = {4, 8};

float PlaceCoordinate(int place, float bannerSide, float parentSide, float manual)
{
    switch (place)
    {
    case kPlaceStart:
        return bannerSide / 2.0f;
    case kPlaceEnd:
        return parentSide - bannerSide / 2.0f;
    case kPlaceMiddle:
        return parentSide / 2.0f;
    default:
        return manual;
    }
}
} // namespace

ViewPoint BannerCenterForLayout(int layout, bool mediumRectangle, bool showing, const ViewSize& banner,
                                const ViewSize& parent, const ViewPoint& userCenter)
{
    ViewPoint center;
    if (layout == kBannerLayoutManual)
    {
        center.x = mediumRectangle ? userCenter.x : parent.width / 2.0f;
        center.y = userCenter.y;
    }
    else if (mediumRectangle)
    {
        center.x = PlaceCoordinate((layout >> kHorizontalShift) & kVerticalMask, banner.width, parent.width,
                                   userCenter.x);
        center.y = PlaceCoordinate(layout & kVerticalMask, banner.height, parent.height, userCenter.y);
    }
    else
    {
        center.x = parent.width / 2.0f;
        center.y = PlaceCoordinate(layout & 1, banner.height, parent.height, userCenter.y);
    }
    if (!showing)
        center.y = parent.height + banner.height;
    return center;
}

NexilADBanner::NexilADBanner(View* parent, int layout, int adType)
    : m_View(std::make_shared<ADBannerView>(adType)), m_BannerLayout(layout)
{
    ShellMediaHost& host = GetShellMediaHost();
    m_View->setContentScaleFactor(host.mainScreenScale());
    if (parent != nullptr)
        m_View->setBounds(parent->bounds());
    m_View->setAutoresizingMask(kAutoresizingFlexibleWidth | kAutoresizingFlexibleHeight);
    m_View->delegate = this;

    for (int bit : kPortraitBits)
        if (IsOrientationAllowed(bit))
            m_View->requiredContentSizeIdentifiers.insert(kADBannerContentSizeIdentifierPortrait);
    for (int bit : kLandscapeBits)
        if (IsOrientationAllowed(bit))
            m_View->requiredContentSizeIdentifiers.insert(kADBannerContentSizeIdentifierLandscape);

    if (parent != nullptr)
        parent->addSubview(m_View);
    orientBannerImpl(SharedApplication().statusBarOrientation);
    layoutBannerImpl();

    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, kNexilViewWillRotate, nullptr, [this](const Notification&) { orientationWillChange(); });
    center.addObserver(this, kNexilViewDidRotate, nullptr, [this](const Notification&) { orientationDidChange(); });
    host.registerViewForTouches(m_View.get(), kBannerTouchMode);
}

NexilADBanner::~NexilADBanner()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    GetShellMediaHost().unregisterViewForTouches(m_View.get());
    m_View->delegate = nullptr;
    m_View->removeFromSuperview();
}

bool NexilADBanner::isMediumRectangle() const
{
    return m_View->adType() == kADAdTypeMediumRectangle;
}

void NexilADBanner::layoutBanner(int layout)
{
    m_BannerLayout = layout;
    layoutBannerImpl();
}

void NexilADBanner::positionForUserLayout(const ViewPoint& center)
{
    m_UserLayoutCenter = center;
    layoutBannerImpl();
}

void NexilADBanner::showBanner(bool show)
{
    m_View->hidden = false;
    m_ShowingBanner = show;
    layoutBannerImpl();
}

void NexilADBanner::orientationWillChange()
{
    m_View->hidden = true;
}

void NexilADBanner::orientationDidChange()
{
    if (m_ShowingBanner)
        m_View->hidden = false;
    const std::shared_ptr<NexilView> engineView = GetAppControllerServices().nexilView();
    const int engineOrientation = engineView ? engineView->contentOrientation() : 0;
    orientBannerImpl(ConvertToIosOrientation(engineOrientation));
    layoutBannerImpl();
}

void NexilADBanner::orientBannerImpl(int orientation)
{
    const bool portrait =
        orientation == kInterfaceOrientationPortrait || orientation == kInterfaceOrientationPortraitUpsideDown;
    m_View->currentContentSizeIdentifier =
        portrait ? kADBannerContentSizeIdentifierPortrait : kADBannerContentSizeIdentifierLandscape;
}

void NexilADBanner::layoutBannerImpl()
{
    View* parent = m_View->superview();
    const ViewSize parentSize = parent != nullptr ? parent->bounds().size : ViewSize{};
    const ViewSize size = m_View->sizeThatFits(parentSize);
    m_View->setCenter(
        BannerCenterForLayout(m_BannerLayout, isMediumRectangle(), m_ShowingBanner, size, parentSize, m_UserLayoutCenter));
    ViewRect bounds = m_View->bounds();
    bounds.size = size;
    m_View->setBounds(bounds);
    if (parent != nullptr)
        parent->layoutSubviews();
}

bool NexilADBanner::bannerViewActionShouldBegin(ADBannerView&, bool willLeaveApplication)
{
    if (!willLeaveApplication)
        GetShellMediaHost().setShellPaused(true);
    return true;
}

void NexilADBanner::bannerViewActionDidFinish(ADBannerView&)
{
    ShellMediaHost& host = GetShellMediaHost();
    host.reapplyOrientationFromRootController();
    host.setShellPaused(false);
    ShellBannerWasClicked();
}

void NexilADBanner::bannerViewDidLoadAd(ADBannerView&)
{
    ShellBannerWasLoaded();
}

void NexilADBanner::bannerViewDidFailToReceiveAd(ADBannerView&, const std::string& errorDescription)
{
    PrintConsole("ADBannerView error: %s\n", errorDescription.c_str());
    m_ShowingBanner = false;
    layoutBannerImpl();
}
