#include "tests/game/support/GameTestRendering.h"

#include "Runtime/GUIElements/GUILayer.h"
#include "Runtime/Loading/KeptObjects.h"
#include "Runtime/GUIElements/GUIText.h"
#include "Runtime/GUIElements/GUITexture.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/GraphicsSettings.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/SceneSettings.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/ScriptMapper.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/materials/ShaderAndMaterialHooks.h"
#include "Runtime/graphics/materials/ShaderKeywords.h"
#include "Runtime/graphics/image/ImageRef.h"
#include "Runtime/graphics/textures/ImageFileCodecs.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/Texture.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/graphics/textures/TextureModule.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "bindings/ScriptingObjectConversion.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/support/enginehost/EngineHost.h"
#include "tools/sampledata/atlas/SampleAtlas.h"
#include "tools/sampledata/shaders/GameShaders.h"
#include "tools/sampledata/shaders/UIKitShaders.h"

#include <GLES3/gl3.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
std::unique_ptr<GfxDevice> s_Device;
// The shader language's and runtime's links, as the player makes them
// (without the grab passes, which no game test draws).
std::optional<ShaderLanguageLink> s_ShaderLanguageLink;
std::optional<Prismal::ShaderRuntimeLink> s_ShaderRuntimeLink;

// The shaders scripts find by name. "Test/Colors" has the four colours the
// tweens drive and a main texture; "Game/Model" is the shader the game gives
// its models, with the main texture the game carries over.
const char* const kTestShaders[] = {
    R"(Shader "Test/Colors" {
        Properties { _Color ("Main", Color) = (1, 1, 1, 1) _SpecColor ("Specular", Color) = (0.5, 0.5, 0.5, 1)
                     _Emission ("Emission", Color) = (0, 0, 0, 0) _ReflectColor ("Reflection", Color) = (1, 1, 1, 0.5)
                     _MainTex ("Base", 2D) = "white" {} }
        SubShader { Pass { } } })",
    R"(Shader "Game/Model" {
        Properties { _Color ("Main", Color) = (1, 1, 1, 1) _MainTex ("Base", 2D) = "white" {} }
        SubShader { Tags { "Queue" = "Geometry" } Pass { } } })",
};

Texture2D* TextureOf(MonoObject* texture)
{
    return Bindings::ScriptingObjectToObject<Texture2D>(texture);
}

// -1 for no texture.
int TestTextures_FormatOf(MonoObject* texture)
{
    const Texture2D* found = TextureOf(texture);
    return found != nullptr ? int(found->GetTextureFormat()) : -1;
}

int TestTextures_MipLevelsOf(MonoObject* texture)
{
    const Texture2D* found = TextureOf(texture);
    return found != nullptr ? found->GetMipLevelCount() : -1;
}

// The alpha byte of the first pixel of level 0; -1 when it cannot be read.
int TestTextures_FirstAlphaOf(MonoObject* texture)
{
    const Texture2D* found = TextureOf(texture);
    if (found == nullptr || found->GetSourceWidth() <= 0 || found->GetSourceHeight() <= 0)
        return -1;
    std::vector<std::uint8_t> pixels(std::size_t(found->GetSourceWidth()) * std::size_t(found->GetSourceHeight()) * 4);
    if (!found->GetPixels32(0, pixels.data()))
        return -1;
    return pixels[3];
}

// Larger targets are refused: a test reads back a few screens' worth at most.
constexpr int kMaxTargetSide = 2048;

// The device's frame begins and ends on the back buffer, and the back
// buffer is made active again afterwards: the headless context has no
// back buffer, so those steps leave errors that are not the target's.
void DropGLErrors()
{
    while (glGetError() != GL_NO_ERROR)
    {
    }
}

// The camera's view drawn (culled, with its renderers' will-render messages)
// into a width x height colour target with a 24-bit depth buffer, read back
// as RGBA bytes, the bottom row first; null without the device or a camera.
// The camera draws into its own target again afterwards.
MonoArray* TestRendering_Render(MonoObject* cameraObject, int width, int height)
{
    Camera* camera = Bindings::ScriptingObjectToObject<Camera>(cameraObject);
    if (s_Device == nullptr || camera == nullptr || width <= 0 || height <= 0 || width > kMaxTargetSide ||
        height > kMaxTargetSide)
        return nullptr;
    auto* target = static_cast<RenderTexture*>(EngineHost::NewLooseObject(RenderTexture::kClassID));
    target->SetWidth(width);
    target->SetHeight(height);
    target->SetDepthFormat(kDepthFormat24);
    target->AwakeAfterLoad(kDefaultAwakeFromLoad);
    RenderTexture* previous = camera->GetTargetTexture();
    camera->SetTargetTexture(target);
    camera->StandaloneRender(Camera::kRenderFlagSetRenderTarget, nullptr, std::string());
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4u);
    RenderTexture::SetActive(target);
    DropGLErrors();
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const bool read = glGetError() == GL_NO_ERROR;
    RenderTexture::SetActive(nullptr);
    DropGLErrors();
    camera->SetTargetTexture(previous);
    DeleteObjectImmediate(target);
    if (!read)
        return nullptr;
    MonoArray* bytes = CreateScriptingArray(mono_get_byte_class(), int(pixels.size()));
    std::copy(pixels.begin(), pixels.end(), mono_array_addr_with_size(bytes, 1, 0));
    return bytes;
}

// Points the camera at a render texture of its own of width x height
// (scripts can only read a camera's target texture), or with a zero size
// back at the screen, releasing the texture.
void TestRendering_SetTextureTarget(MonoObject* cameraObject, int width, int height)
{
    Camera* camera = Bindings::ScriptingObjectToObject<Camera>(cameraObject);
    if (camera == nullptr || width < 0 || height < 0 || width > kMaxTargetSide || height > kMaxTargetSide)
        return;
    RenderTexture* previous = camera->GetTargetTexture();
    RenderTexture* target = nullptr;
    if (width > 0 && height > 0)
    {
        target = static_cast<RenderTexture*>(EngineHost::NewLooseObject(RenderTexture::kClassID));
        target->SetWidth(width);
        target->SetHeight(height);
        target->AwakeAfterLoad(kDefaultAwakeFromLoad);
    }
    camera->SetTargetTexture(target);
    if (previous != nullptr)
        DeleteObjectImmediate(previous);
}

// Bottom-row-first RGBA bytes of width x height (as Render reads them back)
// written to the file as a PNG, top row first; false when the bytes do not
// make that image or the file cannot be written.
MonoBoolean TestRendering_WritePNG(MonoArray* pixels, int width, int height, MonoString* path)
{
    if (pixels == nullptr || path == nullptr || width <= 0 || height <= 0 || width > kMaxTargetSide ||
        height > kMaxTargetSide)
        return false;
    const size_t size = size_t(width) * size_t(height) * 4u;
    if (size_t(mono_array_length(pixels)) != size)
        return false;
    char* pathText = mono_string_to_utf8(path);
    const std::string file = pathText;
    mono_free(pathText);
    // The encoder writes the view's last row first: the read-back's top row.
    const ImageRef image(width, height, width * 4, RGBA32, mono_array_addr_with_size(pixels, 1, 0));
    return WritePNGToFile(image, file);
}

// The sample data's atlas texture (uploaded, bilinear, clamped) with the
// icons described ("name kind grade label", ';' between), and the
// description of its sprites, "name x y width height border" in texels from
// the top-left, separated by ';': the windows drawn as the player draws them.
MonoObject* TestRendering_SampleAtlasTexture(MonoString* icons)
{
    Texture2D* texture = SampleAtlas::MakeTexture(icons != nullptr ? ScriptingStringToStdString(icons) : "");
    if (texture == nullptr)
        return nullptr;
    texture->AwakeAfterLoad(kDefaultAwakeFromLoad);
    return GetScriptingWrapper(texture);
}

MonoString* TestRendering_SampleAtlasSprites(MonoString* icons)
{
    return CreateScriptingStringFromStdString(
        SampleAtlas::Describe(icons != nullptr ? ScriptingStringToStdString(icons) : ""));
}

// How many engine objects of a kind are alive: 0 game objects, 1 textures
// (render targets among them), 2 script behaviours; -1 for another kind.
int TestObjects_Count(int kind)
{
    static const int kClasses[] = {GameObject::kClassID, Texture::kClassID, MonoBehaviour::kClassID};
    if (kind < 0 || kind >= int(sizeof(kClasses) / sizeof(kClasses[0])))
        return -1;
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(kClasses[kind], &objects, false);
    return int(objects.size());
}

// The global shader vector (a global colour's four floats) and float that
// scripts set, as every shader sees them; zero when none is set.
void TestRendering_INTERNAL_CALL_GlobalVector(int nameID, Vector4f* value)
{
    *value = Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
    const Prismal::PropertySheet* globals = Prismal::GetGlobalProperties();
    if (globals == nullptr)
        return;
    auto found = globals->GetVectors().find(nameID);
    if (found != globals->GetVectors().end())
        *value = found->second;
}

float TestRendering_GlobalFloat(int nameID)
{
    const Prismal::PropertySheet* globals = Prismal::GetGlobalProperties();
    if (globals == nullptr)
        return 0.0f;
    auto found = globals->GetFloats().find(nameID);
    return found != globals->GetFloats().end() ? found->second : 0.0f;
}
} // namespace

void RegisterGameTestRenderingClasses()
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
    Light::ClassRegistrationStub();
    // Its class makes the renderer scene, which cameras cull.
    SceneSettings::ClassRegistrationStub();
    // Cameras sit in the render manager's lists, which the graphics settings make.
    GraphicsSettings::ClassRegistrationStub();
    Camera::ClassRegistrationStub();
    // The quality level chooses the shaders' level of detail.
    QualitySettings::ClassRegistrationStub();
    // Cameras' screen-space GUI elements, which the tweens colour.
    GUILayer::ClassRegistrationStub();
    GUITexture::ClassRegistrationStub();
    GUIText::ClassRegistrationStub();
}

bool MakeGameTestRenderingContext()
{
    return GLESTestContext::MakeCurrent();
}

void StartGameTestRendering()
{
    s_Device.reset(GLESTestContext::CreateDevice());
    SetGfxDevice(s_Device.get());
    ShaderLanguageHooks language;
    Prismal::ShaderRuntimeHooks runtime;
    AddTextureShaderLanguageHooks(language);
    AddShaderAndMaterialHooks(language, runtime);
    runtime.getGlobalFogMode = &GetActiveFogMode;
    s_ShaderLanguageLink.emplace(language);
    s_ShaderRuntimeLink.emplace(runtime);
    Prismal::InitPrismal();
    SetGlobalShaderKeywords(0);
    auto* mapper = static_cast<ScriptMapper*>(EngineHost::NewLooseObject(ScriptMapper::kClassID));
    auto addShader = [mapper](const std::string& text)
    {
        auto* shader = static_cast<Shader*>(EngineHost::NewLooseObject(Shader::kClassID));
        // Like the player's built-in shaders, the host's outlive unused-asset
        // collections: Shader.Find must still find them afterwards.
        shader->SetHideFlags(shader->GetHideFlags() | kKeptObjectHideFlag);
        shader->SetScriptText(text);
        mapper->AddShader(shader, shader->GetName());
    };
    for (const UIKitShader& source : UIKitShaders())
        addShader(source.text);
    for (const GameShader& source : GameShaders())
        addShader(source.text);
    for (const char* text : kTestShaders)
        addShader(text);
    SetManagerInSlot(ManagerContext::kScriptMapper, mapper);
}

void StopGameTestRendering()
{
    if (s_Device == nullptr)
        return;
    SetManagerInSlot(ManagerContext::kScriptMapper, nullptr);
    Material::ClearPropertiesOfAllMaterials();
    // Renderers delete their hidden scaled meshes: they go before the sweep of everything else.
    std::vector<Object*> renderers;
    Object::FindAllDerivedObjectPointers(MeshRenderer::kClassID, &renderers, false);
    for (Object* renderer : renderers)
        DeleteObjectImmediate(renderer);
}

void ReleaseGameTestRendering()
{
    if (s_Device == nullptr)
        return;
    Shader::CleanupDefault(true);
    ShaderKeywords::Cleanup();
    SetGlobalShaderKeywords(0);
    SetGfxDevice(nullptr);
    s_Device.reset();
    s_ShaderRuntimeLink.reset();
    s_ShaderLanguageLink.reset();
}

void SetGameTestWindowSize(int width, int height)
{
    GetRenderManager().SetWindowRect(Rectf(0, 0, float(width), float(height)));
}

void RegisterGameTestRenderingHooks()
{
    AddInternalCall("TestTextures::FormatOf", reinterpret_cast<const void*>(&TestTextures_FormatOf));
    AddInternalCall("TestTextures::MipLevelsOf", reinterpret_cast<const void*>(&TestTextures_MipLevelsOf));
    AddInternalCall("TestTextures::FirstAlphaOf", reinterpret_cast<const void*>(&TestTextures_FirstAlphaOf));
    AddInternalCall("TestRendering::Render", reinterpret_cast<const void*>(&TestRendering_Render));
    AddInternalCall("TestRendering::SetTextureTarget", reinterpret_cast<const void*>(&TestRendering_SetTextureTarget));
    AddInternalCall("TestRendering::INTERNAL_CALL_GlobalVector",
                    reinterpret_cast<const void*>(&TestRendering_INTERNAL_CALL_GlobalVector));
    AddInternalCall("TestRendering::GlobalFloat", reinterpret_cast<const void*>(&TestRendering_GlobalFloat));
    AddInternalCall("TestRendering::WritePNG", reinterpret_cast<const void*>(&TestRendering_WritePNG));
    AddInternalCall("TestRendering::SampleAtlasTexture", reinterpret_cast<const void*>(&TestRendering_SampleAtlasTexture));
    AddInternalCall("TestRendering::SampleAtlasSprites", reinterpret_cast<const void*>(&TestRendering_SampleAtlasSprites));
    AddInternalCall("TestObjects::Count", reinterpret_cast<const void*>(&TestObjects_Count));
}
