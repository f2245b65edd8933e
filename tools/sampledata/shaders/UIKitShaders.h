#pragma once

#include <string>
#include <vector>

// The UI toolkit's shaders, in the shader language. Each base shader comes in
// three forms: plain, a hard-clip variant that drops fragments outside the
// panel's clip rectangle and a soft-clip variant that fades them over the
// panel's soft edge; and there is one depth-only shader for the optional
// depth pass. The clipping variants read the clip rectangle as the draw batch
// writes it: the main texture's scale and offset map a panel-space position
// to -1..1 across the rectangle, and "_ClipSharpness" (x, y) is the half size
// over the soft edge. Their names are the ones the draw batch looks up.
struct UIKitShader
{
    std::string name;
    std::string text;
};

// The names of the draw batch's variants and of its depth-only shader.
extern const char* const kUIKitHardClipSuffix;
extern const char* const kUIKitSoftClipSuffix;
extern const char* const kUIKitDepthShaderName;
// The base shaders: straight alpha and premultiplied alpha; text of an
// alpha-only font texture (dynamic fonts) in the vertex colour; text of a
// packed font texture, whose glyphs each lie in one channel.
extern const char* const kUIKitTransparentShaderName;
extern const char* const kUIKitPremultipliedShaderName;
extern const char* const kUIKitTextShaderName;
extern const char* const kUIKitPackedTextShaderName;

// Every toolkit shader: each base shader's plain, hard-clip and soft-clip
// forms, then the depth-only shader.
std::vector<UIKitShader> UIKitShaders();
