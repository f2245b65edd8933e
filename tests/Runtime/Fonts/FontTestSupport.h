#pragma once

#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Fonts/FontHooks.h"
#include "Runtime/Fonts/OSFontLookup.h"
#include "Runtime/PlatformIOS/OSVersionFlags.h"
#include "tests/Runtime/graphics/textures/TextureTestSupport.h"

#include <optional>
#include <string>
#include <vector>

// The DejaVu fonts of the Debian package, the tests' font data.
std::string DejaVuPath(const char* fileName);
std::vector<char> ReadFontFile(const std::string& path);
// The UTF-16 units of an ASCII text.
std::vector<UInt16> Units(const char* text);

// Texture and font classes registered, the font back end running with an
// empty system font folder, the frame counter under the test's control.
class FontFixture : public ObjectModelFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A dynamic font over the data with a fresh texture, loaded as from a file.
    Font* NewDynamicFont(const std::vector<char>& data, int fontSize, std::vector<std::string> names = {"Test"});
    // A static font with no characters.
    Font* NewStaticFont(int fontSize = 16);
    static CharacterInfo Entry(UInt32 index, float advance, int size = 0, unsigned style = 0);

    Texture2D* NewTexture(int width, int height, TextureFormat format);

    static int s_Frame;
    std::string m_FontFolder;
    TextureRecordingDevice device;
    // The fonts' services: the test's frame counter; a test may link more.
    std::optional<FontLink> fontLink;

private:
    GraphicsCapabilities m_SavedCaps;
};
