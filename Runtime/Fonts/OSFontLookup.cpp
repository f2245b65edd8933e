/*
 * Finds the font file and face index that hold a family in a given style. The font folder is
 * listed, each face is described by the system font table or, when that has no entry for the file,
 * by opening it with FreeType, and the results go into a map kept in the back end's slot. The map
 * is built at the first search and lasts until it is rebuilt or destroyed. The lists live between
 * CreateFontLookupTables and DestroyFontLookupTables; the lookups also work without them.
 */
#include "Runtime/Fonts/OSFontLookup.h"

#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Fonts/SystemFontTable.h"
#include "Runtime/foundation/files/FolderContents.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/foundation/strings/StringComparison.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <set>

namespace
{
// The process-wide lists; null outside the back end's lifetime.
std::vector<std::string>* s_SystemFontFolders = nullptr;
SystemFontTable* s_SystemFontTable = nullptr;
std::vector<std::string>* s_DefaultFallbackFamilies = nullptr;
std::string s_SystemFontFolder = kDefaultSystemFontFolder;

const char* const kFallbackFamilies[] = {"Arial",
                                         "Arial Unicode MS",
                                         "Microsoft Sans Serif",
                                         "Microsoft YaHei",
                                         "Gulim",
                                         "MS Gothic",
                                         "Hiragino Kaku Gothic ProN",
                                         "Heiti TC",
                                         "AppleGothic",
                                         ".LastResort",
                                         "LastResort"};

// Indexed by the style bits: bold is 1, italic 2, both 3.
const char* const kCanonicalStyleNames[] = {"Regular", "Bold", "Italic", "Bold Italic"};

} // namespace

// Destroys first, so a second call replaces the lists instead of leaking them.
void CreateFontLookupTables()
{
    DestroyFontLookupTables();
    s_SystemFontFolders = new std::vector<std::string>();
    s_SystemFontTable = new SystemFontTable();
    s_DefaultFallbackFamilies = new std::vector<std::string>();
}

void DestroyFontLookupTables()
{
    delete s_SystemFontFolders;
    delete s_SystemFontTable;
    delete s_DefaultFallbackFamilies;
    s_SystemFontFolders = nullptr;
    s_SystemFontTable = nullptr;
    s_DefaultFallbackFamilies = nullptr;
}

// Filled at the first call after creation, and an empty list outside the tables' lifetime. The
// reference must not be kept past DestroyFontLookupTables.
const std::vector<std::string>& GetDefaultFallbackFamilies()
{
    static const std::vector<std::string> s_None;
    if (s_DefaultFallbackFamilies == nullptr)
        return s_None;
    if (s_DefaultFallbackFamilies->empty())
        s_DefaultFallbackFamilies->assign(std::begin(kFallbackFamilies), std::end(kFallbackFamilies));
    return *s_DefaultFallbackFamilies;
}

// Affects the next listing; a family map already built keeps the files of the old folder.
void SetSystemFontFolder(const std::string& folder)
{
    s_SystemFontFolder = folder;
}

const std::string& GetSystemFontFolder()
{
    return s_SystemFontFolder;
}

SystemFontTable* GetSystemFontTable()
{
    return s_SystemFontTable;
}

void ListSystemFontFiles(std::vector<std::string>& paths)
{
    paths.clear();
    std::vector<std::string> folders{s_SystemFontFolder};
    if (s_SystemFontFolders != nullptr)
        *s_SystemFontFolders = folders;
    for (const std::string& folder : folders)
    {
        // The set hands out the paths in sorted order, which decides the face BuildOSFontFamilyMap
        // meets first.
        std::set<std::string> entries;
        if (!GetFolderContentsAtPath(folder, entries))
            continue;
        for (const std::string& path : entries)
        {
            std::string extension = GetPathNameExtension(path);
            ToLowerInPlace(extension);
            if (extension == "ttf" || extension == "ttc" || extension == "otf" || extension == "dfont")
                paths.push_back(path);
        }
    }
}

// The return value says whether the table knows the file, found whether it has this face. With
// faces 0 and 2 listed, faceCount is 3, and asking for face 1 returns true with found false, so
// ReadFontFileFace does not turn to FreeType.
bool LookupSystemFontTable(const std::string& fileKey, std::string& familyName, std::string& styleName,
                           int32_t& styleFlags, int32_t& faceFlags, int32_t faceIndex, int32_t& faceCount,
                           bool& found)
{
    if (s_SystemFontTable == nullptr)
        return false;
    BuildSystemFontTable(*s_SystemFontTable);
    const auto file = s_SystemFontTable->GetFiles().find(fileKey);
    if (file == s_SystemFontTable->GetFiles().end() || file->second.empty())
        return false;
    faceCount = file->second.rbegin()->first + 1;
    const auto face = file->second.find(faceIndex);
    if (face == file->second.end())
    {
        found = false;
        return true;
    }
    familyName = face->second.familyName;
    styleName = face->second.styleName;
    styleFlags = face->second.styleFlags;
    faceFlags = face->second.faceFlags;
    found = true;
    return true;
}

bool ReadFontFileFace(const std::string& path, std::string& familyName, std::string& styleName, int32_t& styleFlags,
                      int32_t& faceFlags, int32_t faceIndex, int32_t& faceCount)
{
    const std::string fileKey = DeletePathNameExtension(GetLastPathNameComponent(path));
    bool found = false;
    if (LookupSystemFontTable(fileKey, familyName, styleName, styleFlags, faceFlags, faceIndex, faceCount, found))
        return found;
    FT_Library library = GetFontLibrary();
    FT_Face face = nullptr;
    if (library == nullptr || FT_New_Face(library, path.c_str(), FT_Long(faceIndex), &face) != 0)
        return false;
    // Set before the family name is checked, so a nameless face 0 does not hide the faces after
    // it.
    faceCount = int32_t(face->num_faces);
    bool read = false;
    if (face->family_name != nullptr)
    {
        familyName = face->family_name;
        styleName = face->style_name != nullptr ? face->style_name : "";
        // FreeType's flags are wider; the bits that matter fit in 32.
        styleFlags = int32_t(face->style_flags & 0xFFFF);
        faceFlags = int32_t(face->face_flags & 0x7FFFFFFF);
        read = true;
    }
    // The name strings belong to the face, so they are copied before it is closed.
    FT_Done_Face(face);
    return read;
}

void BuildOSFontFamilyMap()
{
    OSFontFamilyMap*& slot = GetOSFontFamilyMapSlot();
    delete slot;
    slot = new OSFontFamilyMap();
    std::vector<std::string> files;
    ListSystemFontFiles(files);
    for (const std::string& path : files)
    {
        // Reading face 0 sets the real count and so extends the loop; if the file cannot be
        // opened, the count stays 1 and the loop ends.
        int32_t faceCount = 1;
        for (int32_t face = 0; face < faceCount; ++face)
        {
            std::string family, styleName;
            int32_t styleFlags = 0, faceFlags = 0;
            if (!ReadFontFileFace(path, family, styleName, styleFlags, faceFlags, face, faceCount))
                continue;
            // Faces without outlines that scale are left out of the map.
            if ((faceFlags & FT_FACE_FLAG_SCALABLE) == 0)
                continue;
            int32_t style = 0;
            if (styleFlags & FT_STYLE_FLAG_BOLD)
                style |= kFontStyleBold;
            if (styleFlags & FT_STYLE_FLAG_ITALIC)
                style |= kFontStyleItalic;
            FontFaceKey key{family, style};
            auto existing = slot->find(key);
            if (existing == slot->end())
            {
                slot->emplace(std::move(key), OSFontFile{path, face});
                continue;
            }
            if (existing->second.path == path && existing->second.faceIndex == face)
                continue;
            // Faces can share the same bits: a Light face with neither flag is style 0, just like
            // Regular. The first one found stays unless a later one bears the canonical name, so
            // Regular wins over Light in either order.
            if (styleName == kCanonicalStyleNames[style])
                existing->second = OSFontFile{path, face};
        }
    }
}

void DestroyOSFontFamilyMap()
{
    OSFontFamilyMap*& slot = GetOSFontFamilyMapSlot();
    delete slot;
    // Null makes the next FindOSFontFile build the map again.
    slot = nullptr;
}

// The pointer leads into the map, so it is good only until the next build or destroy. Null when no
// file has exactly this family and style.
const OSFontFile* FindOSFontFile(const FontFaceKey& key)
{
    if (GetOSFontFamilyMapSlot() == nullptr)
        BuildOSFontFamilyMap();
    const OSFontFamilyMap& map = *GetOSFontFamilyMapSlot();
    auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
}
