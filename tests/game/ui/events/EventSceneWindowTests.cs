using System;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Events
{
    // The offer's overlay (type 198) over its own scene: opened by the scene
    // as the game opens it, its layouts by the offer's state, the bubbles on
    // their timers, the choice and its answer driving the scene's set pieces.
    [TestFixture]
    public class EventSceneWindowTests
    {
        private WindowBench m_Bench;
        private FeatureManager538 m_Event;
        private FeatureEventScene m_Scene;
        private GameObject[] m_Pieces;
        private readonly List<GameObject> m_Made = new List<GameObject>();
        private readonly List<KeyValuePair<int, Action>> m_Guides = new List<KeyValuePair<int, Action>>();

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(EventSceneWindow.WindowType);
            m_Bench.Requests.Catch(FeatureManager538.StateRequest);
            m_Bench.Texts(30212, 30213, 30214, 30215, 30216, 30219);
            TimeHelper.Release();
            new CountDownManager();
            TimeHelper.Instance.SetServerTime(1000000);
            m_Event = m_Bench.Manager<FeatureManager538>();
            BattleSceneHooks.Reset();
            m_Guides.Clear();
            SkillActionHooks.StartGuide = (id, scene, done, args, flag) =>
            {
                m_Guides.Add(new KeyValuePair<int, Action>(id, done));
                return null;
            };
        }

        [TearDown]
        public void StopBench()
        {
            if (m_Scene != null && m_Scene.State != EnumObjectState.Released)
                m_Scene.Release();
            m_Scene = null;
            GameMain.Instance.SceneObject = null;
            foreach (GameObject made in m_Made)
                if (made != null)
                    NexilEngine.Object.DestroyImmediate(made);
            m_Made.Clear();
            SkillActionHooks.Reset();
            BattleSceneHooks.Reset();
            CountDownManager.Instance.Release();
            TimeHelper.Release();
            m_Bench.Dispose();
            ManagerRegistry.Instance.RemoveAll();
        }

        // The offer's state as the server sends it; a running offer ends a
        // minute from now.
        private void Offer(bool running, bool closed)
        {
            long end = running ? TimeHelper.Instance.ServerTimeMs + 60000 : 0;
            Assert.IsTrue(m_Event.ParseState(new Dictionary<string, object>
            {
                { FeatureManager538State.EndTimeKey, end.ToString(System.Globalization.CultureInfo.InvariantCulture) },
                { FeatureManager538State.ClosedKey, closed ? "true" : "false" },
                { FeatureManager538State.FlagKey, "false" },
            }));
        }

        // The offer's scene, entered as the game enters it: its ten set
        // pieces, started as the current scene; it opens the window itself
        // when the offer runs.
        private FeatureEventScene EnterScene()
        {
            m_Pieces = new GameObject[FeatureEventScene.ObjectCount];
            for (int i = 0; i < m_Pieces.Length; i++)
            {
                m_Pieces[i] = new GameObject("piece" + i);
                m_Made.Add(m_Pieces[i]);
            }
            GameObject level = new GameObject("offer level");
            m_Made.Add(level);
            BattleGround ground = level.AddComponent<BattleGround>();
            ground.pieces = m_Pieces;
            m_Scene = new FeatureEventScene();
            m_Scene.View = SceneEntry.FindView(level);
            GameMain.Instance.SceneObject = m_Scene;
            m_Scene.Start();
            return m_Scene;
        }

        private EventSceneWindow Window()
        {
            return UIManager.Instance.GetWindow<EventSceneWindow>(EventSceneWindow.WindowType);
        }

        private EventSceneWindow Open()
        {
            EventSceneWindow window = m_Bench.Open<EventSceneWindow>(EventSceneWindow.WindowType, null);
            m_Bench.Frame();
            return window;
        }

        private static bool Tint(GameObject button)
        {
            return button.GetComponent<UIButtonTint>().enabled;
        }

        [Test]
        public void TheScene_OpensTheWindowOverItself_WhenItIsEnteredWhileTheOfferRuns()
        {
            Offer(true, false);
            EnterScene();
            m_Bench.Frame();

            EventSceneWindow window = Window();
            Assert.IsNotNull(window, "the offer's scene opened 198");
            Assert.AreSame(m_Scene, window.sceneController);
            Assert.IsTrue(window.running);
            Assert.AreEqual("T30216", window.titleLabel.text);
            Assert.IsFalse(window.choice1Button.activeSelf);
            Assert.IsTrue(window.choice2Button.activeSelf);
            Assert.IsFalse(Tint(window.choice2Button), "not while the countdown runs");
            Assert.AreEqual(m_Event.GetRemainingTimeText(), window.timeLabel.text);
            Assert.IsNotEmpty(window.timeLabel.text);
            Assert.AreEqual(Color.green, window.timeLabel.color);
        }

        [Test]
        public void AnInactiveOffer_CyclesItsBubbleEveryTenSeconds_ThroughItsThreeTextsAndSounds()
        {
            EventSceneWindow window = Open();
            Assert.IsFalse(window.running);
            Assert.IsFalse(window.choice2Button.activeSelf);
            Assert.IsTrue(window.choice1Button.activeSelf);
            Assert.IsFalse(window.bubble2.gameObject.activeSelf);

            m_Bench.Wait(2.9f);
            Assert.IsFalse(window.bubble2.gameObject.activeSelf, "the first after 3 s");
            List<string> texts = new List<string>();
            m_Bench.Sounds.Clear();
            m_Bench.Wait(0.2f);
            texts.Add(window.bubble2Label.text);
            for (int i = 0; i < 3; i++)
            {
                m_Bench.Wait(10f);
                texts.Add(window.bubble2Label.text);
            }

            Assert.IsTrue(window.bubble2.gameObject.activeSelf);
            CollectionAssert.AreEqual(new[] { "T30212", "T30213", "T30214", "T30212" }, texts);
            CollectionAssert.AreEqual(new[] { 1031680, 1031681, 1031682, 1031680 }, m_Bench.Sounds);
        }

        [Test]
        public void TheCyclingBubble_LandsWithin20LeftOrBelow_And19RightOrAbove_ItsHome()
        {
            EventSceneWindow window = Open();
            Vector3 home = window.bubbleHome;
            float least = 0f, most = 0f;
            for (int i = 0; i < 400; i++)
            {
                window.ShowCyclingBubble();
                Vector3 at = window.bubble2.transform.localPosition;
                foreach (float offset in new[] { at.x - home.x, at.y - home.y })
                {
                    Assert.AreEqual(Mathf.Round(offset), offset, "whole units");
                    least = Mathf.Min(least, offset);
                    most = Mathf.Max(most, offset);
                }
                Assert.AreEqual(home.z, at.z);
            }
            Assert.AreEqual(-20f, least);
            Assert.AreEqual(19f, most);
        }

        // The first choice is answered with a running offer: the scene plays
        // its opening, the state bubble restarts 8 s on rather than 3, and
        // 1.5 s later the scene goes on and the player may leave again.
        [Test]
        public void TheOfferStartingWhileOpen_PlaysTheScenesOpening_AndRestartsTheStateBubbleAfterEightSeconds()
        {
            EnterScene();
            Assert.IsNull(Window(), "the introduction runs first");
            m_Scene.StartSwing();
            EventSceneWindow window = Open();
            Assert.AreSame(m_Scene, window.sceneController);
            m_Bench.Wait(0.3125f);

            m_Bench.Tap(window.choice1Button);
            Notification sent = m_Bench.Requests.Last(FeatureManager538.StateRequest);
            Assert.AreEqual(EventSceneWindow.FirstChoice, sent.GetParam(FeatureManager538.ValueKey));
            m_Bench.Requests.Answer(sent, new Dictionary<string, object>
            {
                { FeatureManager538.StateKey, new Dictionary<string, object>
                    { { FeatureManager538State.EndTimeKey, (TimeHelper.Instance.ServerTimeMs + 60000).ToString() },
                      { FeatureManager538State.ClosedKey, "false" }, { FeatureManager538State.FlagKey, "false" } } },
            });
            m_Bench.Frame();

            Assert.IsTrue(m_Pieces[FeatureEventScene.ImpactShown].activeSelf, "the impact played");
            Assert.IsFalse(m_Pieces[FeatureEventScene.SwingShown].activeSelf, "the swing stopped");
            Assert.IsTrue(window.runningObject.activeSelf);
            Assert.IsFalse(window.choice1Button.activeSelf);
            Assert.IsTrue(window.choice2Button.activeSelf);
            Assert.IsFalse(Tint(window.leaveButton1), "no leaving while it opens");
            Assert.IsTrue(window.timeLabel.GetComponentInChildren<UIAlphaTween>().enabled, "the time blinks");

            Assert.IsFalse(m_Guides.Exists(g => g.Key == int.Parse(FeatureEventScene.SequenceGuides)), "not yet");
            m_Bench.Wait(1.5f);
            Assert.IsTrue(Tint(window.leaveButton1));
            Assert.AreEqual(int.Parse(FeatureEventScene.SequenceGuides), m_Guides[m_Guides.Count - 1].Key,
                            "the scene's sequence began with its guides");

            m_Bench.Wait(3f);
            Assert.IsFalse(window.bubble1.gameObject.activeSelf, "not 3 s after the start");
            m_Bench.Wait(3.6f);
            Assert.IsTrue(window.bubble1.gameObject.activeSelf, "8 s after the start");
            Assert.AreEqual("T30215", window.bubble1Label.text);
            CollectionAssert.Contains(m_Bench.Sounds, EventSceneWindow.RunningBubbleSound);
        }

        // The sequence's last guide ends: the window shows its second way out
        // and the scene its final pieces.
        [Test]
        public void TheScenesSequenceEnding_ShowsTheSecondLeaveButton_AndTheScenesMarkers()
        {
            Offer(true, false);
            EnterScene();
            m_Bench.Frame();
            EventSceneWindow window = Window();
            Assert.IsFalse(window.leaveButton2.activeSelf);
            m_Scene.PlayThirdStep();
            for (int i = 0; i < 3; i++)
                m_Guides[i].Value();

            Assert.IsTrue(window.leaveButton2.activeSelf);
            Assert.IsTrue(m_Pieces[FeatureEventScene.FinalShown].activeSelf);
            CollectionAssert.IsEmpty(m_Scene.completionCallbacks, "it heard once and let go");

            m_Bench.Wait(0.3125f);
            m_Bench.Tap(window.leaveButton2);
            Assert.AreEqual(SceneRegistry.TownScene, m_Bench.Main.SceneId);
        }

        [Test]
        public void ATickAfterTheCountdownEnded_SwitchesToTheFinishedLayoutOnce()
        {
            Offer(true, false);
            EventSceneWindow window = Open();
            Assert.IsTrue(window.titleLabel.gameObject.activeSelf);
            m_Event.OnTimerEnd(null, null);
            Assert.AreEqual(-1, m_Event.timerId);

            NotificationCenter.Instance.PostNotification(GameMain.SecondTickNotification, null, null);

            Assert.AreEqual(EventSceneWindow.EndedText, window.timeLabel.text);
            Assert.AreEqual(EventSceneWindow.FinishedSpriteA, window.spriteA.spriteName);
            Assert.AreEqual(EventSceneWindow.FinishedSpriteB, window.spriteB.spriteName);
            Assert.IsTrue(Tint(window.choice2Button));
            Assert.IsTrue(window.choice2Button.GetComponent<UIScaleTween>().enabled, "choice 2 may be taken");
            Assert.IsFalse(window.titleLabel.gameObject.activeSelf);
            Assert.IsFalse(window.finishedWidget1.activeSelf);

            window.timeLabel.text = "later";
            NotificationCenter.Instance.PostNotification(GameMain.SecondTickNotification, null, null);
            Assert.AreEqual("later", window.timeLabel.text, "the ticks no longer reach it");
        }

        [Test]
        public void AnOfferEndedBeforeTheWindowOpens_ShowsTheFinishedLayoutAtOnce_AndItsStateBubbleSaysSo()
        {
            Offer(true, false);
            m_Event.OnTimerEnd(null, null);
            EventSceneWindow window = Open();
            Assert.AreEqual(EventSceneWindow.EndedText, window.timeLabel.text);
            Assert.IsTrue(window.choice2Button.GetComponent<UIScaleTween>().enabled);
            m_Bench.Wait(3.1f);
            Assert.AreEqual("T30219", window.bubble1Label.text);
            CollectionAssert.Contains(m_Bench.Sounds, EventSceneWindow.EndedBubbleSound);
        }

        [Test]
        public void AClosedOffer_HidesTheControls_StopsTheBubbles_AndResetsTheScene()
        {
            Offer(true, false);
            EnterScene();
            m_Bench.Frame();
            EventSceneWindow window = Window();
            m_Scene.PlayOpening();
            Assert.IsTrue(m_Pieces[FeatureEventScene.ImpactShown].activeSelf);

            Offer(false, true);
            NotificationCenter.Instance.PostNotification(FeatureManager538.OfferChanged, m_Event, null);

            foreach (GameObject hidden in new[] { window.choice2Button, window.timeLabel.gameObject, window.leaveButton1,
                                                  window.titleLabel.gameObject, window.runningColourWidget })
                Assert.IsFalse(hidden.activeSelf, hidden.name);
            Assert.IsFalse(m_Pieces[FeatureEventScene.ImpactShown].activeSelf, "the scene is back in its first pose");
            Assert.IsTrue(m_Pieces[FeatureEventScene.IdleHidden].activeSelf);
            m_Bench.Sounds.Clear();
            m_Bench.Wait(12f);
            CollectionAssert.IsEmpty(m_Bench.Sounds, "no bubble any more");
        }

        [Test]
        public void HidingTheWindow_StopsItsTimedSteps_AndItsListening()
        {
            Offer(true, false);
            EventSceneWindow window = Open();
            m_Bench.Close(EventSceneWindow.WindowType);
            m_Bench.Sounds.Clear();
            m_Bench.Wait(12f);
            CollectionAssert.IsEmpty(m_Bench.Sounds);
            window.timeLabel.text = "closed";
            NotificationCenter.Instance.PostNotification(GameMain.SecondTickNotification, null, null);
            NotificationCenter.Instance.PostNotification(FeatureManager538.OfferChanged, m_Event, null);
            Assert.AreEqual("closed", window.timeLabel.text, "neither the ticks nor the offer reach it");
            Assert.AreEqual(0, TestLog.CountContaining(string.Empty, TestLog.Exception));
        }

        [Test]
        public void TheLeaveButtonAndTheSecondChoice_GoToTheCity_AndSendTheSecondChoice()
        {
            Offer(true, false);
            EventSceneWindow window = Open();
            m_Bench.Wait(0.3125f);
            m_Bench.Tap(window.choice2Button);
            Assert.AreEqual(EventSceneWindow.SecondChoice,
                            m_Bench.Requests.Last(FeatureManager538.StateRequest).GetParam(FeatureManager538.ValueKey));
            m_Bench.Wait(0.3125f);
            m_Bench.Tap(window.leaveButton1);
            Assert.AreEqual(SceneRegistry.TownScene, m_Bench.Main.SceneId);
        }
    }
}
