/*
 * Wraps one GLSL text, unchanged, in two sub-programs that differ only in their prefix.
 */
#include "tools/sampledata/GLESShaderText.h"

std::string GLESProgramBlock(const std::string& program)
{
    return "Program \"vp\" {\n"
           "SubProgram { \"!!GLES\n" +
           program +
           "\" }\n"
           "SubProgram { \"!!GLES3\n" +
           program +
           "\" }\n"
           "}\n";
}
