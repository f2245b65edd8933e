/*
 * Builds the terrain's three shader texts from two GLSL programs. SplatProgram serves both splat
 * passes, which differ in the alpha they write, their pass state and the dependencies that follow
 * the sub-shader; BaseMapProgram serves the base map alone. TerrainShaders picks these differences
 * and lets SplatShaderText do the wrapping. The name constants feed both the shader headers and
 * the dependency lines, so the two agree as long as neither is spelt out by hand.
 */
#include "tools/sampledata/shaders/TerrainShaders.h"

#include "tools/sampledata/shaders/GLESShaderText.h"

const char* const kTerrainFirstPassShaderName = "Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass";
const char* const kTerrainAddPassShaderName = "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass";
const char* const kTerrainBaseMapShaderName = "Diffuse";

namespace
{
// Four layers weighed by the alphamap's channels; `alpha` is the fragment's
// alpha (an add pass adds none).
std::string SplatProgram(const char* alpha)
{
    // Two layers' coordinates share each vec4 varying, xy for the even layer and zw for the odd
    // one, so four layers take two varyings. A layer's coordinate is uv times scale plus offset:
    // at uv 0.5, a scale of 10 and an offset of 0.25 give 5.25, while the alphamap is read at
    // plain 0.5. The weights are not normalised here: if they sum to 0.6, the pass draws only that
    // share and the add pass has to bring the other 0.4.
    return std::string("varying mediump vec2 xlv_CONTROL;\n"
                       "varying mediump vec4 xlv_SPLAT01;\n"
                       "varying mediump vec4 xlv_SPLAT23;\n"
                       "#ifdef VERTEX\n"
                       "attribute highp vec4 _glesVertex;\n"
                       "attribute highp vec4 _glesMultiTexCoord0;\n"
                       "uniform highp mat4 glstate_matrix_mvp;\n"
                       "uniform highp vec4 _Splat0_ST;\n"
                       "uniform highp vec4 _Splat1_ST;\n"
                       "uniform highp vec4 _Splat2_ST;\n"
                       "uniform highp vec4 _Splat3_ST;\n"
                       "void main() {\n"
                       "    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                       "    highp vec2 uv = _glesMultiTexCoord0.xy;\n"
                       "    xlv_CONTROL = uv;\n"
                       "    xlv_SPLAT01 = vec4(uv * _Splat0_ST.xy + _Splat0_ST.zw, uv * _Splat1_ST.xy + _Splat1_ST.zw);\n"
                       "    xlv_SPLAT23 = vec4(uv * _Splat2_ST.xy + _Splat2_ST.zw, uv * _Splat3_ST.xy + _Splat3_ST.zw);\n"
                       "}\n"
                       "#endif\n"
                       "#ifdef FRAGMENT\n"
                       "uniform lowp sampler2D _Control;\n"
                       "uniform lowp sampler2D _Splat0;\n"
                       "uniform lowp sampler2D _Splat1;\n"
                       "uniform lowp sampler2D _Splat2;\n"
                       "uniform lowp sampler2D _Splat3;\n"
                       "void main() {\n"
                       "    mediump vec4 weights = texture2D(_Control, xlv_CONTROL);\n"
                       "    mediump vec3 color = weights.r * texture2D(_Splat0, xlv_SPLAT01.xy).rgb;\n"
                       "    color += weights.g * texture2D(_Splat1, xlv_SPLAT01.zw).rgb;\n"
                       "    color += weights.b * texture2D(_Splat2, xlv_SPLAT23.xy).rgb;\n"
                       "    color += weights.a * texture2D(_Splat3, xlv_SPLAT23.zw).rgb;\n"
                       "    gl_FragColor = vec4(color, ") +
           alpha +
           ");\n"
           "}\n"
           "#endif\n";
}

std::string BaseMapProgram()
{
    // The alpha written is the texel's times _Color's, but the pass that uses this program sets no
    // blending, so it does not make the ground see-through. A scale of 1 and an offset of 0 lay
    // the map across the terrain once.
    return "varying mediump vec2 xlv_TEXCOORD0;\n"
           "#ifdef VERTEX\n"
           "attribute highp vec4 _glesVertex;\n"
           "attribute highp vec4 _glesMultiTexCoord0;\n"
           "uniform highp mat4 glstate_matrix_mvp;\n"
           "uniform highp vec4 _MainTex_ST;\n"
           "void main() {\n"
           "    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
           "    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;\n"
           "}\n"
           "#endif\n"
           "#ifdef FRAGMENT\n"
           "uniform lowp sampler2D _MainTex;\n"
           "uniform lowp vec4 _Color;\n"
           "void main() { gl_FragColor = texture2D(_MainTex, xlv_TEXCOORD0) * _Color; }\n"
           "#endif\n";
}

// The layers and the alphamap, and the base-map shader's own properties: a
// template on this shader hands its properties to the base-map material whole.
constexpr const char* kSplatProperties = "Properties {\n"
                                         "_Control (\"Control (RGBA)\", 2D) = \"red\" {}\n"
                                         "_Splat0 (\"Layer 0 (R)\", 2D) = \"white\" {}\n"
                                         "_Splat1 (\"Layer 1 (G)\", 2D) = \"white\" {}\n"
                                         "_Splat2 (\"Layer 2 (B)\", 2D) = \"white\" {}\n"
                                         "_Splat3 (\"Layer 3 (A)\", 2D) = \"white\" {}\n"
                                         "_MainTex (\"BaseMap (RGB)\", 2D) = \"white\" {}\n"
                                         "_Color (\"Main Color\", Color) = (1, 1, 1, 1)\n"
                                         "}\n";

std::string SplatShaderText(const char* name, const char* passState, const char* alpha, const std::string& tail)
{
    // The tail goes after the sub-shader's closing brace but before the shader's own, where
    // dependency lines belong; an empty tail adds nothing. The alpha argument is pasted in as GLSL
    // source, so it must be a valid expression there.
    return std::string("Shader \"") + name + "\" {\n" + kSplatProperties +
           "SubShader {\n"
           "Tags { \"SplatCount\" = \"4\" \"RenderType\" = \"Opaque\" }\n"
           "Pass {\n" +
           passState + "\n" + GLESProgramBlock(SplatProgram(alpha)) + "}\n}\n" + tail + "}\n";
}
} // namespace

std::vector<TerrainShader> TerrainShaders()
{
    // Each dependency sits on its own line and ends in a newline, since the shader's closing brace
    // follows the tail directly.
    const std::string dependencies = std::string("Dependency \"AddPassShader\" = \"") + kTerrainAddPassShaderName +
                                     "\"\nDependency \"BaseMapShader\" = \"" + kTerrainBaseMapShaderName + "\"\n";
    // The add pass depends on LEqual: it computes gl_Position by the same expression as the first
    // pass, so its depths come out equal, and a strict comparison would reject every fragment.
    // With "Blend One One" its colour is summed onto the first pass's, and its alpha of 0.0 leaves
    // the stored 1.0 as it was. Where all four of its weights are 0 it adds black, which changes
    // nothing. The first pass must therefore be drawn before it, opaque and writing depth.
    return {
        {kTerrainBaseMapShaderName,
         std::string("Shader \"") + kTerrainBaseMapShaderName +
             "\" {\n"
             "Properties {\n"
             "_Color (\"Main Color\", Color) = (1, 1, 1, 1)\n"
             "_MainTex (\"Base (RGB)\", 2D) = \"white\" {}\n"
             "}\n"
             "SubShader {\n"
             "Tags { \"RenderType\" = \"Opaque\" }\n"
             "Pass {\nLighting Off\n" +
             GLESProgramBlock(BaseMapProgram()) + "}\n}\n}\n"},
        // On the first pass's depth: the same surface again, added.
        {kTerrainAddPassShaderName,
         SplatShaderText(kTerrainAddPassShaderName, "Lighting Off ZWrite Off ZTest LEqual Blend One One", "0.0", "")},
        {kTerrainFirstPassShaderName,
         SplatShaderText(kTerrainFirstPassShaderName, "Lighting Off", "1.0", dependencies)},
    };
}
