using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // The idle variation over the tests' animation component.
    [TestFixture]
    public class UIIdleVariationTests : ClockFixture
    {
        private const float kClipLength = 0.5f;

        [SetUp]
        public void UseTheTestAnimations()
        {
            UIControlHooks.animations = new ClipAnimations();
        }

        [TearDown]
        public void ForgetTheAnimations()
        {
            UIControlHooks.animations = EngineAnimations.instance;
        }

        // A model whose animation has the clips, each kClipLength long, at
        // layer -1 until set; none without clips.
        private UIIdleVariation NewModel(params string[] clips)
        {
            GameObject model = NewObject("model");
            if (clips.Length > 0)
            {
                ClipAnimation animation = model.AddComponent<ClipAnimation>();
                foreach (string clip in clips)
                    animation.Add(clip, kClipLength).layer = -1;
            }
            return model.AddComponent<UIIdleVariation>();
        }

        private static int[] Layers(ClipAnimation animation)
        {
            int[] layers = new int[animation.clips.Count];
            for (int i = 0; i < layers.Length; ++i)
                layers[i] = animation.clips[i].layer;
            return layers;
        }

        private static string[] Playing(ClipAnimation animation)
        {
            List<string> playing = new List<string>();
            foreach (ClipAnimation.Clip clip in animation.clips)
            {
                if (clip.playing)
                    playing.Add(clip.name);
            }
            return playing.ToArray();
        }

        [Test]
        public void WithoutAnimation_ItWarnsAndRemovesItself()
        {
            GameObject parent = NewObject("hero");
            UIIdleVariation variation = NewModel();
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
            UIIdleVariation variation = NewModel("walk", UIIdleVariation.IdleClipName);
            ClipAnimation animation = variation.GetComponent<ClipAnimation>();

            RunFrames(3);

            CollectionAssert.AreEqual(new[] { -1, 0 }, Layers(animation));
            CollectionAssert.AreEqual(new[] { UIIdleVariation.IdleClipName }, Playing(animation));
            CollectionAssert.IsEmpty(animation.crossFades);
            Assert.IsTrue(variation == null);
            Assert.AreEqual(0, TestLog.Count());
        }

        [Test]
        public void TheOnlyVariation_PlaysInTheFirstFrame_ThenAfterItsLengthAndFiveToFifteenSeconds()
        {
            UIIdleVariation variation = NewModel(UIIdleVariation.IdleClipName, "idle_yawn", "run");
            ClipAnimation animation = variation.GetComponent<ClipAnimation>();

            RunFrames(1);
            CollectionAssert.AreEqual(new[] { 0, 1, -1 }, Layers(animation));
            CollectionAssert.AreEqual(new[] { UIIdleVariation.IdleClipName }, Playing(animation));
            CollectionAssert.AreEqual(new[] { "idle_yawn" }, animation.crossFades);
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
            UIIdleVariation variation = NewModel(UIIdleVariation.IdleClipName, "idle_a", "idle_b", "idle_c");
            ClipAnimation animation = variation.GetComponent<ClipAnimation>();
            // The pick cannot be seeded, and the last variation comes up only
            // half the times the middle one has played: a hundred plays make
            // missing it (about 2^-45) rather than a run in five hundred.
            const int kVariations = 100;
            const float kFrame = 0.3f;
            HashSet<string> played = new HashSet<string>();

            RunFrame(kFrame);
            Assert.AreEqual(1, animation.crossFadeTimes.Count, "the first plays in the first frame");
            float due = variation.nextVariationTime;
            Assert.That(due - animation.crossFadeTimes[0], Is.InRange(kClipLength + 2f, kClipLength + 8f));
            for (int frame = 0; frame < 5000 && animation.crossFadeTimes.Count < kVariations; ++frame)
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
            for (int i = 0; i < animation.crossFades.Count; ++i)
            {
                if (i > 0)
                    Assert.AreNotEqual(animation.crossFades[i - 1], animation.crossFades[i]);
                played.Add(animation.crossFades[i]);
            }
            Assert.AreEqual(3, played.Count, "every variation comes up");
        }
    }
}
