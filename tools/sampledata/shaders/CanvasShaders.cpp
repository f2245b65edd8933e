/*
 * Builds the canvas shader's text: a GLSL program put together from the shared quad opening and
 * two short main functions, set inside a wrapper of properties and pass state. The program is
 * finished first and then handed to GLESProgramBlock, which repeats it for both devices. Nothing
 * is kept between calls, so each call builds the same string anew.
 */
#include "tools/sampledata/shaders/CanvasShaders.h"

#include "tools/sampledata/shaders/GLESShaderText.h"

const char* const kCanvasShaderName = "UI/Canvas";

std::string CanvasShaderText()
{
    // The shared opening leaves its "#ifdef VERTEX" open, so the text added here starts inside the
    // vertex half and must close it before the fragment half begins.
    const std::string program = GLESColoredQuadProgramOpening(false) +
                                "void main() {\n"
                                "    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                                "    xlv_COLOR = _glesColor;\n"
                                "    xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;\n"
                                "}\n"
                                "#endif\n"
                                "#ifdef FRAGMENT\n"
                                "uniform lowp sampler2D _MainTex;\n"
                                "void main() {\n"
                                "    gl_FragColor = texture2D(_MainTex, xlv_TEXCOORD0) * xlv_COLOR;\n"
                                "}\n"
                                "#endif\n";
    // The depth test's name has no entry in Properties, so no material default stands behind it,
    // unlike the stencil and colour mask values.
    return std::string("Shader \"") + kCanvasShaderName +
           "\" {\n"
           "Properties {\n"
           "  _MainTex (\"Base (RGB), Alpha (A)\", 2D) = \"white\" {}\n"
           "  _StencilComp (\"Stencil Comparison\", Float) = 8\n"
           "  _Stencil (\"Stencil Reference\", Float) = 0\n"
           "  _StencilOp (\"Stencil Operation\", Float) = 0\n"
           "  _ColorMask (\"Color Mask\", Float) = 15\n"
           "}\n"
           "SubShader {\n"
           "Tags { \"Queue\" = \"Transparent\" \"IgnoreProjector\" = \"True\" \"RenderType\" = \"Transparent\" }\n"
           "Pass {\n"
           "Cull Off Lighting Off ZWrite Off Fog { Mode Off }\n"
           "ZTest [nexil_GUIZTestMode]\n"
           "Blend SrcAlpha OneMinusSrcAlpha\n"
           "ColorMask [_ColorMask]\n"
           "Stencil { Ref [_Stencil] Comp [_StencilComp] Pass [_StencilOp] }\n" +
           GLESProgramBlock(program) +
           "}\n"
           "}\n"
           "}\n";
}
