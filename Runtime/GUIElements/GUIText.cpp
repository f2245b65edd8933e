/*
 * Turns a string into a cached text mesh and places it on the screen, either snapped to whole
 * pixels or scaled in viewport units. Drawing and measuring share the same path: pick a font,
 * generate the mesh and its anchor offset, then combine these with the transform's position.
 * Drawing also needs a material and replaces the device matrices, which it puts back at the end.
 * The default font is shared by all texts and looked up when a text first lacks a font or
 * material.
 */
#include "Runtime/GUIElements/GUIText.h"

#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/TextMeshGeneration.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Rendering/DeviceMatricesState.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/Utilities/UTF16String.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <cmath>

namespace
{
// One viewport unit per twenty mesh units at pixel scale 1 in scaled mode.
constexpr float kScaledUnit = 0.05f;

// The default font: asked for until it loads, then kept for the process.
PPtr<Font> g_DefaultFont;
// Kept apart from the reference: once true, the lookup is not repeated, whatever g_DefaultFont
// then resolves to, until ForgetDefaultFont clears both.
bool g_DefaultFontLoaded = false;

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
float Round(float v)
{
    return std::floor(v + 0.5f);
}

Vector3f PositionOf(GUIElement& element)
{
    GameObject* gameObject = element.GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    return transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
}

Vector3f ScaleOf(GUIElement& element)
{
    GameObject* gameObject = element.GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    return transform != nullptr ? transform->GetLossyScale() : Vector3f(1, 1, 1);
}
} // namespace

// What Generate hands to drawing and measuring. The mesh is borrowed from the generator, so
// nothing here frees it.
struct GUIText::Placement
{
    GeneratedTextMesh* text = nullptr;
    Vector2f offset{0.0f, 0.0f};
};

GUIText::GUIText(MemoryLabel label, ObjectCreationMode mode) : GUIElement(label, mode) {}

GUIText::~GUIText() = default;

void GUIText::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &GUIText::RegisterClass, nullptr, nullptr, nullptr);
}

void GUIText::ForgetDefaultFont()
{
    g_DefaultFont = nullptr;
    g_DefaultFontLoaded = false;
}

void GUIText::Reset()
{
    Super::Reset();
    m_PixelCorrect = true;
    m_Anchor = 0;
    m_Alignment = 0;
    m_LineSpacing = 1.0f;
    m_TabSize = 4.0f;
    m_PixelOffset = Vector2f(0.0f, 0.0f);
}

// Fills the gaps in steps: the text's own font supplies a missing material before the default font
// does. A text with a material but no font keeps that material and takes the default font.
std::pair<Font*, Material*> GUIText::GetFontAndMaterial()
{
    Font* font = m_Font;
    Material* material = m_Material;
    if (font != nullptr && material == nullptr)
        material = font->m_DefaultMaterial;
    if (font != nullptr && material != nullptr)
        return {font, material};

    if (!g_DefaultFontLoaded)
    {
        Object* object = GetBuiltinResourceManager().GetResource(Font::kClassID, "Arial.ttf");
        Font* loaded = object != nullptr && object->GetClassID() == Font::kClassID ? static_cast<Font*>(object) : nullptr;
        // The flag is still false here, so a missing font is looked up and logged again on the
        // next call that needs it.
        if (loaded == nullptr)
        {
            LogMessageString("Couldn't load default font!");
            return {nullptr, nullptr};
        }
        g_DefaultFont = loaded;
        // Set before the material check, so a default font without a material is reported once;
        // later calls skip this block and return whatever could be found.
        g_DefaultFontLoaded = true;
        if (static_cast<Material*>(loaded->m_DefaultMaterial) == nullptr)
        {
            LogMessageString("Couldn't load default font material!");
            return {nullptr, nullptr};
        }
    }
    Font* defaultFont = g_DefaultFont;
    if (font == nullptr)
        font = defaultFont;
    if (material == nullptr && defaultFont != nullptr)
        material = defaultFont->m_DefaultMaterial;
    return {font, material};
}

bool GUIText::Generate(Font& font, Placement& out)
{
    const TextMeshGeneration& generation = GetTextMeshGeneration();
    // The generator is reached through a function pointer that may be unset; the text then counts
    // as not generated.
    if (generation.get == nullptr)
        return false;
    {
        const UTF16String units(m_Text);
        out.text = generation.get(units, &font, m_Anchor, m_Alignment, 0.0f, m_TabSize, m_LineSpacing, m_RichText,
                                  m_PixelCorrect, m_Color, m_FontSize, m_FontStyle);
    }
    if (out.text == nullptr)
        return false;
    out.offset = GetTextOffset(*out.text, Rectf(0.0f, 0.0f, -out.text->width, 2.0f * out.text->height));
    return true;
}

void GUIText::RenderGUIElement(const Rectf& cameraRect)
{
    if (m_Text.empty())
        return;
    const auto [font, material] = GetFontAndMaterial();
    if (font == nullptr || material == nullptr)
        return;
    Placement placement;
    // All the early exits come before the matrices are saved, so none of them has anything to
    // restore.
    if (!Generate(*font, placement) || placement.text->mesh == nullptr || placement.text->mesh->GetVertexCount() == 0)
        return;

    GfxDevice& device = GetGfxDevice();
    DeviceMatricesState saved;
    DeviceMatricesState::Save(saved, device);

    const float wt = placement.text->width;
    Vector2f offset = placement.offset;
    // The anchor offset leaves out the alignment, so it is added here: a centred text 101 wide
    // moves by 50.5, rounded to 51 when pixel-correct to stay on whole pixels, and a right-aligned
    // one by 101.
    if (m_Alignment == 1)
        offset.x += m_PixelCorrect ? Round(wt / 2.0f) : wt / 2.0f;
    else if (m_Alignment == 2)
        offset.x += wt;

    const Vector3f p = PositionOf(*this);
    Matrix4x4f view;
    if (m_PixelCorrect)
    {
        SetupPixelOrthoProjection(Rectf(0, 0, cameraRect.width, cameraRect.height), device, true, false);
        // Snaps the anchor point to a whole pixel: position 0.25 in a camera rect 800 wide with a
        // pixel offset of 3.4 gives floor(203.9) = 203.
        const float x = std::floor(p.x * cameraRect.width + m_PixelOffset.x + 0.5f);
        const float y = std::floor(p.y * cameraRect.height + m_PixelOffset.y + 0.5f);
        view.SetTranslate(Vector3f(x, y, 0.0f));
        view.Scale(Vector3f(1.0f, -1.0f, 1.0f));
        // This step lies inside the y flip above, so the negated y offset comes out added to the
        // screen position.
        view.Translate(Vector3f(offset.x, -offset.y, 0.0f));
    }
    else
    {
        Matrix4x4f projection;
        // The projection spans 0 to 1 both ways, so the transform's position can be used unscaled.
        projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
        device.SetProjectionMatrix(projection);
        const Vector3f s = ScaleOf(*this);
        // With transform scale 0.5 and pixel scale 1 this is 0.025, so a text 40 mesh units wide
        // spans the viewport. The y factor is negative to flip the mesh, as the -1 scale does in
        // the pixel branch.
        const float sx = s.x * font->m_PixelScale * kScaledUnit;
        const float sy = s.y * font->m_PixelScale * -kScaledUnit;
        view.SetTranslate(Vector3f(p.x + offset.x * sx, p.y - offset.y * sy, 0.0f));
        view.Scale(Vector3f(sx, sy, 1.0f));
    }
    device.SetViewMatrix(view);

    const TextMeshGeneration& generation = GetTextMeshGeneration();
    const int passes = material->GetPassCount();
    for (int pass = 0; pass < passes; ++pass)
    {
        // A pass that yields no channels is skipped and the remaining passes still run.
        const ChannelAssigns* channels = material->SetPass(pass, 0);
        if (channels != nullptr && generation.drawImmediate != nullptr)
            generation.drawImmediate(*placement.text, *channels);
    }
    DeviceMatricesState::Restore(saved);
}

// Measures against the window's size and ignores the camera rect passed in. A font is enough here:
// a text without a material still gets a rectangle.
Rectf GUIText::GetScreenRect(const Rectf&)
{
    if (m_Text.empty())
        return Rectf(0, 0, 0, 0);
    Font* font = GetFontAndMaterial().first;
    Placement placement;
    if (font == nullptr || !Generate(*font, placement))
        return Rectf(0, 0, 0, 0);

    RenderManager* manager = GetRenderManagerPtr();
    const Rectf window = manager != nullptr ? manager->GetWindowRect() : Rectf(0, 0, 0, 0);
    const float wt = placement.text->width, ht = placement.text->height;
    const Vector2f offset = placement.offset;
    const Vector3f p = PositionOf(*this);
    Rectf r;
    if (m_PixelCorrect)
    {
        const float x = std::floor(window.width * p.x + m_PixelOffset.x + 0.5f);
        const float y = std::floor(window.height * p.y + m_PixelOffset.y + 0.5f);
        r = Rectf(x + offset.x, y + offset.y, wt, -ht);
    }
    else
    {
        const Vector3f s = ScaleOf(*this);
        const float sx = s.x * font->m_PixelScale * kScaledUnit;
        const float sy = s.y * font->m_PixelScale * -kScaledUnit;
        r = Rectf((p.x + offset.x * sx) * window.width, (p.y - offset.y * sy) * window.height, wt * sx * window.width,
                  ht * sy * window.height);
    }
    // The text hangs down from its start, so its height is negative. Flipping keeps the same area:
    // y 100 with height -20 becomes y 80 with height 20.
    if (r.height < 0.0f)
    {
        r.y += r.height;
        r.height = -r.height;
    }
    return r;
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(GUIText)
