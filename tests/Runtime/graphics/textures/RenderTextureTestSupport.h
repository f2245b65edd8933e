/*
 * Stands in for the graphics device with one that hands out plain records and logs the calls that
 * reach it, and supplies a fixture that installs it for each test. A render texture under test
 * talks to the device set through SetGfxDevice, and the test then reads the device's public logs.
 * Records stay owned by the device until it is destroyed, so logged handles can still be compared
 * after their surface is gone. The fixture changes global capabilities and the global device, so
 * its teardown has to run in order: textures first, then the device, then the capabilities.
 */
#pragma once

#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/RenderSurface.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/RenderTextureRenderHooks.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectModelFixture.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

// A device that makes plain surface records and remembers what reaches it:
// the surfaces made and destroyed, the current targets, viewports, resolves,
// discards, grabs and surface hints.
class SurfaceRecordingDevice : public TestGfxDevice
{
public:
    // The arguments of one creation call as they arrived. For a depth surface, format holds the
    // depth format and color is false.
    struct Made
    {
        int textureID, width, height, samples, dimension, format;
        uint32_t flags;
        bool color;
    };
    struct Grab
    {
        RenderSurfaceHandle color;
        int x, y, width, height;
    };

    std::vector<Made> made;
    int destroyed = 0;
    int targetSets = 0;
    // Overwritten by each target change, as is lastMipLevel, so a test must read them before the
    // next switch.
    uint32_t lastTargetFlags = 0;
    int lastMipLevel = -1;
    std::vector<std::array<int, 4>> viewports;
    std::vector<std::pair<RenderSurfaceHandle, RenderSurfaceHandle>> resolves;
    std::vector<RenderSurfaceHandle> discarded;
    std::vector<Grab> grabs;
    std::vector<std::pair<RenderSurfaceHandle, int>> hints;
    // When set, creation returns null, yet the request is still added to made.
    bool refuseSurfaces = false;

    RenderSurfaceHandle CreateRenderColorSurface(int textureID, int width, int height, int samples, int, int dimension,
                                                 int format, uint32_t flags) override
    {
        made.push_back({textureID, width, height, samples, dimension, format, flags, true});
        return Make(textureID, width, height, samples, flags, true);
    }
    RenderSurfaceHandle CreateRenderDepthSurface(int textureID, int width, int height, int samples, int dimension,
                                                 int depthFormat, uint32_t flags) override
    {
        made.push_back({textureID, width, height, samples, dimension, depthFormat, flags, false});
        return Make(textureID, width, height, samples, flags, false);
    }
    void DestroyRenderSurface(RenderSurfaceHandle& handle) override
    {
        if (handle == nullptr)
            return;
        ++destroyed;
        // A destroyed surface must not remain the current target, or the getters below would go on
        // returning it.
        if (m_CurrentColor == handle)
            m_CurrentColor = nullptr;
        if (m_CurrentDepth == handle)
            m_CurrentDepth = nullptr;
        // Clearing the caller's handle makes a second destroy with it return early, so destroyed
        // counts a surface once per live handle. The record itself stays in m_Surfaces.
        handle = nullptr;
    }
    void SetRenderTargetsWithFlags(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                   int mipLevel, int, uint32_t flags) override
    {
        ++targetSets;
        lastTargetFlags = flags;
        lastMipLevel = mipLevel;
        // Just the first colour target is remembered, and colors is not read when count is 0.
        m_CurrentColor = count > 0 ? colors[0] : nullptr;
        m_CurrentDepth = depth;
    }
    RenderSurfaceHandle GetActiveRenderColorSurface(int) override { return m_CurrentColor; }
    RenderSurfaceHandle GetActiveRenderDepthSurface() override { return m_CurrentDepth; }
    void SetViewport(int x, int y, int width, int height) override { viewports.push_back({x, y, width, height}); }
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override
    {
        resolves.emplace_back(source, destination);
    }
    void DiscardContents(RenderSurfaceHandle& handle) override { discarded.push_back(handle); }
    void GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle, int x, int y, int width,
                               int height) override
    {
        grabs.push_back({color, x, y, width, height});
    }
    void SetSurfaceHint(RenderSurfaceHandle surface, int hint, int) override { hints.emplace_back(surface, hint); }

    // The platform's back buffer, as the shell registers it.
    void InstallBackBuffer()
    {
        m_BackColor.colorSurface = true;
        m_BackColor.backBuffer = true;
        m_BackDepth.backBuffer = true;
        SetBackBufferColorSurface(&m_BackColor);
        SetBackBufferDepthSurface(&m_BackDepth);
        // The back buffer becomes current directly, not through SetRenderTargetsWithFlags, so
        // targetSets is still 0 when a test starts.
        m_CurrentColor = &m_BackColor;
        m_CurrentDepth = &m_BackDepth;
    }

private:
    RenderSurfaceHandle Make(int textureID, int width, int height, int samples, uint32_t flags, bool color)
    {
        if (refuseSurfaces)
            return nullptr;
        auto surface = std::make_unique<RenderSurfaceBase>();
        surface->textureID = textureID;
        surface->width = width;
        surface->height = height;
        surface->samples = samples;
        surface->flags = flags;
        surface->colorSurface = color;
        // Holding each record by unique_ptr keeps its address fixed when the vector grows, so
        // handles given out earlier remain valid.
        m_Surfaces.push_back(std::move(surface));
        return m_Surfaces.back().get();
    }

    std::vector<std::unique_ptr<RenderSurfaceBase>> m_Surfaces;
    RenderSurfaceBase m_BackColor;
    RenderSurfaceBase m_BackDepth;
    RenderSurfaceHandle m_CurrentColor = nullptr;
    RenderSurfaceHandle m_CurrentDepth = nullptr;
};

// Render textures registered, the recording device installed with a back
// buffer, capabilities of a device that renders to 2D and cube textures of
// any size up to 256; everything restored after each test.
class RenderTextureFixture : public ObjectModelFixture
{
protected:
    void SetUp() override
    {
        ObjectModelFixture::SetUp();
        m_SavedCaps = GetGraphicsCaps();
        RenderTexture::ClassRegistrationStub();
        Object::RegisterAllClasses();
        SetGfxDevice(&device);
        device.InstallBackBuffer();
        // This is a reference to the global capabilities, so the writes below take effect
        // everywhere at once. That is why the copy was taken first.
        GraphicsCapabilities& caps = GetGraphicsCaps();
        caps.hasRenderToTexture = true;
        caps.hasRenderToCubemap = true;
        // Creation accepts sizes such as 300 x 300 only as far as this setting and the maximum
        // size allow; a value of 0 makes it refuse them.
        caps.npotRenderTextureSupport = 2;
        caps.maxRenderTextureSize = 256;
        for (bool& supported : caps.supportsRenderTextureFormat)
            supported = true;
    }
    void TearDown() override
    {
        // Nothing may be active when the textures die. They are deleted while the device is still
        // installed, because their destruction hands the surfaces back to it.
        device.SetActiveRenderTexture(nullptr);
        DeleteAllLiveObjects();
        renderLink.reset();
        SetGfxDevice(nullptr);
        GetGraphicsCaps() = m_SavedCaps;
        ObjectModelFixture::TearDown();
    }
    // A described (not created) render texture, awake as the loader leaves it.
    RenderTexture* NewRenderTexture(int width, int height)
    {
        RenderTexture* texture = NewObject<RenderTexture>();
        texture->SetWidth(width);
        texture->SetHeight(height);
        // Awakening also enters the texture in the global render texture list and brings its
        // values into range.
        texture->AwakeAfterLoad(kDefaultAwakeFromLoad);
        return texture;
    }

    // GoogleTest builds a new fixture for each test, so the logs and counters start empty.
    SurfaceRecordingDevice device;
    LogCapture log;
    // The camera and window the render textures see; none unless a test links them.
    std::optional<RenderTextureRenderLink> renderLink;

private:
    GraphicsCapabilities m_SavedCaps;
};
