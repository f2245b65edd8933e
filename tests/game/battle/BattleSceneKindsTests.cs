using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The fragment fight, the special stages, the tower floors and the
    // scripted battle: what each does at its outcome and between its waves.
    [TestFixture]
    public class BattleSceneKindsTests
    {
        private BattleSceneWorld m_World;
        private int m_GoAheads;
        private NotificationHandler m_OnGoAhead;

        [SetUp]
        public void MakeWorld()
        {
            m_World = new BattleSceneWorld();
            TestRandom.Seed(77u);
            TimeHelper.Release();
            new CountDownManager();
            m_GoAheads = 0;
            m_OnGoAhead = notification => m_GoAheads++;
            NotificationCenter.Instance.AddObserver(BattleNotices.GoAhead, m_OnGoAhead);
        }

        [TearDown]
        public void DropWorld()
        {
            NotificationCenter.Instance.RemoveObserver(BattleNotices.GoAhead, m_OnGoAhead);
            m_World.Dispose();
            ManagerRegistry.Instance.RemoveAll();
            CountDownManager.Instance.Release();
            TimeHelper.Release();
            NexilEngine.Time.timeScale = 1f;
        }

        private void WinnableBattle(int waves)
        {
            for (int i = 0; i < waves; i++)
                m_World.AddWave(BattleSceneWorld.Unit(0, 0, 300f, 1f));
            for (int i = 0; i < 3; i++)
                m_World.Source.SideOne.Add(BattleSceneWorld.Unit(1, i, 5000f, 120f));
        }

        // ---- the fragment fight ----

        private FeatureManager503 Contest()
        {
            FeatureManager503 contest = new FeatureManager503();
            contest.Start();
            contest.opponents["k"] = new FragmentOpponentInfo { key = "k", name = "Rival" };
            contest.SetSelection(40012, "k", "", 0);
            return contest;
        }

        [Test]
        public void TheFragmentFight_ReportsItsLog_WaitsForTheVerdict_AndShowsTheServersWindow()
        {
            FeatureManager503 contest = Contest();
            WinnableBattle(1);
            RequestRecorder requests = new RequestRecorder();
            requests.Catch(FeatureManager503.ContestReportRequest);
            RivalBattleScene scene = m_World.Start(new RivalBattleScene());

            Assert.AreEqual("Rival", scene.GetSideName(0));
            Assert.AreEqual("", scene.GetSideName(2));
            Assert.IsTrue(scene.IsSkipAllowed());
            Assert.AreEqual(1, scene.GetFirstSide());
            Notification report = requests.Last(FeatureManager503.ContestReportRequest);
            Assert.AreEqual(new object[] { 40012, "k", true, scene.GetBattleLog() + "|won" },
                            new[] { report.GetParam(FeatureManager503.FragmentIdKey), report.GetParam(FeatureManager503.OpponentKeyKey),
                                    report.GetParam(FeatureManager503.ReportWonKey), report.GetParam(FeatureManager503.ReportRecordKey) });
            Assert.IsFalse(scene.IsPlaying(), "it waits for the server's verdict");
            Assert.AreEqual(RivalBattleScene.Mode, m_World.Record.replayKind);
            Assert.AreEqual(scene.GetBattleLog(), m_World.Record.replayText);
            // A request of another kind failing while the report is out is
            // its end too: the fight plays on rather than wait for nothing.
            NotificationCenter.Instance.PostNotification(NetProtocol.RequestFailedName, this, null, false);
            Assert.IsTrue(scene.IsPlaying());
            requests.Release();
            NexilEngine.Time.timeScale = 2f;

            // The window is the server's verdict, whatever the battle showed.
            contest.contestWon = true;
            scene.ShowResult(false);
            contest.contestWon = false;
            scene.ShowResult(true);

            CollectionAssert.AreEqual(new[] { "window 75 closing [72,40012]", "window 76 closing [72]" },
                                      m_World.Output.Calls.FindAll(c => c.StartsWith("window 7")));
            Assert.AreEqual(1f, NexilEngine.Time.timeScale);
        }

        [Test]
        public void TheVerdictsNotice_IsTheFightsGoAhead()
        {
            FeatureManager503 contest = Contest();
            WinnableBattle(1);
            RequestRecorder requests = new RequestRecorder();
            requests.Catch(FeatureManager503.ContestReportRequest);
            RivalBattleScene scene = m_World.Start(new RivalBattleScene());
            Assert.IsFalse(scene.IsPlaying());
            NotificationCenter.Instance.PostNotification(FeatureManager503.ContestDoneNotification, contest, null, false);
            Assert.IsTrue(scene.IsPlaying());
            requests.Release();
        }

        [Test]
        public void WithoutAnOpponent_TheRivalSideHasNoName()
        {
            WinnableBattle(1);
            RivalBattleScene scene = m_World.Start(new RivalBattleScene());
            Assert.AreEqual("", scene.GetSideName(0));
            Assert.AreEqual("", scene.GetSideName(2));
        }

        [Test]
        public void ARestart_FightsAgainOnTheStandingUnits_WithoutPooling()
        {
            Contest();
            WinnableBattle(1);
            RequestRecorder requests = new RequestRecorder();
            requests.Catch(FeatureManager503.ContestReportRequest);
            RivalBattleScene scene = m_World.Start(new RivalBattleScene());
            FightSprite hero = scene.GetUnit(1, 0);
            Assert.IsTrue(scene.PreloadOnStart);
            m_World.Notices.Clear();
            Notification first = requests.Last(FeatureManager503.ContestReportRequest);

            scene.Restart();

            Assert.IsFalse(scene.PreloadOnStart);
            Assert.AreSame(hero, scene.GetUnit(1, 0), "the units are not rebuilt");
            Notification second = requests.Last(FeatureManager503.ContestReportRequest);
            Assert.AreNotSame(first, second, "the fight is reported again");
            Assert.AreEqual(true, second.GetParam(FeatureManager503.ReportWonKey));
            requests.Release();
            Assert.AreEqual(new[] { "6:0" }, m_World.Notices.ToArray(), "the new fight is the setup's first wave");
            Assert.Greater(m_World.Simulated.Count, 0, "the new fight was simulated");
        }

        // ---- the special stages ----

        private FeatureManager468 Campaign(int stage)
        {
            FeatureManager468 campaign = new FeatureManager468();
            campaign.Start();
            campaign.SelectStage(stage);
            return campaign;
        }

        [Test]
        public void ASpecialStage_GoesOnByItselfTenSecondsAfterEachWaveIsComputed()
        {
            Campaign(10109999);
            TimeHelper.Instance.SetServerTime(1000000);
            WinnableBattle(2);
            TimedStageBattleScene scene = m_World.Start(new TimedStageBattleScene());
            Assert.IsTrue(scene.IsPlaying(), "the first wave plays at once");
            Assert.IsTrue(scene.IsSkipAllowed());

            TimeHelper.Instance.SetServerTime(1009000);
            CountDownManager.Instance.OnUpdate(0f);
            Assert.AreEqual(0, m_GoAheads);
            TimeHelper.Instance.SetServerTime(1010000);
            CountDownManager.Instance.OnUpdate(0f);
            Assert.AreEqual(1, m_GoAheads, "ten seconds later the wave goes on without any input");

            scene.StartPlayback();
            m_World.RunUntil(() => scene.GetWaveNumber() == 2, 4000);
            Assert.AreEqual(2, scene.GetWaveNumber());
            TimeHelper.Instance.SetServerTime(1020000);
            CountDownManager.Instance.OnUpdate(0f);
            Assert.AreEqual(2, m_GoAheads, "and so does the next one");
            Assert.IsFalse(m_World.Output.Calls.Exists(c => c.StartsWith("window") && !c.StartsWith("window 23")),
                           "nothing is reported");
        }

        [TestCase(true, true, new string[0])]
        [TestCase(false, true, new[] { "change 3" })]
        [TestCase(true, false, new[] { "change 3" })]
        public void ASpecialStagesEnd_SendsItsRewardRequest_OrGoesToTheTown(bool sent, bool stageRecord, string[] calls)
        {
            Campaign(10109999);
            DungeonPrototype stage = new DungeonPrototype { Id = 10109999 };
            if (stageRecord)
                PrototypeManager.Instance.RecordsById[stage.Id] = stage;
            List<string> asked = new List<string>();
            BattleModeHooks.SpecialStageReward = (record, won) =>
            {
                asked.Add(record.Id + ":" + won);
                return sent;
            };
            WinnableBattle(1);
            TimedStageBattleScene scene = m_World.Start(new TimedStageBattleScene());
            m_World.Output.Calls.Clear();
            NexilEngine.Time.timeScale = 2f;
            try
            {
                scene.ShowResult(true);
            }
            finally
            {
                PrototypeManager.Instance.RecordsById.Remove(stage.Id);
            }

            Assert.AreEqual(calls, m_World.Output.Calls.ToArray());
            Assert.AreEqual(stageRecord ? new[] { "10109999:True" } : new string[0], asked.ToArray());
            Assert.AreEqual(1f, NexilEngine.Time.timeScale);
        }

        // ---- the tower floors ----

        [TestCase(0, ListBattleScene.DefaultMusic)]
        [TestCase(1031500, 1031500)]
        public void AFloorPlaysItsOwnMusic_OrTheChallengesDefault(int sound, int played)
        {
            FeatureManager534 tower = new FeatureManager534();
            tower.Start();
            tower.stage = new TowerPrototype { Id = 104801, SoundId = sound };
            WinnableBattle(1);
            m_World.Start(new ListBattleScene());
            Assert.Contains("sound " + played, m_World.Output.Calls);
        }

        [Test]
        public void AFloor_SendsItsCountsForTheCondition_AndShowsTheCurrentFloorsResult()
        {
            FeatureManager534 tower = new FeatureManager534();
            tower.Start();
            TowerPrototype floor = new TowerPrototype { Id = 104801 };
            floor.SuccessCondition.ConditionType = 10501;
            floor.SuccessCondition.ConditionValue = 30;
            tower.stage = floor;
            WinnableBattle(1);
            RequestRecorder requests = new RequestRecorder();
            requests.Catch(FeatureManager534.StageResultRequest);
            try
            {
                ListBattleScene scene = m_World.Start(new ListBattleScene());
                Assert.AreEqual("window 23 beside [True]", m_World.Output.Calls.Find(c => c.StartsWith("window")));
                Assert.IsFalse(scene.IsPlaying());
                Notification sent = requests.Last(FeatureManager534.StageResultRequest);
                Assert.IsNotNull(sent, "the floor's result went out");
                Assert.Less(m_World.Record.RecordCount, 30);
                Assert.AreEqual(true, sent.GetParam(FeatureManager534.ResultParam), "won within 30 rounds");

                floor.SuccessCondition.ConditionValue = m_World.Record.RecordCount;
                scene.HandOverResult();
                Assert.AreEqual(false, requests.Last(FeatureManager534.StageResultRequest).GetParam(FeatureManager534.ResultParam),
                                "the rounds fought are the count checked");

                m_World.Output.Calls.Clear();
                scene.ShowResult(false);
                CollectionAssert.AreEqual(new[] { "close all", "effect 109429", "window 160 closing [1]" },
                                          m_World.Output.Calls);
            }
            finally
            {
                requests.Release();
            }
        }

        // ---- the scripted battle ----

        [Test]
        public void TheScriptedBattlesResult_LeavesEvenTheTimeScaleAlone()
        {
            WinnableBattle(1);
            ScriptedBattleScene scene = m_World.Start(new ScriptedBattleScene());
            m_World.Output.Calls.Clear();
            NexilEngine.Time.timeScale = 2f;

            scene.ShowResult(true);

            Assert.AreEqual(2f, NexilEngine.Time.timeScale);
            CollectionAssert.IsEmpty(m_World.Output.Calls);
        }
    }
}
