/*
 * Keeps one interstitial ad at a time and acts as its delegate. Showing a loaded ad pauses the
 * shell; when the ad unloads or its action finishes, the shell resumes and the ad is either
 * replaced or dropped.
 */
#include "Classes/Nexil/NexilInterstitialAd.h"

#include "Classes/Nexil/ShellEntryPoints.h"
#include "Classes/Nexil/ShellMediaHost.h"
#include "Runtime/foundation/logging/Logging.h"

NexilInterstitialAd::NexilInterstitialAd(ViewController* presentController, bool autoReload)
    : m_View(std::make_shared<ADInterstitialAd>()), m_PresentController(presentController), m_AutoReload(autoReload)
{
    m_View->delegate = this;
}

NexilInterstitialAd::~NexilInterstitialAd()
{
    unloadAD();
}

void NexilInterstitialAd::show()
{
    if (!m_View || !m_View->loaded() || m_PresentController == nullptr)
        return;
    GetShellMediaHost().setShellPaused(true);
    m_View->presentFromViewController(*m_PresentController);
}

void NexilInterstitialAd::unloadAD()
{
    // Others may still share the ad through view(), so its pointer back to this object is cleared
    // before the reference is released.
    if (m_View)
        m_View->delegate = nullptr;
    m_View.reset();
}

void NexilInterstitialAd::reloadAD()
{
    unloadAD();
    m_View = std::make_shared<ADInterstitialAd>();
    m_View->delegate = this;
}

void NexilInterstitialAd::closed()
{
    ShellMediaHost& host = GetShellMediaHost();
    // Orientation is reapplied while the shell is still paused, before it resumes.
    host.reapplyOrientationFromRootController();
    host.setShellPaused(false);
    if (m_AutoReload)
        reloadAD();
    else
        unloadAD();
}

void NexilInterstitialAd::interstitialAdDidFailWithError(ADInterstitialAd&, const std::string& errorDescription)
{
    PrintConsole("ADInterstitialAd error: %s\n", errorDescription.c_str());
    // A failed ad is replaced whatever the auto-reload setting, which applies only to closing.
    reloadAD();
}

void NexilInterstitialAd::interstitialAdDidUnload(ADInterstitialAd&)
{
    closed();
}

void NexilInterstitialAd::interstitialAdActionDidFinish(ADInterstitialAd&)
{
    closed();
}

void NexilInterstitialAd::interstitialAdDidLoad(ADInterstitialAd&)
{
    ShellInterstitialWasLoaded();
}
