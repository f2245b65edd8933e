using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The stage battle with its reports kept instead of sent.
    internal class CodeStageBattle : StageBattleScene
    {
        public readonly List<string> Reports = new List<string>();

        protected override void RequestStageBattle(bool won, int waves)
        {
            Reports.Add(won + ":" + waves);
        }
    }

    internal class CodeEliteBattle : EliteBattleScene
    {
        public readonly List<string> Reports = new List<string>();

        protected override void RequestEliteBattle(bool won, int waves)
        {
            Reports.Add(won + ":" + waves);
        }
    }

    internal class CodeBossBattle : DungeonBossBattleScene
    {
        public readonly List<string> Reports = new List<string>();

        protected override void RequestDungeonBattle(bool won, int waves, int score)
        {
            Reports.Add(won + ":" + waves + ":" + score);
        }
    }

    internal class CodeDamageDisplay : IDamageDisplay
    {
        public readonly List<string> Shown = new List<string>();

        public void SetTexts(string damage, string score)
        {
            Shown.Add(damage + "/" + score);
        }
    }

    // The battle variants: the skip to the end, the player battles, the
    // replay and the campaign battles with their reports and result screens.
    [TestFixture]
    public class BattleModesTests
    {
        private BattleSceneWorld m_World;
        private readonly List<string> m_Reports = new List<string>();

        [SetUp]
        public void MakeWorld()
        {
            m_World = new BattleSceneWorld();
            m_Reports.Clear();
            TestRandom.Seed(77u);
            TimeHelper.Release();
            new CountDownManager();
        }

        [TearDown]
        public void DropWorld()
        {
            m_World.Dispose();
            ManagerRegistry.Instance.RemoveAll();
            CountDownManager.Instance.Release();
            TimeHelper.Release();
            PrototypeManager.Instance.RecordsByTable.Remove(BossDamageBonusPrototype.Table);
            for (int id = 105201; id <= 105203; id++)
                PrototypeManager.Instance.RecordsById.Remove(id);
        }

        // Three strong player units against two weak enemies: the player wins.
        private void WinnableBattle()
        {
            m_World.AddWave(BattleSceneWorld.Unit(0, 0, 400f, 1f), BattleSceneWorld.Unit(0, 1, 400f, 1f));
            for (int i = 0; i < 3; i++)
                m_World.Source.SideOne.Add(BattleSceneWorld.Unit(1, i, 5000f, 120f));
        }

        private void PlayUntilActing(BattleScene scene)
        {
            m_World.GoAhead();
            scene.StartPlayback();
            m_World.RunUntil(() => scene.IsActorPlaying(), 400);
        }

        // ---- the skip ----

        [Test]
        public void SkippingAWonBattle_DropsTheEnemies_SettlesThePlayersUnits_AndEndsTheBattle()
        {
            WinnableBattle();
            SkippableBattleScene scene = m_World.Start(new SkippableBattleScene());
            m_World.Record.damageTaken[1][0] = 120f;
            m_World.Record.damageTaken[1][1] = 0f;
            m_World.Record.damageTaken[1][2] = 30.5f;
            Assert.IsTrue(scene.IsVictory());
            Assert.IsFalse(scene.SkipToEnd(), "no actor yet");
            PlayUntilActing(scene);
            m_World.RunUntil(() => !scene.IsActorPlaying(), 400);
            Assert.IsNotNull(scene.GetCurrentActor());
            m_World.Output.Calls.Clear();
            Assert.IsFalse(scene.SkipToEnd(), "between two actions");
            CollectionAssert.IsEmpty(m_World.Output.Calls, "a refused skip shows and cancels nothing");
            m_World.RunUntil(() => scene.IsActorPlaying(), 400);
            m_World.Output.Calls.Clear();

            Assert.IsTrue(scene.SkipToEnd());
            Assert.IsFalse(scene.SkipToEnd(), "a second skip finds no running skill");

            Assert.AreEqual(0f, scene.GetUnit(0, 0).Health);
            Assert.AreEqual(0f, scene.GetUnit(0, 1).Health);
            Assert.AreEqual(5000f - 120f, scene.GetUnit(1, 0).Health);
            Assert.AreEqual(5000f, scene.GetUnit(1, 1).Health);
            Assert.AreEqual(5000f - 30.5f, scene.GetUnit(1, 2).Health);
            Assert.Contains("number 0 -400", m_World.Output.Calls);
            Assert.Contains("number 1 -120", m_World.Output.Calls);
            Assert.Contains("number 1 -31", m_World.Output.Calls, "the recorded damage, rounded down");
            Assert.Contains("cancel skills", m_World.Output.Calls);
            CollectionAssert.IsEmpty(scene.GetStepTimers(), "no step timer survives the skip");

            m_World.RunUntil(() => m_World.Has("7:True"), 400);
            Assert.IsTrue(m_World.Has("3:True"), "the side check finds the enemies down");
            Assert.IsTrue(m_World.Has("7:True"));
        }

        // ---- the player battles ----

        [Test]
        public void Ranking_ReportsTheLogAndOutcome_PublishesModeSix_AndShowsItsWindow()
        {
            WinnableBattle();
            // The challenged player, as the arena's challenge left it.
            RankingManager ranking = new RankingManager();
            ranking.Start();
            ranking.SetCurrentKey("key7");
            RequestRecorder requests = new RequestRecorder();
            requests.Catch(RankingTraffic.ChallengeRequest);
            RankingBattleScene scene = m_World.Start(new RankingBattleScene());

            Assert.AreEqual(1, scene.GetFirstSide(), "equal fight values: the player acts first");
            Notification report = requests.Last(RankingTraffic.ChallengeRequest);
            // The fight waits for the challenge's answer; the manager's
            // telling of it is the go-ahead.
            Assert.IsFalse(scene.IsPlaying());
            NotificationCenter.Instance.PostNotification(RankingManager.ChallengeChangedNotification, ranking, null, false);
            Assert.IsTrue(scene.IsPlaying());
            requests.Release();
            ranking.Release();
            Assert.AreEqual(new object[] { "key7", true, scene.GetBattleLog() + "|won" },
                            new[] { report.GetParam(RankingKeys.PlayerKey), report.GetParam(RankingTraffic.FlagParam),
                                    report.GetParam(RankingTraffic.ExtraParam) });
            Assert.AreEqual(6, m_World.Record.replayKind);
            Assert.IsTrue(m_World.Record.replayFlag);
            Assert.AreEqual(scene.GetBattleLog(), m_World.Record.replayText);
            Assert.IsTrue(BattleRecordManager.IsRecordTextValid(m_World.Record.replayText), "the log is the record text");
            Assert.IsTrue(scene.IsSkipAllowed());
            Assert.AreEqual("", scene.GetSideName(0), "a player not in the list: no opponent name");
            Assert.Contains("sound 103189", m_World.Output.Calls);

            scene.ShowResult(true);
            Assert.AreEqual("window 75 closing [73]", m_World.Output.Calls[m_World.Output.Calls.Count - 1]);
            scene.ShowResult(false);
            CollectionAssert.IsSubsetOf(new[] { "window 76 closing [73]", "tip " + RankingBattleScene.MismatchTip },
                                        m_World.Output.Calls);
            m_World.Output.Debug = true;
            scene.ShowResult(false);
            Assert.IsTrue(m_World.Output.Calls.Exists(c => c.StartsWith("message shown False, reported True")));
        }

        [Test]
        public void PlayerLineup_NamesTheViewedPlayer_ReportsItsValue_AndShowsItsWindow()
        {
            FeatureManager519 viewed = new FeatureManager519();
            viewed.Start();
            viewed.NameText = "Viewed";
            viewed.ValueB = 31;
            viewed.ValueA = 7;
            WinnableBattle();
            BattleModeHooks.LineupResult = (value, won) => m_Reports.Add(value + ":" + won);
            PlayerLineupBattleScene scene = m_World.Start(new PlayerLineupBattleScene());

            Assert.AreEqual("Viewed", scene.GetSideName(0));
            Assert.AreEqual(new[] { "31:True" }, m_Reports.ToArray(), "the value before the name text");
            Assert.AreEqual(7, m_World.Record.replayKind);
            Assert.IsFalse(scene.IsSkipAllowed());
            scene.ShowResult(false);
            Assert.Contains("window 101 closing [95]", m_World.Output.Calls);
            viewed.Release();
        }

        [Test]
        public void TheSoulBattle_SimulatesAndReports_WithoutAVisibleUnit()
        {
            WinnableBattle();
            ChallengeEventManager soulEvent = new ChallengeEventManager();
            soulEvent.Start();
            RequestRecorder requests = new RequestRecorder();
            requests.Catch(ChallengeEventManager.RequestChallengeName);
            BattleSoulBattleScene scene = new BattleSoulBattleScene();
            m_World.Scene = scene;
            scene.SceneNotify += (s, type, data) => m_World.Notices.Add((int)type + ":" + data);
            Assert.IsTrue(scene.FirstRun);

            scene.SimulateOnly();

            Assert.IsFalse(scene.FirstRun);
            Assert.IsTrue(scene.IsVictory());
            float taken = m_World.Record.damageTaken[0][1];
            Assert.GreaterOrEqual(taken, 400f, "the enemy at place 1 fell");
            Notification report = requests.Last(ChallengeEventManager.RequestChallengeName);
            requests.Release();
            soulEvent.Release();
            Assert.AreEqual((long)System.Math.Floor(taken), report.GetParam(ChallengeEventManager.ChallengeParam),
                            "the event is told the damage it took, rounded down");
            Assert.IsFalse(soulEvent.challengeAnswered, "until the answer comes");
            Assert.IsNull(scene.GetUnit(1, 0), "no visible unit");
            Assert.IsTrue(m_World.Has("6:0"));
            Assert.Greater(m_World.Record.GetRecordCount(), 0);
        }

        // The shown fight waits for the event's answer to its report; a
        // refused report lets it play on, and a refusal of anything else
        // while it plays changes nothing.
        [Test]
        public void TheShownSoulBattle_PlaysOnWhenItsReportIsAnsweredOrRefused()
        {
            WinnableBattle();
            ChallengeEventManager soulEvent = new ChallengeEventManager();
            soulEvent.Start();
            RequestRecorder requests = new RequestRecorder();
            requests.Catch(ChallengeEventManager.RequestChallengeName);
            try
            {
                BattleSoulBattleScene answered = m_World.Start(new BattleSoulBattleScene());
                Assert.IsFalse(answered.IsPlaying(), "the report waits for its answer");
                NotificationCenter.Instance.PostNotification(ChallengeEventManager.ChallengeAnswered, soulEvent, null, false);
                Assert.IsTrue(answered.IsPlaying());
                answered.Release();

                BattleSoulBattleScene refused = m_World.Start(new BattleSoulBattleScene());
                Assert.IsFalse(refused.IsPlaying());
                NotificationCenter.Instance.PostNotification(NetProtocol.RequestFailedName, this, null, false);
                Assert.IsTrue(refused.IsPlaying(), "a refused report does not hold the fight");
                refused.Release();
            }
            finally
            {
                requests.Release();
                soulEvent.Release();
            }
        }

        // ---- the replay ----

        private ReplayBattleScene StartReplay(int mode, params int[] extras)
        {
            WinnableBattle();
            m_World.Record.replayKind = mode;
            m_World.Record.replayFlag = true;
            m_World.Record.sideNames[0] = "Them";
            object[] args = new object[extras.Length];
            for (int i = 0; i < extras.Length; i++)
                args[i] = extras[i];
            m_World.Record.SetBattleArgs(args);
            return m_World.Start(new ReplayBattleScene());
        }

        [Test]
        public void TheReplay_PlaysAtOnce_WithoutSimulatingOrReporting()
        {
            ReplayBattleScene scene = StartReplay(8);
            Assert.IsTrue(scene.IsPlaying(), "no go-ahead needed");
            Assert.IsTrue(scene.IsVictory(), "the record's outcome");
            CollectionAssert.IsEmpty(m_World.Simulated, "nothing simulated");
            Assert.AreEqual("Them", m_World.Record.GetSideName(0), "the record was not reset");
            Assert.AreEqual("Them", scene.GetSideName(0));
            Assert.IsTrue(scene.IsSkipAllowed());
            Assert.IsNotNull(scene.GetUnit(1, 0));
        }

        [TestCase(8, new int[0], null)]
        [TestCase(5, new[] { 1, 0, 4 }, "go 3 66 null")]
        [TestCase(5, new[] { 0, 1, 4 }, "go 3 66 null")]
        [TestCase(5, new[] { 0, 0, 4 }, "go 3 72 4")]
        [TestCase(6, new int[0], "go 3 73 null")]
        [TestCase(7, new[] { 102 }, "go 3 102 null")]
        [TestCase(7, new[] { 9999 }, null)]
        [TestCase(9, new int[0], "change 3")]
        [TestCase(4, new int[0], null)]
        public void TheReplaysResult_GoesWhereTheRecordsModeSays(int mode, int[] extras, string call)
        {
            ReplayBattleScene scene = StartReplay(mode, extras);
            m_World.Output.Calls.Clear();
            NexilEngine.Time.timeScale = 2f;

            scene.ShowResult(true);

            Assert.AreEqual(call == null ? new string[0] : new[] { call }, m_World.Output.Calls.ToArray());
            Assert.AreEqual(1f, NexilEngine.Time.timeScale, "the time scale is reset");
        }

        // ---- the campaign battles ----

        private FeatureManager468 Campaign(int stage)
        {
            FeatureManager468 campaign = new FeatureManager468();
            campaign.Start();
            campaign.SelectStage(stage);
            return campaign;
        }

        private static FeatureManager420 Tutorial(int value)
        {
            FeatureManager420 tutorial = new FeatureManager420();
            tutorial.Start();
            tutorial.ServerValue = value;
            return tutorial;
        }

        [Test]
        public void TheFirstStage_SetsTheLowHealthThreshold_UntilItsRelease()
        {
            Campaign(10101);
            Tutorial(10101);
            WinnableBattle();
            CodeStageBattle scene = m_World.Start(new CodeStageBattle());
            Assert.AreEqual(25f, BattleScene.LowHpThreshold);
            Assert.AreEqual(new[] { "True:1" }, scene.Reports.ToArray());
            Assert.IsFalse(scene.IsSkipAllowed(), "an uncleared stage is not skipped");
            scene.Release();
            Assert.AreEqual(0f, BattleScene.LowHpThreshold);
        }

        [Test]
        public void BeforeTheTutorialsFirstStage_NothingIsSent_AndTheSceneGivesItselfTheGoAhead()
        {
            Campaign(10101);
            Tutorial(0);
            TimeHelper.Instance.SetServerTime(1000000);
            WinnableBattle();
            CodeStageBattle scene = m_World.Start(new CodeStageBattle());

            CollectionAssert.IsEmpty(scene.Reports);
            Assert.IsFalse(scene.IsPlaying());
            TimeHelper.Instance.SetServerTime(1001000);
            CountDownManager.Instance.OnUpdate(0f);
            Assert.IsTrue(scene.IsPlaying(), "the 10 ms countdown (in whole server seconds) posted the go-ahead");
        }

        [TestCase(true, 10101, false, new[] { "close all", "go 3 154 null" })]
        [TestCase(true, 10101, true, new[] { "close all", "window 26 [1]" })]
        [TestCase(true, 10205, false, new[] { "close all", "window 26 [1]" })]
        [TestCase(false, 10205, false, new[] { "close all", "window 27 closing [1]", "effect 109429" })]
        public void TheStageResult_OpensItsWindow_AndTheGuidedFirstStageLeadsToTheTutorial(bool won, int sceneId,
                                                                                          bool tutorialOver,
                                                                                          string[] calls)
        {
            Campaign(sceneId);
            FeatureManager420 tutorial = Tutorial(0);
            if (tutorialOver)
                tutorial.ApplyLoginData(new Dictionary<string, object> { { FeatureManager420.FinishedKey, "true" } });
            WinnableBattle();
            CodeStageBattle scene = new CodeStageBattle();
            scene.SceneId = sceneId;
            m_World.Start(scene);
            m_World.Output.Calls.Clear();

            scene.ShowResult(won);

            Assert.AreEqual(calls, m_World.Output.Calls.ToArray());
            Assert.AreEqual(10101, tutorial.ServerValue, "a first result marks the tutorial's first stage");
        }

        [Test]
        public void AnEliteBattle_ReportsTheWaveItWasDecidedIn()
        {
            Campaign(10205);
            m_World.AddWave(BattleSceneWorld.Unit(0, 0, 10f, 1f));
            m_World.AddWave(BattleSceneWorld.Unit(0, 0, 10f, 1f));
            m_World.Source.SideOne.Add(BattleSceneWorld.Unit(1, 0, 5000f, 900f));
            CodeEliteBattle scene = m_World.Start(new CodeEliteBattle());
            m_World.GoAhead();
            scene.StartPlayback();
            m_World.RunUntil(() => scene.GetWaveNumber() == 2, 4000);

            Assert.AreEqual(new[] { "True:1", "True:2" }, scene.Reports.ToArray());
            scene.ShowResult(false);
            Assert.Contains("window 27 closing [2]", m_World.Output.Calls);
        }

        private void BossTable()
        {
            Dictionary<int, BasePrototype> table = new Dictionary<int, BasePrototype>();
            table[105201] = new BossDamageBonusPrototype { Id = 105201, Threshold = 100, Bonus = 1 };
            table[105202] = new BossDamageBonusPrototype { Id = 105202, Threshold = 500, Bonus = 3 };
            PrototypeManager.Instance.RecordsByTable[BossDamageBonusPrototype.Table] = table;
        }

        [TestCase(99, "99/9")]
        [TestCase(100, "100/11")]
        [TestCase(700, "700/73")]
        public void TheBossBattle_ShowsTheDamageAndItsScore(int damage, string shown)
        {
            Campaign(10205);
            BossTable();
            m_World.AddWave(BattleSceneWorld.Idler(0, 4));
            m_World.Source.SideOne.Add(BattleSceneWorld.Idler(1, 0));
            CodeBossBattle scene = m_World.Start(new CodeBossBattle());
            CodeDamageDisplay display = new CodeDamageDisplay();
            scene.damageDisplay = display;
            Assert.AreEqual(5, scene.GetRoundsSimulated(), "five rounds a wave");

            FightSprite boss = scene.GetUnit(0, 4);
            boss.GetProperty(BattleUnitKeys.MaxHealth).SetValueSilently(5000f);
            boss.GetProperty(BattleUnitKeys.Health).SetValueSilently(5000f - damage);
            m_World.GoAhead();
            m_World.Frame();
            m_World.Frame();

            Assert.AreEqual(new[] { shown }, display.Shown.ToArray(), "shown once while the damage stays");
        }

        [TestCase(250.7f, 1000f, "True:1:250")]
        [TestCase(2500f, 1000f, "True:1:1000")]
        public void TheBossReport_IsAlwaysAWonSingleTurn_ScoredByTheCappedDamage(float damage, float cap, string report)
        {
            Campaign(10205);
            HeroPrototype capRecord = BattleTestScope.Hero(DungeonBossBattleScene.ScoreCapRecord);
            capRecord.BaseHp = cap;
            PrototypeManager.Instance.RecordsById[DungeonBossBattleScene.ScoreCapRecord] = capRecord;
            m_World.OnSimulate = record => record.damageTaken[0][4] = damage;
            m_World.AddWave(BattleSceneWorld.Idler(0, 4));
            m_World.Source.SideOne.Add(BattleSceneWorld.Idler(1, 0));
            CodeBossBattle scene = m_World.Start(new CodeBossBattle());
            PrototypeManager.Instance.RecordsById.Remove(DungeonBossBattleScene.ScoreCapRecord);

            Assert.IsFalse(scene.IsVictory(), "the boss survives its five rounds");
            Assert.AreEqual(new[] { report }, scene.Reports.ToArray());
        }

        [Test]
        public void TheVariants_AreInstalledForTheirScenes_KeepingAClassInstalledBefore()
        {
            System.Type before = SceneClasses.Stage;
            SceneClasses.Stage = typeof(BattleScene556);
            try
            {
                BattleModeClasses.Install();
                Assert.AreEqual(typeof(RankingBattleScene), SceneClasses.Scene7);
                Assert.AreEqual(typeof(PlayerLineupBattleScene), SceneClasses.Scene8);
                Assert.AreEqual(typeof(BattleSoulBattleScene), SceneClasses.Scene10);
                Assert.AreEqual(typeof(ReplayBattleScene), SceneClasses.SharedBattle);
                Assert.AreEqual(typeof(ScriptedBattleScene), SceneClasses.Scene5);
                Assert.AreEqual(typeof(BattleScene556), SceneClasses.Stage);
                Assert.AreEqual(typeof(TimedStageBattleScene), SceneClasses.SpecialStage);
                Assert.AreEqual(typeof(DungeonBossBattleScene), SceneClasses.ActivityOpening);
                Assert.AreEqual(typeof(ListBattleScene), SceneClasses.Tower);
                Assert.AreEqual(typeof(TimedEntryBattleScene), SceneClasses.HiddenTower);
                Assert.AreEqual(typeof(FeatureEventScene), SceneClasses.Scene14);
            }
            finally
            {
                SceneClasses.Stage = before;
                SceneClasses.Scene5 = SceneClasses.SharedBattle = SceneClasses.Scene7 = null;
                SceneClasses.Scene8 = SceneClasses.Scene10 = SceneClasses.EliteStage = SceneClasses.Activity = null;
                SceneClasses.SpecialStage = SceneClasses.ActivityOpening = SceneClasses.Tower = null;
                SceneClasses.HiddenTower = SceneClasses.Scene14 = null;
            }
        }

        [Test]
        public void SkippingTheBoss_KeepsTheLosersTheRecordLeftAlive_AndShowsTheResultASecondLater()
        {
            Campaign(10205);
            TimeHelper.Instance.SetServerTime(1000000);
            m_World.AddWave(BattleSceneWorld.Unit(0, 4, 50000f, 1f));
            m_World.Source.SideOne.Add(BattleSceneWorld.Unit(1, 0, 5000f, 10f));
            m_World.Source.SideOne.Add(BattleSceneWorld.Unit(1, 1, 300f, 10f));
            CodeBossBattle scene = m_World.Start(new CodeBossBattle());
            m_World.Record.damageTaken[1][0] = 100f;
            m_World.Record.damageTaken[1][1] = 300f;
            m_World.Record.damageTaken[0][4] = 250f;
            Assert.IsFalse(scene.IsVictory(), "the round limit loses the wave");
            PlayUntilActing(scene);
            m_World.Output.Calls.Clear();

            Assert.IsTrue(scene.SkipToEnd());

            Assert.AreEqual(4900f, scene.GetUnit(1, 0).Health, "the recorded damage is below its maximum");
            Assert.AreEqual(0f, scene.GetUnit(1, 1).Health, "the recorded damage reaches its maximum");
            Assert.AreEqual(50000f - 250f, scene.GetUnit(0, 4).Health);
            CollectionAssert.DoesNotContain(m_World.Output.Calls, "window 28 closing null");
            TimeHelper.Instance.SetServerTime(1001000);
            CountDownManager.Instance.OnUpdate(0f);
            Assert.Contains("window 28 closing null", m_World.Output.Calls);
        }
    }
}
