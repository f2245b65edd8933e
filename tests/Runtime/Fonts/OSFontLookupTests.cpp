/*
 * Checks how font files in a folder become a map from family and style to a path and face index.
 * The tests fill m_FontFolder with copies of real fonts, a collection built by MakeCollection or
 * bytes that are no font, and then look faces up through FindFile. The first lookup builds the map
 * from what the folder holds at that moment, so files must be written before it; after later
 * changes BuildOSFontFamilyMap has to be called.
 */
#include "Runtime/Fonts/SystemFontTable.h"
#include "tests/Runtime/Fonts/FontTestSupport.h"

#include <filesystem>
#include <fstream>

namespace
{
void WriteBytesFile(const std::string& path, const std::vector<char>& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), std::streamsize(bytes.size()));
}

// Overwrites four bytes already in the vector, highest first: 0x00010000 becomes 00 01 00 00. The
// vector doesn't grow.
void PutBigEndian32(std::vector<char>& bytes, std::size_t at, UInt32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (24 - 8 * i)) & 0xFF);
}

UInt32 GetBigEndian32(const std::vector<char>& bytes, std::size_t at)
{
    UInt32 value = 0;
    // The cast to UInt8 matters where char is signed: a byte of 0x80 or more would extend its sign
    // and set the higher bits.
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | UInt8(bytes[at + i]);
    return value;
}

// A collection file: a "ttcf" header naming each font, each font copied
// whole behind it with its table offsets moved to count from the file's start.
std::vector<char> MakeCollection(const std::vector<std::vector<char>>& fonts)
{
    // Twelve bytes of fixed header and one 4-byte offset per font: two fonts give 20 bytes, so the
    // first font starts at 20.
    std::vector<char> out(12 + 4 * fonts.size(), 0);
    std::memcpy(out.data(), "ttcf", 4);
    PutBigEndian32(out, 4, 0x00010000u);
    PutBigEndian32(out, 8, UInt32(fonts.size()));
    for (std::size_t i = 0; i < fonts.size(); ++i)
    {
        while (out.size() % 4 != 0)
            out.push_back(0);
        const UInt32 base = UInt32(out.size());
        PutBigEndian32(out, 12 + 4 * i, base);
        std::vector<char> font = fonts[i];
        const int tables = (UInt8(font[4]) << 8) | UInt8(font[5]);
        for (int t = 0; t < tables; ++t)
        {
            // Table records of 16 bytes follow the 12-byte font header, with the table's offset at
            // byte 8 of each. With a base of 20, a table at 300 in the single font is at 320 here.
            const std::size_t record = 12 + 16 * std::size_t(t);
            PutBigEndian32(font, record + 8, GetBigEndian32(font, record + 8) + base);
        }
        out.insert(out.end(), font.begin(), font.end());
    }
    return out;
}

void CopyDejaVu(const std::string& folder, const char* source, const std::string& name)
{
    WriteBytesFile(folder + "/" + name, ReadFontFile(DejaVuPath(source)));
}

const OSFontFile* FindFile(const char* family, int style)
{
    return FindOSFontFile({family, style});
}
} // namespace

TEST_F(FontFixture, FamilyMap_ReadsEveryFaceOfACollectionFile)
{
    WriteBytesFile(m_FontFolder + "/Pair.ttc", MakeCollection({ReadFontFile(DejaVuPath("DejaVuSans.ttf")),
                                                               ReadFontFile(DejaVuPath("DejaVuSans-Bold.ttf"))}));
    // No map was built by hand: this lookup reads the folder. Both faces share one path, and the
    // face index tells them apart by their order in the collection.
    const OSFontFile* regular = FindFile("DejaVu Sans", 0);
    const OSFontFile* bold = FindFile("DejaVu Sans", kFontStyleBold);
    ASSERT_NE(regular, nullptr);
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(regular->path, m_FontFolder + "/Pair.ttc");
    EXPECT_EQ(regular->faceIndex, 0);
    EXPECT_EQ(bold->faceIndex, 1);
    // Keys are exact.
    EXPECT_EQ(FindFile("dejavu sans", 0), nullptr);
    EXPECT_EQ(FindFile("DejaVu Sans", kFontStyleItalic), nullptr);
}

TEST_F(FontFixture, FamilyMap_ACanonicalStyleNameTakesThePlaceOthersKeepTheFirst)
{
    struct Case
    {
        const char* first;
        const char* second;
        const char* family;
        int style;
        const char* winner;
    };
    // In each case both files claim the same family and style, and A.ttf comes first in path
    // order. B.ttf wins when its style name is canonical and the one in A.ttf isn't.
    const Case cases[] = {
        {"DejaVuSansCondensed-Bold.ttf", "DejaVuSans-Bold.ttf", "DejaVu Sans", kFontStyleBold, "B.ttf"},
        {"DejaVuSans-Bold.ttf", "DejaVuSansCondensed-Bold.ttf", "DejaVu Sans", kFontStyleBold, "A.ttf"},
        // "ExtraLight" and "Book" are neither canonical: the first in path order stays.
        {"DejaVuSans-ExtraLight.ttf", "DejaVuSans.ttf", "DejaVu Sans", 0, "A.ttf"},
        {"DejaVuSerifCondensed-Italic.ttf", "DejaVuSerif-Italic.ttf", "DejaVu Serif", kFontStyleItalic, "B.ttf"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.first);
        std::filesystem::remove_all(m_FontFolder);
        CopyDejaVu(m_FontFolder, c.first, "A.ttf");
        CopyDejaVu(m_FontFolder, c.second, "B.ttf");
        // The map of the previous case is still there and names files that were just replaced, so
        // it is built again.
        BuildOSFontFamilyMap();
        const OSFontFile* file = FindFile(c.family, c.style);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->path, m_FontFolder + "/" + c.winner);
    }
}

TEST_F(FontFixture, FontFiles_OnlyFontExtensionsInAnyCaseAreListed)
{
    const std::vector<char> sans = ReadFontFile(DejaVuPath("DejaVuSans.ttf"));
    for (const char* name : {"a.TTF", "b.ttc", "c.OtF", "d.dfont", "e.ttf.bak", "f.txt", "g"})
        WriteBytesFile(m_FontFolder + "/" + name, sans);
    // The old content has to vanish: the function replaces the list instead of adding to it.
    std::vector<std::string> paths{"stale"};
    ListSystemFontFiles(paths);
    std::vector<std::string> expected;
    for (const char* name : {"a.TTF", "b.ttc", "c.OtF", "d.dfont"})
        expected.push_back(m_FontFolder + "/" + name);
    EXPECT_EQ(paths, expected);

    // A missing folder lists nothing and gives an empty map.
    SetSystemFontFolder(m_FontFolder + "/missing");
    ListSystemFontFiles(paths);
    EXPECT_TRUE(paths.empty());
    EXPECT_EQ(FindFile("DejaVu Sans", 0), nullptr);
    ASSERT_NE(GetOSFontFamilyMapSlot(), nullptr);
    EXPECT_TRUE(GetOSFontFamilyMapSlot()->empty());
}

TEST_F(FontFixture, FamilyMap_KnownFileKeysAreAnsweredByTheTableWithoutOpeningTheFile)
{
    // These bytes are no font: only the table can name their faces.
    const std::vector<char> notAFont(64, 'z');
    WriteBytesFile(m_FontFolder + "/Arial.ttf", notAFont);
    WriteBytesFile(m_FontFolder + "/ArialItalic.ttf", notAFont);
    WriteBytesFile(m_FontFolder + "/Unknown.ttf", notAFont);
    const OSFontFile* arial = FindFile("Arial", 0);
    ASSERT_NE(arial, nullptr);
    EXPECT_EQ(arial->path, m_FontFolder + "/Arial.ttf");
    ASSERT_NE(FindFile("Arial", kFontStyleItalic), nullptr);
    // Arial and ArialItalic, one face each. Unknown.ttf has no table key and can't be parsed, so
    // it adds nothing.
    EXPECT_EQ(GetOSFontFamilyMapSlot()->size(), 2u);

    std::string family = "before", styleName;
    int32_t styleFlags = -1, faceFlags = -1, count = 0;
    // A face the table lacks for a known file: not read, the outputs kept.
    EXPECT_FALSE(ReadFontFileFace(m_FontFolder + "/Arial.ttf", family, styleName, styleFlags, faceFlags, 1, count));
    EXPECT_EQ(family, "before");
    EXPECT_EQ(count, 1);
    // An unknown file is opened with FreeType.
    EXPECT_TRUE(ReadFontFileFace(DejaVuPath("DejaVuSansMono-Bold.ttf"), family, styleName, styleFlags, faceFlags, 0,
                                 count));
    EXPECT_EQ(family, "DejaVu Sans Mono");
    EXPECT_EQ(styleName, "Bold");
    // FreeType's own flag values: 2 in the style flags is bold, and bit 0 of the face flags marks
    // a scalable face.
    EXPECT_EQ(styleFlags, 2);
    EXPECT_EQ(faceFlags & 1, 1);
}

TEST_F(FontFixture, DefaultFallbackFamilies_AreElevenNamesFilledOnce)
{
    const std::vector<std::string>& first = GetDefaultFallbackFamilies();
    ASSERT_EQ(first.size(), 11u);
    EXPECT_EQ(first.front(), "Arial");
    EXPECT_EQ(first.back(), "LastResort");
    // A second call that appended the names again would give 22.
    EXPECT_EQ(GetDefaultFallbackFamilies().size(), 11u);
}
