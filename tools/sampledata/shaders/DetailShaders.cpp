/*
 * Assembles three shader texts for terrain details from shared pieces. Opening declares the inputs
 * and the GLSL helpers Sway and Emit, DetailShaders adds a main function for each kind of
 * movement, and DetailShaderText appends the common fragment half and wraps the result. The pieces
 * join only in that order, because Opening leaves the vertex half open and kFragment starts by
 * closing it.
 */
#include "tools/sampledata/shaders/DetailShaders.h"

#include "tools/sampledata/shaders/GLESShaderText.h"

namespace
{
// The vertex half's common part: attributes, the detail values, the
// varyings and the fade past the detail distance (in the colour's alpha).
std::string Opening(bool billboard)
{
    // Emit measures from the unmoved _glesVertex rather than from p, so a billboard's corners,
    // which share their foot, vanish together and swaying never changes the outcome. Squared
    // lengths are compared, which saves a root: for a distance of 80, w is 6400, and an offset of
    // (60, 0, 60) gives 7200, so alpha becomes 0. Sway's phase counts whole turns, so x going from
    // 1 back to 0 makes no jump.
    return std::string("varying lowp vec4 color;\n"
                       "varying mediump vec2 uv;\n"
                       "#ifdef VERTEX\n"
                       "attribute highp vec4 _glesVertex;\n"
                       "attribute lowp vec4 _glesColor;\n"
                       "attribute highp vec4 _glesMultiTexCoord0;\n") +
           (billboard ? "attribute highp vec4 _glesTANGENT;\n"
                        "uniform highp vec4 _CameraRight;\n"
                        "uniform highp vec4 _CameraUp;\n"
                      : "") +
           "uniform highp mat4 glstate_matrix_mvp;\n"
           "uniform highp vec4 _CameraPosition;\n"
           "uniform highp vec4 _WaveAndDistance;\n"
           "highp float Sway(highp vec3 p) {\n"
           "  return sin(6.2831853 * _WaveAndDistance.x + 0.37 * p.x + 0.23 * p.z) * _WaveAndDistance.z * 0.02;\n"
           "}\n"
           "void Emit(highp vec3 p) {\n"
           "  highp vec3 offset = _glesVertex.xyz - _CameraPosition.xyz;\n"
           "  color = vec4(_glesColor.rgb, dot(offset, offset) > _WaveAndDistance.w ? 0.0 : 1.0);\n"
           "  uv = _glesMultiTexCoord0.xy;\n"
           "  gl_Position = glstate_matrix_mvp * vec4(p, 1.0);\n"
           "}\n";
}

// The alpha tested here is Emit's 0 or 1 as interpolated, so a triangle that crosses the detail
// distance is cut where it falls below 0.5.
constexpr const char* kFragment = "#endif\n"
                                  "#ifdef FRAGMENT\n"
                                  "uniform lowp sampler2D _MainTex;\n"
                                  "uniform lowp float _Cutoff;\n"
                                  "void main() {\n"
                                  "  lowp vec4 c = texture2D(_MainTex, uv);\n"
                                  "  if (color.a < 0.5 || c.a < _Cutoff) discard;\n"
                                  "  gl_FragColor = vec4(c.rgb * color.rgb, 1.0);\n"
                                  "}\n"
                                  "#endif\n";

std::string DetailShaderText(const char* name, const std::string& program)
{
    return std::string("Shader \"") + name +
           "\" {\n"
           "  Properties { _MainTex (\"Atlas\", 2D) = \"white\" {} _Cutoff (\"Cut-off\", Float) = 0.5 }\n"
           "  SubShader { Pass { Tags { \"LightMode\" = \"ForwardBase\" } Cull Off\n" +
           GLESProgramBlock(program + kFragment) + "} }\n}\n";
}
} // namespace

std::vector<DetailShader> DetailShaders()
{
    // Sway takes the foot's position, so all corners of a tuft get the same value, and the factor
    // _glesTANGENT.y keeps corners at height 0 planted.
    const std::string billboards = Opening(true) + "void main() {\n"
                                                   "  highp vec3 p = _glesVertex.xyz + _CameraRight.xyz * _glesTANGENT.x +\n"
                                                   "                 _CameraUp.xyz * _glesTANGENT.y;\n"
                                                   "  p.x += Sway(_glesVertex.xyz) * _glesTANGENT.y;\n"
                                                   "  Emit(p);\n"
                                                   "}\n";
    const std::string still = Opening(false) + "void main() { Emit(_glesVertex.xyz); }\n";
    // The vertex colour's alpha serves only as the sway's weight; Emit puts the fade in its place
    // before the fragment half sees it.
    const std::string waving = Opening(false) + "void main() {\n"
                                                "  highp vec3 p = _glesVertex.xyz;\n"
                                                "  p.x += Sway(p) * _glesColor.a;\n"
                                                "  Emit(p);\n"
                                                "}\n";
    // The returned names point to string literals, so they stay valid after this local array is
    // gone.
    constexpr const char* kNames[3] = {"Hidden/TerrainEngine/Details/BillboardWavingDoublePass",
                                       "Hidden/TerrainEngine/Details/Vertexlit",
                                       "Hidden/TerrainEngine/Details/WavingDoublePass"};
    return {{kNames[0], DetailShaderText(kNames[0], billboards)},
            {kNames[1], DetailShaderText(kNames[1], still)},
            {kNames[2], DetailShaderText(kNames[2], waving)}};
}
