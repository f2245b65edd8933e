// Populating a script text generator: output placement and the fit modes,
// over the code font and a dynamic DejaVu font.
#include "Runtime/Text/TextGeneratorData.h"
#include "tests/Runtime/Text/TextTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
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

#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Fonts/OSFontLookup.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/textures/Texture2D.h"

#include <fstream>
#include <iterator>

namespace
{
// The sizing modes over DejaVu Sans as a dynamic font of size 16, its glyphs
// rendered into the texture's CPU image.
class TextGeneratorSizingTest : public TextGeneratorDataTest
{
protected:
    void SetUp() override
    {
        TextGeneratorDataTest::SetUp();
        m_SavedMaxTexture = GetGraphicsCaps().maxTextureSize;
        GetGraphicsCaps().maxTextureSize = 4096;
        SetSystemFontFolder("/nonexistent-system-fonts");
        InitializeFontBackend();
        std::ifstream file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        dynamicFont = NewObject<Font>();
        dynamicFont->m_ConvertCase = kDynamicFont;
        dynamicFont->m_FontSize = 16;
        // DejaVu Sans's line metrics at 16 pixels, as the sample data reads them from the face.
        dynamicFont->m_LineSpacing = 19.0f;
        dynamicFont->m_Ascent = 15.0f;
        dynamicFont->m_FontData.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        dynamicFont->m_FontNames = {"Test"};
        dynamicFont->m_Texture = NewObject<Texture2D>();
        dynamicFont->AwakeAfterLoad(3);
        ASSERT_FALSE(dynamicFont->m_FontData.empty());
    }
    void TearDown() override
    {
        DeleteAllLiveObjects();
        CleanupFontBackend();
        SetSystemFontFolder(kDefaultSystemFontFolder);
        GetGraphicsCaps().maxTextureSize = m_SavedMaxTexture;
        TextGeneratorDataTest::TearDown();
    }

    // The advance of 'a' in the populated output: it grows with the size laid out.
    float AdvanceOfA() const { return data.characters.empty() ? 0.0f : data.characters[0].advance; }

    Font* dynamicFont = nullptr;
    int m_SavedMaxTexture = 0;
};

TEST_F(TextGeneratorSizingTest, ShrinkThatNeverFits_EndsUnpopulated)
{
    data.populated = true;
    Populate("aaaa", kTextFitShrink, 0, Vector2f(100, 0.5f), dynamicFont, 16);
    EXPECT_FALSE(data.populated);
}

TEST_F(TextGeneratorSizingTest, Shrink_StopsAtTheFirstSizeWhoseLinesFit)
{
    Populate("aaaa", kTextFitNone, 0, Vector2f(1000, 1000), dynamicFont, 16);
    const float at16 = AdvanceOfA();
    const float lineAt16 = dynamicFont->LineSpacingForSize(16);
    // Room for a line of about half the height: the size comes down.
    Populate("aaaa", kTextFitShrink, 0, Vector2f(1000, std::floor(lineAt16 / 2)), dynamicFont, 16);
    ASSERT_TRUE(data.populated);
    EXPECT_LT(AdvanceOfA(), at16);
    EXPECT_GT(AdvanceOfA(), 0.0f);
}

TEST_F(TextGeneratorSizingTest, GrowAndBestFit_FindTheLargestSizeThatFits)
{
    Populate("aaaa", kTextFitNone, 0, Vector2f(1000, 1000), dynamicFont, 16);
    const float at16 = AdvanceOfA();
    const Vector2f room(1000, std::floor(dynamicFont->LineSpacingForSize(32)));
    Populate("aaaa", kTextFitGrow, 0, room, dynamicFont, 16);
    ASSERT_TRUE(data.populated);
    const float grown = AdvanceOfA();
    EXPECT_GT(grown, at16);
    Populate("aaaa", kTextFitBest, 0, room, dynamicFont, 16);
    ASSERT_TRUE(data.populated);
    EXPECT_EQ(AdvanceOfA(), grown) << "best fit grows to the same size";
    // Best fit from too large a size shrinks instead.
    Populate("aaaa", kTextFitBest, 0, room, dynamicFont, 60);
    ASSERT_TRUE(data.populated);
    EXPECT_EQ(AdvanceOfA(), grown);
}

TEST_F(TextGeneratorSizingTest, GrowingWithoutBound_StopsAtTheLargestGlyphSize)
{
    // An empty text fits at every size: the growth ends at the glyph renderer's limit.
    Populate("", kTextFitGrow, 0, Vector2f(0, std::numeric_limits<float>::max()), dynamicFont, 16);
    EXPECT_TRUE(data.populated);
}
} // namespace
