/*
 * Splices fog into shader source text by searching and inserting, without parsing GLSL. The vertex
 * source gets declarations and a fog factor computed from gl_Position. The fragment source gets
 * the matching declarations, has its colour output redirected to a local variable, and writes the
 * fogged result to the real output at the end of main. Constant tables indexed by fog mode,
 * per-vertex form and in/out syntax supply most of the inserted text.
 */
#include "Runtime/foundation/glsl/FogPatching.h"

#include "Runtime/foundation/glsl/GLSLSourceText.h"

#include <cstddef>

namespace
{
// From this version on the sources use in/out instead of varying.
constexpr int kFirstInOutGLSLVersion = 150;
constexpr int kFogVaryingCount = 2;
constexpr char kVaryingKeyword[] = "varying ";
// A search for the next "varying " resumes this far after a hit.
constexpr size_t kVaryingSearchStep = 7;

// The text inserted into each stage. Both strings of a pair must declare the same varyings with
// the same types, since the stages are linked by name.
struct FogDeclarations
{
    const char* vertex;
    const char* fragment;
};

// [per-vertex][in/out syntax]
constexpr FogDeclarations kFogDeclarations[2][2] = {
    {
        {"uniform highp vec4 _nexil_FogParams;\nvarying lowp float _nexil_FogVar;\n",
         "uniform lowp vec4 _nexil_FogColor;\nvarying lowp float _nexil_FogVar;\n"},
        {"uniform highp vec4 _nexil_FogParams;\nout lowp float _nexil_FogVar;\n",
         "uniform lowp vec4 _nexil_FogColor;\nin lowp float _nexil_FogVar;\n"},
    },
    {
        {"uniform highp vec4 _nexil_FogParams;\nuniform lowp vec4 _nexil_FogColor;\nvarying lowp vec4 "
         "_nexil_FogColorPreMul;\nvarying lowp vec4 _nexil_FogVar;\n",
         "varying lowp vec4 _nexil_FogColorPreMul;\nvarying lowp vec4 _nexil_FogVar;\n"},
        {"uniform highp vec4 _nexil_FogParams;\nuniform lowp vec4 _nexil_FogColor;\nout lowp vec4 "
         "_nexil_FogColorPreMul;\nout lowp vec4 _nexil_FogVar;\n",
         "in lowp vec4 _nexil_FogColorPreMul;\nin lowp vec4 _nexil_FogVar;\n"},
    },
};

// [mode - 1][per-vertex]
constexpr const char* kFogComputations[3][2] = {
    {"  _nexil_FogVar = clamp (_nexil_FogParams.z * gl_Position.z + _nexil_FogParams.w, 0.0, 1.0);\n",
     "  _nexil_FogVar = vec4(clamp (_nexil_FogParams.z * gl_Position.z + _nexil_FogParams.w, 0.0, 1.0)); "
     "_nexil_FogVar.a = 1.0;\n  _nexil_FogColorPreMul = _nexil_FogColor * (vec4(1.0)-_nexil_FogVar);\n"},
    {"  float _patchFog = _nexil_FogParams.y * gl_Position.z;\n  _nexil_FogVar = clamp (exp2(-_patchFog), 0.0, "
     "1.0);\n",
     "  float _patchFog = _nexil_FogParams.y * gl_Position.z;\n  _nexil_FogVar = vec4(clamp (exp2(-_patchFog), "
     "0.0, 1.0)); _nexil_FogVar.a = 1.0;\n  _nexil_FogColorPreMul = _nexil_FogColor * "
     "(vec4(1.0)-_nexil_FogVar);\n"},
    {"  float _patchFog = _nexil_FogParams.x * gl_Position.z;\n  _patchFog = _patchFog * _patchFog;\n  "
     "_nexil_FogVar = clamp (exp2(-_patchFog), 0.0, 1.0);\n",
     "  float _patchFog = _nexil_FogParams.x * gl_Position.z;\n  _patchFog = _patchFog * _patchFog;\n  "
     "_nexil_FogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _nexil_FogVar.a = 1.0;\n  "
     "_nexil_FogColorPreMul = _nexil_FogColor * (vec4(1.0)-_nexil_FogVar);\n"},
};

// In order of preference: the first one the fragment source mentions is the
// one redirected.
constexpr const char* kFragmentOutputs[] = {"gl_FragData[0]", "gl_FragColor", "_glesFragData[0]", "_glesFragColor"};

// The declaration below and the final write in PatchFogCode spell this name out themselves, so a
// rename has to change them too.
constexpr char kLocalColorName[] = "_patchFragColor";
constexpr char kLocalColorDeclaration[] = "\nlowp vec4 _patchFragColor;\n";
} // namespace

bool HasRoomForFogVaryings(const std::string& vertexSource, int maxVaryingVectors)
{
    int varyings = 0;
    size_t position = vertexSource.find(kVaryingKeyword);
    while (position != std::string::npos)
    {
        ++varyings;
        position = vertexSource.find(kVaryingKeyword, position + kVaryingSearchStep);
    }
    // With two declarations found, a maximum of 4 leaves room (2 + 2 <= 4) and a maximum of 3 does
    // not.
    return kFogVaryingCount + varyings <= maxVaryingVectors;
}

bool PatchFogCode(std::string& vertexSource, std::string& fragmentSource, int fogMode, bool perVertexColor)
{
    // Rejected before either source is touched; this also keeps fogMode - 1 within rows 0 to 2 of
    // the computation table.
    if (fogMode < kFogLinear || fogMode > kFogExp2)
        return false;

    // Inserting after the leading directives keeps a #version line first, where GLSL requires it.
    const size_t vertexInsertion = SkipLeadingDirectives(vertexSource);
    const size_t fragmentInsertion = SkipLeadingDirectives(fragmentSource);
    const int version = GetGLSLVersion(perVertexColor ? vertexSource : fragmentSource);
    // The bools index as 0 or 1: version 300 picks the in/out column, while 100, or 0 for a source
    // without a version, picks varying.
    const FogDeclarations& declarations = kFogDeclarations[perVertexColor][version >= kFirstInOutGLSLVersion];
    vertexSource.insert(vertexInsertion, declarations.vertex);
    fragmentSource.insert(fragmentInsertion, declarations.fragment);

    // The inserted declarations do not mention gl_Position, so the first hit lies in the program's
    // own text. The fog code goes after that statement because it reads gl_Position.z.
    size_t fogPosition = vertexSource.find("gl_Position");
    if (fogPosition == std::string::npos || !AdvancePastStatement(vertexSource, fogPosition))
        return false;
    vertexSource.insert(fogPosition, kFogComputations[fogMode - 1][perVertexColor]);

    const char* output = nullptr;
    for (const char* candidate : kFragmentOutputs)
    {
        if (fragmentSource.find(candidate) != std::string::npos)
        {
            output = candidate;
            break;
        }
    }
    if (output == nullptr)
        return false;

    const size_t mainPosition = fragmentSource.find("main");
    if (mainPosition == std::string::npos)
        return false;
    const size_t brace = fragmentSource.find('{', mainPosition);
    if (brace == std::string::npos)
        return false;
    fragmentSource.insert(brace + 1, kLocalColorDeclaration);
    // sizeof counts the terminating null, hence the - 1. Replacing from here on leaves the text
    // before main alone, so an output declared up there keeps its name.
    const size_t bodyStart = brace + 1 + sizeof(kLocalColorDeclaration) - 1;
    ReplaceAllFrom(fragmentSource, output, kLocalColorName, bodyStart);

    // The final write goes before the character that precedes the body's
    // closing brace; that character is inside the body, at worst the end of
    // the local colour's declaration.
    const size_t closingBrace = fragmentSource.rfind('}');
    // The source's last '}' is taken as the end of main; if it comes before the body, main has no
    // closing brace.
    if (closingBrace == std::string::npos || closingBrace < bodyStart)
        return false;
    std::string finalWrite;
    // Factor 1 keeps the colour and 0 gives pure fog. Per vertex, a factor of 0.25 makes rgb 0.25
    // * colour + 0.75 * fog; alpha stays as it was, because _nexil_FogVar.a is 1 and so the
    // pre-multiplied alpha is 0.
    if (perVertexColor)
        finalWrite = std::string("\n  ") + output + " = _patchFragColor * _nexil_FogVar + _nexil_FogColorPreMul;\n";
    else
        finalWrite = std::string("\n  _patchFragColor.rgb = mix (_nexil_FogColor.rgb, _patchFragColor.rgb, "
                                 "_nexil_FogVar); ") +
                     output + " = _patchFragColor;\n";
    // Inserted only after the replacement above, which would otherwise redirect this write to the
    // local variable as well.
    fragmentSource.insert(closingBrace - 1, finalWrite);
    return true;
}
