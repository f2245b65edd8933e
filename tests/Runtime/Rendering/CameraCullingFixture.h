/*
 * Extends the renderer fixture with cameras, placed renderers and message callbacks that record
 * the culling messages in a log. After logging, each callback runs an optional hook, which lets a
 * test act in the middle of a cull. The log and hooks sit in an unnamed namespace, so each source
 * file that includes this header has its own set, reset before every test.
 */
#pragma once

// A camera over the renderer fixture's culling scene, with its culling messages logged.

#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullResults.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/Rendering/Viewport.h"
#include "tests/Runtime/Rendering/RendererTestFixture.h"
#include "tests/Runtime/Rendering/RenderingTestDevice.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> gCullingLog;
std::function<void()> gOnPreCull;
std::function<void()> gOnWillRender;

// Logs before running the hook, so messages caused by the hook come after this one.
void LogPreCull(Object*, int, MessageData&)
{
    gCullingLog.push_back("OnPreCull");
    if (gOnPreCull)
        gOnPreCull();
}
void LogWillRenderObject(Object* receiver, int, MessageData&)
{
    // The receiver is the renderer component; its name is its game object's.
    gCullingLog.push_back(std::string("OnWillRenderObject ") + receiver->GetName());
    if (gOnWillRender)
        gOnWillRender();
}

// A camera on its own game object at the origin looking down +z, over the
// renderer fixture's culling scene.
class CameraCullingTests : public RendererFixture
{
protected:
    void RegisterExtraClasses() override { Camera::ClassRegistrationStub(); }
    void RegisterExtraMessages() override
    {
        MessageHandler::RegisterMessageCallback(Camera::kClassID, kOnPreCull, &LogPreCull,
                                                MessageIdentifier::kNoParameter);
        MessageHandler::RegisterMessageCallback(LoggingRenderer::kClassID, kOnWillRenderObject,
                                                &LogWillRenderObject, MessageIdentifier::kNoParameter);
    }
    void SetUp() override
    {
        RendererFixture::SetUp();
        gCullingLog.clear();
        gOnPreCull = nullptr;
        gOnWillRender = nullptr;
    }
    void TearDown() override
    {
        // Hooks may capture a test's locals by reference, and those are gone by now. They are
        // dropped before the base fixture tears down its objects.
        gOnPreCull = nullptr;
        gOnWillRender = nullptr;
        RendererFixture::TearDown();
    }

    // The aspect is fixed at 2, so the view is twice as wide as it is high, and expected values
    // elsewhere count on that.
    Camera* AddCamera(const Vector3f& position = Vector3f(0, 0, 0))
    {
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject("Camera", components);
        gameObject->GetTransform()->SetPosition(position);
        std::string error;
        auto* camera = static_cast<Camera*>(AddComponent(*gameObject, Camera::kClassID, nullptr, &error));
        EXPECT_NE(camera, nullptr) << error;
        camera->SetAspect(2.0f);
        return camera;
    }
    LoggingRenderer* AddRendererAt(const char* name, const Vector3f& position, int layer = 0)
    {
        LoggingRenderer* renderer = AddRenderer(name);
        renderer->GetGameObject()->GetTransform()->SetPosition(position);
        renderer->GetGameObject()->SetLayer(layer);
        return renderer;
    }
    // Keeps the order of the result's nodes, so comparing the returned list with an expected one
    // checks order as well as membership.
    static std::vector<BaseRenderer*> VisibleRenderers(const CullResults& results)
    {
        std::vector<BaseRenderer*> out;
        for (const VisibleNode& node : results.nodes)
            out.push_back(node.renderer);
        return out;
    }
};
} // namespace
