using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class ActiveAnimationTests : ClockFixture
    {
        private float m_TimeScale;

        [SetUp]
        public void InstallTheAnimations()
        {
            UIControlHooks.animations = new ClipAnimations();
            m_TimeScale = Time.timeScale;
        }

        [TearDown]
        public void RemoveTheAnimations()
        {
            UIControlHooks.animations = EngineAnimations.instance;
            Time.timeScale = m_TimeScale;
        }

        private ClipAnimation NewAnimation(string name, float length)
        {
            StartClock();
            ClipAnimation anim = NewObject(name).AddComponent<ClipAnimation>();
            anim.Add("open", length);
            return anim;
        }

        [Test]
        public void WithTheGameStopped_ALaunchedClipStillAdvances_AndEndsOnce()
        {
            ClipAnimation anim = NewAnimation("window", 0.1f);
            Time.timeScale = 0f;
            ActiveAnimation player = ActiveAnimation.Launch(anim, ActiveAnimation.PlayDirection.Forward);
            int ends = 0;
            player.finished = delegate(ActiveAnimation p) { ends++; };

            Assert.IsFalse(anim.enabled, "the player drives the engine component");
            Assert.IsTrue(anim.clips[0].playing, "the default clip starts");
            RunFrame(0.05f);
            RunFrame(0.04f);
            Assert.AreEqual(0.09f, anim.clips[0].time, 1e-5f);
            Assert.IsTrue(player.IsRunning());
            RunFrame(0.05f);
            RunFrames(3);

            Assert.AreEqual(0.1f, anim.clips[0].time, "the clip stops at its end");
            Assert.AreEqual(1, ends);
            Assert.IsFalse(player.enabled);
            Assert.IsFalse(player.IsRunning());
        }

        [Test]
        public void Toggle_PlaysForwards_ThenBackwards()
        {
            ClipAnimation anim = NewAnimation("box", 1f);
            ActiveAnimation player = ActiveAnimation.Launch(anim, ActiveAnimation.PlayDirection.Toggle);
            Assert.AreEqual(1f, anim.clips[0].speed);
            RunFrame(0.3f);

            player.Play(null, ActiveAnimation.PlayDirection.Toggle);
            Assert.AreEqual(-1f, anim.clips[0].speed);
            RunFrame(0.1f);
            Assert.AreEqual(0.2f, anim.clips[0].time, 1e-5f);
        }

        [TestCase(ActiveAnimation.PlayDirection.Reverse, 0f, 2f, "a reverse from the start begins at the end")]
        [TestCase(ActiveAnimation.PlayDirection.Forward, 2f, 0f, "a forward play from the end begins at the start")]
        [TestCase(ActiveAnimation.PlayDirection.Reverse, 1f, 1f, "a reverse from the middle stays put")]
        [TestCase(ActiveAnimation.PlayDirection.Forward, 1f, 1f, "a forward play from the middle stays put")]
        public void Play_FromAnEnd_StartsTheClipAtTheOtherEnd(ActiveAnimation.PlayDirection direction, float time,
                                                                 float expected, string why)
        {
            ClipAnimation anim = NewAnimation("box", 2f);
            anim.clips[0].time = time;
            anim.clips[0].speed = 3f;

            ActiveAnimation.Launch(anim, "open", direction);

            Assert.AreEqual(expected, anim.clips[0].time, why);
            Assert.AreEqual(3f * (float)direction, anim.clips[0].speed, "the speed keeps its size");
            Assert.AreEqual(1, anim.samples, "the new times are applied at once");
        }

        [Test]
        public void Play_OfOneClip_LeavesTheOthersAlone_AndAnUnknownClipChangesNoState()
        {
            ClipAnimation anim = NewAnimation("box", 2f);
            ClipAnimation.Clip other = anim.Add("close", 2f);
            other.time = 0f;

            ActiveAnimation.Launch(anim, "open", ActiveAnimation.PlayDirection.Reverse);
            Assert.AreEqual(2f, anim.clips[0].time);
            Assert.AreEqual(0f, other.time);
            Assert.AreEqual(1f, other.speed);

            ActiveAnimation.Launch(anim, "missing", ActiveAnimation.PlayDirection.Forward);
            Assert.AreEqual(-1f, anim.clips[0].speed);
            Assert.AreEqual(1f, other.speed);
        }

        [TestCase(ActiveAnimation.PlayDirection.Reverse, false)]
        [TestCase(ActiveAnimation.PlayDirection.Forward, true)]
        public void TheReverseRule_DeactivatesTheObject_OnlyAfterAReverseEnd(ActiveAnimation.PlayDirection direction,
                                                                              bool staysActive)
        {
            ClipAnimation anim = NewAnimation("panel", 0.1f);
            anim.clips[0].time = 0.05f;
            GameObject target = NewObject("listener");
            target.AddComponent<ControlJournal>();
            ControlJournal.Entries.Clear();

            ActiveAnimation player = ActiveAnimation.Launch(anim, null, direction,
                                                            ActiveAnimation.ActivationRule.DoNothing,
                                                            ActiveAnimation.DeactivationRule.OnReverseEnd);
            player.notifyTarget = target;
            player.notifyMessage = "OnRecord";
            RunFrames(5);

            Assert.AreEqual(staysActive, anim.gameObject.activeSelf);
            Assert.AreEqual(new[] { "listener.OnRecord(panel)" }, ControlJournal.Entries.ToArray());
        }

        [Test]
        public void Launch_OnAnInactiveObject_PlaysOnlyWhenAllowedToActivateIt()
        {
            ClipAnimation anim = NewAnimation("hidden", 1f);
            anim.gameObject.SetActive(false);

            Assert.IsNull(ActiveAnimation.Launch(anim, null, ActiveAnimation.PlayDirection.Forward,
                                                 ActiveAnimation.ActivationRule.DoNothing,
                                                 ActiveAnimation.DeactivationRule.Never));
            Assert.IsFalse(anim.gameObject.activeSelf);
            Assert.IsNull(anim.GetComponent<ActiveAnimation>());
            Assert.IsFalse(anim.clips[0].playing);

            ActiveAnimation player = ActiveAnimation.Launch(anim, null, ActiveAnimation.PlayDirection.Forward,
                                                            ActiveAnimation.ActivationRule.ActivateAndPlay,
                                                            ActiveAnimation.DeactivationRule.Never);
            Assert.IsNotNull(player);
            Assert.IsTrue(anim.gameObject.activeInHierarchy);
            Assert.IsTrue(anim.clips[0].playing);
        }

        [Test]
        public void ALaunch_DropsTheListenersOfTheLastPlay_AndRewindGoesBackToTheDirectionsStart()
        {
            ClipAnimation anim = NewAnimation("box", 1f);
            ActiveAnimation player = ActiveAnimation.Launch(anim, ActiveAnimation.PlayDirection.Forward);
            player.finished = delegate(ActiveAnimation p) { Assert.Fail("a relaunch clears the callback"); };
            player.notifyTarget = anim.gameObject;
            RunFrame(0.5f);

            Assert.AreSame(player, ActiveAnimation.Launch(anim, ActiveAnimation.PlayDirection.Reverse));
            Assert.IsNull(player.finished);
            Assert.IsNull(player.notifyTarget);
            player.Rewind();
            Assert.AreEqual(1f, anim.clips[0].time);
            RunFrames(60);
            Assert.AreEqual(0f, anim.clips[0].time);
        }

        // The engine's animations know only engine Animation components: any
        // other behaviour has no clips, so its play ends at the next frame.
        [Test]
        public void OverTheEnginesAnimations_AnotherBehaviourHasNoClips_AndItsPlayEndsAtTheNextFrame()
        {
            ClipAnimation anim = NewAnimation("box", 1f);
            UIControlHooks.animations = EngineAnimations.instance;
            ActiveAnimation player = ActiveAnimation.Launch(anim, ActiveAnimation.PlayDirection.Forward);
            List<ActiveAnimation> ended = new List<ActiveAnimation>();
            player.finished = ended.Add;

            RunFrames(2);

            Assert.AreEqual(new[] { player }, ended.ToArray());
        }
    }
}
