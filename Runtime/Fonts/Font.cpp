/*
 * Answers questions about a font's characters from two lookup tables: an array indexed directly
 * for the first 256 indices at the font's own size and regular style, and a sorted vector for
 * other keys. Both hold copies of the entries in m_CharacterRects, so they have to be rebuilt or
 * extended when that list changes. A request first has its size and style normalised, then its
 * character mapped to an index, and then goes to one of the tables. AwakeAfterLoad ties this
 * together after loading: it converts old metrics, rebuilds the tables and prepares a dynamic
 * font's faces and texture.
 */
#include "Runtime/Fonts/Font.h"

#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Fonts/FontHooks.h"
#include "Runtime/Fonts/TextMesh.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int kLowCharacterCount = 256;
constexpr int kAwakeModeSkipsRefresh = 1;

CharacterInfo EmptySlot()
{
    return CharacterInfo{};
}

// The empty slot's fields are zero except its index.
void FillEmptySlots(std::vector<CharacterInfo>& slots)
{
    slots.assign(kLowCharacterCount, EmptySlot());
}
} // namespace

SInt32 FontSizeFromStoredFloat(float stored)
{
    // The range checks precede the cast because converting NaN or an out-of-range float to an
    // integer is undefined. So 12.9 gives 12, -3 gives 0 and 70000 gives 65535.
    if (std::isnan(stored) || stored <= 0.0f)
        return 0;
    if (stored >= 65535.0f)
        return 65535;
    return SInt32(stored);
}

Font::Font(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    FillEmptySlots(m_LowCharacters);
    // Packing starts from one free corner at the origin. The insertion comes first so that the
    // cursor points at a real element.
    m_FreeCorners.insert(FontCorner{0, 0});
    m_CornerCursor = m_FreeCorners.begin();
}

Font::~Font()
{
    // The faces read m_FontData in place: close them first.
    m_FaceCache.Clear();
}

void Font::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &Font::RegisterClass, &InitializeFontBackend, nullptr,
                                   &CleanupFontBackend);
}

void Font::Reset()
{
    m_Kerning = 1.0f;
    m_LineSpacing = 0.1f;
    m_AsciiStartOffset = 0;
    m_ConvertCase = 0;
}

void Font::CheckOverrides(int& size, unsigned& style) const
{
    // Normalising before the check lets a static font accept its own size: with m_FontSize 16,
    // size 16 becomes 0 and passes, while 20 is reported and replaced by 0.
    if (size == m_FontSize)
        size = 0;
    if (!IsDynamic() && (size != 0 || style != 0))
    {
        ErrorString("Font size and style overrides are only supported for dynamic fonts.");
        size = 0;
        style = 0;
    }
}

SInt32 Font::MapCharacter(UInt32 character) const
{
    SInt32 c = SInt32(character);
    if (m_ConvertCase == 2 || m_ConvertCase == 1)
    {
        UInt8 byte = UInt8(character & 0xFF);
        if (m_ConvertCase == 2 && byte >= 'A' && byte <= 'Z')
            byte = UInt8(byte - 'A' + 'a');
        else if (m_ConvertCase == 1 && byte >= 'a' && byte <= 'z')
            byte = UInt8(byte - 'a' + 'A');
        c = SInt32(SInt8(byte));
    }
    // The subtraction is unsigned so that it wraps instead of overflowing. With an offset of 32,
    // 'A' (65) maps to 33, while character 10 gives -22, which the callers' unsigned comparison
    // keeps out of the low table.
    return SInt32(UInt32(c) - UInt32(m_AsciiStartOffset));
}

CharacterInfo* Font::FindSizedEntry(SInt32 index, int size, unsigned style)
{
    CharacterInfo key;
    key.index = UInt32(index);
    key.size = size;
    key.style = style;
    auto found = std::lower_bound(m_SizedCharacters.begin(), m_SizedCharacters.end(), key, &CharacterKeyLess);
    // lower_bound stops at the first entry not less than the key; if the key is not less than that
    // entry either, the two are equal. The returned pointer lasts only until m_SizedCharacters
    // next changes.
    if (found == m_SizedCharacters.end() || CharacterKeyLess(key, *found))
        return nullptr;
    return &*found;
}

CharacterInfo* Font::FindEntry(UInt32 character, int size, unsigned style)
{
    const SInt32 index = MapCharacter(character);
    // A low slot is returned even when it is empty. Its zero fields then give empty rectangles and
    // a zero advance, the same answer as for a null entry.
    if (UInt32(index) < UInt32(kLowCharacterCount) && size == 0 && style == 0)
        return &m_LowCharacters[std::size_t(index)];
    return FindSizedEntry(index, size, style);
}

void Font::LookupCharacter(UInt32 character, int size, unsigned style, Rectf& vert, Rectf& uv, bool& flipped)
{
    CheckOverrides(size, style);
    if (const CharacterInfo* entry = FindEntry(character, size, style))
    {
        vert = entry->vert;
        uv = entry->uv;
        flipped = entry->flipped;
        return;
    }
    vert = Rectf(0, 0, 0, 0);
    uv = Rectf(0, 0, 0, 0);
    flipped = false;
}

bool Font::IsCharacterInTexture(UInt32 character, int size, unsigned style)
{
    CheckOverrides(size, style);
    const SInt32 index = MapCharacter(character);
    CharacterInfo* entry = nullptr;
    // Here an empty low slot must not count as present, so a zero width sends the search to the
    // sorted table, where InsertCharacterLookup puts no such key.
    if (UInt32(index) < UInt32(kLowCharacterCount) && size == 0 && style == 0 &&
        m_LowCharacters[std::size_t(index)].width != 0.0f)
        entry = &m_LowCharacters[std::size_t(index)];
    else
        entry = FindSizedEntry(index, size, style);
    if (entry == nullptr)
        return false;
    // Only the table's copy is stamped; the entry in m_CharacterRects keeps its old frame.
    entry->lastUsedFrame = GetFontFrameCounter();
    return true;
}

bool Font::HasCharacter(UInt32 character, int size, unsigned style)
{
    if (IsDynamic())
        return DynamicFontHasCharacter(character);
    return IsCharacterInTexture(character, size, style);
}

float Font::GetAdvance(UInt32 character, int size, unsigned style)
{
    CheckOverrides(size, style);
    const CharacterInfo* entry = FindEntry(character, size, style);
    return entry != nullptr ? entry->width * m_Kerning : 0.0f;
}

float Font::LineSpacingForSize(int size) const
{
    // Scales in proportion to size: a spacing of 20 at m_FontSize 16 becomes 40 at size 32.
    if (size != 0 && m_FontSize != 0)
        return float(size) * m_LineSpacing / float(m_FontSize);
    return m_LineSpacing;
}

float Font::SizeForLineSpacing(float value) const
{
    // The inverse of LineSpacingForSize: with the same font, a spacing of 40 gives size 32.
    return value * float(m_FontSize) / m_LineSpacing;
}

void Font::RebuildCharacterLookup()
{
    FillEmptySlots(m_LowCharacters);
    m_SizedCharacters.clear();
    for (std::size_t position = 0; position < m_CharacterRects.size(); ++position)
    {
        CharacterInfo& entry = m_CharacterRects[position];
        // An entry without an index takes its position in the list, so the third one serves index
        // 2. The reference writes this back to m_CharacterRects.
        if (entry.index == 0xFFFFFFFFu)
            entry.index = UInt32(position);
        InsertCharacterLookup(entry);
    }
}

// Duplicates are treated differently: in the low table the last entry wins, in the sorted table
// the first one stays.
void Font::InsertCharacterLookup(const CharacterInfo& entry)
{
    if (entry.index < UInt32(kLowCharacterCount) && entry.size == 0 && entry.style == 0)
    {
        m_LowCharacters[entry.index] = entry;
        return;
    }
    auto place = std::lower_bound(m_SizedCharacters.begin(), m_SizedCharacters.end(), entry, &CharacterKeyLess);
    if (place != m_SizedCharacters.end() && !CharacterKeyLess(entry, *place))
        return;
    m_SizedCharacters.insert(place, entry);
}

void Font::AddCharacterEntry(const Rectf& uv, const Rectf& vert, float advance, UInt32 character, bool flipped,
                             int size, unsigned style)
{
    CharacterInfo entry;
    entry.index = character - UInt32(m_AsciiStartOffset);
    entry.uv = uv;
    entry.vert = vert;
    entry.width = advance;
    // The key must match what CheckOverrides produces: at m_FontSize 16 a glyph of size 16 is
    // stored under 0, so requests for either find it.
    entry.size = size == m_FontSize ? 0 : size;
    entry.style = style;
    entry.lastUsedFrame = GetFontFrameCounter();
    entry.flipped = flipped;
    m_CharacterRects.push_back(entry);
    InsertCharacterLookup(entry);
}

void Font::AssignFontNames(const std::vector<std::string>& names)
{
    if (!IsDynamic())
    {
        ErrorString("Font.names can only be set for dynamic fonts.");
        return;
    }
    // Assigning the same names again costs no texture rebuild.
    if (names == m_FontNames)
        return;
    m_FontNames = names;
    RebuildTexture();
}

void Font::RefreshTextMeshes()
{
    std::vector<Object*> meshes;
    Object::FindAllDerivedObjectPointers(TextMesh::kClassID, &meshes, false);
    for (Object* mesh : meshes)
        static_cast<TextMesh*>(mesh)->RegenerateFromText();
}

void Font::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    if (m_PixelScale < 0.0f)
    {
        // The older layout's texture: the font's own, else its material's
        // main texture; without either the scale is 1.
        Texture* texture = m_Texture;
        if (texture == nullptr)
        {
            if (Material* material = m_DefaultMaterial)
                texture = material->GetTexture(Prismal::FastPropertyName("_MainTex").index);
        }
        // A negative m_PixelScale marks the older layout and holds the negated scale times the
        // texture width: -25.6 with a width of 256 gives 0.1, and an advance of 8 becomes 80. The
        // result is positive, so a second awake does not convert again.
        const float scale =
            texture != nullptr && texture->GetSourceWidth() > 0 ? -m_PixelScale / float(texture->GetSourceWidth()) : 1.0f;
        m_PixelScale = scale;
        for (CharacterInfo& entry : m_CharacterRects)
        {
            entry.vert = Rectf(0, 0, 1.0f / scale, -1.0f / scale);
            entry.width = entry.width / scale;
        }
        m_LineSpacing = m_LineSpacing / scale;
    }
    // Must follow the conversion, since the tables copy the entries.
    RebuildCharacterLookup();
    if (IsDynamic())
    {
        if (m_FontNames.empty())
        {
            ErrorString("Font does not contain font names!");
            m_FontNames.push_back("Arial");
        }
        // Old faces go before the embedded one is opened. LoadFontDataFace then puts the embedded
        // family at the front of the names, ahead of an "Arial" added above.
        m_FaceCache.Clear();
        LoadFontDataFace(*this);
        RebuildTexture();
    }
    if ((awakeMode & kAwakeModeSkipsRefresh) == 0)
        RefreshTextMeshes();
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Font)
