/*
 * Checks the built-in table that names the faces of known system font files by key, without
 * opening them. The OS version selects a band of entries, so the version flags are set before
 * CreateFontLookupTables fills the table, and ProbeTable then asks for face 0 of a key.
 */
#include "Runtime/Fonts/SystemFontTable.h"
#include "tests/Runtime/Fonts/FontTestSupport.h"

namespace
{
struct TableProbe
{
    bool known;
    std::string family;
    int32_t faceFlags;
};

TableProbe ProbeTable(const char* key)
{
    TableProbe probe{false, "", 0};
    std::string style;
    int32_t styleFlags = 0, count = 0;
    bool found = false;
    // The call writes found and has to run before it is read, which && guarantees. A key counts as
    // known only if both are true.
    probe.known = LookupSystemFontTable(key, probe.family, style, styleFlags, probe.faceFlags, 0, count, found) && found;
    return probe;
}
} // namespace

TEST_F(FontFixture, SystemFontTable_EntersTheBandOfTheRunningVersion)
{
    struct Case
    {
        const char* version;
        int band;
        const char* presentKey;
        const char* absentKey;
        int32_t appleGothicFlags;
    };
    // A version takes the highest band that isn't above it: 4.3.5 gives 42, and 9.0 and 12 both
    // give 80. 4.1 lies below the first band, so it gives -1 and an empty table.
    const Case cases[] = {
        {"4.1", -1, nullptr, "Arial", 0},
        {"4.2", 42, "_PO_AcademyEngraved", "AcademyEngraved", 2105},
        {"4.3.5", 42, "_H__PO_ZapfDingbats", "Symbol", 2105},
        {"5.1", 50, "AppleColorEmoji", "AppleColorEmoji@2x", 537},
        {"6.0", 60, "HiraginoKakuGothicProNW6", "AppleColorEmoji", 537},
        {"7.1.2", 70, "Symbol", "AppleSDGothicNeo-Bold", 537},
        {"8.4", 80, "AppleSDGothicNeo-Bold", "HiraginoKakuGothicProNW6", 537},
        {"9.0", 80, "Kohinoor", "_PO_AcademyEngraved", 537},
        {"12", 80, "Arial", "Helvetica", 537},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        SetOSVersionFlags(ComputeOSVersionFlags(c.version));
        CreateFontLookupTables();
        EXPECT_EQ(SelectSystemFontBand(), c.band);
        if (c.presentKey != nullptr)
        {
            EXPECT_TRUE(ProbeTable(c.presentKey).known);
        }
        EXPECT_FALSE(ProbeTable(c.absentKey).known);
        const TableProbe gothic = ProbeTable("AppleGothic");
        EXPECT_EQ(gothic.known, c.band != -1);
        EXPECT_EQ(gothic.faceFlags, c.appleGothicFlags);
        if (c.band == -1)
        {
            EXPECT_TRUE(GetSystemFontTable()->GetFiles().empty());
        }
    }
}

TEST_F(FontFixture, SystemFontTable_SecondBuildChangesNothingAndKeysAreExact)
{
    SetOSVersionFlags(ComputeOSVersionFlags("8.0"));
    CreateFontLookupTables();
    SystemFontTable& table = *GetSystemFontTable();
    BuildSystemFontTable(table);
    const std::size_t files = table.GetFiles().size();
    // The address is kept, not just the values, so that the second build is seen to leave the
    // entry itself in place.
    const SystemFontFaceInfo* kohinoor = &table.GetFiles().at("Kohinoor").at(0);
    BuildSystemFontTable(table);
    EXPECT_EQ(table.GetFiles().size(), files);
    EXPECT_EQ(&table.GetFiles().at("Kohinoor").at(0), kohinoor);
    EXPECT_STREQ(kohinoor->familyName, "Kohinoor Devanagari");
    EXPECT_STREQ(kohinoor->styleName, "Book");
    EXPECT_EQ(kohinoor->faceFlags, 601);
    EXPECT_FALSE(ProbeTable("arial").known);
    EXPECT_FALSE(ProbeTable("Arial ").known);
    for (const auto& file : table.GetFiles())
        for (const auto& face : file.second)
        {
            // Bit 0 is FreeType's flag for a scalable face; the table's flags follow the same
            // layout.
            EXPECT_EQ(face.second.faceFlags & 1, 1) << file.first;
            EXPECT_NE(face.second.familyName, nullptr);
        }
}
