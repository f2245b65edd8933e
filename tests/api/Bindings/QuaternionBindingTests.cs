using NUnit.Framework;

namespace NexilEngine.Tests
{
    // Quaternion members that reach the engine's natives; these run inside the test host.
    [TestFixture]
    public class QuaternionBindingTests
    {
        private const float kTolerance = 1e-5f;

        private static void AreClose(Quaternion expected, Quaternion actual, string what)
        {
            Assert.AreEqual(expected.x, actual.x, kTolerance, what + ".x");
            Assert.AreEqual(expected.y, actual.y, kTolerance, what + ".y");
            Assert.AreEqual(expected.z, actual.z, kTolerance, what + ".z");
            Assert.AreEqual(expected.w, actual.w, kTolerance, what + ".w");
        }

        private static object[] DegenerateAxes
        {
            get
            {
                return new object[]
                {
                    new object[] { 90f, new Vector3(0f, 0f, 0f) },
                    new object[] { 90f, new Vector3(0f, 0f, 1e-7f) },
                    new object[] { 45f, new Vector3(0.000001f, 0f, 0f) },
                    new object[] { 30f, new Vector3(float.NaN, 0f, 0f) },
                };
            }
        }

        [TestCaseSource("DegenerateAxes")]
        public void AngleAxis_WithAnAxisOfNoLength_IsTheIdentity(float angle, Vector3 axis)
        {
            FloatAssert.AreSame(Quaternion.identity, Quaternion.AngleAxis(angle, axis), "AngleAxis(" + angle + ")");
        }

        [Test]
        public void AngleAxis_NormalisesTheAxis()
        {
            Quaternion q = Quaternion.AngleAxis(180f, new Vector3(0f, 2f, 0f));
            FloatAssert.AreSame(0f, q.x, "x");
            FloatAssert.AreSame(1f, q.y, "y");
            FloatAssert.AreSame(0f, q.z, "z");
            // cos of the float nearest pi/2: not exactly 0.
            Assert.AreEqual(-4.371139e-08f, q.w, 1e-13f, "w");

            Quaternion justLongEnough = Quaternion.AngleAxis(90f, new Vector3(0f, 0f, 1.1e-6f));
            AreClose(new Quaternion(0f, 0f, 0.70710677f, 0.70710677f), justLongEnough, "axis just above the limit");
        }

        [Test]
        public void AngleAxis_RotatesCounterClockwiseAboutTheAxis()
        {
            FloatAssert.AreClose(Vector3.up, Quaternion.AngleAxis(90f, Vector3.forward) * Vector3.right, kTolerance,
                                 "right about z");
            FloatAssert.AreClose(Vector3.back, Quaternion.AngleAxis(90f, Vector3.up) * Vector3.right, kTolerance,
                                 "right about y");
        }

        [Test]
        public void FromToRotation_TurnsOneDirectionOntoTheOther()
        {
            FloatAssert.AreClose(Vector3.up, Quaternion.FromToRotation(Vector3.right, Vector3.up) * Vector3.right,
                                 kTolerance, "right onto up");
            Quaternion longer = Quaternion.FromToRotation(new Vector3(2f, 0f, 0f), new Vector3(0f, 0f, 5f));
            FloatAssert.AreClose(Vector3.forward, longer * Vector3.right, kTolerance, "lengths do not matter");
            FloatAssert.AreSame(Quaternion.identity, Quaternion.FromToRotation(Vector3.zero, Vector3.up), "from zero");
            FloatAssert.AreSame(Quaternion.identity, Quaternion.FromToRotation(Vector3.up, Vector3.zero), "to zero");
        }

        [Test]
        public void LookRotation_OfTheZeroVector_IsTheIdentity()
        {
            FloatAssert.AreSame(Quaternion.identity, Quaternion.LookRotation(Vector3.zero, Vector3.up), "zero forward");
            FloatAssert.AreSame(Quaternion.identity, Quaternion.LookRotation(new Vector3(0f, 0f, 1e-6f)), "tiny");
        }

        [Test]
        public void LookRotation_AlongUp_TurnsZOntoForward()
        {
            Quaternion q = Quaternion.LookRotation(new Vector3(0f, 5f, 0f), Vector3.up);
            FloatAssert.AreClose(Vector3.up, q * Vector3.forward, kTolerance, "z onto y");
        }

        [Test]
        public void LookRotation_KeepsUpwardsUp()
        {
            Quaternion q = Quaternion.LookRotation(Vector3.right);
            FloatAssert.AreClose(Vector3.right, q * Vector3.forward, kTolerance, "forward");
            FloatAssert.AreClose(Vector3.up, q * Vector3.up, kTolerance, "up");
            AreClose(Quaternion.identity, Quaternion.LookRotation(Vector3.forward), "looking along z");
        }

        [Test]
        public void Slerp_ClampsTWhileUnclampedSlerpExtrapolates()
        {
            Quaternion a = Quaternion.identity;
            Quaternion b = Quaternion.AngleAxis(90f, Vector3.up);
            FloatAssert.AreSame(Quaternion.Slerp(a, b, 1f), Quaternion.Slerp(a, b, 2f), "t = 2 as t = 1");
            FloatAssert.AreSame(Quaternion.Slerp(a, b, 0f), Quaternion.Slerp(a, b, -1f), "t = -1 as t = 0");
            AreClose(b, Quaternion.Slerp(a, b, 1f), "t = 1");
            AreClose(Quaternion.AngleAxis(45f, Vector3.up), Quaternion.Slerp(a, b, 0.5f), "halfway");
            AreClose(Quaternion.AngleAxis(135f, Vector3.up), Quaternion.UnclampedSlerp(a, b, 1.5f), "t = 1.5");
            AreClose(Quaternion.AngleAxis(-45f, Vector3.up), Quaternion.UnclampedSlerp(a, b, -0.5f), "t = -0.5");
        }

        [Test]
        public void Inverse_IsTheConjugate()
        {
            FloatAssert.AreSame(new Quaternion(-1f, -2f, -3f, 4f), Quaternion.Inverse(new Quaternion(1f, 2f, 3f, 4f)),
                                "not normalised");
            Quaternion q = Quaternion.AngleAxis(70f, new Vector3(1f, 2f, 3f));
            AreClose(Quaternion.identity, Quaternion.Inverse(q) * q, "undoes a unit rotation");
        }

        [Test]
        public void Euler_IsInDegreesAboutZThenXThenY()
        {
            FloatAssert.AreClose(Vector3.right, Quaternion.Euler(0f, 90f, 0f) * Vector3.forward, kTolerance, "y");
            FloatAssert.AreClose(new Vector3(0f, -1f, 0f), Quaternion.Euler(90f, 0f, 0f) * Vector3.forward, kTolerance,
                                 "x");
            FloatAssert.AreClose(Vector3.up, Quaternion.Euler(0f, 0f, 90f) * Vector3.right, kTolerance, "z");
            Quaternion zxy = Quaternion.AngleAxis(20f, Vector3.up) * Quaternion.AngleAxis(10f, Vector3.right) *
                             Quaternion.AngleAxis(30f, Vector3.forward);
            AreClose(zxy, Quaternion.Euler(10f, 20f, 30f), "order");
            FloatAssert.AreSame(Quaternion.Euler(10f, 20f, 30f), Quaternion.Euler(new Vector3(10f, 20f, 30f)),
                                "both overloads");
        }

        [Test]
        public void EulerAngles_RoundTripInDegrees()
        {
            FloatAssert.AreClose(new Vector3(10f, 20f, 30f), Quaternion.Euler(10f, 20f, 30f).eulerAngles, 1e-3f,
                                 "(10, 20, 30)");
            FloatAssert.AreClose(new Vector3(0f, 90f, 0f), Quaternion.AngleAxis(90f, Vector3.up).eulerAngles, 1e-3f,
                                 "quarter turn about y");
        }

        [Test]
        public void EulerAngles_NormaliseTheRotationFirst()
        {
            Quaternion q = Quaternion.Euler(10f, 20f, 30f);
            Quaternion scaled = new Quaternion(q.x * 3f, q.y * 3f, q.z * 3f, q.w * 3f);
            FloatAssert.AreClose(q.eulerAngles, scaled.eulerAngles, 1e-3f, "scaled by 3");
            // Rotations shorter than 1e-5 stand for the identity.
            Vector3 identityAngles = Quaternion.identity.eulerAngles;
            FloatAssert.AreClose(Vector3.zero, identityAngles, 0f, "identity");
            FloatAssert.AreSame(identityAngles, new Quaternion(0f, 0f, 0f, 0f).eulerAngles, "zero quaternion");
            FloatAssert.AreSame(identityAngles, new Quaternion(0f, 0f, 5e-6f, 0f).eulerAngles, "below 1e-5");
        }

        [Test]
        public void RotateTowards_StepsByAtMostTheDelta()
        {
            Quaternion from = Quaternion.identity;
            Quaternion to = Quaternion.AngleAxis(90f, Vector3.up);
            Assert.AreEqual(30f, Quaternion.Angle(from, Quaternion.RotateTowards(from, to, 30f)), 1e-3f, "30 degrees");
            AreClose(to, Quaternion.RotateTowards(from, to, 500f), "beyond the angle");
            AreClose(from, Quaternion.RotateTowards(from, to, 0f), "zero delta passes t = 0");
            Assert.AreEqual(120f, Quaternion.Angle(to, Quaternion.RotateTowards(from, to, -30f)), 1e-3f,
                            "a negative delta turns away");
        }
    }
}
