/*
 * Links render plugins to the main display: the base delegate stores the surface and starts
 * hearing life-cycle notifications, and the array delegate fans render messages out to its
 * elements. Null elements are skipped, and optional messages go only to elements that claim them.
 */
#include "Classes/PluginBase/RenderPluginDelegate.h"

// Ends the observations begun in mainDisplayInited, whose closures point at this object.
RenderPluginDelegate::~RenderPluginDelegate()
{
    UnregisterLifeCycleListener(this);
}

void RenderPluginDelegate::mainDisplayInited(NexilRenderingSurface* surface)
{
    mainDisplaySurface = surface;
    RegisterLifeCycleListener(this);
}

void RenderPluginArrayDelegate::mainDisplayInited(NexilRenderingSurface* surface)
{
    // The array's own surface and registration are in place before an element hears of the
    // display.
    RenderPluginDelegate::mainDisplayInited(surface);
    // Elements are render delegates by type, so every one receives the required message.
    for (const auto& element : delegateArray)
    {
        if (element)
            element->mainDisplayInited(surface);
    }
}

// Claims all four messages whatever the elements answer; the filtering happens for each element as
// a message is forwarded.
unsigned RenderPluginArrayDelegate::renderMessages() const
{
    return kRenderPluginOnBeforeMainDisplaySurfaceRecreate | kRenderPluginOnAfterMainDisplaySurfaceRecreate |
           kRenderPluginOnOrientationChange | kRenderPluginOnFrameResolved;
}

void RenderPluginArrayDelegate::onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params)
{
    for (const auto& element : delegateArray)
    {
        // Elements share one params object, so a later element sees the changes made by earlier
        // ones.
        if (element && element->respondsTo(kRenderPluginOnBeforeMainDisplaySurfaceRecreate))
            element->onBeforeMainDisplaySurfaceRecreate(params);
    }
}

void RenderPluginArrayDelegate::onAfterMainDisplaySurfaceRecreate()
{
    for (const auto& element : delegateArray)
    {
        if (element && element->respondsTo(kRenderPluginOnAfterMainDisplaySurfaceRecreate))
            element->onAfterMainDisplaySurfaceRecreate();
    }
}

void RenderPluginArrayDelegate::onOrientationChange(int orientation)
{
    for (const auto& element : delegateArray)
    {
        if (element && element->respondsTo(kRenderPluginOnOrientationChange))
            element->onOrientationChange(orientation);
    }
}

void RenderPluginArrayDelegate::onFrameResolved()
{
    for (const auto& element : delegateArray)
    {
        if (element && element->respondsTo(kRenderPluginOnFrameResolved))
            element->onFrameResolved();
    }
}
