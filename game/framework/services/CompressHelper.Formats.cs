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
    private const int BzStreamEnd = 4;
    // What the library's one-call routine answers for a stream cut short.
    private const int BzUnexpectedEof = -7;

    // The one entry of the archives ZipString writes and UnzipString reads.
    public const string ZipEntryName = "text";

    [DllImport("libbz2.so.1")]
    private static extern int BZ2_bzBuffToBuffCompress(byte[] dest, ref uint destLen, byte[] source, uint sourceLen,
                                                        int blockSize100k, int verbosity, int workFactor);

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

    // The library's stream, as bzlib.h lays it out; it lives in unmanaged
    // memory because the library keeps a pointer back to it between calls.
    [StructLayout(LayoutKind.Sequential)]
    private struct BzStream
    {
        public IntPtr nextIn;
        public uint availIn;
        public uint totalInLo32;
        public uint totalInHi32;
        public IntPtr nextOut;
        public uint availOut;
        public uint totalOutLo32;
        public uint totalOutHi32;
        public IntPtr state;
        public IntPtr bzalloc;
        public IntPtr bzfree;
        public IntPtr opaque;
    }

    [DllImport("libbz2.so.1")]
    private static extern int BZ2_bzDecompressInit(IntPtr stream, int verbosity, int small);

    [DllImport("libbz2.so.1")]
    private static extern int BZ2_bzDecompress(IntPtr stream);

    [DllImport("libbz2.so.1")]
    private static extern int BZ2_bzDecompressEnd(IntPtr stream);

    // Bytes bzip2 may write per call; the output is counted against the limit
    // after each call.
    private const int Bzip2OutputStep = 64 * 1024;

    // Decodes the first bzip2 stream of the bytes (anything after its end is
    // ignored). Every pass of the loop consumes input, produces output or
    // ends: a pass that does neither is a stream cut short, and the output
    // is refused as soon as it passes MaxInflatedBytes, so the passes are
    // bounded by the input's length plus the limit.
    public static string Bunzip2Bytes(byte[] bytes)
    {
        if (bytes == null)
            throw new ArgumentNullException("bytes");
        long limit = MaxInflatedBytes;
        byte[] step = new byte[Bzip2OutputStep];
        GCHandle input = GCHandle.Alloc(bytes, GCHandleType.Pinned);
        GCHandle outputStep = GCHandle.Alloc(step, GCHandleType.Pinned);
        IntPtr native = Marshal.AllocHGlobal(Marshal.SizeOf(typeof(BzStream)));
        bool started = false;
        try
        {
            BzStream stream = new BzStream();
            stream.nextIn = input.AddrOfPinnedObject();
            stream.availIn = (uint)bytes.Length;
            Marshal.StructureToPtr(stream, native, false);
            int status = BZ2_bzDecompressInit(native, 0, 0);
            if (status != BzOk)
                throw new InvalidDataException("bzip2 decompression failed to start (" + status + ")");
            started = true;
            using (MemoryStream output = new MemoryStream())
            {
                while (true)
                {
                    stream = (BzStream)Marshal.PtrToStructure(native, typeof(BzStream));
                    stream.nextOut = outputStep.AddrOfPinnedObject();
                    stream.availOut = (uint)step.Length;
                    Marshal.StructureToPtr(stream, native, false);
                    uint inputBefore = stream.availIn;
                    status = BZ2_bzDecompress(native);
                    stream = (BzStream)Marshal.PtrToStructure(native, typeof(BzStream));
                    if (status != BzOk && status != BzStreamEnd)
                        throw new InvalidDataException("The data is not bzip2 (" + status + ")");
                    int produced = step.Length - (int)stream.availOut;
                    if (output.Length + produced > limit)
                        throw new InvalidDataException("The data inflates past " + limit + " bytes");
                    output.Write(step, 0, produced);
                    if (status == BzStreamEnd)
                        return Encoding.UTF8.GetString(output.GetBuffer(), 0, (int)output.Length);
                    if (produced == 0 && stream.availIn == inputBefore)
                        throw new InvalidDataException("The data is not bzip2 (" + BzUnexpectedEof + ")");
                }
            }
        }
        finally
        {
            if (started)
                BZ2_bzDecompressEnd(native);
            Marshal.FreeHGlobal(native);
            outputStep.Free();
            input.Free();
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
