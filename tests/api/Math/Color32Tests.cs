using System.Globalization;
using System.Threading;
using NUnit.Framework;

namespace NexilEngine.Tests
{
    [TestFixture]
    public class Color32Tests
    {
        private static object[] FromColorCases
        {
            get
            {
                return new object[]
                {
                    // colour, expected bytes
                    new object[] { new Color(1f, 0.5f, 0f, 1f), new Color32(255, 127, 0, 255) },
                    new object[] { new Color(2f, -1f, float.NaN, 0.999f), new Color32(255, 0, 0, 254) },
                    new object[] { new Color(0.99999994f, 1f / 255f, 0.0039215689f, float.PositiveInfinity),
                                   new Color32(254, 1, 1, 255) },
                    new object[] { new Color(float.NegativeInfinity, -0f, 0.5019608f, 0.2f),
                                   new Color32(0, 0, 128, 51) },
                };
            }
        }

        [TestCaseSource("FromColorCases")]
        public void FromColor_ClampsScalesAndTruncates(Color c, Color32 expected)
        {
            Color32 converted = c;
            Assert.AreEqual(expected.r, converted.r, "r");
            Assert.AreEqual(expected.g, converted.g, "g");
            Assert.AreEqual(expected.b, converted.b, "b");
            Assert.AreEqual(expected.a, converted.a, "a");
        }

        // Every channel in [0, 1], stepped finely and at each byte's edge and
        // its neighbours, truncates as the floor of its double product does.
        [Test]
        public void FromColor_EveryChannelInRange_GivesTheFloorOfItsDoubleProduct()
        {
            for (int step = 0; step <= 100000; step++)
                AssertChannelFloors(step / 100000f);
            for (int value = 0; value <= 255; value++)
            {
                float edge = value / 255f;
                AssertChannelFloors(edge);
                if (value > 0)
                    AssertChannelFloors(FloatAssert.FromBits(FloatAssert.Bits(edge) - 1));
                if (value < 255)
                    AssertChannelFloors(FloatAssert.FromBits(FloatAssert.Bits(edge) + 1));
            }
        }

        private static void AssertChannelFloors(float channel)
        {
            Color32 converted = new Color(channel, channel, channel, channel);
            byte expected = (byte)System.Math.Floor((double)channel * 255.0);
            Assert.AreEqual(expected, converted.r, "channel " + channel.ToString("R"));
        }

        [Test]
        public void ToColor_DividesBy255()
        {
            Color c = new Color32(255, 128, 0, 1);
            FloatAssert.AreSame(1f, c.r, "255 gives exactly 1");
            FloatAssert.HasBits(0x3F008081, c.g, "128 gives 0.50196081");
            FloatAssert.AreSame(0f, c.b, "0");
            FloatAssert.AreSame(1f / 255f, c.a, "1");
        }

        [Test]
        public void RoundTrip_ThroughColor_KeepsTheBytes()
        {
            for (int value = 0; value <= 255; value++)
            {
                byte b = (byte)value;
                Color32 back = (Color)new Color32(b, b, b, b);
                Assert.AreEqual(b, back.r, "byte " + value);
                Assert.AreEqual(b, back.a, "byte " + value);
            }
            Color32 sample = (Color)new Color32(255, 128, 0, 255);
            Assert.AreEqual(new Color32(255, 128, 0, 255), sample);
        }

        [Test]
        public void Equality_IsTheDefaultValueTypeEquality()
        {
            Assert.IsTrue(new Color32(1, 2, 3, 4).Equals(new Color32(1, 2, 3, 4)));
            Assert.IsFalse(new Color32(1, 2, 3, 4).Equals(new Color32(1, 2, 3, 5)));
            Assert.AreEqual(new Color32(1, 2, 3, 4).GetHashCode(), new Color32(1, 2, 3, 4).GetHashCode());
        }

        [Test]
        public void ToString_ListsTheBytes()
        {
            CultureInfo saved = Thread.CurrentThread.CurrentCulture;
            try
            {
                Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
                Assert.AreEqual("RGBA(255, 128, 0, 7)", new Color32(255, 128, 0, 7).ToString());
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = saved;
            }
        }
    }
}
