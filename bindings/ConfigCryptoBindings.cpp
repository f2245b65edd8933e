// Natives of the game's ConfigCrypto: Base64 decoding of a local
// configuration copy straight from the file's bytes. Only the plain form is
// taken (the 64 letters, no white space, '=' padding to whole groups, the
// unused bits zero); the managed side hands anything else to the runtime's
// decoder, so its results and errors stay the runtime's.
#include "bindings/CoreBindings.h"

#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingExceptions.h"

#include <mono/metadata/object.h>

#include <array>
#include <cstdint>

namespace
{
constexpr uint8_t kNotALetter = 0xFF;

constexpr std::array<uint8_t, 256> LetterValues()
{
    std::array<uint8_t, 256> values{};
    for (uint8_t& value : values)
        value = kNotALetter;
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        values[static_cast<uint8_t>(letters[i])] = static_cast<uint8_t>(i);
    return values;
}

constexpr std::array<uint8_t, 256> kLetterValues = LetterValues();

// True when the first length bytes of text are plain Base64 of exactly the
// output's length, decoded into it; false, with the output partly written,
// otherwise.
MonoBoolean ConfigCrypto_DecodePlainBase64(MonoArray* text, int32_t length, MonoArray* output)
{
    if (text == nullptr || output == nullptr)
        RaiseNullReferenceException("DecodePlainBase64");
    if (length < 0 || length > GetScriptingArrayLength(text))
        RaiseArgumentException("DecodePlainBase64: %d bytes do not fit the text", static_cast<int>(length));
    if (length % 4 != 0)
        return false;
    const int64_t outputLength = GetScriptingArrayLength(output);
    const uint8_t* in = length > 0 ? static_cast<const uint8_t*>(GetScriptingArrayElementPtr(text, 0, 1)) : nullptr;
    uint8_t* out = outputLength > 0 ? static_cast<uint8_t*>(GetScriptingArrayElementPtr(output, 0, 1)) : nullptr;
    int padding = 0;
    if (length > 0 && in[length - 1] == '=')
        padding = in[length - 2] == '=' ? 2 : 1;
    if (int64_t(length) / 4 * 3 - padding != outputLength)
        return false;
    int64_t written = 0;
    for (int32_t at = 0; at < length; at += 4)
    {
        const bool last = at + 4 == length;
        const uint32_t a = kLetterValues[in[at]];
        const uint32_t b = kLetterValues[in[at + 1]];
        const uint32_t c = last && padding == 2 ? 0 : kLetterValues[in[at + 2]];
        const uint32_t d = last && padding >= 1 ? 0 : kLetterValues[in[at + 3]];
        if (a > 63 || b > 63 || c > 63 || d > 63)
            return false;
        const uint32_t group = (a << 18) | (b << 12) | (c << 6) | d;
        if (last && padding > 0)
        {
            // The bits the padding leaves unused are zero in the plain form.
            if ((padding == 2 && (group & 0xFFFF) != 0) || (padding == 1 && (group & 0xFF) != 0))
                return false;
            out[written++] = static_cast<uint8_t>(group >> 16);
            if (padding == 1)
                out[written++] = static_cast<uint8_t>(group >> 8);
            break;
        }
        out[written++] = static_cast<uint8_t>(group >> 16);
        out[written++] = static_cast<uint8_t>(group >> 8);
        out[written++] = static_cast<uint8_t>(group);
    }
    return true;
}
} // namespace

void RegisterConfigCryptoBindings()
{
    // A class of the game, outside any namespace.
    AddInternalCall("ConfigCrypto::DecodePlainBase64", reinterpret_cast<const void*>(&ConfigCrypto_DecodePlainBase64));
}
