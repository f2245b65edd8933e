/*
 * Fills the capabilities record from the current GL context and prints a summary to the console.
 * ReadGLContextInfo reads the strings first, because the driver version and the GPU family flags
 * are derived from them, then the limits, then the flags that need both an extension and its
 * loaded functions. The parsing and search helpers work only on their arguments, while the readers
 * go through the GLES call table, which must be loaded by then.
 */
#include "Runtime/graphics/gles/GLContextInfo.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GfxDeviceSetup.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GLESEntryPoints.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
constexpr const char* kUnknownString = "<unknown>";
constexpr const char* kNoDriverVersion = "n/a";
constexpr int kVersionWordsBeforeDriver = 3;
constexpr int kVideoMemoryShare = 4;
// The line printer's longest line.
constexpr int kLongestConsoleLine = -1;

// GetString returns null on failure, and building a std::string from null is undefined, so a
// placeholder takes its place.
std::string ReadString(GLenum name)
{
    const GLubyte* text = GLES().GetString(name);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string(kUnknownString);
}

bool Contains(const std::string& s, const char* text)
{
    return FindInString(s, text, 0, static_cast<int>(std::strlen(text))) >= 0;
}
} // namespace

void ReadGLInteger(GLenum name, int& value)
{
    // The query gets the old value as its starting content, so a failed query that writes nothing
    // hands the same value back.
    GLint result = value;
    GLES().GetIntegerv(name, &result);
    value = result;
}

// "OpenGL ES 3.0 build 7" is cut at offsets 7, 10 and 14, which leaves "build 7". "OpenGL ES 3.0"
// has no space after its third word and gives "n/a".
std::string ParseDriverVersion(const std::string& version)
{
    static constexpr const char* kWordPrefixes[] = {"OpenGL", "ES"};
    size_t wordStart = 0;
    for (int word = 0; word < kVersionWordsBeforeDriver; ++word)
    {
        // A text that ends in a space leaves wordStart at its size; this check comes before the
        // character at wordStart is read.
        if (wordStart >= version.size())
            return kNoDriverVersion;
        if (word < 2)
        {
            // Only the beginning of the word is compared, so "ES-CM" passes as "ES".
            const char* prefix = kWordPrefixes[word];
            if (version.compare(wordStart, std::strlen(prefix), prefix) != 0)
                return kNoDriverVersion;
        }
        else if (!std::isdigit(static_cast<unsigned char>(version[wordStart])))
        {
            return kNoDriverVersion;
        }
        const size_t space = version.find(' ', wordStart);
        if (space == std::string::npos)
            return kNoDriverVersion;
        // Exactly one space is skipped. A second one would begin the next word and fail its check.
        wordStart = space + 1;
    }
    if (wordStart >= version.size())
        return kNoDriverVersion;
    return version.substr(wordStart);
}

// 3000 MB rounds up to 4096 and gives 1024. Zero or negative input leaves the power at 1, and 1 /
// 4 is 0 in integer division. The 64-bit power cannot overflow for any int input.
float ComputeVideoMemoryMB(int physicalMemoryMB)
{
    uint64_t powerOfTwo = 1;
    while (powerOfTwo < static_cast<uint64_t>(physicalMemoryMB > 0 ? physicalMemoryMB : 0))
        powerOfTwo <<= 1;
    return static_cast<float>(powerOfTwo / kVideoMemoryShare);
}

int FindInString(const std::string& s, const char* text, int start, int length)
{
    const int size = static_cast<int>(s.size());
    if (start < 0)
        return -1;
    // An empty text must be answered here, since the loop would pass length - 1, a negative
    // number, to memcmp as a huge size.
    if (length == 0)
        return start <= size ? start : -1;
    // The bound is signed: when text is longer than s it is negative and the loop does not run.
    // With size 8 and length 4, positions 0 to 4 are tried.
    for (int position = start; position <= size - length; ++position)
    {
        if (s[position] == text[0] && std::memcmp(s.data() + position + 1, text + 1, length - 1) == 0)
            return position;
    }
    return -1;
}

void ReadGLContextInfo(GraphicsCapabilities& caps)
{
    caps.rendererString = ReadString(GL_RENDERER);
    caps.vendorString = ReadString(GL_VENDOR);
    caps.versionString = ReadString(GL_VERSION);
    caps.driverVersionString = ParseDriverVersion(caps.versionString);
    caps.fullVersionString = caps.versionString;

    caps.videoMemoryMB = ComputeVideoMemoryMB(GetGfxDevicePlatform().physicalMemoryMB);

    ReadGLInteger(GL_MAX_VERTEX_ATTRIBS, caps.maxVertexAttribs);
    ReadGLInteger(GL_MAX_VARYING_VECTORS, caps.maxVaryingVectors);
    ReadGLInteger(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS, caps.maxVertexTextureUnits);
    // A query enum set earlier is kept; only a zero is replaced by the core one. hasMultiSample
    // must also be decided before this call, or maxSamples is not queried.
    if (caps.maxSamplesQueryEnum == 0)
        caps.maxSamplesQueryEnum = GL_MAX_SAMPLES;
    if (caps.hasMultiSample)
        ReadGLInteger(static_cast<GLenum>(caps.maxSamplesQueryEnum), caps.maxSamples);

    caps.isPowerVR = Contains(caps.rendererString, "PowerVR");
    // The search is case-sensitive and matches anywhere in the renderer string.
    caps.isMali = Contains(caps.rendererString, "Mali");
    caps.isAdreno = Contains(caps.rendererString, "Adreno");
    caps.isTegra = Contains(caps.rendererString, "Tegra");
    // Every context is treated as the family the engine was tuned on.
    caps.isPowerVR = true;
    caps.clearRenderTargetsOnActivate = true;

    // An extension can be listed although its functions were not loaded, so each of these flags
    // requires both before callers may use the pointers.
    const GLESExtensionEntryPoints& entryPoints = GetActiveGLESEntryPoints();
    caps.hasDebugMarker = QueryGLExtension("GL_EXT_debug_marker") && entryPoints.pushGroupMarker != nullptr &&
                          entryPoints.popGroupMarker != nullptr;
    caps.hasAlphaTestQCOM = QueryGLExtension("GL_QCOM_alpha_test") && entryPoints.alphaFuncQCOM != nullptr;
    caps.hasKHRDebug = QueryGLExtension("GL_KHR_debug") && entryPoints.debugMessageControl != nullptr &&
                       entryPoints.debugMessageCallback != nullptr;
    caps.useBufferDataForUpdates = false;
    caps.dynamicVBOUsesBufferObjects = false;

    PrintConsole("Renderer: %s\n", caps.rendererString.c_str());
    PrintConsole("Vendor:   %s\n", caps.vendorString.c_str());
    PrintConsole("Version:  %s\n", caps.versionString.c_str());
    // Read directly and not through ReadString, so that a null result can be reported as a
    // failure.
    const GLubyte* extensions = GLES().GetString(GL_EXTENSIONS);
    if (extensions != nullptr)
        PrintLongConsoleText(reinterpret_cast<const char*>(extensions), kLongestConsoleLine);
    else
        PrintConsole("glGetString(GL_EXTENSIONS) - failure");
}
