#pragma once

#include "Classes/Nexil/DisplayConnection.h"

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

class PlatformScreen;

// The process's one record of the screens and their display connections. It
// follows screens joining and leaving and presents every display's frame.
// Main thread only, apart from the creation of the instance.
class DisplayManager
{
public:
    // Creates the instance; a second call is a fault (it is reported and the existing instance kept).
    static void Initialize();
    // The instance, created on first use.
    static DisplayManager* Instance();
    // Tests only: the process otherwise keeps its manager for its whole life.
    static void DestroyInstanceForTests();

    // A screen already registered keeps its connection.
    DisplayConnection* registerScreen(PlatformScreen* screen);
    size_t displayCount() const { return displayConnection.size(); }
    DisplayConnection* mainDisplay() const { return m_MainDisplay; }
    bool displayAvailable(const PlatformScreen* screen) const { return display(screen) != nullptr; }
    // Null for an unknown screen.
    DisplayConnection* display(const PlatformScreen* screen) const;
    void updateDisplayListInNexil();
    // In registration order.
    void presentAll();
    void presentAllButMain();

    void screenDidConnect(PlatformScreen* screen);
    void screenDidDisconnect(PlatformScreen* screen);

private:
    DisplayManager();
    ~DisplayManager();

    // Screens in registration order with the connections the manager owns.
    std::vector<std::pair<PlatformScreen*, std::unique_ptr<DisplayConnection>>> displayConnection;
    DisplayConnection* m_MainDisplay = nullptr;

    static std::atomic<DisplayManager*> s_Instance;
};

// Entry points for the engine. The screen is an untyped PlatformScreen*; an
// unknown screen gets zero sizes and null handles, and changes nothing.
extern "C"
{
    int GetDisplayCount();
    bool IsDisplayAvailable(void* screen);
    void EnsureDisplayIsInited(DisplayConnection* connection);
    void GetDisplayDrawableSize(void* screen, int* width, int* height);
    // A null out pointer is skipped.
    void GetDisplayRenderBuffers(void* screen, void** colorBuffer, void** depthBuffer);
    void SetDisplayRenderingResolution(void* screen, int width, int height);

    // Marks the display list changed and hands the scripts (Display.RecreateDisplayList) the screens of
    // ScriptDisplayScreens.
    void ShellUpdateDisplayList();
    // The graphics device on the main display's new context (OpenGL ES 3 or 2), or null.
    void* ShellCreateGfxDevice();
}

// The screens the scripts' display list shows: those the display manager
// knows, in the platform's order; the main screen alone when the platform
// lists none.
std::vector<void*> ScriptDisplayScreens();
