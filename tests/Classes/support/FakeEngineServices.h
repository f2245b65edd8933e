#pragma once

#include "Classes/Engine/GraphicsDeviceServices.h"
#include "Classes/Engine/PlayerLoopServices.h"
#include "Classes/Engine/PlayerSettingsServices.h"
#include "Classes/Engine/RenderManagerServices.h"
#include "Classes/Engine/ScreenManagerServices.h"
#include "Classes/Nexil/ScreenshotServices.h"
#include "Classes/UI/KeyboardServices.h"
#include "Classes/UI/SplashServices.h"
#include "Runtime/PlatformIOS/BundleInfo.h"
#include "tests/Classes/support/GlTestDrawing.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The engine's render surface as the test device hands it out.
struct RenderSurfaceBase
{
    GfxDeviceKind device;
    bool color;
    unsigned texture;
    unsigned renderbuffer;
    int width;
    int height;
    // 32-bit colour or 24-bit depth.
    bool wideFormat;
    int samples;
    int flags;
    bool destroyed = false;
};

// A graphics device that hands out recorded surfaces, binds the framebuffer
// registered for a back-buffer pair, and copies an off-screen target into the
// bound framebuffer with a textured quad.
class RecordingGraphicsDevice : public GraphicsDeviceServices
{
public:
    void* createDevice(int api) override;
    void finishRendering() override { ++finishCount; }
    RenderSurfaceHandle createColorSurface(GfxDeviceKind device, RenderSurfaceHandle existing, unsigned texture,
                                           unsigned renderbuffer, int width, int height, bool use32bitColor,
                                           int samples, int flags) override;
    RenderSurfaceHandle createDepthSurface(GfxDeviceKind device, RenderSurfaceHandle existing, unsigned texture,
                                           unsigned renderbuffer, int width, int height, bool use24bitDepth,
                                           int samples, int flags) override;
    void destroyColorSurface(GfxDeviceKind device, RenderSurfaceHandle surface) override;
    void destroyDepthSurface(GfxDeviceKind device, RenderSurfaceHandle surface) override;
    void registerFramebuffer(GfxDeviceKind device, RenderSurfaceHandle color, RenderSurfaceHandle depth,
                             unsigned framebuffer) override;
    void setBackBufferSurfaces(GfxDeviceKind device, RenderSurfaceHandle color, RenderSurfaceHandle depth) override;
    void blitTargetToSystemBuffer(unsigned texture, int targetWidth, int targetHeight, int systemWidth,
                                  int systemHeight) override;
    bool queryGLExtension(const char* name) override;

    // The framebuffer registered for the pair, or 0.
    unsigned framebufferOf(RenderSurfaceHandle color, RenderSurfaceHandle depth) const;
    size_t liveSurfaceCount() const;

    struct Blit
    {
        unsigned texture;
        int targetWidth;
        int targetHeight;
        int systemWidth;
        int systemHeight;
    };

    std::vector<int> devicesCreated;
    int finishCount = 0;
    int surfacesCreated = 0;
    std::vector<std::unique_ptr<RenderSurfaceBase>> surfaces;
    std::map<std::pair<RenderSurfaceHandle, RenderSurfaceHandle>, unsigned> framebuffers;
    std::pair<RenderSurfaceHandle, RenderSurfaceHandle> backBuffer{nullptr, nullptr};
    std::vector<Blit> blits;
    // Extensions answered as absent whatever the driver says.
    std::set<std::string> hiddenExtensions;

private:
    RenderSurfaceHandle makeSurface(GfxDeviceKind device, RenderSurfaceHandle existing, bool color, unsigned texture,
                                    unsigned renderbuffer, int width, int height, bool wide, int samples, int flags);
    std::unique_ptr<TestDrawer> m_Drawer;
};

class FakeRenderManager : public RenderManagerServices
{
public:
    void setWindowRect(float x, float y, float width, float height) override
    {
        windowRects.push_back({x, y, width, height});
    }
    void releaseCamerasOfSurface(RenderSurfaceHandle color, RenderSurfaceHandle depth) override
    {
        releasedCameraTargets.emplace_back(color, depth);
    }

    std::vector<std::vector<float>> windowRects;
    std::vector<std::pair<RenderSurfaceHandle, RenderSurfaceHandle>> releasedCameraTargets;
};

// Keeps what the view reports and answers requests set by the test.
class FakeScreenManager : public ScreenManagerServices
{
public:
    struct Request
    {
        int width;
        int height;
        bool fullScreen;
        int refreshRate;
    };

    void requestResolution(int width, int height, bool fullScreen, int refreshRate) override
    {
        requests.push_back({width, height, fullScreen, refreshRate});
    }
    void getRequestedSize(int* width, int* height) override
    {
        *width = requestedWidth;
        *height = requestedHeight;
    }
    void getSurfaceSize(int* width, int* height) override
    {
        *width = surfaceWidth;
        *height = surfaceHeight;
    }
    void updateSurfaceSize(int width, int height, int orientation) override
    {
        surfaceWidth = width;
        surfaceHeight = height;
        reportedOrientations.push_back(orientation);
    }
    void setSurfaceSize(int width, int height) override { recreatedSizes.emplace_back(width, height); }
    bool isOrientationAllowed(int bit) override { return (allowedOrientationBits & bit) != 0; }
    int requestedOrientation() override { return requested; }
    void setDisplaysUpdatedPending() override { ++displaysUpdatedCount; }
    void setBannerClickedPending() override { events.push_back("bannerClicked"); }
    void setBannerLoadedPending() override { events.push_back("bannerLoaded"); }
    void setInterstitialLoadedPending() override { events.push_back("interstitialLoaded"); }

    std::vector<Request> requests;
    int requestedWidth = -1;
    int requestedHeight = -1;
    int surfaceWidth = 0;
    int surfaceHeight = 0;
    std::vector<int> reportedOrientations;
    std::vector<std::pair<int, int>> recreatedSizes;
    int allowedOrientationBits = 0;
    int requested = 0;
    int displaysUpdatedCount = 0;
    std::vector<std::string> events;
};

class FakePlayerSettings : public PlayerSettingsServices
{
public:
    bool use32BitDisplayBuffer() override { return use32; }
    bool use24BitDepthBuffer() override { return use24; }
    bool useOSAutorotation() override { return osAutorotation; }
    int targetResolution() override { return resolutionSetting; }
    int accelerometerFrequency() override { return accelerometer; }
    int targetGlesGraphics() override { return glesGraphics; }
    bool currentAntiAliasing(int* samples) override
    {
        if (!antiAliasing)
            return false;
        *samples = *antiAliasing;
        return true;
    }
    void targetRenderingSize(int* width, int* height) override
    {
        *width = renderingWidth;
        *height = renderingHeight;
    }

    bool use32 = true;
    bool use24 = true;
    bool osAutorotation = true;
    int resolutionSetting = 0;
    int accelerometer = 60;
    // Best available: API 3 first.
    int glesGraphics = -1;
    std::optional<int> antiAliasing;
    int renderingWidth = 0;
    int renderingHeight = 0;
};

class FakePlayerLoop : public PlayerLoopServices
{
public:
    void updateInput() override { calls.push_back("updateInput"); }
    void runFrame() override
    {
        calls.push_back("runFrame");
        if (onRunFrame)
            onRunFrame();
    }
    int targetFrameRate() override { return frameRate; }

    int frameRate = -1;
    std::vector<std::string> calls;
    std::function<void()> onRunFrame;
};

class FakeScreenshot : public ScreenshotServices
{
public:
    bool isScreenshotPending() override { return pending; }
    void captureScreenshot() override;

    bool pending = false;
    // The framebuffer bound and its pixel at (0, 0) when the capture ran.
    std::vector<std::pair<GLint, Rgba>> captures;
};

class RecordingKeyboard : public KeyboardServices
{
public:
    explicit RecordingKeyboard(std::vector<std::string>* log) : m_Log(log) {}
    void startReorientation() override { m_Log->push_back("startReorientation"); }
    void finishReorientation() override { m_Log->push_back("finishReorientation"); }

private:
    std::vector<std::string>* m_Log;
};

class RecordingSplash : public SplashServices
{
public:
    void showSplashScreen(Window& window) override
    {
        calls.push_back("showSplashScreen");
        shownIn = &window;
    }
    void hideSplashScreen() override { calls.push_back("hideSplashScreen"); }
    View* splashView() override { return view; }
    void showActivityIndicator(View* parent, int style) override
    {
        calls.push_back("showActivityIndicator " + std::to_string(style));
        indicatorParent = parent;
    }
    void hideActivityIndicator() override { calls.push_back("hideActivityIndicator"); }

    std::vector<std::string> calls;
    Window* shownIn = nullptr;
    View* view = nullptr;
    View* indicatorParent = nullptr;
};

class FakeBundleInfo : public BundleInfo
{
public:
    bool getBool(const char* key, bool* value) override;
    bool getString(const char* key, std::string* value) override;
    bool getInt(const char* key, int* value) override;

    std::map<std::string, bool> bools;
    std::map<std::string, std::string> strings;
    std::map<std::string, int> ints;
};
