// Reads arbitrary bytes as the head of a web response, a line at a time as
// libcurl hands the lines over (each up to and with its line feed): the
// status code must stay a three-digit number, and the stated length check
// and the encoding check must answer for any fields the lines left.
#include "Classes/Nexil/URLResponseHead.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    URLResponseHead head;
    const char* text = reinterpret_cast<const char*>(data);
    size_t start = 0;
    for (size_t i = 0; i < size; ++i)
    {
        if (text[i] != '\n' && i + 1 < size)
            continue;
        head.Read(text + start, i + 1 - start);
        if (head.statusCode < 0 || head.statusCode > 999)
            std::abort();
        start = i + 1;
    }
    head.StatesBodyLongerThan(uint64_t(size));
    head.IsEncoded();
    return 0;
}
