#pragma once

// Shell events that reach scripts on the next frame rather than at once: the
// shell sets a flag (from the main thread), and the player loop delivers each
// set flag once per frame by calling a managed static method.
enum DeferredShellEvent : int
{
    kDisplaysUpdatedEvent,
    kBannerClickedEvent,
    kBannerLoadedEvent,
    kInterstitialLoadedEvent,
    kDeferredShellEventCount,
};

void SetDisplaysUpdatedPending();
void SetBannerClickedPending();
void SetBannerLoadedPending();
void SetInterstitialLoadedPending();
bool IsDeferredShellEventPending(DeferredShellEvent event);

// "NexilEngine.Display.FireDisplaysUpdated" and the others: "<namespace>.<class>.<method>".
const char* DeferredShellEventMethodName(DeferredShellEvent event);

// Invokes a managed static method without arguments, keeping (and logging)
// any managed exception. Filled by the scripting runtime; until then events
// are cleared without a call.
using ManagedStaticInvoker = void (*)(const char* namespaceName, const char* className, const char* methodName);
void SetDeferredShellEventInvoker(ManagedStaticInvoker invoker);

// Once per frame: each set flag, in the order of DeferredShellEvent, is cleared and its method called.
void DeliverDeferredShellEvents();
