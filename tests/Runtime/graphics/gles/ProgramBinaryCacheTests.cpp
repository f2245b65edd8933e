/*
 * Exercises the disk cache of linked program binaries at three levels: switching it on for a
 * context, creating programs through a device that uses it, and the functions that name a cache
 * file and check its content. Two fixtures point the caches folder at a temporary one of their own
 * and give the hook back on teardown. In the device tests the number of CompileShader calls tells
 * the paths apart: two mean a build from source, none means the program came from the stored
 * binary. The key and image tests need neither a context nor a folder.
 */
#include "Runtime/foundation/files/ApplicationFolders.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GpuProgram.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/GLESEntryPoints.h"
#include "Runtime/graphics/gles/ProgramBinaryCache.h"
#include "Runtime/graphics/gles/ProgramBinaryFile.h"
#include "tests/Runtime/graphics/support/GLCallRecorder.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// The hook takes no arguments and so cannot reach the fixture; the path it returns has to live
// outside. A test may change it in the middle of its body.
std::string s_CachesFolder;
std::string CachesFolder()
{
    return s_CachesFolder;
}

// The OpenGL ES 3 record holds both program-binary functions; the caches
// folder is one of the test's own.
class ProgramBinaryCacheTest : public GLESContextTest
{
protected:
    void SetUp() override
    {
        GLESContextTest::SetUp();
        LoadGLES30EntryPoints(GetGLES30EntryPoints());
        SetActiveGLESEntryPoints(&GetGLES30EntryPoints());
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        m_Root = ::testing::TempDir() + "nexil-binary-cache-" + std::to_string(getpid());
        CreateDirectoryRecursive(m_Root);
        s_CachesFolder = m_Root + "/caches";
        ApplicationShellFolders folders;
        folders.GetCachesFolder = &CachesFolder;
        SetApplicationShellFolders(folders);
        // A renderer name that the cache accepts. The refusal test alters a copy, so this one
        // stays usable for its later checks.
        caps.rendererString = "llvmpipe";
    }
    void TearDown() override
    {
        // The hook is put back before the folder goes, so it does not lead to a deleted place.
        GLESTestContext::InstallTestCachesFolder();
        // A test may have made a record on its own stack active, and this pointer must not outlive
        // it.
        SetActiveGLESEntryPoints(nullptr);
        DeleteFileOrDirectory(m_Root);
    }

    std::string m_Root;
    GraphicsCapabilities caps;
};
} // namespace

TEST_F(ProgramBinaryCacheTest, UsableContext_MakesTheFolder)
{
    GLCallRecorder recorder;
    // Faked so that the outcome does not hang on how many formats the real driver lists.
    recorder.FakeInteger(GL_NUM_PROGRAM_BINARY_FORMATS, 1);
    EXPECT_TRUE(InitProgramBinaryCache(caps));
    // The folder ends in a slash, which lets callers append a file name directly, as OnlyBinary
    // does.
    EXPECT_EQ(GetProgramBinaryCacheFolder(), s_CachesFolder + "/NexilShaderCache/");
    EXPECT_TRUE(IsDirectoryCreated(GetProgramBinaryCacheFolder()));
}

// Goes through three grounds for refusal, the renderer's name, a driver without binary formats and
// missing GL functions, and then checks that none of the attempts created the folder.
TEST_F(ProgramBinaryCacheTest, RefusedContexts_LeaveTheCacheOff)
{
    {
        GraphicsCapabilities immersion = caps;
        immersion.rendererString = "Vivante GC1000 core";
        EXPECT_FALSE(InitProgramBinaryCache(immersion));
        immersion.rendererString = "Immersion.16";
        EXPECT_FALSE(InitProgramBinaryCache(immersion));
    }
    {
        GLCallRecorder recorder;
        // The functions are present here, but there is no format in which a binary could be handed
        // out.
        recorder.FakeInteger(GL_NUM_PROGRAM_BINARY_FORMATS, 0);
        EXPECT_FALSE(InitProgramBinaryCache(caps));
    }
    // A fresh record into which no functions have been loaded.
    GLESExtensionEntryPoints withoutBinaries;
    SetActiveGLESEntryPoints(&withoutBinaries);
    EXPECT_FALSE(InitProgramBinaryCache(caps));
    EXPECT_FALSE(IsDirectoryCreated(s_CachesFolder + "/NexilShaderCache/"));
}

TEST_F(ProgramBinaryCacheTest, FolderThatCannotBeMade_LeavesTheCacheOff)
{
    GLCallRecorder recorder;
    recorder.FakeInteger(GL_NUM_PROGRAM_BINARY_FORMATS, 1);
    // The parent has to exist first, or fopen could not create the blocking file in it.
    CreateDirectoryRecursive(s_CachesFolder);
    // A file where the folder should be.
    std::FILE* blocker = std::fopen((s_CachesFolder + "/NexilShaderCache").c_str(), "w");
    ASSERT_NE(blocker, nullptr);
    std::fclose(blocker);
    EXPECT_FALSE(InitProgramBinaryCache(caps));

    // Without a caches folder at all nothing is made at the file-system root.
    s_CachesFolder = "";
    EXPECT_FALSE(InitProgramBinaryCache(caps));
}

namespace
{
// One text holds both stages, separated by the defines, so building it from source takes two
// compiles.
const std::string kCachedProgram = "#ifdef VERTEX\n"
                                   "attribute vec4 _glesVertex;\n"
                                   "void main() { gl_Position = _glesVertex; }\n"
                                   "#endif\n"
                                   "#ifdef FRAGMENT\n"
                                   "void main() { gl_FragColor = vec4(0.25, 0.5, 0.75, 1.0); }\n"
                                   "#endif\n";

std::string s_BinaryCaches;
std::string BinaryCachesFolder()
{
    return s_BinaryCaches;
}

// A file that cannot be opened gives an empty vector, which the callers' size checks then report.
std::vector<uint8_t> ReadWhole(const std::string& path)
{
    std::vector<uint8_t> bytes;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return bytes;
    // Kept as an int, because in a char the byte 0xFF could not be told from EOF.
    int c = 0;
    while ((c = std::fgetc(file)) != EOF)
        bytes.push_back(static_cast<uint8_t>(c));
    std::fclose(file);
    return bytes;
}

// Replaces the whole content, so shorter bytes leave no tail of the old file. It returns void
// because ASSERT_NE needs that; a failure ends this helper but not the test that called it.
void WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}

// A device of the context's API whose program binaries go to a folder of the
// test's own; skipped where the driver hands out no binaries.
class ProgramBinaryUseTest : public GLESContextTest
{
protected:
    void SetUp() override
    {
        GLESContextTest::SetUp();
        // A skip in the base does not end this function by itself, and what follows needs the
        // context.
        if (IsSkipped())
            return;
        m_Root = ::testing::TempDir() + "nexil-binary-use-" + std::to_string(getpid());
        // Leftovers of an earlier run with the same process id could hold a binary, and the first
        // creation would then compile nothing.
        DeleteFileOrDirectory(m_Root);
        CreateDirectoryRecursive(m_Root);
        s_BinaryCaches = m_Root;
        ApplicationShellFolders folders;
        folders.GetCachesFolder = &BinaryCachesFolder;
        SetApplicationShellFolders(folders);
        // Made after the folders are installed, so the device finds the redirected caches folder
        // from the start.
        m_Device.reset(GLESTestContext::CreateDevice());
        SetGfxDevice(m_Device.get());
        if (!GetGraphicsCaps().hasProgramBinary)
            GTEST_SKIP() << "the driver offers no program binaries";
    }
    void TearDown() override
    {
        // Unregistered before it is destroyed, so the global device pointer does not refer to a
        // freed object.
        SetGfxDevice(nullptr);
        m_Device.reset();
        GLESTestContext::InstallTestCachesFolder();
        DeleteFileOrDirectory(m_Root);
    }

    // Creates the program and returns the shader compiles it took.
    int CreateAndCountCompiles(const std::string& text, bool* supported = nullptr)
    {
        // Lives for this one creation, so the count starts at zero on each call.
        GLCallRecorder recorder;
        CreateGpuProgramOutput output;
        const std::string prefix = GLESTestContext::API() == 3 ? "!!GLES3" : "!!GLES";
        // The program is destroyed on return. A later creation therefore cannot share a live
        // object, and a count of zero has to come from the file.
        std::unique_ptr<GpuProgram> program(m_Device->CreateGpuProgram(prefix + text, output));
        if (supported != nullptr)
            *supported = program != nullptr && program->IsSupported();
        return recorder.Count("CompileShader");
    }

    // The one binary the cache holds.
    std::string OnlyBinary()
    {
        const std::string folder = GetProgramBinaryCacheFolder();
        std::vector<std::string> names;
        if (DIR* dir = opendir(folder.c_str()))
        {
            while (dirent* entry = readdir(dir))
            {
                // Skips the entries for the folder itself and its parent.
                if (entry->d_name[0] != '.')
                    names.push_back(entry->d_name);
            }
            closedir(dir);
        }
        // An EXPECT, since an ASSERT cannot be used in a function that returns a value; the empty
        // case is therefore handled below.
        EXPECT_EQ(names.size(), 1u);
        return names.empty() ? std::string() : folder + names[0];
    }

    std::string m_Root;
    std::unique_ptr<GfxDevice> m_Device;
};
} // namespace

TEST_F(ProgramBinaryUseTest, SecondCreationLinksFromTheBinaryWithoutCompiling)
{
    bool supported = false;
    EXPECT_EQ(CreateAndCountCompiles(kCachedProgram, &supported), 2);
    EXPECT_TRUE(supported);
    const std::string path = OnlyBinary();
    // The file name is as long as the key from ProgramBinaryKey: 32 characters.
    EXPECT_EQ(path.size() - GetProgramBinaryCacheFolder().size(), 32u);
    // The first four bytes are the format word, so a larger file has some binary behind it.
    EXPECT_GT(ReadWhole(path).size(), 4u);

    EXPECT_EQ(CreateAndCountCompiles(kCachedProgram, &supported), 0);
    EXPECT_TRUE(supported);
}

TEST_F(ProgramBinaryUseTest, ShortCorruptOrForeignFilesAreRefusedAndRebuilt)
{
    EXPECT_EQ(CreateAndCountCompiles(kCachedProgram), 2);
    const std::string path = OnlyBinary();
    const std::vector<uint8_t> good = ReadWhole(path);
    // Leaves more than four bytes of binary after the format word for the corruption below to
    // overwrite.
    ASSERT_GT(good.size(), 8u);

    std::vector<uint8_t> foreignFormat = good;
    // Flipping bits with XOR gives a different format whatever the driver's own is, while the
    // binary behind it stays intact.
    foreignFormat[0] ^= 0x5A;
    foreignFormat[1] ^= 0x5A;
    // The format word is kept, so this file passes the format check and it is the driver that has
    // to refuse the binary.
    std::vector<uint8_t> corrupt = good;
    for (size_t i = 4; i < corrupt.size(); ++i)
        corrupt[i] = static_cast<uint8_t>(i * 37);
    const struct
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {{"3 bytes", {1, 2, 3}}, {"corrupt binary", corrupt}, {"foreign format", foreignFormat}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteWhole(path, c.bytes);
        bool supported = false;
        // Two compiles show that the bad file was given up for the source, and the program must
        // still be usable.
        EXPECT_EQ(CreateAndCountCompiles(kCachedProgram, &supported), 2);
        EXPECT_TRUE(supported);
        // Rewritten with a binary of the driver's format that it takes again
        // (the driver need not give the same bytes for a second link).
        const std::vector<uint8_t> rewritten = ReadWhole(path);
        EXPECT_NE(rewritten, c.bytes);
        ASSERT_GT(rewritten.size(), 4u);
        EXPECT_TRUE(std::equal(good.begin(), good.begin() + 4, rewritten.begin()));
        // The replacement must itself load, or each later run would compile again.
        EXPECT_EQ(CreateAndCountCompiles(kCachedProgram), 0);
    }
}

// The key names the cache file, so equal input must give an equal key, while a change of shader or
// driver must lead to another file.
TEST(ProgramBinaryKeyTest, TextsAndTheDriverIdentityEachChangeTheKey)
{
    GraphicsCapabilities caps;
    caps.rendererString = "llvmpipe";
    caps.versionString = "OpenGL ES 3.2 Mesa";
    const std::string key = ProgramBinaryKey(caps, "vertex", "fragment");
    EXPECT_EQ(key.size(), 32u);
    // Lower-case hexadecimal digits alone, which are valid in a file name.
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(ProgramBinaryKey(caps, "vertex", "fragment"), key);
    EXPECT_NE(ProgramBinaryKey(caps, "vertex", "fragment2"), key);
    // The split between the texts counts.
    EXPECT_NE(ProgramBinaryKey(caps, "vertexf", "ragment"), key);
    GraphicsCapabilities other = caps;
    other.rendererString = "Adreno";
    EXPECT_NE(ProgramBinaryKey(other, "vertex", "fragment"), key);
    // Back to the original renderer, so that the version string is the sole difference.
    other = caps;
    other.versionString = "OpenGL ES 3.2 Mesa 2";
    EXPECT_NE(ProgramBinaryKey(other, "vertex", "fragment"), key);
}

// What a cache file must be before the driver sees any of it.
TEST(ProgramBinaryImageTest, OnlyAnOfferedFormatWithABinaryThatFitsReachesTheDriver)
{
    const uint32_t format = 0x8741;
    // Four bytes of format word and three of binary, seven in all; the cases vary the size they
    // claim, not the buffer.
    std::vector<uint8_t> file(sizeof(format) + 3, 0xAB);
    std::memcpy(file.data(), &format, sizeof(format));
    const struct
    {
        const char* name;
        size_t size;
        std::vector<uint32_t> offered;
        bool read;
    } cases[] = {
        {"a byte of binary", 5, {format}, true},
        {"three bytes, second of the offered", 7, {1, format}, true},
        {"the format word alone", 4, {format}, false},
        {"shorter than the word", 3, {format}, false},
        {"empty", 0, {format}, false},
        {"a format not offered", 7, {format + 1}, false},
        {"nothing offered", 7, {}, false},
        // Sizes only: the reader looks at nothing past the format word.
        {"the longest binary the driver takes", size_t(kMaxProgramBinaryFileSize), {format}, true},
        {"one byte longer", size_t(kMaxProgramBinaryFileSize) + 1, {format}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ProgramBinaryImage image;
        ASSERT_EQ(ReadProgramBinaryImage(file.data(), c.size, c.offered, image), c.read);
        // A refused image is not looked at further, as its fields are expected to be filled only
        // on success.
        if (!c.read)
            continue;
        EXPECT_EQ(image.format, format);
        // Points into the caller's buffer instead of a copy, so the buffer has to outlive the
        // image.
        EXPECT_EQ(image.binary, file.data() + 4);
        EXPECT_EQ(image.size, c.size - 4);
        // GL takes the length as a signed 32-bit number, so a larger size could not be passed on.
        EXPECT_LE(image.size, size_t(INT32_MAX));
    }
}
