// The dynamic font's own texture: glyphs are packed cell by cell into an
// Alpha8 texture as text asks for them; a full texture is rebuilt with the
// characters of this frame, then grown up to the size limit.
#include "Runtime/Fonts/Font.h"

#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Fonts/FontDeviceUpload.h"
#include "Runtime/Fonts/FontHooks.h"
#include "Runtime/Fonts/TextMeshGeneration.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/textures/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
constexpr int kMaxFontTextureSize = 4096;

// Process-wide: only the outermost rebuild calls the script side.
int s_FontRebuildNesting = 0;

struct TextFormatState
{
    SInt32 style = 0;
    UInt32 color = 0xFFFFFFFFu;
    SInt32 size = 0;
    SInt32 material = 0;
};

// Smallest power of two not below the value: 100 gives 128, 128 stays 128. Capped at 2^31, the
// largest power a UInt32 holds.
UInt32 NextPowerOfTwo(UInt64 value)
{
    if (value == 0)
        return 0;
    UInt64 power = 1;
    while (power < value)
        power <<= 1;
    return power > 0x80000000u ? 0x80000000u : UInt32(power);
}

int FontTextureLimit()
{
    return std::min(GetGraphicsCaps().maxTextureSize, kMaxFontTextureSize);
}
} // namespace

Texture2D* Font::GetFontTexture() const
{
    Texture* texture = m_Texture;
    if (texture == nullptr || !Object::IsDerivedFromClassID(texture->GetCachedClassID(), Texture2D::kClassID))
        return nullptr;
    return static_cast<Texture2D*>(texture);
}

bool Font::UsesCPUImage() const
{
    return !IsGfxDevice();
}

// Starts an empty cell whose one free corner is its origin. The cursor points into m_FreeCorners,
// so it has to be set again after the clear.
void Font::ClearPacking()
{
    m_PlacedRects.clear();
    m_FreeCorners.clear();
    m_FreeCorners.insert(FontCorner{0, 0});
    m_CornerCursor = m_FreeCorners.begin();
}

// Coordinates are relative to the current cell, as m_PlacedRects holds only that cell's areas.
// Touching is not overlap: an area at x 0 with width 10 leaves x 10 free.
bool Font::IsAreaFree(SInt32 x, SInt32 y, SInt32 w, SInt32 h) const
{
    if (x < 0 || y < 0 || SInt64(x) + w > SInt64(m_AtlasCellSize) || SInt64(y) + h > SInt64(m_AtlasCellSize))
        return false;
    for (const FontPlacedRect& placed : m_PlacedRects)
        if (placed.x + placed.w > x && placed.y + placed.h > y && placed.x < x + w && placed.y < y + h)
            return false;
    return true;
}

void Font::WriteGlyphPixels(Texture2D& texture, const UInt8* pixels, int pitch, int x, int y, int w, int h)
{
    // The texture's CPU image is kept in step in both paths: it is what a
    // rebuilt device texture is made from, and it never grows past the
    // texture's real size.
    if (x < 0 || y < 0 || x + w > texture.GetSourceWidth() || y + h > texture.GetSourceHeight())
        return;
    ImageRef image;
    if (texture.GetImageReference(image, 0, 0))
    {
        ImageRef target = image.SubImage(x, y, w, h);
        target.BlitImage(ImageRef(w, h, pitch, Alpha8, const_cast<UInt8*>(pixels)));
    }
    if (!UsesCPUImage())
    {
        const int colorSpace = 0;
        UploadFontTextureSubData2D(texture.GetTextureID(), pixels, h * pitch, 0, x, y, w, h, Alpha8, colorSpace);
    }
}

// Empties the character list and the texture and restarts at the first cell, so every glyph still
// needed has to be placed again. False means there is nothing to place into: over the size limit,
// no Texture2D, or no pixel data.
bool Font::RebuildTexture()
{
    if (!IsDynamic())
        return true;
    m_CharacterRects.clear();
    RebuildCharacterLookup();
    const int limit = FontTextureLimit();
    if (m_AtlasWidth > UInt32(limit) || m_AtlasHeight > UInt32(limit))
    {
        ErrorString("Failed to generate dynamic font texture, because all the needed characters do not fit onto a "
                    "single texture. Try using less text or a smaller font size.");
        m_AtlasWidth = m_AtlasHeight = UInt32(limit);
        // The characters are gone: the packing starts over in cells that fit
        // the atlas, or the next glyphs would be placed by the refused layout,
        // outside the texture.
        m_AtlasCellSize = std::min(m_AtlasCellSize, m_AtlasWidth);
        m_AtlasCellIndex = 0;
        ClearPacking();
        return false;
    }
    Texture2D* texture = GetFontTexture();
    if (texture == nullptr)
        return false;
    texture->SetIsReadable(true);
    if (texture->GetSourceWidth() != int(m_AtlasWidth) || texture->GetSourceHeight() != int(m_AtlasHeight) ||
        !texture->IsUploaded() || texture->GetRawImageData() == nullptr)
    {
        if (!texture->InitTextureData(int(m_AtlasWidth), int(m_AtlasHeight), Alpha8, 0, 1, 0))
            return false;
    }
    std::memset(texture->GetRawImageData(), 0, std::size_t(m_AtlasWidth) * m_AtlasHeight);
    texture->Apply(false, false);
    ClearPacking();
    m_AtlasCellIndex = 0;
    // At least eight times the font size, rounded up, but never wider than the atlas: size 20
    // gives 160, so 256, or 128 in an atlas 128 wide.
    m_AtlasCellSize =
        std::min(m_AtlasWidth, std::max(m_AtlasCellSize, NextPowerOfTwo(UInt64(8) * UInt64(std::max(m_FontSize, 0)))));
    return true;
}

// Changes only the numbers; RebuildTexture has to follow to resize the texture and check the
// limit. The shorter side doubles, the height on a tie: 256x256, 256x512, 512x512. A largest size
// of 100 asks for cells of 400, so 512, cut to the atlas width.
void Font::EnlargeTexture(int largestSize)
{
    if (m_AtlasWidth < m_AtlasHeight)
        m_AtlasWidth *= 2;
    else
        m_AtlasHeight *= 2;
    m_AtlasCellSize =
        std::min(m_AtlasWidth, std::max(m_AtlasCellSize, NextPowerOfTwo(UInt64(4) * UInt64(std::max(largestSize, 0)))));
}

// Joins the text with the characters already used this frame, so that a rebuild keeps them too. It
// has to run before RebuildTexture, which clears the list read here. length comes back as the new
// total, and the caller owns the three arrays, made with new[].
UInt16* Font::CollectUsedCharacters(const UInt16* text, int& length, SInt32*& sizes, SInt32*& styles)
{
    const int frame = GetFontFrameCounter();
    int used = 0;
    for (const CharacterInfo& entry : m_CharacterRects)
        if (entry.lastUsedFrame == frame)
            ++used;
    const int total = length + used;
    UInt16* collected = new UInt16[std::size_t(std::max(total, 1))];
    sizes = new SInt32[std::size_t(std::max(total, 1))];
    styles = new SInt32[std::size_t(std::max(total, 1))];
    for (int i = 0; i < length; ++i)
    {
        collected[i] = text[i];
        // -1 marks a character of the text itself, whose size and style follow the tags instead of
        // these arrays.
        sizes[i] = -1;
        styles[i] = -1;
    }
    int at = length;
    for (const CharacterInfo& entry : m_CharacterRects)
    {
        if (entry.lastUsedFrame != frame)
            continue;
        // The index is the character less the start offset: add it back.
        collected[at] = UInt16(entry.index + UInt32(m_AsciiStartOffset));
        sizes[at] = entry.size;
        styles[at] = SInt32(entry.style);
        ++at;
    }
    length = total;
    return collected;
}

// Renders the glyph, finds room in the current cell or a later one, writes the pixels and records
// the character. False makes the caller rebuild or enlarge and place everything again. A glyph
// without pixels, such as a space, still gets an entry, which carries its advance.
bool Font::PlaceGlyph(UInt32 character, int size, int style)
{
    uint32_t w = 0, h = 0;
    int32_t pitch = 0;
    Rectf vert(0, 0, 0, 0);
    float advance = 0.0f;
    const UInt8* pixels =
        RenderGlyphBitmap(*this, w, h, pitch, vert, advance, character, size, SInt32(UInt32(style) | m_DefaultStyle));
    if (pixels == nullptr && UInt64(w) * h != 0)
    {
        w = h = 0;
        advance = 0.0f;
    }
    // A glyph wider or taller than the largest texture fits no cell of any
    // atlas: refused before its pixels are turned or copied (a damaged font's
    // outline can make a bitmap of millions of pixels at a small size).
    if (std::max(w, h) > UInt32(FontTextureLimit()))
        return false;

    bool flipped = false;
    std::vector<UInt8> shaped;
    if (pixels != nullptr && w > h)
    {
        // Wide glyphs are stored turned. In a bitmap 3 wide and 2 high, pixel (0,0) goes to index
        // 2*2+1 = 5 and pixel (2,1) to index 0.
        shaped.resize(std::size_t(w) * h);
        // Column x, row y goes to column h-1-y, row w-1-x of an h-wide bitmap.
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
                shaped[std::size_t(w - 1 - x) * h + (h - 1 - y)] = pixels[std::size_t(y) * std::size_t(pitch) + x];
        std::swap(w, h);
        pitch = int32_t(w);
        flipped = true;
        pixels = shaped.data();
    }
    else if (pixels != nullptr && pitch > int32_t(w))
    {
        shaped.resize(std::size_t(w) * h);
        for (uint32_t y = 0; y < h; ++y)
            std::memcpy(&shaped[std::size_t(y) * w], pixels + std::size_t(y) * std::size_t(pitch), w);
        pitch = int32_t(w);
        pixels = shaped.data();
    }
    else if (w > h)
    {
        // Only a glyph without pixels gets here, so turning it is just a swap of the sizes.
        std::swap(w, h);
        flipped = true;
    }

    const SInt32 padding = m_CharacterPadding;
    // The quad grows by the padding on all sides. Its height is negative, so with padding 1 a
    // height of -12 becomes -14.
    vert.x -= float(padding);
    vert.y += float(padding);
    vert.width += float(2 * padding);
    vert.height -= float(2 * padding);

    // The spacing is reserved here but left out of the uv and the quad: it only keeps neighbours
    // apart.
    const SInt32 areaW = SInt32(w) + m_CharacterSpacing + 2 * padding;
    const SInt32 areaH = SInt32(h) + m_CharacterSpacing + 2 * padding;
    // Whole cells only: a 512x256 atlas with cells of 128 has 4 per row and 8 in all.
    const UInt32 cellsPerRow = m_AtlasCellSize == 0 ? 0 : m_AtlasWidth / m_AtlasCellSize;
    const UInt32 cellCount = cellsPerRow * (m_AtlasCellSize == 0 ? 0 : m_AtlasHeight / m_AtlasCellSize);

    auto corner = m_FreeCorners.end();
    for (;;)
    {
        // The search resumes at the cursor and wraps to the first corner once; the cell is given
        // up only after every corner has been tried.
        const bool fromFirst = m_CornerCursor == m_FreeCorners.begin();
        for (auto it = m_CornerCursor; it != m_FreeCorners.end(); ++it)
            if (IsAreaFree(it->x, it->y, areaW, areaH))
            {
                corner = it;
                break;
            }
        if (corner == m_FreeCorners.end() && !fromFirst)
        {
            m_CornerCursor = m_FreeCorners.begin();
            continue;
        }
        if (corner != m_FreeCorners.end())
            break;
        if (m_AtlasCellIndex + 1 >= cellCount)
            return false;
        // Cells are filled in order; one left behind gets no more glyphs until a rebuild, so its
        // areas can be forgotten.
        ++m_AtlasCellIndex;
        ClearPacking();
    }

    SInt32 x = corner->x, y = corner->y;
    // Slide towards lower x, then lower y, while the area stays free, to close gaps between
    // glyphs. Sliding stops at 1; an area already at 0 stays there.
    while (x - 1 >= 1 && IsAreaFree(x - 1, y, areaW, areaH))
        --x;
    while (y - 1 >= 1 && IsAreaFree(x, y - 1, areaW, areaH))
        --y;

    m_PlacedRects.push_back({x, y, areaW, areaH});
    // The next search goes on from the corner after the one taken; new corners sorted before it
    // are met after the wrap.
    m_CornerCursor = m_FreeCorners.erase(corner);
    for (const FontCorner next : {FontCorner{x + areaW, y}, FontCorner{x, y + areaH}})
        m_FreeCorners.insert(next);

    // Turns the cell index into an atlas position: index 5 with cells of 128 in a width of 512
    // gives offset 640, so column 640 % 512 = 128 and row 128 * (640 / 512) = 128. The atlas width
    // has to be a multiple of the cell size.
    const UInt32 offset = m_AtlasCellSize * m_AtlasCellIndex;
    const SInt32 tx = SInt32(offset % m_AtlasWidth) + x;
    const SInt32 ty = SInt32(m_AtlasCellSize * (offset / m_AtlasWidth)) + y;

    if (pixels != nullptr)
    {
        Texture2D* texture = GetFontTexture();
        if (texture != nullptr)
            WriteGlyphPixels(*texture, pixels, pitch, tx + padding, ty + padding, SInt32(w), SInt32(h));
    }

    const float W = float(m_AtlasWidth), H = float(m_AtlasHeight);
    // The height is negative, as in the quad: with ty 20, h 12, padding 1 and an atlas height of
    // 256, v runs from 34/256 back to 20/256.
    const Rectf uv(float(tx) / W, float(ty + SInt32(h) + 2 * padding) / H, float(SInt32(w) + 2 * padding) / W,
                   -float(SInt32(h) + 2 * padding) / H);
    // Recorded under the style asked for, without m_DefaultStyle, because that is the style
    // RequestCharacters looks up.
    AddCharacterEntry(uv, vert, advance, character, flipped, size, unsigned(style));
    return true;
}

// The cache is flushed before the meshes are refreshed, so that none is refreshed from old quads.
// A rebuild during the refresh comes back here with the count above zero and leaves the script
// call to the outermost one.
void Font::NotifyTextureRebuilt()
{
    ++s_FontRebuildNesting;
    // The cached texts hold quads of the old texture's layout.
    if (void (*flush)() = GetTextMeshGeneration().flushCache)
        flush();
    // A refreshed text mesh can destroy this font: find it again afterwards.
    const int32_t instanceID = GetInstanceID();
    RefreshTextMeshes();
    --s_FontRebuildNesting;
    if (s_FontRebuildNesting != 0)
        return;
    Font* self = dynamic_cast<Font*>(Object::FindLoadedObject(instanceID));
    if (self != nullptr && FontLink::Current().invokeTextureRebuildCallback != nullptr)
        FontLink::Current().invokeTextureRebuildCallback(*self);
}

// Places each missing character of the text. A pass that runs out of room is answered first by a
// rebuild at the same size with just the text and this frame's characters, then by doubling the
// atlas until all fit or RebuildTexture refuses.
bool Font::RequestCharacters(const UInt16* text, int length, int size, int style,
                             const std::vector<TextFormatChange>& changes)
{
    if (!IsDynamic())
        return true;
    // A rebuild that failed at the size limit leaves the texture smaller than
    // the atlas; rebuild before anything is placed outside it.
    Texture2D* texture = GetFontTexture();
    if (texture == nullptr || texture->GetSourceWidth() != int(m_AtlasWidth) ||
        texture->GetSourceHeight() != int(m_AtlasHeight))
        if (!RebuildTexture())
            return false;

    std::unique_ptr<UInt16[]> extended;
    std::unique_ptr<SInt32[]> sizes, styles;
    const UInt16* units = text;
    int count = std::max(length, 0);
    int largestSize = 0;
    bool added = false;

    for (;;)
    {
        // Every pass starts again from the caller's format. This bottom entry is never popped, so
        // a closing tag without an opening one changes nothing.
        std::vector<TextFormatState> stack(1);
        stack[0].style = style;
        stack[0].size = size;
        std::size_t change = 0;
        bool failed = false;
        for (int i = 0; i < count;)
        {
            bool skipped = false;
            // Tags are part of the text and are stepped over: a tag of length 3 at position 0
            // moves i to 3. The changes have to be sorted by position.
            while (change < changes.size() && changes[change].position <= i)
            {
                const TextFormatChange& tag = changes[change++];
                if (tag.closing)
                {
                    if (stack.size() > 1)
                        stack.pop_back();
                }
                else
                {
                    TextFormatState state = stack.back();
                    if (tag.flags & kFormatBold)
                        state.style |= kFontStyleBold;
                    if (tag.flags & kFormatItalic)
                        state.style |= kFontStyleItalic;
                    if (tag.flags & kFormatColor)
                        state.color = tag.color;
                    if (tag.flags & kFormatSize)
                        state.size = tag.size;
                    if (tag.flags & kFormatMaterial)
                        state.material = tag.material;
                    stack.push_back(state);
                }
                // A bad length never walks backwards.
                i += std::max(tag.length, 0);
                skipped = true;
            }
            // The tag may have ended the text, so the loop bound is checked again before a
            // character is read.
            if (skipped)
                continue;

            const UInt32 c = units[i];
            SInt32 s = stack.back().size;
            SInt32 t = stack.back().style;
            if (sizes != nullptr && sizes[i] != -1)
            {
                s = sizes[i];
                t = styles[i];
            }
            // Resolved before both the lookup and the placing, so they use the same number.
            if (s == 0)
                s = m_FontSize;
            largestSize = std::max(largestSize, s);
            if (DynamicFontHasCharacter(c) && !IsCharacterInTexture(c, s, unsigned(t)))
            {
                if (!PlaceGlyph(c, s, t))
                {
                    failed = true;
                    break;
                }
                added = true;
            }
            ++i;
        }
        if (!failed)
            break;
        // sizes doubles as the sign that the used characters were already collected and the
        // texture rebuilt once.
        if (sizes == nullptr)
        {
            SInt32* sizeArray = nullptr;
            SInt32* styleArray = nullptr;
            extended.reset(CollectUsedCharacters(units, count, sizeArray, styleArray));
            sizes.reset(sizeArray);
            styles.reset(styleArray);
            units = extended.get();
        }
        else
        {
            EnlargeTexture(largestSize);
        }
        if (!RebuildTexture())
            return false;
    }

    texture = GetFontTexture();
    // Without a device the pixels went only into the CPU image; one Apply covers the whole
    // request.
    if (UsesCPUImage() && added && texture != nullptr)
        texture->Apply(false, false);
    if (sizes != nullptr)
        NotifyTextureRebuilt();
    return true;
}
