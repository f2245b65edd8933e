/*
 * Tracks whether a full-screen ad is loaded and which controller presents it. Each report updates
 * this state before calling the delegate, so a callback that queries the ad sees the new values.
 */
#include "Classes/Nexil/ADInterstitialAd.h"

bool ADInterstitialAd::presentFromViewController(ViewController& controller)
{
    if (!m_Loaded)
        return false;
    m_PresentedFrom = &controller;
    return true;
}

void ADInterstitialAd::adLoaded()
{
    m_Loaded = true;
    if (delegate != nullptr)
        delegate->interstitialAdDidLoad(*this);
}

void ADInterstitialAd::adFailed(const std::string& errorDescription)
{
    m_Loaded = false;
    m_PresentedFrom = nullptr;
    if (delegate != nullptr)
        delegate->interstitialAdDidFailWithError(*this, errorDescription);
}

void ADInterstitialAd::adUnloaded()
{
    m_Loaded = false;
    m_PresentedFrom = nullptr;
    if (delegate != nullptr)
        delegate->interstitialAdDidUnload(*this);
}

void ADInterstitialAd::actionFinished()
{
    // m_Loaded is kept, so the ad can be presented again until it fails or unloads.
    m_PresentedFrom = nullptr;
    if (delegate != nullptr)
        delegate->interstitialAdActionDidFinish(*this);
}
