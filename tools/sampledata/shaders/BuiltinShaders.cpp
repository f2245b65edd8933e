#include "tools/sampledata/shaders/BuiltinShaders.h"

#include "tools/sampledata/shaders/GLESShaderText.h"

namespace
{
// Drawn over whatever is there already: no depth test, no depth write.
constexpr const char* kOverlayState = "ZTest Always ZWrite Off Cull Off Lighting Off Fog { Mode Off }";
constexpr const char* kAlphaBlend = "Blend SrcAlpha OneMinusSrcAlpha";

// How a GUI program's fragment colour comes from the texture and the vertex colour.
enum class Combine
{
    textureTimesDoubleTint,
    textureTimesTint,
    // The colour from the vertices (and "_Color"), the alpha from the texture too.
    tintWithTextureAlpha,
};

// What the GUI clip texture does to a fragment.
enum class Clip
{
    none,
    // Its alpha is multiplied in.
    alpha,
    // The fragment is dropped where the clip texture is clear.
    discard,
};

std::string GUIProgram(Combine combine, Clip clip)
{
    const bool clipped = clip != Clip::none;
    std::string program = GLESColoredQuadProgramOpening(clipped) + "uniform highp vec4 _MainTex_ST;\n";
    if (clipped)
    {
        program += "uniform highp mat4 glstate_matrix_modelview0;\n"
                   "uniform highp mat4 _GUIClipTextureMatrix;\n";
    }
    program += "void main() {\n"
               "    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
               "    xlv_COLOR = _glesColor;\n"
               "    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;\n";
    if (clipped)
        program += "    xlv_CLIP = (_GUIClipTextureMatrix * (glstate_matrix_modelview0 * _glesVertex)).xy;\n";
    program += "}\n"
               "#endif\n"
               "#ifdef FRAGMENT\n"
               "uniform lowp sampler2D _MainTex;\n";
    if (combine == Combine::tintWithTextureAlpha)
        program += "uniform lowp vec4 _Color;\n";
    if (clipped)
        program += "uniform lowp sampler2D _GUIClipTexture;\n";
    program += "void main() {\n";
    switch (combine)
    {
    case Combine::textureTimesDoubleTint:
        program += "    lowp vec4 color = texture2D(_MainTex, xlv_TEXCOORD0) * xlv_COLOR * 2.0;\n";
        break;
    case Combine::textureTimesTint:
        program += "    lowp vec4 color = texture2D(_MainTex, xlv_TEXCOORD0) * xlv_COLOR;\n";
        break;
    case Combine::tintWithTextureAlpha:
        program += "    lowp vec4 color = xlv_COLOR * _Color;\n"
                   "    color.a *= texture2D(_MainTex, xlv_TEXCOORD0).a;\n";
        break;
    }
    if (clip == Clip::alpha)
        program += "    color.a *= texture2D(_GUIClipTexture, xlv_CLIP).a;\n";
    else if (clip == Clip::discard)
        program += "    if (texture2D(_GUIClipTexture, xlv_CLIP).a < 0.5) discard;\n";
    program += "    gl_FragColor = color;\n"
               "}\n"
               "#endif\n";
    return program;
}

std::string OnePassShader(const char* name, const char* properties, const std::string& passState,
                          const std::string& program)
{
    return std::string("Shader \"") + name +
           "\" {\n"
           "Properties { " +
           properties +
           " }\n"
           "SubShader {\n"
           "Tags { \"Queue\" = \"Transparent\" \"IgnoreProjector\" = \"True\" \"RenderType\" = \"Transparent\" }\n"
           "Pass {\n" +
           passState + "\n" + GLESProgramBlock(program) +
           "}\n"
           "}\n"
           "}\n";
}

constexpr const char* kTextureProperty = "_MainTex (\"Texture\", 2D) = \"white\" {}";
constexpr const char* kTextProperties =
    "_MainTex (\"Font Texture\", 2D) = \"white\" {} _Color (\"Text Color\", Color) = (1, 1, 1, 1)";

std::string GUIShader(const char* name, const char* properties, Combine combine, Clip clip, bool blended)
{
    const std::string state = std::string(kOverlayState) + (blended ? std::string(" ") + kAlphaBlend : "");
    return OnePassShader(name, properties, state, GUIProgram(combine, clip));
}

// The glow of a light: the vertex colour times the render settings' halo
// falloff, added to what is there.
std::string HaloShader()
{
    const std::string program = GLESColoredQuadProgramOpening(false) +
                                "void main() {\n"
                                "    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                                "    xlv_COLOR = _glesColor;\n"
                                "    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;\n"
                                "}\n"
                                "#endif\n"
                                "#ifdef FRAGMENT\n"
                                "uniform lowp sampler2D _HaloFalloff;\n"
                                "void main() {\n"
                                "    gl_FragColor = xlv_COLOR * texture2D(_HaloFalloff, xlv_TEXCOORD0).a;\n"
                                "}\n"
                                "#endif\n";
    // The falloff is the render settings' global texture: a material
    // property of that name would hide it behind its own white default.
    return OnePassShader("Hidden/Internal-Halo", "",
                         "ZWrite Off Cull Off Lighting Off Fog { Mode Off } Blend One One", program);
}

// A lens flare's quads: the vertex colour times the flare's texture, added
// over the finished scene whatever lies in front.
std::string FlareShader()
{
    const std::string program = GLESColoredQuadProgramOpening(false) +
                                "void main() {\n"
                                "    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                                "    xlv_COLOR = _glesColor;\n"
                                "    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;\n"
                                "}\n"
                                "#endif\n"
                                "#ifdef FRAGMENT\n"
                                "uniform lowp sampler2D _FlareTexture;\n"
                                "void main() {\n"
                                "    gl_FragColor = xlv_COLOR * texture2D(_FlareTexture, xlv_TEXCOORD0);\n"
                                "}\n"
                                "#endif\n";
    // The flare's texture is set on the global sheet for each flare: no
    // material property may hide it.
    return OnePassShader("Hidden/Internal-Flare", "",
                         "ZTest Always ZWrite Off Cull Off Lighting Off Fog { Mode Off } Blend One One", program);
}

// Magenta everywhere, through the fixed-function path every device has.
constexpr const char* kErrorShaderText = R"(Shader "Hidden/InternalErrorShader" {
    SubShader { Pass { ZWrite On Cull Off Lighting Off Color (1, 0, 1, 1) } }
})";
} // namespace

std::vector<BuiltinShader> BuiltinShaders()
{
    return {
        {17, "Internal-ErrorShader.shader", kErrorShaderText},
        {102, "Internal-Flare.shader", FlareShader()},
        {105, "Internal-Halo.shader", HaloShader()},
        {9000, "Internal-GUITextureClip.shader",
         GUIShader("Hidden/Internal-GUITextureClip", kTextureProperty, Combine::textureTimesTint, Clip::alpha, true)},
        {9001, "Internal-GUITextureClipText.shader",
         GUIShader("Hidden/Internal-GUITextureClipText", kTextProperties, Combine::tintWithTextureAlpha, Clip::alpha,
                   true)},
        {9002, "Internal-GUITexture.shader",
         GUIShader("Hidden/Internal-GUITexture", kTextureProperty, Combine::textureTimesDoubleTint, Clip::none, true)},
        {9003, "Internal-GUITextureBlit.shader",
         GUIShader("Hidden/Internal-GUITextureBlit", kTextureProperty, Combine::textureTimesTint, Clip::discard,
                   false)},
        // Over the scene like the other GUI shaders: this game's text is GUI
        // text, and it has no text meshes in the world.
        {10101, "Font.shader",
         GUIShader("Hidden/Internal-Font", kTextProperties, Combine::tintWithTextureAlpha, Clip::none, true)},
    };
}

std::string BuiltinShaderText(const std::string& resourceName)
{
    for (const BuiltinShader& shader : BuiltinShaders())
    {
        if (resourceName == shader.resourceName)
            return shader.text;
    }
    return std::string();
}
