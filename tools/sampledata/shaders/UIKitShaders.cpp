#include "tools/sampledata/shaders/UIKitShaders.h"

#include "tools/sampledata/shaders/GLESShaderText.h"

const char* const kUIKitHardClipSuffix = " (HardClip)";
const char* const kUIKitSoftClipSuffix = " (SoftClip)";
const char* const kUIKitDepthShaderName = "Hidden/UIKit/Depth";
const char* const kUIKitTransparentShaderName = "UIKit/Transparent Colored";
const char* const kUIKitPremultipliedShaderName = "UIKit/Premultiplied Colored";
const char* const kUIKitTextShaderName = "UIKit/Text";
const char* const kUIKitPackedTextShaderName = "UIKit/Packed Text";

namespace
{
enum class Clip
{
    None,
    Hard,
    Soft,
};

// How a fragment's colour comes from the texel and the vertex colour.
enum class Texel
{
    // The texel tinted by the vertex colour.
    Tinted,
    // The vertex colour with the texel's alpha as coverage: glyphs of an
    // alpha-only font texture.
    Coverage,
    // A glyph in one channel of a packed font texture: the vertex colour
    // carries the print colour at 0.49 of its value plus 0.51 on the glyph's
    // channel, so the channel is the one above one half; the print colour is
    // taken back out and that channel of the texel is the coverage.
    Packed,
};

struct BaseShader
{
    const char* name;
    const char* blend;
    // A faded fragment loses its colour too, not only its alpha.
    bool premultiplied;
    Texel texel;
};

const BaseShader kBaseShaders[] = {
    {kUIKitTransparentShaderName, "Blend SrcAlpha OneMinusSrcAlpha", false, Texel::Tinted},
    {kUIKitPremultipliedShaderName, "Blend One OneMinusSrcAlpha", true, Texel::Tinted},
    {kUIKitTextShaderName, "Blend SrcAlpha OneMinusSrcAlpha", false, Texel::Coverage},
    {kUIKitPackedTextShaderName, "Blend SrcAlpha OneMinusSrcAlpha", false, Texel::Packed},
};

// The fragment's colour from the texel and the vertex colour, as GLSL.
std::string TexelColor(Texel texel)
{
    switch (texel)
    {
    case Texel::Coverage:
        return "    lowp vec4 color = vec4(xlv_COLOR.rgb, xlv_COLOR.a * texture2D(_MainTex, xlv_TEXCOORD0).a);\n";
    case Texel::Packed:
        return "    mediump vec4 channel = step(vec4(0.5), xlv_COLOR);\n"
               "    mediump vec4 tint = clamp((xlv_COLOR - channel * 0.51) / 0.49, 0.0, 1.0);\n"
               "    mediump float coverage = dot(texture2D(_MainTex, xlv_TEXCOORD0), channel);\n"
               "    lowp vec4 color = vec4(tint.rgb, tint.a * coverage);\n";
    case Texel::Tinted:
        break;
    }
    return "    lowp vec4 color = texture2D(_MainTex, xlv_TEXCOORD0) * xlv_COLOR;\n";
}

// Below this texture alpha the depth pass writes nothing.
constexpr const char* kDepthAlphaCutoff = "0.01";

// One GLSL ES 1.00 program (vertex and fragment), which both OpenGL ES
// devices compile; the clip coordinate is the panel-space position through
// the main texture's scale and offset.
std::string ColorProgram(Clip clip, bool premultiplied, Texel texel)
{
    const bool clipping = clip != Clip::None;
    std::string program = GLESColoredQuadProgramOpening(clipping);
    if (clipping)
        program += "uniform highp vec4 _MainTex_ST;\n";
    program += "void main() {\n"
               "    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
               "    xlv_COLOR = _glesColor;\n"
               "    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;\n";
    if (clipping)
        program += "    xlv_CLIP = _glesVertex.xy * _MainTex_ST.xy + _MainTex_ST.zw;\n";
    program += "}\n"
               "#endif\n"
               "#ifdef FRAGMENT\n"
               "uniform lowp sampler2D _MainTex;\n";
    if (clip == Clip::Soft)
        program += "uniform highp vec4 _ClipSharpness;\n";
    program += "void main() {\n" + TexelColor(texel);
    if (clip == Clip::Hard)
    {
        program += "    highp vec2 outside = abs(xlv_CLIP);\n"
                   "    if (max(outside.x, outside.y) > 1.0) discard;\n";
    }
    else if (clip == Clip::Soft)
    {
        program += "    highp vec2 fade = (vec2(1.0) - abs(xlv_CLIP)) * _ClipSharpness.xy;\n"
                   "    lowp float kept = clamp(min(fade.x, fade.y), 0.0, 1.0);\n";
        program += premultiplied ? "    color *= kept;\n" : "    color.a *= kept;\n";
    }
    program += "    gl_FragColor = color;\n"
               "}\n"
               "#endif\n";
    return program;
}

std::string DepthProgram()
{
    return std::string("varying mediump vec2 xlv_TEXCOORD0;\n"
                       "#ifdef VERTEX\n"
                       "attribute highp vec4 _glesVertex;\n"
                       "attribute highp vec4 _glesMultiTexCoord0;\n"
                       "uniform highp mat4 glstate_matrix_mvp;\n"
                       "void main() {\n"
                       "    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                       "    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;\n"
                       "}\n"
                       "#endif\n"
                       "#ifdef FRAGMENT\n"
                       "uniform lowp sampler2D _MainTex;\n"
                       "void main() {\n"
                       "    if (texture2D(_MainTex, xlv_TEXCOORD0).a < ") +
           kDepthAlphaCutoff +
           ") discard;\n"
           "    gl_FragColor = vec4(0.0);\n"
           "}\n"
           "#endif\n";
}

std::string ShaderText(const std::string& name, const std::string& passState, const std::string& program)
{
    return "Shader \"" + name +
           "\" {\n"
           "Properties { _MainTex (\"Base (RGB), Alpha (A)\", 2D) = \"white\" {} }\n"
           "SubShader {\n"
           "Tags { \"Queue\" = \"Transparent\" \"IgnoreProjector\" = \"True\" \"RenderType\" = \"Transparent\" }\n"
           "Pass {\n" +
           passState + "\n" + GLESProgramBlock(program) +
           "}\n"
           "}\n"
           "}\n";
}
} // namespace

std::vector<UIKitShader> UIKitShaders()
{
    std::vector<UIKitShader> shaders;
    for (const BaseShader& base : kBaseShaders)
    {
        const std::string state = std::string("Cull Off Lighting Off ZWrite Off Fog { Mode Off } ") + base.blend;
        const std::pair<Clip, const char*> forms[] = {
            {Clip::None, ""}, {Clip::Hard, kUIKitHardClipSuffix}, {Clip::Soft, kUIKitSoftClipSuffix}};
        for (const auto& [clip, suffix] : forms)
        {
            const std::string name = std::string(base.name) + suffix;
            shaders.push_back({name, ShaderText(name, state, ColorProgram(clip, base.premultiplied, base.texel))});
        }
    }
    shaders.push_back(
        {kUIKitDepthShaderName,
         ShaderText(kUIKitDepthShaderName, "Cull Off Lighting Off ZWrite On ColorMask 0", DepthProgram())});
    return shaders;
}
