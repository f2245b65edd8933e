using System;
using System.IO;
using System.IO.Compression;

// gzip over files. Each routine writes its destination beside itself as
// "<destination>.part" and moves it into place only once it is complete, so a
// failure (a source that is not gzip, one that inflates too far, a full disk)
// leaves the destination as it was. Failures are printed to the standard
// output and reported by the result; no stream stays open.
public static partial class CompressHelper
{
    private const string PartSuffix = ".part";

    public static bool GzipFile(string source, string destination)
    {
        try
        {
            WriteGzipFile(source, destination);
            return true;
        }
        catch (Exception exception)
        {
            Console.WriteLine(exception.ToString());
            return false;
        }
    }

    public static byte[] GzipFileToBytes(string source, string destination)
    {
        try
        {
            WriteGzipFile(source, destination);
            return File.ReadAllBytes(destination);
        }
        catch (Exception exception)
        {
            Console.WriteLine(exception.ToString());
            return new byte[0];
        }
    }

    // The copy reads 2048 bytes first, then each time as many as the last
    // read gave.
    public static bool GunzipFile(string source, string destination)
    {
        string part = destination + PartSuffix;
        try
        {
            using (FileStream input = new FileStream(source, FileMode.Open, FileAccess.Read))
            {
                byte[] magic = new byte[2];
                if (input.Read(magic, 0, 2) != 2 || magic[0] != 0x1F || magic[1] != 0x8B)
                    throw new InvalidDataException("The file " + source + " is not gzip");
                input.Position = 0;
                using (GZipStream gzip = new GZipStream(input, CompressionMode.Decompress))
                using (FileStream output = new FileStream(part, FileMode.Create, FileAccess.Write))
                {
                    byte[] chunk = new byte[FileFirstReadBytes];
                    int ask = FileFirstReadBytes;
                    long written = 0;
                    int read;
                    while ((read = gzip.Read(chunk, 0, ask)) > 0)
                    {
                        written += read;
                        if (written > MaxInflatedBytes)
                            throw new InvalidDataException("The file " + source + " inflates past " + MaxInflatedBytes + " bytes");
                        output.Write(chunk, 0, read);
                        ask = read;
                    }
                }
            }
            MoveIntoPlace(part, destination);
            return true;
        }
        catch (Exception exception)
        {
            Console.WriteLine(exception.ToString());
            DeleteQuietly(part);
            return false;
        }
    }

    private static void WriteGzipFile(string source, string destination)
    {
        string part = destination + PartSuffix;
        try
        {
            byte[] content;
            using (FileStream input = new FileStream(source, FileMode.Open, FileAccess.Read))
            {
                content = new byte[input.Length];
                int done = 0;
                while (done < content.Length)
                {
                    int read = input.Read(content, done, content.Length - done);
                    if (read <= 0)
                        throw new IOException("The file " + source + " ended early");
                    done += read;
                }
            }
            byte[] gzip = Gzip(content);
            using (FileStream output = new FileStream(part, FileMode.Create, FileAccess.Write))
                output.Write(gzip, 0, gzip.Length);
            MoveIntoPlace(part, destination);
        }
        catch
        {
            DeleteQuietly(part);
            throw;
        }
    }

    // In one rename, so that the destination is never missing or half written.
    private static void MoveIntoPlace(string part, string destination)
    {
        AtomicFile.MoveOver(part, destination);
    }

    private static void DeleteQuietly(string path)
    {
        try
        {
            if (File.Exists(path))
                File.Delete(path);
        }
        catch (IOException)
        {
        }
    }
}
