#pragma once

#include "Classes/PluginBase/LifeCycleListener.h"

#include <memory>
#include <vector>

struct NexilRenderingSurface;
struct RenderingSurfaceParams;

// The optional messages of a render-plugin delegate, as bits.
enum RenderPluginMessage : unsigned
{
    kRenderPluginOnBeforeMainDisplaySurfaceRecreate = 1u << 0,
    kRenderPluginOnAfterMainDisplaySurfaceRecreate = 1u << 1,
    kRenderPluginOnOrientationChange = 1u << 2,
    kRenderPluginOnFrameResolved = 1u << 3,
};

// What a render plugin must and may answer. mainDisplayInited is required;
// the others are answered only when named in renderMessages.
class RenderPluginDelegateProtocol : public LifeCycleListener
{
public:
    virtual void mainDisplayInited(NexilRenderingSurface* surface) = 0;

    // RenderPluginMessage bits of the optional messages this delegate answers.
    virtual unsigned renderMessages() const { return 0; }
    bool respondsTo(RenderPluginMessage message) const { return (renderMessages() & message) != 0; }

    // The parameters may be changed before the surface is rebuilt with them.
    virtual void onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams*) {}
    virtual void onAfterMainDisplaySurfaceRecreate() {}
    // Engine orientation.
    virtual void onOrientationChange(int) {}
    virtual void onFrameResolved() {}
};

// The base of render plugins: keeps the main display's surface and listens to
// the application's life cycle once the main display is up.
class RenderPluginDelegate : public RenderPluginDelegateProtocol
{
public:
    ~RenderPluginDelegate() override;

    void mainDisplayInited(NexilRenderingSurface* surface) override;

    NexilRenderingSurface* mainDisplaySurface = nullptr;
};

// Hands every render message on to each delegate of the array, in order, that answers it.
class RenderPluginArrayDelegate : public RenderPluginDelegate
{
public:
    void mainDisplayInited(NexilRenderingSurface* surface) override;
    unsigned renderMessages() const override;
    void onBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params) override;
    void onAfterMainDisplaySurfaceRecreate() override;
    void onOrientationChange(int orientation) override;
    void onFrameResolved() override;

    std::vector<std::shared_ptr<RenderPluginDelegateProtocol>> delegateArray;
};
