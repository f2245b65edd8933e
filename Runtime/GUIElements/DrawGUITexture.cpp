/*
 * Draws textures as GUI rectangles, either as one quad or as a nine-sliced grid. DrawGUITexture
 * writes the vertices into the device's dynamic vertex buffer, puts the texture into the
 * material's property sheet, and then draws the chunk once per pass. The default material and its
 * shader are shared state, made on first need by InitGUITextureMaterial. The scale stored with the
 * texture makes up for padding when the device holds a texture in a larger one.
 */
#include "Runtime/GUIElements/DrawGUITexture.h"

#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/VBO.h"
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/textures/Texture.h"
#include "Runtime/objects/PPtr.h"

#include <array>
#include <cmath>
#include <cstring>

namespace
{
constexpr const char* kGUITextureShaderName = "Internal-GUITexture.shader";
// Not saved and not shown.
constexpr int kGUIMaterialHideFlags = 13;

// PPtrs rather than raw pointers: once the material is gone the reference reads as null, and
// InitGUITextureMaterial makes a new one.
PPtr<Material> g_GUITextureMaterial;
PPtr<Shader> g_GUITextureShader;


// Row by row, columns 0 to 2: the cell with lower-left vertex i is (i, i + 4,
// i + 1) and (i + 1, i + 4, i + 5).
constexpr std::array<unsigned short, kGUITextureGridIndices> BuildGridIndices()
{
    std::array<unsigned short, kGUITextureGridIndices> indices{};
    int k = 0;
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            // The stride is 4 although a row has 3 cells, because the last vertex of a row starts
            // no cell. Row 1, column 2 gives i = 6 and the indices 6, 10, 7, 7, 10, 11.
            const int i = row * 4 + column;
            for (int corner : {i, i + 4, i + 1, i + 1, i + 4, i + 5})
                indices[size_t(k++)] = static_cast<unsigned short>(corner);
        }
    }
    return indices;
}
} // namespace

const std::array<unsigned short, kGUITextureGridIndices> kGUITextureGridIndexList = BuildGridIndices();

// The arrays need not ascend: DrawGUITexture passes ys from the y + height edge back to y, paired
// with v from low to high. The vertex order must stay in step with kGUITextureGridIndexList.
void WriteGUITextureGrid(GUITextureVertex* out, const float xs[4], const float us[4], const float ys[4],
                         const float vs[4], ColorRGBA32 color)
{
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
            out[row * 4 + column] = GUITextureVertex{xs[column], ys[row], 0.0f, color, us[column], vs[row]};
    }
}

int GUIMainTexturePropertyID()
{
    static const int s_ID = Prismal::FastPropertyName("_MainTex").index;
    return s_ID;
}

float RoundGUIPixel(float v)
{
    // Halves go up for negative values too: -2.5 becomes -2, where std::round would give -3. Edges
    // therefore round the same way on both sides of zero.
    return std::floor(v + 0.5f);
}

void InitGUITextureMaterial()
{
    if (static_cast<Material*>(g_GUITextureMaterial) != nullptr)
        return;
    Object* resource = GetBuiltinResourceManager().GetResource(Shader::kClassID, kGUITextureShaderName);
    // The class ID is checked before the cast, so a resource of another class counts as no shader.
    Shader* shader = resource != nullptr && resource->GetClassID() == Shader::kClassID ? static_cast<Shader*>(resource)
                                                                                        : nullptr;
    Material* material = Material::CreateMaterial(shader, kGUIMaterialHideFlags);
    g_GUITextureMaterial = material;
    // Read back from the material, not taken from the local, since the material may use another
    // shader when none was found.
    g_GUITextureShader = material != nullptr ? material->GetShader() : nullptr;
}

Material* GetGUITextureMaterial()
{
    InitGUITextureMaterial();
    // Can still be null when the material could not be created, so callers must check.
    return g_GUITextureMaterial;
}

Shader* GetGUITextureShader()
{
    InitGUITextureMaterial();
    return g_GUITextureShader;
}

void ForgetGUITextureMaterial()
{
    // The next InitGUITextureMaterial call finds null and creates a fresh material.
    g_GUITextureMaterial = nullptr;
    g_GUITextureShader = nullptr;
}

int EffectiveGUIMipLimit(const Texture& texture)
{
    return texture.HasMipLevels() ? Texture::GetTextureQualityLimit() : 0;
}

bool AreGUITextureSizesPowersOfTwo(int width, int height)
{
    // 256 & 255 is 0, while 100 & 99 is 96, so 100 is not a power of two.
    return (width & (width - 1)) == 0 && (height & (height - 1)) == 0;
}

Vector2f ApplyGUITexturePadding(Prismal::TexEnv& env, const Texture& texture, int dataWidth, int dataHeight,
                                int mipLimit)
{
    // Both sides are shifted before the division, so the cut-off bits count: data 5 in device 8 at
    // limit 1 gives 2 / 4 = 0.5, not 0.625.
    const int gw = texture.GetGLWidth() >> mipLimit;
    const int gh = texture.GetGLHeight() >> mipLimit;
    // A device side shifted down to 0 would divide by zero, so the scale falls back to 1.
    float sx = gw >= 1 ? float(dataWidth >> mipLimit) / float(gw) : 1.0f;
    float sy = gh >= 1 ? float(dataHeight >> mipLimit) / float(gh) : 1.0f;
    sx *= texture.GetUVScaleX();
    sy *= texture.GetUVScaleY();
    env.SetTextureID(texture.GetTextureID(), sx, sy);
    return Vector2f(sx, sy);
}

void ApplyGUITextureToSheet(Prismal::PropertySheet& sheet, Texture* texture)
{
    sheet.SetTexture(GUIMainTexturePropertyID(), texture);
    // A null texture is still set in the sheet; only the scale is left untouched.
    if (texture == nullptr)
        return;
    Prismal::PropertySheet::TextureEntry* entry = sheet.GetTextureEntry(GUIMainTexturePropertyID());
    if (entry == nullptr || entry->scaleOffsetValue == nullptr)
        return;
    const int width = texture->GetSourceWidth();
    const int height = texture->GetSourceHeight();
    Vector2f scale(texture->GetUVScaleX(), texture->GetUVScaleY());
    // Only a 2D texture with a side that is not a power of two, which cannot be used at that size,
    // needs the padding. The returned scale replaces the plain one and already contains the UV
    // scale, so it must not be multiplied in again.
    if (texture->GetDimension() == Prismal::kTexDim2D && !AreGUITextureSizesPowersOfTwo(width, height) &&
        !texture->CanUseNonPowerOfTwoSize())
        scale = ApplyGUITexturePadding(*entry->texEnv, *texture, width, height, EffectiveGUIMipLimit(*texture));
    *entry->scaleOffsetValue = Vector4f(scale.x, scale.y, 0.0f, 0.0f);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, const Rectf& sourceRect, int leftBorder,
                    int rightBorder, int topBorder, int bottomBorder, ColorRGBA32 color, Material* material)
{
    // Must come before the fallback below, which reads g_GUITextureMaterial directly.
    InitGUITextureMaterial();
    if (texture == nullptr)
    {
        ErrorString("DrawGUITexture: texture is null");
        return;
    }
    const float tw = float(texture->GetSourceWidth());
    const float th = float(texture->GetSourceHeight());
    // The edges are rounded, not the size, so rectangles sharing an edge meet without gap or
    // overlap. x 0.4 with width 10.2 runs from 0 to 11.
    const float x0 = RoundGUIPixel(screenRect.x), x1 = RoundGUIPixel(screenRect.x + screenRect.width);
    const float y0 = RoundGUIPixel(screenRect.y), y1 = RoundGUIPixel(screenRect.y + screenRect.height);
    const float u0 = sourceRect.x, u1 = sourceRect.x + sourceRect.width;
    const float v0 = sourceRect.y, v1 = sourceRect.y + sourceRect.height;

    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* vertexMemory = nullptr;
    void* indexMemory = nullptr;
    // A single non-zero border is enough to take the grid path.
    if (leftBorder == 0 && rightBorder == 0 && topBorder == 0 && bottomBorder == 0)
    {
        if (!vbo.GetChunk(kGUITextureChannels, 4, 6, kDrawIndexedTriangles, &vertexMemory, &indexMemory))
            return;
        auto* v = static_cast<GUITextureVertex*>(vertexMemory);
        v[0] = GUITextureVertex{x0, y1, 0.0f, color, u0, v0};
        v[1] = GUITextureVertex{x1, y1, 0.0f, color, u1, v0};
        v[2] = GUITextureVertex{x0, y0, 0.0f, color, u0, v1};
        v[3] = GUITextureVertex{x1, y0, 0.0f, color, u1, v1};
        // The same corner order as a grid cell with i = 0, i + 1 = 1, i + 4 = 2 and i + 5 = 3, so
        // both paths wind their triangles alike.
        constexpr unsigned short kQuadIndices[6] = {0, 2, 1, 1, 2, 3};
        std::memcpy(indexMemory, kQuadIndices, sizeof(kQuadIndices));
        vbo.ReleaseChunk(4, 6);
    }
    else
    {
        if (!vbo.GetChunk(kGUITextureChannels, kGUITextureGridVertices, kGUITextureGridIndices, kDrawIndexedTriangles,
                          &vertexMemory, &indexMemory))
            return;
        const float l = float(leftBorder), r = float(rightBorder), t = float(topBorder), b = float(bottomBorder);
        // Borders keep their pixel size and the middle stretches. With borders of 10, a 100 texel
        // wide texture and x from 0 to 200, the columns lie at 0, 10, 190, 200 with u 0, 0.1, 0.9,
        // 1.
        const float xs[4] = {x0, x0 + l, x1 - r, x1};
        const float us[4] = {u0, u0 + l / tw, u1 - r / tw, u1};
        // The bottom border sits at y1 beside v0 and the top border at y0 beside v1, so ys and vs
        // must keep this shared order.
        const float ys[4] = {y1, y1 - b, y0 + t, y0};
        const float vs[4] = {v0, v0 + b / th, v1 - t / th, v1};
        WriteGUITextureGrid(static_cast<GUITextureVertex*>(vertexMemory), xs, us, ys, vs, color);
        std::memcpy(indexMemory, kGUITextureGridIndexList.data(), sizeof(kGUITextureGridIndexList));
        vbo.ReleaseChunk(kGUITextureGridVertices, kGUITextureGridIndices);
    }

    if (material == nullptr)
        material = g_GUITextureMaterial;
    // Without any material the chunk has been written and released, but nothing is drawn.
    if (material == nullptr)
        return;
    // The sheet is built when missing; its hashes follow the new texture.
    ApplyGUITextureToSheet(material->GetProperties(), texture);
    material->UpdateHashesForProperty(GUIMainTexturePropertyID());
    const int passes = material->GetPassCount();
    // The geometry is written once and drawn again for each pass. A pass whose SetPass returns
    // null is skipped and the others still draw.
    for (int pass = 0; pass < passes; ++pass)
    {
        if (const ChannelAssigns* channels = material->SetPass(pass, 0))
            vbo.DrawChunk(*channels);
    }
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, ColorRGBA32 color, Material* material)
{
    // The source rectangle is in texture coordinates, so (0, 0, 1, 1) is the whole texture. Zero
    // borders select the single quad.
    DrawGUITexture(screenRect, texture, Rectf(0, 0, 1, 1), 0, 0, 0, 0, color, material);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, int leftBorder, int rightBorder, int topBorder,
                    int bottomBorder, ColorRGBA32 color, Material* material)
{
    DrawGUITexture(screenRect, texture, Rectf(0, 0, 1, 1), leftBorder, rightBorder, topBorder, bottomBorder, color,
                   material);
}
