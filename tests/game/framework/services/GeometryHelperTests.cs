using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.Services
{
    [TestFixture]
    public class GeometryHelperTests
    {
        // Each row: a point and whether the rectangle at (10, 20) of 30 x 40 holds it.
        [TestCase(10f, 20f, true)]
        [TestCase(39.99f, 59.99f, true)]
        [TestCase(40f, 20f, false)]
        [TestCase(10f, 60f, false)]
        [TestCase(9.99f, 30f, false)]
        [TestCase(20f, 19.99f, false)]
        public void ARectangle_HoldsItsLeftAndBottomEdges_NotItsRightAndTop(float x, float y, bool inside)
        {
            LBRect rect = new LBRect(10f, 20f, 30f, 40f);
            Assert.AreEqual(inside, rect.Contains(new Vector3(x, y, 99f)));
        }

        [Test]
        public void ARectangle_KeepsItsCorners_WhenItsSizeChanges()
        {
            LBRect rect = new LBRect(0f, 0f, 10f, 10f);
            rect.Width = 100f;
            rect.X = 50f;
            Assert.AreEqual(100f, rect.Width);
            Assert.AreEqual(new Vector3(10f, 10f, 0f), rect.Max);
            Assert.IsFalse(rect.Contains(new Vector3(20f, 5f, 0f)), "still tested against the old corner");
            Assert.IsTrue(rect.Contains(new Vector3(5f, 5f, 0f)));
            LBRect none = new LBRect();
            Assert.IsFalse(none.Contains(Vector3.zero), "an empty rectangle holds nothing");
        }

        [Test]
        public void ABezierCurve_RunsFromItsStartToItsEnd_ThroughItsHandles()
        {
            Vector3 start = new Vector3(0f, 0f, 0f);
            Vector3 end = new Vector3(4f, 0f, 2f);
            BezierCurve curve = new BezierCurve(start, new Vector3(0f, 3f, 0f), new Vector3(0f, 3f, 0f), end);
            Assert.AreEqual(start, curve.GetPoint(0f));
            Assert.AreEqual(end, curve.GetPoint(1f));
            // Both handles up by 3: the middle is 3/4 of the way up, half-way along.
            Assert.AreEqual(new Vector3(2f, 2.25f, 1f), curve.GetPoint(0.5f));

            curve.EndHandle = new Vector3(0f, -3f, 0f);
            Assert.AreEqual(new Vector3(2f, 0f, 1f), curve.GetPoint(0.5f), "a moved handle is seen at the next call");
            curve.StartPoint = new Vector3(-4f, 0f, 0f);
            Assert.AreEqual(new Vector3(-4f, 0f, 0f), curve.GetPoint(0f));
            Assert.AreEqual(end, curve.GetPoint(1f));
        }

        [Test]
        public void ARecordHolder_LooksItsHeroUp()
        {
            using (new MainBehaviourScope(true))
            {
                SampleConfigSet.Install();
                SampleConfigSet.LoadStartUp();
                Assert.IsTrue(SampleConfigSet.LoadGameTables());
                object extra = new object();
                PrototypeHolder holder = new PrototypeHolder(10010002, true, extra);
                Assert.IsNotNull(holder.Record);
                Assert.AreEqual("Archer", holder.Record.Name);
                Assert.AreEqual(10010002, holder.Id);
                Assert.IsTrue(holder.Flag);
                Assert.AreSame(extra, holder.Extra);
                Assert.IsNull(new PrototypeHolder(999, false, null).Record, "an unknown id holds no record");
            }
        }
    }
}
