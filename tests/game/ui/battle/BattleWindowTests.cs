using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Battle
{
    // The battle window from its built prefab, over a battle scene that is
    // the game's current scene, as the scene opens it beside the others.
    [TestFixture]
    public class BattleWindowTests
    {
        // A stage battle whose automatic fight the test sees asked for.
        private class AskedStage : StageBattleScene
        {
            public int asked;

            public override bool SkipToEnd()
            {
                asked++;
                return true;
            }
        }

        // The dungeon boss with its round limit, unstarted.
        private class Boss : DungeonBossBattleScene
        {
            public Boss()
            {
                maxRounds = BossRounds;
            }
        }

        private WindowBench m_Bench;
        private BattleRecordManager m_Record;
        private HeroManager m_Heroes;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(BattleWindow.WindowType);
            m_Bench.RegisterPart(StageBanner.PrefabPath);
            m_Bench.RegisterPart(RoundsPanel.PrefabPath);
            m_Bench.RegisterPart(SpriteHeadBar.PrefabPath);
            m_Bench.Texts(BattleSpeedControl.MiddleSpeedTip, BattleSpeedControl.LowLevelTip, BattleWindow.AutoRefusedTip);
            m_Record = m_Bench.Manager<BattleRecordManager>();
            // The speed table and the switches are static: no test inherits them.
            BattleRecordManager.accountSettings = new Dictionary<string, int>();
            BattleRecordManager.savedToggle = true;
            m_Heroes = m_Bench.Manager<HeroManager>();
            m_Bench.Manager<FeatureManager536>();
            LoginData.Instance.accountId = "7:a,b";
            m_Bench.Attribute(PlayerAttributeStore.Level, 30);
        }

        [TearDown]
        public void StopBench()
        {
            int thrown = TestLog.CountContaining("", TestLog.Exception);
            if (GameMain.Instance != null)
                GameMain.Instance.SceneObject = null;
            m_Bench.Dispose();
            Assert.AreEqual(0, thrown, "exceptions logged");
        }

        private BattleWindow Open(BattleScene scene, object data)
        {
            GameMain.Instance.SceneObject = scene;
            UIManager.Instance.OpenWindows(BattleWindow.WindowType, data);
            m_Bench.Frame();
            BattleWindow window = UIManager.Instance.GetWindow<BattleWindow>(BattleWindow.WindowType);
            Assert.IsNotNull(window, "the scene's call opened the window");
            return window;
        }

        private static string Key
        {
            get { return BattleSpeedControl.AccountKey(); }
        }

        private static int ActiveIndicator(BattleWindow window)
        {
            int active = -1;
            for (int i = 0; i < window.speedIndicators.Length; i++)
                if (window.speedIndicators[i].gameObject.activeSelf)
                {
                    Assert.AreEqual(-1, active, "one indicator at a time");
                    active = i;
                }
            return active;
        }

        [TestCase(39, 0, 1, 0, BattleSpeedControl.MiddleSpeedTip)]
        [TestCase(39, 0, 0, 1, 0)]
        [TestCase(40, 0, 1, 2, 0)]
        [TestCase(40, 0, 2, 0, 0)]
        [TestCase(4, 0, 0, 0, BattleSpeedControl.LowLevelTip)]
        [TestCase(4, BattleWindow.AllSpeedsMode, 1, 2, 0)]
        public void ASpeedPress_FollowsTheLevelTable(int level, int mode, int saved, int after, int tip)
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, level);
            m_Heroes.entryMode = mode;
            BattleRecordManager.accountSettings[Key] = saved;
            BattleWindow window = Open(new StageBattleScene(), null);
            Assert.AreEqual(saved, window.speedIndex, "the saved speed holds on show, whatever the level");
            Assert.AreEqual(BattleRecordManager.speedScales[saved], Time.timeScale);

            m_Bench.Click(window.speedButton);

            Assert.AreEqual(after, window.speedIndex);
            Assert.AreEqual(BattleRecordManager.speedScales[after], Time.timeScale);
            Assert.AreEqual(after, ActiveIndicator(window));
            CollectionAssert.AreEqual(tip != 0 ? new[] { "T" + tip } : new string[0], m_Bench.Tips);
        }

        [Test]
        public void Closing_RestoresRealTime_AndSavesTheSpeedUnderTheAccount()
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, 45);
            BattleWindow window = Open(new StageBattleScene(), null);
            Assert.AreEqual(0, window.speedIndex, "a new account starts at the first speed");
            Assert.IsTrue(BattleRecordManager.accountSettings.ContainsKey(Key));
            m_Bench.Click(window.speedButton);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.speedButton);
            Assert.AreEqual(2.4f, Time.timeScale);

            UIManager.Instance.CloseWindow(BattleWindow.WindowType);

            Assert.AreEqual(1f, Time.timeScale);
            Assert.AreEqual("7_a_b_" + LoginData.Instance.accountName, Key, "the name's separators stay out of the saved table");
            Assert.AreEqual(2, BattleRecordManager.accountSettings[Key]);
            Dictionary<string, int> saved = new Dictionary<string, int>();
            BattleRecordManager.ReadSettings(PlayerPrefs.GetString(PrefsKeys.Instance.PairListKey), saved);
            Assert.AreEqual(2, saved[Key]);
        }

        [Test]
        public void DestroyedWithTheScenesWindows_TheWindowRestoresRealTimeToo()
        {
            BattleRecordManager.accountSettings[Key] = 1;
            Open(new StageBattleScene(), null);
            Assert.AreEqual(1.8f, Time.timeScale);
            UIManager.Instance.CloseAllWindows();
            Assert.IsNotNull(UIManager.Instance.GetWindow<BattleWindow>(BattleWindow.WindowType), "opened beside the others");

            UIManager.Instance.DestroyAllWindows();
            m_Bench.Frame();

            Assert.AreEqual(1f, Time.timeScale);
            Assert.AreEqual(1, BattleRecordManager.accountSettings[Key]);
        }

        [Test]
        public void ASavedSpeedOutOfRange_ReadsAsTheFirst_AndIsLogged()
        {
            BattleRecordManager.accountSettings[Key] = 7;
            using (new MainBehaviourScope(true))
            {
                BattleWindow window = Open(new StageBattleScene(), null);
                Assert.AreEqual(0, window.speedIndex);
                Assert.AreEqual(1.2f, Time.timeScale);
                Assert.AreEqual(1, TestLog.CountContaining(BattleSpeedControl.BadIndexText, TestLog.Warning));
            }
        }

        [Test]
        public void AtLevelFive_TheSpeedSwitchIsPointedAt_UntilItsFirstPress()
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, 5);
            BattleWindow window = Open(new StageBattleScene(), null);
            Assert.IsNotNull(window.speedButton.GetComponent<PulseScaleAnimator>());
            Vector3 size = window.SpeedPointer.savedScale;

            m_Bench.Click(window.speedButton);

            Assert.IsNull(window.speedButton.GetComponent<PulseScaleAnimator>());
            Assert.AreEqual(size, window.speedButton.transform.localScale);
            Assert.AreEqual(1, window.speedIndex);
            CollectionAssert.IsEmpty(m_Bench.Tips, "the tip is for leaving the second speed");
        }

        [Test]
        public void AboveLevelFive_OrAtAnotherSpeed_NothingPointsAtTheSwitch()
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, 6);
            Assert.IsNull(Open(new StageBattleScene(), null).speedButton.GetComponent<PulseScaleAnimator>());
            UIManager.Instance.CloseWindow(BattleWindow.WindowType);
            m_Bench.Frame();
            m_Bench.Attribute(PlayerAttributeStore.Level, 5);
            BattleRecordManager.accountSettings[Key] = 1;
            Assert.IsNull(Open(new StageBattleScene(), null).speedButton.GetComponent<PulseScaleAnimator>());
        }

        [TestCase(true, false)]
        [TestCase(false, false)]
        [TestCase(1, true)]
        [TestCase(null, true)]
        public void AFlagFirstInTheOpenData_HidesTheAutoRequest(object first, bool shown)
        {
            BattleWindow window = Open(new StageBattleScene(), new object[] { first });
            Assert.AreEqual(shown, window.autoButton.activeSelf);
        }

        // The stage's stricter rule: privilege 6 and level 15 for a stage the
        // record rule does not free.
        [TestCase(6, 15, true)]
        [TestCase(5, 40, false)]
        [TestCase(9, 14, false)]
        public void TheStageBattlesAutoRequest_NeedsThePrivilegeAndTheLevel(int privilege, int level, bool accepted)
        {
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, privilege);
            m_Bench.Attribute(PlayerAttributeStore.Level, level);
            AskedStage stage = new AskedStage();
            BattleWindow window = Open(stage, null);
            m_Bench.Click(window.autoButton);
            Assert.AreEqual(0, stage.asked, "refused until the scene prepares the fight");

            stage.Notify(EnumSceneNotifyType.PlaybackBegins, 0);
            Assert.IsTrue(window.autoAllowed, "the playback's wave index counts as the preparation again");
            m_Bench.Wait(0.3125f);
            m_Bench.Click(window.autoButton);

            Assert.AreEqual(accepted ? 1 : 0, stage.asked);
            Assert.AreEqual(!accepted, window.autoAllowed, "an accepted request is not asked again");
            CollectionAssert.AreEqual(accepted ? new string[0] : new[] { "T" + BattleWindow.AutoRefusedTip },
                                      m_Bench.Tips);
        }

        [Test]
        public void InTheAllSpeedsMode_TheAutoRequestSkipsTheStageRule()
        {
            m_Heroes.entryMode = BattleWindow.AllSpeedsMode;
            m_Bench.Attribute(PlayerAttributeStore.Level, 3);
            AskedStage stage = new AskedStage();
            BattleWindow window = Open(stage, null);
            stage.Notify(EnumSceneNotifyType.PlaybackBegins, true);
            m_Bench.Click(window.autoButton);
            Assert.AreEqual(1, stage.asked);
        }

        // The label counts to the limit and stays there, the panel counts
        // down to 0 and stays there.
        [TestCase(0, "1/5", "5")]
        [TestCase(3, "4/5", "2")]
        [TestCase(5, "5/5", "0")]
        [TestCase(7, "5/5", "0")]
        public void ARound_ShowsOnTheLabel_AndTheBossesPanelCountsDown(int counter, string label, string left)
        {
            Boss boss = new Boss();
            BattleWindow window = Open(boss, null);
            Assert.AreEqual("1/5", window.roundLabel.text, "the first round before any round advances");
            Assert.IsNotNull(boss.roundsPanel, "the boss scene keeps the panel");
            Assert.AreSame(window.roundsPanel, boss.roundsPanel);
            Assert.AreEqual(new Vector3(0f, 70f, 0f), boss.roundsPanel.transform.localPosition);
            m_Record.RecordIndex = counter;

            boss.Notify(EnumSceneNotifyType.RoundBegins, "0:" + (counter + 1));

            Assert.AreEqual(label, window.roundLabel.text);
            Assert.AreEqual(left, ((RoundsPanel)boss.roundsPanel).label.text);
        }

        [Test]
        public void AnotherScene_GetsNoRoundsPanel()
        {
            BattleWindow window = Open(new StageBattleScene(), null);
            Assert.IsNull(window.roundsPanel);
            Assert.AreEqual(0, window.rootWidget.GetComponentsInChildren<RoundsPanel>(true).Length);
            Assert.IsNotNull(window.stageBanner);
            Assert.IsFalse(window.stageBanner.gameObject.activeSelf, "the banner waits for a next wave");
        }

        [TestCase(BattleWindow.SideViewMode, -268f)]
        [TestCase(0, 0f)]
        public void TheSideViewMode_MovesTheRootLeft(int mode, float x)
        {
            m_Heroes.entryMode = mode;
            Assert.AreEqual(x, Open(new StageBattleScene(), null).rootWidget.transform.localPosition.x);
        }

        [Test]
        public void TheContinueNotice_ShowsTheButton_WhichResumesTheScene()
        {
            BattleScene battle = new StageBattleScene();
            battle.AddProperty(BattleScene.PauseProperty, true);
            BattleWindow window = Open(battle, null);
            Assert.IsFalse(window.continueButton.activeSelf);

            NotificationCenter.Instance.PostNotification(BattleWindow.ContinueNotification, null, null);
            m_Bench.Frame();
            Assert.IsTrue(window.continueButton.activeSelf);
            m_Bench.Click(window.continueButton);

            Assert.IsFalse(window.continueButton.activeSelf);
            Assert.AreEqual(false, battle.GetProperty(BattleScene.PauseProperty).Value);
        }

        [Test]
        public void TheIntrosPopup_MovesIn_AndHidesWhenItsFadeOutEnds()
        {
            BattleScene battle = new StageBattleScene();
            BattleWindow window = Open(battle, null);
            Assert.IsFalse(window.popup.activeSelf, "the popups start hidden");

            battle.Notify(EnumSceneNotifyType.IntroBegins, null);
            Assert.IsTrue(window.popup.activeSelf);
            m_Bench.Wait(0.3f);
            Assert.AreEqual(BattleWindow.PopupTo, window.popup.transform.localPosition);
            Assert.AreEqual(1, window.popup.GetComponents<UIAlphaTween>().Length, "the fade in is gone after 0.2 s");
            Assert.IsTrue(window.popup.activeSelf);
            m_Bench.Wait(0.5f);

            Assert.IsFalse(window.popup.activeSelf);
        }

        [Test]
        public void AnotherEventOrParameter_ChangesNothing()
        {
            BattleScene battle = new StageBattleScene();
            BattleWindow window = Open(battle, null);
            battle.Notify(EnumSceneNotifyType.SideDefeated, "yes");
            battle.Notify(EnumSceneNotifyType.UnitFlag, 12);
            battle.Notify(EnumSceneNotifyType.StepBegins, "0:1:1");
            Assert.IsFalse(window.stageBanner.gameObject.activeSelf);
            Assert.IsFalse(window.autoAllowed);
            Assert.AreEqual(BattleWindow.SceneEvent.None, BattleWindow.Read((EnumSceneNotifyType)99, null));
        }
    }
}
