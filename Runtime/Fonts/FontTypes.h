#pragma once

#include "Runtime/foundation/math/Rectf.h"
#include "Runtime/serialize/MathTransfers.h"
#include "Runtime/serialize/SerializationTypes.h"
#include "Runtime/serialize/TransferFlags.h"

#include <cstdint>
#include <string>

// Style bits of a glyph request.
constexpr int kFontStyleBold = 1;
constexpr int kFontStyleItalic = 2;

// m_ConvertCase of a dynamic font.
constexpr int kDynamicFont = -2;

// One character of a font. The first five fields are serialized; size, style
// and the frame it was last asked for exist only in memory.
struct CharacterInfo
{
    UInt32 index = 0xFFFFFFFFu;
    Rectf uv{0, 0, 0, 0};
    // The glyph's quad relative to the pen; y grows upward, so height is negative.
    Rectf vert{0, 0, 0, 0};
    // The advance.
    float width = 0.0f;
    // 0 = the font's own size.
    SInt32 size = 0;
    UInt32 style = 0;
    SInt32 lastUsedFrame = 0;
    // Stored turned in the texture.
    bool flipped = false;

    static const char* GetTypeString() { return "CharacterInfo"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(index, "index");
        transfer.Transfer(uv, "uv");
        transfer.Transfer(vert, "vert");
        transfer.Transfer(width, "width");
        transfer.Transfer(flipped, "flipped");
        transfer.Align();
    }
};

// The look-up order of sized characters: index, size, style.
inline bool CharacterKeyLess(const CharacterInfo& a, const CharacterInfo& b)
{
    if (a.index != b.index)
        return a.index < b.index;
    if (a.size != b.size)
        return a.size < b.size;
    return a.style < b.style;
}

// One rich-text tag found by the text generator's parser.
struct TextFormatChange
{
    SInt32 position = 0;
    SInt32 length = 0;
    UInt32 color = 0xFFFFFFFFu;
    SInt32 size = 0;
    SInt32 material = 0;
    // kFormatBold, kFormatItalic, kFormatColor, kFormatSize, kFormatMaterial.
    UInt32 flags = 0;
    bool closing = false;
};

constexpr UInt32 kFormatBold = 1;
constexpr UInt32 kFormatItalic = 2;
constexpr UInt32 kFormatColor = 4;
constexpr UInt32 kFormatSize = 8;
constexpr UInt32 kFormatMaterial = 16;

// The key of every face map of the glyph back end: family name, then style bits.
struct FontFaceKey
{
    std::string name;
    SInt32 style = 0;

    bool operator<(const FontFaceKey& other) const
    {
        const int byName = name.compare(other.name);
        if (byName != 0)
            return byName < 0;
        return style < other.style;
    }
    bool operator==(const FontFaceKey& other) const { return style == other.style && name == other.name; }
};
