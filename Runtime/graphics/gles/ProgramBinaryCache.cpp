/*
 * Keeps linked GL programs on disk so that they can be loaded again without compiling.
 * InitProgramBinaryCache comes first: it judges the driver and sets the shared folder and format
 * list, and LoadProgramBinary accepts files only against that list. ProgramBinaryKey names a
 * program by its driver and shader texts. Loading returns false on any failure, which leaves the
 * caller to compile, and storing fails silently, so the cache is never required for a program to
 * work.
 */
#include "Runtime/graphics/gles/ProgramBinaryCache.h"

#include "Runtime/foundation/files/ApplicationFolders.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/GLContextInfo.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GLESEntryPoints.h"
#include "Runtime/graphics/gles/ProgramBinaryFile.h"

#include <openssl/evp.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
constexpr const char* kCacheFolderName = "/NexilShaderCache/";
constexpr const char* kUnreliableRenderers[] = {"Immersion", "GC1000"};

// Main thread only.
std::string s_Folder;
// The binary formats the driver offered at the last initialisation: a file
// of another format is never handed to it.
std::vector<uint32_t> s_Formats;
} // namespace

bool InitProgramBinaryCache(const GraphicsCapabilities& caps)
{
    // Matches the name anywhere in the renderer string, and refuses before any folder or format
    // state is touched.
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
    // A driver may expose the functions yet offer no format, in which case nothing could be stored
    // or loaded.
    if (formats <= 0)
        return false;
    // GL writes as many values as it has formats, so the buffer must be sized from the count
    // queried just before.
    std::vector<GLint> offered(static_cast<size_t>(formats), 0);
    GLES().GetIntegerv(GL_PROGRAM_BINARY_FORMATS, offered.data());
    s_Formats.assign(offered.begin(), offered.end());

    const std::string caches = GetTemporaryCachePath();
    s_Folder = caches + kCacheFolderName;
    // Without a caches folder the text would name a folder at the root.
    if (caches.empty())
        return false;
    if (!IsDirectoryCreated(s_Folder))
        CreateDirectory(s_Folder);
    // The folder is checked again instead of trusting the creation call, so one that another
    // process made in the meantime also counts.
    return IsDirectoryCreated(s_Folder);
}

const std::string& GetProgramBinaryCacheFolder()
{
    return s_Folder;
}

// Driver renderer and version are part of the key because a binary is only good for the driver
// that made it; after a driver update the key changes and old files are no longer matched. The MD5
// digest of 16 bytes becomes 32 hex characters.
std::string ProgramBinaryKey(const GraphicsCapabilities& caps, const std::string& vertexText,
                             const std::string& fragmentText)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    EVP_DigestInit_ex(context, EVP_md5(), nullptr);
    // Each identity string ends with its NUL so that no two splits of the
    // same bytes give the same key.
    EVP_DigestUpdate(context, caps.rendererString.c_str(), caps.rendererString.size() + 1);
    EVP_DigestUpdate(context, caps.versionString.c_str(), caps.versionString.size() + 1);
    EVP_DigestUpdate(context, vertexText.c_str(), vertexText.size() + 1);
    // The last text needs no closing NUL, as nothing follows it.
    EVP_DigestUpdate(context, fragmentText.data(), fragmentText.size());
    EVP_DigestFinal_ex(context, digest, &digestLength);
    EVP_MD_CTX_free(context);
    static const char kHex[] = "0123456789abcdef";
    std::string key;
    for (unsigned int i = 0; i < digestLength; ++i)
    {
        // High half first: the byte 0xA7 is written as "a7".
        key += kHex[digest[i] >> 4];
        key += kHex[digest[i] & 15];
    }
    return key;
}

bool LoadProgramBinary(GLuint program, const std::string& path)
{
    const GLESExtensionEntryPoints& entryPoints = GetActiveGLESEntryPoints();
    if (entryPoints.programBinary == nullptr)
        return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return false;
    std::vector<uint8_t> data;
    uint8_t block[16384];
    size_t read = 0;
    // Stops once the limit has been passed, so a huge file costs at most the limit plus one block
    // of memory.
    while ((read = std::fread(block, 1, sizeof(block), file)) > 0 && data.size() <= kMaxProgramBinaryFileSize)
        data.insert(data.end(), block, block + read);
    std::fclose(file);
    ProgramBinaryImage image;
    if (!ReadProgramBinaryImage(data.data(), data.size(), s_Formats, image))
        return false;
    entryPoints.programBinary(program, static_cast<GLenum>(image.format), image.binary,
                              static_cast<GLsizei>(image.size));
    // A driver may reject a binary even in a format it offers, and it reports that through the
    // link status.
    GLint linked = GL_FALSE;
    GLES().GetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked == GL_TRUE;
}

void StoreProgramBinary(GLuint program, const std::string& path)
{
    const GLESExtensionEntryPoints& entryPoints = GetActiveGLESEntryPoints();
    if (entryPoints.getProgramBinary == nullptr)
        return;
    GLint length = 0;
    GLES().GetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // The length is 0 for a program that is not linked.
    if (length <= 0)
        return;
    // The driver's bytes go after a gap of four bytes, which the format word fills once it is
    // known.
    std::vector<uint8_t> data(static_cast<size_t>(length) + sizeof(uint32_t));
    GLenum format = 0;
    GLsizei written = 0;
    entryPoints.getProgramBinary(program, length, &written, &format, data.data() + sizeof(uint32_t));
    if (written <= 0)
        return;
    const uint32_t formatWord = static_cast<uint32_t>(format);
    std::memcpy(data.data(), &formatWord, sizeof(formatWord));
    // Another process may write the same program at the same time.
    const std::string temporary = path + "." + std::to_string(getpid()) + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr)
        return;
    const size_t bytes = static_cast<size_t>(written) + sizeof(uint32_t);
    const bool complete = std::fwrite(data.data(), 1, bytes, file) == bytes;
    // Closing flushes buffered bytes, so a full disk may show up only here.
    const bool closed = std::fclose(file) == 0;
    // The rename stays within one folder and replaces the target in one step, so a reader finds
    // the old file or the complete new one, never a partial write.
    if (complete && closed)
        std::rename(temporary.c_str(), path.c_str());
    else
        std::remove(temporary.c_str());
}
