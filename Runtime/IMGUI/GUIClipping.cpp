#include "Runtime/IMGUI/GUIClipping.h"

#include "Runtime/Fonts/Font.h"
#include "Runtime/GUIElements/DrawGUITexture.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/graphics/device/BuiltinShaderParamIndices.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/PPtr.h"

#include <limits>

namespace
{
constexpr int kClipTextureSize = 16;
// Not saved and not shown.
constexpr int kGUIHideFlags = 13;
constexpr int kPointFilter = 0;
constexpr int kClampWrap = 1;

PPtr<Texture2D> g_ClipTexture;
PPtr<Material> g_BlitMaterial;
PPtr<Material> g_BlendMaterial;
int g_DefaultFont = 0;
Rectf g_ClipRect(0, 0, 0, 0);

Material* MaterialOf(PPtr<Material>& material, const char* shaderName)
{
    GetGUIClipTexture();
    if (Material* made = material)
        return made;
    Object* resource = GetBuiltinResourceManager().GetResource(Shader::kClassID, shaderName);
    Shader* shader = resource != nullptr && resource->GetClassID() == Shader::kClassID ? static_cast<Shader*>(resource)
                                                                                        : nullptr;
    Material* made = Material::CreateMaterial(shader, kGUIHideFlags);
    material = made;
    return made;
}
} // namespace

Texture2D* GetGUIClipTexture()
{
    if (Texture2D* texture = g_ClipTexture)
        return texture;
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->SetHideFlags(kGUIHideFlags);
    if (!texture->InitTextureData(kClipTextureSize, kClipTextureSize, Alpha8, 0, 1, 0))
        return nullptr;
    UInt8* texels = texture->GetRawImageData();
    for (int y = 0; y < kClipTextureSize; ++y)
    {
        for (int x = 0; x < kClipTextureSize; ++x)
        {
            const bool border = x == 0 || y == 0 || x == kClipTextureSize - 1 || y == kClipTextureSize - 1;
            texels[y * kClipTextureSize + x] = border ? 0 : 255;
        }
    }
    texture->SetFilterMode(kPointFilter);
    texture->SetWrapMode(kClampWrap);
    texture->Apply(false, false);
    g_ClipTexture = texture;

    Prismal::PropertySheet& global = *Prismal::GetGlobalProperties();
    const int textureName = Prismal::FastPropertyName("_GUIClipTexture").index;
    if (Prismal::TexEnv* env = global.SetTexture(textureName, texture))
    {
        env->SetMatrixName(Prismal::FastPropertyName("_GUIClipTextureMatrix").index);
        env->SetTexGenMode(Prismal::kTexGenEyeLinear);
    }
    return texture;
}

void SetGUIClipRect(const Rectf& rect)
{
    g_ClipRect = rect;
    const float infinite = std::numeric_limits<float>::infinity();
    const float sx = rect.width > 0.0f ? 0.875f / rect.width : infinite;
    const float sy = rect.height > 0.0f ? 0.875f / rect.height : infinite;
    Matrix4x4f matrix;
    matrix.SetIdentity();
    matrix.Get(0, 0) = sx;
    matrix.Get(1, 1) = sy;
    matrix.Get(0, 3) = 0.0625f - sx * rect.x;
    matrix.Get(1, 3) = 0.0625f - sy * rect.y;
    GetGfxDevice().GetBuiltinParamValues().matrices[kShaderMatGUIClipTexture] = matrix;
}

const Rectf& GetGUIClipRect()
{
    return g_ClipRect;
}

Material* GetGUIBlitMaterial()
{
    return MaterialOf(g_BlitMaterial, "Internal-GUITextureBlit.shader");
}

Material* GetGUIBlendMaterial()
{
    return MaterialOf(g_BlendMaterial, "Internal-GUITextureClip.shader");
}

int GetDefaultGUIFont()
{
    return g_DefaultFont;
}

void SetDefaultGUIFont(Font* font)
{
    if (font != nullptr)
    {
        g_DefaultFont = font->GetInstanceID();
        return;
    }
    Object* builtin = GetBuiltinResourceManager().GetResource(Font::kClassID, "Arial.ttf");
    g_DefaultFont = builtin != nullptr ? builtin->GetInstanceID() : 0;
}

void DrawGUITextureBlended(const Rectf& rect, Texture* texture, int left, int right, int top, int bottom,
                           const ColorRGBAf& color)
{
    DrawGUITexture(rect, texture, left, right, top, bottom, ColorRGBA32(color), GetGUIBlendMaterial());
}

void ForgetGUIClipping()
{
    g_ClipTexture = nullptr;
    g_BlitMaterial = nullptr;
    g_BlendMaterial = nullptr;
    g_DefaultFont = 0;
    g_ClipRect = Rectf(0, 0, 0, 0);
}
