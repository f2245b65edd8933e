using System.IO;
using System.Text;

namespace NexilEngine
{
    // Byte-wise escaping for URL-encoded form bodies and quoted-printable
    // header words. A space becomes the scheme's space byte; control bytes,
    // bytes above 126 and the scheme's forbidden bytes become the escape byte
    // and two hex digits. Each forbidden set holds its own escape and space
    // bytes, so escaped text stays unambiguous.
    internal static class WWWTranscoder
    {
        private static readonly byte[] ucHexChars;
        private static readonly byte[] lcHexChars;
        private static readonly byte urlEscapeChar;
        private static readonly byte urlSpace;
        private static readonly byte[] urlForbidden;
        private static readonly byte qpEscapeChar;
        private static readonly byte qpSpace;
        private static readonly byte[] qpForbidden;

        static WWWTranscoder()
        {
            ucHexChars = WWW.DefaultEncoding.GetBytes("0123456789ABCDEF");
            lcHexChars = WWW.DefaultEncoding.GetBytes("0123456789abcdef");
            urlEscapeChar = (byte)'%';
            urlSpace = (byte)'+';
            urlForbidden = WWW.DefaultEncoding.GetBytes("@&;:<>=?\"'/\\!#%+$,{}|^[]`");
            qpEscapeChar = (byte)'=';
            qpSpace = (byte)'_';
            qpForbidden = WWW.DefaultEncoding.GetBytes("&;=?\"'%+_");
        }

        public static byte[] Byte2Hex(byte b, byte[] hexChars)
        {
            byte[] hex = new byte[2];
            hex[0] = hexChars[b >> 4];
            hex[1] = hexChars[b & 15];
            return hex;
        }

        // "%" and two lower-case hex digits.
        public static byte[] URLEncode(byte[] toEncode)
        {
            return Encode(toEncode, urlEscapeChar, urlSpace, urlForbidden, false);
        }

        // "=" and two upper-case hex digits.
        public static string QPEncode(string toEncode, Encoding e)
        {
            byte[] encoded = Encode(e.GetBytes(toEncode), qpEscapeChar, qpSpace, qpForbidden, true);
            return WWW.DefaultEncoding.GetString(encoded, 0, encoded.Length);
        }

        public static byte[] Encode(byte[] input, byte escapeChar, byte space, byte[] forbidden, bool uppercase)
        {
            using (MemoryStream stream = new MemoryStream(input.Length * 2))
            {
                for (int i = 0; i < input.Length; i++)
                {
                    byte b = input[i];
                    if (b == 32)
                    {
                        stream.WriteByte(space);
                    }
                    else if (b < 32 || b > 126 || ByteArrayContains(forbidden, b))
                    {
                        stream.WriteByte(escapeChar);
                        stream.Write(Byte2Hex(b, uppercase ? ucHexChars : lcHexChars), 0, 2);
                    }
                    else
                    {
                        stream.WriteByte(b);
                    }
                }
                return stream.ToArray();
            }
        }

        public static bool ByteArrayContains(byte[] array, byte b)
        {
            return System.Array.IndexOf(array, b) != -1;
        }

        public static bool SevenBitClean(string s, Encoding e)
        {
            return SevenBitClean(e.GetBytes(s));
        }

        // Every byte from 32 to 126.
        public static bool SevenBitClean(byte[] input)
        {
            for (int i = 0; i < input.Length; i++)
            {
                if (input[i] < 32 || input[i] > 126)
                    return false;
            }
            return true;
        }
    }
}
