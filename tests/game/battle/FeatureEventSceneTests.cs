using System;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The offer's scene: its returning visit straight to the window with the
    // swing running, its introduction through a guide and the opening clip,
    // and the sequence the window starts, each guide chaining the next.
    [TestFixture]
    public class FeatureEventSceneTests
    {
        private readonly List<GameObject> m_Objects = new List<GameObject>();
        private readonly List<KeyValuePair<int, Action>> m_Guides = new List<KeyValuePair<int, Action>>();
        private RecordingOutput m_Output;
        private FakeClipPlayer m_CharacterClips;
        private FakeClipPlayer m_PropClips;
        private SpriteAnimator m_Character;
        private BattleGround m_Ground;
        private FeatureManager538 m_Offer;
        private FeatureEventScene m_Scene;

        [SetUp]
        public void MakeScene()
        {
            TestFrames.Begin();
            BattleSceneHooks.Reset();
            m_Output = new RecordingOutput();
            BattleSceneHooks.Output = m_Output;
            m_Guides.Clear();
            SkillActionHooks.StartGuide = (id, scene, done, args, flag) =>
            {
                m_Guides.Add(new KeyValuePair<int, Action>(id, done));
                return null;
            };
            m_Offer = new FeatureManager538();
            m_Offer.Start();
            GameObject[] pieces = new GameObject[10];
            for (int i = 0; i < pieces.Length; i++)
            {
                pieces[i] = new GameObject("piece" + i);
                pieces[i].transform.position = new Vector3(i, 0f, i == 0 ? 5f : 0f);
                m_Objects.Add(pieces[i]);
            }
            m_Character = pieces[1].AddComponent<SpriteAnimator>();
            m_CharacterClips = new FakeClipPlayer().With(FeatureEventScene.OpeningClip, 1f);
            m_Character.ClipPlayer = m_CharacterClips;
            m_PropClips = new FakeClipPlayer().With(FeatureEventScene.SwingClip, 0.5f);
            pieces[2].AddComponent<SpriteAnimator>().ClipPlayer = m_PropClips;
            GameObject level = new GameObject("offer level");
            m_Objects.Add(level);
            m_Ground = level.AddComponent<BattleGround>();
            m_Ground.pieces = pieces;
        }

        [TearDown]
        public void DropScene()
        {
            if (m_Scene != null && m_Scene.State != EnumObjectState.Released)
                m_Scene.Release();
            m_Offer.Release();
            ManagerRegistry.Instance.RemoveAll();
            foreach (GameObject made in m_Objects)
                if (made != null)
                    NexilEngine.Object.DestroyImmediate(made);
            m_Objects.Clear();
            SkillActionHooks.Reset();
            BattleSceneHooks.Reset();
            TestFrames.End();
        }

        private GameObject Piece(int index)
        {
            return m_Ground.pieces[index];
        }

        private FeatureEventScene Enter(bool offerActive)
        {
            if (offerActive)
                m_Offer.state = new FeatureManager538State { endTime = 5000 };
            m_Scene = new FeatureEventScene();
            m_Scene.View = SceneEntry.FindView(m_Ground.gameObject);
            m_Scene.Start();
            return m_Scene;
        }

        private int WindowsOpened()
        {
            return m_Output.Calls.FindAll(c => c == "window 198 closing []").Count;
        }

        private static void AssertScale(Vector3 expected, GameObject piece)
        {
            Assert.Less(Vector3.Distance(expected, piece.transform.localScale), 1e-5f, piece.transform.localScale.ToString());
        }

        [Test]
        public void AReturningVisit_OpensTheWindowAtOnce_InTheOpeningsLastPose_WithTheSwingRunning()
        {
            FeatureEventScene scene = Enter(true);

            Assert.AreEqual(1, WindowsOpened(), "the window opens in the same frame");
            Assert.IsEmpty(m_Guides, "no guide");
            Assert.AreSame(m_Character, scene.mainAnimator);
            Assert.AreEqual(FeatureEventScene.OpeningClip, m_Character.CurrentClip);
            Assert.IsFalse(Piece(FeatureEventScene.IdleHidden).activeSelf);
            Assert.IsFalse(Piece(FeatureEventScene.ImpactShown).activeSelf);
            Assert.IsTrue(Piece(FeatureEventScene.SwingShown).activeSelf);
            AssertScale(FeatureEventScene.SwingScale, Piece(FeatureEventScene.SwingProp));
            Assert.AreEqual(1, Tweener.Count(Piece(FeatureEventScene.SwingProp)), "the swing runs");
            Assert.AreEqual(false, scene.GetProperty(FeatureEventScene.ReadyProperty).Value);

            scene.StopSwing();
            AssertScale(FeatureEventScene.CollapsedScale, Piece(FeatureEventScene.SwingProp));
            TestFrames.Run(0.05f);
            Assert.AreEqual(0, Tweener.Count(Piece(FeatureEventScene.SwingProp)), "no tween is left");
            Assert.IsFalse(Piece(FeatureEventScene.SwingShown).activeSelf);
            scene.StartSwing();
            AssertScale(FeatureEventScene.SwingScale, Piece(FeatureEventScene.SwingProp));
            Assert.AreEqual(1, Tweener.Count(Piece(FeatureEventScene.SwingProp)), "the swing runs again");

            scene.UpdateScene(0.05f);
            Vector3 facing = Piece(FeatureEventScene.Character).transform.forward;
            Vector3 towards = (Piece(FeatureEventScene.LookTarget).transform.position -
                               Piece(FeatureEventScene.Character).transform.position).normalized;
            Assert.Less(Vector3.Distance(towards, facing), 1e-4f, "the character faces its look target");

            NotificationCenter.Instance.PostNotification(BaseScene.SceneLoadedNotification, this, null);
            Assert.IsTrue(m_Output.Has("sound " + FeatureEventScene.ReadySound));
        }

        [Test]
        public void TheFirstVisit_OpensTheWindowOnlyOnce_WhenTheOpeningHasPlayedThrough()
        {
            Enter(false);
            Assert.AreEqual(new[] { 53801 }, m_Guides.ConvertAll(g => g.Key).ToArray(), "the introduction's guide");
            Assert.AreEqual(0, WindowsOpened());

            m_Guides[0].Value();
            Assert.AreEqual(FeatureEventScene.OpeningClip, m_Character.CurrentClip, "the opening plays");
            m_Character.Advance(0.6f);
            Assert.AreEqual(0, WindowsOpened(), "not before its end");
            m_Character.Advance(0.4f);
            Assert.AreEqual(1, WindowsOpened());
            m_Character.Advance(1f);
            m_Character.Advance(1f);
            Assert.AreEqual(1, WindowsOpened(), "a looping clip does not reopen it");
        }

        [Test]
        public void TheSequence_ChainsItsGuides_StartingTheFirstListTwice()
        {
            FeatureEventScene scene = Enter(true);
            scene.PlayImpact();
            Assert.IsTrue(Piece(FeatureEventScene.ImpactShown).activeSelf);
            Assert.IsFalse(Piece(FeatureEventScene.IdleHidden).activeSelf);
            Assert.AreEqual(1, Tweener.Count(Piece(FeatureEventScene.Character)), "the impact");

            scene.StartSequence();
            m_Guides[0].Value();
            m_Guides[1].Value();
            Assert.IsTrue(Piece(FeatureEventScene.SequenceShown).activeSelf);
            Assert.IsFalse(Piece(FeatureEventScene.QueuedProp).activeSelf);
            Assert.IsEmpty(m_PropClips.Played);
            m_Guides[2].Value();

            Assert.AreEqual(new[] { 53802, 53803, 53802 }, m_Guides.ConvertAll(g => g.Key).ToArray());
            Assert.AreEqual(new[] { FeatureEventScene.SwingClip }, m_PropClips.Played.ToArray(), "the prop's clip at the end");
            scene.ShowFinalObjects();
            Assert.IsTrue(Piece(FeatureEventScene.FinalShown).activeSelf);
        }

        [Test]
        public void WithoutItsObjects_TheSceneLogsAndStandsStill()
        {
            m_Ground.pieces = new GameObject[3];
            using (new MainBehaviourScope(true))
            {
                TestLog.Clear();
                FeatureEventScene scene = Enter(true);
                scene.StartSwing();
                scene.PlayImpact();
                scene.UpdateScene(0.05f);

                Assert.AreEqual(1, TestLog.CountContaining(FeatureEventScene.MissingObjectsText + "3", TestLog.Error));
                Assert.AreEqual(0, TestLog.CountContaining("", TestLog.Exception));
            }
            Assert.AreEqual(0, WindowsOpened());
            Assert.IsEmpty(m_Guides);
        }
    }
}
