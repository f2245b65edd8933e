using System;
using System.Runtime.InteropServices;

namespace NexilEngine
{
    // Four floats x, y, z, w in this order: the engine reads and writes this layout.
    [StructLayout(LayoutKind.Sequential)]
    public struct Vector4
    {
        private const string kFormat = "({0:F1}, {1:F1}, {2:F1}, {3:F1})";
        private const string kIndexMessage = "Invalid Vector4 index!";

        public float x;
        public float y;
        public float z;
        public float w;

        public Vector4(float x, float y, float z, float w)
        {
            this.x = x;
            this.y = y;
            this.z = z;
            this.w = w;
        }

        public float this[int index]
        {
            get
            {
                switch (index)
                {
                case 0: return x;
                case 1: return y;
                case 2: return z;
                case 3: return w;
                default: throw new IndexOutOfRangeException(kIndexMessage);
                }
            }
            set
            {
                switch (index)
                {
                case 0: x = value; break;
                case 1: y = value; break;
                case 2: z = value; break;
                case 3: w = value; break;
                default: throw new IndexOutOfRangeException(kIndexMessage);
                }
            }
        }

        public override int GetHashCode()
        {
            return FloatBits.ToInt32(x) ^ (FloatBits.ToInt32(y) << 2) ^ (FloatBits.ToInt32(z) >> 2) ^
                   (FloatBits.ToInt32(w) >> 1);
        }

        // Exact: NaN equals NaN and +0 equals -0 (float.Equals).
        public override bool Equals(object other)
        {
            if (!(other is Vector4))
                return false;
            return EqualsExactly((Vector4)other);
        }

        // Equals without boxing, for the types built from four-float columns.
        internal bool EqualsExactly(Vector4 other)
        {
            return x.Equals(other.x) && y.Equals(other.y) && z.Equals(other.z) && w.Equals(other.w);
        }

        public override string ToString()
        {
            return FormatHelper.Format(kFormat, x, y, z, w);
        }

        public static float Dot(Vector4 a, Vector4 b)
        {
            return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
        }

        public static float SqrMagnitude(Vector4 a)
        {
            return Dot(a, a);
        }

        public static Vector4 zero
        {
            get { return new Vector4(0f, 0f, 0f, 0f); }
        }

        public static Vector4 operator -(Vector4 a, Vector4 b)
        {
            return new Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
        }

        public static Vector4 operator *(Vector4 a, float d)
        {
            return new Vector4(a.x * d, a.y * d, a.z * d, a.w * d);
        }

        // The language pairs != with ==; both are approximate, and a NaN
        // squared distance makes both false.
        public static bool operator ==(Vector4 a, Vector4 b)
        {
            return SqrMagnitude(a - b) < MathConstants.kVectorEqualitySqrDistance;
        }

        public static bool operator !=(Vector4 a, Vector4 b)
        {
            return SqrMagnitude(a - b) >= MathConstants.kVectorEqualitySqrDistance;
        }

        public static implicit operator Vector4(Vector3 v)
        {
            return new Vector4(v.x, v.y, v.z, 0f);
        }

        public static implicit operator Vector3(Vector4 v)
        {
            return new Vector3(v.x, v.y, v.z);
        }

        public static implicit operator Vector4(Vector2 v)
        {
            return new Vector4(v.x, v.y, 0f, 0f);
        }
    }
}
