/*
 * Builds the texts of the tree shaders, each a single pass wrapped by OnePass around a GLSL
 * program. Both bark shaders take theirs from BarkProgram, which differs only in whether the mesh
 * is scaled, and the bark names its picture shader as a dependency. The billboard shader brings
 * its own program, which turns quads towards the camera.
 */
#include "tools/sampledata/shaders/TreeShaders.h"

#include "tools/sampledata/shaders/GLESShaderText.h"

namespace
{
std::string BarkProgram(bool scaled)
{
    // The scale is applied to the position before the matrix, so it works about the mesh's origin:
    // with _Scale (1, 2, 1) a vertex at (0, 3, 0) moves to (0, 6, 0).
    return std::string("#ifdef VERTEX\n"
                       "attribute highp vec4 _glesVertex;\n"
                       "uniform highp mat4 glstate_matrix_mvp;\n"
                       "uniform highp vec4 _Scale;\n"
                       "void main() { gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xyz") +
           (scaled ? " * _Scale.xyz" : "") +
           ", 1.0); }\n"
           "#endif\n"
           "#ifdef FRAGMENT\n"
           "uniform lowp vec4 _Color;\n"
           "void main() { gl_FragColor = vec4(_Color.rgb, 1.0); }\n"
           "#endif\n";
}

std::string OnePass(const char* name, const char* properties, const char* state, const std::string& program,
                    const std::string& extra)
{
    // The extra text falls between the sub-shader and the shader's closing brace, the place for a
    // dependency line.
    return std::string("Shader \"") + name + "\" {\n  Properties { " + properties +
           " }\n  SubShader { Pass { Tags { \"LightMode\" = \"ForwardBase\" } " + state + "\n" +
           GLESProgramBlock(program) + "} }\n" + extra + "}\n";
}

constexpr const char* kColorProperty = "_Color (\"Colour\", Color) = (1, 1, 1, 1)";
} // namespace

std::string TreeBarkShaderText()
{
    return OnePass(kTreeBarkShaderName, kColorProperty, "", BarkProgram(true),
                   std::string("  Dependency \"BillboardShader\" = \"") + kTreeBarkPictureShaderName + "\"\n");
}

std::string TreeBarkPictureShaderText()
{
    return OnePass(kTreeBarkPictureShaderName, kColorProperty, "", BarkProgram(false), "");
}

std::string BillboardTreeShaderText()
{
    // The second coordinate set holds the corner's offsets along the camera's axes. The picture's
    // v is snapped to an edge: anything above 0 becomes 1, so (0.25, 0.3) samples at (0.25, 1.0)
    // and each quad spans the texture's full height. Discarding keeps the clear surround out of
    // the depth buffer too, so trees behind it still show.
    const std::string program =
        "varying mediump vec2 uv;\n"
        "#ifdef VERTEX\n"
        "attribute highp vec4 _glesVertex;\n"
        "attribute highp vec4 _glesMultiTexCoord0;\n"
        "attribute highp vec4 _glesMultiTexCoord1;\n"
        "uniform highp mat4 glstate_matrix_mvp;\n"
        "uniform highp vec4 _TreeBillboardCameraRight;\n"
        "uniform highp vec4 _TreeBillboardCameraUp;\n"
        "void main() {\n"
        "  highp vec3 p = _glesVertex.xyz + _TreeBillboardCameraRight.xyz * _glesMultiTexCoord1.x +\n"
        "                 _TreeBillboardCameraUp.xyz * _glesMultiTexCoord1.y;\n"
        "  gl_Position = glstate_matrix_mvp * vec4(p, 1.0);\n"
        "  uv = vec2(_glesMultiTexCoord0.x, _glesMultiTexCoord0.y > 0.0 ? 1.0 : 0.0);\n"
        "}\n"
        "#endif\n"
        "#ifdef FRAGMENT\n"
        "uniform lowp sampler2D _MainTex;\n"
        "void main() {\n"
        "  lowp vec4 c = texture2D(_MainTex, uv);\n"
        "  if (c.a < 0.5) discard;\n"
        "  gl_FragColor = c;\n"
        "}\n"
        "#endif\n";
    return OnePass(kBillboardTreeShaderName, "_MainTex (\"Pictures\", 2D) = \"white\" {}", "Cull Off", program, "");
}
