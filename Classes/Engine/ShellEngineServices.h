#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"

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

// The shell's link to the engine, made by the application with the table
// (ServiceLink.h: the table stays as given while the link lives; a test's
// later link stands in until it goes). The shell's entry points, displays
// and capture reach the services through it (GetPlayerLoopServices() and the
// others); without a link they answer with the defaults. Main thread.
using ShellEngineLink = ServiceLink<ShellEngineServices>;

inline const ShellEngineServices& GetShellEngineServices()
{
    return ShellEngineLink::Current();
}
