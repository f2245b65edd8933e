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

        [Test]
        public void AddKey_SmoothsByTimeAndValue_ButKeepsAKeyAsItIs()
        {
            AnimationCurve curve = new AnimationCurve();
            Assert.AreEqual(0, curve.AddKey(0f, 0f));
            Assert.AreEqual(1, curve.AddKey(2f, 0f));
            Assert.AreEqual(1, curve.AddKey(1f, 1f));
            Assert.AreEqual(-1, curve.AddKey(1f, 5f), "a key at that time exists");
            Assert.AreEqual(new[] { 1f, 0f, -1f }, new[] { curve[0].outTangent, curve[1].outTangent, curve[2].outTangent });

            Assert.AreEqual(3, curve.AddKey(new Keyframe(3f, 4f, 9f, 9f)));
            Assert.AreEqual(9f, curve[3].inTangent, "the key's own tangents are kept");
            Assert.AreEqual(-1, curve.AddKey(new Keyframe(3f, 1f, 0f, 0f)));
        }

        [Test]
        public void MoveRemoveAndSmooth_CheckTheIndexFirst()
        {
            AnimationCurve curve = new AnimationCurve(new Keyframe(0f, 0f, 0f, 0f), new Keyframe(1f, 2f, 0f, 0f), new Keyframe(2f, -2f, 0f, 0f));
            Assert.AreEqual(2, curve.MoveKey(0, new Keyframe(3f, 1f, 0f, 0f)));
            Assert.AreEqual(new[] { 1f, 2f, 3f }, new[] { curve[0].time, curve[1].time, curve[2].time });
            Assert.AreEqual(0, curve.MoveKey(0, new Keyframe(2f, 5f, 0f, 0f)), "onto another key: the old time stays");
            Assert.AreEqual(5f, curve[0].value);

            curve.SmoothTangents(1, 1f);
            Assert.AreEqual(-7f, curve[1].outTangent, 1e-5f, "weight 1: the slope from the key before");
            curve.RemoveKey(0);
            Assert.AreEqual(2, curve.length);

            string[] calls = { "MoveKey", "RemoveKey", "SmoothTangents" };
            System.Action<int>[] actions = { i => curve.MoveKey(i, new Keyframe(9f, 9f, 0f, 0f)), i => curve.RemoveKey(i),
                                             i => curve.SmoothTangents(i, 0f) };
            for (int c = 0; c < calls.Length; ++c)
            {
                foreach (int index in new[] { -1, 2 })
                {
                    IndexOutOfRangeException e = Assert.Throws<IndexOutOfRangeException>(() => actions[c](index));
                    Assert.AreEqual(calls[c], e.Message, calls[c] + " " + index);
                }
            }
            Assert.AreEqual(2, curve.length, "refused calls change nothing");
        }
    }
}
