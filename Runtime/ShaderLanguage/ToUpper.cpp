/*
 * Upper-cases ASCII letters by byte range; ToUpper copies its argument and runs ToUpperInPlace on
 * the copy.
 */
#include "Runtime/ShaderLanguage/ToUpper.h"

namespace Prismal
{
void ToUpperInPlace(std::string& text)
{
    for (char& c : text)
    {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
}

std::string ToUpper(const std::string& text)
{
    std::string copy = text;
    ToUpperInPlace(copy);
    return copy;
}
}
