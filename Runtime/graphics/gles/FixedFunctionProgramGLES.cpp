#include "Runtime/graphics/gles/FixedFunctionProgramGLES.h"

#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/gles/ConstantBuffersGLES.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GlslProgramSetup.h"

namespace
{
constexpr int kSamplerUnits = 8;
} // namespace

FixedFunctionProgramGLES::FixedFunctionProgramGLES(GLuint vertexShader, GLuint fragmentShader)
    : m_VertexShader(vertexShader), m_FragmentShader(fragmentShader)
{
    GLESCallTable& gl = GLES();
    m_Program = gl.CreateProgram();
    BindAllVertexAttributeLocations(m_Program);
    gl.AttachShader(m_Program, vertexShader);
    gl.AttachShader(m_Program, fragmentShader);
    gl.LinkProgram(m_Program);
    GLint linked = GL_FALSE;
    gl.GetProgramiv(m_Program, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE)
    {
        LogGLSLInfoLog(m_Program, kGLSLProgram, nullptr);
        gl.DeleteProgram(m_Program);
        m_Program = 0;
        return;
    }

    UseProgramCached(m_Program);
    FillParamsFromGLProgram(m_Program, m_Params, nullptr, false);
    for (int i = 0; i < kSamplerUnits; ++i)
    {
        const GLint location = gl.GetUniformLocation(m_Program, FormatString("u_sampler%d", i).c_str());
        if (location != -1)
            gl.Uniform1i(location, i);
    }
    if (IsGfxDevice())
    {
        for (const GpuProgramParameters::ConstantBuffer& buffer : m_Params.GetConstantBuffers())
            GetGfxDevice().SetConstantBufferInfo(buffer.nameID, buffer.size);
    }
    m_Params.MakeReady();
    MakeUniformCache(m_UniformCache, m_Params, -1, -1);
}

FixedFunctionProgramGLES::~FixedFunctionProgramGLES()
{
    // After a context loss the name may mean nothing (or something else) to
    // the context now current.
    if (m_Program != 0 && GLES().IsProgram(m_Program))
        GLES().DeleteProgram(m_Program);
    FreeUniformCache(m_UniformCache);
}

void FixedFunctionProgramGLES::Apply(const BuiltinShaderParamValues& builtins, ConstantBuffersGLES* constantBuffers)
{
    UseProgramCached(m_Program);
    if (constantBuffers)
        constantBuffers->ResetBindings();
    UploadValueParams(m_UniformCache, m_Params, builtins, nullptr);
}

FixedFunctionProgramGLES* FixedFunctionCachesGLES::Find(const FixedFunctionStateGLES& key, int version)
{
    auto found = programs.find(key);
    if (found != programs.end())
        return found->second;

    GLESCallTable& gl = GLES();
    auto vertex = vertexShaders.find(key);
    if (vertex == vertexShaders.end())
    {
        const GLuint shader = gl.CreateShader(GL_VERTEX_SHADER);
        CompileShader(shader, kGLSLVertexShader, GenerateFFVertexShader(key, version));
        vertex = vertexShaders.emplace(key, shader).first;
    }
    auto fragment = fragmentShaders.find(key);
    if (fragment == fragmentShaders.end())
    {
        const GLuint shader = gl.CreateShader(GL_FRAGMENT_SHADER);
        CompileShader(shader, kGLSLFragmentShader, GenerateFFFragmentShader(key, version));
        fragment = fragmentShaders.emplace(key, shader).first;
    }
    FixedFunctionProgramGLES* program = new FixedFunctionProgramGLES(vertex->second, fragment->second);
    programs.emplace(key, program);
    return program;
}

void FixedFunctionCachesGLES::Clear()
{
    for (auto& entry : programs)
        delete entry.second;
    programs.clear();
    GLESCallTable& gl = GLES();
    for (auto& entry : vertexShaders)
    {
        if (gl.IsShader(entry.second))
            gl.DeleteShader(entry.second);
    }
    vertexShaders.clear();
    for (auto& entry : fragmentShaders)
    {
        if (gl.IsShader(entry.second))
            gl.DeleteShader(entry.second);
    }
    fragmentShaders.clear();
}

FixedFunctionCachesGLES& GetFixedFunctionCachesGLES(bool gles3)
{
    // Never destroyed: the caches are emptied by the device that filled them,
    // and a player that ends without destroying its device leaves them full
    // to the process's end, when its context's names go with it. A static's
    // destructor would free the maps under the programs they hold, and exit
    // handlers that draw or clear would reach a destroyed map.
    static FixedFunctionCachesGLES* const s_Caches = new FixedFunctionCachesGLES[2];
    return s_Caches[gles3 ? 1 : 0];
}
