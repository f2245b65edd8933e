using System;
using System.IO;
using System.IO.Compression;
using System.Text;

// The gzip framing of game-server bodies (RFC 1952, default compression),
// over UTF-8 text. Any thread; no state.
public static class CompressHelper
{
    private const int ReadStepBytes = 4096;

    // The gzip container of no bytes: the platform's stream writes nothing at
    // all when it is given nothing, which no reader accepts.
    private static readonly byte[] s_EmptyGzip =
    {
        0x1F, 0x8B, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x03, 0x00,
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00
    };

    // The largest text GunzipString gives: an answer that inflates past it is
    // refused rather than filling memory.
    public static long MaxGunzipBytes = 64L * 1024 * 1024;

    public static byte[] GzipString(string text)
    {
        byte[] bytes = Encoding.UTF8.GetBytes(text);
        if (bytes.Length == 0)
            return (byte[])s_EmptyGzip.Clone();
        using (MemoryStream output = new MemoryStream())
        {
            using (GZipStream gzip = new GZipStream(output, CompressionMode.Compress, true))
                gzip.Write(bytes, 0, bytes.Length);
            return output.ToArray();
        }
    }

    // A body that is not gzip, or inflates past MaxGunzipBytes, raises
    // InvalidDataException.
    public static string GunzipString(byte[] body)
    {
        if (body == null)
            throw new ArgumentNullException("body");
        if (body.Length < 2 || body[0] != 0x1F || body[1] != 0x8B)
            throw new InvalidDataException("The body is not gzip");
        using (MemoryStream input = new MemoryStream(body, false))
        using (GZipStream gzip = new GZipStream(input, CompressionMode.Decompress))
        using (MemoryStream output = new MemoryStream())
        {
            byte[] step = new byte[ReadStepBytes];
            int read;
            while ((read = gzip.Read(step, 0, step.Length)) > 0)
            {
                if (output.Length + read > MaxGunzipBytes)
                    throw new InvalidDataException("The body inflates past " + MaxGunzipBytes + " bytes");
                output.Write(step, 0, read);
            }
            return Encoding.UTF8.GetString(output.GetBuffer(), 0, (int)output.Length);
        }
    }
}
