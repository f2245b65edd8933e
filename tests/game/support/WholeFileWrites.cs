using System;
using System.IO;
using NUnit.Framework;

// What a writer that replaces its file whole shows a reader: a reader that
// opened the old file before the write still reads every byte of it after
// (the new file took the name; the old one was not written over in place),
// the name then holds the new bytes, and nothing is left beside it. A write
// in place (truncate and write) fails this: the open reader sees the new
// bytes, or none. Expected null: any new bytes.
internal static class WholeFileWrites
{
    public static void AssertReplacedWhole(string path, Action write, byte[] expected)
    {
        Assert.IsTrue(File.Exists(path), "the old file stands before the write");
        byte[] old = File.ReadAllBytes(path);
        if (expected != null)
            Assert.AreNotEqual(old, expected, "the write changes the file");
        using (FileStream reader = new FileStream(path, FileMode.Open, FileAccess.Read,
                                                  FileShare.ReadWrite | FileShare.Delete))
        {
            write();
            byte[] seen = new byte[old.Length + 1];
            int read = 0;
            int got;
            while (read < seen.Length && (got = reader.Read(seen, read, seen.Length - read)) > 0)
                read += got;
            Assert.AreEqual(old.Length, read, "a reader of the old file reads all of it, and no more");
            Assert.AreEqual(old, TakeFirst(seen, read), "a reader of the old file reads it unchanged");
        }
        if (expected != null)
            Assert.AreEqual(expected, File.ReadAllBytes(path), "the name holds the new file");
        else
            Assert.AreNotEqual(old, File.ReadAllBytes(path), "the name holds a new file");
        foreach (string left in Directory.GetFiles(Path.GetDirectoryName(path)))
            Assert.IsFalse(left.StartsWith(path, StringComparison.Ordinal) && left != path, "left beside it: " + left);
    }

    private static byte[] TakeFirst(byte[] bytes, int count)
    {
        byte[] first = new byte[count];
        Array.Copy(bytes, first, count);
        return first;
    }
}
