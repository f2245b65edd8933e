#pragma once

#include "Runtime/ShaderLanguage/ShaderToken.h"

#include <cstddef>

namespace Prismal
{
// A keyword of the shader language: its token, the value a keyword class
// carries, and the lexical state reading it switches to (or none).
struct ShaderKeyword
{
    const char* text;
    ShaderToken token;
    int value;
    bool changesState;
    ShaderScanState nextState;
};

// The keyword a whole word spells in the given state, matched without regard to
// ASCII case: the state's own keywords first, then those it shares with
// INITIAL. Null when the word is no keyword there. The colour-mask words, the
// two-word combiner sources and the colour-material state are the scanner's.
const ShaderKeyword* FindShaderKeyword(ShaderScanState state, const char* word, size_t length);
}
