/*
 * Surrounds each test with a reset of the shell's process-wide state. SetUp resets first and then
 * installs the fakes, which are members of the fixture; TearDown takes the shell objects and links
 * down and resets again, so that no global keeps a pointer into a finished fixture.
 * StartMainDisplay is a separate step for tests that need a display and a graphics device.
 */
#include "tests/Classes/support/ShellTestFixture.h"

#include "Classes/App/NexilAppController.h"
#include "Classes/Nexil/ShellEntryPoints.h"
#include "Classes/Nexil/GlesHelper.h"
#include "Classes/Nexil/ShellState.h"
#include "Classes/Platform/Application.h"
#include "Classes/Platform/DisplayPlatform.h"
#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/NotificationCenter.h"
#include "Classes/Platform/View.h"

#include <cstdlib>
#include <cstring>

void ShellTest::SetUp()
{
    // Has to come first: it clears the screen source and bundle info that are installed below.
    ResetShell();
    SetScreenSource(&screens);
    engineLink = std::make_unique<ShellEngineLink>(fakeEngine());
    screenshotServicesLink.emplace(&screenshot);
    keyboardLink.emplace(&keyboard);
    splashLink.emplace(&splash);
    SetBundleInfo(&bundle);
}

void ShellTest::TearDown()
{
    // The callbacks registered by observe() capture this, so they must go before the fixture does.
    NotificationCenter::defaultCenter().removeObserver(this);
    // The display manager and the controller go while the engine link is still in place.
    DisplayManager::DestroyInstanceForTests();
    controller.reset();
    engineLink.reset();
    splashLink.reset();
    keyboardLink.reset();
    screenshotServicesLink.reset();
    ResetShell();
}

// The table holds pointers to fixture members, so a link made from it must not outlive the
// fixture.
ShellEngineServices ShellTest::fakeEngine()
{
    ShellEngineServices engine;
    engine.playerLoop = &loop;
    engine.graphicsDevice = &device;
    engine.renderManager = &renderManager;
    engine.screenManager = &screenManager;
    engine.playerSettings = &settings;
    return engine;
}

void ShellTest::ResetShell()
{
    SetAppController(nullptr);
    GlesContext::setCurrentContext(nullptr);
    SetScreenSource(nullptr);
    SetBundleInfo(nullptr);
    GetShellState() = ShellState{};
    GetGlesCapabilities() = GlesCapabilities{};
    SharedApplication() = PlatformApplication{};
    View::setAnimationsEnabled(true);
}

bool ShellTest::StartMainDisplay(float width, float height, float scale)
{
    // The start prints the requested resolution; tests that look for it record it themselves.
    ConsoleRecorder quiet;
    screens.add(width, height, scale);
    controller = std::make_unique<NexilAppController>();
    // The shell gets a plain pointer while the fixture keeps ownership; ResetShell clears it.
    SetAppController(controller.get());
    DisplayManager::Initialize();
    controller->mainDisplay = DisplayManager::Instance()->mainDisplay();
    controller->mainDisplay->createView(true);
    controller->window = controller->mainDisplay->window;
    // On failure the controller and display stay as they are, and TearDown removes them.
    if (ShellCreateGfxDevice() == nullptr)
        return false;
    controller->callbackGfxInited();
    return true;
}

int ShellTest::contextAPI() const
{
    const auto& context = mainSurface().context;
    return context ? context->API() : 0;
}

bool ShellTest::RunsWithEs2Override()
{
    // The match is exact: an unset variable or a value such as "3.0" gives false.
    const char* value = std::getenv("MESA_GLES_VERSION_OVERRIDE");
    return value != nullptr && std::strcmp(value, "2.0") == 0;
}

void ShellTest::observe(const char* name)
{
    // The fixture itself is the observer key, which lets TearDown drop all its registrations with
    // one call.
    NotificationCenter::defaultCenter().addObserver(this, name, nullptr,
                                                    [this](const Notification& n) { notifications.push_back(n.name); });
}
