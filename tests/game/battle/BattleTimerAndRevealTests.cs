using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The battle's one-shot timer, the click hooks and the reveal sequence.
    [TestFixture]
    public class BattleTimerAndRevealTests
    {
        private readonly List<GameObject> m_Objects = new List<GameObject>();

        [TearDown]
        public void DropObjects()
        {
            foreach (GameObject made in m_Objects)
                if (made != null)
                    Object.DestroyImmediate(made);
            m_Objects.Clear();
            SceneHooks.Tutorial = null;
        }

        private GameObject Made(string name)
        {
            GameObject made = new GameObject(name);
            m_Objects.Add(made);
            return made;
        }

        // ---- the timer ----

        [TestCase(0f, 0.01f, true)]
        [TestCase(0.05f, 0.04f, false)]
        [TestCase(0.05f, 0.05f, true)]
        public void ATimer_CallsItsSceneOnce_WhenItsTimeHasRunOut(float seconds, float elapsed, bool called)
        {
            List<string> notices = new List<string>();
            BattleScene scene = new BattleScene();
            scene.SceneNotify += (sender, type, data) => notices.Add(((int)type).ToString());
            BattleTimer timer = Made("timer").AddComponent<BattleTimer>();
            timer.StartKind2(seconds, scene, 3);

            timer.Advance(elapsed);
            Assert.AreEqual(called ? 1 : 0, notices.FindAll(n => n == "4").Count, "the intro began the playback");
            Assert.AreEqual(!called, timer.active);
            timer.Advance(1f);

            Assert.IsFalse(timer.active);
            Assert.AreEqual(1, notices.FindAll(n => n == "4").Count, "once");
        }

        [Test]
        public void ACancelledTimer_NeverCalls_AndAnUnknownKindOnlyStops()
        {
            List<string> notices = new List<string>();
            BattleScene scene = new BattleScene();
            scene.SceneNotify += (sender, type, data) => notices.Add(((int)type).ToString());
            BattleTimer cancelled = Made("cancelled").AddComponent<BattleTimer>();
            cancelled.StartKind2(0f, scene, 1);
            cancelled.Cancel();
            cancelled.Advance(1f);

            BattleTimer odd = Made("odd").AddComponent<BattleTimer>();
            odd.StartKind2(0f, scene, 2);
            odd.kind = 7;
            odd.Advance(1f);

            CollectionAssert.IsEmpty(notices);
            Assert.IsFalse(odd.active);
        }

        [Test]
        public void AStepTimer_ReadiesTheNextStep_AndTheSceneDropsIt()
        {
            BattleSceneWorld world = new BattleSceneWorld();
            try
            {
                world.AddWave(BattleSceneWorld.Unit(0, 0, 300f, 1f));
                world.Source.SideOne.Add(BattleSceneWorld.Unit(1, 0, 5000f, 120f));
                BattleScene scene = world.Start();
                world.GoAhead();
                scene.StartPlayback();
                world.Frame();
                List<BattleTimer> timers = scene.GetStepTimers();
                Assert.AreEqual(1, timers.Count);
                Assert.AreEqual(BattleTimer.StepKind, timers[0].kind);
                Assert.AreEqual(BattleScene.StepDelay, timers[0].remaining, 1e-6f);

                timers[0].Advance(BattleScene.StepDelay);

                CollectionAssert.IsEmpty(scene.GetStepTimers(), "dropped by its callback");
                Assert.IsTrue(timers[0] == null, "and its object destroyed");
                scene.OnUpdate(0f);
                Assert.IsTrue(scene.IsActorPlaying(), "the next recorded action began");
            }
            finally
            {
                world.Dispose();
            }
        }

        // ---- the click hooks ----

        private sealed class CountingHook : ClickHook
        {
            public readonly List<GameObject> Targets = new List<GameObject>();

            public override bool OnHook(GameObject target)
            {
                Targets.Add(target);
                return true;
            }
        }

        private sealed class RecordingTutorial : ITutorialScripting
        {
            public readonly List<string> Steps = new List<string>();

            public void Step(BaseScene scene, float deltaTime)
            {
                Steps.Add((scene != null ? scene.GetType().Name : "none") + " " + deltaTime);
            }

            public void AddHandler(BaseScene scene, string eventName, TutorialEventHandler handler)
            {
            }

            public void ReleaseScene(BaseScene scene)
            {
            }
        }

        [Test]
        public void TheClickMessage_RunsTheHookWithItsOwnObject()
        {
            GameObject button = Made("button");
            CountingHook hook = button.AddComponent<CountingHook>();

            button.SendMessage(UICamera.ClickMessage, null, SendMessageOptions.RequireReceiver);

            CollectionAssert.AreEqual(new[] { button }, hook.Targets);
        }

        [Test]
        public void TheTutorialHook_ChecksTheStepsAtOnce_ForTheLoginSceneOnly()
        {
            RecordingTutorial tutorial = new RecordingTutorial();
            TutorialClickHook hook = Made("button").AddComponent<TutorialClickHook>();
            Assert.IsFalse(hook.OnClick(), "without a tutorial nothing is checked");
            SceneHooks.Tutorial = tutorial;
            using (MainBehaviourScope main = new MainBehaviourScope(false))
            {
                main.Main.SceneObject = new StartScene();
                Assert.IsTrue(hook.OnClick());
                main.Main.SceneObject = new MainScene();
                Assert.IsTrue(hook.OnClick());
                main.Main.SceneObject = null;
            }

            CollectionAssert.AreEqual(new[] { "StartScene 0", "none 0" }, tutorial.Steps);
        }

        // ---- the reveal sequence ----

        private GameObject Animated(string name, params string[] clips)
        {
            GameObject made = Made(name);
            Animation animation = made.AddComponent<Animation>();
            foreach (string clipName in clips)
            {
                AnimationClip clip = new AnimationClip();
                clip.name = clipName;
                clip.SetCurve("", typeof(Transform), "localPosition.x", AnimationCurve.Linear(0f, 0f, 2f, 1f));
                animation.AddClip(clip, clipName);
            }
            animation.clip = clips.Length > 0 ? animation[clips[clips.Length - 1]].clip : null;
            return made;
        }

        private GameObject Model(string name)
        {
            GameObject model = Made(name);
            TestRenderers.Add(model, Color.white);
            return model;
        }

        private RevealSequence Sequence(int reveals)
        {
            GameObject holder = Made("reveal");
            holder.SetActive(false);
            RevealSequence sequence = holder.AddComponent<RevealSequence>();
            sequence.firstObjects = new GameObject[4];
            for (int i = 0; i < 4; i++)
                sequence.firstObjects[i] = Animated("first" + i, RevealSequence.FirstClips[i], "idle");
            sequence.firstObjects[3].AddComponent<SpriteAnimator>();
            sequence.secondObjects = new GameObject[3];
            for (int i = 0; i < 3; i++)
                sequence.secondObjects[i] = Animated("second" + i, RevealSequence.SecondClips[i], "idle");
            sequence.thirdObjects = new[] { Animated("third", "idle") };
            sequence.revealObjects = new GameObject[reveals];
            for (int i = 0; i < reveals; i++)
                sequence.revealObjects[i] = Model("model" + i);
            sequence.revealSpeed = 2f;
            return sequence;
        }

        [Test]
        public void TheOpening_PlaysItsClips_ThenStepsThroughBothGroupsAPieceEveryThirdOfASecond()
        {
            TestFrames.Begin();
            try
            {
                // One model, revealed slowly: the fade (which ends the
                // sequence) waits for it.
                RevealSequence sequence = Sequence(1);
                sequence.revealSpeed = 0.1f;
                sequence.gameObject.SetActive(true);
                TestFrames.Run(0.1f, 1);
                Assert.IsTrue(sequence.firstObjects[0].GetComponent<Animation>().IsPlaying(RevealSequence.FirstClips[0]));
                Assert.IsTrue(sequence.secondObjects[2].GetComponent<Animation>().IsPlaying(RevealSequence.SecondClips[2]));
                Assert.IsNotNull(sequence.animator, "the last of the first group's animator");

                TestFrames.Run(0.1f, 10);
                Assert.IsFalse(sequence.firstObjects[0].GetComponent<Animation>().IsPlaying(RevealSequence.FirstClips[0]),
                               "after a second the opening clips stop");
                Assert.IsTrue(sequence.firstObjects[0].GetComponent<Animation>().IsPlaying("idle"),
                              "and the first of each group plays its own");
                Assert.AreEqual(1, sequence.firstIndex);
                Assert.AreEqual(1, sequence.secondIndex);
                Assert.IsFalse(sequence.thirdObjects[0].GetComponent<Animation>().isPlaying);

                TestFrames.Run(0.1f, 6);
                Assert.AreEqual(3, sequence.firstIndex, "a step every 0.3 s");
                TestFrames.Run(0.1f, 3);
                Assert.AreEqual(4, sequence.firstIndex);
                Assert.AreEqual(3, sequence.secondIndex);
                Assert.IsTrue(sequence.thirdObjects[0].GetComponent<Animation>().IsPlaying("idle"),
                              "the third group plays once the second is done");

                sequence.OnClipFinished(null, new AnimationEventArgs(RevealSequence.FinalClip));
                Assert.IsTrue(sequence.clipDone);
                Assert.IsFalse(sequence.firstObjects[3].activeSelf, "the last of the first group goes");
            }
            finally
            {
                TestFrames.End();
            }
        }

        [Test]
        public void TwoModels_AreRevealedInTurn_SwappedTogetherAfterTheSecond_ThenFadedOut()
        {
            RevealSequence sequence = Sequence(2);
            Shader start = sequence.revealObjects[0].GetComponent<Renderer>().sharedMaterial.shader;

            sequence.UpdateReveal(0.25f);
            Assert.AreEqual(0.5f, sequence.revealObjects[0].GetComponent<Renderer>().material.GetFloat(RevealSequence.RevealValue));
            sequence.UpdateReveal(0.25f);
            Assert.AreEqual(1, sequence.revealIndex, "the first is revealed");
            Assert.AreEqual(0f, sequence.revealProgress);
            Assert.AreSame(start, sequence.revealObjects[0].GetComponent<Renderer>().sharedMaterial.shader,
                           "no swap before the second is revealed");
            sequence.UpdateReveal(0.5f);

            Assert.AreEqual(2, sequence.revealIndex);
            foreach (GameObject model in sequence.revealObjects)
                Assert.AreEqual(RevealSequence.FinalShader, model.GetComponent<Renderer>().sharedMaterial.shader.name);

            sequence.UpdateReveal(1f);
            Assert.AreEqual(0.1f, sequence.fade, 1e-5f);
            Assert.AreEqual(0.1f, sequence.revealObjects[1].GetComponent<Renderer>().material.GetFloat(RevealSequence.FadeValue),
                            1e-5f);
            Assert.IsFalse(sequence.finished);
            sequence.UpdateReveal(0.2f);
            Assert.IsTrue(sequence.finished);
            Assert.IsFalse(sequence.gameObject.activeSelf);
        }
    }
}
