/*
 * Splits a combined shader text into stages, compiles them, fixes attribute locations and reads a
 * linked program's uniforms into a parameter list. Attribute binding belongs before the link,
 * while uniform discovery needs the finished program. SetupProgramUniforms makes the program
 * current first, because discovery also writes sampler units into it. Uniform blocks are listed
 * ahead of the uniforms, whose block index refers to that list. The current program is tracked in
 * the shared state cache, and errors go to the log.
 */
#include "Runtime/graphics/gles/GlslProgramSetup.h"

#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/ShaderChannels.h"
#include "Runtime/ShaderLanguage/ShaderParseState.h"
#include "Runtime/foundation/glsl/GLSLSourceText.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GpuProgramParameters.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/GLBuiltinParamNames.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GLESStateCache.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr char kIfdef[] = "#ifdef ";
constexpr char kEndif[] = "#endif";
constexpr char kIf[] = "#if";
// sizeof counts the terminating zero, which is not part of the directive.
constexpr size_t kEndifLength = sizeof(kEndif) - 1;

constexpr GLsizei kInfoLogSize = 4096;
constexpr GLsizei kUniformNameSize = 1024;
constexpr GLsizei kAttributeNameSize = 256;
// Longer arrays are cut to this many elements after an error is logged, so elements 0 to 98 become
// parameters.
constexpr int kMaxUniformArraySize = 99;

// Ties an attribute name in the shader text to its GL location and to the mesh channel that feeds
// it.
struct AttributeRow
{
    const char* name;
    // -1: the row binds nothing.
    int location;
    const char* channelName;
    // The input number passed to ChannelAssigns; it is also the bit tested in targetMap when
    // tangents look for a free input.
    int target;
};

// Location and target are not the same number. The first three rows have a target one above the
// location; the texture coordinates are two above, because the row for target 4 takes no location.
constexpr AttributeRow kAttributeRows[] = {
    {"_glesVertex", 0, "Vertex", 1},
    {"_glesColor", 1, "Color", 2},
    {"_glesNormal", 2, "Normal", 3},
    {"_gles_unused__", -1, "", 4},
    {"_glesMultiTexCoord0", 3, "TexCoord", 5},
    {"_glesMultiTexCoord1", 4, "TexCoord1", 6},
    {"_glesMultiTexCoord2", 5, "TexCoord2", 7},
    {"_glesMultiTexCoord3", 6, "TexCoord3", 8},
    {"_glesMultiTexCoord4", 7, "TexCoord4", 9},
    {"_glesMultiTexCoord5", 8, "TexCoord5", 10},
    {"_glesMultiTexCoord6", 9, "TexCoord6", 11},
    {"_glesMultiTexCoord7", 10, "TexCoord7", 12},
};

// Tangents take the first free input of these; the attribute location is the input less 2.
constexpr int kFirstTangentTarget = 7;
constexpr int kLastTangentTarget = 11;
constexpr int kTangentLocationOffset = 2;

void LogError(const std::string& message)
{
    LogString(message.c_str(), 0, "", 0, kLogModeError);
}

// Searching again from one character past each hit also counts overlapping matches.
size_t CountOccurrences(const std::string& text, const char* what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

bool EndsWithFirstElement(const std::string& name)
{
    // At least one character must stand before the brackets, so stripping the suffix does not
    // leave an empty name.
    return name.size() >= 4 && name.compare(name.size() - 3, 3, "[0]") == 0;
}

std::string WithoutFirstElement(const std::string& name)
{
    return EndsWithFirstElement(name) ? name.substr(0, name.size() - 3) : name;
}

GLint ActiveUniformValue(GLuint program, GLuint index, GLenum name)
{
    // GL leaves the value alone when a query fails, so -1 comes back and the caller treats the
    // uniform as unusable.
    GLint value = -1;
    GLES().GetActiveUniformsiv(program, 1, &index, name, &value);
    return value;
}

// Returns 0 for a type not listed here, and discovery then skips the uniform. Cube samplers get 4,
// which sets them apart from 3D samplers rather than counting coordinates.
int SamplerDimension(GLenum type)
{
    switch (type)
    {
    case GL_SAMPLER_2D:
    case GL_SAMPLER_2D_SHADOW:
        return 2;
    case GL_SAMPLER_3D:
        return 3;
    case GL_SAMPLER_CUBE:
    case GL_SAMPLER_CUBE_SHADOW:
        return 4;
    default:
        return 0;
    }
}

struct VectorUniformType
{
    GLenum glType;
    int type;
    int dimension;
};

constexpr VectorUniformType kVectorUniformTypes[] = {
    {GL_FLOAT, kShaderParamFloat, 1},      {GL_FLOAT_VEC2, kShaderParamFloat, 2}, {GL_FLOAT_VEC3, kShaderParamFloat, 3},
    {GL_FLOAT_VEC4, kShaderParamFloat, 4}, {GL_INT, kShaderParamInt, 1},          {GL_INT_VEC2, kShaderParamInt, 2},
    {GL_INT_VEC3, kShaderParamInt, 3},     {GL_INT_VEC4, kShaderParamInt, 4},     {GL_BOOL, kShaderParamBool, 1},
    {GL_BOOL_VEC2, kShaderParamBool, 2},   {GL_BOOL_VEC3, kShaderParamBool, 3},   {GL_BOOL_VEC4, kShaderParamBool, 4},
};

// Type and column count of a vector uniform; false for any other type.
bool VectorType(GLenum glType, int& type, int& dimension)
{
    for (const VectorUniformType& entry : kVectorUniformTypes)
    {
        if (entry.glType == glType)
        {
            type = entry.type;
            dimension = entry.dimension;
            return true;
        }
    }
    return false;
}

// Returns 0 for anything but 3x3 and 4x4 float matrices, which lets the caller use the size as its
// test.
int MatrixSize(GLenum glType)
{
    switch (glType)
    {
    case GL_FLOAT_MAT3:
        return 3;
    case GL_FLOAT_MAT4:
        return 4;
    default:
        return 0;
    }
}

void DiscoverUniformBlocks(GLuint program, GpuProgramParameters& params)
{
    GLESCallTable& gl = GLES();
    // Discovery can run again on the same list for another variant, so the earlier blocks are
    // dropped first. Blocks are then added in GL's order, which lets a member's GL block index be
    // used as an index into this list.
    params.ClearConstantBuffers();
    GLint blockCount = 0;
    gl.GetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &blockCount);
    for (GLint i = 0; i < blockCount; ++i)
    {
        const GLuint block = static_cast<GLuint>(i);
        char name[kUniformNameSize] = {};
        GLsizei length = 0;
        gl.GetActiveUniformBlockName(program, block, kUniformNameSize, &length, name);
        GLint size = 0;
        gl.GetActiveUniformBlockiv(program, block, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
        params.AddConstantBuffer({Prismal::FastPropertyName(name).index, {}, size, i});
        // Block i reads from binding point i. The binding belongs to the program object, so it is
        // set for each program that is discovered.
        gl.UniformBlockBinding(program, block, block);
    }
}
} // namespace

// Returns the text between "#ifdef name" and its matching #endif, and through rest the text
// without that block. If the block is absent or not closed, the result is empty and rest keeps
// what it held.
std::string ExtractDefineBlock(const std::string& name, const std::string& text, std::string* rest)
{
    const size_t ifdef = text.find(kIfdef + name);
    if (ifdef == std::string::npos)
        return std::string();
    const size_t start = ifdef + sizeof(kIfdef) - 1 + name.size();
    // Counts open conditionals. With one #ifdef nested inside the block, depth goes 1, 2, back to
    // 1 at the inner #endif and 0 at the outer one, which ends the body.
    int depth = 1;
    size_t position = start;
    for (;;)
    {
        const size_t endif = text.find(kEndif, position);
        if (endif == std::string::npos)
            return std::string();
        // "#if" also finds #ifdef and #ifndef, and does not match inside #endif. Whichever
        // directive comes first decides whether the depth rises or falls.
        const size_t nestedIf = text.find(kIf, position);
        if (nestedIf != std::string::npos && nestedIf < endif)
        {
            ++depth;
            // One character past the hit is enough to keep the next search from finding the same
            // directive again.
            position = nestedIf + 1;
            continue;
        }
        if (--depth > 0)
        {
            position = endif + 1;
            continue;
        }
        std::string body = text.substr(start, endif - start);
        if (rest)
        {
            // The cut runs from the start of the #ifdef line through the character after #endif,
            // normally its line break. The min keeps the cut inside the text when #endif is the
            // very end, where substr would otherwise throw.
            const size_t lineBreak = text.rfind('\n', ifdef);
            const size_t lineStart = lineBreak == std::string::npos ? 0 : lineBreak + 1;
            const size_t after = std::min(text.size(), endif + kEndifLength + 1);
            *rest = text.substr(0, lineStart) + text.substr(after);
        }
        return body;
    }
}

std::string InsertFragmentPrecision(const std::string& fragmentText, bool highp)
{
    // GLSL ES wants #version ahead of everything else, so the line cannot simply go in front. It
    // is needed because fragment shaders have no default float precision.
    const size_t split = SkipLeadingDirectives(fragmentText);
    return fragmentText.substr(0, split) + (highp ? "precision highp float;\n" : "precision mediump float;\n") +
           fragmentText.substr(split);
}

// Binds the table without looking at a shader text. GL accepts bindings for names a program does
// not have, and rows beyond the device's limit are passed over silently.
void BindAllVertexAttributeLocations(GLuint program)
{
    GLESCallTable& gl = GLES();
    const int maxAttributes = GetGraphicsCaps().maxVertexAttribs;
    for (const AttributeRow& row : kAttributeRows)
    {
        if (row.location >= 0 && row.location < maxAttributes)
            gl.BindAttribLocation(program, static_cast<GLuint>(row.location), row.name);
    }
}

bool BindVertexAttributes(const std::string& vertexText, ChannelAssigns& channels, GLuint program)
{
    GLESCallTable& gl = GLES();
    const int maxAttributes = GetGraphicsCaps().maxVertexAttribs;
    for (const AttributeRow& row : kAttributeRows)
    {
        if (vertexText.find(row.name) == std::string::npos)
            continue;
        // Stops at the first row that does not fit. Rows bound before it stay bound, and the
        // tangent search below is not reached.
        if (row.location >= maxAttributes)
        {
            LogError("Shader uses too many vertex attributes for this platform");
            return false;
        }
        if (row.location >= 0)
            gl.BindAttribLocation(program, static_cast<GLuint>(row.location), row.name);
        const int channel = GetShaderChannelFromName(row.channelName);
        if (channel != kShaderChannelNone)
            channels.Bind(channel, row.target);
    }
    // A declaration and a use: the program reads tangents.
    if (CountOccurrences(vertexText, "TANGENT") >= 2)
    {
        // Runs after the table so that inputs taken by texture coordinates are known. With only
        // TexCoord and TexCoord1 in use, targets 5 and 6 are taken, so tangents get target 7 and
        // location 5.
        for (int target = kFirstTangentTarget; target <= kLastTangentTarget; ++target)
        {
            if ((channels.targetMap & (1u << target)) != 0)
                continue;
            channels.Bind(kShaderChannelTangent, target);
            gl.BindAttribLocation(program, static_cast<GLuint>(target - kTangentLocationOffset), "_glesTANGENT");
            break;
        }
    }
    return true;
}

// The source program must be linked already, since only then does it have active attributes to
// list.
void CopyAttributeBindings(GLuint to, GLuint from)
{
    GLESCallTable& gl = GLES();
    GLint count = 0;
    gl.GetProgramiv(from, GL_ACTIVE_ATTRIBUTES, &count);
    for (GLint i = 0; i < count; ++i)
    {
        char name[kAttributeNameSize] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl.GetActiveAttrib(from, static_cast<GLuint>(i), kAttributeNameSize, &length, &size, &type, name);
        const GLint location = gl.GetAttribLocation(from, name);
        // Built-in inputs such as gl_VertexID can be listed as active but have no location, and GL
        // refuses to bind names starting with gl_.
        if (location != -1)
            gl.BindAttribLocation(to, static_cast<GLuint>(location), name);
    }
}

bool CompileShader(GLuint shader, int stage, const std::string& text)
{
    GLESCallTable& gl = GLES();
    const GLchar* source = text.c_str();
    // A null length array tells GL that the string ends at its zero. GL copies the source, so the
    // text need not outlive the call.
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint compiled = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return true;
    LogGLSLInfoLog(shader, stage, text.c_str());
    return false;
}

// Prints the info log of a shader or program and returns whether there was one. An empty log
// prints nothing, and the source is printed only when it is given.
bool LogGLSLInfoLog(GLuint object, int kind, const char* source)
{
    GLESCallTable& gl = GLES();
    std::vector<char> log(kInfoLogSize, '\0');
    GLsizei length = 0;
    if (kind == kGLSLProgram)
        gl.GetProgramInfoLog(object, kInfoLogSize, &length, log.data());
    else
        gl.GetShaderInfoLog(object, kInfoLogSize, &length, log.data());
    // Guarantees a terminator before the buffer is treated as a string; the zero fill above makes
    // an untouched buffer read as empty.
    log.back() = '\0';
    if (log[0] == '\0')
        return false;
    if (source)
    {
        LogError(FormatString("-------- %s\n", Prismal::GetCurrentShaderName().c_str()));
        LogError(FormatString("-------- failed compiling %s:\n",
                              kind == kGLSLVertexShader ? "vertex program" : "fragment shader"));
        PrintLongConsoleText(source, -1);
    }
    LogError(FormatString("-------- GLSL error: %s\n\n", log.data()));
    return true;
}

void UseProgramCached(GLuint program)
{
    GLESStateCache* cache = GetCurrentGLESStateCache();
    // Skips the GL call when the program is already current. This holds only while changes of
    // program go through here or reset the cached name, as DeleteVariant does.
    if (cache && cache->programName == static_cast<int>(program))
        return;
    GLES().UseProgram(program);
    if (cache)
        cache->programName = static_cast<int>(program);
}

void SetupProgramUniforms(GLuint program, GpuProgramParameters& params, UsedPropertyNames* usedPropertyNames)
{
    if (program == 0)
        return;
    // Sampler units are set with Uniform1i, which writes to the current program, so the bind has
    // to come before the discovery.
    UseProgramCached(program);
    FillParamsFromGLProgram(program, params, usedPropertyNames, true);
    if (!IsGfxDevice())
        return;
    for (const GpuProgramParameters::ConstantBuffer& buffer : params.GetConstantBuffers())
        GetGfxDevice().SetConstantBufferInfo(buffer.nameID, buffer.size);
}

// With assignSamplers set, the program must be current. Without it, samplers are neither given a
// unit nor listed.
void FillParamsFromGLProgram(GLuint program, GpuProgramParameters& params, UsedPropertyNames* usedPropertyNames,
                             bool assignSamplers)
{
    GLESCallTable& gl = GLES();
    const bool uniformBlocks = GetGraphicsCaps().isGLES3Context;
    if (uniformBlocks)
        DiscoverUniformBlocks(program, params);

    GLint uniformCount = 0;
    gl.GetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniformCount);
    for (GLint i = 0; i < uniformCount; ++i)
    {
        const GLuint uniform = static_cast<GLuint>(i);
        char rawName[kUniformNameSize] = {};
        GLsizei length = 0;
        GLint arraySize = 0;
        GLenum glType = 0;
        gl.GetActiveUniform(program, uniform, kUniformNameSize, &length, &arraySize, &glType, rawName);
        const std::string glName = rawName;
        // The fog uniforms are the device's own; GL's are its state.
        if (glName == "_nexil_FogParams" || glName == "_nexil_FogColor" || glName.compare(0, 3, "gl_") == 0)
            continue;

        // A builtin is listed under the name this lookup returns, while GL is still asked by the
        // name in the shader.
        const char* builtinName = GetGLBuiltinParamName(rawName);
        std::string paramName = builtinName ? builtinName : glName;

        GLint location = gl.GetUniformLocation(program, rawName);
        int cbIndex = -1;
        GLint arrayStride = 0;
        if (location == -1)
        {
            // Only a uniform-block member has no location: it is addressed by its offset in the block.
            if (!uniformBlocks)
                continue;
            location = ActiveUniformValue(program, uniform, GL_UNIFORM_OFFSET);
            cbIndex = ActiveUniformValue(program, uniform, GL_UNIFORM_BLOCK_INDEX);
            arrayStride = ActiveUniformValue(program, uniform, GL_UNIFORM_ARRAY_STRIDE);
            // Without an offset, or with an index outside the block list, the uniform cannot be
            // addressed and is left out.
            if (location < 0 || cbIndex < 0 || cbIndex >= static_cast<int>(params.GetConstantBuffers().size()))
                continue;
        }

        bool endsWithFirstElement = false;
        const bool isArray =
            IsArrayUniformName(paramName.c_str(), static_cast<int>(paramName.size()), arraySize, &endsWithFirstElement);
        if (isArray && arraySize > kMaxUniformArraySize)
        {
            LogError("GLSL: array sizes larger than 99 not supported");
            arraySize = kMaxUniformArraySize;
        }
        const std::string glBase = WithoutFirstElement(glName);
        const std::string paramBase = WithoutFirstElement(paramName);
        // GL reports an array by its first element, so "_Lights[0]" becomes "_Lights0" here. With
        // four elements the parameters are "_Lights0" to "_Lights3".
        if (EndsWithFirstElement(paramName))
            paramName = paramBase + "0";

        const int elementCount = isArray && arraySize > 1 ? arraySize : 1;
        auto elementLocation = [&](int element)
        {
            if (elementCount == 1)
                return location;
            // Block elements lie a fixed stride apart: at offset 32 with stride 16, element 2 is
            // at 64. Elements outside a block are looked up one by one, so their locations are not
            // assumed to be consecutive.
            if (cbIndex >= 0)
                return location + element * arrayStride;
            return gl.GetUniformLocation(program, (glBase + "[" + std::to_string(element) + "]").c_str());
        };
        auto elementName = [&](int element)
        { return elementCount == 1 ? paramName : paramBase + std::to_string(element); };

        int type = 0;
        int dimension = 0;
        if (VectorType(glType, type, dimension))
        {
            for (int element = 0; element < elementCount; ++element)
                params.AddVectorParam(elementLocation(element), type, dimension, elementName(element).c_str(), cbIndex,
                                      usedPropertyNames);
            continue;
        }
        if (const int size = MatrixSize(glType))
        {
            for (int element = 0; element < elementCount; ++element)
                params.AddMatrixParam(elementLocation(element), elementName(element).c_str(), size, size, cbIndex,
                                      usedPropertyNames);
            continue;
        }
        const int samplerDimension = SamplerDimension(glType);
        // Arrays of samplers are skipped along with unlisted types, and so use up no texture unit.
        if (samplerDimension == 0 || !assignSamplers || isArray)
            continue;
        // The next unit is the number of textures already listed, so an empty list gives its first
        // two samplers units 0 and 1. ApplyGpuProgram later binds each texture to the unit
        // recorded here.
        const int unit = static_cast<int>(params.GetTextureParams().size());
        gl.Uniform1i(location, unit);
        params.AddTextureParam(unit, -1, paramName.c_str(), samplerDimension, usedPropertyNames);
    }
}
