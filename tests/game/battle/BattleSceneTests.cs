using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The battle scene: the wave's simulation in its fixed turn order, the
    // outcome and statistics, and the playback of the record wave after wave.
    [TestFixture]
    public class BattleSceneTests
    {
        private BattleSceneWorld m_World;

        [SetUp]
        public void MakeWorld()
        {
            m_World = new BattleSceneWorld();
        }

        [TearDown]
        public void DropWorld()
        {
            m_World.Dispose();
        }

        private static string Order(BattleRecordManager record, int round)
        {
            List<string> order = new List<string>();
            foreach (BattleActionRecord action in record.records[round].actions)
                order.Add(action.actorSide + "-" + action.actorSlot);
            return string.Join(" ", order.ToArray());
        }

        private void Idlers(int side, params int[] positions)
        {
            foreach (int position in positions)
            {
                if (side == 1)
                    m_World.Source.SideOne.Add(BattleSceneWorld.Idler(1, position));
                else
                    m_World.Source.Waves[0].units.Add(BattleSceneWorld.Idler(0, position));
            }
        }

        [TestCase(new[] { 0, 1, 2, 3, 4, 5 }, new[] { 0, 1, 2, 3, 4, 5 },
                  "1-0 0-0 1-1 0-1 1-2 0-2 1-3 0-3 1-4 0-4 1-5 0-5")]
        [TestCase(new[] { 0, 1 }, new[] { 0, 1, 2, 3, 4, 5 }, "1-0 0-0 1-1 0-1 0-2 0-3 0-4 0-5")]
        [TestCase(new[] { 0, 1, 2, 3, 4, 5 }, new[] { 3 }, "1-0 0-3 1-1 1-2 1-3 1-4 1-5")]
        [TestCase(new[] { 0, 1 }, new int[0], "1-0 1-1")]
        public void ARound_TakesTwelveTurnsInTheFixedOrder_AndEndlessWavesAreLost(int[] player, int[] enemies,
                                                                                  string order)
        {
            m_World.AddWave();
            Idlers(1, player);
            Idlers(0, enemies);

            BattleScene scene = m_World.Start();

            Assert.AreEqual(30, m_World.Record.GetRecordCount());
            Assert.AreEqual(30, scene.GetRoundsSimulated());
            Assert.AreEqual(order, Order(m_World.Record, 0));
            Assert.AreEqual(order, Order(m_World.Record, 29));
            Assert.IsFalse(scene.IsVictory());
            Assert.AreEqual(-5, m_World.Record.lastFallenIndex);
            Assert.AreEqual(0f, m_World.Record.side1HitPointsLost);
            Assert.AreEqual(player.Length * 1000f, m_World.Record.side1HitPointsAtStart);
            CollectionAssert.Contains(m_World.Notices, "6:0");
            Assert.IsFalse(scene.IsPlaying(), "the result was handed over; the playback waits for the go-ahead");
        }

        [TestCase(false, false, true, TestName = "TheLastEnemyFalls_TheWaveIsWon")]
        [TestCase(true, false, false, TestName = "TheLastEnemyFalls_AForcedDefeatStillLoses")]
        [TestCase(true, true, true, TestName = "TheLastEnemyFalls_AForcedVictoryWins")]
        public void TheLastEnemyFalling_StopsBothLoops_AndDecidesTheWave(bool forced, bool forcedVictory, bool won)
        {
            m_World.AddWave(BattleSceneWorld.Unit(0, 2, 50f, 1f));
            m_World.Source.SideOne.Add(BattleSceneWorld.Unit(1, 0, 5000f, 900f));
            m_World.Source.SideOne.Add(BattleSceneWorld.Unit(1, 4, 5000f, 900f));
            BattleScene scene = new BattleScene();
            scene.resultForced = forced;
            scene.forcedVictory = forcedVictory;
            m_World.Scene = scene;

            scene.Start();

            Assert.AreEqual(1, m_World.Record.GetRecordCount(), "the round loop stopped");
            Assert.AreEqual("1-0", Order(m_World.Record, 0), "the turn loop stopped after the killing turn");
            Assert.AreEqual(won, scene.IsVictory());
            // The enemy at place 2 has the battle index 9.
            Assert.AreEqual(won ? 9 : -5, m_World.Record.lastFallenIndex);
            Assert.AreEqual(0, m_World.Record.side1UnitsLost);
        }

        [Test]
        public void ThePlayersLastUnitFalling_LosesTheWave_CountsTheLoss_AndRemovesItFromLaterWaves()
        {
            m_World.AddWave(BattleSceneWorld.Unit(0, 0, 5000f, 900f));
            m_World.AddWave(BattleSceneWorld.Unit(0, 0, 5000f, 900f));
            m_World.Source.SideOne.Add(BattleSceneWorld.Unit(1, 3, 60f, 1f));

            BattleScene scene = m_World.Start();

            Assert.IsFalse(scene.IsVictory());
            Assert.AreEqual(-5, m_World.Record.lastFallenIndex, "no fallen index for a lost wave");
            Assert.AreEqual(1, m_World.Record.side1UnitsLost);
            Assert.AreEqual(60f, m_World.Record.side1HitPointsAtStart);
            Assert.AreEqual(60f, m_World.Record.side1HitPointsLost);
            CollectionAssert.IsEmpty(m_World.Source.SideOne, "the fallen unit is not built again");
        }

        [Test]
        public void APlacementOutsideThePositions_IsRefusedBeforeBuilding()
        {
            m_World.AddWave(BattleSceneWorld.Idler(0, 6), BattleSceneWorld.Idler(0, 1));
            m_World.Source.SideOne.Add(BattleSceneWorld.Idler(1, -1));
            m_World.Source.SideOne.Add(BattleSceneWorld.Idler(1, 0));

            BattleScene scene = m_World.Start();

            Assert.AreEqual("1-0 0-1", Order(m_World.Record, 0));
            Assert.IsNotNull(scene.GetUnit(0, 1));
            Assert.IsNull(scene.GetUnit(1, 1));
        }

        [Test]
        public void ALostFirstWave_EndsWithResultFalse_AndNoSecondWave()
        {
            m_World.AddWave(BattleSceneWorld.Unit(0, 0, 5000f, 900f));
            m_World.AddWave(BattleSceneWorld.Unit(0, 0, 5000f, 900f));
            m_World.Source.SideOne.Add(BattleSceneWorld.Unit(1, 0, 60f, 1f));
            BattleScene scene = m_World.Start();
            m_World.GoAhead();
            scene.StartPlayback();

            m_World.RunUntil(() => m_World.Notices.Exists(n => n.StartsWith("7:")), 2000);
            for (int i = 0; i < 40; i++)
                m_World.Frame();

            CollectionAssert.Contains(m_World.Notices, "3:False");
            CollectionAssert.Contains(m_World.Notices, "7:False");
            Assert.IsNull(m_World.Record.NextAction(30), "a decided battle has no end marker");
            Assert.AreEqual(1, scene.GetWaveNumber());
            Assert.AreEqual(1, m_World.Notices.FindAll(n => n.StartsWith("6:")).Count);
        }

        [Test]
        public void AWonWaveWithWavesLeft_StartsTheNextWaveAfterHalfASecond_KeepingThePlayersUnits()
        {
            m_World.AddWave(BattleSceneWorld.Unit(0, 0, 50f, 1f));
            m_World.AddWave(BattleSceneWorld.Unit(0, 1, 50f, 1f));
            m_World.Source.SideOne.Add(BattleSceneWorld.Unit(1, 0, 5000f, 900f));
            BattleScene scene = m_World.Start();
            FightSprite player = scene.GetUnit(1, 0);
            FightSprite firstEnemy = scene.GetUnit(0, 0);
            m_World.GoAhead();
            scene.StartPlayback();

            m_World.RunUntil(() => m_World.Has("3:True"), 2000);
            Assert.AreEqual(1, scene.GetWaveNumber());
            // Paused: the half second does not run.
            scene.GetProperty(BattleScene.PauseProperty).SetValue(true);
            for (int i = 0; i < 20; i++)
                m_World.Frame();
            Assert.AreEqual(1, scene.GetWaveNumber());
            scene.GetProperty(BattleScene.PauseProperty).SetValue(false);
            for (int i = 0; i < 9; i++)
                m_World.Frame();
            Assert.AreEqual(1, scene.GetWaveNumber(), "0.45 s is not yet 0.5 s");
            m_World.Frame();

            Assert.AreEqual(2, scene.GetWaveNumber());
            Assert.IsFalse(m_World.Notices.Exists(n => n.StartsWith("7:")), "no result after a won wave with waves left");
            Assert.AreSame(player, scene.GetUnit(1, 0), "the player's unit stays");
            Assert.IsNull(scene.GetUnit(0, 0), "the first wave's enemy is gone");
            Assert.IsNotNull(scene.GetUnit(0, 1));
            Assert.AreNotSame(firstEnemy, scene.GetUnit(0, 1));
            Assert.AreEqual("0:1", RecordText.Targets(m_World.Record.records[0].actions[0], 0),
                            "the record holds the second wave alone: its strike is at the new enemy");

            m_World.GoAhead();
            scene.StartPlayback();
            m_World.RunUntil(() => m_World.Has("7:True"), 2000);
            CollectionAssert.Contains(m_World.Notices, "7:True");
        }

        [Test]
        public void WhilePaused_NoStepIsPlayed_AndWithoutTheGoAheadNothingRuns()
        {
            m_World.AddWave(BattleSceneWorld.Unit(0, 0, 50f, 1f));
            m_World.Source.SideOne.Add(BattleSceneWorld.Unit(1, 0, 5000f, 900f));
            BattleScene scene = m_World.Start();
            scene.StartPlayback();
            for (int i = 0; i < 20; i++)
                m_World.Frame();
            Assert.AreEqual(0, m_World.Record.ActionIndex + m_World.Record.RecordIndex, "no go-ahead: no step");

            m_World.GoAhead();
            scene.GetProperty(BattleScene.PauseProperty).SetValue(true);
            Assert.IsTrue(scene.IsPaused());
            for (int i = 0; i < 20; i++)
                m_World.Frame();
            Assert.AreEqual(0, m_World.Record.ActionIndex + m_World.Record.RecordIndex, "paused: no step");

            scene.GetProperty(BattleScene.PauseProperty).SetValue(false);
            m_World.RunUntil(() => m_World.Has("7:True"), 2000);
            m_World.AssertReadEverything();
            Assert.AreEqual(m_World.Record.GetRecordCount(), m_World.Record.RecordIndex, "every fight played");
        }

        [Test]
        public void AnUndecidedBattle_EndsWithTheEndMarker()
        {
            m_World.AddWave(BattleSceneWorld.Idler(0, 0));
            m_World.Source.SideOne.Add(BattleSceneWorld.Idler(1, 0));
            BattleScene scene = m_World.Start();
            m_World.GoAhead();
            scene.StartPlayback();

            m_World.RunUntil(() => m_World.Has("7:False"), 4000);

            CollectionAssert.Contains(m_World.Notices, "7:False");
            Assert.IsFalse(m_World.Has("3:False"), "no side fell: the end marker ended it");
            Assert.AreEqual(1, m_World.Record.NextAction(30).isEnd, "the end marker, again for every later call");
        }

        [Test]
        public void TheSideNameOfTheBaseScene_IsThePlayersNameForSideOneOnly()
        {
            m_World.AddWave();
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.PlayerName, "Rin");
            BattleScene scene = m_World.Start();
            Assert.AreEqual("Rin", scene.GetSideName(1));
            Assert.AreEqual(string.Empty, scene.GetSideName(0));
            SpriteBattleData lead = new SpriteBattleData();
            lead.scene = scene;
            TableUnitInfo info = BattleTestScope.Info(1, 0, BattleTestScope.Hero(10431));
            info.Kind = 1;
            lead.Init(info, new SpriteBattleData[2][]);
            Assert.AreEqual("Rin", m_World.Record.GetSideName(1), "a lead the scene computes with records it");
            PlayerAttributeStore.Release();
        }
    }
}
