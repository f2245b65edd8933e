using System;
using System.Runtime.InteropServices;

namespace NexilEngine
{
    // RGBA in floats, r, g, b, a in this order (a = opacity, 1 opaque): the
    // engine reads and writes this layout. Nothing clamps the channels.
    [StructLayout(LayoutKind.Sequential)]
    public struct Color
    {
        private const string kFormat = "RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})";
        private const string kIndexMessage = "Invalid Color index!";

        // The yellow constant is not pure yellow: green is the float nearest
        // 235/255 (0x3F6BEBEC) and blue the float nearest 4/255 (0x3C808081).
        private const float kYellowGreen = 0.921568632f;
        private const float kYellowBlue = 0.0156862754f;

        public float r;
        public float g;
        public float b;
        public float a;

        public Color(float r, float g, float b, float a)
        {
            this.r = r;
            this.g = g;
            this.b = b;
            this.a = a;
        }

        public Color(float r, float g, float b)
        {
            this.r = r;
            this.g = g;
            this.b = b;
            a = 1f;
        }

        public override string ToString()
        {
            return FormatHelper.Format(kFormat, r, g, b, a);
        }

        public override int GetHashCode()
        {
            return ((Vector4)this).GetHashCode();
        }

        // Exact: NaN equals NaN and +0 equals -0 (float.Equals).
        public override bool Equals(object other)
        {
            if (!(other is Color))
                return false;
            Color c = (Color)other;
            return r.Equals(c.r) && g.Equals(c.g) && b.Equals(c.b) && a.Equals(c.a);
        }

        // Alpha is interpolated too.
        public static Color Lerp(Color a, Color b, float t)
        {
            t = Mathf.Clamp01(t);
            return new Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                             a.a + (b.a - a.a) * t);
        }

        public static Color red
        {
            get { return new Color(1f, 0f, 0f, 1f); }
        }

        public static Color green
        {
            get { return new Color(0f, 1f, 0f, 1f); }
        }

        public static Color blue
        {
            get { return new Color(0f, 0f, 1f, 1f); }
        }

        public static Color white
        {
            get { return new Color(1f, 1f, 1f, 1f); }
        }

        public static Color black
        {
            get { return new Color(0f, 0f, 0f, 1f); }
        }

        public static Color yellow
        {
            get { return new Color(1f, kYellowGreen, kYellowBlue, 1f); }
        }

        public static Color cyan
        {
            get { return new Color(0f, 1f, 1f, 1f); }
        }

        public static Color magenta
        {
            get { return new Color(1f, 0f, 1f, 1f); }
        }

        public static Color gray
        {
            get { return new Color(0.5f, 0.5f, 0.5f, 1f); }
        }

        public static Color grey
        {
            get { return new Color(0.5f, 0.5f, 0.5f, 1f); }
        }

        public static Color clear
        {
            get { return new Color(0f, 0f, 0f, 0f); }
        }

        public float this[int index]
        {
            get
            {
                switch (index)
                {
                case 0: return r;
                case 1: return g;
                case 2: return b;
                case 3: return a;
                default: throw new IndexOutOfRangeException(kIndexMessage);
                }
            }
            set
            {
                switch (index)
                {
                case 0: r = value; break;
                case 1: g = value; break;
                case 2: b = value; break;
                case 3: a = value; break;
                default: throw new IndexOutOfRangeException(kIndexMessage);
                }
            }
        }

        // Alpha is scaled too.
        public static Color operator *(Color c, float b)
        {
            return new Color(c.r * b, c.g * b, c.b * b, c.a * b);
        }

        public static implicit operator Vector4(Color c)
        {
            return new Vector4(c.r, c.g, c.b, c.a);
        }

        public static implicit operator Color(Vector4 v)
        {
            return new Color(v.x, v.y, v.z, v.w);
        }
    }
}
