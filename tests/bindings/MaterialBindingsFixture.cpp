/*
 * Sets up a real OpenGL ES device, the shader system and the script mapper for material tests, and
 * takes them down again. SetUp puts the device in place before the base fixture starts and the
 * shader services after it; TearDown removes the mapper, renderers and objects before the device
 * they use. The helpers build a small tinted-texture shader, register it by name and call static
 * script methods. Without a headless context the tests are skipped.
 */
#include "tests/bindings/MaterialBindingsFixture.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/ScriptMapper.h"
#include "Runtime/graphics/materials/ShaderAndMaterialHooks.h"
#include "Runtime/graphics/materials/ShaderKeywords.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/TextureModule.h"
#include "Runtime/objects/ManagerContext.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/support/enginehost/ManagedCall.h"

void MaterialBindingsFixture::RegisterExtraClasses()
{
    RegisterTextureClassCallbacks();
    RenderTexture::ClassRegistrationStub();
    Shader::ClassRegistrationStub();
    Material::ClassRegistrationStub();
    ScriptMapper::ClassRegistrationStub();
    Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                   &Mesh::CleanupClass);
    Renderer::ClassRegistrationStub();
    MeshRenderer::ClassRegistrationStub();
    MeshFilter::ClassRegistrationStub();
}

void MaterialBindingsFixture::SetUp()
{
    // GTEST_SKIP returns from SetUp at once but TearDown still runs; m_Device, still null then,
    // tells it that nothing was made.
    if (!GLESTestContext::MakeCurrent())
        GTEST_SKIP() << "no headless OpenGL ES context";
    // A copy is taken before the device is created, so that TearDown can put back the process-wide
    // capabilities as they were.
    m_SavedCaps = GetGraphicsCaps();
    m_Device.reset(GLESTestContext::CreateDevice());
    SetGfxDevice(m_Device.get());
    BindingsTestFixture::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be checked
    // for here before building on it.
    if (HasFatalFailure())
        return;
    m_ShaderLinks.emplace();
    Prismal::InitPrismal();
    SetGlobalShaderKeywords(0);
    m_Mapper = static_cast<ScriptMapper*>(NewLooseObject(ScriptMapper::kClassID));
    SetManagerInSlot(ManagerContext::kScriptMapper, m_Mapper);
}

void MaterialBindingsFixture::TearDown()
{
    if (m_Device == nullptr)
    {
        BindingsTestFixture::TearDown();
        return;
    }
    // The slot is emptied before the base teardown sweeps the objects, so the manager table does
    // not keep a pointer to a deleted mapper.
    SetManagerInSlot(ManagerContext::kScriptMapper, nullptr);
    Material::ClearPropertiesOfAllMaterials();
    // Renderers delete their hidden scaled meshes: they go before the sweep of everything else.
    std::vector<Object*> renderers;
    Object::FindAllDerivedObjectPointers(MeshRenderer::kClassID, &renderers, false);
    // The renderers are gathered into a list first, so deleting them does not disturb the search
    // that finds them.
    for (Object* renderer : renderers)
        DeleteObjectImmediate(renderer);
    BindingsTestFixture::TearDown();
    Shader::CleanupDefault(true);
    ShaderKeywords::Cleanup();
    SetGlobalShaderKeywords(0);
    m_ShaderLinks.reset();
    // The global pointer is cleared before the device is destroyed, and everything that may still
    // need the device has gone by now.
    SetGfxDevice(nullptr);
    m_Device.reset();
    GetGraphicsCaps() = m_SavedCaps;
}

Shader* MaterialBindingsFixture::AddShader(const std::string& text)
{
    auto* shader = static_cast<Shader*>(NewLooseObject(Shader::kClassID));
    // The text comes first, because the name under which the mapper registers the shader is read
    // from the shader afterwards.
    shader->SetScriptText(text);
    m_Mapper->AddShader(shader, shader->GetName());
    return shader;
}

// Builds one SubShader per head, the head's text standing before the Pass and the program being
// the same in each. An empty list gives a shader without any SubShader.
std::string MaterialBindingsFixture::TintShaderText(const std::string& name,
                                                    const std::vector<std::string>& subShaderHeads)
{
    // The prefix must match the context's API version: "!!GLES3" for 3, "!!GLES" otherwise. The
    // program is later placed between double quotes, so its own text must not contain any.
    const std::string program = std::string(GLESTestContext::API() == 3 ? "!!GLES3" : "!!GLES") +
                                "varying mediump vec2 uv;\n"
                                "#ifdef VERTEX\n"
                                "attribute highp vec4 _glesVertex;\n"
                                "attribute highp vec4 _glesMultiTexCoord0;\n"
                                "uniform highp vec4 _MainTex_ST;\n"
                                "void main() { uv = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;\n"
                                "    gl_Position = _glesVertex; }\n"
                                "#endif\n"
                                "#ifdef FRAGMENT\n"
                                "uniform lowp vec4 _Color;\n"
                                "uniform lowp sampler2D _MainTex;\n"
                                "void main() { gl_FragColor = texture2D(_MainTex, uv) * _Color; }\n"
                                "#endif\n";
    std::string text = "Shader \"" + name + R"(" {
        Properties { _Color ("Tint", Color) = (1, 1, 1, 1) _MainTex ("Base", 2D) = "white" {}
                     _Cutoff ("Cut", Float) = 0.5 })";
    for (const std::string& head : subShaderHeads)
        text += " SubShader { " + head + R"( Pass { ZTest Always Cull Off Program "vp" { SubProgram { ")" + program +
                R"(" } } } })";
    return text + " }";
}

// Looks the method up in the BindingsFixtures namespace and returns the managed result as it is,
// null for a void method. Value-type arguments are passed as addresses, which must stay valid
// during the call.
MonoObject* MaterialBindingsFixture::Invoke(const char* className, const char* methodName, std::vector<void*> arguments)
{
    return InvokeStatic(Host().ScriptImage(), "BindingsFixtures", className, methodName, std::move(arguments));
}
