/*
 * Checks the file system helpers on real files inside a temporary directory that is new for each
 * test. Files are prepared and read back with raw helpers and system calls, so the expected state
 * mostly does not depend on the functions being tested. The tests cover queries, creation,
 * deletion, moving, and the in-use check, for which HeldLock plays the other user of a file.
 * Symbolic links and permissions get their own cases, since a recursive walk can go wrong on both.
 */
#include "Runtime/foundation/files/FileSystem.h"

#include "Runtime/foundation/files/CurrentDirectory.h"
#include "tests/Runtime/foundation/files/FileTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
using FileSystemTest = FileLayerTest;

// Holds an exclusive lock on a file through its own descriptor while it lives.
class HeldLock
{
public:
    // LOCK_NB makes a lock that is already taken fail at once instead of hanging the test. flock
    // ties a lock to the open file description, so two separate opens conflict even within one
    // process.
    explicit HeldLock(const std::string& path) : m_Descriptor(open(path.c_str(), O_RDONLY))
    {
        m_Locked = m_Descriptor >= 0 && flock(m_Descriptor, LOCK_EX | LOCK_NB) == 0;
    }
    ~HeldLock()
    {
        // Closing the descriptor also releases the lock, as nothing else shares this open file
        // description.
        if (m_Descriptor >= 0)
            close(m_Descriptor);
    }
    HeldLock(const HeldLock&) = delete;
    HeldLock& operator=(const HeldLock&) = delete;

    bool Locked() const { return m_Locked; }

private:
    int m_Descriptor;
    bool m_Locked = false;
};

TEST_F(FileSystemTest, ExistenceQueries_TellFilesFromDirectories)
{
    WriteRawFile(PathOf("file.bin"), "x");
    ASSERT_EQ(mkdir(PathOf("folder").c_str(), 0755), 0);
    // Existence queries follow links, so a link to a file is expected to count as a file.
    ASSERT_EQ(symlink(PathOf("file.bin").c_str(), PathOf("link-to-file").c_str()), 0);

    const struct
    {
        const char* name;
        bool file;
        bool directory;
    } cases[] = {
        {"file.bin", true, false},
        {"folder", false, true},
        {"missing", false, false},
        {"link-to-file", true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsFileCreated(PathOf(c.name)), c.file);
        EXPECT_EQ(IsDirectoryCreated(PathOf(c.name)), c.directory);
    }
}

TEST_F(FileSystemTest, ExistenceQueries_ResolveRelativePathsAgainstTheCurrentDirectory)
{
    WriteRawFile(PathOf("file.bin"), "x");
    SetCurrentDirectory(m_Directory.Path());
    EXPECT_TRUE(IsFileCreated("file.bin"));
    // An empty path resolves to the current directory itself, which exists.
    EXPECT_TRUE(IsDirectoryCreated(""));
    EXPECT_FALSE(IsFileCreated("other.bin"));
}

TEST_F(FileSystemTest, CreateDirectory_CreatesOnceAndRefusesAFileInTheWay)
{
    const std::string folder = PathOf("made");
    EXPECT_TRUE(CreateDirectory(folder));
    EXPECT_TRUE(IsDirectoryCreated(folder));
    struct stat info;
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    // The write bits of group and others (0022) are left out of the comparison, so 0755 and 0775
    // both pass; the other bits must match 0755 exactly.
    EXPECT_EQ(info.st_mode & 0777 & ~0022u, 0755u & ~0022u);

    // A folder that is already there counts as success, while a file of that name does not and
    // must survive the attempt.
    EXPECT_TRUE(CreateDirectory(folder));

    WriteRawFile(PathOf("file.bin"), "x");
    EXPECT_FALSE(CreateDirectory(PathOf("file.bin")));
    EXPECT_TRUE(IsFileCreated(PathOf("file.bin")));

    // Only the last part of the path is created; a missing parent is a failure here, unlike in
    // CreateDirectoryRecursive.
    EXPECT_FALSE(CreateDirectory(PathOf("missing-parent/child")));
}

TEST_F(FileSystemTest, CreateDirectoryRecursive_CreatesMissingParents)
{
    const std::string deep = PathOf("a/b/c");
    EXPECT_TRUE(CreateDirectoryRecursive(deep));
    EXPECT_TRUE(IsDirectoryCreated(deep));
    EXPECT_TRUE(CreateDirectoryRecursive(deep));
    // "a/b" exists by now, and the trailing slash must not lead to an empty last name that fails.
    EXPECT_TRUE(CreateDirectoryRecursive(PathOf("a/b/d/")));
    EXPECT_TRUE(IsDirectoryCreated(PathOf("a/b/d")));
}

TEST_F(FileSystemTest, CreateDirectoryRecursive_FailsWhenAFileIsInTheWay)
{
    WriteRawFile(PathOf("file.bin"), "x");
    EXPECT_FALSE(CreateDirectoryRecursive(PathOf("file.bin")));
    // The file blocks the path in the middle, not at its end, so the failure has to come back up
    // from a parent.
    EXPECT_FALSE(CreateDirectoryRecursive(PathOf("file.bin/child/grandchild")));
    EXPECT_TRUE(IsFileCreated(PathOf("file.bin")));
}

TEST_F(FileSystemTest, CreateDirectoryRecursive_WorksOnRelativePaths)
{
    SetCurrentDirectory(m_Directory.Path());
    EXPECT_TRUE(CreateDirectoryRecursive("x/y"));
    EXPECT_TRUE(IsDirectoryCreated(PathOf("x/y")));
    // A name without any slash has no parent part to create first.
    EXPECT_TRUE(CreateDirectoryRecursive("single"));
    EXPECT_TRUE(IsDirectoryCreated(PathOf("single")));
}

TEST_F(FileSystemTest, DeleteFileOrDirectory_RemovesFilesAndWholeTrees)
{
    WriteRawFile(PathOf("file.bin"), "x");
    EXPECT_TRUE(DeleteFileOrDirectory(PathOf("file.bin")));
    EXPECT_FALSE(IsFileCreated(PathOf("file.bin")));

    ASSERT_TRUE(CreateDirectoryRecursive(PathOf("tree/a/b")));
    ASSERT_TRUE(CreateDirectoryRecursive(PathOf("tree/empty")));
    WriteRawFile(PathOf("tree/top.bin"), "1");
    WriteRawFile(PathOf("tree/a/b/deep.bin"), "2");
    // A folder can be removed only when it is empty, so a walk that passed over dot files would
    // fail on "tree/a".
    WriteRawFile(PathOf("tree/a/.hidden"), "3");
    EXPECT_TRUE(DeleteFileOrDirectory(PathOf("tree")));
    EXPECT_FALSE(IsDirectoryCreated(PathOf("tree")));

    EXPECT_FALSE(DeleteFileOrDirectory(PathOf("missing")));
}

TEST_F(FileSystemTest, DeleteFileOrDirectory_RemovesLinksWithoutTouchingTheirTargets)
{
    ASSERT_TRUE(CreateDirectory(PathOf("outside")));
    WriteRawFile(PathOf("outside/precious.bin"), "keep");
    ASSERT_TRUE(CreateDirectory(PathOf("doomed")));
    // The link points to a folder outside the tree. Deletion must remove the link itself; walking
    // through it would destroy "precious.bin".
    ASSERT_EQ(symlink(PathOf("outside").c_str(), PathOf("doomed/link").c_str()), 0);

    EXPECT_TRUE(DeleteFileOrDirectory(PathOf("doomed")));
    EXPECT_FALSE(IsDirectoryCreated(PathOf("doomed")));
    EXPECT_EQ(ReadRawFile(PathOf("outside/precious.bin")), "keep");
}

TEST_F(FileSystemTest, DeleteFileOrDirectory_StopsAtTheFirstFailure)
{
    // The superuser bypasses permission bits, so the chmod below would not make the deletion fail.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not hold for the superuser";
    ASSERT_TRUE(CreateDirectoryRecursive(PathOf("tree/locked")));
    WriteRawFile(PathOf("tree/locked/file.bin"), "x");
    // Removing a file needs write permission on its folder, so 0555 on "locked" protects the file
    // inside it.
    ASSERT_EQ(chmod(PathOf("tree/locked").c_str(), 0555), 0);
    EXPECT_FALSE(DeleteFileOrDirectory(PathOf("tree")));
    EXPECT_TRUE(IsDirectoryCreated(PathOf("tree")));
    // Write permission is given back so that the temporary directory can be removed after the
    // test.
    chmod(PathOf("tree/locked").c_str(), 0755);
}

TEST_F(FileSystemTest, MoveFileOrDirectory_RenamesFilesAndFolders)
{
    WriteRawFile(PathOf("from.bin"), "moved");
    EXPECT_TRUE(MoveFileOrDirectory(PathOf("from.bin"), PathOf("to.bin")));
    EXPECT_FALSE(IsFileCreated(PathOf("from.bin")));
    EXPECT_EQ(ReadRawFile(PathOf("to.bin")), "moved");

    ASSERT_TRUE(CreateDirectoryRecursive(PathOf("folder/inner")));
    EXPECT_TRUE(MoveFileOrDirectory(PathOf("folder"), PathOf("renamed")));
    EXPECT_TRUE(IsDirectoryCreated(PathOf("renamed/inner")));

    // A missing source makes the move fail.
    EXPECT_FALSE(MoveFileOrDirectory(PathOf("missing"), PathOf("anything")));
}

TEST_F(FileSystemTest, IsFileOrDirectoryInUse_FreeFilesAndFoldersAreNotInUse)
{
    ASSERT_TRUE(CreateDirectoryRecursive(PathOf("folder/inner")));
    WriteRawFile(PathOf("folder/a.bin"), "a");
    WriteRawFile(PathOf("folder/inner/b.bin"), "b");
    EXPECT_FALSE(IsFileOrDirectoryInUse(PathOf("folder/a.bin")));
    EXPECT_FALSE(IsFileOrDirectoryInUse(PathOf("folder")));
    // A path that does not exist is not in use, and asking about it logs no error.
    EXPECT_FALSE(IsFileOrDirectoryInUse(PathOf("missing")));
    EXPECT_TRUE(m_Errors.Get().empty());
}

TEST_F(FileSystemTest, IsFileOrDirectoryInUse_ALockedFileMakesItsFoldersInUse)
{
    ASSERT_TRUE(CreateDirectoryRecursive(PathOf("folder/inner")));
    WriteRawFile(PathOf("folder/a.bin"), "a");
    WriteRawFile(PathOf("folder/inner/b.bin"), "b");
    {
        // The inner block limits the lock's life, so that the last check runs after it has been
        // released.
        HeldLock lock(PathOf("folder/inner/b.bin"));
        ASSERT_TRUE(lock.Locked());
        EXPECT_TRUE(IsFileOrDirectoryInUse(PathOf("folder/inner/b.bin")));
        // One locked file two levels down is enough to make the top folder in use, while its
        // unlocked neighbour "a.bin" stays free.
        EXPECT_TRUE(IsFileOrDirectoryInUse(PathOf("folder")));
        EXPECT_FALSE(IsFileOrDirectoryInUse(PathOf("folder/a.bin")));
    }
    EXPECT_FALSE(IsFileOrDirectoryInUse(PathOf("folder")));
}

TEST_F(FileSystemTest, IsFileOrDirectoryInUse_ReleasesItsOwnLock)
{
    WriteRawFile(PathOf("a.bin"), "a");
    EXPECT_FALSE(IsFileOrDirectoryInUse(PathOf("a.bin")));
    // If the query had kept a lock of its own, this exclusive lock on a new descriptor would be
    // refused.
    HeldLock lock(PathOf("a.bin"));
    EXPECT_TRUE(lock.Locked());
}

TEST_F(FileSystemTest, IsFileOrDirectoryInUse_AnUnreadableFileIsInUseAndLogged)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not hold for the superuser";
    WriteRawFile(PathOf("secret.bin"), "x");
    // Mode 0 stops the file from being opened, so its lock state cannot be found out. The answer
    // is then "in use", with one logged message.
    ASSERT_EQ(chmod(PathOf("secret.bin").c_str(), 0), 0);
    EXPECT_TRUE(IsFileOrDirectoryInUse(PathOf("secret.bin")));
    EXPECT_EQ(m_Errors.Get(), std::vector<std::string>{"Failed to open file at path: " + PathOf("secret.bin")});
}

// Two links back to the top would make a walk that follows them visit about
// 2^40 paths before the system's link limit stops it.
TEST_F(FileSystemTest, IsFileOrDirectoryInUse_DoesNotFollowLinksBackUpTheTree)
{
    ASSERT_TRUE(CreateDirectoryRecursive(PathOf("folder/inner")));
    ASSERT_EQ(symlink(PathOf("folder").c_str(), PathOf("folder/inner/loop1").c_str()), 0);
    ASSERT_EQ(symlink(PathOf("folder").c_str(), PathOf("folder/inner/loop2").c_str()), 0);
    WriteRawFile(PathOf("folder/inner/b.bin"), "b");
    EXPECT_FALSE(IsFileOrDirectoryInUse(PathOf("folder")));
    // Skipping links must not cut the walk short: the real file beside them is still found once it
    // is locked.
    HeldLock lock(PathOf("folder/inner/b.bin"));
    ASSERT_TRUE(lock.Locked());
    EXPECT_TRUE(IsFileOrDirectoryInUse(PathOf("folder")));
}
} // namespace
