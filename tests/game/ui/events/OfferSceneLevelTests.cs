using System;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;
using GameTests.UI.City;

namespace GameTests.UI.Events
{
    // The offer scene as a player reaches it: the hub's limited-event button
    // changes to scene 14, the loading level and then the sample data's own
    // offer level ("level8") load through the loader, the level's scene entry
    // starts the offer scene over the level's ground, and the offer's window
    // (198) drives the ground's set pieces.
    [TestFixture]
    public class OfferSceneLevelTests
    {
        // The levels load on the loading thread, which a loaded machine
        // starves: the frames stop as soon as the condition holds.
        private const int kFrameLimit = 3000;

        private CityBench m_City;
        private WindowBench m_Bench;
        private FeatureManager538 m_Offer;
        private readonly List<KeyValuePair<int, Action>> m_Guides = new List<KeyValuePair<int, Action>>();

        [SetUp]
        public void StartBench()
        {
            m_City = new CityBench();
            m_Bench = m_City.bench;
            m_City.Level(40);
            m_Bench.RegisterWindow(EventSceneWindow.WindowType);
            m_Bench.Requests.Catch(FeatureManager538.StateRequest);
            m_Bench.Texts(30212, 30213, 30214, 30215, 30216, 30219);
            TimeHelper.Release();
            new CountDownManager();
            TimeHelper.Instance.SetServerTime(1000000);
            m_Offer = m_Bench.Manager<FeatureManager538>();
            BattleSceneHooks.Reset();
            m_Guides.Clear();
            SkillActionHooks.StartGuide = (id, scene, done, args, flag) =>
            {
                m_Guides.Add(new KeyValuePair<int, Action>(id, done));
                return null;
            };
            SceneRegistry.Release();
            BattleModeClasses.Install();
            SceneRegistry.Instance.RegisterFixedScenes();
            TableScenes.Register(SceneRegistry.Instance);
            // The bench's prefabs stay through the level changes, as the
            // player's resource file does.
            NexilEngine.Object.DontDestroyOnLoad(m_Bench.Build.Holder);
            Assert.IsTrue(TestLevels.UseSample("level2", SceneRegistry.LoadingSceneName));
            Assert.IsTrue(TestLevels.UseSample("level8", SceneRegistry.GuildSceneName));
        }

        [TearDown]
        public void StopBench()
        {
            BaseScene scene = m_Bench.Main.SceneObject;
            if (scene != null && scene.State != EnumObjectState.Released)
                scene.Release();
            m_Bench.Main.SceneObject = null;
            TestLevels.RemoveAll();
            SkillActionHooks.Reset();
            BattleSceneHooks.Reset();
            CountDownManager.Instance.Release();
            TimeHelper.Release();
            SceneRegistry.Release();
            m_City.Dispose();
            ManagerRegistry.Instance.RemoveAll();
        }

        private bool RunUntil(Func<bool> condition)
        {
            for (int frame = 0; frame < kFrameLimit; frame++)
            {
                if (condition())
                    return true;
                m_Bench.Frame();
            }
            return condition();
        }

        // The offer's state as the server sends it; a running offer ends a
        // minute from now.
        private Dictionary<string, object> State(bool running)
        {
            long end = running ? TimeHelper.Instance.ServerTimeMs + 60000 : 0;
            return new Dictionary<string, object>
            {
                { FeatureManager538State.EndTimeKey, end.ToString(System.Globalization.CultureInfo.InvariantCulture) },
                { FeatureManager538State.ClosedKey, "false" },
                { FeatureManager538State.FlagKey, "false" },
            };
        }

        private EventSceneWindow Window()
        {
            return UIManager.Instance.GetWindow<EventSceneWindow>(EventSceneWindow.WindowType);
        }

        // The hub's button pressed: the change ends in the offer level, whose
        // scene entry has started the offer scene over the level's ground.
        private FeatureEventScene EnterFromTheHub()
        {
            MainCityWindow hub = m_City.OpenHub();
            // When the hub shows the button is the hub's own tests' matter.
            hub.limitedEventButton.SetActive(true);
            m_City.Click(hub.limitedEventButton);
            Assert.AreEqual(MainCityWindow.LimitedEventScene, m_Bench.Main.SceneId);
            Assert.IsTrue(RunUntil(() => m_Bench.Main.SceneObject is FeatureEventScene && m_Bench.Main.ReadyLevel > 0),
                          "the offer level loaded and started its scene");
            Assert.AreEqual(SceneRegistry.GuildSceneName, Application.loadedLevelName);
            return (FeatureEventScene)m_Bench.Main.SceneObject;
        }

        private static GameObject[] PiecesOf(FeatureEventScene scene)
        {
            BattleGround ground = scene.View as BattleGround;
            Assert.IsNotNull(ground, "the level's ground is the scene's view");
            Assert.AreEqual(SampleGuildLevel.RootName, ground.name);
            Assert.AreEqual(FeatureEventScene.ObjectCount, ground.pieces.Length);
            for (int i = 0; i < ground.pieces.Length; i++)
            {
                Assert.IsNotNull(ground.pieces[i], "piece " + i);
                Assert.IsTrue(ground.pieces[i].transform.IsChildOf(ground.transform), "piece " + i + " is the level's");
            }
            return ground.pieces;
        }

        // The first visit: the introduction's guide, the character's opening
        // clip from the level played through, then 198; the first choice
        // answered with a running offer plays the opening on the level's
        // pieces and, its guides done, the sequence shows the final pieces.
        [Test]
        public void TheFirstVisit_PlaysTheLevelsOpeningClip_OpensTheOffer_AndItsChoiceDrivesTheLevelsPieces()
        {
            FeatureEventScene scene = EnterFromTheHub();
            GameObject[] pieces = PiecesOf(scene);
            foreach (int hidden in new[] { FeatureEventScene.SequenceShown, FeatureEventScene.ImpactShown,
                                           FeatureEventScene.SwingShown, FeatureEventScene.FinalShown })
                Assert.IsFalse(pieces[hidden].activeSelf, "piece " + hidden + " waits for its step");
            Assert.IsTrue(pieces[FeatureEventScene.QueuedProp].GetComponent<Animation>().IsPlaying(
                              FeatureEventScene.QueuedIdleClip), "the queued prop idles on the level's clip");
            Assert.AreEqual(int.Parse(FeatureEventScene.IntroGuides), m_Guides[m_Guides.Count - 1].Key);
            Assert.IsNull(Window(), "the introduction runs first");

            m_Guides[m_Guides.Count - 1].Value();
            SpriteAnimator character = pieces[FeatureEventScene.Character].GetComponent<SpriteAnimator>();
            Assert.AreEqual(FeatureEventScene.OpeningClip, character.CurrentClip);
            Assert.IsTrue(RunUntil(() => Window() != null), "198 opens once the opening clip has played");
            EventSceneWindow window = Window();
            Assert.AreSame(scene, window.sceneController);

            scene.StartSwing();
            Assert.IsTrue(pieces[FeatureEventScene.SwingShown].activeSelf);
            m_Bench.Wait(0.3125f);
            m_Bench.Tap(window.choice1Button);
            Notification sent = m_Bench.Requests.Last(FeatureManager538.StateRequest);
            Assert.AreEqual(EventSceneWindow.FirstChoice, sent.GetParam(FeatureManager538.ValueKey));
            m_Bench.Requests.Answer(sent, new Dictionary<string, object> { { FeatureManager538.StateKey, State(true) } });
            m_Bench.Frame();
            Assert.IsTrue(pieces[FeatureEventScene.ImpactShown].activeSelf, "the impact played");
            Assert.IsFalse(pieces[FeatureEventScene.IdleHidden].activeSelf);
            Assert.IsFalse(pieces[FeatureEventScene.SwingShown].activeSelf, "the swing stopped");
            Assert.AreEqual(FeatureEventScene.CollapsedScale, pieces[FeatureEventScene.SwingProp].transform.localScale);

            m_Bench.Wait(1.5f);
            Assert.IsTrue(pieces[FeatureEventScene.QueuedProp].GetComponent<Animation>().IsPlaying(
                              FeatureEventScene.QueuedFirstClip), "the sequence opens the queued prop");
            for (int guide = 0; guide < 3; guide++)
                m_Guides[m_Guides.Count - 1].Value();
            Assert.IsTrue(pieces[FeatureEventScene.SequenceShown].activeSelf);
            Assert.IsFalse(pieces[FeatureEventScene.QueuedProp].activeSelf);
            Assert.IsTrue(pieces[FeatureEventScene.FinalShown].activeSelf, "the markers show");
            Assert.IsTrue(window.leaveButton2.activeSelf);
            AssertNothingMissing();
        }

        // A visit while the offer runs: 198 opens over the level at once, the
        // level's swinging prop swings, and the closing choice resets the
        // level's pieces to their first pose.
        [Test]
        public void AVisitWhileTheOfferRuns_OpensTheOfferAtOnce_AndResetRestoresTheLevelsFirstPose()
        {
            Assert.IsTrue(m_Offer.ParseState(State(true)));
            FeatureEventScene scene = EnterFromTheHub();
            GameObject[] pieces = PiecesOf(scene);
            Assert.IsTrue(RunUntil(() => Window() != null));
            Assert.AreSame(scene, Window().sceneController);
            Assert.IsTrue(pieces[FeatureEventScene.SwingShown].activeSelf, "the swing runs");
            Assert.AreEqual(FeatureEventScene.SwingScale, pieces[FeatureEventScene.SwingProp].transform.localScale);
            Assert.IsFalse(pieces[FeatureEventScene.IdleHidden].activeSelf);

            scene.PlayOpening();
            scene.Reset();
            Assert.IsFalse(pieces[FeatureEventScene.ImpactShown].activeSelf);
            Assert.IsTrue(pieces[FeatureEventScene.IdleHidden].activeSelf);
            Assert.IsTrue(pieces[FeatureEventScene.QueuedProp].GetComponent<Animation>().IsPlaying(
                              FeatureEventScene.QueuedIdleClip));
            AssertNothingMissing();
        }

        // Every clip the steps play and every piece they use is in the level.
        private static void AssertNothingMissing()
        {
            Assert.AreEqual(0, TestLog.CountContaining(SpriteAnimator.MissingClipText, TestLog.Error));
            Assert.AreEqual(0, TestLog.CountContaining(FeatureEventScene.MissingObjectsText, TestLog.Error));
            Assert.AreEqual(0, TestLog.CountContaining(string.Empty, TestLog.Exception));
        }
    }
}
