/*
 * Draws a texture as a nine-slice grid placed by the transform and a pixel inset. The property
 * sheet that binds the texture is built ahead of drawing from cached sizes and a cached mip limit;
 * each render compares these with the texture and rebuilds the sheet when they differ. Tint,
 * borders and inset are read at draw time instead. The shader and its material are shared by all
 * GUI textures and dropped at class cleanup, while each element releases its own sheet.
 */
#include "Runtime/GUIElements/GUITexture.h"

#include "Runtime/GUIElements/DrawGUITexture.h"
#include "Runtime/Rendering/DeviceMatricesState.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/VBO.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <cstring>

// The sizes start at 0, so the first render of a texture with real sizes finds a difference and
// rebuilds the sheet.
GUITexture::GUITexture(MemoryLabel label, ObjectCreationMode mode)
    : GUIElement(label, mode), m_CachedMipLimit(Texture::GetTextureQualityLimit())
{
}

GUITexture::~GUITexture()
{
    ReleaseSheet();
}

void GUITexture::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &GUITexture::RegisterClass, nullptr, nullptr, &GUITexture::CleanupClass);
}

void GUITexture::CleanupClass()
{
    ForgetGUITextureMaterial();
}

void GUITexture::Reset()
{
    Super::Reset();
    m_Color = ColorRGBAf(0.5f, 0.5f, 0.5f, 0.5f);
    m_LeftBorder = m_RightBorder = m_TopBorder = m_BottomBorder = 0;
    m_PixelInset = Rectf(0, 0, 0, 0);
}

void GUITexture::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // Follows the base call, once the texture reference is loaded. The cached sizes are not
    // serialized, so this sheet may rest on stale ones until the next render compares them.
    BuildSheet();
}

void GUITexture::SetTexture(Texture* texture)
{
    m_Texture = texture;
    if (texture != nullptr)
    {
        // The cached values must be set before BuildSheet, which reads them to choose the texture
        // scale.
        m_CachedWidth = texture->GetSourceWidth();
        m_CachedHeight = texture->GetSourceHeight();
        m_CachedMipLimit = EffectiveGUIMipLimit(*texture);
    }
    else
    {
        m_CachedMipLimit = Texture::GetTextureQualityLimit();
    }
    BuildSheet();
}

void GUITexture::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    BuildSheet();
}

// No rebuild is needed: DrawGeometry reads the borders for each draw.
void GUITexture::SetBorders(int left, int right, int top, int bottom)
{
    m_LeftBorder = left;
    m_RightBorder = right;
    m_TopBorder = top;
    m_BottomBorder = bottom;
}

// Gives up the element's reference and clears the pointer, so a second call does nothing.
void GUITexture::ReleaseSheet()
{
    if (m_Sheet != nullptr)
        m_Sheet->Release();
    m_Sheet = nullptr;
}

void GUITexture::BuildSheet()
{
    // Comes before the shader is fetched below, as in DrawGeometry.
    InitGUITextureMaterial();
    Texture* texture = m_Texture;
    if (texture == nullptr)
        return;
    ReleaseSheet();
    Shader* shader = GetGUITextureShader();
    // Without a shader a bare sheet is made. Either way the element holds the reference that
    // ReleaseSheet gives up.
    m_Sheet = shader != nullptr ? shader->CreatePropertySheet() : new Prismal::PropertySheet();
    m_Sheet->SetTexture(GUIMainTexturePropertyID(), texture);

    Prismal::PropertySheet::TextureEntry* entry = m_Sheet->GetTextureEntry(GUIMainTexturePropertyID());
    if (entry == nullptr || entry->scaleOffsetValue == nullptr)
        return;
    // The full texture range is used when any of these holds, for instance for 256 by 128. Only a
    // 2D texture of other sizes that cannot be used as it is, such as 100 by 60, goes on to the
    // padding scale.
    if (texture->GetDimension() != Prismal::kTexDim2D || AreGUITextureSizesPowersOfTwo(m_CachedWidth, m_CachedHeight) ||
        texture->CanUseNonPowerOfTwoSize())
    {
        *entry->scaleOffsetValue = Vector4f(1.0f, 1.0f, 0.0f, 0.0f);
        return;
    }
    const Vector2f scale = ApplyGUITexturePadding(*entry->texEnv, *texture, m_CachedWidth, m_CachedHeight,
                                                  m_CachedMipLimit);
    *entry->scaleOffsetValue = Vector4f(scale.x, scale.y, 0.0f, 0.0f);
}

// The scale is centred on the position, and the inset moves the rectangle and adds to its size. In
// an 800 by 600 camera rect, position (0.5, 0.5), scale (0.25, 0.5) and inset (10, 20, 30, 40)
// give x 310, y 170, width 230 and height 340. A scale of 0 leaves just the inset's size.
Rectf GUITexture::GetScreenRect(const Rectf& cameraRect)
{
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    const Vector3f p = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    const Vector3f s = transform != nullptr ? transform->GetLossyScale() : Vector3f(1, 1, 1);
    const float w = cameraRect.width, h = cameraRect.height;
    const Rectf& inset = m_PixelInset;
    const float x = (p.x - s.x / 2.0f) * w + inset.x;
    const float y = (p.y - s.y / 2.0f) * h + inset.y;
    const float right = (p.x + s.x / 2.0f) * w + inset.x + inset.width;
    const float top = (p.y + s.y / 2.0f) * h + inset.y + inset.height;
    return Rectf(x, y, right - x, top - y);
}

void GUITexture::RenderGUIElement(const Rectf& cameraRect)
{
    Texture* texture = m_Texture;
    if (texture == nullptr)
        return;
    const int width = texture->GetSourceWidth();
    const int height = texture->GetSourceHeight();
    const int mipLimit = EffectiveGUIMipLimit(*texture);
    // Catches a texture that changed behind the element's back, without a call to SetTexture.
    if (width != m_CachedWidth || height != m_CachedHeight || mipLimit != m_CachedMipLimit)
    {
        m_CachedWidth = width;
        m_CachedHeight = height;
        m_CachedMipLimit = mipLimit;
        BuildSheet();
    }
    GfxDevice& device = GetGfxDevice();
    DeviceMatricesState saved;
    DeviceMatricesState::Save(saved, device);
    // The projection starts at 0, 0 whatever the camera rect's origin, matching GetScreenRect,
    // which uses just its width and height.
    SetupPixelOrthoProjection(Rectf(0, 0, cameraRect.width, cameraRect.height), device, true, false);
    DrawGeometry(GetScreenRect(cameraRect));
    DeviceMatricesState::Restore(saved);
}

// Expects the caller to have set the projection and brought the sheet up to date, as
// RenderGUIElement does.
void GUITexture::DrawGeometry(const Rectf& screenRect)
{
    InitGUITextureMaterial();
    Texture* texture = m_Texture;
    Shader* shader = GetGUITextureShader();
    if (texture == nullptr || shader == nullptr)
        return;
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    const ColorRGBA32 color(m_Color);
    const float tw = float(texture->GetSourceWidth());
    const float th = float(texture->GetSourceHeight());
    // The edges are rounded rather than the size, so two rectangles that meet at the same
    // coordinate still meet after rounding.
    const float x0 = RoundGUIPixel(screenRect.x), x1 = RoundGUIPixel(screenRect.x + screenRect.width);
    const float y0 = RoundGUIPixel(screenRect.y), y1 = RoundGUIPixel(screenRect.y + screenRect.height);

    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(kGUITextureChannels, kGUITextureGridVertices, kGUITextureGridIndices, kDrawIndexedTriangles,
                      &vertices, &indices))
        return;
    const float l = float(m_LeftBorder), r = float(m_RightBorder), t = float(m_TopBorder), b = float(m_BottomBorder);
    // Positions take the borders in pixels and coordinates take them as fractions of the texture:
    // edges 100 and 300 with borders 10 and 20 on a texture 100 wide give 100, 110, 280, 300 and
    // 0, 0.1, 0.8, 1. The y arrays run from the bottom up.
    const float xs[4] = {x0, x0 + l, x1 - r, x1};
    const float us[4] = {0.0f, l / tw, 1.0f - r / tw, 1.0f};
    const float ys[4] = {y0, y0 + b, y1 - t, y1};
    const float vs[4] = {0.0f, b / th, 1.0f - t / th, 1.0f};
    WriteGUITextureGrid(static_cast<GUITextureVertex*>(vertices), xs, us, ys, vs, color);
    std::memcpy(indices, kGUITextureGridIndexList.data(), sizeof(kGUITextureGridIndexList));
    // The chunk is handed back with its final counts before any pass draws it; all passes reuse
    // the same vertices.
    vbo.ReleaseChunk(kGUITextureGridVertices, kGUITextureGridIndices);

    const int passes = shader->GetPassCount();
    for (int pass = 0; pass < passes; ++pass)
    {
        if (const ChannelAssigns* channels = shader->SetPass(0, pass, 0, m_Sheet))
            vbo.DrawChunk(*channels);
    }
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(GUITexture)
