using System;
using NUnit.Framework;

namespace NexilEngine.Tests
{
    // AnimationCurve members that reach the engine's natives; these run inside the test host.
    [TestFixture]
    public class AnimationCurveBindingTests
    {
        [Test]
        public void NewCurve_HasNoKeys_AndClampsOnBothSides()
        {
            AnimationCurve curve = new AnimationCurve();
            Assert.AreEqual(0, curve.length);
            Assert.AreEqual(0, curve.keys.Length, "an empty array, not null");
            Assert.AreEqual(8, curve.preWrapMode);
            Assert.AreEqual(8, curve.postWrapMode);
            Assert.AreEqual(0f, curve.Evaluate(0.5f));
        }

        [Test]
        public void Keys_AreStoredInTimeOrder()
        {
            AnimationCurve curve = new AnimationCurve(new Keyframe(2f, 20f, 0f, 0f), new Keyframe(0f, 0f, 0f, 0f),
                                                      new Keyframe(1f, 10f, 0.5f, -0.5f));
            Keyframe[] keys = curve.keys;
            Assert.AreEqual(3, keys.Length);
            Assert.AreEqual(new[] { 0f, 1f, 2f }, new[] { keys[0].time, keys[1].time, keys[2].time });
            Assert.AreEqual(10f, curve[1].value);
            Assert.AreEqual(0.5f, curve[1].inTangent);
            Assert.AreEqual(-0.5f, curve[1].outTangent);
            curve.keys = null;
            Assert.AreEqual(0, curve.length, "a null array leaves no keys");
        }

        [Test]
        public void Indexer_OutOfRange_RaisesGetKey()
        {
            AnimationCurve curve = new AnimationCurve(new Keyframe(0f, 1f, 0f, 0f));
            foreach (int index in new[] { -1, 1 })
            {
                IndexOutOfRangeException e = Assert.Throws<IndexOutOfRangeException>(() => { Keyframe k = curve[index]; });
                Assert.AreEqual("GetKey", e.Message, "index " + index);
            }
        }

        [Test]
        public void WrapModes_ReadBackAsTheirNumbers_UnknownOnesClamp()
        {
            AnimationCurve curve = new AnimationCurve();
            curve.preWrapMode = 2;
            curve.postWrapMode = 4;
            Assert.AreEqual(2, curve.preWrapMode);
            Assert.AreEqual(4, curve.postWrapMode);
            curve.preWrapMode = 1;
            Assert.AreEqual(8, curve.preWrapMode);
        }

        [Test]
        public void LinearAndEaseInOut_BuildTwoKeys()
        {
            Keyframe[] linear = AnimationCurve.Linear(0f, 0f, 2f, 1f).keys;
            Assert.AreEqual(new[] { 0f, 0f, 0f, 0.5f },
                            new[] { linear[0].time, linear[0].value, linear[0].inTangent, linear[0].outTangent });
            Assert.AreEqual(new[] { 2f, 1f, 0.5f, 0f },
                            new[] { linear[1].time, linear[1].value, linear[1].inTangent, linear[1].outTangent });
            Assert.IsTrue(float.IsInfinity(AnimationCurve.Linear(1f, 0f, 1f, 1f).keys[0].outTangent) ||
                          float.IsNaN(AnimationCurve.Linear(1f, 0f, 1f, 1f).keys[0].outTangent));
            AnimationCurve ease = AnimationCurve.EaseInOut(0f, 0f, 1f, 1f);
            foreach (Keyframe key in ease.keys)
            {
                Assert.AreEqual(0f, key.inTangent);
                Assert.AreEqual(0f, key.outTangent);
            }
            Assert.AreEqual(0.5f, ease.Evaluate(0.5f), 1e-6f);
        }
    }
}
