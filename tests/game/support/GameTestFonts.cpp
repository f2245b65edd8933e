/*
 * Builds a dynamic font object from a font file on disk for test scripts. The class registration
 * has to come before NewDynamicFont can create a Font; the call then reads the file, fills the
 * font's fields, links a new texture and the caller's material, and wakes the font last.
 */
#include "tests/game/support/GameTestFonts.h"

#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/FontTypes.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "bindings/ScriptingObjectConversion.h"
#include "tests/support/enginehost/EngineHost.h"

#include <mono/metadata/object.h>

#include <fstream>
#include <iterator>
#include <string>

namespace
{
// A dynamic font of the file's glyphs at its own size, under the system font
// name given, its texture the main texture of the material (which becomes the
// font's material); null when the file cannot be read.
MonoObject* TestFonts_NewDynamicFont(MonoString* path, MonoString* name, int size, MonoObject* materialObject)
{
    char* pathText = mono_string_to_utf8(path);
    std::ifstream file(pathText, std::ios::binary);
    mono_free(pathText);
    // The extra parentheses around the first iterator stop this line from being parsed as a
    // function declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // An empty file ends here as well, before any engine object has been made.
    if (bytes.empty())
        return nullptr;
    char* nameText = mono_string_to_utf8(name);
    const std::string fontName = nameText;
    mono_free(nameText);

    auto* font = static_cast<Font*>(EngineHost::NewLooseObject(Font::kClassID));
    font->SetName(fontName.c_str());
    font->m_ConvertCase = kDynamicFont;
    font->m_FontSize = size;
    font->m_FontData = std::move(bytes);
    font->m_FontNames = {fontName};
    auto* texture = static_cast<Texture2D*>(EngineHost::NewLooseObject(Texture2D::kClassID));
    font->m_Texture = texture;
    // Without a material the font still gets its texture, but m_DefaultMaterial is left as it was
    // created.
    if (Material* material = Bindings::ScriptingObjectToObject<Material>(materialObject))
    {
        material->SetTexture(Prismal::FastPropertyName("_MainTex").index, texture);
        font->m_DefaultMaterial = material;
    }
    // Runs after the fields are set, so that waking sees the font data, names, size and texture.
    font->AwakeAfterLoad(kDefaultAwakeFromLoad);
    return GetScriptingWrapper(font);
}
} // namespace

void RegisterGameTestFontClasses()
{
    Font::ClassRegistrationStub();
}

void RegisterGameTestFontHooks()
{
    AddInternalCall("TestFonts::NewDynamicFont", reinterpret_cast<const void*>(&TestFonts_NewDynamicFont));
}
