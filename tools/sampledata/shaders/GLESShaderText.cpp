/*
 * Supplies the text pieces the shader builders share: the opening of a quad program and the
 * wrapping of a finished program for both devices.
 */
#include "tools/sampledata/shaders/GLESShaderText.h"

std::string GLESProgramBlock(const std::string& program)
{
    // The program lands unescaped inside a quoted string, so it must hold no double quote.
    return "Program \"vp\" {\n"
           "SubProgram { \"!!GLES\n" +
           program +
           "\" }\n"
           "SubProgram { \"!!GLES3\n" +
           program +
           "\" }\n"
           "}\n";
}

std::string GLESColoredQuadProgramOpening(bool clipCoordinate)
{
    // Varyings stand before the "#ifdef" so that both halves declare them alike.
    std::string program = "varying lowp vec4 xlv_COLOR;\n"
                          "varying mediump vec2 xlv_TEXCOORD0;\n";
    if (clipCoordinate)
        program += "varying highp vec2 xlv_CLIP;\n";
    return program + "#ifdef VERTEX\n"
                     "attribute highp vec4 _glesVertex;\n"
                     "attribute lowp vec4 _glesColor;\n"
                     "attribute highp vec4 _glesMultiTexCoord0;\n"
                     "uniform highp mat4 glstate_matrix_mvp;\n";
}
