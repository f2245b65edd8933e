#pragma once

#include <cstdint>
#include <string>

// A set of shader keywords by index: bit i of the low word for keywords 0 to
// 31, bit i - 32 of the high word for 32 to 63. The shader runtime reads the
// same 64 bits as one number.
using ShaderKeywordSet = std::uint64_t;

// Index 64: no keyword; it sets no bit.
constexpr int kNoShaderKeyword = 64;

inline void EnableShaderKeyword(ShaderKeywordSet& set, int index)
{
    if (index >= 0 && index < kNoShaderKeyword)
        set |= ShaderKeywordSet(1) << index;
}

inline void DisableShaderKeyword(ShaderKeywordSet& set, int index)
{
    if (index >= 0 && index < kNoShaderKeyword)
        set &= ~(ShaderKeywordSet(1) << index);
}

inline bool IsShaderKeywordEnabled(ShaderKeywordSet set, int index)
{
    return index >= 0 && index < kNoShaderKeyword && (set >> index) & 1;
}

// The one map from keyword name to index. The 19 built-in keywords take
// indices 0 to 18 when the map is made; later names follow in order of first
// mention, up to 64 names. Indices are never stored in files. Main thread
// only: the map and the global set are unlocked.
namespace ShaderKeywords
{
constexpr int kMaxKeywords = 64;
constexpr int kBuiltinKeywordCount = 19;

// Makes the map on first use; a new name past the 64th answers 64 and is not kept.
int GetKeywordIndex(const std::string& name);
// The number of names the map holds (0 before it exists).
int GetKeywordCount();
// Destroys the map; the next lookup makes it again with the built-ins only.
void Cleanup();
} // namespace ShaderKeywords

// The keywords on for the whole engine, read whenever a pass is applied.
ShaderKeywordSet GetGlobalShaderKeywords();
void SetGlobalShaderKeywords(ShaderKeywordSet set);
