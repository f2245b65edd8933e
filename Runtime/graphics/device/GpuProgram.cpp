/*
 * Sorts program strings by their leading characters, first to tell whether the running device can
 * use one, then to create the program. Both paths test prefixes in the same order, and GLSL ES
 * text goes to the device with its prefix removed. Creation reports through the output object,
 * which owns the parameters, errors and channels it collects.
 */
#include "Runtime/graphics/device/GpuProgram.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GpuProgramParameters.h"

#include <cstring>

namespace
{
// A renderer that runs every program string (no device of this system is one),
// and one that shares the OpenGL ES 2.0 programs.
constexpr int kRendererAcceptingAll = 4;
constexpr int kRendererSharingGLES20Programs = 10;

constexpr char kGLES3Prefix[] = "!!GLES3";
constexpr char kGLESPrefix[] = "!!GLES";
constexpr char kATIPrefix[] = "!!ATIfs1.0";
constexpr char kErrorProgram[] = "!!error";
constexpr size_t kQuotedCharacters = 10;

// Desktop GL programs, tested before the GLES prefixes.
constexpr const char* kDesktopPrefixes[] = {"!!ARBvp1.0", "3.0-!!ARBvp1.0", "!!ARBfp1.0", "3.0-!!ARBfp1.0", "!!GLSL"};

// The profiles of other platforms' compilers.
constexpr const char* kOtherPlatformPrefixes[] = {
    "vs_1_1",      "vs_2_0", "vs_3_0",  "ps_2_0",     "ps_3_0",     "vs_4_0_level_9", "ps_4_0_level_9", "vs_dx11",
    "vs_4_0",      "vs_5_0", "ps_dx11", "ps_4_0",     "ps_5_0",     "gs_4_0",         "gs_5_0",         "hs_5_0",
    "ds_5_0",      "vs_360", "ps_360",  "sce_vp_rsx", "sce_fp_rsx", "agal_vs",        "agal_ps",        "sce_vp_psp2",
    "sce_fp_psp2", "sce_vs", "sce_ps",  "sce_hs",     "sce_ds",     "sce_gs",
};

bool StartsWith(const std::string& text, const char* prefix)
{
    // The comparison takes at most the prefix's length from the text, so a shorter text simply
    // fails to match: "!!GL" does not start with "!!GLES".
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

template <size_t N> bool StartsWithAny(const std::string& text, const char* const (&prefixes)[N])
{
    for (const char* prefix : prefixes)
    {
        if (StartsWith(text, prefix))
            return true;
    }
    return false;
}

int RendererKind()
{
    // Without a device the kind is 0, which matches none of the renderers tested here, so GLSL ES
    // programs are refused and GetGfxDevice is not called.
    return IsGfxDevice() ? static_cast<int>(GetGfxDevice().GetRenderer()) : 0;
}

bool RunsGLES3(int renderer)
{
    return renderer == kGfxRendererOpenGLES30;
}

bool RunsGLES2(int renderer)
{
    return renderer == kGfxRendererOpenGLES20 || renderer == kRendererSharingGLES20Programs;
}

void PrintATIMessage()
{
    PrintConsole("@TODO: found ATIfs1.0 shader; those are not supported anymore\n");
}
} // namespace

CreateGpuProgramOutput::~CreateGpuProgramOutput()
{
    // usedPropertyNames is left alone because it belongs to the caller.
    delete params;
    delete errors;
    delete channels;
}

GpuProgramParameters& CreateGpuProgramOutput::CreateParams()
{
    // A second call replaces the list, so references from an earlier call become invalid.
    // CreateChannels works the same way.
    delete params;
    params = new GpuProgramParameters();
    return *params;
}

ChannelAssigns& CreateGpuProgramOutput::CreateChannels()
{
    delete channels;
    channels = new ChannelAssigns();
    return *channels;
}

Prismal::ShaderErrors& CreateGpuProgramOutput::GetOrCreateErrors()
{
    if (!errors)
        errors = new Prismal::ShaderErrors();
    return *errors;
}

bool GpuProgram::PrepareFogVariant(int, GpuProgramParameters&, ChannelAssigns&)
{
    return false;
}

// A true answer does not promise a program. The empty string, the error marker and unknown strings
// pass here, and CreateGpuProgramFromSource then logs or records the problem and returns null.
bool CanUseGpuProgram(const std::string& source)
{
    const int renderer = RendererKind();
    if (renderer == kRendererAcceptingAll)
        return true;
    if (StartsWithAny(source, kDesktopPrefixes))
        return false;
    // "!!GLES3" first: a GLES 3 program never counts as a GLES 2 one.
    if (StartsWith(source, kGLES3Prefix))
        return RunsGLES3(renderer);
    if (StartsWith(source, kGLESPrefix))
        return RunsGLES2(renderer);
    if (StartsWith(source, kATIPrefix))
    {
        PrintATIMessage();
        return false;
    }
    return !StartsWithAny(source, kOtherPlatformPrefixes);
}

// Programs for another API or platform give null without an entry in output.errors, since a shader
// may carry them beside usable ones.
GpuProgram* CreateGpuProgramFromSource(const std::string& source, CreateGpuProgramOutput& output)
{
    const int renderer = RendererKind();
    if (StartsWithAny(source, kDesktopPrefixes))
        return nullptr;
    // This test must precede the shorter prefix, which also matches "!!GLES3". Taking the shorter
    // one off would leave a stray "3" at the start of the GLSL text.
    if (StartsWith(source, kGLES3Prefix))
    {
        if (!RunsGLES3(renderer))
            return nullptr;
        return GetGfxDevice().CreateGlslGpuProgram(source.substr(std::strlen(kGLES3Prefix)), output);
    }
    if (StartsWith(source, kGLESPrefix))
    {
        if (!RunsGLES2(renderer))
            return nullptr;
        return GetGfxDevice().CreateGlslGpuProgram(source.substr(std::strlen(kGLESPrefix)), output);
    }
    if (StartsWith(source, kATIPrefix))
    {
        PrintATIMessage();
        return nullptr;
    }
    if (StartsWithAny(source, kOtherPlatformPrefixes))
        return nullptr;
    // The whole string must equal the marker; "!!error" followed by more text is reported as
    // unrecognized below.
    if (source == kErrorProgram)
    {
        PrintConsole("Shader had programs with errors, disabling subshader\n");
        return nullptr;
    }
    if (source.empty())
    {
        Prismal::AddShaderError(output.GetOrCreateErrors(), "Empty program string", -1, false, false);
        return nullptr;
    }
    // substr stops at the end of a shorter string, so "abc" is quoted whole, while
    // "abcdefghijklmn" is quoted as "abcdefghij".
    const std::string quoted = source.substr(0, kQuotedCharacters);
    Prismal::AddShaderError(output.GetOrCreateErrors(), "Unrecognized program string: " + quoted + " ...", -1, false,
                            false);
    return nullptr;
}
