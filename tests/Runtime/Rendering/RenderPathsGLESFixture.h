#pragma once

// Scenes drawn by the render manager's camera loop on the OpenGL ES device
// of the context into a 64 x 64 render texture read back with glReadPixels:
// the lit-scene classes and managers, the renderer's built-in shaders and
// light volumes written into a built-in resources file (as the player finds
// them), and helpers that place cameras, lights and meshes.

#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/FlareManager.h"
#include "Runtime/Rendering/ForwardRenderLoop.h"
#include "Runtime/Rendering/InternalResources.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightManager.h"
#include "Runtime/Rendering/LightProbeGroup.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/RendererScene.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/textures/BuiltinTextures.h"
#include "Runtime/graphics/textures/Cubemap.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/RenderTextureTempPool.h"
#include "Runtime/graphics/textures/Texture3D.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "tests/Runtime/Rendering/ForwardRenderingWorld.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/meshes/BuiltinRenderResources.h"
#include "tests/support/meshes/CubeMesh.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

class RenderPathsGLESTest : public GLESContextTest
{
protected:
    static constexpr int kSize = 64;
    using Pixel = std::array<int, 4>;

    void SetUp() override
    {
        GLESContextTest::SetUp();
        if (IsSkipped())
            return;
        RegisterForwardRenderingClasses();
        // Two more behaviour classes, for tests wanting several behaviours
        // on one game object.
        FlareLayer::ClassRegistrationStub();
        LightProbeGroup::ClassRegistrationStub();
        // The lens flares lights name.
        Flare::ClassRegistrationStub();
        // For tests whose quality level draws shadows.
        QualitySettings::ClassRegistrationStub();
        // What the engine's own textures are made of besides 2D textures.
        Cubemap::ClassRegistrationStub();
        Texture3D::ClassRegistrationStub();
        m_Device.reset(static_cast<GfxDeviceGLES*>(GLESTestContext::CreateDevice()));
        world.Start(*m_Device);
        StartForwardRenderingManagers();
        // The engine's own textures (the light attenuation ramp among them), as the player makes them.
        ForgetBuiltinTextures();
        InitializeBuiltinTextures();
        InstallBuiltinRenderResources();
        m_Cube = world.New<Mesh>();
        FillCubeMesh(*m_Cube);
        m_Target = NewDepthRenderTexture(world, kSize);
        // The context outlives each test's device: an error the previous
        // test's device left at its teardown is not this test's.
        while (glGetError() != GL_NO_ERROR)
        {
        }
    }

    void TearDown() override
    {
        if (IsSkipped())
            return;
        FlareManager::Cleanup();
        RenderTexture::SetActive(nullptr);
        SetManagerInSlot(ManagerContext::kRenderSettings, nullptr);
        SetManagerInSlot(ManagerContext::kQualitySettings, nullptr);
        DeleteAllLiveObjects();
        DestroyRenderManager();
        RenderTextureTempPool::StaticDestroy();
        CleanupLightManager();
        DestroyRendererScene();
        world.Stop();
        DestroyMessageHandler();
        Object::CleanupAllClasses();
        CleanupObjectRegistry();
        m_Device.reset();
        ForgetGLExtensionString();
    }

    // The renderer's shaders and light volumes in a built-in resources file
    // under their local IDs, registered as the player registers its table.
    void InstallBuiltinRenderResources()
    {
        SerializedFileWriter writer;
        std::vector<Object*> made;
        for (const BuiltinRenderResource& resource : GetBuiltinRenderResources())
        {
            if (resource.shaderName != nullptr)
            {
                Shader* shader = world.New<Shader>();
                shader->AssignScriptText(BuiltinRenderShaderText(resource.fileName));
                writer.AddObject(resource.localID, *shader);
                made.push_back(shader);
                continue;
            }
            Mesh* mesh = world.New<Mesh>();
            ASSERT_TRUE(FillLightVolumeMesh(*mesh, resource.fileName));
            writer.AddObject(resource.localID, *mesh);
            made.push_back(mesh);
        }
        const std::string path = world.PathInFolder("render resources");
        ASSERT_TRUE(writer.WriteToFile(path));
        for (Object* object : made)
            DeleteObjectLocked(object);
        BuiltinResourceManager& resources = GetBuiltinResourceManager();
        resources.SetResourcePath(path);
        resources.SetAllowAccess(true);
        for (const BuiltinRenderResource& resource : GetBuiltinRenderResources())
            resources.RegisterResource(int32_t(resource.localID), resource.fileName,
                                       resource.shaderName != nullptr ? "Shader" : "Mesh");
        resources.FinishRegistration();
        for (const BuiltinRenderResource& resource : GetBuiltinRenderResources())
        {
            if (resource.shaderName == nullptr)
                continue;
            Shader* shader = FindInternalShader(resource.shaderName, resource.fileName);
            ASSERT_NE(shader, nullptr) << resource.fileName;
            EXPECT_TRUE(shader->IsSupported()) << resource.fileName << MaterialWorld::TakeConsole();
        }
    }

    static GameObject& NewObjectAt(const char* name, const Vector3f& position)
    {
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject(name, components);
        gameObject->GetTransform()->SetPosition(position);
        return *gameObject;
    }
    template <class T> static T& Add(GameObject& gameObject)
    {
        std::string error;
        Component* component = AddComponent(gameObject, T::kClassID, nullptr, &error);
        EXPECT_NE(component, nullptr) << error;
        return *static_cast<T*>(component);
    }

    Shader* NewSupportedShader(const std::string& text)
    {
        Shader* shader = world.NewShader(text);
        EXPECT_TRUE(shader->IsSupported()) << MaterialWorld::TakeConsole();
        return shader;
    }

    // A mesh renderer of the mesh (the cube by default) with its own
    // material of the shader, in the layer.
    MeshRenderer& AddMesh(const char* name, const Vector3f& position, const Vector3f& scale, Shader* shader,
                          int layer = 0, Mesh* mesh = nullptr)
    {
        GameObject& gameObject = NewObjectAt(name, position);
        gameObject.GetTransform()->SetLocalScale(scale);
        gameObject.SetLayer(uint32_t(layer));
        Add<MeshFilter>(gameObject).SetSharedMesh(PPtr<Mesh>(mesh != nullptr ? mesh : m_Cube));
        MeshRenderer& renderer = Add<MeshRenderer>(gameObject);
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(PPtr<Material>(Material::CreateMaterial(shader, 0)), 0);
        return renderer;
    }

    // Looking along +z, clearing to the colour, into the 64 x 64 target.
    Camera& AddCamera(const Vector3f& position, int renderingPath, const ColorRGBAf& background)
    {
        GameObject& gameObject = NewObjectAt("Camera", position);
        Camera& camera = Add<Camera>(gameObject);
        camera.SetClearFlags(Camera::kSolidColor);
        camera.SetBackgroundColor(background);
        camera.SetRenderingPath(renderingPath);
        camera.SetTargetTexture(m_Target);
        camera.ResetAspect();
        return camera;
    }

    Light& AddLight(int type, const Vector3f& position, const ColorRGBAf& color, float intensity, float range)
    {
        GameObject& gameObject = NewObjectAt("Light", position);
        Light& light = Add<Light>(gameObject);
        light.m_Type = type;
        light.m_Color = color;
        light.m_Intensity = intensity;
        light.m_Range = range;
        light.Precalc();
        return light;
    }

    // Culls and draws the cameras that render into textures inside a device
    // frame, as the player loop does before the screen's cameras.
    void RenderFrame()
    {
        // The OpenGL ES 3 device clears what is bound as a frame begins, and
        // the context has no window surface to clear: the target is bound.
        RenderTexture::SetActive(m_Target);
        m_Device->BeginFrame();
        UpdateAllRenderers();
        GetRenderManager().RenderOffscreenCameras();
        m_Device->EndFrame();
    }

    std::vector<Pixel> ReadTarget()
    {
        RenderTexture::SetActive(m_Target);
        std::vector<unsigned char> bytes(size_t(kSize * kSize * 4));
        glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        std::vector<Pixel> pixels(size_t(kSize * kSize));
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = {bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2], bytes[4 * i + 3]};
        return pixels;
    }
    static Pixel At(const std::vector<Pixel>& pixels, int x, int y) { return pixels[size_t(y * kSize + x)]; }

    static int Byte(float value) { return int(std::lround(std::fmin(std::fmax(value, 0.0f), 1.0f) * 255.0f)); }
    // The colour channels within the tolerance (alpha is not compared).
    static bool Near(const Pixel& a, const Pixel& b, int tolerance)
    {
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[size_t(i)] - b[size_t(i)]) > tolerance)
                return false;
        return true;
    }
    static std::string Describe(const Pixel& p)
    {
        return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ", " +
               std::to_string(p[3]) + ")";
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    MaterialWorld world;
    Mesh* m_Cube = nullptr;
    RenderTexture* m_Target = nullptr;
};
