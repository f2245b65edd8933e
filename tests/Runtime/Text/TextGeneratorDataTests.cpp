// Populating a script text generator: output placement and the fit modes,
// over the code font and a dynamic DejaVu font.
#include "Runtime/Text/TextGeneratorData.h"
#include "tests/Runtime/Text/TextTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
class TextGeneratorDataTest : public TextFixture
{
protected:
    void Populate(const std::string& text, int fitMode, int anchor, Vector2f extents, Font* f = nullptr,
                  int fontSize = 0)
    {
        units = TextUnits(text);
        m_Extents = extents;
        PopulateTextGenerator(data, units.data(), int(units.size()), f != nullptr ? f : font,
                              ColorRGBA32(255, 255, 255, 255), fontSize, 0, false, fitMode, anchor, m_Extents,
                              Vector2f(0, 1));
    }

    std::vector<UTF16> units;
    TextGeneratorData data;
    Vector2f m_Extents;
};

TEST_F(TextGeneratorDataTest, Output_FlipsYAndRecordsCharactersAndLines)
{
    Populate("ab\nc", kTextFitNone, 0, Vector2f(100, 100));
    ASSERT_TRUE(data.populated);
    EXPECT_EQ(data.vertexCount, 20);
    ASSERT_EQ(data.characters.size(), 5u);
    EXPECT_EQ(data.characters[1].cursorPosition, Vector2f(10, -0.0f));
    EXPECT_EQ(data.characters[3].cursorPosition, Vector2f(0, -20));
    EXPECT_EQ(data.characters[1].advance, 10.0f);
    ASSERT_EQ(data.lines.size(), 2u);
    EXPECT_EQ(data.lines[1].startCharIdx, 3);
    EXPECT_EQ(data.lines[1].height, 20);
    EXPECT_EQ(data.vertices[6].position.y, -16.0f) << "a glyph hangs downward";
    EXPECT_EQ(data.extents, Vector2f(100, 100));

    // Lower right: the block moves by the width and the vertical slack (100 - 40).
    Populate("ab\nc", kTextFitNone, 8, Vector2f(100, 100));
    EXPECT_EQ(data.characters[0].cursorPosition, Vector2f(80, -60));
}

TEST_F(TextGeneratorDataTest, FitModeOne_TakesTheTextsRoundedSizeAsExtents)
{
    Populate("abc\nd", kTextFitExtents, 0, Vector2f(5, 5));
    ASSERT_TRUE(data.populated);
    EXPECT_EQ(data.extents, Vector2f(30, 40));
    EXPECT_EQ(m_Extents, Vector2f(30, 40));
}

TEST_F(TextGeneratorDataTest, SizingModesOnAStaticFont_ActAsModeZero)
{
    for (int mode : {kTextFitShrink, kTextFitGrow, kTextFitBest})
    {
        Populate("abc", mode, 0, Vector2f(0, 10));
        EXPECT_TRUE(data.populated) << mode;
        EXPECT_EQ(data.characters[1].cursorPosition.x, 10.0f) << mode << ": laid out at the own size";
    }
}

TEST_F(TextGeneratorDataTest, NoFont_LeavesItUnpopulated)
{
    data.populated = true;
    units = TextUnits("a");
    Vector2f extents(10, 10);
    PopulateTextGenerator(data, units.data(), 1, nullptr, ColorRGBA32(0, 0, 0, 255), 0, 0, false, 0, 0, extents,
                          Vector2f(0, 1));
    EXPECT_FALSE(data.populated);
}
} // namespace
