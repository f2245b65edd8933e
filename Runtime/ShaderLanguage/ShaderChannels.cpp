/*
 * Turns a vertex channel name into its number by upper-casing it and comparing it with a fixed
 * table.
 */
#include "Runtime/ShaderLanguage/ShaderChannels.h"

#include "Runtime/ShaderLanguage/ToUpper.h"

#include <string>

int GetShaderChannelFromName(const char* name)
{
    // The index is the returned channel, so the order must follow ShaderChannel.
    static constexpr const char* kNames[kShaderChannelCount] = {"VERTEX",   "NORMAL",    "COLOR",
                                                                "TEXCOORD", "TEXCOORD1", "TANGENT"};
    // Null reads as an empty word, which matches nothing.
    const std::string upper = Prismal::ToUpper(name ? name : "");
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if (upper == kNames[channel])
            return channel;
    }
    return kShaderChannelNone;
}
