/*
 * Opens font faces with FreeType, finds one that can draw a given character and renders the glyph
 * as an 8-bit grey bitmap. InitializeFontBackend has to run before a face can be opened, and
 * CleanupFontBackend closes the faces before it ends the library. Rendering walks the font's names
 * and then the default families; each candidate is looked up in the face caches and, failing that,
 * opened from an operating system font file and cached. The library, a scratch bitmap and the
 * family map sit in one static state without a lock, so use from several threads at once is not
 * supported.
 */
#include "Runtime/Fonts/FontBackend.h"

#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontHooks.h"
#include "Runtime/Fonts/OSFontLookup.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_MODULE_H

#include <cmath>
#include <cstring>
#include <map>

namespace
{
constexpr int kFreeTypeAlignment = 16;
constexpr int kFreeTypeUnimplementedFeature = 7;
constexpr const char* kUnreadableFontName = "Unreadeable font name.";

// FreeType's own allocations accept a null answer: FreeType reports out of
// memory and the glyph or face is absent, where a hard failure would end the process.
void* FreeTypeAlloc(FT_Memory, long size)
{
    return MemAllocEx(size_t(size), kFreeTypeAlignment, kMemFont, kAllocateOptionReturnNullIfOutOfMemory);
}
void FreeTypeFree(FT_Memory, void* block)
{
    MemFree(block, kMemFont);
}
void* FreeTypeRealloc(FT_Memory, long, long newSize, void* block)
{
    return MemRealloc(block, size_t(newSize), kFreeTypeAlignment, kMemFont, kAllocateOptionReturnNullIfOutOfMemory);
}

const FT_MemoryRec_ kFreeTypeMemory = {nullptr, &FreeTypeAlloc, &FreeTypeFree, &FreeTypeRealloc};

// The drivers and rasterisers the fonts need; psaux because the CFF driver
// cannot open a face without it. Every other default module is removed, the
// auto-hinter among them so that hinted rendering uses the font's own hints.
const char* const kRemovedModules[] = {"type1", "t1cid", "pfr",   "type42", "winfonts", "pcf",
                                       "bdf",   "autofitter", "sdf", "bsdf",   "gxvalid",  "otvalid"};

struct FontBackendState
{
    FT_Library library = nullptr;
    bool libraryInitialized = false;
    // Scratch target for glyphs that do not render as 8-bit grey. It is reused by each conversion,
    // which overwrites the previous glyph.
    FT_Bitmap conversion{};
    bool conversionInitialized = false;
    OSFontFamilyMap* osFontFamilyMap = nullptr;
};

FontBackendState s_Backend;

// The memory record block of each library made here: FreeType keeps it but
// does not hand it back through its public interface.
std::map<FT_Library, FT_Memory>& LibraryMemoryBlocks()
{
    static std::map<FT_Library, FT_Memory> s_Blocks;
    return s_Blocks;
}

int32_t StyleFromFaceFlags(FT_Long styleFlags)
{
    int32_t style = 0;
    if (styleFlags & FT_STYLE_FLAG_BOLD)
        style |= kFontStyleBold;
    if (styleFlags & FT_STYLE_FLAG_ITALIC)
        style |= kFontStyleItalic;
    return style;
}

bool RemoveFirst(std::string& text, const char* part)
{
    const std::size_t at = text.find(part);
    if (at == std::string::npos)
        return false;
    text.erase(at, std::strlen(part));
    return true;
}

Font* GetBuiltinFont()
{
    // An installed hook decides alone: if it returns null, the built-in resource is not tried.
    if (FontLink::Current().builtinFont != nullptr)
        return FontLink::Current().builtinFont();
    Object* object = GetBuiltinResourceManager().GetResource(Font::kClassID, "Arial.ttf");
    return static_cast<Font*>(object);
}
} // namespace

void FontFaceCache::Clear()
{
    // A null entry records a face that could not be opened, so there is nothing to close. This
    // must run while the library still exists, because FT_Done_Library frees the faces itself.
    for (auto& entry : m_Faces)
        if (entry.second != nullptr)
            FT_Done_Face(entry.second);
    m_Faces.clear();
}

const FontFaceCache::Map::value_type* FontFaceCache::Find(const FontFaceKey& key) const
{
    auto found = m_Faces.find(key);
    // Returning the whole entry keeps two cases apart: null means the key is not cached, an entry
    // with a null face means that opening it failed.
    return found == m_Faces.end() ? nullptr : &*found;
}

// The cache takes ownership of the face and closes the one it replaces. Setting the same face
// again must not close it, hence the comparison.
void FontFaceCache::Set(const FontFaceKey& key, FT_FaceRec_* face)
{
    FT_Face& slot = m_Faces[key];
    if (slot != nullptr && slot != face)
        FT_Done_Face(slot);
    slot = face;
}

int32_t CreateFreeTypeLibrary(FT_LibraryRec_*& library, const FT_MemoryRec_& memory)
{
    void* block = MemAllocEx(sizeof(FT_MemoryRec_), kFreeTypeAlignment, kMemFont,
                             kAllocateOptionReturnNullIfOutOfMemory);
    if (block == nullptr)
    {
        ErrorString("FT_Init_FreeType: cannot allocate memory manager");
        return kFreeTypeUnimplementedFeature;
    }
    // FreeType keeps the pointer to the record rather than a copy, and the caller's record may be
    // a local variable, so the library gets a heap copy that lives as long as it does.
    std::memcpy(block, &memory, sizeof(FT_MemoryRec_));
    const FT_Error error = FT_New_Library(static_cast<FT_Memory>(block), &library);
    if (error != 0)
    {
        MemFree(block, kMemFont);
        library = nullptr;
        return error;
    }
    LibraryMemoryBlocks()[library] = static_cast<FT_Memory>(block);
    // FT_New_Library starts without modules, so the default set is added and then trimmed.
    // FT_Get_Module returns null for a module that was not built in, which the loop skips.
    FT_Add_Default_Modules(library);
    for (const char* name : kRemovedModules)
        if (FT_Module module = FT_Get_Module(library, name))
            FT_Remove_Module(library, module);
    return 0;
}

int32_t DestroyFreeTypeLibrary(FT_LibraryRec_* library)
{
    if (library == nullptr)
        return 0;
    // The library frees its memory through the record in the block, so the block can go only
    // afterwards. From then on the library pointer serves just as a map key.
    FT_Done_Library(library);
    auto block = LibraryMemoryBlocks().find(library);
    if (block != LibraryMemoryBlocks().end())
    {
        MemFree(block->second, kMemFont);
        LibraryMemoryBlocks().erase(block);
    }
    return 0;
}

FT_LibraryRec_* GetFontLibrary()
{
    return s_Backend.library;
}

OSFontFamilyMap*& GetOSFontFamilyMapSlot()
{
    return s_Backend.osFontFamilyMap;
}

void InitializeFontBackend()
{
    CreateFontLookupTables();
    FT_MemoryRec_ record = kFreeTypeMemory;
    if (CreateFreeTypeLibrary(s_Backend.library, record) != 0)
        ErrorString("Could not initialize FreeType");
    // Set even when creation failed. The library is then null, which the code that opens faces and
    // DestroyFreeTypeLibrary both check for.
    s_Backend.libraryInitialized = true;
}

void CleanupFontBackend()
{
    if (s_Backend.conversionInitialized)
    {
        // The scratch buffer was allocated through the library's memory functions, so it has to be
        // released before the library ends.
        FT_Bitmap_Done(s_Backend.library, &s_Backend.conversion);
        s_Backend.conversionInitialized = false;
    }
    if (s_Backend.libraryInitialized)
    {
        // Ending the library ends every face it made: fonts that outlive the
        // back end must not close theirs again afterwards.
        std::vector<Object*> fonts;
        Object::FindAllDerivedObjectPointers(Font::kClassID, &fonts, false);
        for (Object* font : fonts)
            static_cast<Font*>(font)->m_FaceCache.Clear();
        DestroyFreeTypeLibrary(s_Backend.library);
        s_Backend.library = nullptr;
        s_Backend.libraryInitialized = false;
    }
    DestroyOSFontFamilyMap();
    DestroyFontLookupTables();
}

void LoadFontDataFace(Font& font)
{
    if (font.m_FontData.empty())
        return;
    FT_Face face = nullptr;
    const auto* bytes = reinterpret_cast<const FT_Byte*>(font.m_FontData.data());
    const auto byteCount = FT_Long(font.m_FontData.size());
    // FreeType does not copy the bytes: m_FontData must not change or move until the faces made
    // from it are closed.
    if (s_Backend.library == nullptr || FT_New_Memory_Face(s_Backend.library, bytes, byteCount, 0, &face) != 0)
    {
        ErrorString("Failed to load font from memory");
        return;
    }
    const std::string family = face->family_name != nullptr ? face->family_name : kUnreadableFontName;
    // The embedded family goes first so that it is tried before the other names. The check keeps a
    // repeated load from adding it twice.
    if (font.m_FontNames.empty() || font.m_FontNames.front() != family)
        font.m_FontNames.insert(font.m_FontNames.begin(), family);
    const int32_t style = StyleFromFaceFlags(face->style_flags);
    font.m_FaceCache.Set({family, style}, face);
    // A file that is itself bold or italic is also cached under style 0, so regular text, and
    // styles the family lacks, still reach the embedded font. This takes a second face: the same
    // one under two keys would be closed twice by Clear.
    if (style != 0)
    {
        FT_Face regular = nullptr;
        if (FT_New_Memory_Face(s_Backend.library, bytes, byteCount, 0, &regular) == 0)
            font.m_FaceCache.Set({family, 0}, regular);
    }
}

FT_FaceRec_* LookupFace(FontFaceCache& cache, const FontFaceKey& key, const std::vector<PPtr<Font>>& fallbacks)
{
    if (const auto* entry = cache.Find(key))
        return entry->second;
    // Fallback fonts contribute only faces already in their caches; none is opened on their behalf
    // here.
    for (const PPtr<Font>& reference : fallbacks)
    {
        Font* fallback = reference;
        if (fallback == nullptr)
            continue;
        if (const auto* entry = fallback->m_FaceCache.Find(key))
            return entry->second;
    }
    const OSFontFile* file = FindOSFontFile(key);
    if (file == nullptr || file->path.empty())
        return nullptr;
    // The slot exists before the file is opened, so a failure leaves a null face that answers
    // later look-ups without trying the file again. A key for which no file was found returns
    // earlier and is not cached.
    FT_Face& slot = cache.Entry(key);
    if (s_Backend.library == nullptr ||
        FT_New_Face(s_Backend.library, file->path.c_str(), FT_Long(file->faceIndex), &slot) != 0)
        slot = nullptr;
    return slot;
}

FT_FaceRec_* FindFaceWithGlyph(FontFaceCache& cache, const FontFaceKey& key, const std::vector<PPtr<Font>>& fallbacks,
                               uint32_t character)
{
    FT_Face face = LookupFace(cache, key, fallbacks);
    if (face != nullptr && FT_Get_Char_Index(face, character) != 0)
        return face;
    // Without a styled face that has the glyph, the regular one will do: RenderGlyphBitmap
    // imitates the missing bold or italic. Glyph index 0 is FreeType's answer for a character the
    // face lacks.
    if (key.style == 0)
        return nullptr;
    face = LookupFace(cache, {key.name, 0}, fallbacks);
    if (face != nullptr && FT_Get_Char_Index(face, character) != 0)
        return face;
    return nullptr;
}

FT_FaceRec_* FindFaceForCharacter(FontFaceCache& cache, const std::vector<std::string>& names,
                                  const std::vector<PPtr<Font>>& fallbacks, int32_t style, uint32_t character)
{
    for (const std::string& name : names)
    {
        if (FT_Face face = FindFaceWithGlyph(cache, {name, style}, fallbacks, character))
            return face;
        // Names may carry their style: "Arial Bold Italic" is first tried as written, then as
        // "Arial" with the bold and italic bits added to the requested style. Since that style is
        // not 0, regular "Arial" is tried as well.
        std::string shortened = name;
        int32_t shortenedStyle = style;
        bool changed = false;
        if (RemoveFirst(shortened, " Bold"))
        {
            shortenedStyle |= kFontStyleBold;
            changed = true;
        }
        if (RemoveFirst(shortened, " Italic"))
        {
            shortenedStyle |= kFontStyleItalic;
            changed = true;
        }
        if (changed)
            if (FT_Face face = FindFaceWithGlyph(cache, {shortened, shortenedStyle}, fallbacks, character))
                return face;
    }
    // The default families come after all of the font's own names, so they supply only characters
    // that no listed name covers.
    for (const std::string& family : GetDefaultFallbackFamilies())
        if (FT_Face face = FindFaceWithGlyph(cache, {family, style}, fallbacks, character))
            return face;
    return nullptr;
}

int32_t GetLoadFlagsForRenderingMode(int32_t mode)
{
    switch (mode)
    {
    case 0:
    case 3:
        return FT_LOAD_NO_HINTING;
    case 1:
        return FT_LOAD_DEFAULT;
    case 2:
        return FT_LOAD_TARGET_MONO;
    default:
        ErrorString("Unknown font rendering mode.");
        return FT_LOAD_NO_HINTING;
    }
}

bool DynamicFontHasCharacter(uint32_t character)
{
    // Rules out only the control codes 0 to 31. No face is consulted, so a true answer does not
    // promise that a glyph can be rendered.
    return character > 31;
}

// The returned pixels belong to the face's glyph slot or to the shared scratch bitmap, so the
// caller must use or copy them before the next glyph is rendered. The outputs are written only
// near the end: a null result from an earlier step leaves them untouched.
const uint8_t* RenderGlyphBitmap(Font& font, uint32_t& width, uint32_t& height, int32_t& pitch, Rectf& vert,
                                 float& advance, uint32_t character, int32_t size, int32_t style)
{
    if (size == 0)
        size = font.m_FontSize;
    // Sizes from rich text and data are unbounded; a glyph that large would
    // not fit in any texture and its bitmap may not fit in memory.
    if (size <= 0 || size > kMaxGlyphPixelSize)
        return nullptr;
    FT_Face face = FindFaceForCharacter(font.m_FaceCache, font.m_FontNames, font.m_FallbackFonts, style, character);
    if (face == nullptr)
    {
        Font* builtin = GetBuiltinFont();
        if (builtin == nullptr)
            return nullptr;
        // The second search keeps this font's names but uses the built-in font's cache and
        // fallbacks, so a face opened here is cached and closed by the built-in font.
        face = FindFaceForCharacter(builtin->m_FaceCache, font.m_FontNames, builtin->m_FallbackFonts, style,
                                    character);
        if (face == nullptr)
            return nullptr;
    }

    FT_Matrix transform;
    // The matrix is in 16.16 fixed point, where 0x10000 is 1. A face without its own bold is
    // widened by 0x14000, or 1.25; one without its own italic is sheared by 0x4000, or 0.25, which
    // moves a point 8 units up 2 units right. The matrix is set on each call because a face keeps
    // the one from its previous glyph.
    transform.xx = ((style & kFontStyleBold) && !(face->style_flags & FT_STYLE_FLAG_BOLD)) ? 0x14000 : 0x10000;
    transform.xy = ((style & kFontStyleItalic) && !(face->style_flags & FT_STYLE_FLAG_ITALIC)) ? 0x4000 : 0;
    transform.yx = 0;
    transform.yy = 0x10000;
    FT_Set_Transform(face, &transform, nullptr);
    // FreeType takes sizes in 1/64 point, and at 72 dpi a point is a pixel: size 16 becomes 1024,
    // an em of 16 pixels.
    const float height26_6 = float(size) * 64.0f;
    if (FT_Set_Char_Size(face, 0, FT_F26Dot6(height26_6), 72, 72) != 0)
        return nullptr;

    const FT_UInt index = FT_Get_Char_Index(face, character);
    if (index == 0)
        return nullptr;
    const int32_t flags = GetLoadFlagsForRenderingMode(font.m_FontRenderingMode);
    if (FT_Load_Glyph(face, index, flags) != 0)
        return nullptr;
    FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP)
        if (FT_Render_Glyph(slot, FT_Render_Mode((flags >> 16) & 15)) != 0)
            return nullptr;

    FT_Bitmap* bitmap = &slot->bitmap;
    if (bitmap->pixel_mode != FT_PIXEL_MODE_GRAY)
    {
        if (!s_Backend.conversionInitialized)
        {
            FT_Bitmap_Init(&s_Backend.conversion);
            s_Backend.conversionInitialized = true;
        }
        // Conversion gives one byte per pixel, with rows padded to a multiple of 4 bytes.
        if (FT_Bitmap_Convert(s_Backend.library, bitmap, &s_Backend.conversion, 4) != 0)
            return nullptr;
        bitmap = &s_Backend.conversion;
        // Converted values run from 0 to num_grays - 1, so they are stretched to 0 to 255: a mono
        // glyph has 2 levels, a scale of 255, and its 1 becomes 255. Requiring more than one level
        // avoids a division by zero.
        if (bitmap->num_grays != 256 && bitmap->num_grays > 1)
        {
            const float scale = 255.0f / float(bitmap->num_grays - 1);
            // The pitch is negative when rows are stored bottom up, so its magnitude gives the
            // buffer size.
            const std::size_t bytes = std::size_t(bitmap->rows) * std::size_t(std::abs(bitmap->pitch));
            for (std::size_t i = 0; i < bytes; ++i)
                bitmap->buffer[i] = uint8_t(float(bitmap->buffer[i]) * scale);
        }
    }

    width = bitmap->width;
    height = bitmap->rows;
    pitch = bitmap->pitch;
    // bitmap_top counts upward from the baseline; subtracting the ascent measures from the ascent
    // line instead, and the negative height runs downward. A 10 by 12 bitmap with left 1, top 12
    // and ascent 15 gives (1, -3, 10, -12).
    vert = Rectf(float(slot->bitmap_left), float(slot->bitmap_top) - font.m_Ascent, float(bitmap->width),
                 -float(bitmap->rows));
    // The advance is in 1/64 pixel and is rounded to the nearest whole pixel: 600 gives 9, 610
    // gives 10.
    advance = float(std::floor(double(slot->metrics.horiAdvance) / 64.0 + 0.5));
    // A space ends here: it has no pixels to return, but vert and advance are already set for the
    // caller.
    if (std::uint64_t(width) * height == 0)
        return nullptr;
    return bitmap->buffer;
}
