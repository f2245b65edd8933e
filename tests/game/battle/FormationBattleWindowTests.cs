using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The formation battle window over a wave battle, opened by the scene:
    // the preparation, the drag of the slot buttons, the revive and the
    // automatic start.
    [TestFixture]
    public class FormationBattleWindowTests
    {
        private const string ReviveFormat = "Revive for {0}?";

        private WindowBench m_Bench;
        private BattleSceneWorld m_World;
        private WaveBattleScene m_Scene;

        [SetUp]
        public void StartTheBattle()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(FormationBattleWindow.WindowType);
            m_Bench.RegisterPart(StageBanner.PrefabPath);
            m_Bench.RegisterPart(SpriteHeadBar.PrefabPath);
            m_Bench.RegisterPart(BattleWindowBase.MarkerPrefabPath);
            m_Bench.Text(FormationBattleWindow.ReviveText, ReviveFormat);
            m_Bench.Requests.Catch(FormationBattleWindow.ReviveRequest);
            m_World = new BattleSceneWorld();
            BattleSceneHooks.Output = new WindowedOutput();
            m_World.AddWave(BattleSceneWorld.Unit(0, 0, 300f, 1f));
            m_World.AddWave(BattleSceneWorld.Unit(0, 0, 300f, 1f));
            foreach (int place in new[] { 0, 2, 3 })
                m_World.Source.SideOne.Add(BattleSceneWorld.Unit(1, place, 5000f, 120f));
        }

        [TearDown]
        public void StopTheBattle()
        {
            int thrown = TestLog.CountContaining("", TestLog.Exception);
            GameMain.Instance.SceneObject = null;
            m_World.Dispose();
            m_Bench.Dispose();
            BattleRecordManager.sessionToggle = true;
            Assert.AreEqual(0, thrown, "exceptions logged");
        }

        // The scene starts with the window open; its playback's start (the
        // wave index as parameter) begins the preparation.
        private FormationBattleWindow Prepare()
        {
            return Prepare(false, 0);
        }

        // The battle record manager has started by now: the switches and the
        // speed table are set after its start.
        private FormationBattleWindow Prepare(bool automatic, int savedSpeed)
        {
            BattleRecordManager.accountSettings = new Dictionary<string, int>();
            BattleRecordManager.accountSettings[BattleSpeedControl.AccountKey()] = savedSpeed;
            BattleRecordManager.sessionToggle = automatic;
            BattleRecordManager.savedToggle = true;
            m_Scene = new WaveBattleScene();
            GameMain.Instance.SceneObject = m_Scene;
            m_World.Start(m_Scene);
            m_Bench.Frame();
            FormationBattleWindow window =
                UIManager.Instance.GetWindow<FormationBattleWindow>(FormationBattleWindow.WindowType);
            Assert.IsNotNull(window, "the wave battle opened its window");
            m_Scene.StartPlayback();
            return window;
        }

        private void DragButton(FormationBattleWindow window, int button, int toPosition)
        {
            GameObject slot = window.slotButtons[button];
            Vector3 from = slot.transform.localPosition;
            Vector3 to = window.positionPoints[toPosition];
            // The window moves the button by the touch's movement times the UI scale.
            float scale = GameMain.Instance.uiScale;
            m_Bench.Press(slot, true);
            m_Bench.Drag(slot, new Vector2((to.x - from.x) / scale, (to.y - from.y) / scale));
            m_Bench.Press(slot, false);
            m_Bench.Wait(0.6f);
        }

        private void AssertPermutation(FormationBattleWindow window)
        {
            List<int> positions = new List<int>(window.positionOfButton.Values);
            positions.Sort();
            CollectionAssert.AreEqual(new[] { 0, 1, 2, 3, 4, 5 }, positions);
        }

        [Test]
        public void TheScenesHeroes_GetTheirMarkers_AndThePreparationShowsTheStart()
        {
            FormationBattleWindow window = Prepare();
            foreach (int place in new[] { 0, 2, 3 })
            {
                HudFollower marker = m_Scene.GetUnit(1, place).markerWidget;
                Assert.IsNotNull(marker, "the placed hero's marker");
                Assert.AreSame(window.rootWidget.transform, marker.transform.parent);
            }
            Assert.IsTrue(window.startButton.activeSelf);
            Assert.IsFalse(window.formationLocked, "the wave index counts as the preparation");

            m_Bench.Click(window.startButton);

            Assert.IsTrue(m_Scene.StartRequested, "the start starts the fight");
            Assert.IsFalse(window.startButton.activeSelf);
            Assert.IsTrue(window.formationLocked);
        }

        [Test]
        public void ADropOnAnEmptyPlace_MovesTheHero_AndTheButtonsExchangePositions()
        {
            FormationBattleWindow window = Prepare();
            FightSprite hero = m_Scene.GetUnit(1, 2);

            DragButton(window, 2, 1);

            Assert.AreSame(hero, m_Scene.GetUnit(1, 1), "the hero stands in the empty place");
            Assert.IsNull(m_Scene.GetUnit(1, 2));
            Assert.AreEqual(1, window.positionOfButton[2]);
            Assert.AreEqual(2, window.positionOfButton[1]);
            Assert.AreEqual(window.positionPoints[1], window.slotButtons[2].transform.localPosition);
            Assert.AreEqual(window.positionPoints[2], window.slotButtons[1].transform.localPosition);
            Assert.AreEqual(m_Scene.StageView != null ? m_Scene.StageView.GetAnchor(1, 1) : Vector3.zero,
                            hero.GetPropertyItem(BattleUnitKeys.HomePosition).Value, "its new home");
            AssertPermutation(window);
        }

        // Moves onto heroes, empty places, the own place and outside every
        // rectangle: the positions stay a permutation, the team follows them.
        [TestCase(new[] { 2, 1, 0, 3, 3, 5, 1, 0 })]
        [TestCase(new[] { 0, 0, 3, 0, 2, 4, 4, 5 })]
        public void AnyMoves_KeepThePositionsAPermutation(int[] moves)
        {
            FormationBattleWindow window = Prepare();
            for (int i = 0; i + 1 < moves.Length; i += 2)
            {
                int button = -1;
                foreach (KeyValuePair<int, int> entry in window.positionOfButton)
                    if (entry.Value == moves[i])
                        button = entry.Key;
                DragButton(window, button, moves[i + 1]);
                AssertPermutation(window);
            }
            int heroes = 0;
            for (int place = 0; place < 6; place++)
                if (m_Scene.GetUnit(1, place) != null)
                {
                    heroes++;
                    Assert.AreEqual(place, m_Scene.GetUnit(1, place).unitIndex);
                }
            Assert.AreEqual(3, heroes, "no hero lost or doubled");
        }

        [Test]
        public void ADropOutsideEveryRectangle_SendsTheButtonBack()
        {
            FormationBattleWindow window = Prepare();
            Vector3 home = window.slotButtons[0].transform.localPosition;
            m_Bench.Press(window.slotButtons[0], true);
            m_Bench.Drag(window.slotButtons[0], new Vector2(900f, 900f));
            m_Bench.Press(window.slotButtons[0], false);
            m_Bench.Wait(0.6f);
            Assert.AreEqual(home, window.slotButtons[0].transform.localPosition);
            Assert.AreEqual(0, window.positionOfButton[0]);
        }

        private void Fell(int place)
        {
            m_Scene.GetUnit(1, place).GetProperty(BattleUnitKeys.Health).SetValue(0f);
            Assert.IsTrue(m_Scene.GetUnit(1, place).IsDefeated());
        }

        [Test]
        public void TheNthReviveOfAWave_Costs200TimesN_AndTheNextWaveStartsAgainAt200()
        {
            FormationBattleWindow window = Prepare();
            m_Bench.Click(window.slotButtons[0]);
            Assert.AreEqual(0, m_Bench.Boxes.Count, "only a fallen hero is offered");
            Fell(0);
            m_Bench.Wait(0.3125f);

            m_Bench.Click(window.slotButtons[0]);
            Assert.AreEqual("Revive for 200?", m_Bench.Boxes[0].Text);
            m_Bench.PressOk();
            Notification request = m_Bench.Requests.Last(FormationBattleWindow.ReviveRequest);
            Assert.IsNotNull(request, "the revive is asked of the server");
            Assert.AreEqual(true, request.GetParam(FormationBattleWindow.ReviveFlagKey));
            Assert.AreEqual(1, request.GetParam(FormationBattleWindow.ReviveCountKey));
            Assert.IsTrue(m_Scene.GetUnit(1, 0).IsDefeated(), "nothing changes before the answer");
            m_Bench.Requests.Answer(request, new Dictionary<string, object>());
            m_Bench.Frame();
            Assert.IsFalse(m_Scene.GetUnit(1, 0).IsDefeated(), "the answer brings the hero back");

            Fell(2);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.slotButtons[2]);
            Assert.AreEqual("Revive for 400?", m_Bench.Boxes[1].Text);

            m_Scene.Notify(EnumSceneNotifyType.SideDefeated, true);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.slotButtons[2]);
            Assert.AreEqual("Revive for 200?", m_Bench.Boxes[2].Text);
        }

        [Test]
        public void WithTheAutomaticFightOn_ThePreparationStartsTheFightAtOnce()
        {
            FormationBattleWindow window = Prepare(true, 0);

            Assert.IsTrue(m_Scene.StartRequested, "started without the button");
            Assert.IsFalse(window.startButton.activeSelf);
            Assert.IsFalse(window.autoStartPending);
            Assert.IsTrue(window.autoIndicators[1].gameObject.activeSelf);
            FightSprite hero = m_Scene.GetUnit(1, 2);
            DragButton(window, 2, 1);
            Assert.AreSame(hero, m_Scene.GetUnit(1, 2), "no arranging in the automatic fight");

            m_Bench.Click(window.autoButton);
            Assert.IsFalse(BattleRecordManager.sessionToggle, "the switch is kept for the session");
            Assert.IsTrue(window.autoIndicators[0].gameObject.activeSelf);
        }

        [Test]
        public void Closing_RestoresRealTime()
        {
            Prepare(false, 2);
            Assert.AreEqual(2.4f, Time.timeScale, "the saved speed");
            UIManager.Instance.CloseWindow(FormationBattleWindow.WindowType);
            Assert.AreEqual(1f, Time.timeScale);
        }
    }
}
