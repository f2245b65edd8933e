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

        public static implicit operator Color32(Color c)
        {
            return new Color32(ChannelToByte(c.r), ChannelToByte(c.g), ChannelToByte(c.b), ChannelToByte(c.a));
        }

        // 255 gives exactly 1.
        public static implicit operator Color(Color32 c)
        {
            return new Color((float)c.r / kByteScaleSingle, (float)c.g / kByteScaleSingle,
                             (float)c.b / kByteScaleSingle, (float)c.a / kByteScaleSingle);
        }

        // Truncates, so only an exact 1 gives 255. The product is formed in
        // double precision from the clamped float; NaN passes the clamp and
        // gives 0 (the runtime's own NaN conversion is not defined). The
        // product lies in [0, 255], where a signed conversion truncates as an
        // unsigned one does; the runtime's JIT emulates the unsigned one
        // through a call, once per channel of every vertex colour.
        private static byte ChannelToByte(float channel)
        {
            double scaled = (double)Mathf.Clamp01(channel) * kByteScale;
            if (double.IsNaN(scaled))
                return 0;
            return (byte)(int)scaled;
        }
    }
}
