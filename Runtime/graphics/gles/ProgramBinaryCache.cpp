#include "Runtime/graphics/gles/ProgramBinaryCache.h"

#include "Runtime/foundation/files/ApplicationFolders.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/GLContextInfo.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GLESEntryPoints.h"

#include <cstring>

namespace
{
constexpr const char* kCacheFolderName = "/NexilShaderCache/";
constexpr const char* kUnreliableRenderers[] = {"Immersion", "GC1000"};

// Main thread only.
std::string s_Folder;
} // namespace

bool InitProgramBinaryCache(const GraphicsCapabilities& caps)
{
    for (const char* renderer : kUnreliableRenderers)
    {
        if (FindInString(caps.rendererString, renderer, 0, static_cast<int>(std::strlen(renderer))) >= 0)
            return false;
    }
    const GLESExtensionEntryPoints& entryPoints = GetActiveGLESEntryPoints();
    if (entryPoints.getProgramBinary == nullptr || entryPoints.programBinary == nullptr)
        return false;
    GLint formats = 0;
    GLES().GetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0)
        return false;

    const std::string caches = GetTemporaryCachePath();
    s_Folder = caches + kCacheFolderName;
    // Without a caches folder the text would name a folder at the root.
    if (caches.empty())
        return false;
    if (!IsDirectoryCreated(s_Folder))
        CreateDirectory(s_Folder);
    return IsDirectoryCreated(s_Folder);
}

const std::string& GetProgramBinaryCacheFolder()
{
    return s_Folder;
}
