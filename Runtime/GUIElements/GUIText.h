#pragma once

#include "Runtime/Fonts/Font.h"
#include "Runtime/GUIElements/GUIElement.h"
#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/MathTransfers.h"

#include <string>
#include <utility>

// A GUI element that draws a string with a font. The transform's normalised
// position is the anchor point; the anchor says which point of the text box
// sits there (0 upper left ... 8 lower right) and the alignment how lines
// align in it (0 left, 1 centre, 2 right). Pixel-correct text is drawn one
// mesh unit per screen pixel on whole pixels; otherwise it scales with the
// transform and the font's pixel scale in viewport units. The glyphs come from
// the text generator's cache on every draw.
class GUIText : public GUIElement
{
    NEXIL_DECLARE_OBJECT_CLASS(GUIText, GUIElement, 132, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    GUIText(MemoryLabel label, ObjectCreationMode mode);
    ~GUIText() override;

    static void ClassRegistrationStub();

    void Reset() override;

    void RenderGUIElement(const Rectf& cameraRect) override;
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    // The font and material drawing uses: the own ones, the font's default
    // material for a missing material, the default font ("Arial.ttf") and its
    // default material for whatever is still missing. Either may be null.
    std::pair<Font*, Material*> GetFontAndMaterial();
    Material* GetMaterial() { return GetFontAndMaterial().second; }
    // The material set on the text itself, or null.
    Material* GetOwnMaterial() const { return m_Material; }
    void SetMaterial(Material* material) { m_Material = material; }
    void SetFont(Font* font) { m_Font = font; }

    void SetText(const std::string& text) { m_Text = text; }
    const std::string& GetText() const { return m_Text; }
    void SetAnchor(SInt16 anchor) { m_Anchor = anchor; }
    void SetAlignment(SInt16 alignment) { m_Alignment = alignment; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }
    void SetTabSize(float size) { m_TabSize = size; }
    void SetPixelCorrect(bool pixelCorrect) { m_PixelCorrect = pixelCorrect; }
    bool GetPixelCorrect() const { return m_PixelCorrect; }
    void SetRichText(bool richText) { m_RichText = richText; }
    void SetPixelOffset(const Vector2f& offset) { m_PixelOffset = offset; }
    void SetFontSize(int size) { m_FontSize = size; }
    void SetFontStyle(int style) { m_FontStyle = style; }
    void SetColor(ColorRGBA32 color) { m_Color = color; }
    ColorRGBA32 GetColor() const { return m_Color; }

    // The default font's reference, for the process's tests; it is kept once loaded.
    static void ForgetDefaultFont();

private:
    struct Placement;
    // The generated text and the anchor offset (without the alignment shift); false when nothing is generated.
    bool Generate(Font& font, Placement& out);

    std::string m_Text;
    SInt16 m_Alignment = 0;
    SInt16 m_Anchor = 0;
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    bool m_PixelCorrect = true;
    bool m_RichText = true;
    Vector2f m_PixelOffset{0.0f, 0.0f};
    SInt32 m_FontSize = 0;
    SInt32 m_FontStyle = 0;
    ColorRGBA32 m_Color{255, 255, 255, 255};
    PPtr<Font> m_Font;
    PPtr<Material> m_Material;
};

constexpr int kGUITextValueMetaFlags = 0x800;

// m_Color as stored: a "ColorRGBA" record of version 2 holding one "rgba" word.
struct GUITextColorField
{
    ColorRGBA32& color;

    static const char* GetTypeString() { return "ColorRGBA"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        UInt32 rgba = color.GetWord();
        transfer.Transfer(rgba, "rgba", kHideInEditorMask);
        if constexpr (TransferFunction::IsReading())
            color = ColorRGBA32::FromWord(rgba);
    }
};

template <class TransferFunction> void GUIText::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Text, "m_Text", kGUITextValueMetaFlags);
    transfer.Transfer(m_Anchor, "m_Anchor", kGUITextValueMetaFlags);
    transfer.Transfer(m_Alignment, "m_Alignment", kGUITextValueMetaFlags);
    transfer.Transfer(m_PixelOffset, "m_PixelOffset");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_TabSize, "m_TabSize");
    transfer.Transfer(m_Font, "m_Font");
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_FontSize, "m_FontSize");
    transfer.Transfer(m_FontStyle, "m_FontStyle");
    GUITextColorField color{m_Color};
    transfer.Transfer(color, "m_Color");
    transfer.Transfer(m_PixelCorrect, "m_PixelCorrect");
    transfer.Transfer(m_RichText, "m_RichText");
}
