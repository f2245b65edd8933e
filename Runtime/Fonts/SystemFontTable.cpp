/*
 * Copies built-in font face data for the running iOS version into a SystemFontTable.
 * SelectSystemFontBand turns the version flags into a band number, BuildSystemFontTable picks the
 * matching row array, and EnterRows files its rows by file key and face index. Without a band the
 * table stays empty.
 */
#include "Runtime/Fonts/SystemFontTable.h"

#include "Runtime/PlatformIOS/OSVersionFlags.h"

#include <iterator>

namespace
{
// One face in flat form. The strings are literals, so the pointers copied into the table stay
// valid for the life of the process.
struct SystemFontRow
{
    const char* fileKey;
    int32_t faceIndex;
    const char* familyName;
    const char* styleName;
    int32_t styleFlags;
    int32_t faceFlags;
};

// Only files whose every face is known are listed: a file left out is read
// with FreeType, which reports the truth for whatever file is present, while
// a file listed with some faces missing would have those faces skipped.
#define NEXIL_SHARED_ROWS                                                                                              \
    {"Arial", 0, "Arial", "Regular", 0, 2137}, {"ArialItalic", 0, "Arial", "Italic", 1, 2137},                         \
        {"ArialBoldItalic", 0, "Arial", "Bold Italic", 3, 2137},                                                       \
        {"CourierNew", 0, "Courier New", "Regular", 0, 2079}, {"CourierNewBold", 0, "Courier New", "Bold", 2, 2077},   \
        {"Fallback", 0, ".PhoneFallback", "Regular", 0, 2073}, {"LastResort", 0, ".LastResort", "Regular", 0, 2073}

// The shared rows end without a comma, so each band adds one after the macro. Style flags are kept
// apart from the style name: "W6" carries 2, as Bold does in the shared rows.
const SystemFontRow kBand42[] = {
    NEXIL_SHARED_ROWS,
    {"_PO_AcademyEngraved", 0, "Academy Engraved LET", "Plain", 0, 2073},
    {"AppleColorEmoji", 0, "Apple Color Emoji", "Regular", 0, 2073},
    {"AppleGothic", 0, "AppleGothic", "Regular", 0, 2105},
    {"HiraginoKakuGothicProNW6", 0, "Hiragino Kaku Gothic ProN", "W6", 2, 57},
    {"_H__PO_ZapfDingbats", 0, "Zapf Dingbats", "Regular", 0, 2073},
};

// The same key can hold other data in another band: AppleGothic has face flags 2105 in band 42 but
// 537 here. Such rows cannot move to the shared list.
const SystemFontRow kBand50[] = {
    NEXIL_SHARED_ROWS,
    {"AcademyEngraved", 0, "Academy Engraved LET", "Plain", 0, 2073},
    {"AppleColorEmoji", 0, "Apple Color Emoji", "Regular", 0, 2105},
    {"AppleGothic", 0, "AppleGothic", "Regular", 0, 537},
    {"HiraginoKakuGothicProNW6", 0, "Hiragino Kaku Gothic ProN", "W6", 2, 57},
};

// The emoji font's key gains "@2x" from this band on. Keys must match the file name exactly, so
// the two spellings are different files.
const SystemFontRow kBand60[] = {
    NEXIL_SHARED_ROWS,
    {"AcademyEngraved", 0, "Academy Engraved LET", "Plain", 0, 2073},
    {"AppleColorEmoji@2x", 0, "Apple Color Emoji", "Regular", 0, 2105},
    {"AppleGothic", 0, "AppleGothic", "Regular", 0, 537},
    {"HiraginoKakuGothicProNW6", 0, "Hiragino Kaku Gothic ProN", "W6", 2, 57},
    {"Symbol", 0, "Symbol", "Regular", 0, 2075},
};

// HiraginoKakuGothicProNW6 is no longer listed from here on.
const SystemFontRow kBand70[] = {
    NEXIL_SHARED_ROWS,
    {"AcademyEngraved", 0, "Academy Engraved LET", "Plain", 0, 2073},
    {"AppleColorEmoji@2x", 0, "Apple Color Emoji", "Regular", 0, 2105},
    {"AppleGothic", 0, "AppleGothic", "Regular", 0, 537},
    {"Symbol", 0, "Symbol", "Regular", 0, 2075},
};

// Also serves every later system version, since its band has no upper bound.
const SystemFontRow kBand80[] = {
    NEXIL_SHARED_ROWS,
    {"AcademyEngraved", 0, "Academy Engraved LET", "Plain", 0, 2073},
    {"AppleColorEmoji@2x", 0, "Apple Color Emoji", "Regular", 0, 2105},
    {"AppleGothic", 0, "AppleGothic", "Regular", 0, 537},
    {"AppleSDGothicNeo-Bold", 0, "Apple SD Gothic Neo", "Bold", 0, 57},
    {"Kohinoor", 0, "Kohinoor Devanagari", "Book", 0, 601},
    {"Symbol", 0, "Symbol", "Regular", 0, 2075},
};

#undef NEXIL_SHARED_ROWS

template <std::size_t N> void EnterRows(SystemFontTable& table, const SystemFontRow (&rows)[N])
{
    for (const SystemFontRow& row : rows)
    {
        // Both lookups create what is absent, so faces of one file gather under one key. A
        // repeated key and index would overwrite the earlier row.
        SystemFontFaceInfo& face = table.GetFiles()[row.fileKey][row.faceIndex];
        face.familyName = row.familyName;
        face.styleName = row.styleName;
        face.styleFlags = row.styleFlags;
        face.faceFlags = row.faceFlags;
    }
}
} // namespace

// With the 4.2 and 5.0 flags set and the 6.0 flag clear, the first test fails on its upper bound
// and the second returns 50.
int SelectSystemFontBand()
{
    const OSVersionFlags& flags = GetOSVersionFlags();
    if (flags.isAtLeastIOS42 && !flags.isAtLeastIOS50)
        return 42;
    if (flags.isAtLeastIOS50 && !flags.isAtLeastIOS60)
        return 50;
    if (flags.isAtLeastIOS60 && !flags.isAtLeastIOS70)
        return 60;
    if (flags.isAtLeastIOS70 && !flags.isAtLeastIOS80)
        return 70;
    if (flags.isAtLeastIOS80)
        return 80;
    return -1;
}

void BuildSystemFontTable(SystemFontTable& table)
{
    // A table with any entry is left as it is, so repeated calls do not enter the rows again.
    if (!table.GetFiles().empty())
        return;
    switch (SelectSystemFontBand())
    {
    case 42: EnterRows(table, kBand42); break;
    case 50: EnterRows(table, kBand50); break;
    case 60: EnterRows(table, kBand60); break;
    case 70: EnterRows(table, kBand70); break;
    case 80: EnterRows(table, kBand80); break;
    // Band -1 ends here and enters nothing.
    default: break;
    }
}
