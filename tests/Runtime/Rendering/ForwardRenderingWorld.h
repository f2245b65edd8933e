#pragma once

// The classes and managers a lit scene drawn by the render manager's camera
// loop needs on a GLES device: registered before the material world starts,
// started after it.

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/GraphicsSettings.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightManager.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Rendering/RendererScene.h"
#include "Runtime/Rendering/SceneSettings.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/RenderTextureTempPool.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/TagManager.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/support/ObjectModelFixture.h"

#include <string>

inline void RegisterForwardRenderingClasses()
{
    InitializeObjectRegistry();
    RegisterSceneBaseClassCallbacks();
    Object::RegisterClassCallbacks(TagManager::kClassID, &TagManager::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                   &Mesh::CleanupClass);
    Renderer::ClassRegistrationStub();
    SceneSettings::ClassRegistrationStub();
    RenderSettings::ClassRegistrationStub();
    MeshFilter::ClassRegistrationStub();
    MeshRenderer::ClassRegistrationStub();
    Camera::ClassRegistrationStub();
    GraphicsSettings::ClassRegistrationStub();
    Light::ClassRegistrationStub();
    RenderTexture::ClassRegistrationStub();
}

// The message handler, the classes, the renderer scene, the light manager,
// the render manager and the temporary render-texture pool.
inline void StartForwardRenderingManagers()
{
    CreateMessageHandler();
    Object::InitializeAllClasses();
    GetMessageHandler().Initialize();
    CreateRendererScene();
    InitializeLightManager();
    CreateRenderManager();
    RenderTextureTempPool::StaticInitialize();
}

// Undoes StartForwardRenderingManagers but for the classes and the message
// handler, which go after the material world stops.
inline void StopForwardRenderingManagers()
{
    DestroyRenderManager();
    RenderTextureTempPool::StaticDestroy();
    CleanupLightManager();
    DestroyRendererScene();
}

// Render settings of their defaults as the loaded level's; the caller empties
// the slot before the objects go.
inline RenderSettings* NewLevelRenderSettings()
{
    RenderSettings* settings = static_cast<RenderSettings*>(
        Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    settings->Reset();
    SetManagerInSlot(ManagerContext::kRenderSettings, settings);
    return settings;
}

// A square colour target with a 24-bit depth buffer.
inline RenderTexture* NewDepthRenderTexture(MaterialWorld& world, int size)
{
    RenderTexture* target = world.New<RenderTexture>();
    target->SetWidth(size);
    target->SetHeight(size);
    target->SetDepthFormat(kDepthFormat24);
    target->AwakeAfterLoad(kDefaultAwakeFromLoad);
    return target;
}

// The program text of a lit shader: ambient (from the spherical-harmonics
// constant term) plus the main directional light's N.L, per vertex, tinted by
// _Color; the other lights reach it only through the spherical harmonics.
inline std::string ForwardLitProgramBody()
{
    return "varying lowp vec3 shade;\n"
           "#ifdef VERTEX\n"
           "attribute highp vec4 _glesVertex;\n"
           "attribute mediump vec3 _glesNormal;\n"
           "uniform highp mat4 glstate_matrix_mvp;\n"
           "uniform highp mat4 _Object2World;\n"
           "uniform mediump vec4 _WorldSpaceLightPos0;\n"
           "uniform lowp vec4 _LightColor0;\n"
           "uniform mediump vec4 nexil_SHAr;\n"
           "uniform mediump vec4 nexil_SHAg;\n"
           "uniform mediump vec4 nexil_SHAb;\n"
           "uniform lowp vec4 _Color;\n"
           "void main() {\n"
           "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
           "  mediump vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);\n"
           "  mediump float d = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));\n"
           "  shade = (vec3(nexil_SHAr.w, nexil_SHAg.w, nexil_SHAb.w) + _LightColor0.rgb * d) * _Color.rgb;\n"
           "}\n"
           "#endif\n"
           "#ifdef FRAGMENT\n"
           "void main() { gl_FragColor = vec4(shade, 1.0); }\n"
           "#endif\n";
}

// That program in a one-pass ForwardBase shader for OpenGL ES 3 or 2.
inline std::string ForwardLitShaderText(bool gles3)
{
    return R"(Shader "Test/ForwardLit" {
        Properties { _Color ("Tint", Color) = (1, 1, 1, 1) }
        SubShader { Pass { Tags { "LightMode" = "ForwardBase" }
            Program "vp" { SubProgram { ")" +
           std::string(gles3 ? "!!GLES3" : "!!GLES") + ForwardLitProgramBody() + R"(" } } } } })";
}
