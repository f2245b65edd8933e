/*
 * Builds what the text tests share: a font with round metrics, so that expected positions can be
 * worked out by hand, and a frame counter that a test sets itself. SetUp links the counter to the
 * fonts before it makes the font, and TearDown undoes this in reverse.
 */
#include "tests/Runtime/Text/TextTestSupport.h"

#include "Runtime/Fonts/FontHooks.h"
#include "Runtime/Text/TextMeshGenerator.h"

#include <limits>

int TextFixture::s_Frame = 1;

// Each byte becomes one unit, which is right for ASCII only.
std::vector<UTF16> TextUnits(const std::string& text)
{
    return std::vector<UTF16>(text.begin(), text.end());
}

Font* NewCodeFont(MaterialWorld& world)
{
    Font* font = world.New<Font>();
    font->Reset();
    font->m_FontSize = 16;
    font->m_LineSpacing = 20.0f;
    font->m_Ascent = 16.0f;
    for (UInt32 c = 32; c < 127; ++c)
        font->AddCharacterEntry(Rectf(0, 0, 1, 1), Rectf(0, 0, c == '.' ? 5.0f : 10.0f, -16), c == '.' ? 5.0f : 10.0f, c,
                                false, 0, 0);
    return font;
}

void TextFixture::SetUp()
{
    GUIElementsFixture::SetUp();
    s_Frame = 1;
    FontHooks hooks;
    hooks.frameCounter = [] { return s_Frame; };
    fontLink.emplace(hooks);
    font = NewCodeFont(world);
}

void TextFixture::TearDown()
{
    // Cached entries outlive a test, so they go before the world is torn down.
    FlushTextMeshCache();
    fontLink.reset();
    GUIElementsFixture::TearDown();
}

TextLayoutSettings TextFixture::Settings(const std::vector<UTF16>& units) const
{
    TextLayoutSettings s;
    s.text = units.data();
    s.length = int(units.size());
    s.font = font;
    // A width of 0 means no wrapping.
    s.extents = Vector2f(0.0f, std::numeric_limits<float>::max());
    return s;
}
