using System;
using System.IO;
using System.Runtime.InteropServices;

// Whole-file replacement that a kill, a crash or a reader at the wrong moment
// never sees half done: the new bytes go to a file beside the target, reach
// the disk (fsync), and then take the target's name in one rename, whose own
// entry in the folder is flushed too. A reader, or the next start after a
// kill, finds the old file or the new one, whole; at worst a leftover
// temporary file, which the next write replaces.
//
// Only the class library and the C library: the game server program and the
// tests' writer program build this file without the engine.
public static class AtomicFile
{
    public const string TemporarySuffix = ".tmp";

    private const int kReadOnly = 0;
    private const int kDirectory = 0x10000; // O_DIRECTORY on Linux

    // Replaces the file with the bytes. `prepare`, when given, runs on the
    // temporary file once it exists and before it holds anything (the
    // credential store restricts its mode there). Throws what the class
    // library throws when the file cannot be written; the old file then
    // stays as it was and the temporary file is removed. A caller replacing
    // many files of one folder may leave `flushFolder` false and call
    // FlushFolder once after the last: until then a power loss may bring
    // back the old files (each whole) but never half of one.
    public static void Replace(string path, byte[] bytes, Action<string> prepare = null, bool flushFolder = true)
    {
        if (path == null)
            throw new ArgumentNullException("path");
        if (bytes == null)
            throw new ArgumentNullException("bytes");
        string temporary = path + TemporarySuffix;
        try
        {
            using (FileStream stream = new FileStream(temporary, FileMode.Create, FileAccess.Write, FileShare.None))
            {
                if (prepare != null)
                    prepare(temporary);
                stream.Write(bytes, 0, bytes.Length);
                stream.Flush(true);
            }
            Rename(temporary, path);
        }
        catch
        {
            DeleteQuietly(temporary);
            throw;
        }
        if (flushFolder)
            FlushFolderOf(path);
    }

    // Makes the renames done in the folder last through a power loss.
    public static void FlushFolder(string folder)
    {
        if (folder == null)
            throw new ArgumentNullException("folder");
        FlushFolderAt(Path.GetFullPath(folder));
    }

    // A file written whole beside the target (by a stream of its own) takes
    // the target's name, replacing it in the one step.
    public static void MoveOver(string written, string path)
    {
        Rename(written, path);
        FlushFolderOf(path);
    }

    // Both are one rename(2): the name moves to the new file at once, with no
    // moment without a file (a delete and a move would leave one).
    private static void Rename(string from, string to)
    {
        if (File.Exists(to))
            File.Replace(from, to, null);
        else
            File.Move(from, to);
    }

    // The rename is in the folder's own data: without this a power loss
    // could bring back the old name (or none) after the write was reported.
    private static void FlushFolderOf(string path)
    {
        FlushFolderAt(Path.GetDirectoryName(Path.GetFullPath(path)));
    }

    private static void FlushFolderAt(string folder)
    {
        if (Environment.OSVersion.Platform != PlatformID.Unix || string.IsNullOrEmpty(folder))
            return;
        try
        {
            int fd = open(folder, kReadOnly | kDirectory);
            if (fd < 0)
                return;
            fsync(fd);
            close(fd);
        }
        catch (DllNotFoundException)
        {
        }
        catch (EntryPointNotFoundException)
        {
        }
    }

    private static void DeleteQuietly(string path)
    {
        try
        {
            if (File.Exists(path))
                File.Delete(path);
        }
        catch (Exception)
        {
            // The next write replaces it.
        }
    }

    [DllImport("libc", SetLastError = true)]
    private static extern int open(string path, int flags);

    [DllImport("libc", SetLastError = true)]
    private static extern int fsync(int fd);

    [DllImport("libc", SetLastError = true)]
    private static extern int close(int fd);
}
