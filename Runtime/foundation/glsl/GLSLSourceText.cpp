/*
 * Scans shader text by character position, with no tokenizer behind it. Positions run from 0 to
 * the source's size, and the size itself means that nothing is left, so results can be passed on
 * as insertion points or further search starts.
 */
#include "Runtime/foundation/glsl/GLSLSourceText.h"

#include <cstdlib>
#include <cstring>

namespace
{
bool IsGLSLWhitespace(char c)
{
    return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == ' ';
}

size_t SkipWhitespace(const std::string& source, size_t position)
{
    while (position < source.size() && IsGLSLWhitespace(source[position]))
        ++position;
    return position;
}

constexpr char kVersionWord[] = "version";
constexpr size_t kVersionWordLength = sizeof(kVersionWord) - 1;
constexpr char kArraySuffix[] = "[0]";
constexpr int kArraySuffixLength = sizeof(kArraySuffix) - 1;
} // namespace

int GetGLSLVersion(const std::string& source)
{
    size_t position = SkipWhitespace(source, 0);
    if (position < source.size() && source[position] == '#')
        position = SkipWhitespace(source, position + 1);
    // The position is at most the size, which compare accepts; a remainder shorter than the word
    // simply compares unequal.
    if (source.compare(position, kVersionWordLength, kVersionWord) != 0)
        return 0;
    position = SkipWhitespace(source, position + kVersionWordLength);
    // atoi stops at the first non-digit, so "300 es" gives 300.
    return std::atoi(source.c_str() + position);
}

size_t SkipLeadingDirectives(const std::string& source)
{
    size_t position = 0;
    for (;;)
    {
        position = SkipWhitespace(source, position);
        if (position >= source.size() || source[position] != '#')
            return position;
        // Stops on the line break itself, which the next pass skips as whitespace. For "#version
        // 300 es\nin vec4 p;" the result is 16, the 'i' of "in".
        while (position < source.size() && source[position] != '\n' && source[position] != '\r')
            ++position;
    }
}

bool AdvancePastStatement(const std::string& source, size_t& position)
{
    const size_t semicolon = source.find(';', position);
    if (semicolon == std::string::npos)
    {
        position = source.size();
        return false;
    }
    position = semicolon + 1;
    while (position < source.size() && (source[position] == '\n' || source[position] == '\r'))
        ++position;
    return position < source.size();
}

void ReplaceAllFrom(std::string& text, const std::string& what, const std::string& with, size_t start)
{
    if (what.empty())
        return;
    size_t position = text.find(what, start);
    while (position != std::string::npos)
    {
        text.replace(position, what.size(), with);
        // Resuming behind the inserted text keeps the loop finite when the replacement contains
        // the searched text.
        position = text.find(what, position + with.size());
    }
}

bool IsArrayUniformName(const char* name, int length, int arraySize, bool* isArray)
{
    // At least 4 characters means a name of one or more before the 3-character suffix: "a[0]"
    // passes, a bare "[0]" does not.
    const bool endsInFirstElement =
        length >= 4 && std::memcmp(name + length - kArraySuffixLength, kArraySuffix, kArraySuffixLength) == 0;
    if (isArray)
        *isArray = endsInFirstElement;
    // A name "a" with array size 3 returns true while isArray receives false.
    return arraySize > 1 || endsInFirstElement;
}
