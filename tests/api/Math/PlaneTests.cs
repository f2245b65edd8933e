using NUnit.Framework;

namespace NexilEngine.Tests
{
    [TestFixture]
    public class PlaneTests
    {
        [Test]
        public void Construction_NormalisesTheNormal_ButTakesTheDistanceFromItAsGiven()
        {
            Plane unit = new Plane(new Vector3(0f, 1f, 0f), new Vector3(0f, 2f, 0f));
            Assert.AreEqual(new Vector3(0f, 1f, 0f), unit.normal);
            FloatAssert.AreSame(-2f, unit.distance, "unit normal");
            Plane scaled = new Plane(new Vector3(0f, 2f, 0f), new Vector3(0f, 2f, 0f));
            Assert.AreEqual(new Vector3(0f, 1f, 0f), scaled.normal);
            FloatAssert.AreSame(-4f, scaled.distance, "normal of length 2");
            Assert.AreEqual(Vector3.zero, new Plane(Vector3.zero, new Vector3(0f, 2f, 0f)).normal, "no normal");
        }

        [Test]
        public void Raycast_GivesTheSignedDistance_AndHitsOnlyInFront()
        {
            Plane plane = new Plane(new Vector3(0f, 1f, 0f), new Vector3(0f, 2f, 0f));
            Vector3 above = new Vector3(0f, 5f, 0f);
            // direction, expected enter, expected result
            object[][] cases =
            {
                new object[] { new Vector3(0f, -1f, 0f), 3f, true },
                new object[] { new Vector3(0f, 1f, 0f), -3f, false },
                new object[] { new Vector3(1f, 0f, 0f), 0f, false },
                new object[] { new Vector3(0f, -2f, 0f), 3f, true },
            };
            foreach (object[] c in cases)
            {
                float enter;
                bool hit = plane.Raycast(new Ray(above, (Vector3)c[0]), out enter);
                FloatAssert.AreSame((float)c[1], enter, "enter along " + c[0]);
                Assert.AreEqual((bool)c[2], hit, "along " + c[0]);
            }
            float onPlane;
            Assert.IsFalse(plane.Raycast(new Ray(new Vector3(3f, 2f, 0f), new Vector3(0f, -1f, 0f)), out onPlane),
                           "an origin on the plane");
            Assert.AreEqual(0f, onPlane, "an origin on the plane (either zero)");
        }
    }
}
