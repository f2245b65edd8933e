#include "Runtime/PlatformIOS/DeferredShellEvents.h"

#include <atomic>

namespace
{
struct EventMethod
{
    const char* fullName;
    const char* namespaceName;
    const char* className;
    const char* methodName;
};

constexpr EventMethod kEventMethods[kDeferredShellEventCount] = {
    {"NexilEngine.Display.FireDisplaysUpdated", "NexilEngine", "Display", "FireDisplaysUpdated"},
    {"NexilEngine.ADBannerView.FireBannerWasClicked", "NexilEngine", "ADBannerView", "FireBannerWasClicked"},
    {"NexilEngine.ADBannerView.FireBannerWasLoaded", "NexilEngine", "ADBannerView", "FireBannerWasLoaded"},
    {"NexilEngine.ADInterstitialAd.FireInterstitialWasLoaded", "NexilEngine", "ADInterstitialAd",
     "FireInterstitialWasLoaded"},
};

// Set by the shell and the ad callbacks, cleared by the player loop.
std::atomic<bool> s_Pending[kDeferredShellEventCount];
ManagedStaticInvoker s_Invoker = nullptr;

void SetPending(DeferredShellEvent event)
{
    s_Pending[event].store(true);
}
} // namespace

void SetDisplaysUpdatedPending()
{
    SetPending(kDisplaysUpdatedEvent);
}

void SetBannerClickedPending()
{
    SetPending(kBannerClickedEvent);
}

void SetBannerLoadedPending()
{
    SetPending(kBannerLoadedEvent);
}

void SetInterstitialLoadedPending()
{
    SetPending(kInterstitialLoadedEvent);
}

bool IsDeferredShellEventPending(DeferredShellEvent event)
{
    return s_Pending[event].load();
}

const char* DeferredShellEventMethodName(DeferredShellEvent event)
{
    return kEventMethods[event].fullName;
}

void SetDeferredShellEventInvoker(ManagedStaticInvoker invoker)
{
    s_Invoker = invoker;
}

void DeliverDeferredShellEvents()
{
    for (int event = 0; event < kDeferredShellEventCount; ++event)
    {
        // Cleared before the call, so that an event raised by the script itself is kept for the next frame.
        if (!s_Pending[event].exchange(false))
            continue;
        if (s_Invoker != nullptr)
        {
            const EventMethod& method = kEventMethods[event];
            s_Invoker(method.namespaceName, method.className, method.methodName);
        }
    }
}
