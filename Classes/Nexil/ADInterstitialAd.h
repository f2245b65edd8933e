#pragma once

#include <memory>
#include <string>

class ADInterstitialAd;
class ViewController;

// The platform's full-screen ad as the shell drives it; see ADBannerView.h
// for what the stand-ins do.
class ADInterstitialAdDelegate
{
public:
    virtual ~ADInterstitialAdDelegate() = default;
    virtual void interstitialAdDidFailWithError(ADInterstitialAd& ad, const std::string& errorDescription) = 0;
    virtual void interstitialAdDidUnload(ADInterstitialAd& ad) = 0;
    virtual void interstitialAdActionDidFinish(ADInterstitialAd& ad) = 0;
    virtual void interstitialAdDidLoad(ADInterstitialAd& ad) = 0;
};

// Starts loading an ad as soon as it is made. Each report below calls the
// delegate last, so a delegate may release the ad from inside its callback.
class ADInterstitialAd : public std::enable_shared_from_this<ADInterstitialAd>
{
public:
    ADInterstitialAdDelegate* delegate = nullptr;

    bool loaded() const { return m_Loaded; }
    // Shows the loaded ad over the controller; false (nothing shown) before it loaded.
    bool presentFromViewController(ViewController& controller);
    ViewController* presentedFrom() const { return m_PresentedFrom; }

    // The service's reports, for the stand-in's driver.
    void adLoaded();
    void adFailed(const std::string& errorDescription);
    void adUnloaded();
    void actionFinished();

private:
    bool m_Loaded = false;
    ViewController* m_PresentedFrom = nullptr;
};
