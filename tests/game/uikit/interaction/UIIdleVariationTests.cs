using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // The idle variation over a recorded animation component.
    [TestFixture]
    public class UIIdleVariationTests : ClockFixture
    {
        private const float kClipLength = 0.5f;

        // Clips by name, each kClipLength long; writes what is done to them.
        private sealed class RecordedAnimation : IUIAnimation
        {
            public readonly string[] clips;
            public readonly int[] layers;
            public readonly List<string> calls = new List<string>();
            public readonly List<float> crossFadeTimes = new List<float>();

            public RecordedAnimation(params string[] clipNames)
            {
                clips = clipNames;
                layers = new int[clipNames.Length];
                for (int i = 0; i < layers.Length; ++i)
                    layers[i] = -1;
            }

            public int stateCount
            {
                get { return clips.Length; }
            }

            public string ClipName(int state)
            {
                return clips[state];
            }

            public float ClipLength(int state)
            {
                return kClipLength;
            }

            public void SetLayer(int state, int layer)
            {
                layers[state] = layer;
            }

            public void Play(int state)
            {
                calls.Add("Play " + clips[state]);
            }

            public void CrossFade(int state)
            {
                calls.Add("CrossFade " + clips[state]);
                crossFadeTimes.Add(Time.time);
            }
        }

        private readonly Dictionary<GameObject, IUIAnimation> m_Animations = new Dictionary<GameObject, IUIAnimation>();

        [SetUp]
        public void FindRecordedAnimations()
        {
            m_Animations.Clear();
            UIKitHooks.findAnimation = delegate(GameObject go)
            {
                IUIAnimation found;
                return m_Animations.TryGetValue(go, out found) ? found : null;
            };
        }

        [TearDown]
        public void ForgetTheAnimations()
        {
            UIKitHooks.findAnimation = null;
            m_Animations.Clear();
        }

        private UIIdleVariation NewModel(RecordedAnimation animation)
        {
            GameObject model = NewObject("model");
            if (animation != null)
                m_Animations[model] = animation;
            return model.AddComponent<UIIdleVariation>();
        }

        [Test]
        public void WithoutAnimation_ItWarnsAndRemovesItself()
        {
            GameObject parent = NewObject("hero");
            UIIdleVariation variation = NewModel(null);
            variation.transform.parent = parent.transform;

            RunFrames(2);

            Assert.IsTrue(variation == null);
            Assert.AreEqual(1, TestLog.Count());
            Assert.AreEqual(TestLog.Warning, TestLog.Type(0));
            Assert.AreEqual(UITools.GetHierarchyPath(parent.transform.GetChild(0).gameObject) +
                                UIIdleVariation.NoAnimationWarning, TestLog.Message(0));
        }

        [Test]
        public void TheIdleLoopsOnTheBaseLayer_AndWithoutVariationsTheComponentGoesQuietly()
        {
            RecordedAnimation animation = new RecordedAnimation("walk", UIIdleVariation.IdleClipName);
            UIIdleVariation variation = NewModel(animation);

            RunFrames(3);

            CollectionAssert.AreEqual(new[] { -1, 0 }, animation.layers);
            CollectionAssert.AreEqual(new[] { "Play idle" }, animation.calls);
            Assert.IsTrue(variation == null);
            Assert.AreEqual(0, TestLog.Count());
        }

        [Test]
        public void TheOnlyVariation_PlaysInTheFirstFrame_ThenAfterItsLengthAndFiveToFifteenSeconds()
        {
            RecordedAnimation animation = new RecordedAnimation(UIIdleVariation.IdleClipName, "idle_yawn", "run");
            UIIdleVariation variation = NewModel(animation);

            RunFrames(1);
            CollectionAssert.AreEqual(new[] { 0, 1, -1 }, animation.layers);
            CollectionAssert.AreEqual(new[] { "Play idle", "CrossFade idle_yawn" }, animation.calls);
            float due = variation.nextVariationTime;
            Assert.That(due - animation.crossFadeTimes[0], Is.InRange(kClipLength + 5f, kClipLength + 15f));

            for (int frame = 0; frame < 100 && animation.crossFadeTimes.Count < 2; ++frame)
                RunFrame(0.25f);
            Assert.AreEqual(2, animation.crossFadeTimes.Count);
            Assert.That(animation.crossFadeTimes[1], Is.GreaterThanOrEqualTo(due), "nothing before its time");
            Assert.That(animation.crossFadeTimes[1] - due, Is.LessThan(0.25f + 1e-4f), "but in the first frame after");
        }

        [Test]
        public void OfSeveralVariations_NoneFollowsItself_AndEachWaitsItsLengthAndTwoToEightSeconds()
        {
            RecordedAnimation animation = new RecordedAnimation(UIIdleVariation.IdleClipName, "idle_a", "idle_b",
                                                                "idle_c");
            UIIdleVariation variation = NewModel(animation);
            const int kVariations = 20;
            const float kFrame = 0.3f;
            HashSet<string> played = new HashSet<string>();

            RunFrame(kFrame);
            Assert.AreEqual(1, animation.crossFadeTimes.Count, "the first plays in the first frame");
            float due = variation.nextVariationTime;
            Assert.That(due - animation.crossFadeTimes[0], Is.InRange(kClipLength + 2f, kClipLength + 8f));
            for (int frame = 0; frame < 1000 && animation.crossFadeTimes.Count < kVariations; ++frame)
            {
                int before = animation.crossFadeTimes.Count;
                RunFrame(kFrame);
                if (animation.crossFadeTimes.Count == before)
                    continue;
                float now = animation.crossFadeTimes[before];
                Assert.That(now, Is.GreaterThanOrEqualTo(due));
                Assert.That(now - due, Is.LessThan(kFrame + 1e-4f), "it plays in the first frame it is due");
                due = variation.nextVariationTime;
                Assert.That(due - now, Is.InRange(kClipLength + 2f, kClipLength + 8f));
            }

            Assert.AreEqual(kVariations, animation.crossFadeTimes.Count);
            for (int i = 2; i < animation.calls.Count; ++i)
            {
                Assert.AreNotEqual(animation.calls[i - 1], animation.calls[i]);
                played.Add(animation.calls[i]);
            }
            Assert.AreEqual(3, played.Count, "every variation comes up");
        }
    }
}
