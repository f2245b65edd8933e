using System;
using System.IO;
using System.IO.Compression;
using System.Text;

// Compression over bytes, texts and files: gzip (RFC 1952) carries the
// game-server bodies; the length-prefixed gzip, zlib, bzip2 and zip forms and
// the file routines offer the same service in other shapes. Any thread; the
// only state is the settings below.
//
// Every routine that expands outside bytes stops at MaxInflatedBytes, so a
// small input that would inflate to gigabytes is refused with an
// InvalidDataException instead of filling memory or a disk.
public static partial class CompressHelper
{
    private const int ReadStepBytes = 4096;
    private const int FileFirstReadBytes = 2048;

    // The gzip container of no bytes: the platform's stream writes nothing at
    // all when it is given nothing, which no reader accepts.
    private static readonly byte[] s_EmptyGzip =
    {
        0x1F, 0x8B, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x03, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00
    };

    // The most bytes any routine here inflates one input to.
    public static long MaxInflatedBytes = 64L * 1024 * 1024;

    // The encoding of CompressText and DecompressText, looked up by name.
    public static string TextEncodingName = "utf-8";

    public static byte[] GzipString(string text)
    {
        return Gzip(Encoding.UTF8.GetBytes(text));
    }

    // A body that is not gzip, or inflates past MaxInflatedBytes, raises
    // InvalidDataException.
    public static string GunzipString(byte[] body)
    {
        MemoryStream output = Gunzip(body);
        return Encoding.UTF8.GetString(output.GetBuffer(), 0, (int)output.Length);
    }

    // Errors come back as a plain Exception carrying the cause's message.
    public static byte[] GzipBytes(byte[] bytes)
    {
        try
        {
            return Gzip(bytes);
        }
        catch (Exception exception)
        {
            throw new Exception(exception.Message);
        }
    }

    public static byte[] GunzipBytes(byte[] bytes)
    {
        try
        {
            MemoryStream output = Gunzip(bytes);
            // The buffer itself when the trailer's size was exact.
            return output.Capacity == output.Length ? output.GetBuffer() : output.ToArray();
        }
        catch (Exception exception)
        {
            throw new Exception(exception.Message);
        }
    }

    public static string CompressText(string text)
    {
        return Convert.ToBase64String(GzipBytes(Encoding.GetEncoding(TextEncodingName).GetBytes(text)));
    }

    public static string DecompressText(string text)
    {
        return Encoding.GetEncoding(TextEncodingName).GetString(GunzipBytes(Convert.FromBase64String(text)));
    }

    // Base64 of: the UTF-8 length as a little-endian int32, then the gzip of
    // the UTF-8 bytes.
    public static string CompressString(string text)
    {
        if (string.IsNullOrEmpty(text))
            return "";
        byte[] bytes = Encoding.UTF8.GetBytes(text);
        byte[] gzip = Gzip(bytes);
        byte[] framed = new byte[gzip.Length + 4];
        Buffer.BlockCopy(gzip, 0, framed, 4, gzip.Length);
        WriteInt32LittleEndian(framed, 0, bytes.Length);
        return Convert.ToBase64String(framed);
    }

    // The stated length is outside input: it must lie within
    // MaxInflatedBytes and match what the gzip really holds.
    public static string DecompressString(string text)
    {
        if (string.IsNullOrEmpty(text))
            return "";
        byte[] framed = Convert.FromBase64String(text);
        if (framed.Length < 4)
            throw new InvalidDataException("The compressed text has no length");
        long stated = ReadInt32LittleEndian(framed, 0);
        if (stated < 0 || stated > MaxInflatedBytes)
            throw new InvalidDataException("The compressed text states a length of " + stated + " bytes");
        byte[] gzip = new byte[framed.Length - 4];
        Buffer.BlockCopy(framed, 4, gzip, 0, gzip.Length);
        MemoryStream output = Gunzip(gzip, stated);
        if (output.Length != stated)
            throw new InvalidDataException("The compressed text holds " + output.Length + " bytes, not " + stated);
        return Encoding.UTF8.GetString(output.GetBuffer(), 0, (int)output.Length);
    }

    private static byte[] Gzip(byte[] bytes)
    {
        if (bytes == null)
            throw new ArgumentNullException("bytes");
        if (bytes.Length == 0)
            return (byte[])s_EmptyGzip.Clone();
        using (MemoryStream output = new MemoryStream())
        {
            using (GZipStream gzip = new GZipStream(output, CompressionMode.Compress, true))
                gzip.Write(bytes, 0, bytes.Length);
            return output.ToArray();
        }
    }

    private static MemoryStream Gunzip(byte[] body)
    {
        return Gunzip(body, MaxInflatedBytes);
    }

    private static MemoryStream Gunzip(byte[] body, long limit)
    {
        if (body == null)
            throw new ArgumentNullException("body");
        if (body.Length < 2 || body[0] != 0x1F || body[1] != 0x8B)
            throw new InvalidDataException("The data is not gzip");
        using (MemoryStream input = new MemoryStream(body, false))
        using (GZipStream gzip = new GZipStream(input, CompressionMode.Decompress))
            return ReadBounded(gzip, limit, InflatedSizeHint(body, limit));
    }

    // The size the gzip trailer states (modulo 2^32), as a first capacity:
    // growing the buffer step by step costs more than the inflating. It is
    // outside input, so it never exceeds the limit nor what deflate can
    // reach from the body's size (at most 1032 to 1).
    private static int InflatedSizeHint(byte[] body, long limit)
    {
        const long MaxDeflateRatio = 1032;
        if (body.Length < 18)
            return 0;
        long stated = (uint)ReadInt32LittleEndian(body, body.Length - 4);
        long hint = Math.Min(stated, Math.Min(limit, body.Length * MaxDeflateRatio));
        return (int)Math.Min(hint, int.MaxValue);
    }

    // Reads the stream to its end in 4096-byte steps; more than limit bytes
    // is a refusal. The platform's inflater reports damaged data as a plain
    // IOException: it becomes the InvalidDataException every reader here
    // documents for bad input.
    private static MemoryStream ReadBounded(Stream source, long limit)
    {
        return ReadBounded(source, limit, 0);
    }

    private static MemoryStream ReadBounded(Stream source, long limit, int capacity)
    {
        MemoryStream output = new MemoryStream(capacity);
        byte[] step = new byte[ReadStepBytes];
        int read;
        while ((read = ReadStep(source, step)) > 0)
        {
            if (output.Length + read > limit)
                throw new InvalidDataException("The data inflates past " + limit + " bytes");
            output.Write(step, 0, read);
        }
        return output;
    }

    private static int ReadStep(Stream source, byte[] step)
    {
        try
        {
            return source.Read(step, 0, step.Length);
        }
        catch (IOException exception)
        {
            throw new InvalidDataException("The data is damaged: " + exception.Message);
        }
    }

    private static void WriteInt32LittleEndian(byte[] bytes, int at, int value)
    {
        bytes[at] = (byte)value;
        bytes[at + 1] = (byte)(value >> 8);
        bytes[at + 2] = (byte)(value >> 16);
        bytes[at + 3] = (byte)(value >> 24);
    }

    private static int ReadInt32LittleEndian(byte[] bytes, int at)
    {
        return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (bytes[at + 3] << 24);
    }
}
