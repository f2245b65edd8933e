#pragma once

#include "Runtime/ShaderLanguage/ShaderErrors.h"

#include <cstdint>
#include <string>

class GpuProgramParameters;
struct ChannelAssigns;
struct UsedPropertyNames;

// Program kinds; the OpenGL ES devices bind only GLSL ES programs.
enum GpuProgramKind : int
{
    kGpuProgramUnknown = -1,
    kGpuProgramGLSLES = 6,
};

// A GPU program made from one program string of a compiled shader pass.
// Made by GfxDevice::CreateGpuProgram and deleted through the device.
class GpuProgram
{
public:
    GpuProgram() = default;
    virtual ~GpuProgram() = default;
    GpuProgram(const GpuProgram&) = delete;
    GpuProgram& operator=(const GpuProgram&) = delete;

    // Work a program kind would do when the pass is applied; the devices bind
    // GLSL ES programs themselves, so theirs does nothing.
    virtual void ApplyProgram(const uint8_t* values) = 0;
    // Builds the program's variant for a fog mode, filling params (the
    // variant's own parameter list), the first time a pass draws under that
    // fog; true when the variant is ready. A kind without fog variants (the
    // base) answers false, and the program draws as written.
    virtual bool PrepareFogVariant(int fogMode, GpuProgramParameters& params, ChannelAssigns& channels);
    // False when creation failed or a device limit is exceeded.
    bool IsSupported() const { return !m_NotSupported; }

    int GetKind() const { return m_Kind; }
    const std::string& GetSource() const { return m_Source; }

protected:
    int m_Kind = kGpuProgramUnknown;
    bool m_NotSupported = false;
    // GLSL ES programs keep their fragment text here.
    std::string m_Source;
};

// The base of programs run by an OpenGL ES device.
class GpuProgramGL : public GpuProgram
{
public:
    void ApplyProgram(const uint8_t* values) override = 0;
};

// What program creation hands back besides the program: the parameter list
// (one per fog mode when perFogModeParams is set, since every fog variant of a
// GLSL ES program is a GL program with locations of its own), the errors, the
// vertex-channel wiring. The caller owns the output; destroying it frees the
// list, the errors and the channels (a caller keeping one takes it out first).
struct CreateGpuProgramOutput
{
    CreateGpuProgramOutput() = default;
    ~CreateGpuProgramOutput();
    CreateGpuProgramOutput(const CreateGpuProgramOutput&) = delete;
    CreateGpuProgramOutput& operator=(const CreateGpuProgramOutput&) = delete;

    GpuProgramParameters& CreateParams();
    ChannelAssigns& CreateChannels();
    // The error list, made empty on first use.
    Prismal::ShaderErrors& GetOrCreateErrors();

    bool perFogModeParams = false;
    GpuProgramParameters* params = nullptr;
    Prismal::ShaderErrors* errors = nullptr;
    ChannelAssigns* channels = nullptr;
    // Supplied by the caller, may be null (see UsedPropertyNames).
    UsedPropertyNames* usedPropertyNames = nullptr;
};

// Whether the running device can use the program string, by its first
// characters. The shader runtime asks while it builds its sub-shaders.
bool CanUseGpuProgram(const std::string& source);

// The program a device makes from a program string, or null: GLSL ES texts on
// the device of their API, nothing for other platforms' programs; the empty
// string and unknown strings leave one error in output.errors. What
// GfxDevice::CreateGpuProgram does unless a device replaces it.
GpuProgram* CreateGpuProgramFromSource(const std::string& source, CreateGpuProgramOutput& output);
