using System.Globalization;
using System.Text;

namespace GameFramework.Benchmarks
{
    // The managed halves of the compression benchmark: gzip and gunzip of the
    // same 10 MB text through CompressHelper, the way the game's bodies go.
    // The text is the native half's, byte for byte (same generator).
    public static class CompressionBenchmarks
    {
        public const int TextBytes = 10 * 1024 * 1024;

        private static readonly string s_Text = MakeText();
        private static readonly byte[] s_Gzip = CompressHelper.GzipString(s_Text);

        // Records like {"id":7,"lv":42}, the level from a 32-bit LCG, until
        // TextBytes bytes; ASCII, so the UTF-8 bytes are the characters.
        private static string MakeText()
        {
            StringBuilder text = new StringBuilder(TextBytes + 64);
            uint x = 12345;
            for (int i = 0; text.Length < TextBytes; i++)
            {
                x = unchecked(x * 1103515245u + 12345u);
                text.Append("{\"id\":").Append(i.ToString(CultureInfo.InvariantCulture)).Append(",\"lv\":")
                    .Append(((x >> 16) % 100).ToString(CultureInfo.InvariantCulture)).Append("},");
            }
            text.Length = TextBytes;
            return text.ToString();
        }

        public static float GzipText(int steps)
        {
            long bytes = 0;
            for (int i = 0; i < steps; i++)
                bytes += CompressHelper.GzipString(s_Text).Length;
            return bytes;
        }

        // The same without the UTF-8 decoding of the text: bytes out, as zlib gives.
        public static float GunzipTextBytes(int steps)
        {
            long bytes = 0;
            for (int i = 0; i < steps; i++)
                bytes += CompressHelper.GunzipBytes(s_Gzip).Length;
            return bytes;
        }

        public static float GunzipText(int steps)
        {
            long characters = 0;
            for (int i = 0; i < steps; i++)
                characters += CompressHelper.GunzipString(s_Gzip).Length;
            return characters;
        }
    }
}
