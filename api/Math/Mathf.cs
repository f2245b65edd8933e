using System;
using System.Runtime.CompilerServices;

namespace NexilEngine
{
    // Single-precision math. The trigonometric, power, logarithm and rounding
    // members widen to double, compute through System.Math and narrow back.
    public struct Mathf
    {
        // Approximately: relative tolerance (0x358637BD) and the absolute floor
        // near zero, 2^-123 (0x02000000), eight times the smallest normal float.
        internal const float kApproximatelyRelative = 0.000001f;
        internal const float kApproximatelyFloor = 9.403955e-38f;

        // SmoothDamp never runs with a shorter smoothing time (0x38D1B717).
        internal const float kMinSmoothTime = 0.0001f;

        // Coefficients of the polynomial that stands in for exp(-x) in SmoothDamp.
        internal const float kSmoothDampSquare = 0.48f;
        internal const float kSmoothDampCube = 0.235f;

        private const float kFullTurnDegrees = 360f;
        private const float kHalfTurnDegrees = 180f;

        public static float Sin(float f)
        {
            return (float)Math.Sin((double)f);
        }

        public static float Cos(float f)
        {
            return (float)Math.Cos((double)f);
        }

        public static float Asin(float f)
        {
            return (float)Math.Asin((double)f);
        }

        public static float Acos(float f)
        {
            return (float)Math.Acos((double)f);
        }

        public static float Sqrt(float f)
        {
            return (float)Math.Sqrt((double)f);
        }

        public static float Abs(float f)
        {
            return f < 0f ? -f : f;
        }

        // The smallest int has no positive counterpart: System.Math raises OverflowException.
        public static int Abs(int value)
        {
            return Math.Abs(value);
        }

        public static float Min(float a, float b)
        {
            return a < b ? a : b;
        }

        // A NaN after the first element is never taken; a NaN first element stays.
        public static float Min(params float[] values)
        {
            int count = values.Length;
            if (count == 0)
                return 0f;
            float m = values[0];
            for (int i = 1; i < count; i++)
            {
                if (values[i] < m)
                    m = values[i];
            }
            return m;
        }

        public static int Min(int a, int b)
        {
            return a < b ? a : b;
        }

        public static float Max(float a, float b)
        {
            return a > b ? a : b;
        }

        public static float Max(params float[] values)
        {
            int count = values.Length;
            if (count == 0)
                return 0f;
            float m = values[0];
            for (int i = 1; i < count; i++)
            {
                if (values[i] > m)
                    m = values[i];
            }
            return m;
        }

        public static int Max(int a, int b)
        {
            return a > b ? a : b;
        }

        public static float Pow(float f, float p)
        {
            return (float)Math.Pow((double)f, (double)p);
        }

        public static float Log(float f)
        {
            return (float)Math.Log((double)f);
        }

        public static float Ceil(float f)
        {
            return (float)Math.Ceiling((double)f);
        }

        public static float Floor(float f)
        {
            return (float)Math.Floor((double)f);
        }

        // Halfway values go to the even neighbour (System.Math's default rounding).
        public static float Round(float f)
        {
            return (float)Math.Round((double)f);
        }

        public static int CeilToInt(float f)
        {
            return SaturateToInt(Math.Ceiling((double)f));
        }

        public static int FloorToInt(float f)
        {
            return SaturateToInt(Math.Floor((double)f));
        }

        public static int RoundToInt(float f)
        {
            return SaturateToInt(Math.Round((double)f));
        }

        // -0 gives 1, NaN gives -1.
        public static float Sign(float f)
        {
            return f >= 0f ? 1f : -1f;
        }

        // The test against min comes first: with min above max, min wins for
        // values below it and max for all others. NaN passes through.
        public static float Clamp(float value, float min, float max)
        {
            if (value < min)
                return min;
            if (value > max)
                return max;
            return value;
        }

        public static int Clamp(int value, int min, int max)
        {
            return value < min ? min : (value > max ? max : value);
        }

        // Clamp01 and Lerp ask to be inlined whatever their compiled size:
        // the runtime's JIT inlines only the smallest bodies on its own, and
        // the easing curves call them for every eased value of a frame. Clamp
        // stays a call: inlined into the path step, the copies of its three
        // arguments cost more than the call.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static float Clamp01(float value)
        {
            return value < 0f ? 0f : (value > 1f ? 1f : value);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public static float Lerp(float from, float to, float t)
        {
            return from + (to - from) * Clamp01(t);
        }

        public static bool Approximately(float a, float b)
        {
            return Abs(b - a) < Max(kApproximatelyRelative * Max(Abs(a), Abs(b)), kApproximatelyFloor);
        }

        public static float SmoothDamp(float current, float target, ref float currentVelocity, float smoothTime)
        {
            return SmoothDamp(current, target, ref currentVelocity, smoothTime, float.PositiveInfinity, Time.deltaTime);
        }

        // A critically damped spring step that never passes the target.
        public static float SmoothDamp(float current, float target, ref float currentVelocity, float smoothTime,
                                       float maxSpeed, float deltaTime)
        {
            smoothTime = Max(kMinSmoothTime, smoothTime);
            float omega = 2f / smoothTime;
            float x = omega * deltaTime;
            float exp = 1f / (1f + x + kSmoothDampSquare * x * x + kSmoothDampCube * x * x * x);
            float change = current - target;
            float requestedTarget = target;
            float maxChange = maxSpeed * smoothTime;
            change = Clamp(change, -maxChange, maxChange);
            target = current - change;
            float temp = (currentVelocity + omega * change) * deltaTime;
            currentVelocity = (currentVelocity - omega * temp) * exp;
            float output = target + (change + temp) * exp;
            if ((requestedTarget - current > 0f) == (output > requestedTarget))
            {
                output = requestedTarget;
                currentVelocity = (output - requestedTarget) / deltaTime;
            }
            return output;
        }

        public static float SmoothDampAngle(float current, float target, ref float currentVelocity, float smoothTime)
        {
            return SmoothDampAngle(current, target, ref currentVelocity, smoothTime, float.PositiveInfinity,
                                   Time.deltaTime);
        }

        public static float SmoothDampAngle(float current, float target, ref float currentVelocity, float smoothTime,
                                            float maxSpeed, float deltaTime)
        {
            target = current + DeltaAngle(current, target);
            return SmoothDamp(current, target, ref currentVelocity, smoothTime, maxSpeed, deltaTime);
        }

        public static float Repeat(float t, float length)
        {
            return t - Floor(t / length) * length;
        }

        // Equal bounds, or a NaN bound, give 0.
        public static float InverseLerp(float from, float to, float value)
        {
            if (from < to)
            {
                if (value < from)
                    return 0f;
                if (value > to)
                    return 1f;
                return (value - from) / (to - from);
            }
            if (from > to)
            {
                if (value < to)
                    return 1f;
                if (value > from)
                    return 0f;
                return 1f - (value - to) / (from - to);
            }
            return 0f;
        }

        // In (-180, 180] for finite inputs.
        public static float DeltaAngle(float current, float target)
        {
            float d = Repeat(target - current, kFullTurnDegrees);
            if (d > kHalfTurnDegrees)
                d -= kFullTurnDegrees;
            return d;
        }

        // Truncation toward zero with saturation at the int bounds; NaN gives 0.
        private static int SaturateToInt(double value)
        {
            if (double.IsNaN(value))
                return 0;
            if (value >= (double)int.MaxValue)
                return int.MaxValue;
            if (value <= (double)int.MinValue)
                return int.MinValue;
            return (int)value;
        }
    }
}
