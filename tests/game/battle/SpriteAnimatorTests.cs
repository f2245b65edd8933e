using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    [TestFixture]
    public class SpriteAnimatorTests
    {
        private GameObject m_Model;
        private SpriteAnimator m_Animator;
        private FakeClipPlayer m_Clips;
        private List<string> m_Finished;

        [SetUp]
        public void MakeModel()
        {
            TestLog.Clear();
            m_Model = new GameObject("hero");
            m_Animator = m_Model.AddComponent<SpriteAnimator>();
            m_Clips = new FakeClipPlayer().With("attack", 3f).With("run", 2f).With(BaseSprite.DefaultClip, 1f)
                                          .With(PlayClipOnceAction.OnceClip, 0.5f);
            m_Animator.ClipPlayer = m_Clips;
            m_Finished = new List<string>();
            m_Animator.ClipFinished += (sender, args) => m_Finished.Add(args.ClipName);
        }

        [TearDown]
        public void DropModel()
        {
            SpriteHooks.FindAnimation = SpriteAnimator.FindOn;
            Object.DestroyImmediate(m_Model);
        }

        // The times (in 0.25 s steps) at which the clip reported.
        private List<float> Run(float seconds)
        {
            List<float> times = new List<float>();
            int before = m_Finished.Count;
            for (int i = 1; i <= (int)(seconds / 0.25f); i++)
            {
                m_Animator.Advance(0.25f);
                if (m_Finished.Count > before)
                {
                    times.Add(i * 0.25f);
                    before = m_Finished.Count;
                }
            }
            return times;
        }

        [Test]
        public void DurationZero_PlaysAThreeSecondClipInOneSecond()
        {
            m_Animator.Play("attack", 0f, 0f, SpriteAnimator.WrapOnce, false);
            Assert.AreEqual(3f, m_Animator.GetSpeed());
            Assert.AreEqual(new List<float> { 1f }, Run(1.5f).GetRange(0, 1));
            Assert.AreEqual("attack", m_Finished[0]);
        }

        [Test]
        public void DurationMinusOne_KeepsTheClipsOwnLength()
        {
            m_Animator.Play("attack", 0f, -1f, SpriteAnimator.WrapOnce, true);
            Assert.AreEqual(1f, m_Animator.GetSpeed());
            Assert.AreEqual("~attack", m_Clips.Played[0]);
            Assert.AreEqual(new List<float> { 3f }, Run(3.5f));
        }

        [Test]
        public void ALoop_ReportsEveryCycle_AndFasterAfterSetSpeed()
        {
            m_Animator.PlayLoop("run");
            Assert.AreEqual(SpriteAnimator.WrapLoop, m_Clips.WrapModes["run"]);
            Assert.AreEqual(new List<float> { 2f, 4f, 6f }, Run(6f));
            m_Animator.SetSpeed(2f);
            Assert.AreEqual(new List<float> { 1f, 2f, 3f }, Run(3f));
            m_Animator.SetSpeed(0f);
            Assert.IsEmpty(Run(5f), "a paused clip never ends");
        }

        [Test]
        public void AMissingClip_LogsOnce_AndKeepsTimingThePreviousClip()
        {
            m_Animator.PlayLoop("run");
            m_Animator.Advance(1.5f);
            int before = LogUtil.ErrorLog.Length;
            using (new MainBehaviourScope(true))
                m_Animator.Play("fly", 0f, 0f, SpriteAnimator.WrapOnce, false);
            Assert.AreEqual("hero" + SpriteAnimator.MissingClipText + "fly" + LogUtil.LineEnd,
                            LogUtil.ErrorLog.Substring(before));
            Assert.AreEqual("run", m_Animator.CurrentClip);
            m_Animator.Advance(0.5f);
            Assert.AreEqual(new List<string> { "run" }, m_Finished, "the earlier 1.5 s still count");
        }

        [Test]
        public void WithoutAClipPlayer_EveryRequestDoesNothing()
        {
            m_Animator.ClipPlayer = null;
            m_Animator.Play("attack", 0f, 0f, 1, false);
            m_Animator.Advance(10f);
            Assert.IsNull(m_Animator.CurrentClip);
            Assert.AreEqual(0f, m_Animator.GetSpeed());
            Assert.AreEqual(0f, m_Animator.GetClipLength("attack"));
            Assert.IsEmpty(m_Finished);
        }

        [TestCase(0, "second")]
        [TestCase(1, "first")]
        [TestCase(2, "hero")]
        [TestCase(3, null)]
        [TestCase(-1, null)]
        public void GetMountPoint_ByIndex(int index, string expected)
        {
            SpriteMountPoints mounts = m_Model.AddComponent<SpriteMountPoints>();
            mounts.firstMount = new GameObject("first");
            mounts.secondMount = new GameObject("second");
            GameObject found = mounts.GetMountPoint(index);
            Assert.AreEqual(expected, found != null ? found.name : null);
            Object.DestroyImmediate(mounts.firstMount);
            Object.DestroyImmediate(mounts.secondMount);
        }

        private BaseSprite SpriteOnModel()
        {
            SpriteHooks.FindAnimation = SpriteAnimator.FindOn;
            BaseSprite sprite = new BaseSprite();
            sprite.Start();
            sprite.AddProperty(PlayClipOnceAction.ClipKey, 7);
            sprite.SetGameObject(m_Model);
            return sprite;
        }

        [Test]
        public void TheSprite_ForwardsAClipEndAsNotificationTwo()
        {
            BaseSprite sprite = SpriteOnModel();
            List<object> seen = new List<object>();
            sprite.SpriteNotify += (s, type, data) => seen.Add(type + " " + ((AnimationEventArgs)data).ClipName);
            m_Animator.PlayLoop("run");
            m_Animator.Advance(2f);
            Assert.AreEqual(new List<object> { "ClipFinished run" }, seen);
        }

        [Test]
        public void PlayClipOnce_FinishesOnTheFirstClipEnd_AndRaisesFive()
        {
            BaseSprite sprite = SpriteOnModel();
            List<EnumSpriteNotifyType> seen = new List<EnumSpriteNotifyType>();
            sprite.SpriteNotify += (s, type, data) => seen.Add(type);
            PlayClipOnceAction action = new PlayClipOnceAction();
            Assert.IsTrue(action.Init(sprite));
            action.Start();
            Assert.AreEqual(PlayClipOnceAction.OnceClip, m_Animator.CurrentClip);
            m_Animator.Advance(0.5f);
            Assert.AreEqual(EnumActionState.Finished, action.State);
            Assert.AreEqual(new List<EnumSpriteNotifyType> { EnumSpriteNotifyType.ClipFinished,
                                                             EnumSpriteNotifyType.ClipPlayedOnce }, seen);
            Assert.AreEqual(BaseSprite.DefaultClip, m_Animator.CurrentClip);
            m_Animator.Advance(1f);
            Assert.AreEqual(3, seen.Count, "unsubscribed: the idle loop's end raises only its own notice");
        }

        [Test]
        public void PlayClipOnce_WhoseClipKeyChanged_NeverFinishes()
        {
            BaseSprite sprite = SpriteOnModel();
            PlayClipOnceAction action = new PlayClipOnceAction();
            action.Init(sprite);
            action.Start();
            sprite.GetProperty(PlayClipOnceAction.ClipKey).SetValue(8);
            m_Animator.Advance(0.5f);
            m_Animator.Advance(0.5f);
            Assert.AreEqual(EnumActionState.Running, action.State);
        }
    }
}
