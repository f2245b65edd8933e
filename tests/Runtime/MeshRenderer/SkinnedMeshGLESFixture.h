/*
 * Builds the object registry, a GL device and a small framebuffer for each test, then takes them
 * down so that objects go before the device they use. A test makes a renderer with
 * VisibleRenderer, passes it to SkinAndDraw and samples the result with IsLit. Because the flat
 * shader takes skinned positions as clip coordinates, the expected pixels follow directly from the
 * bone positions. When the context cannot be used, SetUp stops early and TearDown makes the same
 * check, so neither touches GL.
 */
#pragma once

// Skinned renderers drawn and skinned on the real OpenGL ES device of a
// headless context into a small target, for the skinning tests of the mesh
// renderer and of the animation that drives the bones.
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/MeshRenderer/SkinnedMeshRenderer.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/graphics/device/GPUSkinningInfo.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInRegistration.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// A clip coordinate c lands at pixel (c + 1) / 2 * 16: -0.5 gives 4 and 0.5 gives 12.
inline constexpr int kTargetSize = 16;

// White wherever a triangle lands, the positions taken as clip coordinates.
inline std::string FlatShaderText()
{
    // The leading marker has to match the context's API version, while the program body is shared
    // by both.
    const std::string program = std::string(GLESTestContext::API() == 3 ? "!!GLES3" : "!!GLES") +
                                "#ifdef VERTEX\n"
                                "attribute highp vec4 _glesVertex;\n"
                                "void main() { gl_Position = _glesVertex; }\n"
                                "#endif\n"
                                "#ifdef FRAGMENT\n"
                                "void main() { gl_FragColor = vec4(1.0, 1.0, 1.0, 1.0); }\n"
                                "#endif\n";
    // ZTest Always and Cull Off leave coverage to the positions alone, so neither depth nor a
    // winding turned by a bone can hide a triangle. The program text sits between the quotes that
    // the two raw literals open and close.
    return R"(Shader "Test/Flat" { SubShader { Pass { ZTest Always Cull Off Program "vp" { SubProgram { ")" + program +
           R"(" } } } } })";
}

// Where a bone stands.
struct BonePlacement
{
    Vector3f position;
    // The default lets a bone be written as a position alone, as in {Vector3f(1, 1, 0)}.
    Quaternionf rotation = Quaternionf::identity();
};

// Skinned renderers drawn and skinned on the real device of the context into
// a small target, with the player settings' GPU skinning switch in a slot.
class SkinnedMeshGLESTest : public GLESContextTest
{
protected:
    void SetUp() override
    {
        GLESContextTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked here
        // before anything is built.
        if (IsSkipped())
            return;
        InitializeObjectRegistry();
        CreateNameConversionTables();
        RegisterStandInClassCallbacksExcept({Mesh::kClassID, Renderer::kClassID, MeshRenderer::kClassID,
                                             MeshFilter::kClassID, SkinnedMeshRenderer::kClassID, Texture::kClassID,
                                             Texture2D::kClassID});
        Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                       &Mesh::CleanupClass);
        Renderer::ClassRegistrationStub();
        MeshRenderer::ClassRegistrationStub();
        MeshFilter::ClassRegistrationStub();
        SkinnedMeshRenderer::ClassRegistrationStub();
        PlayerSettings::ClassRegistrationStub();
        // Derived fixtures add their classes here, ahead of InitializeAllClasses below.
        RegisterMoreClasses();
        // The device must exist before the world, which is started on it.
        m_Device.reset(static_cast<GfxDeviceGLES*>(GLESTestContext::CreateDevice()));
        world.Start(*m_Device);
        CreateMessageHandler();
        Object::InitializeAllClasses();
        GetMessageHandler().Initialize();
        m_Settings = world.New<PlayerSettings>();
        // The slot makes m_Settings the player settings in force, so a test switches GPU skinning
        // by writing to m_Settings.
        SetManagerInSlot(ManagerContext::kPlayerSettings, m_Settings);

        glGenFramebuffers(1, &m_Framebuffer);
        glGenRenderbuffers(1, &m_Renderbuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, m_Renderbuffer);
        // RGBA8 is not a core renderbuffer format in OpenGL ES 2, so that API gets RGBA4; IsLit
        // allows for the coarser colours.
        glRenderbufferStorage(GL_RENDERBUFFER, GLESTestContext::API() == 3 ? GL_RGBA8 : GL_RGBA4, kTargetSize,
                              kTargetSize);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_Renderbuffer);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        m_Device->SetViewport(0, 0, kTargetSize, kTargetSize);
        m_Material = world.New<Material>();
        m_Material->SetShader(world.NewShader(FlatShaderText()));
    }

    void TearDown() override
    {
        if (IsSkipped())
            return;
        // The slot is emptied first, so that it does not point at the settings object once that is
        // destroyed.
        SetManagerInSlot(ManagerContext::kPlayerSettings, nullptr);
        // Renderers are collected into a list and then deleted, so the search is over before the
        // set of live objects changes. They go while the world and the device still stand.
        std::vector<Object*> renderers;
        Object::FindAllDerivedObjectPointers(Renderer::kClassID, &renderers, false);
        for (Object* renderer : renderers)
            DeleteObjectImmediate(renderer);
        world.Stop();
        DeleteAllLiveObjects();
        DestroyComponentRuleTables();
        Object::CleanupAllClasses();
        DestroyMessageHandler();
        DestroyNameConversionTables();
        CleanupObjectRegistry();
        // The device is released only after the objects are gone, since they may hold buffers made
        // by it. The framebuffer and renderbuffer were made with plain GL calls and are deleted
        // the same way.
        m_Device.reset();
        ForgetGLExtensionString();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &m_Framebuffer);
        glDeleteRenderbuffers(1, &m_Renderbuffer);
    }

    // Classes a test adds to the registry, before the classes are initialised.
    virtual void RegisterMoreClasses() {}

    // A visible renderer of the mesh with one bone per matrix, its own
    // transform at the origin.
    SkinnedMeshRenderer* VisibleRenderer(Mesh* mesh, const std::vector<BonePlacement>& bones)
    {
        const char* components[] = {"SkinnedMeshRenderer", nullptr};
        GameObject* gameObject = CreateGameObject("Skinned", components);
        auto* renderer =
            static_cast<SkinnedMeshRenderer*>(gameObject->QueryComponentExact(SkinnedMeshRenderer::kClassID));
        std::vector<PPtr<Transform>> transforms;
        for (const BonePlacement& bone : bones)
        {
            const char* boneComponents[] = {"Transform", nullptr};
            auto* transform = static_cast<Transform*>(
                CreateGameObject("Bone", boneComponents)->QueryComponentExact(Transform::kClassID));
            transform->SetPosition(bone.position);
            transform->SetRotation(bone.rotation);
            // Order matters: placement i becomes bone i, the number that a BoneInfluence of the
            // mesh refers to.
            transforms.push_back(PPtr<Transform>(transform));
        }
        renderer->SetMesh(PPtr<Mesh>(mesh));
        renderer->SetBones(transforms);
        // No culling pass runs in these tests, so the renderer is told directly that it is
        // visible.
        renderer->BecameVisible();
        return renderer;
    }

    // The renderer drawn with the flat material after the frame's skinning.
    void SkinAndDraw(SkinnedMeshRenderer& renderer)
    {
        // Skinning comes before SetPass, because transform feedback runs a GL program of its own
        // and the draw needs the flat material's program bound.
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes(true, nullptr);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        const ChannelAssigns* channels = m_Material->SetPass(0, 0);
        // A failed assertion leaves only this helper; the calling test carries on with its own
        // checks.
        ASSERT_NE(channels, nullptr);
        renderer.Render(0, *channels);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    // Coordinates count from the lower left corner, as glReadPixels does, so a larger y is higher
    // up in the picture.
    static bool IsLit(int x, int y)
    {
        unsigned char pixel[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        // White reads as 255 and the cleared background as 0, so 200 separates them with room for
        // rounding. Alpha says nothing here, being 1 in both.
        return pixel[0] > 200 && pixel[1] > 200 && pixel[2] > 200;
    }

    // Declared ahead of world: members are destroyed in reverse order, so world goes before the
    // device it was started on.
    std::unique_ptr<GfxDeviceGLES> m_Device;
    MaterialWorld world;
    PlayerSettings* m_Settings = nullptr;
    Material* m_Material = nullptr;
    GLuint m_Framebuffer = 0;
    GLuint m_Renderbuffer = 0;
};
