/*
 * Stores a text asset's bytes and falls back to plain low bytes when the text is not valid UTF-8.
 */
#include "Runtime/objects/TextAsset.h"

#include "Runtime/foundation/strings/UTF8Validation.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// The highest byte kept from text that is not valid UTF-8.
constexpr unsigned char kHighestKeptByte = 0x7E;
} // namespace

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(TextAsset)

TextAsset::TextAsset(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}

TextAsset::~TextAsset() = default;

bool TextAsset::SetScriptText(const std::string& text, bool keepAsIs)
{
    m_Script = text;
    if (keepAsIs || IsValidUTF8(text.data(), text.size()))
        return true;
    EngineString kept;
    kept.reserve(text.size());
    // Filters the whole text, not just its broken part: valid multi-byte characters are lost too,
    // so the bytes 61 C3 A9 FF 62 become "ab".
    for (const char byte : text)
        if (static_cast<unsigned char>(byte) <= kHighestKeptByte)
            kept.push_back(byte);
    m_Script = kept;
    return true;
}

const std::string& TextAsset::GetScriptClassName() const
{
    static const std::string s_Empty;
    return s_Empty;
}
