using System.Runtime.InteropServices;

namespace NexilEngine
{
    // RGBA in bytes, r, g, b, a in this order: the engine reads and writes
    // these four bytes. Equality and hashing are the runtime's value-type defaults.
    [StructLayout(LayoutKind.Sequential)]
    public struct Color32
    {
        private const string kFormat = "RGBA({0}, {1}, {2}, {3})";
        private const double kByteScale = 255.0;
        private const float kByteScaleSingle = 255f;

        public byte r;
        public byte g;
        public byte b;
        public byte a;

        public Color32(byte r, byte g, byte b, byte a)
        {
            this.r = r;
            this.g = g;
            this.b = b;
            this.a = a;
        }

        public override string ToString()
        {
            return FormatHelper.Format(kFormat, r, g, b, a);
        }

        // Both conversions write the result by field: the runtime's JIT calls
        // the four-argument constructors rather than inlining them, and every
        // recoloured vertex colour goes through here.
        public static implicit operator Color32(Color c)
        {
            Color32 converted;
            converted.r = ChannelToByte(c.r);
            converted.g = ChannelToByte(c.g);
            converted.b = ChannelToByte(c.b);
            converted.a = ChannelToByte(c.a);
            return converted;
        }

        // 255 gives exactly 1.
        public static implicit operator Color(Color32 c)
        {
            Color converted;
            converted.r = (float)c.r / kByteScaleSingle;
            converted.g = (float)c.g / kByteScaleSingle;
            converted.b = (float)c.b / kByteScaleSingle;
            converted.a = (float)c.a / kByteScaleSingle;
            return converted;
        }

        // Truncates, so only 1 and above give 255, and nothing above 0
        // (negatives, both zeros, NaN) gives more than 0. Between, the product
        // is formed in double precision, where it is exact, and lies in
        // (0, 255), where a signed conversion truncates as an unsigned one does
        // (the runtime's JIT emulates the unsigned one through a call). The
        // channel itself is compared, once per channel of every vertex colour:
        // a clamped copy and a NaN test of the product cost this JIT several
        // times as much.
        private static byte ChannelToByte(float channel)
        {
            if (channel >= 1f)
                return 255;
            if (channel > 0f)
                return (byte)(int)((double)channel * kByteScale);
            return 0;
        }
    }
}
