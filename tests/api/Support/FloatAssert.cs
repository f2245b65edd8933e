using System;
using System.Globalization;
using NUnit.Framework;

namespace NexilEngine.Tests
{
    // Bit-level float checks: the value types promise exact results, and
    // NUnit's float equality would hide -0 against +0 and one-ulp differences.
    internal static class FloatAssert
    {
        internal static int Bits(float value)
        {
            return BitConverter.ToInt32(BitConverter.GetBytes(value), 0);
        }

        internal static float FromBits(int bits)
        {
            return BitConverter.ToSingle(BitConverter.GetBytes(bits), 0);
        }

        internal static void AreSame(float expected, float actual, string what)
        {
            if (Bits(expected) != Bits(actual))
            {
                Assert.Fail(String.Format(CultureInfo.InvariantCulture,
                                          "{0}: expected {1:R} (0x{2:X8}), got {3:R} (0x{4:X8})", what, expected,
                                          Bits(expected), actual, Bits(actual)));
            }
        }

        internal static void HasBits(int expectedBits, float actual, string what)
        {
            AreSame(FromBits(expectedBits), actual, what);
        }

        internal static void AreSame(Vector3 expected, Vector3 actual, string what)
        {
            AreSame(expected.x, actual.x, what + ".x");
            AreSame(expected.y, actual.y, what + ".y");
            AreSame(expected.z, actual.z, what + ".z");
        }

        internal static void AreClose(Vector3 expected, Vector3 actual, float tolerance, string what)
        {
            Assert.AreEqual(expected.x, actual.x, tolerance, what + ".x");
            Assert.AreEqual(expected.y, actual.y, tolerance, what + ".y");
            Assert.AreEqual(expected.z, actual.z, tolerance, what + ".z");
        }

        internal static void AreSame(Quaternion expected, Quaternion actual, string what)
        {
            AreSame(expected.x, actual.x, what + ".x");
            AreSame(expected.y, actual.y, what + ".y");
            AreSame(expected.z, actual.z, what + ".z");
            AreSame(expected.w, actual.w, what + ".w");
        }
    }
}
