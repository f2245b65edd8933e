#pragma once

#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontHooks.h"
#include "Runtime/Text/TextLayout.h"
#include "Runtime/Utilities/UTF16String.h"
#include "tests/Runtime/GUIElements/GUIElementsTestSupport.h"

#include <optional>
#include <string>
#include <vector>

// The UTF-16 units of an ASCII text.
std::vector<UTF16> TextUnits(const std::string& text);

// A static font built in code: every printable ASCII character but "." (5) advances 10
// and has a 10 x 16 glyph hanging from the pen line (uv: the whole texture),
// line spacing 20, ascent 16, own size 16.
Font* NewCodeFont(MaterialWorld& world);

// The GUI elements' world with the frame counter under the test's control.
class TextFixture : public GUIElementsFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A layout of the text with the code font; extents (0, huge) unless given.
    TextLayoutSettings Settings(const std::vector<UTF16>& units) const;

    Font* font = nullptr;
    static int s_Frame;
    // The fonts' link to the test's frame counter.
    std::optional<FontLink> fontLink;
};
