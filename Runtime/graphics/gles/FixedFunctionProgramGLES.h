#pragma once

#include "Runtime/graphics/device/GpuProgramParameters.h"
#include "Runtime/graphics/gles/FixedFunctionStateGLES.h"
#include "Runtime/graphics/gles/UniformCacheGLES.h"

#include <GLES3/gl3.h>

#include <map>

class ConstantBuffersGLES;
struct BuiltinShaderParamValues;

// A linked program made of two generated fixed-function shaders. The shaders
// belong to the device's shader caches and outlive the program; the program
// object is the program's own.
class FixedFunctionProgramGLES
{
public:
    // Links the two shaders with the engine's attribute locations; a failed
    // link logs the info log and leaves the program with name 0.
    FixedFunctionProgramGLES(GLuint vertexShader, GLuint fragmentShader);
    ~FixedFunctionProgramGLES();
    FixedFunctionProgramGLES(const FixedFunctionProgramGLES&) = delete;
    FixedFunctionProgramGLES& operator=(const FixedFunctionProgramGLES&) = delete;

    // Binds the program and uploads every value it reads from the device's
    // built-in values; on OpenGL ES 3.0 (buffers given) the constant buffers
    // forget their binding points first.
    void Apply(const BuiltinShaderParamValues& builtins, ConstantBuffersGLES* constantBuffers);

    GLuint GetGLProgram() const { return m_Program; }
    GLuint GetVertexShader() const { return m_VertexShader; }
    GLuint GetFragmentShader() const { return m_FragmentShader; }
    GpuProgramParameters& GetParams() { return m_Params; }

private:
    UniformCache m_UniformCache;
    GLuint m_Program = 0;
    GLuint m_VertexShader = 0;
    GLuint m_FragmentShader = 0;
    GpuProgramParameters m_Params;
};

// One device kind's generated shaders and programs, found by key. They grow
// for the life of the process and are emptied only when GL objects are lost
// (or the device goes). Main thread only.
struct FixedFunctionCachesGLES
{
    std::map<FixedFunctionStateGLES, FixedFunctionProgramGLES*, FFProgramKeyLess> programs;
    std::map<FixedFunctionStateGLES, GLuint, FFVertexKeyLess> vertexShaders;
    std::map<FixedFunctionStateGLES, GLuint, FFFragmentKeyLess> fragmentShaders;

    // The program of the key, generating, compiling and linking what is
    // missing (GLSL version 200 or 300). Never null; a program that failed
    // to build is kept and used as it is.
    FixedFunctionProgramGLES* Find(const FixedFunctionStateGLES& key, int version);
    // Deletes every shader and program and empties the maps.
    void Clear();
};

// The process-wide caches of each device kind.
FixedFunctionCachesGLES& GetFixedFunctionCachesGLES(bool gles3);
