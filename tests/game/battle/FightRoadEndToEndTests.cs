using System;
using System.Collections.Generic;
using System.Diagnostics;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The scene's windows as the game opens them: through the window
    // manager, recorded besides.
    internal class WindowedOutput : RecordingOutput
    {
        public override void OpenWindow(int windowType, bool closeOthers, object argument)
        {
            base.OpenWindow(windowType, closeOthers, argument);
            UIManager.Instance.OpenWindow(closeOthers, (EnumUIType)windowType, argument);
        }

        public override void OpenWindowBeside(int windowType, object argument)
        {
            base.OpenWindowBeside(windowType, argument);
            UIManager.Instance.OpenWindows((EnumUIType)windowType, argument);
        }

        public override void CloseAllWindows()
        {
            base.CloseAllWindows();
            UIManager.Instance.CloseAllWindows();
        }
    }

    // The way of a fight as the player walks it, against the loopback game
    // server: the stage selection, the act, the stage detail, the fight at a
    // tier, the battle simulated, reported and played back, the victory
    // window with the server's rewards, and the way back to the act.
    [TestFixture]
    public class FightRoadEndToEndTests
    {
        private const int ActId = 102;
        private const int StageId = 10205;
        private const int WaitLimitMs = 20000;

        private WindowBench m_Bench;
        private NetworkTestScope m_Net;
        private BattleSceneWorld m_World;
        private FeatureManager468 m_Campaign;
        private StageBattleScene m_Scene;
        private readonly List<object[]> m_Scenes = new List<object[]>();

        [SetUp]
        public void StartTheGame()
        {
            m_Bench = new WindowBench();
            m_Net = new NetworkTestScope(m_Bench.MainScope);
            m_Scenes.Clear();
            m_Scene = null;
            m_Net.AddCommand(CampaignKeys.StageBattleRequest, "code=\"" + LoopbackCampaign.StageBattle + "\" address=\"g\"");
            m_Bench.Attribute(PlayerAttributeStore.Level, 30);
            m_Bench.Attribute(PlayerAttributeStore.FirstStamina, 60);
            m_Bench.Texts(PveStageWindow.AttemptsLeftText, PveStageCell.NoAttemptsText);
            foreach (EnumUIType type in new[] { PveStageWindow.WindowType, PveActWindow.WindowType,
                                                StageDetailWindow.WindowType, BattleVictoryWindow.WindowType,
                                                BattleDefeatWindow.WindowType })
                m_Bench.RegisterWindow(type);
            foreach (string path in new[] { PveStageWindow.CellPrefabPath, PveActWindow.HeaderPrefabPath,
                                            PveActWindow.StageRowPrefabPath, StageDetailWindow.TierRowPrefabPath,
                                            ItemSlotView.PrefabPath })
                m_Bench.RegisterPart(path);
            m_Bench.RegisterWindow(BattleWindow.WindowType);
            m_Bench.RegisterPart(StageBanner.PrefabPath);
            m_Bench.RegisterPart(SpriteHeadBar.PrefabPath);
            BattleRecordManager.accountSettings = new System.Collections.Generic.Dictionary<string, int>();
            m_Bench.RegisterRecording(FightResults.LevelUpWindow);

            m_Campaign = m_Bench.Manager<FeatureManager468>();
            BagManager bag = m_Bench.Manager<BagManager>();
            bag.propsCapacity = 100;
            bag.treasureCapacity = 100;
            m_Bench.Manager<FeatureManager420>().ServerValue = CampaignBattle.FirstStage;
            PlayerGoods.Holdings = new PlayerHoldings();
            Records();

            m_World = new BattleSceneWorld();
            BattleSceneHooks.Output = new WindowedOutput();
            // Three strong units of the player against two weak enemies.
            m_World.AddWave(BattleSceneWorld.Unit(0, 0, 400f, 1f), BattleSceneWorld.Unit(0, 1, 400f, 1f));
            for (int i = 0; i < 3; i++)
                m_World.Source.SideOne.Add(BattleSceneWorld.Unit(1, i, 5000f, 120f));
            // The scene the fight changes to: the stage's battle.
            StageWindowHooks.ChangeScene = id =>
            {
                m_Scene = new StageBattleScene();
                m_Scene.SceneId = id;
                GameMain.Instance.SceneObject = m_Scene;
                m_World.Start(m_Scene);
            };
            FightWindowHooks.GoToScene = (scene, window, data) => m_Scenes.Add(new object[] { scene, window, data });
        }

        [TearDown]
        public void StopTheGame()
        {
            StageWindowHooks.Reset();
            FightWindowHooks.Reset();
            PlayerGoods.Holdings = null;
            if (GameMain.Instance != null)
                GameMain.Instance.SceneObject = null;
            m_World.Dispose();
            m_Net.Dispose();
            m_Bench.Dispose();
        }

        // The act of one stage the player cleared at the first tier.
        private void Records()
        {
            DungeonPrototype act = m_Bench.Record<DungeonPrototype>(ActId);
            act.Name = "Act" + ActId;
            act.OptionA = 1;
            act.OptionC = 9;
            act.IdsC = new List<int> { StageId };
            DungeonPrototype stage = m_Bench.Record<DungeonPrototype>(StageId);
            stage.Name = "Stage" + StageId;
            stage.OptionF = 6;
            stage.OptionI = 5;
            stage.OptionJ = 3;
            stage.OptionK = 100;
            stage.ParamU = 30;
            m_Bench.Record<PropsPrototype>(LoopbackCampaign.RewardGoods).Name = "Reward";
            PVESmallItemData record = new PVESmallItemData();
            record.Init(StageId, 1, 4, false);
            m_Campaign.SetStage(StageId, record);
            m_Campaign.SetAct(ActId, new PVEBigItemData(ActId, 3, null));
        }

        // Frames of the game and of the battle, with real time for the worker
        // and the server between them, until the test holds.
        private void FramesUntil(Func<bool> done, string what)
        {
            Stopwatch waited = Stopwatch.StartNew();
            while (!done())
            {
                if (waited.ElapsedMilliseconds > WaitLimitMs)
                    throw new TimeoutException(what);
                if (NetResponseQueue.Instance.Count == 0 && m_Net.server.Requests.Count > m_Net.Handled)
                    System.Threading.Thread.Sleep(2);
                m_Bench.Frame();
                if (m_Scene != null && m_Scene.State != EnumObjectState.Released)
                    m_Scene.OnUpdate(WindowBench.FrameSeconds);
            }
        }

        private void Click(GameObject button)
        {
            m_Bench.Wait(0.3125f);
            m_Bench.Click(button);
        }

        private static T Under<T>(Component root, Predicate<T> match) where T : Component
        {
            foreach (T part in root.GetComponentsInChildren<T>(true))
                if (match(part))
                    return part;
            return null;
        }

        // The stage selection on its acts tab, the act, the stage detail and
        // the fight at the tier: the stage's battle scene starts, simulates
        // the wave and reports it to the server.
        private void FightAtTier(int tier)
        {
            PveStageWindow selection = m_Bench.Open<PveStageWindow>(PveStageWindow.WindowType, null);
            m_Bench.Frame();
            PveStageCell actCell = Under<PveStageCell>(selection.listRoot, cell => cell.Mode == PveStageCell.ModeAct);
            Assert.IsNotNull(actCell, "the act is listed");
            Click(actCell.mainButton);
            m_Bench.Frame();
            Assert.IsTrue(m_Bench.IsOpen(PveActWindow.WindowType));
            Assert.IsFalse(m_Bench.IsOpen(PveStageWindow.WindowType));
            PveActWindow actWindow = UIManager.Instance.GetWindow<PveActWindow>(PveActWindow.WindowType);

            PveActStageCell row = Under<PveActStageCell>(actWindow.listRoot, cell => cell.Stage.id == StageId);
            Click(row.stageButton);
            m_Bench.Frame();
            StageDetailWindow detail = UIManager.Instance.GetWindow<StageDetailWindow>(StageDetailWindow.WindowType);
            Assert.IsNotNull(detail);
            Assert.AreEqual("4/5", detail.attemptsLabel.text);

            Click(Under<StageTierRow>(detail, r => r.tier == tier).fightButton);
            Assert.IsNotNull(m_Scene, "the fight changed to the stage's scene");
            Assert.AreEqual(StageId, m_Scene.SceneId);
            Assert.AreEqual(tier, m_Campaign.selectedGrade);
        }

        [Test]
        public void TheStageIsChosenFoughtReportedPlayedAndRewarded()
        {
            FightAtTier(2);
            Assert.IsTrue(m_Scene.IsVictory(), "the simulation won");

            // The server's answer clears the stage and gives the go-ahead.
            FramesUntil(() => m_Scene.IsPlaying(), "the go-ahead did not come");
            CollectionAssert.IsEmpty(m_Net.server.Violations);
            LoopbackRequest report = m_Net.server.Requests[0];
            Assert.AreEqual((long)StageId, report.Data(CampaignKeys.StageParam));
            Assert.AreEqual(2L, report.Data(CampaignKeys.GradeParam));
            Assert.AreEqual(2, m_Campaign.GetRecord(StageId).grade);
            Assert.IsNotNull(m_Campaign.GetRecord(StageId + 1), "the next stage opened");
            Assert.AreEqual(1, m_Campaign.stageRewards.Count);

            // The battle window over the fight, at the first speed, counting
            // the rounds as they play back.
            BattleWindow battle = UIManager.Instance.GetWindow<BattleWindow>(BattleWindow.WindowType);
            Assert.IsNotNull(battle, "the scene opened the battle window");
            Assert.AreSame(m_Scene, battle.scene);
            Assert.AreEqual(1.2f, Time.timeScale);

            // The stand-in change starts the scene in a level that is ready
            // already, so the scene runs its loaded step at its start: the
            // intro, then the playback to the end, then the victory window.
            FramesUntil(() => battle.autoAllowed, "the intro did not start the playback");
            FramesUntil(() => battle.roundLabel.text == "1/30", "the first round was not shown");
            FramesUntil(() => battle.roundLabel.text == "2/30", "the second round was not shown");
            FramesUntil(() => m_Bench.IsOpen(BattleVictoryWindow.WindowType), "no victory window");
            Assert.AreEqual("1/30", battle.roundLabel.text, "the won wave's end shows a wave's first round again");
            Assert.AreEqual(1f, Time.timeScale, "the result is shown in real time");
            m_Bench.Frame();
            BattleVictoryWindow victory = UIManager.Instance.GetWindow<BattleVictoryWindow>(BattleVictoryWindow.WindowType);
            Assert.AreEqual(FightResults.ActKind, victory.stageKind);
            Assert.AreEqual("Stage" + StageId, victory.stageNameLabel.text);
            ItemSlotView slot = Under<ItemSlotView>(victory.rewardParent, s => true);
            Assert.IsNotNull(slot, "the server's reward is shown");
            Assert.AreEqual(LoopbackCampaign.RewardGoods, slot.itemId);
            m_Bench.Wait(2.2f);
            Assert.AreEqual("150", victory.goldLabel.text);
            Assert.AreEqual("45", victory.experienceLabel.text);

            // Continue leads back to the stage's detail, as the act window
            // opens it: its close leads on to the act.
            Click(victory.continueButton);
            Assert.AreEqual(1, m_Scenes.Count);
            Assert.AreEqual(SceneRegistry.TownScene, m_Scenes[0][0]);
            Assert.AreEqual((int)StageDetailWindow.WindowType, m_Scenes[0][1]);
            CollectionAssert.AreEqual(new object[] { (EnumUIType)StageDetailWindow.OpenedFromActWindow },
                                      (object[])m_Scenes[0][2]);
            Assert.AreEqual(0, TestLog.CountContaining("", TestLog.Exception), "exceptions logged");
        }

        [Test]
        public void ALostFightIsReportedPlayedAndLeadsBackFromTheDefeat()
        {
            // The enemies are too strong this time.
            m_World.Source.SideOne.Clear();
            m_World.Source.SideOne.Add(BattleSceneWorld.Unit(1, 0, 10f, 1f));
            m_World.Source.Waves[0].units.Clear();
            m_World.Source.Waves[0].units.Add(BattleSceneWorld.Unit(0, 0, 5000f, 900f));
            FightAtTier(1);
            Assert.IsFalse(m_Scene.IsVictory(), "the simulation lost");

            FramesUntil(() => m_Scene.IsPlaying(), "the go-ahead did not come");
            Assert.AreEqual(false, m_Net.server.Requests[0].Data(CampaignKeys.WonParam));
            Assert.AreEqual(1, m_Campaign.GetRecord(StageId).grade, "a lost fight changes no record");
            m_Scene.StartPlayback();
            FramesUntil(() => m_Bench.IsOpen(BattleDefeatWindow.WindowType), "no defeat window");
            m_Bench.Frame();
            BattleDefeatWindow defeat = UIManager.Instance.GetWindow<BattleDefeatWindow>(BattleDefeatWindow.WindowType);
            Assert.AreEqual("Stage" + StageId, defeat.stageNameLabel.text);
            Assert.IsTrue(defeat.stars[0].activeSelf);
            Assert.IsFalse(defeat.stars[1].activeSelf);

            Click(defeat.returnButton);
            Assert.AreEqual(1, m_Scenes.Count);
            Assert.AreEqual((int)StageDetailWindow.WindowType, m_Scenes[0][1], "back to the stage lost");
            Assert.AreEqual(0, TestLog.CountContaining("", TestLog.Exception), "exceptions logged");
        }
    }
}
