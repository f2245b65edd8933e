using System.Runtime.InteropServices;

namespace NexilEngine
{
    // Two floats x, y in this order: the engine reads and writes this layout.
    [StructLayout(LayoutKind.Sequential)]
    public struct Vector2
    {
        private const string kFormat = "({0:F1}, {1:F1})";

        public float x;
        public float y;

        public Vector2(float x, float y)
        {
            this.x = x;
            this.y = y;
        }

        public static Vector2 Lerp(Vector2 a, Vector2 b, float t)
        {
            t = Mathf.Clamp01(t);
            return new Vector2(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
        }

        public static Vector2 Scale(Vector2 a, Vector2 b)
        {
            return new Vector2(a.x * b.x, a.y * b.y);
        }

        // Magnitudes not above the limit, and NaN magnitudes, give zero.
        public void Normalize()
        {
            float m = magnitude;
            if (m > MathConstants.kNormalizeMinMagnitude)
                this = this / m;
            else
                this = zero;
        }

        public Vector2 normalized
        {
            get
            {
                Vector2 copy = new Vector2(x, y);
                copy.Normalize();
                return copy;
            }
        }

        public override string ToString()
        {
            return FormatHelper.Format(kFormat, x, y);
        }

        public override int GetHashCode()
        {
            return FloatBits.ToInt32(x) ^ (FloatBits.ToInt32(y) << 2);
        }

        // Exact: NaN equals NaN and +0 equals -0 (float.Equals).
        public override bool Equals(object other)
        {
            if (!(other is Vector2))
                return false;
            Vector2 v = (Vector2)other;
            return x.Equals(v.x) && y.Equals(v.y);
        }

        public static float Dot(Vector2 a, Vector2 b)
        {
            return a.x * b.x + a.y * b.y;
        }

        public float magnitude
        {
            get { return Mathf.Sqrt(x * x + y * y); }
        }

        public float sqrMagnitude
        {
            get { return x * x + y * y; }
        }

        public static float SqrMagnitude(Vector2 a)
        {
            return a.x * a.x + a.y * a.y;
        }

        public static Vector2 zero
        {
            get { return new Vector2(0f, 0f); }
        }

        public static Vector2 one
        {
            get { return new Vector2(1f, 1f); }
        }

        public static Vector2 operator +(Vector2 a, Vector2 b)
        {
            return new Vector2(a.x + b.x, a.y + b.y);
        }

        public static Vector2 operator -(Vector2 a, Vector2 b)
        {
            return new Vector2(a.x - b.x, a.y - b.y);
        }

        public static Vector2 operator -(Vector2 a)
        {
            return new Vector2(-a.x, -a.y);
        }

        public static Vector2 operator *(Vector2 a, float d)
        {
            return new Vector2(a.x * d, a.y * d);
        }

        public static Vector2 operator *(float d, Vector2 a)
        {
            return new Vector2(a.x * d, a.y * d);
        }

        public static Vector2 operator /(Vector2 a, float d)
        {
            return new Vector2(a.x / d, a.y / d);
        }

        // Approximate; a NaN squared distance makes both == and != false.
        public static bool operator ==(Vector2 a, Vector2 b)
        {
            return SqrMagnitude(a - b) < MathConstants.kVectorEqualitySqrDistance;
        }

        public static bool operator !=(Vector2 a, Vector2 b)
        {
            return SqrMagnitude(a - b) >= MathConstants.kVectorEqualitySqrDistance;
        }

        public static implicit operator Vector2(Vector3 v)
        {
            return new Vector2(v.x, v.y);
        }

        public static implicit operator Vector3(Vector2 v)
        {
            return new Vector3(v.x, v.y, 0f);
        }
    }
}
