#pragma once

#include "Runtime/ShaderLanguage/ParserShader.h"
#include "Runtime/ShaderLanguage/ShaderErrors.h"

#include <cstddef>
#include <memory>

namespace Prismal
{
// GPU program platforms: the value the graphics device hands the parser, which
// keeps a named sub-program only when its name contains the platform's text.
enum GpuProgramPlatform : int
{
    kPlatformOpenGL = 0,      // "opengl"
    kPlatformD3D9 = 1,        // "d3d9"
    kPlatformD3D11 = 2,       // "d3d11"
    kPlatformPS3 = 3,         // "ps3"
    kPlatformAcceptsAll = 4,  // a device that takes every program
    kPlatformXbox360 = 6,     // "xbox360"
    kPlatformGLES = 8,        // "gles "
    kPlatformFlash = 9,       // "flash"
    kPlatformGLESDesktop = 10, // "glesdesktop "
    kPlatformGLES3 = 11,      // programs starting "!!GLES3"; no name text
    kPlatformPSP2 = 12,       // "psp2"
    kPlatformPS4 = 13,        // "ps4"
    kPlatformXboxOne = 14,    // "xboxone"
};

// The one door into the parser: the tree of the shader text (a leading UTF-8
// byte-order mark skipped), or null when the parse failed. The parse errors and
// the #warning and #error texts go to errors (may be null). The parse uses
// process-wide state: main thread only, never two at once; a call from another
// thread or from inside a parse is refused with null.
std::unique_ptr<ParserShader> ParseShader(const char* text, size_t length, int platform, ShaderErrors* errors);

// True when the name is null, the platform has no text, or the name contains
// it (case-sensitive).
bool SubProgramMatchesPlatform(int platform, const char* name);

// At shutdown: frees the property-name table, empties the tag table (the next
// tag gets ID 0) and frees the shader keyword table.
void CleanupParserTables();
}
