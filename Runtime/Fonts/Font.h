#pragma once

#include "Runtime/Fonts/FontFaceCache.h"
#include "Runtime/Fonts/FontTypes.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/textures/Texture.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/SerializeTraits.h"

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

class Font;
class Texture2D;

// The pixel size above which no glyph is rendered: rich text and data can
// ask for any size, and FreeType's bitmap for a huge one does not fit in memory.
constexpr int kMaxGlyphPixelSize = 4096;

// A rectangle of a packing cell.
struct FontPlacedRect
{
    SInt32 x = 0, y = 0, w = 0, h = 0;
};

// A free corner of a packing cell; ordered by x + y, then x.
struct FontCorner
{
    SInt32 x = 0, y = 0;
    bool operator<(const FontCorner& other) const
    {
        const SInt64 sum = SInt64(x) + y, otherSum = SInt64(other.x) + other.y;
        if (sum != otherSum)
            return sum < otherSum;
        return x < other.x;
    }
};

// The asset all native text is drawn from. A static font carries a finished
// texture and its character list; a dynamic one (m_ConvertCase -2) carries a
// font file whose glyphs the glyph back end renders into the font's own texture
// as text asks for them. Main thread only.
class Font : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(Font, NamedObject, 128, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    using KerningValues = std::map<std::pair<UInt16, UInt16>, float>;

    Font(MemoryLabel label, ObjectCreationMode mode);
    ~Font() override;

    // The register function and the back end's initialise and cleanup callbacks.
    static void ClassRegistrationStub();

    void Reset() override;
    void AwakeAfterLoad(int awakeMode) override;
    int ReportMemorySize() const override { return int(sizeof(Font)); }

    bool IsDynamic() const { return m_ConvertCase == kDynamicFont; }

    // --- Character look-ups (size 0 = the font's own size, style 0 = regular)
    SInt32 MapCharacter(UInt32 character) const;
    void LookupCharacter(UInt32 character, int size, unsigned style, Rectf& vert, Rectf& uv, bool& flipped);
    bool IsCharacterInTexture(UInt32 character, int size, unsigned style);
    bool HasCharacter(UInt32 character, int size, unsigned style);
    float GetAdvance(UInt32 character, int size, unsigned style);
    float LineSpacingForSize(int size) const;
    float SizeForLineSpacing(float value) const;

    // --- List maintenance
    void RebuildCharacterLookup();
    void InsertCharacterLookup(const CharacterInfo& entry);
    void AddCharacterEntry(const Rectf& uv, const Rectf& vert, float advance, UInt32 character, bool flipped,
                           int size, unsigned style);
    void AssignFontNames(const std::vector<std::string>& names);
    void RefreshTextMeshes();

    // --- The dynamic font texture (FontTexture.cpp)
    bool RequestCharacters(const UInt16* text, int length, int size, int style,
                           const std::vector<TextFormatChange>& changes);
    bool PlaceGlyph(UInt32 character, int size, int style);
    bool RebuildTexture();
    void EnlargeTexture(int largestSize);
    UInt16* CollectUsedCharacters(const UInt16* text, int& length, SInt32*& sizes, SInt32*& styles);
    void ClearPacking();
    bool IsAreaFree(SInt32 x, SInt32 y, SInt32 w, SInt32 h) const;

    // --- Fields read by text layout, drawing and the glyph back end
    KerningValues m_KerningValues;
    float m_Kerning = 1.0f;
    float m_LineSpacing = 0.1f;
    SInt32 m_CharacterSpacing = 1;
    SInt32 m_CharacterPadding = 0;
    SInt32 m_AsciiStartOffset = 0;
    SInt32 m_FontSize = 0;
    SInt32 m_ConvertCase = 0;
    PPtr<Material> m_DefaultMaterial;
    PPtr<Texture> m_Texture;
    float m_PixelScale = 0.1f;
    std::vector<CharacterInfo> m_CharacterRects;
    // Every entry of m_CharacterRects that is not in m_LowCharacters, in key order.
    std::vector<CharacterInfo> m_SizedCharacters;
    // Slot i: the entry with index i at size 0 and style 0; an empty slot has index -1.
    std::vector<CharacterInfo> m_LowCharacters;
    std::vector<char> m_FontData;
    std::vector<std::string> m_FontNames;
    std::vector<PPtr<Font>> m_FallbackFonts;
    std::vector<FontPlacedRect> m_PlacedRects;
    std::set<FontCorner> m_FreeCorners;
    std::set<FontCorner>::iterator m_CornerCursor;
    UInt32 m_AtlasWidth = 256;
    UInt32 m_AtlasHeight = 256;
    UInt32 m_AtlasCellSize = 1;
    UInt32 m_AtlasCellIndex = 0;
    UInt32 m_DefaultStyle = 0;
    float m_Ascent = 0.0f;
    SInt32 m_FontRenderingMode = 0;
    FontFaceCache m_FaceCache;

private:
    // Size equal to m_FontSize becomes 0; overrides on a static font are refused.
    void CheckOverrides(int& size, unsigned& style) const;
    // The entry for the key, or null.
    CharacterInfo* FindEntry(UInt32 character, int size, unsigned style);
    CharacterInfo* FindSizedEntry(SInt32 index, int size, unsigned style);
    // Writes glyph pixels into the texture at a texel position.
    void WriteGlyphPixels(Texture2D& texture, const UInt8* pixels, int pitch, int x, int y, int w, int h);
    bool UsesCPUImage() const;
    void NotifyTextureRebuilt();
    Texture2D* GetFontTexture() const;
};

// The font size is stored as a float: NaN reads as 0, the rest truncates
// toward zero within [0, 65535].
SInt32 FontSizeFromStoredFloat(float stored);

template <class TransferFunction> void Font::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    transfer.Transfer(m_AsciiStartOffset, "m_AsciiStartOffset");
    transfer.Transfer(m_Kerning, "m_Kerning");
    transfer.Transfer(m_LineSpacing, "m_LineSpacing");
    transfer.Transfer(m_CharacterSpacing, "m_CharacterSpacing");
    transfer.Transfer(m_CharacterPadding, "m_CharacterPadding");
    transfer.Transfer(m_ConvertCase, "m_ConvertCase");
    transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial");
    if constexpr (TransferFunction::IsReading())
    {
        // A dynamic font's characters exist only at run time.
        std::vector<CharacterInfo> rects;
        transfer.Transfer(rects, "m_CharacterRects");
        if (!IsDynamic())
            m_CharacterRects = std::move(rects);
    }
    else if constexpr (TransferFunction::IsWriting())
    {
        std::vector<CharacterInfo> none;
        transfer.Transfer(IsDynamic() ? none : m_CharacterRects, "m_CharacterRects");
    }
    else
    {
        transfer.Transfer(m_CharacterRects, "m_CharacterRects");
    }
    transfer.Transfer(m_Texture, "m_Texture", kHideInEditorMask);
    transfer.Transfer(m_KerningValues, "m_KerningValues", kHideInEditorMask);
    transfer.Transfer(m_PixelScale, "m_PixelScale", kHideInEditorMask);
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
    {
        // Faces read these bytes in place: close them before the bytes change.
        m_FaceCache.Clear();
    }
    transfer.Transfer(m_FontData, "m_FontData", kHideInEditorMask);
    transfer.Align();
    float storedSize = float(m_FontSize);
    transfer.Transfer(storedSize, "m_FontSize", kHideInEditorMask);
    if constexpr (TransferFunction::IsReading())
        m_FontSize = FontSizeFromStoredFloat(storedSize);
    transfer.Transfer(m_Ascent, "m_Ascent", kHideInEditorMask);
    transfer.Transfer(m_DefaultStyle, "m_DefaultStyle", kHideInEditorMask);
    transfer.Transfer(m_FontNames, "m_FontNames", kHideInEditorMask);
    transfer.Transfer(m_FallbackFonts, "m_FallbackFonts", kHideInEditorMask);
    transfer.Align();
    transfer.Transfer(m_FontRenderingMode, "m_FontRenderingMode");
}
