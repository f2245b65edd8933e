/*
 * Turns one GLSL ES text into a linked GL program and, on request, one variant per fog mode, then
 * binds and feeds the one the current fog calls for. Construction splits the text, links variant 0
 * and lists its uniforms; the stage texts are kept so that CreateFogVariant can patch copies of
 * them later. ApplyGpuProgram builds nothing, so a variant has to be made beforehand or the draw
 * uses variant 0. The arrays indexed by fog mode tie each program to its shaders, uniform cache
 * and fog locations. A value buffer is read in a fixed order: globals, block members, textures.
 */
#include "Runtime/graphics/gles/GlslGpuProgramGLES.h"

#include "Runtime/ShaderLanguage/BuiltinShaderParamValues.h"
#include "Runtime/ShaderLanguage/ShaderLanguageHooks.h"
#include "Runtime/ShaderLanguage/ShaderParseState.h"
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/foundation/glsl/FogPatching.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/graphics/device/ApplyTexEnv.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GpuProgramParameters.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/ConstantBuffersGLES.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GLESStateCache.h"
#include "Runtime/graphics/gles/GlslProgramSetup.h"
#include "Runtime/graphics/gles/ProgramBinaryCache.h"

#include <cmath>
#include <cstring>

namespace
{
// 1 / sqrt(ln 2) and 1 / ln 2: the patched programs compute fog with exp2.
constexpr float kExp2FogScale = 1.2011224f;
constexpr float kExpFogScale = 1.442695f;
// Linear fog over a shorter range than this has no slope.
constexpr float kMinLinearFogRange = 0.0001f;

constexpr char kFogParamsName[] = "_nexil_FogParams";
constexpr char kFogColorName[] = "_nexil_FogColor";

const char* ShaderName()
{
    return Prismal::GetCurrentShaderName().c_str();
}

void LogError(const std::string& message)
{
    LogString(message.c_str(), 0, "", 0, kLogModeError);
}

bool UsesVertexTextures(const std::string& vertexText)
{
    // This is a plain text search, so texture2DLod and texture2DProj are caught too: both begin
    // with texture2D.
    return vertexText.find("texture2D") != std::string::npos || vertexText.find("tex2D") != std::string::npos;
}

// Constant-buffer members have blocks in the value buffer between the global
// values and the textures; the uniform upload sends only the globals, so the
// cursor is moved past the members before the texture blocks are read.
// The value buffer holds the members of every uniform block between the
// globals and the textures. They are written into their constant buffers at
// their offsets (a matrix as its columns, padded to four floats as blocks lay
// them out), or only skipped when there are no buffers.
void WriteConstantBufferMembers(const GpuProgramParameters& params, const uint8_t*& cursor,
                                ConstantBuffersGLES* constantBuffers)
{
    for (const GpuProgramParameters::ConstantBuffer& buffer : params.GetConstantBuffers())
    {
        // Stays -1 when there is no buffer to write into; the member loop then only moves the
        // cursor.
        int index = -1;
        if (constantBuffers)
        {
            index = constantBuffers->FindConstantBuffer(buffer.nameID, buffer.bindIndex, buffer.size);
            // An unknown buffer is added at its full size and looked up again for its index. If
            // the second lookup finds nothing either, the members are stepped over.
            if (index < 0)
            {
                constantBuffers->AddConstantBuffer(buffer.nameID, buffer.size);
                index = constantBuffers->FindConstantBuffer(buffer.nameID, buffer.bindIndex, buffer.size);
            }
        }
        for (const GpuProgramParameters::ValueParameter& member : buffer.valueParams)
        {
            // A vector block holds its floats from the first byte. The other kind has a four-byte
            // integer ahead of the floats, which the matrix write steps over.
            const bool vector = member.rowCount == 1 && member.arraySize <= 1;
            if (index >= 0)
            {
                // A three-column vector writes 12 bytes. A matrix writes 16 bytes per column, so
                // 48 for three columns and 64 for four.
                if (vector)
                    constantBuffers->SetConstant(index, member.index, cursor, member.colCount * 4);
                else
                    constantBuffers->SetConstant(index, member.index, cursor + sizeof(int32_t),
                                                 std::min<int>(member.colCount, 4) * 16);
            }
            // The step depends on the kind of block, not on the bytes written. A wrong step here
            // would shift each later member and the textures behind them.
            cursor += vector ? kVectorValueBlockSize : kMatrixValueBlockSize;
        }
    }
}
} // namespace

void ComputeFogParamsVector(int fogMode, float start, float end, float density, float out[4])
{
    out[0] = density * kExp2FogScale;
    out[1] = density * kExpFogScale;
    out[2] = 0.0f;
    out[3] = 0.0f;
    if (fogMode != kFogLinear)
        return;
    // With start 10 and end 60 the range is 50 and the inverse 0.02, which gives out[2] = -0.02
    // and out[3] = 1.2. Then z * out[2] + out[3] is 1 at z = 10 and 0 at z = 60.
    const float range = end - start;
    const float inverse = std::fabs(range) > kMinLinearFogRange ? 1.0f / range : 0.0f;
    out[2] = -inverse;
    out[3] = end * inverse;
}

GlslGpuProgramGLES::GlslGpuProgramGLES(const std::string& text, CreateGpuProgramOutput& output)
{
    m_Kind = kGpuProgramGLSLES;
    output.perFogModeParams = true;
    if (text.empty())
        return;

    // Assumed unsupported until the last check passes, so the early return after a failed Create
    // needs no cleanup of the flag. The empty text has already returned above and is not marked.
    m_NotSupported = true;
    // The channels must exist before Create, because binding the attributes during the compile
    // fills them in. The parameters are made only once there is a linked program to read them
    // from.
    ChannelAssigns& channels = output.CreateChannels();
    if (!Create(text, channels))
    {
        PrintConsole("Warning: Creation of shader '%s' failed.", ShaderName());
        return;
    }
    GpuProgramParameters& params = output.CreateParams();
    SetupProgramUniforms(m_Programs[0], params, output.usedPropertyNames);
    // Variant 0 has no fog uniforms, hence -1 for both locations.
    MakeUniformCache(m_UniformCaches[0], params, -1, -1);
    // Samplers are given consecutive units as they are listed, so the length of the texture list
    // is compared with the number of units.
    if (static_cast<int>(params.GetTextureParams().size()) <= GetGraphicsCaps().maxTexUnits)
        m_NotSupported = false;
    else
        PrintConsole("Warning: Shader '%s' exceeds the number of texture image units, marking as unsupported.",
                     ShaderName());
}

GlslGpuProgramGLES::~GlslGpuProgramGLES()
{
    for (int f = 0; f < kFogVariantCount; ++f)
    {
        DeleteVariant(f);
        FreeUniformCache(m_UniformCaches[f]);
    }
}

void GlslGpuProgramGLES::DeleteVariant(int fogIndex)
{
    GLESCallTable& gl = GLES();
    // Shader names stay 0 when the program came from a cached binary or the build stopped early,
    // so each object is tested by itself. GL keeps a deleted shader alive while a program still
    // has it attached, so shaders may go first.
    if (m_VertexShaders[fogIndex] != 0)
        gl.DeleteShader(m_VertexShaders[fogIndex]);
    if (m_FragmentShaders[fogIndex] != 0)
        gl.DeleteShader(m_FragmentShaders[fogIndex]);
    m_VertexShaders[fogIndex] = 0;
    m_FragmentShaders[fogIndex] = 0;
    if (m_Programs[fogIndex] == 0)
        return;
    gl.DeleteProgram(m_Programs[fogIndex]);
    // GL may hand the name out again: the cache must not think it bound.
    GLESStateCache* cache = GetCurrentGLESStateCache();
    // With -1 stored, the next UseProgramCached makes the real GL call even if the new program has
    // the same number.
    if (cache && cache->programName == static_cast<int>(m_Programs[fogIndex]))
        cache->programName = -1;
    m_Programs[fogIndex] = 0;
}

bool GlslGpuProgramGLES::Create(const std::string& text, ChannelAssigns& channels)
{
    m_Programs[0] = GLES().CreateProgram();
    // Starts as the whole text because ExtractDefineBlock leaves it alone when it finds no block.
    // For a shared line A, a VERTEX block holding V and a FRAGMENT block holding F, the first call
    // leaves A and the FRAGMENT block, the second leaves A. The stage texts are then A with V and
    // A with F.
    std::string rest = text;
    const std::string vertexBody = ExtractDefineBlock("VERTEX", text, &rest);
    const std::string withoutVertex = rest;
    const std::string fragmentBody = ExtractDefineBlock("FRAGMENT", withoutVertex, &rest);
    // What stands outside both blocks is shared and comes first.
    const std::string vertexText = rest + vertexBody;
    const std::string fragmentText = rest + fragmentBody;
    if (!CompileProgram(0, vertexText, fragmentText, channels))
    {
        LogGLSLInfoLog(m_Programs[0], kGLSLProgram, nullptr);
        return false;
    }
    // Stored only after a successful link: CreateFogVariant takes an empty m_Source as a sign that
    // there is nothing to patch.
    m_VertexSource = vertexText;
    m_Source = fragmentText;
    return true;
}

bool GlslGpuProgramGLES::CompileProgram(int fogIndex, const std::string& vertexText, const std::string& fragmentText,
                                        ChannelAssigns& channels)
{
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    GLESCallTable& gl = GLES();
    const GLuint program = m_Programs[fogIndex];

    if (caps.maxVertexTextureUnits == 0 && UsesVertexTextures(vertexText))
    {
        LogError(FormatString("GLES20: %s:\n", ShaderName()));
        LogError("GLES20: vprog textures are used, but not supported.\n");
        return false;
    }

    // A failed attribute binding is logged; the compile goes on without the later attributes.
    if (fogIndex == 0)
        BindVertexAttributes(vertexText, channels, program);
    else
        CopyAttributeBindings(program, m_Programs[0]);

    // The precision line goes only into the compiled copy. The stored source stays without it, so
    // a fog variant patched from that source gets the line once.
    const std::string compiledFragment = InsertFragmentPrecision(fragmentText, caps.useHighpDefaultPrecision);
    // A cached binary links without compiling; a missing, short or rejected
    // one is rebuilt from the texts and written again after the link.
    std::string binaryPath;
    if (caps.hasProgramBinary && !GetProgramBinaryCacheFolder().empty())
    {
        // The key is made from the texts as they are compiled, precision line included, along with
        // the capabilities.
        binaryPath = GetProgramBinaryCacheFolder() + ProgramBinaryKey(caps, vertexText, compiledFragment);
        if (LoadProgramBinary(program, binaryPath))
            return true;
    }

    m_VertexShaders[fogIndex] = gl.CreateShader(GL_VERTEX_SHADER);
    if (!CompileShader(m_VertexShaders[fogIndex], kGLSLVertexShader, vertexText))
        return false;

    m_FragmentShaders[fogIndex] = gl.CreateShader(GL_FRAGMENT_SHADER);
    if (!CompileShader(m_FragmentShaders[fogIndex], kGLSLFragmentShader, compiledFragment))
        return false;

    gl.AttachShader(program, m_VertexShaders[fogIndex]);
    gl.AttachShader(program, m_FragmentShaders[fogIndex]);
    gl.LinkProgram(program);
    GLint linked = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        LogGLSLInfoLog(program, kGLSLProgram, nullptr);
        return false;
    }
    // The path is empty when binaries are unsupported or no cache folder is set, and nothing is
    // stored then.
    if (!binaryPath.empty())
        StoreProgramBinary(program, binaryPath);
    return true;
}

int GlslGpuProgramGLES::CreateFogVariant(int fogMode, GpuProgramParameters& params, ChannelAssigns& channels)
{
    // An earlier failure is answered here with 0, so a program that cannot take fog is not patched
    // and compiled again on each request.
    if (fogMode <= kFogDisabled || fogMode >= kFogVariantCount || m_FogFailed[fogMode] || m_Source.empty())
        return 0;
    if (m_Programs[fogMode] != 0)
        return fogMode;

    // Patching edits the texts in place. Working on copies keeps the originals for the other fog
    // modes.
    std::string vertexText = m_VertexSource;
    std::string fragmentText = m_Source;
    const bool room = HasRoomForFogVaryings(vertexText, GetGraphicsCaps().maxVaryingVectors);
    if (!PatchFogCode(vertexText, fragmentText, fogMode, room))
    {
        PrintConsole("failed to patch fog code into shader");
        m_FogFailed[fogMode] = true;
        return 0;
    }

    GLESCallTable& gl = GLES();
    m_Programs[fogMode] = gl.CreateProgram();
    if (!CompileProgram(fogMode, vertexText, fragmentText, channels))
    {
        // Sets the program name back to 0, which is what ApplyGpuProgram tests before it picks a
        // variant. A name left here would let a draw bind a program that did not link.
        DeleteVariant(fogMode);
        m_FogFailed[fogMode] = true;
        return 0;
    }
    SetupProgramUniforms(m_Programs[fogMode], params, nullptr);
    // The uniform discovery passes over these two names, so their locations are fetched here. GL
    // gives -1 for a uniform the linked program does not use, and the upload checks for that.
    m_FogParamsLocations[fogMode] = gl.GetUniformLocation(m_Programs[fogMode], kFogParamsName);
    m_FogColorLocations[fogMode] = gl.GetUniformLocation(m_Programs[fogMode], kFogColorName);
    params.MakeReady();
    MakeUniformCache(m_UniformCaches[fogMode], params, m_FogParamsLocations[fogMode], m_FogColorLocations[fogMode]);
    return fogMode;
}

int GlslGpuProgramGLES::ApplyGpuProgram(GpuProgramParameters& params, const uint8_t* values,
                                        ConstantBuffersGLES* constantBuffers)
{
    if (m_Programs[0] == 0)
        return 0;

    // Without a device there is no fog state, the builtin values come from the global set, and
    // textures are read past but not applied.
    const bool hasDevice = IsGfxDevice();
    const GfxFogParams* fog = hasDevice ? &GetGfxDevice().GetFogParams() : nullptr;
    int f = fog ? fog->fogMode : kFogDisabled;
    // A fog variant that is not built (or failed to build) draws as the
    // program is written rather than with no program at all.
    if (f < 0 || f >= kFogVariantCount || m_Programs[f] == 0)
        f = 0;

    UseProgramCached(m_Programs[f]);
    const BuiltinShaderParamValues& builtins =
        hasDevice ? GetGfxDevice().GetBuiltinParamValues() : GetBuiltinShaderParamValues();
    const uint8_t* cursor = values;
    // The upload moves the cursor past the global values, so it has to run before the block
    // members and textures are read. With no value buffer there is no cursor, and both of those
    // steps are left out.
    UploadValueParams(m_UniformCaches[f], params, builtins, values ? &cursor : nullptr);

    if (values)
    {
        WriteConstantBufferMembers(params, cursor, constantBuffers);
        for (const GpuProgramParameters::TextureParameter& texture : params.GetTextureParams())
        {
            Prismal::TexEnvBinding binding;
            // Copied out because the cursor is a plain byte position with no promise of alignment
            // for the struct.
            std::memcpy(&binding, cursor, sizeof(binding));
            cursor += kTextureValueBlockSize;
            if (hasDevice)
                ApplyTexEnvToUnit(texture.index, texture.index, binding);
        }
    }

    if (f > 0)
    {
        // An index above 0 comes from the device's fog parameters, so fog is not null here. The
        // uniforms go through the cache of the same variant whose program was bound above.
        UniformCache& cache = m_UniformCaches[f];
        if (m_FogColorLocations[f] != -1)
            SetUniformCached4(cache, false, m_FogColorLocations[f], fog->color.GetPtr());
        float fogVector[4];
        ComputeFogParamsVector(f, fog->start, fog->end, fog->density, fogVector);
        if (m_FogParamsLocations[f] != -1)
            SetUniformCached4(cache, false, m_FogParamsLocations[f], fogVector);
    }
    return f;
}
