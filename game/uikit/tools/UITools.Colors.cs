using System.Text;
using NexilEngine;

// Colour symbols inside label text: "[rrggbb]" pushes a colour onto the
// label's colour stack and "[-]" pops the last one.
public static partial class UITools
{
    private const int kPushSymbolLength = 8;
    private const int kPopSymbolLength = 3;

    // Fully transparent black: the start of a premultiplied symbol colour.
    private static readonly Color s_Invisible = new Color(0f, 0f, 0f, 0f);

    // Six hexadecimal digits from offset; opaque.
    public static Color ParseHexColor(string text, int offset)
    {
        int r = (UIMathUtil.HexDigitValue(text[offset]) << 4) | UIMathUtil.HexDigitValue(text[offset + 1]);
        int g = (UIMathUtil.HexDigitValue(text[offset + 2]) << 4) | UIMathUtil.HexDigitValue(text[offset + 3]);
        int b = (UIMathUtil.HexDigitValue(text[offset + 4]) << 4) | UIMathUtil.HexDigitValue(text[offset + 5]);
        return new Color(r * UIMathUtil.kByteToUnit, g * UIMathUtil.kByteToUnit, b * UIMathUtil.kByteToUnit, 1f);
    }

    // The colour's RGB as six upper-case digits.
    public static string EncodeHexColor(Color c)
    {
        return UIMathUtil.ToHexText(UIMathUtil.PackColor(c) >> 8);
    }

    // The length of the colour symbol at text[index] (a '['), or 0 when none
    // starts there. With a colour list, a push symbol must hold six
    // hexadecimal digits; its colour takes the alpha of the list's last
    // colour (1 for an empty list) and is appended, and a pop removes the
    // last colour but never the first. Without a list any six characters in
    // brackets count.
    public static int ParseColorSymbol(string text, int index, UIList<Color> colors, bool premultiply)
    {
        int length = text.Length;
        if (index + 2 >= length)
            return 0;
        if (text[index + 1] == '-')
        {
            if (text[index + 2] != ']')
                return 0;
            if (colors != null && colors.count > 1)
                colors.RemoveAt(colors.count - 1);
            return kPopSymbolLength;
        }
        if (index + 7 >= length || text[index + 7] != ']')
            return 0;
        if (colors != null)
        {
            Color c = ParseHexColor(text, index + 1);
            if (!string.Equals(EncodeHexColor(c), text.Substring(index + 1, 6).ToUpperInvariant()))
                return 0;
            c.a = colors.count > 0 ? colors[colors.count - 1].a : 1f;
            if (premultiply && c.a != 1f)
                c = Color.Lerp(s_Invisible, c, c.a);
            colors.Add(c);
        }
        return kPushSymbolLength;
    }

    // The text without its colour symbols; null stays null.
    public static string StripColorSymbols(string text)
    {
        if (text == null)
            return null;
        int next = text.IndexOf('[');
        if (next < 0)
            return text;
        StringBuilder kept = new StringBuilder(text.Length);
        kept.Append(text, 0, next);
        for (int i = next; i < text.Length;)
        {
            int symbol = text[i] == '[' ? ParseColorSymbol(text, i, null, false) : 0;
            if (symbol > 0)
            {
                i += symbol;
                continue;
            }
            kept.Append(text[i]);
            ++i;
        }
        return kept.ToString();
    }

    // An opaque colour is left as it is.
    public static Color PremultiplyAlpha(Color c)
    {
        if (c.a != 1f)
        {
            c.r *= c.a;
            c.g *= c.a;
            c.b *= c.a;
        }
        return c;
    }
}
