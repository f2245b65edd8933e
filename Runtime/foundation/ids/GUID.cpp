/*
 * Makes random identifiers from kernel randomness, with the C++ library's random device as
 * fallback, and prints them as hex text.
 */
#include "Runtime/foundation/ids/GUID.h"

#include "Runtime/foundation/logging/Logging.h"

#include <cerrno>
#include <cstring>
#include <random>
#include <sys/random.h>

namespace
{
constexpr char kHexDigits[] = "0123456789abcdef";
constexpr int kDigitsPerWord = 8;

// Fills the bytes from the kernel's random source; false when it cannot.
bool FillFromKernel(unsigned char* bytes, size_t count)
{
    size_t filled = 0;
    while (filled < count)
    {
        // getrandom may deliver fewer bytes than asked for, so the loop continues behind those
        // already filled.
        const ssize_t got = getrandom(bytes + filled, count - filled, 0);
        if (got < 0)
        {
            // A signal interrupted the call before it delivered anything; it is simply repeated.
            if (errno == EINTR)
                continue;
            return false;
        }
        filled += static_cast<size_t>(got);
    }
    return true;
}
} // namespace

void GenerateGUID(GUID& guid)
{
    unsigned char bytes[16];
    if (!FillFromKernel(bytes, sizeof(bytes)))
    {
        LogString("GenerateGUID: the kernel's random source failed; using the library's random device", 0, __FILE__,
                  __LINE__, kLogModeWarning);
        // Overwrites all 16 bytes, including those a partly successful kernel read left.
        std::random_device device;
        for (unsigned char& b : bytes)
            b = static_cast<unsigned char>(device());
    }
    // Version 4 (random) and the RFC 4122 variant, as a UUID generator makes them.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    // Keeps the low six bits and forces the top two to 10, so 0xFF becomes 0xBF.
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::memcpy(guid.data, bytes, sizeof(bytes));
}

std::string GUIDToString(const GUID& guid)
{
    std::string text(4 * kDigitsPerWord, '0');
    for (int word = 0; word < 4; ++word)
    {
        std::uint32_t value = guid.data[word];
        for (int digit = 0; digit < kDigitsPerWord; ++digit)
        {
            // Lowest digit first, so the version digit 4, the high half of byte 6, lands at
            // text[13].
            text[word * kDigitsPerWord + digit] = kHexDigits[value & 0xF];
            value >>= 4;
        }
    }
    return text;
}
