#pragma once

#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/FlareManager.h"
#include "Runtime/Rendering/GraphicsSettings.h"
#include "Runtime/Rendering/HaloManager.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightManager.h"
#include "Runtime/Rendering/LightProbes.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/Transform.h"
#include "tests/support/ObjectModelFixture.h"

// The light classes with the scene classes they stand on (not the stand-ins,
// one of which takes the camera's class ID), a message handler, and fresh
// light, halo and flare managers for every test.
class LightingFixture : public ObjectModelFixture
{
protected:
    void SetUp() override
    {
        InitializeObjectRegistry();
        RegisterSceneBaseClassCallbacks();
        Camera::ClassRegistrationStub();
        GraphicsSettings::ClassRegistrationStub();
        Light::ClassRegistrationStub();
        FlareLayer::ClassRegistrationStub();
        Flare::ClassRegistrationStub();
        LightProbes::ClassRegistrationStub();
        Object::RegisterAllClasses();
        CreateMessageHandler();
        Object::InitializeAllClasses();
        GetMessageHandler().Initialize();
        GetRenderManager().SetWindowRect(Rectf(0, 0, 100, 100));
        InitializeLightManager();
    }
    void TearDown() override
    {
        DeleteAllLiveObjects();
        CleanupLightManager();
        CleanupHaloManager();
        FlareManager::Cleanup();
        DestroyMessageHandler();
        ObjectModelFixture::TearDown();
    }

    // A light on an active game object at the position, looking along the rotation.
    Light* NewLight(int type, const Vector3f& position = Vector3f(0, 0, 0),
                    const Quaternionf& rotation = Quaternionf(0, 0, 0, 1))
    {
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject("Light", components);
        gameObject->GetTransform()->SetPosition(position);
        gameObject->GetTransform()->SetRotation(rotation);
        Light* light = NewObject<Light>();
        light->Reset();
        light->m_Type = type;
        gameObject->AttachComponent(*light);
        return light;
    }
};
