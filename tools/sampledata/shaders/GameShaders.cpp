#include "tools/sampledata/shaders/GameShaders.h"

#include "tools/sampledata/shaders/GLESShaderText.h"

const char* const kGameModelShaderName = "Game/Model";
const char* const kGameModelFadeShaderName = "Game/Model Fade";

namespace
{
// The model's program: the colour of the texel under the vertices' one
// coordinate, tinted by the vertex colour (the model's baked shading and its
// parts' colours) and by the material's colour (a side's tint).
std::string ModelProgram(bool faded)
{
    return GLESColoredQuadProgramOpening(false) +
           "void main() {\n"
           "    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
           "    xlv_COLOR = _glesColor;\n"
           "    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;\n"
           "}\n"
           "#endif\n"
           "#ifdef FRAGMENT\n"
           "uniform lowp sampler2D _MainTex;\n"
           "uniform lowp vec4 _Color;\n" +
           std::string(faded ? "uniform lowp float _Fade;\n" : "") +
           "void main() {\n"
           "    lowp vec4 color = texture2D(_MainTex, xlv_TEXCOORD0) * xlv_COLOR * _Color;\n" +
           (faded ? "    gl_FragColor = vec4(color.rgb, color.a * _Fade);\n" : "    gl_FragColor = vec4(color.rgb, 1.0);\n") +
           "}\n"
           "#endif\n";
}

std::string ModelShaderText(const char* name, bool faded)
{
    const std::string properties = std::string("_MainTex (\"Base (RGB)\", 2D) = \"white\" {} ") +
                                   "_Color (\"Tint\", Color) = (1, 1, 1, 1)" +
                                   (faded ? " _Fade (\"Fade\", Float) = 1" : "");
    const std::string tags = faded ? "Tags { \"Queue\" = \"Transparent\" \"RenderType\" = \"Transparent\" }\n"
                                   : "Tags { \"Queue\" = \"Geometry\" \"RenderType\" = \"Opaque\" }\n";
    // A fading model draws over what is behind it and hides nothing.
    const std::string state = faded ? "Cull Off Lighting Off ZWrite Off ZTest LEqual Fog { Mode Off } "
                                      "Blend SrcAlpha OneMinusSrcAlpha\n"
                                    : "Cull Off Lighting Off ZWrite On ZTest LEqual Fog { Mode Off }\n";
    return std::string("Shader \"") + name + "\" {\n" + "Properties { " + properties + " }\n" + "SubShader {\n" + tags +
           "Pass {\n" + state + GLESProgramBlock(ModelProgram(faded)) + "}\n" + "}\n" + "}\n";
}
} // namespace

std::vector<GameShader> GameShaders()
{
    return {{kGameModelShaderName, ModelShaderText(kGameModelShaderName, false)},
            {kGameModelFadeShaderName, ModelShaderText(kGameModelFadeShaderName, true)}};
}
