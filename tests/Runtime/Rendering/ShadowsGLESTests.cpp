// Shadows on the OpenGL ES device of the context (as Mesa comes, and forced
// to OpenGL ES 2.0: "es2."): shadow maps drawn for a camera's cull and read
// back through a comparing quad, a caster's shadow on a receiver drawn by
// the render manager's camera loop, the caster draw order and the screen
// blur, all read back with glReadPixels.

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullResults.h"
#include "Runtime/Rendering/ForwardRenderLoop.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RendererCulling.h"
#include "Runtime/Rendering/Shadows/ScreenShadowBlur.h"
#include "Runtime/Rendering/Shadows/ShadowCasterCulling.h"
#include "Runtime/Rendering/Shadows/ShadowCasterDrawing.h"
#include "Runtime/Rendering/Shadows/ShadowCullData.h"
#include "Runtime/Rendering/Shadows/ShadowKeywords.h"
#include "Runtime/Rendering/Shadows/ShadowMapRendering.h"
#include "Runtime/Rendering/Shadows/ShadowQuality.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/graphics/device/GfxDeviceSetup.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/materials/ShaderKeywords.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/Transform.h"
#include "tests/Runtime/Rendering/ForwardRenderingWorld.h"
#include "tests/Runtime/Rendering/ShadowTestSupport.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/support/meshes/CubeMesh.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Side of the square camera target. The pixel positions the tests read, such as (57, 32), and the
// expected blur offsets are worked out for 64, so a new size means working those out again.
constexpr int kTargetSize = 64;
// Largest difference allowed per channel, in steps of 255. It takes up the rounding of lowp
// varyings and of the eight bit target; a shadowed and a lit pixel lie much further apart.
constexpr int kTolerance = 3;

using Pixel = std::array<int, 3>;

// 0.2 comes back as 51 of 255. The lit shaders add it outside the shadow factor, so a fully
// shadowed pixel is (51, 51, 51) and not black.
const ColorRGBAf kAmbient(0.2f, 0.2f, 0.2f, 1.0f);

std::string ProgramPrefix(bool gles3)
{
    // The prefix names the device the program is for, not the language of its text. Bodies that do
    // not begin with "#version 300 es", such as the caster's, stay in the OpenGL ES 2 dialect
    // under either prefix.
    return gles3 ? "!!GLES3" : "!!GLES";
}

// A receiver lit per vertex by the main directional light (as the forward
// lit shader of ForwardRenderingWorld.h) whose light is scaled by the
// shadow map lookup: 1 where the map's depth is not nearer, 1 - strength
// where it is. OpenGL ES 2 compares the depth texture itself; OpenGL ES 3
// samples the comparing map through a shadow sampler.
std::string ShadowedProgramBody(bool gles3)
{
    // Shared by both dialects: it holds just uniforms and main, while _glesVertex, _glesNormal and
    // the three outputs must be declared ahead of it as attribute and varying or as in and out.
    // Ambient and light travel separately, because the lookup may scale the light alone.
    const std::string vertexMain = "uniform highp mat4 glstate_matrix_mvp;\n"
                                   "uniform highp mat4 _Object2World;\n"
                                   "uniform highp mat4 _World2Shadow;\n"
                                   "uniform mediump vec4 _WorldSpaceLightPos0;\n"
                                   "uniform lowp vec4 _LightColor0;\n"
                                   "uniform mediump vec4 nexil_SHAr;\n"
                                   "uniform mediump vec4 nexil_SHAg;\n"
                                   "uniform mediump vec4 nexil_SHAb;\n"
                                   "uniform lowp vec4 _Color;\n"
                                   "void main() {\n"
                                   "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                                   "  shadowCoord = _World2Shadow * (_Object2World * _glesVertex);\n"
                                   "  mediump vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);\n"
                                   "  mediump float d = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));\n"
                                   "  ambientShade = vec3(nexil_SHAr.w, nexil_SHAg.w, nexil_SHAb.w) * _Color.rgb;\n"
                                   "  lightShade = _LightColor0.rgb * d * _Color.rgb;\n"
                                   "}\n";
    // A varying is declared alike in both stages, so the three stand before the #ifdef. The
    // comparison is written out: a depth equal to the stored one counts as lit, and a nearer
    // stored depth gives _LightShadowData.x, which is 0 at the strength of 1 that AddLight sets.
    if (!gles3)
        return "varying lowp vec3 ambientShade;\n"
               "varying lowp vec3 lightShade;\n"
               "varying highp vec4 shadowCoord;\n"
               "#ifdef VERTEX\n"
               "attribute highp vec4 _glesVertex;\n"
               "attribute mediump vec3 _glesNormal;\n" +
               vertexMain +
               "#endif\n"
               "#ifdef FRAGMENT\n"
               "uniform sampler2D _ShadowMapTexture;\n"
               "uniform highp vec4 _LightShadowData;\n"
               "void main() {\n"
               "  highp vec3 p = shadowCoord.xyz / shadowCoord.w;\n"
               "  lowp float lit = p.z <= texture2D(_ShadowMapTexture, p.xy).r ? 1.0 : _LightShadowData.x;\n"
               "  gl_FragColor = vec4(ambientShade + lightShade * lit, 1.0);\n"
               "}\n"
               "#endif\n";
    // GLSL ES 3.00 wants its #version line first, and the interface variables are out in one stage
    // and in in the other, so they move inside the #ifdefs. A sampler2DShadow has no default
    // precision and needs the highp. The lookup returns the share that passed the comparison, and
    // mix turns 0 into _LightShadowData.x and 1 into full light.
    return "#version 300 es\n"
           "#ifdef VERTEX\n"
           "in highp vec4 _glesVertex;\n"
           "in mediump vec3 _glesNormal;\n"
           "out lowp vec3 ambientShade;\n"
           "out lowp vec3 lightShade;\n"
           "out highp vec4 shadowCoord;\n" +
           vertexMain +
           "#endif\n"
           "#ifdef FRAGMENT\n"
           "in lowp vec3 ambientShade;\n"
           "in lowp vec3 lightShade;\n"
           "in highp vec4 shadowCoord;\n"
           "uniform highp sampler2DShadow _ShadowMapTexture;\n"
           "uniform highp vec4 _LightShadowData;\n"
           "out lowp vec4 fragColor;\n"
           "void main() {\n"
           "  lowp float lit = mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, shadowCoord.xyz / "
           "shadowCoord.w));\n"
           "  fragColor = vec4(ambientShade + lightShade * lit, 1.0);\n"
           "}\n"
           "#endif\n";
}

std::string ShadowLitShaderText(bool gles3)
{
    // The raw strings end and begin with the double quotes that enclose a program in the shader
    // text, so a body put between them may hold no double quote itself. The base pass has a
    // variant without keywords for unshadowed drawing and one for SHADOWS_SCREEN; the caster pass
    // is what fills the maps. The white default tint leaves the expected colours unscaled.
    const std::string prefix = ProgramPrefix(gles3);
    return R"(Shader "Test/ShadowLit" {
        Properties { _Color ("Tint", Color) = (1, 1, 1, 1) }
        SubShader {
            Pass { Tags { "LightMode" = "ForwardBase" }
                Program "vp" {
                    SubProgram { ")" +
           prefix + ForwardLitProgramBody() + R"(" }
                    SubProgram { Keywords { "SHADOWS_SCREEN" } ")" +
           prefix + ShadowedProgramBody(gles3) + R"(" }
                } }
            Pass { Tags { "LightMode" = "ShadowCaster" }
                Program "vp" { SubProgram { ")" +
           prefix + ShadowCasterProgramBody() + R"(" } } }
        } })";
}

// Black in the base pass; the additive pass adds the light's colour where a
// spot light's map does not hold a nearer depth (a perspective lookup).
std::string SpotShadowedShaderText(bool gles3)
{
    const std::string prefix = ProgramPrefix(gles3);
    // The light's colour is added without distance, angle or cone falloff. Lit points anywhere on
    // the wall therefore come out equal, and the test can compare one pixel with another instead
    // of computing a value.
    const std::string plainAdd = "#ifdef VERTEX\n"
                                 "attribute highp vec4 _glesVertex;\n"
                                 "uniform highp mat4 glstate_matrix_mvp;\n"
                                 "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
                                 "#endif\n"
                                 "#ifdef FRAGMENT\n"
                                 "uniform lowp vec4 _LightColor0;\n"
                                 "void main() { gl_FragColor = vec4(_LightColor0.rgb, 1.0); }\n"
                                 "#endif\n";
    // As in ShadowedProgramBody, the stage inputs and shadowCoord are declared by the text in
    // front of it. shadowCoord is passed on undivided, since the division by w has to happen per
    // fragment for a perspective map.
    const std::string vertex = "uniform highp mat4 glstate_matrix_mvp;\n"
                               "uniform highp mat4 _Object2World;\n"
                               "uniform highp mat4 _World2Shadow;\n"
                               "void main() {\n"
                               "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                               "  shadowCoord = _World2Shadow * (_Object2World * _glesVertex);\n"
                               "}\n";
    // textureProj divides by w before it compares; the OpenGL ES 2 branch does the same division
    // by hand. Both end in 1 for lit and _LightShadowData.x for shadowed, so one set of
    // expectations serves both devices.
    const std::string shadowedAdd =
        gles3 ? "#version 300 es\n"
                "#ifdef VERTEX\n"
                "in highp vec4 _glesVertex;\n"
                "out highp vec4 shadowCoord;\n" +
                    vertex +
                    "#endif\n"
                    "#ifdef FRAGMENT\n"
                    "in highp vec4 shadowCoord;\n"
                    "uniform highp sampler2DShadow _ShadowMapTexture;\n"
                    "uniform highp vec4 _LightShadowData;\n"
                    "uniform lowp vec4 _LightColor0;\n"
                    "out lowp vec4 fragColor;\n"
                    "void main() {\n"
                    "  lowp float lit = mix(_LightShadowData.x, 1.0, textureProj(_ShadowMapTexture, shadowCoord));\n"
                    "  fragColor = vec4(_LightColor0.rgb * lit, 1.0);\n"
                    "}\n"
                    "#endif\n"
              : "varying highp vec4 shadowCoord;\n"
                "#ifdef VERTEX\n"
                "attribute highp vec4 _glesVertex;\n" +
                    vertex +
                    "#endif\n"
                    "#ifdef FRAGMENT\n"
                    "uniform sampler2D _ShadowMapTexture;\n"
                    "uniform highp vec4 _LightShadowData;\n"
                    "uniform lowp vec4 _LightColor0;\n"
                    "void main() {\n"
                    "  highp vec3 p = shadowCoord.xyz / shadowCoord.w;\n"
                    "  lowp float lit = p.z <= texture2D(_ShadowMapTexture, p.xy).r ? 1.0 : _LightShadowData.x;\n"
                    "  gl_FragColor = vec4(_LightColor0.rgb * lit, 1.0);\n"
                    "}\n"
                    "#endif\n";
    // With a black base pass, whatever colour is on the wall afterwards came from the additive
    // pass. It also covers the camera's blue background, which would otherwise stay in the sum.
    const std::string black = "#ifdef VERTEX\n"
                              "attribute highp vec4 _glesVertex;\n"
                              "uniform highp mat4 glstate_matrix_mvp;\n"
                              "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
                              "#endif\n"
                              "#ifdef FRAGMENT\n"
                              "void main() { gl_FragColor = vec4(0.0, 0.0, 0.0, 1.0); }\n"
                              "#endif\n";
    // The additive pass blends One One over the base pass and leaves the depth alone. Its shadowed
    // variant goes by SHADOWS_DEPTH, where the directional light's shader above uses
    // SHADOWS_SCREEN.
    return R"(Shader "Test/SpotShadowed" { SubShader {
            Pass { Tags { "LightMode" = "ForwardBase" } Program "vp" { SubProgram { ")" +
           prefix + black + R"(" } } }
            Pass { Tags { "LightMode" = "ForwardAdd" } Blend One One ZWrite Off
                Program "vp" {
                    SubProgram { ")" +
           prefix + plainAdd + R"(" }
                    SubProgram { Keywords { "SHADOWS_DEPTH" } ")" +
           prefix + shadowedAdd + R"(" }
                } }
            Pass { Tags { "LightMode" = "ShadowCaster" } Program "vp" { SubProgram { ")" +
           prefix + ShadowCasterProgramBody() + R"(" } } }
        } })";
}

// Draws the quad's texture coordinates through the map: red 255 where the
// stored depth is at least _Ref, 0 where it is nearer.
std::string MapReadoutShaderText(bool gles3)
{
    // The texture coordinates go through unchanged, so that with a target of the map's size one
    // pixel shows one texel.
    const std::string vertex = "uniform highp mat4 glstate_matrix_mvp;\n"
                               "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = "
                               "_glesMultiTexCoord0.xy; }\n";
    // On OpenGL ES 3 the map's texture has comparison switched on, and reading such a depth
    // texture through a plain sampler2D is undefined. So the stored depth itself cannot be fetched
    // there, and both branches answer the same yes or no question against _Ref instead.
    const std::string body =
        gles3 ? "#version 300 es\n"
                "#ifdef VERTEX\n"
                "in highp vec4 _glesVertex;\n"
                "in highp vec4 _glesMultiTexCoord0;\n"
                "out highp vec2 uv;\n" +
                    vertex +
                    "#endif\n"
                    "#ifdef FRAGMENT\n"
                    "in highp vec2 uv;\n"
                    "uniform highp sampler2DShadow _ShadowMapTexture;\n"
                    "uniform highp float _Ref;\n"
                    "out lowp vec4 fragColor;\n"
                    "void main() { fragColor = vec4(texture(_ShadowMapTexture, vec3(uv, _Ref)), 0.0, 0.0, 1.0); }\n"
                    "#endif\n"
              : "varying highp vec2 uv;\n"
                "#ifdef VERTEX\n"
                "attribute highp vec4 _glesVertex;\n"
                "attribute highp vec4 _glesMultiTexCoord0;\n" +
                    vertex +
                    "#endif\n"
                    "#ifdef FRAGMENT\n"
                    "uniform sampler2D _ShadowMapTexture;\n"
                    "uniform highp float _Ref;\n"
                    "void main() { gl_FragColor = vec4(texture2D(_ShadowMapTexture, uv).r >= _Ref ? 1.0 : 0.0, "
                    "0.0, 0.0, 1.0); }\n"
                    "#endif\n";
    // ZTest Always and Cull Off let the quad through whatever its winding or depth. The default of
    // _Ref does not matter to CompareMap, which sets it before each draw.
    return R"(Shader "Test/MapReadout" {
        Properties { _Ref ("Reference", Float) = 0.5 }
        SubShader { Pass { ZTest Always Cull Off
            Program "vp" { SubProgram { ")" +
           ProgramPrefix(gles3) + body + R"(" } } } } })";
}

// The screen blur shader: the mean of _MainTex at the eight offsets.
std::string BlurShaderText(bool gles3, const char* name)
{
    // The offsets are eight separate vectors, _BlurOffsets0 to _BlurOffsets7, and not an array,
    // because the material properties are set and read back under these single names.
    std::string taps;
    for (int i = 0; i < 8; ++i)
        taps += "uniform highp vec4 _BlurOffsets" + std::to_string(i) + ";\n";
    std::string sum = "  highp vec4 c = vec4(0.0);\n";
    // Eight taps summed and scaled by 0.125 give the mean: if five of the eight fall on white, the
    // pixel is 0.625. The centre texel is not sampled for itself.
    for (int i = 0; i < 8; ++i)
        sum += "  c += texture2D(_MainTex, uv + _BlurOffsets" + std::to_string(i) + ".xy);\n";
    // The name is a parameter because the blur is tested with two shaders of the same text, told
    // apart by name alone. The body has no #version line and so serves both devices.
    return std::string("Shader \"") + name + R"(" {
        SubShader { Pass { ZTest Always Cull Off
            Program "vp" { SubProgram { ")" +
           ProgramPrefix(gles3) +
           "varying highp vec2 uv;\n"
           "#ifdef VERTEX\n"
           "attribute highp vec4 _glesVertex;\n"
           "attribute highp vec4 _glesMultiTexCoord0;\n"
           "uniform highp mat4 glstate_matrix_mvp;\n"
           "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; uv = _glesMultiTexCoord0.xy; }\n"
           "#endif\n"
           "#ifdef FRAGMENT\n"
           "uniform sampler2D _MainTex;\n" +
           taps + "void main() {\n" + sum + "  gl_FragColor = c * 0.125;\n}\n#endif\n" + R"(" } } } } })";
}

Quaternionf TurnAboutY(float degrees)
{
    // EulerToQuaternion takes radians: 45 degrees becomes 0.785. A positive angle turns a light
    // that shines along +z towards +x, a negative one towards -x.
    return EulerToQuaternion(Vector3f(0.0f, degrees * 3.14159265358979f / 180.0f, 0.0f));
}

// Builds a small world for each test: device, managers, one quality level, a cube mesh, a default
// shader and a 64 x 64 target. Tests add objects through the Add functions, call
// UpdateAllRenderers, then either cull and call the shadow functions directly or let the render
// manager draw, and read pixels back. The scene objects are held by raw pointer and belong to the
// object system; TearDown or the test itself destroys them.
class ShadowsGLESTest : public GLESContextTest
{
protected:
    void SetUp() override
    {
        // The base class may skip the test. Nothing below has been made then, which is why
        // TearDown asks the same question before it takes anything apart.
        GLESContextTest::SetUp();
        if (IsSkipped())
            return;
        m_Gles3 = GLESTestContext::API() == 3;
        // Classes are registered before the first object is made from them; TearDown undoes it
        // with CleanupAllClasses after the last object has gone.
        RegisterForwardRenderingClasses();
        QualitySettings::ClassRegistrationStub();
        // The cast relies on the test context making an OpenGL ES device. The fixture owns it,
        // while the world is given a mere reference, so the device has to outlive world.Stop.
        m_Device.reset(static_cast<GfxDeviceGLES*>(GLESTestContext::CreateDevice()));
        world.Start(*m_Device);
        StartForwardRenderingManagers();
        GraphicsCapabilities& caps = GetGraphicsCaps();
        // The flag is worked out from the capabilities of the device just started and written back
        // to them. If it stayed false the tests would have no maps to look at, so SetUp stops at
        // the assertion below.
        caps.hasShadows = ComputeShadowSupport(caps, 0);
        ASSERT_TRUE(DeviceSupportsShadows());
        NewLevelRenderSettings()->SetAmbientLight(kAmbient);

        m_Quality = world.New<QualitySettings>();
        m_Level.shadows = 1;
        // Far enough for all the scenes: the furthest box, at z = 20 in the draw order test, is 30
        // from the camera at z = -10.
        m_Level.shadowDistance = 50.0f;
        m_Level.shadowProjection = kShadowProjectionCloseFit;
        ApplyLevel();
        // The slot holds the fixture's object, and its level is in place by then. TearDown empties
        // the slot before the object is deleted.
        SetManagerInSlot(ManagerContext::kQualitySettings, m_Quality);

        m_Cube = world.New<Mesh>();
        FillCubeMesh(*m_Cube);
        m_Shader = world.NewShader(ShadowLitShaderText(m_Gles3));
        ASSERT_TRUE(m_Shader->IsSupported()) << MaterialWorld::TakeConsole();
        m_Target = NewDepthRenderTexture(world, kTargetSize);
    }

    void TearDown() override
    {
        if (IsSkipped())
            return;
        // The slots and the active target are let go first, because the objects they point at are
        // deleted a few lines further down.
        SetManagerInSlot(ManagerContext::kQualitySettings, nullptr);
        SetManagerInSlot(ManagerContext::kRenderSettings, nullptr);
        RenderTexture::SetActive(nullptr);
        // A scaled renderer owns the scaled copy of its mesh, which it deletes
        // itself: the renderers go first.
        std::vector<Object*> renderers;
        // The renderers are gathered into a list of their own before the first is destroyed, so
        // the search is not running while objects disappear.
        Object::FindAllDerivedObjectPointers(MeshRenderer::kClassID, &renderers, false);
        for (Object* renderer : renderers)
            DestroyObjectWithChecks(renderer);
        DeleteAllLiveObjects();
        // Managers, pool and scene go after the objects that are registered with them, the class
        // registry after the last object, and the device after the world that was started on it.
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

    // The list receives a copy of m_Level as its single level. A change to m_Level has no effect
    // until the next call, so tests change the fields first and apply them before drawing.
    void ApplyLevel() { m_Quality->SetLevels({m_Level}); }

    static GameObject& NewObjectAt(const char* name, const Vector3f& position, const Quaternionf& rotation,
                                   const Vector3f& scale = Vector3f(1, 1, 1))
    {
        // The null pointer ends the list of component names.
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject(name, components);
        gameObject->GetTransform()->SetPosition(position);
        gameObject->GetTransform()->SetRotation(rotation);
        gameObject->GetTransform()->SetLocalScale(scale);
        return *gameObject;
    }
    template <class T> static T& Add(GameObject& gameObject)
    {
        // T is named twice, as the class ID to create and as the type to cast to, so it must be
        // the component class that its own kClassID stands for.
        std::string error;
        Component* component = AddComponent(gameObject, T::kClassID, nullptr, &error);
        EXPECT_NE(component, nullptr) << error;
        return *static_cast<T*>(component);
    }

    // The cube has edges of length 1 about its centre, so scale is the box's size: at z = -3 with
    // scale 2 it reaches from z = -4 to -2. Without a material the box gets a new one of the
    // default shader, not shared with other boxes, which matters where draws are grouped by
    // material.
    MeshRenderer& AddBox(const char* name, const Vector3f& position, const Vector3f& scale,
                         Material* material = nullptr)
    {
        GameObject& gameObject = NewObjectAt(name, position, Quaternionf(0, 0, 0, 1), scale);
        Add<MeshFilter>(gameObject).SetSharedMesh(PPtr<Mesh>(m_Cube));
        if (material == nullptr)
            material = Material::CreateMaterial(m_Shader, 0);
        MeshRenderer& renderer = Add<MeshRenderer>(gameObject);
        // The count comes first, since it makes the slot that SetMaterial fills.
        renderer.SetMaterialCount(1);
        renderer.SetMaterial(PPtr<Material>(material), 0);
        return renderer;
    }

    // The unrotated camera looks along +z. Its blue background matches neither the grey of lit or
    // shadowed surfaces nor black, so a pixel that misses the wall cannot pass for an expected
    // one. The aspect is reset once the square target is in place.
    Camera& AddCamera(const Vector3f& position)
    {
        GameObject& gameObject = NewObjectAt("Camera", position, Quaternionf(0, 0, 0, 1));
        Camera& camera = Add<Camera>(gameObject);
        camera.SetClearFlags(Camera::kSolidColor);
        camera.SetBackgroundColor(ColorRGBAf(0.0f, 0.0f, 1.0f, 1.0f));
        camera.SetTargetTexture(m_Target);
        camera.ResetAspect();
        return camera;
    }

    // The fields are written directly, so Precalc has to follow to bring derived values up to
    // date; tests that then set another range or spot angle call it again. At a strength of 1 the
    // shadow removes the light's whole share, which leaves plain ambient or black to compare with.
    Light& AddLight(int type, const Vector3f& position, const Quaternionf& rotation)
    {
        GameObject& gameObject = NewObjectAt("Light", position, rotation);
        Light& light = Add<Light>(gameObject);
        light.m_Type = type;
        light.m_Color = ColorRGBAf(0.75f, 0.75f, 0.75f, 1.0f);
        light.m_Intensity = 0.8f;
        light.m_Shadows.m_Type = 1;
        light.m_Shadows.m_Strength = 1.0f;
        light.m_Shadows.m_Resolution = 3;
        light.Precalc();
        return light;
    }

    // The scene most tests share: a camera 10 in front of a wall receiver at
    // z = 0 and a box caster between them.
    void AddWallAndBox(const Vector3f& boxPosition, const Vector3f& boxScale = Vector3f(2, 2, 2))
    {
        // The wall is 0.1 thick, so the face the camera sees lies at z = -0.05. Both pointers are
        // set anew at each call; tests that loop over cases destroy the old objects first.
        m_Wall = &AddBox("Wall", Vector3f(0, 0, 0), Vector3f(12, 12, 0.1f));
        m_Box = &AddBox("Box", boxPosition, boxScale);
    }

    // Turns centre and half size into corners: the wall gives (-6, -6, -0.05) to (6, 6, 0.05). The
    // tests pass the result as the bounds of the shadow receivers.
    static MinMaxAABB BoundsOf(MeshRenderer& renderer)
    {
        AABB box;
        renderer.GetWorldAABB(box);
        return MinMaxAABB(box.m_Center - box.m_Extent, box.m_Center + box.m_Extent);
    }

    // Reads size x size pixels of the active colour target.
    static std::vector<Pixel> ReadActive(int size)
    {
        // Reads from whatever framebuffer is bound, so the caller sets the active texture first.
        // Rows start at y = 0, so pixel (x, y) is at y * size + x. Four bytes a pixel keep the
        // rows on the default four byte alignment; alpha is dropped afterwards.
        std::vector<unsigned char> bytes(size_t(size * size * 4));
        glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
        // OpenGL keeps an error until it is asked for, so a failure in the drawing before the read
        // shows up here as well.
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        std::vector<Pixel> pixels(size_t(size * size));
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = {bytes[4 * i], bytes[4 * i + 1], bytes[4 * i + 2]};
        return pixels;
    }

    // Draws the map once per texel into a colour texture of its size through
    // the comparing quad: red 255 where the stored depth is at least ref.
    std::vector<Pixel> CompareMap(RenderTexture& map, float ref)
    {
        // The readout material is made at the first call and kept for the rest of the test.
        if (m_Readout == nullptr)
        {
            Shader* shader = world.NewShader(MapReadoutShaderText(m_Gles3));
            EXPECT_TRUE(shader->IsSupported()) << MaterialWorld::TakeConsole();
            m_Readout = Material::CreateMaterial(shader, 0);
        }
        // The target has the map's size, so pixel centres fall on texel centres, and it is linear,
        // so the 0 and 255 are not converted on the way. The map must be square, because
        // ReadActive takes one size. The caller keeps the map and has to release it; the target
        // goes back to the pool here.
        RenderTexture* target = GetRenderTextureTempPool()->GetTempBuffer(
            map.GetWidth(), map.GetHeight(), kDepthFormatNone, kRTFormatARGB32, 0, kRTReadWriteLinear, 1);
        EXPECT_NE(target, nullptr);
        RenderTexture::SetActive(target);
        GfxDevice& device = GetGfxDevice();
        device.SetViewport(0, 0, map.GetWidth(), map.GetHeight());
        LoadFullScreenOrthoMatrix(-1.0f, 100.0f, true, device);
        // The OpenGL ES 3 device takes up a new target at its first clear:
        // an immediate quad alone would still go to the map.
        const float black[4] = {0, 0, 0, 1};
        device.Clear(kGfxClearColor, black, 1.0f, 0);
        // Reference and map are set before SetPass, which applies the material's values for the
        // quad that follows.
        m_Readout->SetFloat(Prismal::FastPropertyName("_Ref").index, ref);
        m_Readout->SetTexture(Prismal::FastPropertyName("_ShadowMapTexture").index, &map);
        m_Readout->SetPass(0, 0);
        DrawQuad(device);
        std::vector<Pixel> pixels = ReadActive(map.GetWidth());
        GetRenderTextureTempPool()->ReleaseTempBuffer(target);
        return pixels;
    }

    // Corner positions double as texture coordinates, which fills the 0 to 1 view of the
    // orthographic matrix. The coordinate goes ahead of its vertex, as immediate drawing takes the
    // current one when a vertex is added. The depth of 0.1 lies inside the near and far values
    // that CompareMap loads.
    static void DrawQuad(GfxDevice& device)
    {
        device.ImmediateBegin(kPrimitiveQuads);
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& corner : corners)
        {
            device.ImmediateTexCoord(0, corner[0], corner[1], 0.0f);
            device.ImmediateVertex(corner[0], corner[1], 0.1f);
        }
        device.ImmediateEnd();
    }

    bool m_Gles3 = false;
    // Declared before world: members are destroyed in reverse order, so the device is still there
    // when world goes.
    std::unique_ptr<GfxDeviceGLES> m_Device;
    MaterialWorld world;
    QualitySettings* m_Quality = nullptr;
    // The fixture's working copy of the quality level, put into use by ApplyLevel.
    QualitySetting m_Level;
    Mesh* m_Cube = nullptr;
    Shader* m_Shader = nullptr;
    Material* m_Readout = nullptr;
    RenderTexture* m_Target = nullptr;
    MeshRenderer* m_Wall = nullptr;
    MeshRenderer* m_Box = nullptr;
};

Vector3f Project(const Matrix4x4f& m, const Vector3f& p)
{
    // MultiplyPoint3 does not divide, so w is formed from the matrix's last row and divided out
    // here. For a directional light's matrix, with a last row of 0, 0, 0, 1, w is 1 and the plain
    // product is enough; a spot light's perspective matrix needs the division.
    const Vector3f v = m.MultiplyPoint3(p);
    const float w = m.Get(3, 0) * p.x + m.Get(3, 1) * p.y + m.Get(3, 2) * p.z + m.Get(3, 3);
    return v / w;
}

// The live material drawn with that shader.
Material* MaterialOf(const Shader* shader)
{
    // The blur makes its material out of the test's sight, so it is looked up by its shader among
    // all live materials. The first match is returned, or null; the tests make no material of
    // their own with the blur shaders, so a match is the blur's.
    std::vector<int32_t> ids;
    Object::FindAllDerivedObjects(Material::kClassID, &ids, false);
    for (const int32_t id : ids)
        if (auto* material = static_cast<Material*>(Object::FindLoadedObject(id)); material->GetShader() == shader)
            return material;
    return nullptr;
}

std::string Describe(const Pixel& p)
{
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) + ")";
}

bool Near(const Pixel& a, const Pixel& b)
{
    // Each channel has to be close by itself: 51 against 54 passes, 51 against 55 does not,
    // however well the other two agree.
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[size_t(i)] - b[size_t(i)]) > kTolerance)
            return false;
    return true;
}
} // namespace

TEST_F(ShadowsGLESTest, TheMapHoldsTheBoxsNearerDepthUnderItAndABorderOfTheClearedFarValue)
{
    // The light shines along +z, from the camera's side onto the wall.
    Camera& camera = AddCamera(Vector3f(0, 0, -10));
    // The box covers x = -2 to 0 and y = -0.5 to 1.5 as the light sees it. The wall point (4, -4)
    // used further down is well clear of it.
    AddWallAndBox(Vector3f(-1, 0.5f, -3));
    Light& light = AddLight(Light::kDirectional, Vector3f(0, 0, -20), Quaternionf(0, 0, 0, 1));
    // Brings the renderers' state up to date with the objects just placed. It has to come before
    // the cull, which works from that state.
    UpdateAllRenderers();
    CullResults results;
    camera.Cull(results);
    const ActiveLight* active = FindActiveLight(results, light);
    ASSERT_NE(active, nullptr);
    ASSERT_NE(active->shadowedLight, nullptr);

    // Shadow keywords are global state. They are set by hand here because the map is drawn outside
    // the camera loop, and they are cleared again once it is done.
    SetShadowKeywords(Light::kDirectional, 1, false, false);
    // OpenGL ES 3 compares in the sampler, OpenGL ES 2 has no shadow samplers.
    EXPECT_EQ(IsShaderKeywordEnabled(GetGlobalShaderKeywords(), GetShadowKeywordIndex(kShadowsNative)), m_Gles3);
    // Room for four cascades; one is in use here, as the cascade count below confirms, so
    // matrices[0] is the one that counts.
    Matrix4x4f matrices[4];
    RenderTexture* map = RenderShadowMaps(*results.shadowCullData, *active, BoundsOf(*m_Wall), matrices);
    ASSERT_NE(map, nullptr);
    SetNoShadowKeywords();
    EXPECT_EQ(map->GetWidth(), 256);
    EXPECT_EQ(map->GetHeight(), 256);
    EXPECT_EQ(map->GetColorFormat(), m_Gles3 ? int(kRTFormatShadowMap) : int(kRTFormatDepth));
    EXPECT_EQ(results.shadowCullData->cascadeCount, 1);

    // The box's face towards the light and the wall's, in map coordinates.
    const Vector3f boxFace = matrices[0].MultiplyPoint3(Vector3f(-1, 0.5f, -4));
    const Vector3f wallFace = matrices[0].MultiplyPoint3(Vector3f(4, -4, -0.05f));
    ASSERT_LT(boxFace.z, wallFace.z);
    // Map coordinates run from 0 to 1, so 0.5 falls in texel 128 of 256. The red channel is the
    // answer.
    const auto texel = [&](const Vector3f& p, const std::vector<Pixel>& pixels)
    { return pixels[size_t(int(p.y * 256.0f) * 256 + int(p.x * 256.0f))][0]; };
    // A reference halfway between the two depths separates them: the box's stored depth is below
    // it and gives 0, the wall's is above it and gives 255.
    const std::vector<Pixel> between = CompareMap(*map, (boxFace.z + wallFace.z) * 0.5f);
    EXPECT_EQ(texel(boxFace, between), 0) << "the box is not nearer than the wall";
    EXPECT_EQ(texel(wallFace, between), 255);

    // Everything drawn is nearer than the far end; the border keeps it.
    const std::vector<Pixel> far = CompareMap(*map, 0.999f);
    int border = 0, borderFar = 0, inner = 0, innerDrawn = 0;
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
        {
            // Distance to the nearest edge: ring 0 is the outermost line of 1020 texels, ring 1
            // the next one of 1012. Ring 0 must be all untouched, so a lookup at the map's edge
            // finds no caster, and ring 1 all drawn, so the border is exactly one texel wide.
            const int ring = std::min(std::min(x, y), std::min(255 - x, 255 - y));
            const bool isFar = far[size_t(y * 256 + x)][0] == 255;
            if (ring == 0)
                ++border, borderFar += isFar ? 1 : 0;
            else if (ring == 1)
                ++inner, innerDrawn += isFar ? 0 : 1;
        }
    EXPECT_EQ(borderFar, border);
    EXPECT_EQ(innerDrawn, inner);
    // RenderShadowMaps hands over a texture taken from the pool, and giving it back is the
    // caller's part.
    GetRenderTextureTempPool()->ReleaseTempBuffer(map);
}

TEST_F(ShadowsGLESTest, ABoxsShadowDarkensTheWallBehindItInTheForwardLoop)
{
    // The light turned 45 degrees about y: the shadow of the box (at the
    // left of the view) falls on the wall between x = 3.5 and 5.5.
    const struct
    {
        const char* name;
        int projection;
        int qualityShadows;
        bool wallReceives, boxCasts;
        bool shadowed;
    } cases[] = {
        {"close fit", kShadowProjectionCloseFit, 1, true, true, true},
        {"stable fit", kShadowProjectionStableFit, 1, true, true, true},
        {"soft shadows asked for", kShadowProjectionCloseFit, 2, true, true, true},
        {"shadows off in the quality level", kShadowProjectionCloseFit, 0, true, true, false},
        {"the wall receives none", kShadowProjectionCloseFit, 1, false, true, false},
        {"the box casts none", kShadowProjectionCloseFit, 1, true, false, false},
    };
    // All cases run in one fixture, so each sets its level, builds its scene and removes it again
    // at the end; a caster or light left behind would change the next case's picture.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Level.shadowProjection = c.projection;
        m_Level.shadows = c.qualityShadows;
        ApplyLevel();
        Camera& camera = AddCamera(Vector3f(0, 0, -10));
        // The box spans x = -2 to -1 and z = -6.5 to -5.5. At 45 degrees a ray moves as far in x
        // as in z, so corner (-2, -5.5) lands on the wall's face at -2 + 5.45 = 3.45 and corner
        // (-1, -6.5) at -1 + 6.45 = 5.45. The camera sees the box further left, away from the
        // pixels that are read.
        AddWallAndBox(Vector3f(-1.5f, 0, -6), Vector3f(1, 3, 1));
        m_Wall->SetReceiveShadows(c.wallReceives);
        m_Box->SetCastShadows(c.boxCasts);
        const Light& light = AddLight(Light::kDirectional, Vector3f(0, 0, -20), TurnAboutY(45.0f));
        UpdateAllRenderers();
        GetRenderManager().RenderOffscreenCameras();
        RenderTexture::SetActive(m_Target);
        const std::vector<Pixel> pixels = ReadActive(kTargetSize);
        const auto at = [&](int x, int y) { return pixels[size_t(y * kTargetSize + x)]; };

        // The wall's normal points to the camera, and the factor -1 gives the direction back
        // towards the light. At 45 degrees d is about 0.707, the same value the vertex shader
        // arrives at.
        const float d = Dot(Vector3f(0, 0, -1), light.GetWorldDirection(-1.0f));
        const ColorRGBAf& color = light.GetFinalColor();
        const auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        // The same sum as in the shader, ambient plus light times d, clamped and rounded as an
        // eight bit target stores it. With the shadow at full strength the light's term drops out
        // and dark is ambient alone.
        const Pixel lit{byte(kAmbient.r + color.r * d), byte(kAmbient.g + color.g * d), byte(kAmbient.b + color.b * d)};
        const Pixel dark{byte(kAmbient.r), byte(kAmbient.g), byte(kAmbient.b)};
        // (57, 32) sees the wall at x = 4.5, in the shadow; (35, 32) and
        // (45, 32) see it at 0.5 and 2.3, lit.
        EXPECT_TRUE(Near(at(57, 32), c.shadowed ? dark : lit)) << Describe(at(57, 32));
        EXPECT_TRUE(Near(at(35, 32), lit)) << Describe(at(35, 32));
        EXPECT_TRUE(Near(at(45, 32), lit)) << Describe(at(45, 32));
        // The maps went back to the pool with the frame.
        EXPECT_EQ(GetRenderTextureTempPool()->GetTakenCount(), 0);
        for (GameObject* gameObject :
             {camera.GetGameObject(), m_Wall->GetGameObject(), m_Box->GetGameObject(), light.GetGameObject()})
            DestroyGameObjectHierarchy(*gameObject);
    }
}

TEST_F(ShadowsGLESTest, EachLightKindGetsItsMapOrNone)
{
    Camera& camera = AddCamera(Vector3f(0, 0, -10));
    AddWallAndBox(Vector3f(-1, 0, -3));
    Light& directional = AddLight(Light::kDirectional, Vector3f(0, 0, -20), Quaternionf(0, 0, 0, 1));
    Light& spot = AddLight(Light::kSpot, Vector3f(0, 0, -8), Quaternionf(0, 0, 0, 1));
    // The default spot and range are replaced so that both local lights reach the wall, which is 8
    // from the spot light and 5 from the point light.
    spot.m_Range = 20.0f;
    spot.m_SpotAngle = 60.0f;
    spot.Precalc();
    Light& point = AddLight(Light::kPoint, Vector3f(0, 0, -5), Quaternionf(0, 0, 0, 1));
    point.m_Range = 20.0f;
    point.Precalc();
    UpdateAllRenderers();
    CullResults results;
    camera.Cull(results);
    const MinMaxAABB wall = BoundsOf(*m_Wall);
    // A point light needs a cube map to draw into. On a device that cannot render to one, the
    // expected result is no map rather than a failure.
    const bool cubes = GetGraphicsCaps().hasRenderToCubemap;

    // made is whether a map is expected; dimension is looked at just for the cases that return
    // one, so the others carry 0.
    const struct
    {
        const char* name;
        Light* light;
        float range;
        bool emptyReceivers;
        bool made;
        int dimension;
    } cases[] = {
        {"directional", &directional, 10.0f, false, true, kRenderTextureDimension2D},
        {"spot", &spot, 20.0f, false, true, kRenderTextureDimension2D},
        {"point", &point, 20.0f, false, cubes, kRenderTextureDimensionCube},
        {"spot of no range", &spot, 0.0f, false, false, 0},
        {"point of no range", &point, 0.0f, false, false, 0},
        {"no receivers", &directional, 10.0f, true, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The record is filled by hand instead of taken from the cull, so that the light, its
        // range and the receivers can be varied over a single cull. The rectangle covers the whole
        // view.
        ActiveLight active;
        active.light = c.light;
        active.screenRect = Rectf(0, 0, 1, 1);
        c.light->m_Range = c.range;
        Matrix4x4f matrices[4];
        RenderTexture* map =
            RenderShadowMaps(*results.shadowCullData, active, c.emptyReceivers ? MinMaxAABB() : wall, matrices);
        EXPECT_EQ(map != nullptr, c.made);
        if (map == nullptr)
            continue;
        EXPECT_EQ(map->GetDimension(), c.dimension);
        if (c.light->GetType() == Light::kSpot)
        {
            // The spot's matrix takes the box's centre into the middle part of the map.
            const Vector3f p = Project(matrices[0], Vector3f(-1, 0, -3));
            EXPECT_GT(p.x, 0.0f);
            EXPECT_LT(p.x, 0.5f);
            EXPECT_NEAR(p.y, 0.5f, 0.01f);
        }
        GetRenderTextureTempPool()->ReleaseTempBuffer(map);
    }
    SetNoShadowKeywords();

    // No casters at all: nothing to draw.
    m_Wall->SetCastShadows(false);
    m_Box->SetCastShadows(false);
    ActiveLight active;
    active.light = &directional;
    Matrix4x4f matrices[4];
    EXPECT_EQ(RenderShadowMaps(*results.shadowCullData, active, wall, matrices), nullptr);
    EXPECT_EQ(GetRenderTextureTempPool()->GetTakenCount(), 0);
}

TEST_F(ShadowsGLESTest, CasterDrawsGroupByMaterialAndRunNearToFarForTheCamera)
{
    // The light travels towards the camera, so it meets the boxes far to
    // near; the draws still run near to far as the camera sees them.
    Camera& camera = AddCamera(Vector3f(0, 0, -10));
    Material* first = Material::CreateMaterial(m_Shader, 0);
    Material* second = Material::CreateMaterial(m_Shader, 0);
    // The different tint gives the two materials different caster states. With equal ones their
    // draws could fall into a single run, and there would be no grouping to see.
    second->SetColor(Prismal::FastPropertyName("_Color").index, ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f));
    std::vector<MeshRenderer*> boxes;
    // Deliberately out of order. Even indices use the first material and odd ones the second, so
    // neither the order of creation nor depth alone yields the expected grouping.
    const float depths[] = {20, 5, 15, 10};
    for (int i = 0; i < 4; ++i)
        boxes.push_back(&AddBox("Box", Vector3f(float(i) - 1.5f, 0, depths[i]), Vector3f(0.5f, 0.5f, 0.5f),
                                i % 2 == 0 ? first : second));
    Light& light = AddLight(Light::kDirectional, Vector3f(0, 0, 40), TurnAboutY(180.0f));
    UpdateAllRenderers();
    CullResults results;
    camera.Cull(results);
    const ShadowCullData& data = *results.shadowCullData;
    // The steps feed one another: the light's cull gives candidates, collecting turns them into
    // casters and parts, and the draw entries refer to the casters by index. casters must
    // therefore stay unchanged while entries is in use.
    CullingOutput culled;
    CullShadowCasters(light, data, false, culled);
    MinMaxAABB casterBounds;
    dynamic_array<ShadowCaster> casters(kMemTempAlloc);
    dynamic_array<ShadowCasterPart> parts(kMemTempAlloc);
    CollectShadowCasters(light, data, culled, casterBounds, casters, parts);
    ASSERT_EQ(casters.size(), 4u);
    dynamic_array<ShadowDrawEntry> entries(kMemTempAlloc);
    MakeShadowDrawEntries(0, casters, parts, data, entries);
    ASSERT_EQ(entries.size(), 4u);

    std::vector<float> order;
    for (const ShadowDrawEntry& entry : entries)
        order.push_back(casters[entry.casterIndex].worldBounds->m_Center.z);
    // Two runs of one material each, nearer first within each.
    EXPECT_EQ(entries[0].materialHash, entries[1].materialHash);
    EXPECT_EQ(entries[2].materialHash, entries[3].materialHash);
    EXPECT_NE(entries[1].materialHash, entries[2].materialHash);
    EXPECT_LT(order[0], order[1]);
    EXPECT_LT(order[2], order[3]);
    // The first material's boxes stand at 20 and 15, the second's at 5 and 10.
    EXPECT_TRUE(order == std::vector<float>({15, 20, 5, 10}) || order == std::vector<float>({5, 10, 15, 20}));
}

TEST_F(ShadowsGLESTest, ASpotLightsShadowTakesItsLightOffTheWallInTheAdditivePass)
{
    // The spot light stands right of the camera and shines at the wall's
    // middle; the box, right of the view's centre, throws its shadow across
    // to x = -3 .. -1.
    Shader* shader = world.NewShader(SpotShadowedShaderText(m_Gles3));
    ASSERT_TRUE(shader->IsSupported()) << MaterialWorld::TakeConsole();
    const struct
    {
        const char* name;
        int qualityShadows;
        bool shadowed;
    } cases[] = {
        {"shadows on", 1, true},
        {"shadows off", 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Level.shadows = c.qualityShadows;
        // Leaves room for the spot light among the per pixel lights, which are the ones the
        // additive pass draws.
        m_Level.pixelLightCount = 2;
        ApplyLevel();
        Camera& camera = AddCamera(Vector3f(0, 0, -10));
        Material* material = Material::CreateMaterial(shader, 0);
        m_Wall = &AddBox("Wall", Vector3f(0, 0, 0), Vector3f(12, 12, 0.1f), material);
        // In the box's middle plane, z = -6, the light at (6, -12) is half way to the wall away,
        // so offsets from the light double by the time they reach it: the edges at x = 1.5 and 2.5
        // land at 6 - 9 = -3 and 6 - 7 = -1.
        m_Box = &AddBox("Box", Vector3f(2, 0, -6), Vector3f(1, 3, 1), material);
        // 26.565 degrees is the angle whose tangent is 6 / 12, so the light's axis meets the
        // wall's centre.
        Light& spot = AddLight(Light::kSpot, Vector3f(6, 0, -12), TurnAboutY(-26.565f));
        spot.m_Range = 30.0f;
        spot.m_SpotAngle = 90.0f;
        spot.Precalc();
        UpdateAllRenderers();
        GetRenderManager().RenderOffscreenCameras();
        RenderTexture::SetActive(m_Target);
        const std::vector<Pixel> pixels = ReadActive(kTargetSize);
        const auto at = [&](int x, int y) { return pixels[size_t(y * kTargetSize + x)]; };
        // (21, 32) sees the wall at x = -1.9, in the box's shadow; (8, 32)
        // and (35, 32) see it at -4.3 and 0.5.
        const Pixel lit = at(35, 32);
        // Guards the comparisons that follow: if the additive pass had drawn nothing, all three
        // pixels would be black and alike.
        EXPECT_GT(lit[0], 100) << Describe(lit);
        EXPECT_TRUE(Near(at(8, 32), lit)) << Describe(at(8, 32));
        EXPECT_TRUE(Near(at(21, 32), c.shadowed ? Pixel{0, 0, 0} : lit)) << Describe(at(21, 32));
        EXPECT_EQ(GetRenderTextureTempPool()->GetTakenCount(), 0);
        for (GameObject* gameObject :
             {camera.GetGameObject(), m_Wall->GetGameObject(), m_Box->GetGameObject(), spot.GetGameObject()})
            DestroyGameObjectHierarchy(*gameObject);
    }
}

namespace
{
// Blurs a source texture half black, half white while the camera draws.
class BlurRunner final : public CameraRenderable
{
public:
    void RenderRenderable(Camera& camera) override
    {
        RenderTextureTempPool& pool = *GetRenderTextureTempPool();
        // A size of -1 asks for the size of the camera's target; the test checks that it came out
        // as 64 x 64.
        RenderTexture* source = pool.GetTempBuffer(-1, -1, kDepthFormatNone, kRTFormatARGB32, 0, kRTReadWriteLinear, 1);
        ASSERT_NE(source, nullptr);
        RenderTexture::SetActive(source);
        GfxDevice& device = GetGfxDevice();
        const float white[4] = {1, 1, 1, 1};
        const float black[4] = {0, 0, 0, 1};
        // A clear respects the scissor. The whole texture is first cleared to white without one,
        // then the left half to black within it, which puts the edge between x = 31 and 32. The
        // scissor is switched off again so that the blur's own drawing is not cut to the left
        // half.
        device.DisableScissor();
        device.Clear(kGfxClearColor, white, 1.0f, 0);
        device.SetScissorRect(0, 0, source->GetWidth() / 2, source->GetHeight());
        device.Clear(kGfxClearColor, black, 1.0f, 0);
        device.DisableScissor();
        sourceSize = {source->GetWidth(), source->GetHeight()};
        // On success the blur returns another texture and has released source to the pool, so from
        // here on source serves for the pointer comparison alone.
        RenderTexture* blurred = BlurScreenShadowMap(source, camera.GetFar(), softness, 0.5f);
        returnedSource = blurred == source;
        // The counts are taken before anything else touches the pool, so they show what the blur
        // itself gave back and kept.
        freeAfter = pool.GetFreeCount();
        takenAfter = pool.GetTakenCount();
        RenderTexture::SetActive(blurred);
        pixels.resize(size_t(blurred->GetWidth() * blurred->GetHeight() * 4));
        glReadPixels(0, 0, blurred->GetWidth(), blurred->GetHeight(), GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // The render loop takes over the blurred texture and releases it with the frame's other
        // temporary ones, which is why the pool has none taken at the end of the test.
        camera.GetRenderLoop().AddTempTexture(blurred);
    }
    float softness = 4.0f;
    std::array<int, 2> sourceSize{0, 0};
    // This and the counts of -1 start at values the test rejects, so a callback that never ran
    // cannot pass.
    bool returnedSource = true;
    int freeAfter = -1, takenAfter = -1;
    std::vector<unsigned char> pixels;
};
} // namespace

TEST_F(ShadowsGLESTest, TheScreenBlurSpreadsAnEdgeByTheSoftnessAndGivesTheSourceBack)
{
    Shader* plain = world.NewShader(BlurShaderText(m_Gles3, "Hidden/Shadow-ScreenBlur"));
    ASSERT_TRUE(plain->IsSupported()) << MaterialWorld::TakeConsole();
    // The blur looks its shader up by name, so the mapper has to know the shader before the camera
    // draws.
    world.Mapper().AddShader(plain, "Hidden/Shadow-ScreenBlur");
    Camera& camera = AddCamera(Vector3f(0, 0, -10));
    camera.SetFar(200.0f);
    BlurRunner runner;
    // The manager keeps a pointer to a runner on this function's stack; it is removed again below,
    // before the runner goes out of scope.
    GetRenderManager().AddRenderCallback(&runner, 2000);
    GetRenderManager().RenderOffscreenCameras();

    ASSERT_FALSE(runner.returnedSource);
    // The source went back to the pool; the blurred texture is the one taken.
    EXPECT_EQ(runner.takenAfter, 1);
    EXPECT_GE(runner.freeAfter, 1);
    // The far distance of 200 scales both values: x is 0.2 / 200 = 0.001, and y is the softness of
    // 4 over 200, times the 0.5 handed to the blur, which is 0.01.
    const Vector4f params =
        Prismal::GetGlobalProperties()->GetVectors().at(Prismal::FastPropertyName("nexil_ShadowBlurParams").index);
    EXPECT_FLOAT_EQ(params.x, 0.2f / 200.0f);
    EXPECT_FLOAT_EQ(params.y, 4.0f / 200.0f * 0.5f);
    // Taps reach up to 4 texels (64 x 64 is below 640 x 480: the factor is 1).
    ASSERT_EQ(runner.sourceSize, (std::array<int, 2>{kTargetSize, kTargetSize}));
    // Row 32, red channel. Columns 10 and 54 are more than 20 texels from the edge and out of the
    // taps' reach, so they keep pure black and white; 31 and 32 touch the edge and have to mix
    // both sides.
    const auto red = [&](int x) { return int(runner.pixels[size_t((32 * kTargetSize + x) * 4)]); };
    EXPECT_EQ(red(10), 0);
    EXPECT_EQ(red(54), 255);
    EXPECT_GT(red(31), 0);
    EXPECT_LT(red(32), 255);
    Material* material = MaterialOf(plain);
    ASSERT_NE(material, nullptr);
    // Copied by value before the second frame. Offsets are in texture coordinates: -0.957152 / 64
    // * 4 is about -0.0598, or 3.83 texels to the left.
    const ColorRGBAf plainOffset = material->GetColor(Prismal::FastPropertyName("_BlurOffsets0").index);
    EXPECT_FLOAT_EQ(plainOffset.r, -0.957152f / float(kTargetSize) * 4.0f);
    EXPECT_FLOAT_EQ(plainOffset.g, -0.387798f / float(kTargetSize) * 4.0f);

    // With the rotated shader the same softness reaches 0.8 as far.
    Shader* rotated = world.NewShader(BlurShaderText(m_Gles3, "Hidden/Shadow-ScreenBlurRotated"));
    world.Mapper().AddShader(rotated, "Hidden/Shadow-ScreenBlurRotated");
    GetRenderManager().RenderOffscreenCameras();
    GetRenderManager().RemoveRenderCallbacks(&runner);
    Material* rotatedMaterial = MaterialOf(rotated);
    ASSERT_NE(rotatedMaterial, nullptr);
    const ColorRGBAf rotatedOffset = rotatedMaterial->GetColor(Prismal::FastPropertyName("_BlurOffsets0").index);
    EXPECT_FLOAT_EQ(rotatedOffset.r, plainOffset.r * 0.8f);
    EXPECT_FLOAT_EQ(rotatedOffset.g, plainOffset.g * 0.8f);
    EXPECT_EQ(GetRenderTextureTempPool()->GetTakenCount(), 0);
}
