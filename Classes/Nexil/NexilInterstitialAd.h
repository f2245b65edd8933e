#pragma once

#include "Classes/Nexil/ADInterstitialAd.h"

#include <memory>

class ViewController;

// A full-screen ad presented from a view controller, with the engine paused
// while it shows; optionally the next ad is loaded when it closes. Main
// thread only.
class NexilInterstitialAd : public ADInterstitialAdDelegate
{
public:
    // The controller is not owned and must outlive the ad.
    NexilInterstitialAd(ViewController* presentController, bool autoReload);
    ~NexilInterstitialAd() override;
    NexilInterstitialAd(const NexilInterstitialAd&) = delete;
    NexilInterstitialAd& operator=(const NexilInterstitialAd&) = delete;

    // Pauses the engine and presents the ad; without a loaded ad nothing
    // happens, so the engine is never left paused behind an ad that is not shown.
    void show();
    void unloadAD();
    void reloadAD();

    // Null after unloadAD.
    const std::shared_ptr<ADInterstitialAd>& view() const { return m_View; }

    void interstitialAdDidFailWithError(ADInterstitialAd& ad, const std::string& errorDescription) override;
    void interstitialAdDidUnload(ADInterstitialAd& ad) override;
    void interstitialAdActionDidFinish(ADInterstitialAd& ad) override;
    void interstitialAdDidLoad(ADInterstitialAd& ad) override;

private:
    void closed();

    std::shared_ptr<ADInterstitialAd> m_View;
    ViewController* m_PresentController;
    bool m_AutoReload;
};
