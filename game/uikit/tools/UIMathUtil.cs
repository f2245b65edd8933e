using System.Text;
using NexilEngine;

// The toolkit's stateless math: indices and angles, colour packing and
// hexadecimal text, pixel rectangles against texture coordinates, and the
// rectangle fitting of scroll areas. The widget corners and bounds, and the
// springs and distances, are the other parts of the class.
public static partial class UIMathUtil
{
    // Inserted before the digits of bits 23, 15 and 7, so that 32 bits print
    // as four groups of eight.
    public const string BinaryGroupSeparator = " ";

    // 1/255 as the float factor the colour conversions use.
    internal const float kByteToUnit = 0.003921569f;

    // The platform numbers whose renderers sample texels at their corners, so
    // that pixel-exact drawing shifts by half a pixel (the Windows players,
    // web player and editor among them); this game's players are none of them.
    private static readonly int[] kHalfPixelPlatforms = { 2, 5, 7, 10 };

    public static float LerpScalar(float from, float to, float f)
    {
        return from * (1f - f) + to * f;
    }

    public static int ClampToRange(int value, int count)
    {
        if (value < 0)
            return 0;
        return value < count ? value : count - 1;
    }

    public static int WrapIndex(int value, int count)
    {
        if (count <= 0)
            return 0;
        while (value < 0)
            value += count;
        while (value >= count)
            value -= count;
        return value;
    }

    // Into [-180, 180]; 180 stays 180 and -540 becomes -180.
    public static float NormalizeAngle(float degrees)
    {
        while (degrees > 180f)
            degrees -= 360f;
        while (degrees < -180f)
            degrees += 360f;
        return degrees;
    }

    public static float Fraction(float v)
    {
        return v - Mathf.FloorToInt(v);
    }

    // Turns from towards to by at most maxAngle degrees, the short way round.
    public static float TurnTowards(float from, float to, float maxAngle)
    {
        float d = NormalizeAngle(to - from);
        if (Mathf.Abs(d) > maxAngle)
            d = maxAngle * Mathf.Sign(d);
        return from + d;
    }

    // Any character that is not a hexadecimal digit counts as 15.
    public static int HexDigitValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return 15;
    }

    public static char HexDigitChar(int v)
    {
        if (v > 15)
            return 'F';
        if (v > 9)
            return (char)('A' + (v - 10));
        return (char)('0' + v);
    }

    // The low 24 bits as six upper-case digits.
    public static string ToHexText(int v)
    {
        return (v & 0xFFFFFF).ToString("X6", System.Globalization.CultureInfo.InvariantCulture);
    }

    // RGBA, red in the top byte; the channels are rounded, not clamped.
    public static int PackColor(Color c)
    {
        int r = Mathf.RoundToInt(c.r * 255f);
        int g = Mathf.RoundToInt(c.g * 255f);
        int b = Mathf.RoundToInt(c.b * 255f);
        int a = Mathf.RoundToInt(c.a * 255f);
        return (r << 24) | (g << 16) | (b << 8) | a;
    }

    public static Color UnpackColor(int v)
    {
        return UnpackColor(unchecked((uint)v));
    }

    public static Color UnpackColor(uint v)
    {
        return new Color(((v >> 24) & 255) * kByteToUnit, ((v >> 16) & 255) * kByteToUnit,
                         ((v >> 8) & 255) * kByteToUnit, (v & 255) * kByteToUnit);
    }

    // The low `bits` bits, highest first.
    public static string ToBinaryText(int v, int bits)
    {
        StringBuilder text = new StringBuilder(bits + 3 * BinaryGroupSeparator.Length);
        for (int i = bits - 1; i >= 0; --i)
        {
            if (i == 23 || i == 15 || i == 7)
                text.Append(BinaryGroupSeparator);
            text.Append((v & (1 << i)) != 0 ? '1' : '0');
        }
        return text.ToString();
    }

    // A rectangle in texels (y down from the top) to texture coordinates
    // (v up from the bottom); unchanged for a texture without size. The
    // corners are the rectangle's own sums and the size their differences,
    // as the corner properties and Rect.MinMaxRect give them: written out,
    // the result by field, since the runtime calls those and the
    // constructor out of line (every sprite refill converts twice).
    public static Rect PixelsToUv(Rect r, int width, int height)
    {
        if (width == 0 || height == 0)
            return r;
        float x = r.x;
        float y = r.y;
        float xMin = x / width;
        float xMax = (float)(r.width + x) / width;
        float yMin = 1f - (float)(r.height + y) / height;
        float yMax = 1f - y / height;
        Rect uv = new Rect();
        uv.x = xMin;
        uv.y = yMin;
        uv.width = xMax - xMin;
        uv.height = yMax - yMin;
        return uv;
    }

    public static Rect UvToPixels(Rect r, int width, int height, bool round)
    {
        float xMin = r.xMin * width;
        float xMax = r.xMax * width;
        float yMin = (1f - r.yMax) * height;
        float yMax = (1f - r.yMin) * height;
        if (round)
        {
            xMin = Mathf.Round(xMin);
            xMax = Mathf.Round(xMax);
            yMin = Mathf.Round(yMin);
            yMax = Mathf.Round(yMax);
        }
        return Rect.MinMaxRect(xMin, yMin, xMax, yMax);
    }

    // Each edge to the nearest whole number.
    public static Rect SnapRect(Rect r)
    {
        r.xMin = Mathf.Round(r.xMin);
        r.yMin = Mathf.Round(r.yMin);
        r.xMax = Mathf.Round(r.xMax);
        r.yMax = Mathf.Round(r.yMax);
        return r;
    }

    // Texture coordinates snapped to the texels of a width x height texture.
    public static Rect SnapRect(Rect uv, int width, int height)
    {
        Rect pixels = SnapRect(UvToPixels(uv, width, height, true));
        return PixelsToUv(pixels, width, height);
    }

    // The move that brings the rectangle inside the area, per axis; an area
    // smaller than the rectangle is first widened on both sides by the
    // difference. Zero when the rectangle is already inside.
    public static Vector2 OffsetIntoArea(Vector2 minRect, Vector2 maxRect, Vector2 minArea, Vector2 maxArea)
    {
        return new Vector2(OffsetIntoRange(minRect.x, maxRect.x, minArea.x, maxArea.x),
                           OffsetIntoRange(minRect.y, maxRect.y, minArea.y, maxArea.y));
    }

    private static float OffsetIntoRange(float minRect, float maxRect, float minArea, float maxArea)
    {
        float areaSize = maxArea - minArea;
        float rectSize = maxRect - minRect;
        if (areaSize < rectSize)
        {
            float d = rectSize - areaSize;
            minArea -= d;
            maxArea += d;
        }
        float offset = 0f;
        if (minRect < minArea)
            offset += minArea - minRect;
        if (maxRect > maxArea)
            offset -= maxRect - maxArea;
        return offset;
    }

    public static Vector3 HalfPixelAdjust(Vector3 p)
    {
        if (NeedsHalfPixelOffset())
        {
            p.x -= 0.5f;
            p.y += 0.5f;
        }
        return p;
    }

    // Only along an axis of even size.
    public static Vector3 HalfPixelAdjust(Vector3 p, Vector3 scale)
    {
        if (NeedsHalfPixelOffset())
        {
            if (IsEven(scale.x))
                p.x -= 0.5f;
            if (IsEven(scale.y))
                p.y += 0.5f;
        }
        return p;
    }

    private static bool IsEven(float size)
    {
        return Mathf.RoundToInt(size) == 2 * Mathf.RoundToInt(size * 0.5f);
    }

    private static bool NeedsHalfPixelOffset()
    {
        int platform = (int)Application.platform;
        return System.Array.IndexOf(kHalfPixelPlatforms, platform) >= 0;
    }
}
