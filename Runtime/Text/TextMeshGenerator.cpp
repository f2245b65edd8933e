/*
 * Keeps generated texts, each with its vertices, indices, cursors and mesh, and reuses them while
 * the same inputs come back. A lookup goes through g_Index; a miss lays the text out, builds the
 * mesh and enters the result in both g_Cache and g_Index, which must list the same entries. The
 * cache owns the entries: callers hold plain pointers that expiry, a flush or uninstalling makes
 * invalid. Lookups that hit and immediate draws stamp the frame that expiry compares.
 */
#include "Runtime/Text/TextMeshGenerator.h"

#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontHooks.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/foundation/geometry/BoundingVolumes.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/VBO.h"
#include "Runtime/objects/PPtr.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace
{
// Not saved and not shown.
constexpr int kTextMeshHideFlags = 13;
// Position, colour and first texture coordinate.
constexpr uint32_t kTextChannels = 13;
// In a lookup this matches an entry of any anchor and alignment; a new entry stores anchor 0
// instead.
constexpr int kAnyAnchor = 9;
constexpr int kAlignmentFollowsAnchor = 3;

// The entries in creation order (expiry walks it), and an index by the hash
// of every key but anchor and alignment, which an anchor of 9 leaves open.
// Both are never destroyed: the engine's shutdown flushes the cache, and a
// process that ends without one keeps its entries whole to the end instead
// of losing them to the containers' static destruction.
struct IndexedEntry
{
    TextMeshGenerator* entry;
    unsigned long long order;
};
std::vector<TextMeshGenerator*>& g_Cache = *new std::vector<TextMeshGenerator*>();
std::unordered_multimap<size_t, IndexedEntry>& g_Index = *new std::unordered_multimap<size_t, IndexedEntry>();
unsigned long long g_NextOrder = 0;
PPtr<Font> g_DefaultFont;

size_t Mix(size_t h, size_t v)
{
    return h ^ (v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2));
}

size_t FloatBits(float v)
{
    // 0 and -0 are equal keys: give them one hash.
    if (v == 0.0f)
        v = 0.0f;
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof(bits));
    return bits;
}

size_t KeyHash(const UTF16String& text, int fontID, float wrapWidth, float tabSize, float lineSpacing,
               int fontSize, int fontStyle, bool richText, bool pixelCorrect, ColorRGBA32 color)
{
    size_t h = std::hash<std::u16string_view>()(
        std::u16string_view(reinterpret_cast<const char16_t*>(text.text), size_t(text.length)));
    h = Mix(h, size_t(unsigned(fontID)));
    h = Mix(h, FloatBits(wrapWidth));
    h = Mix(h, FloatBits(tabSize));
    h = Mix(h, FloatBits(lineSpacing));
    h = Mix(h, size_t(unsigned(fontSize)) * 31u + size_t(unsigned(fontStyle)));
    h = Mix(h, size_t(richText) * 2u + size_t(pixelCorrect));
    h = Mix(h, size_t(color.GetWord()));
    return h;
}

// Hashes the stored keys exactly as a lookup hashes its arguments. The key fields of an entry must
// not change while it is indexed, or neither a lookup nor Unindex finds it.
size_t KeyHash(const TextMeshGenerator& e)
{
    return KeyHash(e.text, e.fontInstanceID, e.wrapWidth, e.tabSize, e.lineSpacing, e.fontSize, e.fontStyle,
                   e.richText, e.pixelCorrect, e.color);
}

// Recomputes the hash from the entry, so it must run before the entry is destroyed. Other entries
// can share the hash, hence the match by pointer.
void Unindex(TextMeshGenerator* entry)
{
    auto range = g_Index.equal_range(KeyHash(*entry));
    for (auto it = range.first; it != range.second; ++it)
    {
        if (it->second.entry == entry)
        {
            g_Index.erase(it);
            return;
        }
    }
}

// Asks the font hook if there is one, else the built-in resources. A failure stores null, so the
// next call tries again.
Font* DefaultFont()
{
    if (Font* font = g_DefaultFont)
        return font;
    Font* font = nullptr;
    if (FontLink::Current().builtinFont != nullptr)
    {
        font = FontLink::Current().builtinFont();
    }
    else
    {
        Object* object = GetBuiltinResourceManager().GetResource(Font::kClassID, "Arial.ttf");
        if (object != nullptr && object->GetClassID() == Font::kClassID)
            font = static_cast<Font*>(object);
    }
    g_DefaultFont = font;
    return font;
}

// Anchors run in rows of three: 5 gives 2 (right), 7 gives 1 (centre), and negative ones give 0
// (left).
int AlignmentOfAnchor(int anchor)
{
    return anchor >= 0 ? anchor % 3 : 0;
}

bool SameText(const UTF16String& a, const UTF16String& b)
{
    // The length test comes first so that memcmp never reads past the shorter text; two empty
    // texts are equal without a look at their pointers, which may be null.
    return a.length == b.length && (a.length == 0 || std::memcmp(a.text, b.text, size_t(a.length) * 2) == 0);
}

bool SameColor(ColorRGBA32 a, ColorRGBA32 b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

void Destroy(TextMeshGenerator* entry)
{
    delete entry;
}

GeneratedTextMesh* GetForTable(const UTF16String& text, Font* font, int anchor, int alignment, float wrapWidth,
                               float tabSize, float lineSpacing, bool richText, bool pixelCorrect, ColorRGBA32 color,
                               int fontSize, int fontStyle)
{
    return GetTextMeshGenerator(text, font, anchor, alignment, wrapWidth, tabSize, lineSpacing, richText,
                                pixelCorrect, color, fontSize, fontStyle);
}

void DrawForTable(GeneratedTextMesh& text, const ChannelAssigns& channels)
{
    static_cast<TextMeshGenerator&>(text).DrawImmediate(channels);
}
} // namespace

TextMeshGenerator::~TextMeshGenerator()
{
    if (mesh != nullptr)
        DeleteObjectImmediate(mesh);
}

TextMeshGenerator* GetTextMeshGenerator(const UTF16String& text, Font* font, int anchor, int alignment,
                                        float wrapWidth, float tabSize, float lineSpacing, bool richText,
                                        bool pixelCorrect, ColorRGBA32 color, int fontSize, int fontStyle)
{
    if (font == nullptr)
        font = DefaultFont();
    if (font == nullptr)
        return nullptr;
    const bool dynamic = font->IsDynamic();
    // Size and style apply to dynamic fonts only. For others both are keyed as 0, so requests for
    // sizes 12 and 20 share one entry.
    const int sizeKey = dynamic ? fontSize : 0;
    const int styleKey = dynamic ? fontStyle : 0;
    const int fontID = font->GetInstanceID();

    // Of several matches (an anchor of 9), the oldest, as a walk from the front finds it.
    TextMeshGenerator* found = nullptr;
    unsigned long long foundOrder = 0;
    auto range = g_Index.equal_range(
        KeyHash(text, fontID, wrapWidth, tabSize, lineSpacing, sizeKey, styleKey, richText, pixelCorrect, color));
    for (auto it = range.first; it != range.second; ++it)
    {
        TextMeshGenerator* entry = it->second.entry;
        if (entry->fontInstanceID != fontID)
            continue;
        if (anchor != kAnyAnchor && (entry->anchor != anchor || entry->alignment != alignment))
            continue;
        if (entry->wrapWidth != wrapWidth || entry->tabSize != tabSize || entry->lineSpacing != lineSpacing)
            continue;
        if (entry->fontSize != sizeKey || entry->fontStyle != styleKey || entry->richText != richText ||
            entry->pixelCorrect != pixelCorrect || !SameColor(entry->color, color) || !SameText(entry->text, text))
            continue;
        if (found == nullptr || it->second.order < foundOrder)
        {
            found = entry;
            foundOrder = it->second.order;
        }
    }
    if (found != nullptr)
    {
        found->lastUsedFrame = GetFontFrameCounter();
        return found;
    }

    // Reached only on a miss, so a text requested each frame does not repeat the warning while its
    // entry lives.
    if (!dynamic && (fontSize != 0 || fontStyle != 0))
        LogString("Font size and style overrides are only supported for dynamic fonts.", 0, "", 0,
                  kLogModeWarning);
    auto* entry = new TextMeshGenerator();
    entry->anchor = anchor == kAnyAnchor ? 0 : anchor;
    entry->alignment = alignment;
    entry->wrapWidth = wrapWidth;
    entry->tabSize = tabSize;
    entry->lineSpacing = lineSpacing;
    entry->richText = richText;
    entry->pixelCorrect = pixelCorrect;
    entry->color = color;
    entry->fontInstanceID = fontID;
    entry->fontSize = sizeKey;
    entry->fontStyle = styleKey;
    entry->text = text;
    entry->Generate(*font);
    // The hash is taken from the entry, so its keys must all be set by now.
    g_Cache.push_back(entry);
    g_Index.emplace(KeyHash(*entry), IndexedEntry{entry, g_NextOrder++});
    return entry;
}

void TextMeshGenerator::Generate(Font& font)
{
    TextLayoutSettings settings;
    settings.text = text.text;
    settings.length = text.length;
    settings.font = &font;
    settings.color = color;
    settings.fontSize = fontSize;
    // The height is unbounded: only the wrap width limits the layout, and Prepare's answer on
    // whether a line fits can be ignored below.
    settings.extents = Vector2f(wrapWidth, std::numeric_limits<float>::max());
    settings.richText = richText;
    settings.fontStyle = fontStyle;
    settings.lineSpacing = lineSpacing;
    settings.alignment = alignment == kAlignmentFollowsAnchor ? AlignmentOfAnchor(anchor) : alignment;
    // Converting NaN, infinity or a value outside int's range is undefined, hence the test and the
    // clamp. With 0, tabs do not move the pen.
    settings.tabSize = std::isfinite(tabSize) ? int(std::clamp(tabSize, -65536.0f, 65536.0f)) : 0;
    settings.pixelCorrect = pixelCorrect;
    settings.scale = 1.0f;

    std::vector<TextVertex> out;
    TextLayout layout(settings, out);
    layout.Prepare();
    layout.ReserveFirstIndexList(6 * layout.GetCharacterCount());
    layout.LayOutCharacters();

    rect = layout.GetTextRect();
    width = rect.width;
    height = rect.height;
    lineHeight = font.LineSpacingForSize(fontSize);
    if (pixelCorrect)
        lineHeight = std::floor(lineHeight + 0.5f);
    // Prepare sized the vector for the whole text; only the written part is kept. An empty text
    // still has the four vertices of its closing newline, but no indices.
    vertices.assign(out.begin(), out.begin() + layout.GetWrittenVertexCount());
    BuildMesh(layout);
}

void TextMeshGenerator::BuildMesh(const TextLayout& layout)
{
    // Cursors and indices are filled before the mesh, so cursor queries and immediate drawing work
    // even when no mesh can be created below.
    cursors = layout.GetCursorPositions();
    indices.clear();
    // The lists are joined for DrawImmediate, which draws them all with one call; the mesh below
    // keeps one submesh per material.
    for (int m = 0; m < layout.GetMaterialCount(); ++m)
        indices.insert(indices.end(), layout.GetIndices(m).begin(), layout.GetIndices(m).end());

    if (mesh == nullptr)
    {
        Object* object = Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        if (object == nullptr)
            return;
        object->Reset();
        object->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        object->SetHideFlags(kTextMeshHideFlags);
        mesh = static_cast<Mesh*>(object);
    }
    const int count = int(vertices.size());
    std::vector<Vector3f> positions(static_cast<size_t>(count));
    std::vector<ColorRGBA32> colors(static_cast<size_t>(count));
    std::vector<Vector2f> uvs(static_cast<size_t>(count));
    for (int v = 0; v < count; ++v)
    {
        positions[size_t(v)] = vertices[size_t(v)].position;
        colors[size_t(v)] = vertices[size_t(v)].color;
        uvs[size_t(v)] = vertices[size_t(v)].uv;
    }
    mesh->SetVertices(positions.data(), count);
    mesh->SetColors32(colors.data(), count);
    mesh->SetUv(0, uvs.data(), count);
    mesh->SetSubMeshCount(layout.GetMaterialCount());
    std::vector<uint32_t> wide;
    for (int m = 0; m < layout.GetMaterialCount(); ++m)
    {
        const std::vector<uint16_t>& list = layout.GetIndices(m);
        wide.assign(list.begin(), list.end());
        mesh->SetIndices(wide.data(), int(wide.size()), m, kPrimitiveTriangles);
    }
    // The bounds include the origin, and the min and max cope with a negative width or height. A
    // centred rect from x -50 to 50 and y 0 to 20 gives centre (0, 10) and half size (50, 10).
    const Vector3f low(std::min({0.0f, rect.x, rect.x + rect.width}), std::min({0.0f, rect.y, rect.y + rect.height}),
                       0.0f);
    const Vector3f high(std::max({0.0f, rect.x, rect.x + rect.width}),
                        std::max({0.0f, rect.y, rect.y + rect.height}), 0.0f);
    mesh->SetBounds(AABB((low + high) * 0.5f, (high - low) * 0.5f));
}

Vector2f TextMeshGenerator::GetRawTextOffset(const Rectf& screenRect) const
{
    return GetTextOffset(*this, screenRect);
}

// The index is clamped and not rejected: a negative one gives the first cursor, and one past the
// end gives the position after the last character, which the layout records as an extra cursor.
Vector2f TextMeshGenerator::GetCursorPosition(const Rectf& screenRect, int index) const
{
    const Vector2f offset = GetRawTextOffset(screenRect);
    if (cursors.empty())
        return offset;
    int i = std::clamp(index, 0, std::min(text.length, kMaxLaidOutCharacters));
    i = std::min(i, int(cursors.size()) - 1);
    return Vector2f(offset.x + cursors[size_t(i)].x, offset.y + cursors[size_t(i)].y);
}

// Binary search over the cursors, which run line by line downward and left to right within a line.
// Each cursor owns the span from halfway to its left neighbour to halfway to its right one: with
// cursors at x 0, 10 and 20, a point at 14 gives 1 and one at 16 gives 2.
int TextMeshGenerator::GetCursorIndexAtPosition(const Rectf& screenRect, const Vector2f& point) const
{
    const Vector2f offset = GetRawTextOffset(screenRect);
    const Vector2f p(point.x - offset.x, point.y - offset.y);
    const int count = int(cursors.size());
    int lo = 0, hi = count - 1;
    while (lo <= hi)
    {
        const int mid = (lo + hi) / 2;
        const Vector2f m = cursors[size_t(mid)];
        // A line covers y from its cursor's up to, but not including, lineHeight further down:
        // with m.y 20 and lineHeight 10, 29 is on the line and 30 is after it.
        if (p.y - lineHeight >= m.y)
        {
            lo = mid + 1;
            continue;
        }
        if (p.y < m.y)
        {
            hi = mid - 1;
            continue;
        }
        // These far values stay when the neighbour lies on another line, so the first and last
        // cursors of a line also catch points well beyond them.
        float nextX = 10000.0f, previousX = -10000.0f;
        if (mid + 1 < count)
        {
            if (cursors[size_t(mid + 1)].y == m.y)
                nextX = cursors[size_t(mid + 1)].x;
        }
        else
        {
            nextX = m.x;
        }
        if (mid > 0)
        {
            if (cursors[size_t(mid - 1)].y == m.y)
                previousX = cursors[size_t(mid - 1)].x;
        }
        else
        {
            previousX = m.x;
        }
        if (p.x > (m.x + nextX) * 0.5f)
            lo = mid + 1;
        else if (p.x >= (m.x + previousX) * 0.5f)
            return mid;
        else
            hi = mid - 1;
    }
    // No cursor's span held the point: take the last one before it, or 0 when the point lies
    // before them all or there are no cursors.
    return std::max(hi, 0);
}

void TextMeshGenerator::DrawImmediate(const ChannelAssigns& channels)
{
    // Stamped before the early return, so a text with nothing to draw does not expire while it is
    // in use.
    lastUsedFrame = GetFontFrameCounter();
    if (vertices.empty() || indices.empty())
        return;
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    void* vertexMemory = nullptr;
    void* indexMemory = nullptr;
    if (!vbo.GetChunk(kTextChannels, uint32_t(vertices.size()), uint32_t(indices.size()), kDrawIndexedTriangles,
                      &vertexMemory, &indexMemory))
        return;
    // Copied as raw bytes, so the layout of TextVertex must match the channels in kTextChannels.
    std::memcpy(vertexMemory, vertices.data(), vertices.size() * sizeof(TextVertex));
    std::memcpy(indexMemory, indices.data(), indices.size() * sizeof(uint16_t));
    vbo.ReleaseChunk(uint32_t(vertices.size()), uint32_t(indices.size()));
    vbo.DrawChunk(channels);
}

void ExpireTextMeshGenerators(int unusedFrames)
{
    if (g_Cache.empty())
        return;
    const int frame = GetFontFrameCounter();
    // Walks from the back, so an erase shifts only entries already visited.
    for (size_t i = g_Cache.size(); i-- > 0;)
    {
        // With unusedFrames 2, an entry last used in frame 10 survives frame 12 and goes in frame
        // 13.
        if (frame - g_Cache[i]->lastUsedFrame > unusedFrames)
        {
            Unindex(g_Cache[i]);
            Destroy(g_Cache[i]);
            g_Cache.erase(g_Cache.begin() + std::ptrdiff_t(i));
        }
    }
}

void FlushTextMeshCache()
{
    // Destroying a mesh may reach code that asks the cache again: empty it first.
    std::vector<TextMeshGenerator*> entries;
    entries.swap(g_Cache);
    g_Index.clear();
    for (TextMeshGenerator* entry : entries)
        Destroy(entry);
}

int GetTextMeshCacheSize()
{
    return int(g_Cache.size());
}

void InstallTextMeshGenerator()
{
    TextMeshGeneration generation;
    generation.get = &GetForTable;
    generation.drawImmediate = &DrawForTable;
    generation.flushCache = &FlushTextMeshCache;
    SetTextMeshGeneration(generation);
}

void UninstallTextMeshGenerator()
{
    // The entries go before the table is emptied, and the default font is forgotten so that a
    // later request looks it up afresh.
    FlushTextMeshCache();
    SetTextMeshGeneration(TextMeshGeneration());
    g_DefaultFont = PPtr<Font>();
}
