#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A test's own connection to an X server that watches what clients show:
// every change of the screen's contents (through the damage extension on the
// root window, which sees every window's drawing), the top-level windows of a
// client by class, their pixels, and paint of its own over a window.
class XScreenWatcher
{
public:
    struct Screenshot
    {
        int width = 0;
        int height = 0;
        // 0xRRGGBB, row by row from the top.
        std::vector<uint32_t> pixels;
    };

    XScreenWatcher() = default;
    ~XScreenWatcher();
    XScreenWatcher(const XScreenWatcher&) = delete;
    XScreenWatcher& operator=(const XScreenWatcher&) = delete;

    // False (reason in error()) when the display or its damage extension is missing.
    bool Connect(const std::string& displayName);

    // Reads the events the server has sent so far; returns how many screen
    // changes they reported. Each change is also added to changeCount().
    int Pump();
    int changeCount() const { return m_ChangeCount; }

    // The first viewable top-level window of that class bigger than one pixel, or 0.
    unsigned long FindViewableWindow(const std::string& windowClass);
    bool WindowSize(unsigned long window, int* width, int* height);
    // The window's title as the window system shows it; empty for none.
    std::string WindowName(unsigned long window);

    // The window's contents as the screen shows them; empty on failure.
    Screenshot Grab(unsigned long window);
    // Paints the whole window in that colour (0xRRGGBB) and waits until the server has done it.
    void Fill(unsigned long window, uint32_t color);
    // Resizes the window as a window manager would, keeping its top left corner.
    void Resize(unsigned long window, int width, int height);
    // Gives the keyboard focus to the window (0: to the root window), as a window manager would.
    void Focus(unsigned long window);
    // Asks the window's client to close it, as a window manager's close button does.
    bool RequestClose(unsigned long window);

    const std::string& error() const { return m_Error; }

private:
    void* m_Display = nullptr;
    unsigned long m_Damage = 0;
    int m_DamageEventBase = 0;
    int m_ChangeCount = 0;
    std::string m_Error;
};
