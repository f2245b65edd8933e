using System;
using System.IO;
using System.IO.Compression;
using System.Runtime.InteropServices;
using System.Text;

// The zlib (RFC 1950), bzip2 and zip forms. zlib and zip wrap the class
// library's raw deflate stream with their own framing and checksums; bzip2
// goes to the system's libbz2.
public static partial class CompressHelper
{
    private const int Bzip2BlockSize = 9;
    private const int BzOk = 0;
    private const int BzOutbuffFull = -8;

    // The one entry of the archives ZipString writes and UnzipString reads.
    public const string ZipEntryName = "text";

    [DllImport("libbz2.so.1")]
    private static extern int BZ2_bzBuffToBuffCompress(byte[] dest, ref uint destLen, byte[] source, uint sourceLen,
                                                        int blockSize100k, int verbosity, int workFactor);

    [DllImport("libbz2.so.1")]
    private static extern int BZ2_bzBuffToBuffDecompress(byte[] dest, ref uint destLen, byte[] source, uint sourceLen,
                                                          int small, int verbosity);

    public static string Bzip2String(string text)
    {
        byte[] bytes = Encoding.UTF8.GetBytes(text);
        // The library's own bound for the worst case: 1% more plus 600 bytes.
        uint length = (uint)(bytes.Length + bytes.Length / 100 + 601);
        byte[] output = new byte[length];
        int status = BZ2_bzBuffToBuffCompress(output, ref length, bytes, (uint)bytes.Length, Bzip2BlockSize, 0, 0);
        if (status != BzOk)
            throw new InvalidDataException("bzip2 compression failed (" + status + ")");
        return Convert.ToBase64String(output, 0, (int)length);
    }

    // The output buffer grows until the data fits; a stream that still does
    // not fit at MaxInflatedBytes is refused.
    public static string Bunzip2Bytes(byte[] bytes)
    {
        if (bytes == null)
            throw new ArgumentNullException("bytes");
        long size = Math.Min(Math.Max(4096L, (long)bytes.Length * 8), MaxInflatedBytes);
        while (true)
        {
            byte[] output = new byte[size];
            uint length = (uint)size;
            int status = BZ2_bzBuffToBuffDecompress(output, ref length, bytes, (uint)bytes.Length, 0, 0);
            if (status == BzOk)
                return Encoding.UTF8.GetString(output, 0, (int)length);
            if (status != BzOutbuffFull)
                throw new InvalidDataException("The data is not bzip2 (" + status + ")");
            if (size >= MaxInflatedBytes)
                throw new InvalidDataException("The data inflates past " + MaxInflatedBytes + " bytes");
            size = Math.Min(size * 4, MaxInflatedBytes);
        }
    }

    // Base64 of a zlib stream of the UTF-8 text, the form InflateString reads.
    public static string DeflateString(string text)
    {
        byte[] bytes = Encoding.UTF8.GetBytes(text);
        using (MemoryStream output = new MemoryStream())
        {
            output.WriteByte(0x78);
            output.WriteByte(0x9C);
            using (DeflateStream deflate = new DeflateStream(output, CompressionMode.Compress, true))
                deflate.Write(bytes, 0, bytes.Length);
            if (bytes.Length == 0)
            {
                // One final stored block of no bytes: the platform writes nothing.
                output.Write(new byte[] { 0x03, 0x00 }, 0, 2);
            }
            uint adler = Adler32(bytes, 0, bytes.Length);
            output.WriteByte((byte)(adler >> 24));
            output.WriteByte((byte)(adler >> 16));
            output.WriteByte((byte)(adler >> 8));
            output.WriteByte((byte)adler);
            return Convert.ToBase64String(output.ToArray());
        }
    }

    // Checks the header and the Adler-32 trailer. The text is UTF-8, the
    // platform's default text encoding (the embedded runtime's own default
    // is a single-byte one, which would garble every other letter).
    public static string InflateString(string text)
    {
        byte[] stream = Convert.FromBase64String(text);
        if (stream.Length < 6 || (stream[0] & 0x0F) != 8 || ((stream[0] << 8) | stream[1]) % 31 != 0 || (stream[1] & 0x20) != 0)
            throw new InvalidDataException("The data is not a zlib stream");
        MemoryStream output;
        using (MemoryStream input = new MemoryStream(stream, 2, stream.Length - 6, false))
        using (DeflateStream inflate = new DeflateStream(input, CompressionMode.Decompress))
            output = ReadBounded(inflate, MaxInflatedBytes);
        int end = stream.Length - 4;
        uint stated = ((uint)stream[end] << 24) | ((uint)stream[end + 1] << 16) | ((uint)stream[end + 2] << 8) | stream[end + 3];
        if (Adler32(output.GetBuffer(), 0, (int)output.Length) != stated)
            throw new InvalidDataException("The zlib checksum does not match");
        return Encoding.UTF8.GetString(output.GetBuffer(), 0, (int)output.Length);
    }

    // Base64 of a zip archive with the one entry ZipEntryName; a failure is
    // printed and gives the empty text.
    public static string ZipString(string text)
    {
        try
        {
            return Convert.ToBase64String(ZipArchiveCodec.Write(ZipEntryName, Encoding.UTF8.GetBytes(text)));
        }
        catch (Exception exception)
        {
            Console.WriteLine(exception.ToString());
            return "";
        }
    }

    // The text of the archive's first entry; a failure (a refusal of an
    // archive that inflates too far among them) is printed and gives the
    // empty text.
    public static string UnzipString(string text)
    {
        try
        {
            byte[] bytes = ZipArchiveCodec.ReadFirst(Convert.FromBase64String(text), MaxInflatedBytes);
            return Encoding.UTF8.GetString(bytes);
        }
        catch (Exception exception)
        {
            Console.WriteLine(exception.ToString());
            return "";
        }
    }

    internal static uint Adler32(byte[] bytes, int offset, int count)
    {
        const uint Modulus = 65521;
        uint a = 1, b = 0;
        int end = offset + count;
        while (offset < end)
        {
            // 5552 bytes is the most that keeps b below 2^32 before reducing.
            int stop = Math.Min(end, offset + 5552);
            for (; offset < stop; offset++)
            {
                a += bytes[offset];
                b += a;
            }
            a %= Modulus;
            b %= Modulus;
        }
        return (b << 16) | a;
    }
}
