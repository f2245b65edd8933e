#pragma once

// The six vertex channels of vertex data, used as bit numbers in channel masks.
enum ShaderChannel : int
{
    kShaderChannelNone = -1,
    kShaderChannelVertex = 0,
    kShaderChannelNormal = 1,
    kShaderChannelColor = 2,
    kShaderChannelTexCoord0 = 3,
    kShaderChannelTexCoord1 = 4,
    kShaderChannelTangent = 5,
    kShaderChannelCount = 6,
};

// The channel a bind-source word names, compared in ASCII upper case: "VERTEX",
// "NORMAL", "COLOR", "TEXCOORD", "TEXCOORD1", "TANGENT"; -1 for any other word.
int GetShaderChannelFromName(const char* name);
