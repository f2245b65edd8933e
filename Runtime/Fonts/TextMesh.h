#pragma once

#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ObjectDefines.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/SerializationTypes.h"

#include <string>

class Font;
class Mesh;

// A string shown as a mesh in the 3D scene: the component lays the text out
// through the text generator into a mesh of its own and hands that mesh to
// the mesh renderer of its game object. Fonts rebuild every text mesh after
// they load and after a dynamic font's texture was rebuilt, since glyph
// places may then have moved. This game never registers the class. Main
// thread only.
class TextMesh : public Component
{
    NEXIL_DECLARE_OBJECT_CLASS(TextMesh, Component, 102, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    TextMesh(MemoryLabel label, ObjectCreationMode mode);
    ~TextMesh() override;

    static void ClassRegistrationStub();

    // The own mesh, made on first use (not saved, not shown).
    Mesh* GetMesh();
    // The referenced font, else the built-in "Arial.ttf".
    Font* GetFont() const;
    // Lays the text out again into the own mesh and gives the mesh to the
    // game object's mesh renderer, when it has one.
    void RegenerateFromText();

    void SetText(const std::string& text) { m_Text = text; }
    void SetFont(Font* font);
    void SetOffsetZ(float offset) { m_OffsetZ = offset; }
    // 0 left, 1 centre, 2 right (3: follows the anchor).
    void SetAlignment(SInt16 alignment) { m_Alignment = alignment; }
    // 0 to 8: upper left ... lower right.
    void SetAnchor(SInt16 anchor) { m_Anchor = anchor; }
    void SetCharacterSize(float size) { m_CharacterSize = size; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }
    void SetTabSize(float size) { m_TabSize = size; }
    void SetFontSize(int size) { m_FontSize = size; }
    void SetFontStyle(int style) { m_FontStyle = style; }
    void SetColor(ColorRGBA32 color) { m_Color = color; }
    void SetRichText(bool richText) { m_RichText = richText; }

private:
    std::string m_Text;
    PPtr<Font> m_Font;
    float m_OffsetZ = 0.0f;
    SInt16 m_Alignment = 0;
    SInt16 m_Anchor = 0;
    float m_CharacterSize = 1.0f;
    float m_LineSpacing = 1.0f;
    float m_TabSize = 4.0f;
    SInt32 m_FontSize = 0;
    SInt32 m_FontStyle = 0;
    ColorRGBA32 m_Color{255, 255, 255, 255};
    bool m_RichText = true;
    Mesh* m_Mesh = nullptr;
};

template <class TransferFunction> void TextMesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
