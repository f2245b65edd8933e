using NUnit.Framework;

namespace NexilEngine.Tests
{
    [TestFixture]
    public class RayTests
    {
        [Test]
        public void Direction_IsNormalisedAtConstruction_AndPointsAlongIt()
        {
            Ray ray = new Ray(new Vector3(1f, 2f, 3f), new Vector3(0f, 0f, 5f));
            Assert.AreEqual(new Vector3(0f, 0f, 1f), ray.direction);
            Assert.AreEqual(new Vector3(1f, 2f, 5f), ray.GetPoint(2f));
            Assert.AreEqual(new Vector3(1f, 2f, 0f), ray.GetPoint(-3f), "behind the origin too");
        }

        [Test]
        public void TooShortADirection_BecomesZero_SoEveryPointIsTheOrigin()
        {
            foreach (Vector3 direction in new[] { Vector3.zero, new Vector3(0f, 1e-6f, 0f) })
            {
                Ray ray = new Ray(new Vector3(4f, 5f, 6f), direction);
                Assert.AreEqual(Vector3.zero, ray.direction, direction.ToString());
                Assert.AreEqual(new Vector3(4f, 5f, 6f), ray.GetPoint(100f), direction.ToString());
            }
        }

        [Test]
        public void Text_NamesTheOriginAndDirection()
        {
            Ray ray = new Ray(new Vector3(1f, 2f, 3f), new Vector3(0f, 1f, 0f));
            Assert.AreEqual("Origin: (1.0, 2.0, 3.0), Dir: (0.0, 1.0, 0.0)", ray.ToString());
        }
    }
}
