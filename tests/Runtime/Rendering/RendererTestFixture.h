#pragma once

#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/RendererScene.h"
#include "Runtime/Rendering/SceneSettings.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/ObjectDefines.h"
#include "Runtime/objects/TagManager.h"
#include "tests/support/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// The renderer base with the scene classes it stands on, a message handler
// and a fresh culling scene for every test.
namespace
{
std::vector<std::string> gRendererLog;

// A concrete renderer with a unit box around its origin (localBox, which a
// test may move) that handles the messages a test gives it; its scene
// updates are logged and may run an action first.
class LoggingRenderer final : public Renderer
{
    NEXIL_DECLARE_OBJECT_CLASS(LoggingRenderer, Renderer, 229, false)

public:
    LoggingRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(1, label, mode) {}
    void Render(int, const ChannelAssigns&) override {}
    void UpdateLocalAABB() override { m_TransformInfo.localAABB = localBox; }
    void UpdateRenderer() override
    {
        gRendererLog.push_back(std::string("update ") + GetName());
        if (beforeUpdate)
            beforeUpdate();
        Renderer::UpdateRenderer();
    }
    uint32_t ListHandledMessages() override { return handledMessages; }
    std::function<void()> beforeUpdate;
    AABB localBox = AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    // The messages its game object is told it handles.
    uint32_t handledMessages = 0;
};

void LogBecameVisible(Object*, int, MessageData&)
{
    gRendererLog.push_back("OnBecameVisible");
}
void LogBecameInvisible(Object*, int, MessageData&)
{
    gRendererLog.push_back("OnBecameInvisible");
}
void LogRendererEvent(void*, Object*, int kind)
{
    gRendererLog.push_back("event " + std::to_string(kind));
}

class RendererFixture : public ObjectModelFixture
{
protected:
    void SetUp() override
    {
        InitializeObjectRegistry();
        RegisterSceneBaseClassCallbacks();
        Object::RegisterClassCallbacks(TagManager::kClassID, &TagManager::RegisterClass, nullptr, nullptr, nullptr);
        Renderer::ClassRegistrationStub();
        SceneSettings::ClassRegistrationStub();
        Object::RegisterClassCallbacks(LoggingRenderer::kClassID, &LoggingRenderer::RegisterClass, nullptr, nullptr,
                                       nullptr);
        RegisterExtraClasses();
        Object::RegisterAllClasses();
        CreateMessageHandler();
        Object::InitializeAllClasses();
        MessageHandler::RegisterMessageCallback(LoggingRenderer::kClassID, kOnBecameVisible, &LogBecameVisible,
                                                MessageIdentifier::kNoParameter);
        MessageHandler::RegisterMessageCallback(LoggingRenderer::kClassID, kOnBecameInvisible, &LogBecameInvisible,
                                                MessageIdentifier::kNoParameter);
        RegisterExtraMessages();
        GetMessageHandler().Initialize();
        Object::PostInitializeAllClasses();
        CreateRendererScene();
        gRendererLog.clear();
    }
    void TearDown() override
    {
        DeleteAllLiveObjects();
        SetManagerInSlot(ManagerContext::kTagManager, nullptr);
        SetManagerInSlot(ManagerContext::kSceneSettings, nullptr);
        DestroyRendererScene();
        DestroyMessageHandler();
        ObjectModelFixture::TearDown();
    }

    // Fixtures that stand on more classes (or messages) register them here.
    virtual void RegisterExtraClasses() {}
    virtual void RegisterExtraMessages() {}

    // A renderer added at run time to a new active game object at x.
    LoggingRenderer* AddRenderer(const char* name, float x = 0.0f)
    {
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject(name, components);
        gameObject->GetTransform()->SetPosition(Vector3f(x, 0, 0));
        std::string error;
        auto* renderer =
            static_cast<LoggingRenderer*>(AddComponent(*gameObject, LoggingRenderer::kClassID, nullptr, &error));
        EXPECT_NE(renderer, nullptr) << error;
        renderer->AddEventCallback(&LogRendererEvent, nullptr);
        return renderer;
    }
    // Makes the scene announce the renderer as seen by a camera this frame.
    static void SeeRenderer(const Renderer& renderer)
    {
        const int index = renderer.GetSceneHandle();
        GetRendererScene().NotifyVisible(nullptr, 0, &index, 1);
    }
    static std::vector<UInt32> Subsets(const Renderer& renderer)
    {
        return std::vector<UInt32>(renderer.GetSubsetIndices().begin(), renderer.GetSubsetIndices().end());
    }
};
} // namespace
