#pragma once

#include "Classes/App/NexilAppController.h"
#include "Classes/Engine/ShellEngineServices.h"
#include "Classes/Nexil/DisplayManager.h"
#include "tests/Classes/support/ConsoleRecorder.h"
#include "tests/Classes/support/FakeEngineServices.h"
#include "tests/Classes/support/FakeScreens.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Links the shell to the fake engine services and installs a screen list
// made in code, and puts every process-wide piece of the shell back as it was
// after each test.
class ShellTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The fakes below as the shell's engine table; a test replaces an entry
    // and makes its own link (it answers until it goes).
    ShellEngineServices fakeEngine();

    // Puts the shell's process-wide state back to its start.
    static void ResetShell();

    // The shell's start as far as displays go: the application delegate, the
    // display manager, the engine view on the main screen, the main context
    // with the graphics device, and the first surface. False when no context
    // could be made.
    bool StartMainDisplay(float width = 64.0f, float height = 48.0f, float scale = 1.0f);

    DisplayConnection* mainDisplay() const { return DisplayManager::Instance()->mainDisplay(); }
    NexilRenderingSurface& mainSurface() const { return mainDisplay()->surface; }
    // The API of the main display's context (0 without one).
    int contextAPI() const;
    // Whether this run forces OpenGL ES 2 on the driver.
    static bool RunsWithEs2Override();

    // Observes a notification for the length of the test; the names arrive in notifications.
    void observe(const char* name);
    std::vector<std::string> notifications;

    FakeScreens screens;
    RecordingGraphicsDevice device;
    FakeRenderManager renderManager;
    FakeScreenManager screenManager;
    FakePlayerSettings settings;
    FakePlayerLoop loop;
    FakeScreenshot screenshot;
    std::vector<std::string> keyboardLog;
    RecordingKeyboard keyboard{&keyboardLog};
    RecordingSplash splash;
    FakeBundleInfo bundle;
    std::unique_ptr<NexilAppController> controller;
    // The shell's link to the fakes, made by SetUp; reset, the shell runs on its defaults.
    std::unique_ptr<ShellEngineLink> engineLink;
    // The shell's links to the fake screenshot, keyboard and splash, made by
    // SetUp; reset, the shell's own answer.
    std::optional<ScreenshotLink> screenshotServicesLink;
    std::optional<KeyboardLink> keyboardLink;
    std::optional<SplashLink> splashLink;
};
