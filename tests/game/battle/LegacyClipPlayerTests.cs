using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // A battle model's legacy Animation component as the sprite animator and
    // the sprite reach it: found by the default finders, played by name with
    // its wrap mode and speed, and moving the model on the engine's frames.
    [TestFixture]
    public class LegacyClipPlayerTests
    {
        private GameObject m_Model;
        private Animation m_Animation;

        [SetUp]
        public void MakeModel()
        {
            TestFrames.Begin();
            m_Model = new GameObject("hero");
            m_Animation = m_Model.AddComponent<Animation>();
            AddClip(BaseSprite.DefaultClip, 1f);
            AddClip("attack", 0.5f);
        }

        [TearDown]
        public void DropModel()
        {
            Object.DestroyImmediate(m_Model);
            TestFrames.End();
        }

        // A clip that moves the model's x from 0 to 1 over its length.
        private void AddClip(string name, float length)
        {
            AnimationClip clip = new AnimationClip();
            clip.name = name;
            clip.SetCurve("", typeof(Transform), "localPosition.x", AnimationCurve.Linear(0f, 0f, length, 1f));
            m_Animation.AddClip(clip, name);
        }

        [Test]
        public void TheSpriteAnimator_FindsTheModelsAnimation_AndPlaysAClipStretchedToItsDuration()
        {
            SpriteAnimator animator = m_Model.AddComponent<SpriteAnimator>();
            Assert.IsInstanceOf<LegacyClipPlayer>(animator.ClipPlayer);
            Assert.IsTrue(animator.HasClip("attack"));
            Assert.IsFalse(animator.HasClip("missing"));
            Assert.AreEqual(0.5f, animator.GetClipLength("attack"));
            List<string> finished = new List<string>();
            animator.ClipFinished += delegate(object sender, AnimationEventArgs args) { finished.Add(args.ClipName); };

            float start = Time.time;
            animator.Play("attack", 0f, 1f, SpriteAnimator.WrapOnce, false);
            Assert.IsTrue(m_Animation.IsPlaying("attack"));
            Assert.AreEqual(WrapMode.Once, m_Animation["attack"].wrapMode);
            Assert.AreEqual(0.5f, m_Animation["attack"].speed, "half speed makes it last a second");
            TestFrames.Run(0.1f, 5);
            float elapsed = Time.time - start;
            Assert.Greater(elapsed, 0.2f);
            Assert.AreEqual(elapsed, m_Model.transform.localPosition.x, 1e-3f, "half speed over a half-second clip");
            TestFrames.Run(0.1f, 10);
            CollectionAssert.AreEqual(new[] { "attack" }, finished);
            Assert.AreEqual(1f, m_Model.transform.localPosition.x, 1e-3f, "held at its end");

            animator.Stop();
            Assert.IsFalse(m_Animation.isPlaying);
        }

        [Test]
        public void ASpriteOnTheModel_PlaysItsDefaultClipInALoop_ThroughTheAnimator()
        {
            m_Model.AddComponent<SpriteAnimator>();
            BaseSprite sprite = new BaseSprite();
            sprite.Start();
            sprite.SetGameObject(m_Model);
            Assert.IsInstanceOf<SpriteAnimator>(sprite.Animation);
            float start = Time.time;
            sprite.PlayAnimation(BaseSprite.DefaultClip, -1f, SpriteAnimator.WrapLoop, false);
            Assert.IsTrue(m_Animation.IsPlaying(BaseSprite.DefaultClip));
            Assert.AreEqual(WrapMode.Loop, m_Animation[BaseSprite.DefaultClip].wrapMode);
            TestFrames.Run(0.25f, 5);
            float elapsed = Time.time - start;
            Assert.Greater(elapsed, 1f);
            Assert.AreEqual(elapsed - 1f, m_Model.transform.localPosition.x, 1e-3f, "looped past its end");
        }
    }
}
