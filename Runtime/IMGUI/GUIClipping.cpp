/*
 * Cuts GUI drawing to a rectangle by mapping it onto a small bordered alpha texture, and hands out
 * the materials and the default font ID that GUI drawing uses. Asking for either material first
 * makes sure of the clip texture, which is bound as a global shader property when it is made.
 * After that SetGUIClipRect changes only a matrix, so switching clips never touches the texture.
 * The handles are filled on demand and hold until ForgetGUIClipping clears them.
 */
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


namespace
{
// The constants in SetGUIClipRect depend on this size: one border texel is 1/16 = 0.0625 and the
// inner 14 texels are 14/16 = 0.875.
constexpr int kClipTextureSize = 16;
// Not saved and not shown.
constexpr int kGUIHideFlags = 13;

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
    // The class is checked before the cast; a missing or different resource gives a null shader,
    // which is passed on to CreateMaterial.
    Shader* shader = resource != nullptr && resource->GetClassID() == Shader::kClassID ? static_cast<Shader*>(resource)
                                                                                        : nullptr;
    Material* made = Material::CreateMaterial(shader, kGUIHideFlags);
    material = made;
    return made;
}
} // namespace

UInt8 ClipTextureTexel(int x, int y, int width, int height)
{
    return x != 0 && x != width - 1 && y != 0 && y != height - 1 ? 0xFF : 0;
}

Texture2D* CreateFilledTexture(int width, int height, TextureFormat format, bool mipMaps, FilledTexelFunction texel)
{
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->SetHideFlags(kGUIHideFlags);
    if (!texture->InitTextureData(width, height, format, mipMaps ? 1 : 0, 1, 0))
        return nullptr;
    UInt8* texels = texture->GetRawImageData();
    const int bytesPerTexel = GetBytesFromTextureFormat(format);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            const UInt8 value = texel(x, y, width, height);
            // Rows are packed without padding. In a 16 wide Alpha8 texture, texel (3, 2) is byte 2
            // * 16 + 3 = 35. The size_t casts keep the product from overflowing int on large
            // sizes.
            UInt8* at = texels + (size_t(y) * size_t(width) + size_t(x)) * size_t(bytesPerTexel);
            for (int b = 0; b < bytesPerTexel; ++b)
                at[b] = value;
        }
    }
    texture->Apply(mipMaps, false);
    return texture;
}

Texture2D* GetGUIClipTexture()
{
    if (Texture2D* texture = g_ClipTexture)
        return texture;
    Texture2D* texture = CreateFilledTexture(kClipTextureSize, kClipTextureSize, Alpha8, false, &ClipTextureTexel);
    if (texture == nullptr)
        return nullptr;
    // Point sampling gives a hard edge where the border meets the inside. Clamping makes
    // everything beyond the texture read the transparent border; with repeat, the opaque inside
    // would show up again further out.
    texture->SetFilterMode(kFilterPoint);
    texture->SetWrapMode(kWrapClamp);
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
    Matrix4x4f matrix;
    // Written as negated comparisons so that a NaN size also counts as empty.
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f))
    {
        // An empty rect clips everything: every point maps onto the clip
        // texture's transparent corner (an infinite scale would do the same
        // on some drivers only).
        for (int i = 0; i < 16; ++i)
            matrix.m_Data[i] = 0.0f;
        matrix.Get(2, 3) = 1.0f;
    }
    else
    {
        matrix.SetIdentity();
        // For x = 20 and width 100 the scale is 0.00875 and the offset 0.0625 - 0.175 = -0.1125,
        // so 20 maps to 0.0625 and 120 to 0.9375, the inner edges of the border.
        const float sx = 0.875f / rect.width;
        const float sy = 0.875f / rect.height;
        matrix.Get(0, 0) = sx;
        matrix.Get(1, 1) = sy;
        matrix.Get(0, 3) = 0.0625f - sx * rect.x;
        matrix.Get(1, 3) = 0.0625f - sy * rect.y;
        matrix.Get(2, 2) = 0.0f;
        matrix.Get(2, 3) = 1.0f;
    }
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
    // Only the instance ID is kept, so the default font is not owned here.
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
    // A cleared handle makes the next GetGUIClipTexture build the texture and bind the global
    // property again; the device's clip matrix stays as last set.
    g_ClipTexture = nullptr;
    g_BlitMaterial = nullptr;
    g_BlendMaterial = nullptr;
    g_DefaultFont = 0;
    g_ClipRect = Rectf(0, 0, 0, 0);
}
