// Natives of the game's DesCbcDecryptor: the cipher's block loop. The
// managed class builds the round keys and the combined substitution tables
// and checks the padding; the loop over a configuration file's blocks is the
// part that costs, and here it runs without the runtime's bounds checks.
#include "bindings/CoreBindings.h"

#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingExceptions.h"

#include <cstdint>

namespace
{
constexpr int kBlockBytes = 8;
constexpr int kRoundKeyWords = 16 * 2;
constexpr int kSubstitutionWords = 8 * 64;

uint64_t ReadBigEndian(const uint8_t* bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < kBlockBytes; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

void WriteBigEndian(uint8_t* bytes, uint64_t value)
{
    for (int i = kBlockBytes - 1; i >= 0; --i)
    {
        bytes[i] = static_cast<uint8_t>(value);
        value >>= 8;
    }
}

// A block is read big-endian, so bit 1 of the standard is the most
// significant bit. The round keys come in decryption order, two words each:
// a key's even six-bit groups at bits 26, 18, 10 and 2, then its odd ones.
// The substitution tables give, per box and six-bit input, the box's output
// through the round's permutation.
uint64_t DecryptBlock(uint64_t block, const uint32_t* keys, const uint32_t* sp)
{
    uint32_t l = static_cast<uint32_t>(block >> 32);
    uint32_t r = static_cast<uint32_t>(block);
    uint32_t t;
    // The initial permutation as five exchanges of bit groups between the halves.
    t = ((l >> 4) ^ r) & 0x0F0F0F0Fu; r ^= t; l ^= t << 4;
    t = ((l >> 16) ^ r) & 0x0000FFFFu; r ^= t; l ^= t << 16;
    t = ((r >> 2) ^ l) & 0x33333333u; l ^= t; r ^= t << 2;
    t = ((r >> 8) ^ l) & 0x00FF00FFu; l ^= t; r ^= t << 8;
    t = ((l >> 1) ^ r) & 0x55555555u; r ^= t; l ^= t << 1;
    for (int at = 0; at < kRoundKeyWords; at += 2)
    {
        // The expansion's group i is bits 4i to 4i + 5 of R, bit 0 being bit
        // 32: R rotated right by one holds the even groups where the round
        // key has them, R rotated left by three the odd ones.
        const uint32_t a = ((r >> 1) | (r << 31)) ^ keys[at];
        const uint32_t b = ((r << 3) | (r >> 29)) ^ keys[at + 1];
        const uint32_t f = sp[a >> 26] ^ sp[128 + ((a >> 18) & 0x3F)] ^ sp[256 + ((a >> 10) & 0x3F)] ^
                           sp[384 + ((a >> 2) & 0x3F)] ^ sp[64 + (b >> 26)] ^ sp[192 + ((b >> 18) & 0x3F)] ^
                           sp[320 + ((b >> 10) & 0x3F)] ^ sp[448 + ((b >> 2) & 0x3F)];
        const uint32_t next = l ^ f;
        l = r;
        r = next;
    }
    // The last round's halves are not exchanged; the final permutation
    // undoes the initial one's exchanges in reverse order.
    t = r;
    r = l;
    l = t;
    t = ((l >> 1) ^ r) & 0x55555555u; r ^= t; l ^= t << 1;
    t = ((r >> 8) ^ l) & 0x00FF00FFu; l ^= t; r ^= t << 8;
    t = ((r >> 2) ^ l) & 0x33333333u; l ^= t; r ^= t << 2;
    t = ((l >> 16) ^ r) & 0x0000FFFFu; r ^= t; l ^= t << 16;
    t = ((l >> 4) ^ r) & 0x0F0F0F0Fu; r ^= t; l ^= t << 4;
    return (static_cast<uint64_t>(l) << 32) | r;
}

// Decrypts the first length bytes of data in place, chained from previous
// (the IV, or the cipher block before them).
void DesCbcDecryptor_DecryptBlocks(MonoArray* data, int32_t length, MonoArray* roundKeys, MonoArray* substitutions,
                                   uint64_t previous)
{
    if (data == nullptr || roundKeys == nullptr || substitutions == nullptr)
        RaiseNullReferenceException("DecryptBlocks");
    if (length < 0 || length % kBlockBytes != 0 || length > GetScriptingArrayLength(data) ||
        GetScriptingArrayLength(roundKeys) != kRoundKeyWords ||
        GetScriptingArrayLength(substitutions) != kSubstitutionWords)
        RaiseArgumentException("DecryptBlocks: %d bytes do not fit the arrays", static_cast<int>(length));
    if (length == 0)
        return;
    uint8_t* bytes = static_cast<uint8_t*>(GetScriptingArrayElementPtr(data, 0, 1));
    const uint32_t* keys = static_cast<const uint32_t*>(GetScriptingArrayElementAddress(roundKeys, 0));
    const uint32_t* sp = static_cast<const uint32_t*>(GetScriptingArrayElementAddress(substitutions, 0));
    for (int32_t at = 0; at < length; at += kBlockBytes)
    {
        const uint64_t cipher = ReadBigEndian(bytes + at);
        WriteBigEndian(bytes + at, DecryptBlock(cipher, keys, sp) ^ previous);
        previous = cipher;
    }
}
} // namespace

void RegisterDesCbcDecryptorBindings()
{
    // A class of the game, outside any namespace.
    AddInternalCall("DesCbcDecryptor::DecryptBlocks", reinterpret_cast<const void*>(&DesCbcDecryptor_DecryptBlocks));
}
