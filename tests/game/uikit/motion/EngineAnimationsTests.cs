using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // The toolkit's players over the engine's own Animation components and
    // script-made clips: the animation player, the toggle box's animation and
    // the idle variation move the objects the clips animate.
    [TestFixture]
    public class EngineAnimationsTests : ClockFixture
    {
        // An Animation on a new object whose clips each move x from 0 to 1
        // over the length; the first is its default clip.
        private Animation NewAnimation(string name, float length, params string[] clips)
        {
            StartClock();
            Animation animation = NewObject(name).AddComponent<Animation>();
            foreach (string clip in clips)
            {
                AnimationClip ramp = new AnimationClip();
                ramp.name = clip;
                ramp.SetCurve("", typeof(Transform), "localPosition.x", AnimationCurve.Linear(0f, 0f, length, 1f));
                animation.AddClip(ramp, clip);
                if (animation.clip == null)
                    animation.clip = ramp;
            }
            return animation;
        }

        private static float X(Component component)
        {
            return component.transform.localPosition.x;
        }

        [Test]
        public void TheHook_IsTheEnginesAnimations_AndFindsTheComponent()
        {
            Assert.AreSame(EngineAnimations.instance, UIControlHooks.animations);
            Animation animation = NewAnimation("window", 1f, "open", "close");
            IUIAnimations clips = UIControlHooks.animations;
            Assert.AreSame(animation, clips.Find(animation.gameObject));
            Assert.AreEqual(2, clips.StateCount(animation));
            Assert.AreEqual("open", clips.StateName(animation, 0));
            Assert.AreEqual("close", clips.StateName(animation, 1));
            Assert.AreEqual(1f, clips.GetLength(animation, 0));
            Assert.IsNull(clips.Find(NewObject("plain")));
        }

        [Test]
        public void ThePlayer_RunsTheClipForwardOnRealTime_ToItsEnd_ThenBack()
        {
            Animation animation = NewAnimation("window", 0.2f, "open");
            Time.timeScale = 0f;
            try
            {
                int ends = 0;
                ActiveAnimation player = ActiveAnimation.Launch(animation, "open", ActiveAnimation.PlayDirection.Forward);
                player.finished = delegate { ends++; };
                Assert.IsFalse(animation.enabled, "the player drives the engine component");
                Assert.IsTrue(animation.IsPlaying("open"));
                RunFrame(0.1f);
                Assert.AreEqual(0.5f, X(animation), 1e-4f, "sampled half-way while the game stands still");
                RunFrames(10);
                Assert.AreEqual(1f, X(animation), 1e-4f);
                Assert.AreEqual(1, ends);

                ActiveAnimation.Launch(animation, "open", ActiveAnimation.PlayDirection.Reverse);
                Assert.AreEqual(-1f, animation["open"].speed);
                RunFrame(0.05f);
                Assert.AreEqual(0.75f, X(animation), 1e-4f);
                RunFrames(10);
                Assert.AreEqual(0f, X(animation), 1e-4f);
            }
            finally
            {
                Time.timeScale = 1f;
            }
        }

        [Test]
        public void TheToggleBox_PlaysItsAnimationForwardOnCheck_AndBackOnUncheck()
        {
            GameObject go = NewObject("box");
            UIToggleBox box = go.AddComponent<UIToggleBox>();
            box.checkMark = NewWidget(go, "mark", Vector2.one, Vector3.zero);
            box.initiallyChecked = false;
            Animation tick = NewAnimation("tick", 0.1f, "tick");
            box.toggleAnimation = tick;
            RunFrames(1);

            box.isChecked = true;
            RunFrames(10);
            Assert.AreEqual(1f, X(tick), 1e-4f);
            box.isChecked = false;
            RunFrames(10);
            Assert.AreEqual(0f, X(tick), 1e-4f);
        }

        [Test]
        public void TheIdleVariation_LoopsTheIdleOnTheBaseLayer_AndPlaysAVariationOverIt()
        {
            Animation animation = NewAnimation("model", 0.5f, "idle", "idle_wave");
            UIIdleVariation variation = animation.gameObject.AddComponent<UIIdleVariation>();
            RunFrames(1);
            Assert.AreEqual(0, animation["idle"].layer);
            Assert.AreEqual(1, animation["idle_wave"].layer);
            Assert.IsTrue(animation.IsPlaying("idle"));
            Assert.IsTrue(animation.IsPlaying("idle_wave"), "the first variation plays at once");
            Assert.Greater(variation.nextVariationTime, 0.5f);
            RunFrames(10);
            Assert.Greater(X(animation), 0f, "the engine samples the clips onto the model");
        }
    }
}
