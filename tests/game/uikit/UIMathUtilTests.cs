using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIMathUtilTests
    {
        // Each row: the operation, its arguments and the expected result.
        [TestCase("ClampToRange", -3, 10, 0)]
        [TestCase("ClampToRange", 12, 10, 9)]
        [TestCase("ClampToRange", 4, 10, 4)]
        [TestCase("WrapIndex", -1, 4, 3)]
        [TestCase("WrapIndex", 9, 4, 1)]
        [TestCase("WrapIndex", 5, 0, 0)]
        [TestCase("WrapIndex", -9, 4, 3)]
        [TestCase("NormalizeAngle", 190, 0, -170)]
        [TestCase("NormalizeAngle", -540, 0, -180)]
        [TestCase("NormalizeAngle", 180, 0, 180)]
        [TestCase("NormalizeAngle", 720, 0, 0)]
        [TestCase("HexDigitValue", (float)'g', 0, 15)]
        [TestCase("HexDigitValue", (float)'B', 0, 11)]
        [TestCase("HexDigitValue", (float)'b', 0, 11)]
        [TestCase("HexDigitValue", (float)'7', 0, 7)]
        [TestCase("HexDigitChar", 20, 0, (float)'F')]
        [TestCase("HexDigitChar", 11, 0, (float)'B')]
        [TestCase("HexDigitChar", 3, 0, (float)'3')]
        [TestCase("TurnTowards", 10, 350, -10)]
        [TestCase("TurnTowards", 0, 90, 30)]
        [TestCase("Fraction", -1.25f, 0, 0.75f)]
        public void ScalarsIndicesAndAngles(string operation, float a, float b, float expected)
        {
            float result;
            switch (operation)
            {
                case "ClampToRange": result = UIMathUtil.ClampToRange((int)a, (int)b); break;
                case "WrapIndex": result = UIMathUtil.WrapIndex((int)a, (int)b); break;
                case "NormalizeAngle": result = UIMathUtil.NormalizeAngle(a); break;
                case "HexDigitValue": result = UIMathUtil.HexDigitValue((char)a); break;
                case "HexDigitChar": result = UIMathUtil.HexDigitChar((int)a); break;
                case "TurnTowards": result = UIMathUtil.TurnTowards(a, b, 30f); break;
                default: result = UIMathUtil.Fraction(a); break;
            }
            Assert.AreEqual(expected, result, 1e-5f, operation + "(" + a + ", " + b + ")");
        }

        [Test]
        public void ColoursPackToIntegersAndBack()
        {
            Assert.AreEqual(-1, UIMathUtil.PackColor(Color.white));
            Assert.AreEqual(Color.white, UIMathUtil.UnpackColor(-1));
            Assert.AreEqual(Color.white, UIMathUtil.UnpackColor(0xFFFFFFFFu));
            Color half = new Color(1f, 0.5f, 0f, 0.2f);
            // 127.5 rounds to the even 128, 51 exactly.
            Assert.AreEqual(unchecked((int)0xFF800033), UIMathUtil.PackColor(half));
            Assert.AreEqual("FF8000", UIMathUtil.ToHexText(UIMathUtil.PackColor(half) >> 8));
            Assert.AreEqual("00000A", UIMathUtil.ToHexText(10));
        }

        [TestCase(5, 4, "0101")]
        [TestCase(0x1FF, 9, "1 11111111")]
        [TestCase(-1, 32, "11111111 11111111 11111111 11111111")]
        public void ToBinaryText_GroupsByEightBits(int value, int bits, string expected)
        {
            Assert.AreEqual(expected, UIMathUtil.ToBinaryText(value, bits));
        }

        [Test]
        public void PixelsToUv_FlipsYAndLeavesASizelessTextureAlone()
        {
            Rect pixels = new Rect(0f, 0f, 64f, 32f);
            Rect uv = UIMathUtil.PixelsToUv(pixels, 128, 64);
            Assert.AreEqual(0f, uv.xMin);
            Assert.AreEqual(0.5f, uv.xMax);
            Assert.AreEqual(0.5f, uv.yMin);
            Assert.AreEqual(1f, uv.yMax);
            Assert.AreEqual(pixels, UIMathUtil.PixelsToUv(pixels, 0, 64));
            Assert.AreEqual(pixels, UIMathUtil.UvToPixels(uv, 128, 64, false));
        }

        // Against the corner properties and Rect.MinMaxRect, to the bit, over
        // sizes that divide inexactly, negative and zero extents, signed
        // zeros, huge values and NaN.
        [Test]
        public void PixelsToUv_GivesTheCornersAndSizeOfTheCornerProperties_ToTheBit()
        {
            Rect[] rects =
            {
                new Rect(0f, 0f, 64f, 32f), new Rect(3f, 7f, 11f, 13f), new Rect(-5.5f, 2.25f, -3f, 0f),
                new Rect(-0f, -0f, -0f, 0f), new Rect(1e30f, -1e30f, 3e38f, 3e38f), new Rect(0.1f, 0.2f, 0.3f, 0.7f),
                new Rect(float.NaN, 1f, 2f, float.PositiveInfinity),
            };
            int[][] sizes = { new[] { 128, 64 }, new[] { 3, 7 }, new[] { -9, 1000003 }, new[] { 1, -1 } };
            foreach (Rect r in rects)
            {
                foreach (int[] size in sizes)
                {
                    int w = size[0];
                    int h = size[1];
                    Rect expected = Rect.MinMaxRect(r.xMin / w, 1f - r.yMax / h, r.xMax / w, 1f - r.yMin / h);
                    Rect actual = UIMathUtil.PixelsToUv(r, w, h);
                    string what = r + " in " + w + " x " + h;
                    Assert.AreEqual(Bits(expected.x), Bits(actual.x), what + " x");
                    Assert.AreEqual(Bits(expected.y), Bits(actual.y), what + " y");
                    Assert.AreEqual(Bits(expected.width), Bits(actual.width), what + " width");
                    Assert.AreEqual(Bits(expected.height), Bits(actual.height), what + " height");
                }
            }
        }

        private static int Bits(float value)
        {
            return System.BitConverter.ToInt32(System.BitConverter.GetBytes(value), 0);
        }

        [Test]
        public void SnapRect_PutsTextureCoordinatesOnWholeTexels()
        {
            Rect snapped = UIMathUtil.SnapRect(new Rect(0.101f, 0.499f, 0.2f, 0.2f), 10, 10);
            Assert.AreEqual(0.1f, snapped.xMin, 1e-6f);
            Assert.AreEqual(0.3f, snapped.xMax, 1e-6f);
            Assert.AreEqual(0.5f, snapped.yMin, 1e-6f);
            Assert.AreEqual(0.7f, snapped.yMax, 1e-6f);
            Rect edges = UIMathUtil.SnapRect(new Rect(0.4f, 1.6f, 2.2f, 2.2f));
            Assert.AreEqual(new Rect(0f, 2f, 3f, 2f), edges);
        }

        // Each row: the rectangle's and the area's ranges on one axis, and the move.
        [TestCase(0f, 10f, 0f, 100f, 0f)]
        [TestCase(-5f, 5f, 0f, 100f, 5f)]
        [TestCase(95f, 105f, 0f, 100f, -5f)]
        // An area narrower than the rectangle widens by the difference on both sides.
        [TestCase(-30f, 30f, 0f, 40f, 10f)]
        [TestCase(-50f, 10f, 0f, 40f, 30f)]
        public void OffsetIntoArea_MovesTheRectangleInside(float min, float max, float areaMin, float areaMax,
                                                           float move)
        {
            Vector2 offset = UIMathUtil.OffsetIntoArea(new Vector2(min, min), new Vector2(max, max),
                                                       new Vector2(areaMin, areaMin), new Vector2(areaMax, areaMax));
            Assert.AreEqual(move, offset.x, 1e-5f);
            Assert.AreEqual(move, offset.y, 1e-5f);
        }

        [Test]
        public void SpringFactor_StepsWholeMillisecondsUpToOneSecond()
        {
            // 500 steps of 0.008 towards 1: 1 - 0.992^500.
            float expected = 0.981977f;
            Assert.AreEqual(expected, UIMathUtil.SpringFactor(8f, 0.5f), 1e-5f);
            Assert.AreEqual(UIMathUtil.SpringFactor(3f, 1f), UIMathUtil.SpringFactor(3f, 2f));
            Assert.AreEqual(0f, UIMathUtil.SpringFactor(8f, 0.0004f));
            Assert.AreEqual(expected, UIMathUtil.SpringStep(0f, 1f, 8f, 0.5f), 1e-5f);
            Vector3 moved = UIMathUtil.SpringStep(Vector3.zero, new Vector3(10f, 0f, 0f), 8f, 0.5f);
            Assert.AreEqual(10f * expected, moved.x, 1e-4f);
        }

        [Test]
        public void DampVelocity_DecaysPerMillisecondAndReturnsTheTravel()
        {
            Vector3 velocity = new Vector3(100f, 0f, 0f);
            Vector3 travel = UIMathUtil.DampVelocity(ref velocity, 9f, 1f / 60f);
            // k = 0.991 over 17 whole milliseconds: 0.991^17 of the speed is left.
            Assert.AreEqual(85.7536f, velocity.x, 1e-3f);
            Assert.AreEqual(94.5483f, travel.x, 1e-3f);
            Vector2 flat = new Vector2(100f, 0f);
            Vector2 flatTravel = UIMathUtil.DampVelocity(ref flat, 9f, 1f / 60f);
            Assert.AreEqual(travel.x, flatTravel.x, 1e-4f);
        }

        [Test]
        public void DistanceToQuad_IsZeroInsideAndTheEdgeDistanceOutside()
        {
            // A square of side 2 turned by 45 degrees about the origin.
            float r = Mathf.Sqrt(2f);
            Vector2[] diamond =
            {
                new Vector2(0f, r), new Vector2(r, 0f), new Vector2(0f, -r), new Vector2(-r, 0f)
            };
            Assert.AreEqual(0f, UIMathUtil.DistanceToQuad(diamond, Vector2.zero));
            Assert.AreEqual(0f, UIMathUtil.DistanceToQuad(diamond, new Vector2(0.6f, 0.6f)));
            // Outside beyond an edge: its distance from the edge's line; beyond a corner: from the corner.
            Assert.AreEqual(1f, UIMathUtil.DistanceToQuad(diamond, new Vector2(r, r)), 1e-5f);
            Assert.AreEqual(1f, UIMathUtil.DistanceToQuad(diamond, new Vector2(0f, r + 1f)), 1e-5f);
            Assert.AreEqual(5f, UIMathUtil.DistanceToSegment(new Vector2(3f, 4f), Vector2.zero, Vector2.zero));
        }

        [Test]
        public void HalfPixelAdjust_LeavesPositionsAloneOnThisPlayer()
        {
            Vector3 p = new Vector3(1.25f, 2.5f, 3f);
            Assert.AreEqual(p, UIMathUtil.HalfPixelAdjust(p));
            Assert.AreEqual(p, UIMathUtil.HalfPixelAdjust(p, new Vector3(4f, 4f, 1f)));
        }
    }
}
