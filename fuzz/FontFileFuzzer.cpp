// Reads arbitrary bytes as the font file of a dynamic font asset: the font
// opens its face from them with FreeType as it does after loading, then
// places the glyphs of a text in its texture (the asset's own) at several
// sizes and styles.
// Only the font's own file is searched (the system's fonts are left out, so
// that every run reads the input alone). A glyph's place must lie inside the
// texture.
#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontBackend.h"
#include "Runtime/Fonts/FontTypes.h"
#include "Runtime/Fonts/OSFontLookup.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/Object.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace
{
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

bool SetUp()
{
    InitializeObjectRegistry();
    Font::ClassRegistrationStub();
    Texture::ClassRegistrationStub();
    Texture2D::ClassRegistrationStub();
    Object::RegisterAllClasses();
    Object::InitializeAllClasses();
    delete GetOSFontFamilyMapSlot();
    GetOSFontFamilyMapSlot() = new OSFontFamilyMap();
    return true;
}

void Delete(Object* object)
{
    ObjectRegistryLock lock;
    Object::DeleteObject(object);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool s_Ready = SetUp();
    (void)s_Ready;
    // The texture the asset brings for its glyphs, sized anew by each font.
    static Texture2D* s_Texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    auto* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemFont, ObjectCreationMode::CreateDefault));
    font->Reset();
    font->m_ConvertCase = kDynamicFont;
    font->m_FontSize = 16;
    font->m_FontNames = {"Fuzz"};
    font->m_FontData.assign(data, data + size);
    font->m_Texture = s_Texture;
    font->AwakeAfterLoad(kDidLoadFromDisk);

    const std::vector<UInt16> text = {'A', 'g', 0x4E2D, ' ', 'z', 0xD83D, 0xDE00};
    const struct
    {
        int size;
        int style;
    } requests[] = {{0, 0}, {7, kFontStyleBold}, {48, kFontStyleItalic}, {1, kFontStyleBold | kFontStyleItalic}};
    for (const auto& request : requests)
    {
        font->RequestCharacters(text.data(), int(text.size()), request.size, request.style, {});
        for (UInt16 character : text)
        {
            Rectf vert, uv;
            bool flipped = false;
            font->LookupCharacter(character, request.size, unsigned(request.style), vert, uv, flipped);
            Check(std::isfinite(vert.x) && std::isfinite(vert.y) && std::isfinite(vert.width) &&
                  std::isfinite(vert.height));
            Check(uv.x >= 0.0f && uv.y >= 0.0f && uv.x + uv.width <= 1.0001f && uv.y + uv.height <= 1.0001f);
        }
    }
    Delete(font);
    return 0;
}
