/*
 * Keeps one DisplayConnection per screen and offers the engine and its scripts functions that work
 * on opaque screen handles. Screen notifications add and remove connections, and each change
 * publishes a new display list. The handle functions look up the connection, let
 * EnsureDisplayIsInited build its view and surface when needed, and then read or change it.
 * Connections share the main display's context, which is why that display is kept on disconnect
 * and destroyed last.
 */
#include "Classes/Nexil/DisplayManager.h"

#include "Classes/Engine/GraphicsDeviceServices.h"
#include "Classes/Engine/PlayerSettingsServices.h"
#include "Classes/Engine/RenderManagerServices.h"
#include "Classes/Engine/ScreenManagerServices.h"
#include "Classes/Nexil/ShellEntryPoints.h"
#include "Classes/Nexil/GlesHelper.h"
#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/NotificationCenter.h"
#include "Classes/Platform/PlatformScreen.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "bindings/DisplayBindings.h"

#include <algorithm>

std::atomic<DisplayManager*> DisplayManager::s_Instance{nullptr};

namespace
{
// Guards the creation of the instance.
Mutex& InstanceMutex()
{
    static Mutex mutex;
    return mutex;
}

// The handle is only compared with the known screens, never dereferenced, so an unknown one gives
// null.
DisplayConnection* ConnectionOf(void* screen)
{
    return DisplayManager::Instance()->display(static_cast<PlatformScreen*>(screen));
}
} // namespace

// Must not reach Instance(), directly or through a call: the pointer is stored only after
// construction, while the creation mutex is still held.
DisplayManager::DisplayManager()
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.addObserver(this, kScreenDidConnectNotification, nullptr,
                       [this](const Notification& n)
                       { screenDidConnect(static_cast<PlatformScreen*>(const_cast<void*>(n.object))); });
    center.addObserver(this, kScreenDidDisconnectNotification, nullptr,
                       [this](const Notification& n)
                       { screenDidDisconnect(static_cast<PlatformScreen*>(const_cast<void*>(n.object))); });
    displayConnection.reserve(1);

    ScreenSource& source = GetScreenSource();
    for (PlatformScreen* screen : source.screens())
        registerScreen(screen);
    // A source that lists no screens still gets a connection for its main screen.
    if (displayConnection.empty())
        registerScreen(source.mainScreen());
    m_MainDisplay = display(source.mainScreen());
    // The connections above were registered before the main display was known, so their link is
    // filled in now. Later ones get it in registerScreen.
    for (const auto& entry : displayConnection)
        entry.second->mainConnection = m_MainDisplay;
}

DisplayManager::~DisplayManager()
{
    // The handlers capture this, so they are removed before any member is torn down.
    NotificationCenter::defaultCenter().removeObserver(this);
    // The main display goes last: the others' surfaces use its context.
    for (auto it = displayConnection.rbegin(); it != displayConnection.rend(); ++it)
    {
        // Entries stay in the list with an empty pointer here; clear() then destroys the main
        // display as the only one left.
        if (it->second.get() != m_MainDisplay)
            it->second.reset();
    }
    displayConnection.clear();
}

void DisplayManager::Initialize()
{
    MutexLock lock(InstanceMutex());
    // Unlike Instance(), this expects to be first: a second call asserts and keeps the existing
    // manager.
    if (s_Instance.load(std::memory_order_acquire) != nullptr)
    {
        AssertString("[DisplayManager Initialize] called after creating handler");
        return;
    }
    s_Instance.store(new DisplayManager(), std::memory_order_release);
}

DisplayManager* DisplayManager::Instance()
{
    // The usual call takes no lock. The acquire load pairs with the release store, so a thread
    // that sees the pointer also sees the finished object. The second check under the lock keeps
    // two threads from each creating a manager.
    DisplayManager* instance = s_Instance.load(std::memory_order_acquire);
    if (instance != nullptr)
        return instance;
    MutexLock lock(InstanceMutex());
    instance = s_Instance.load(std::memory_order_acquire);
    if (instance == nullptr)
    {
        instance = new DisplayManager();
        s_Instance.store(instance, std::memory_order_release);
    }
    return instance;
}

// Pointers to the manager or its connections become invalid. Deleting null is harmless, so no
// instance needs to exist, and a later Instance() call makes a new one.
void DisplayManager::DestroyInstanceForTests()
{
    MutexLock lock(InstanceMutex());
    delete s_Instance.exchange(nullptr, std::memory_order_acq_rel);
}

// Registering a screen twice returns the first connection. Connections are held by unique_ptr, so
// their addresses stay the same when the list grows.
DisplayConnection* DisplayManager::registerScreen(PlatformScreen* screen)
{
    if (screen == nullptr)
        return nullptr;
    if (DisplayConnection* existing = display(screen))
        return existing;
    displayConnection.emplace_back(screen, std::make_unique<DisplayConnection>(screen));
    DisplayConnection* connection = displayConnection.back().second.get();
    connection->mainConnection = m_MainDisplay;
    return connection;
}

DisplayConnection* DisplayManager::display(const PlatformScreen* screen) const
{
    for (const auto& [key, connection] : displayConnection)
    {
        if (key == screen)
            return connection.get();
    }
    return nullptr;
}

void DisplayManager::updateDisplayListInNexil()
{
    ShellUpdateDisplayList();
}

void DisplayManager::presentAll()
{
    for (const auto& entry : displayConnection)
        entry.second->present();
}

void DisplayManager::presentAllButMain()
{
    for (const auto& entry : displayConnection)
    {
        if (entry.second.get() != m_MainDisplay)
            entry.second->present();
    }
}

void DisplayManager::screenDidConnect(PlatformScreen* screen)
{
    // Registered before the list is published, since only available displays go into it.
    registerScreen(screen);
    updateDisplayListInNexil();
}

void DisplayManager::screenDidDisconnect(PlatformScreen* screen)
{
    DisplayConnection* connection = display(screen);
    // Cameras that render into this surface are released while its color and depth handles still
    // exist; erasing the connection destroys them. Without a system framebuffer there is no built
    // surface to release from.
    if (connection != nullptr && connection->surface.systemFB != 0)
        ReleaseCamerasOfSurface(connection->surface.nexilColorBuffer, connection->surface.nexilDepthBuffer);
    // The main display's connection stays: the engine's context lives in it.
    if (connection != nullptr && connection != m_MainDisplay)
    {
        // Destroys the connection, so the local pointer must not be used after this line.
        std::erase_if(displayConnection, [screen](const auto& entry) { return entry.first == screen; });
    }
    updateDisplayListInNexil();
}

int GetDisplayCount()
{
    return static_cast<int>(DisplayManager::Instance()->displayCount());
}

bool IsDisplayAvailable(void* screen)
{
    return DisplayManager::Instance()->displayAvailable(static_cast<PlatformScreen*>(screen));
}

// Makes the view and surface on first use and returns early once a system framebuffer exists, so
// callers can run it before every access. A null connection is ignored.
void EnsureDisplayIsInited(DisplayConnection* connection)
{
    if (connection == nullptr)
        return;
    if (!connection->view)
        connection->createView(true);
    if (connection->surface.systemFB != 0)
        return;
    RenderingSurfaceParams params;
    params.msaaSampleCount = 0;
    // Not positive, so the target takes the drawable's own size.
    params.renderW = -1;
    params.renderH = -1;
    params.use32bitColor = ShellUse32BitColor();
    params.use24bitDepth = ShellUse24BitDepth();
    params.useCVTextureCache = false;
    connection->recreateSurface(params);

    DisplayConnection* mainDisplay = DisplayManager::Instance()->mainDisplay();
    // Building another display's surface may leave different GL state behind, so the main
    // display's context and back buffer are put in place again for the engine.
    if (mainDisplay != nullptr && mainDisplay->surface.context)
    {
        GlesContext::setCurrentContext(mainDisplay->surface.context.get());
        SetSurfaceAsBackBuffer(&mainDisplay->surface);
    }
}

// Both pointers must be valid, as they are written even for an unknown screen, which gives 0x0.
void GetDisplayDrawableSize(void* screen, int* width, int* height)
{
    *width = 0;
    *height = 0;
    DisplayConnection* connection = ConnectionOf(screen);
    if (connection == nullptr)
        return;
    EnsureDisplayIsInited(connection);
    *width = static_cast<int>(connection->surface.systemW);
    *height = static_cast<int>(connection->surface.systemH);
}

// Either output may be null when the caller wants only one handle. An unknown screen leaves null
// in those given.
void GetDisplayRenderBuffers(void* screen, void** colorBuffer, void** depthBuffer)
{
    if (colorBuffer != nullptr)
        *colorBuffer = nullptr;
    if (depthBuffer != nullptr)
        *depthBuffer = nullptr;
    DisplayConnection* connection = ConnectionOf(screen);
    if (connection == nullptr)
        return;
    EnsureDisplayIsInited(connection);
    if (colorBuffer != nullptr)
        *colorBuffer = connection->surface.nexilColorBuffer;
    if (depthBuffer != nullptr)
        *depthBuffer = connection->surface.nexilDepthBuffer;
}

void SetDisplayRenderingResolution(void* screen, int width, int height)
{
    DisplayConnection* connection = ConnectionOf(screen);
    if (connection == nullptr)
        return;
    EnsureDisplayIsInited(connection);
    // The main display's size goes through the shell's own request; other displays note it and
    // apply it after their next present.
    if (connection == DisplayManager::Instance()->mainDisplay())
        ShellRequestResolution(width, height);
    else
        connection->requestRenderingResolution(ViewSize{static_cast<float>(width), static_cast<float>(height)});
}

std::vector<void*> ScriptDisplayScreens()
{
    std::vector<void*> screens;
    for (PlatformScreen* screen : GetScreenSource().screens())
    {
        if (IsDisplayAvailable(screen))
            screens.push_back(screen);
    }
    // A platform that lists no screen (a headless one) still has the main
    // display, and the scripts' list always starts with one.
    if (screens.empty())
    {
        if (DisplayConnection* main = DisplayManager::Instance()->mainDisplay())
            screens.push_back(main->screen);
    }
    return screens;
}

// Marks the update as pending for the screen manager, then hands the current screens to the
// scripts' list.
void ShellUpdateDisplayList()
{
    GetScreenManagerServices().setDisplaysUpdatedPending();
    RecreateManagedDisplayList(ScriptDisplayScreens());
}

void* ShellCreateGfxDevice()
{
    int width = 0;
    int height = 0;
    GetPlayerSettingsServices().targetRenderingSize(&width, &height);
    ShellRequestResolution(width, height);

    DisplayConnection* mainDisplay = DisplayManager::Instance()->mainDisplay();
    // Runs before a view is needed: the surface may have no layer yet, and recreateSurface picks
    // it up later. An existing context is kept.
    mainDisplay->createContext(nullptr);
    GlesContext* context = mainDisplay->surface.context.get();
    // The context has to be current before the device is created; if there is none or it can't be
    // made current, the result is null.
    if (context == nullptr || !GlesContext::setCurrentContext(context))
        return nullptr;

    GetRenderManagerServices().setWindowRect(0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
    // Only API versions 2 and 3 get a device.
    if (context->API() == kGlesRenderingAPI3 || context->API() == kGlesRenderingAPI2)
        return GetGraphicsDeviceServices().createDevice(context->API());
    return nullptr;
}
