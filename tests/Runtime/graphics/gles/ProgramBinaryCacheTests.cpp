#include "Runtime/foundation/files/ApplicationFolders.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/GLESEntryPoints.h"
#include "Runtime/graphics/gles/ProgramBinaryCache.h"
#include "tests/Runtime/graphics/support/GLCallRecorder.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{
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
        m_Root = ::testing::TempDir() + "nexil-binary-cache-" + std::to_string(getpid());
        CreateDirectoryRecursive(m_Root);
        s_CachesFolder = m_Root + "/caches";
        ApplicationShellFolders folders;
        folders.GetCachesFolder = &CachesFolder;
        SetApplicationShellFolders(folders);
        caps.rendererString = "llvmpipe";
    }
    void TearDown() override
    {
        GLESTestContext::InstallTestCachesFolder();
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
    recorder.FakeInteger(GL_NUM_PROGRAM_BINARY_FORMATS, 1);
    EXPECT_TRUE(InitProgramBinaryCache(caps));
    EXPECT_EQ(GetProgramBinaryCacheFolder(), s_CachesFolder + "/NexilShaderCache/");
    EXPECT_TRUE(IsDirectoryCreated(GetProgramBinaryCacheFolder()));
}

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
        recorder.FakeInteger(GL_NUM_PROGRAM_BINARY_FORMATS, 0);
        EXPECT_FALSE(InitProgramBinaryCache(caps));
    }
    GLESExtensionEntryPoints withoutBinaries;
    SetActiveGLESEntryPoints(&withoutBinaries);
    EXPECT_FALSE(InitProgramBinaryCache(caps));
    EXPECT_FALSE(IsDirectoryCreated(s_CachesFolder + "/NexilShaderCache/"));
}

TEST_F(ProgramBinaryCacheTest, FolderThatCannotBeMade_LeavesTheCacheOff)
{
    GLCallRecorder recorder;
    recorder.FakeInteger(GL_NUM_PROGRAM_BINARY_FORMATS, 1);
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
