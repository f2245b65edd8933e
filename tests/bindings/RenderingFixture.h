#pragma once

#include "tests/support/LogCapture.h"
#include "tests/support/enginehost/EngineHostTest.h"

#include <memory>
#include <string>
#include <vector>

class Camera;
class Material;
class ScreenManagerIPhone;

// An engine for the rendering classes' natives: the scene and script
// classes with the real camera, render textures, renderers, meshes, mesh
// filters and skinned renderers, fonts, shaders and materials, the render settings, the culling scene and the render
// manager (a 640 x 480 window), the platform's screen manager on a 640 x 960
// screen, and a script manager that loaded the engine assembly and the
// scenario assembly (namespace RenderingScenarios). The managed runtime,
// with the core bindings registered, is shared by the whole test program;
// every message logged during a test is captured.
class RenderingFixture : public EngineHostTest
{
protected:
    static constexpr float kWindowWidth = 640.0f;
    static constexpr float kWindowHeight = 480.0f;
    static constexpr int kScreenWidth = 640;
    static constexpr int kScreenHeight = 960;

    RenderingFixture();
    ~RenderingFixture() override;

    void SetUp() override;
    void TearDown() override;

    // Calls a static method of RenderingScenarios.<className>; its result as
    // text, or "threw <type>: <message>" when it threw.
    std::string Call(const char* className, const char* methodName, std::vector<void*> arguments = {});
    MonoObject* Wrapper(Object* object) { return EngineHost::Wrapper(object); }
    MonoString* ManagedString(const std::string& text);
    // Every number in a scenario's text, in order.
    static std::vector<float> Numbers(const std::string& text);

    // An enabled camera on a new active game object, at the depth, rendering
    // into a new render texture of the size when width is above 0.
    Camera* NewCamera(const char* name, float depth, int textureWidth = 0, int textureHeight = 0);

    // A material of no shader with the name.
    static Material* NewMaterial(const char* name);

    LogCapture& Log() { return *m_Log; }
    ScreenManagerIPhone& Screen() { return *m_Screen; }

private:
    std::unique_ptr<LogCapture> m_Log;
    std::unique_ptr<ScreenManagerIPhone> m_Screen;
};
