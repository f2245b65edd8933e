#pragma once

#include "Runtime/graphics/device/GpuProgram.h"
#include "Runtime/graphics/gles/UniformCacheGLES.h"

#include <GLES3/gl3.h>

#include <string>

class ConstantBuffersGLES;
class GpuProgramParameters;
struct ChannelAssigns;

// The program kind the OpenGL ES devices run: one GLSL ES text holding both
// stages ("#ifdef VERTEX" and "#ifdef FRAGMENT" blocks, with a shared part
// outside them), compiled and linked with the engine's attribute locations,
// its uniforms discovered into a parameter list, and uploaded through a
// uniform cache. Each fixed-function fog mode gets a variant of its own, made
// on first use by patching fog code into copies of the texts.
//
// Main thread, with the device's context current; the GL objects die with
// the program.
class GlslGpuProgramGLES final : public GpuProgramGL
{
public:
    // Variant 0 is the program as written; 1 linear, 2 exponential and 3
    // exponential squared fog.
    static constexpr int kFogVariantCount = 4;

    // Builds variant 0 and fills output (parameters, channels); an empty text
    // makes a supported program without a GL program. A failed build leaves
    // the program unsupported.
    GlslGpuProgramGLES(const std::string& text, CreateGpuProgramOutput& output);
    ~GlslGpuProgramGLES() override;

    // The devices bind GLSL ES programs themselves.
    void ApplyProgram(const uint8_t*) override {}
    bool PrepareFogVariant(int fogMode, GpuProgramParameters& params, ChannelAssigns& channels) override
    {
        return CreateFogVariant(fogMode, params, channels) == fogMode;
    }

    // Splits the text, compiles and links variant 0.
    bool Create(const std::string& text, ChannelAssigns& channels);
    bool CompileProgram(int fogIndex, const std::string& vertexText, const std::string& fragmentText,
                        ChannelAssigns& channels);

    // The fog index a draw with that fog mode can use: the mode once its
    // variant is built, 0 when it cannot be (it is then never tried again).
    int CreateFogVariant(int fogMode, GpuProgramParameters& params, ChannelAssigns& channels);
    // Binds the variant of the device's fog mode (variant 0 when that one is
    // not built) and uploads the values that changed, binds the textures of
    // the value buffer and, with fog, the fog uniforms. Returns the fog index
    // used; 0 with nothing bound when there is no GL program. Members of
    // uniform blocks go into their constant buffers when buffers are given
    // (OpenGL ES 3.0) and are skipped otherwise.
    int ApplyGpuProgram(GpuProgramParameters& params, const uint8_t* values,
                        ConstantBuffersGLES* constantBuffers = nullptr);

    GLuint GetGLProgram(int fogIndex) const { return m_Programs[fogIndex]; }
    UniformCache& GetUniformCache(int fogIndex) { return m_UniformCaches[fogIndex]; }
    const std::string& GetVertexSource() const { return m_VertexSource; }
    int GetFogParamsLocation(int fogIndex) const { return m_FogParamsLocations[fogIndex]; }
    int GetFogColorLocation(int fogIndex) const { return m_FogColorLocations[fogIndex]; }
    bool FogVariantFailed(int fogIndex) const { return m_FogFailed[fogIndex]; }

private:
    void DeleteVariant(int fogIndex);

    GLuint m_Programs[kFogVariantCount] = {0, 0, 0, 0};
    UniformCache m_UniformCaches[kFogVariantCount];
    std::string m_VertexSource;
    GLuint m_VertexShaders[kFogVariantCount] = {0, 0, 0, 0};
    GLuint m_FragmentShaders[kFogVariantCount] = {0, 0, 0, 0};
    int m_FogColorLocations[kFogVariantCount] = {-1, -1, -1, -1};
    int m_FogParamsLocations[kFogVariantCount] = {-1, -1, -1, -1};
    bool m_FogFailed[kFogVariantCount] = {false, false, false, false};
};

// The fog parameter vector of the patched programs: (density / sqrt(ln 2),
// density / ln 2, -1 / (end - start), end / (end - start)); the last two are 0
// unless the fog is linear and its range is not empty.
void ComputeFogParamsVector(int fogMode, float start, float end, float density, float out[4]);
