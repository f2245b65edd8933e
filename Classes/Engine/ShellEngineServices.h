#pragma once

class GraphicsDeviceServices;
class PlayerLoopServices;
class PlayerSettingsServices;
class RenderManagerServices;
class ScreenManagerServices;
class ScreenshotEngineServices;

// Everything the shell needs of the engine above it, in one table. The
// application builds it and hands it over once, when it makes the shell's
// link to the engine; an entry left null answers with its interface's
// defaults (an engine that is not there). The table holds the services, it
// does not own them: they outlive the link.
struct ShellEngineServices
{
    PlayerLoopServices* playerLoop = nullptr;
    GraphicsDeviceServices* graphicsDevice = nullptr;
    RenderManagerServices* renderManager = nullptr;
    ScreenManagerServices* screenManager = nullptr;
    PlayerSettingsServices* playerSettings = nullptr;
    ScreenshotEngineServices* screenshotEngine = nullptr;
};

// The shell's link to the engine: made with the table, which it keeps
// unchanged until it goes. The shell's entry points, displays and capture
// reach the services through it (GetPlayerLoopServices() and the others).
// Without a link the shell runs on the defaults. A link made while another
// lives (a test standing in for one service) answers until it goes, then the
// earlier one answers again: links end in the reverse order of their making.
// Main thread.
class ShellEngineLink
{
public:
    explicit ShellEngineLink(const ShellEngineServices& services);
    ~ShellEngineLink();
    ShellEngineLink(const ShellEngineLink&) = delete;
    ShellEngineLink& operator=(const ShellEngineLink&) = delete;

    const ShellEngineServices& services() const { return m_Services; }

private:
    const ShellEngineServices m_Services;
    const ShellEngineLink* const m_Earlier;
};

// The table of the link alive now; all null when there is none.
const ShellEngineServices& GetShellEngineServices();
