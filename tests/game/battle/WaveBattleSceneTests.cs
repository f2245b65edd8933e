using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The wave battle: a wave is built when it begins and fought when the
    // player starts it; between waves the heroes are moved, swapped and
    // brought back, and the fallen keep their places.
    [TestFixture]
    public class WaveBattleSceneTests
    {
        private BattleSceneWorld m_World;

        [SetUp]
        public void MakeWorld()
        {
            m_World = new BattleSceneWorld();
            TestRandom.Seed(77u);
        }

        [TearDown]
        public void DropWorld()
        {
            m_World.Dispose();
            ManagerRegistry.Instance.RemoveAll();
        }

        // Two waves of one weak enemy each against three heroes; the hero in
        // place 0 is struck first and falls at the first blow.
        private WaveBattleScene TwoWaves()
        {
            for (int i = 0; i < 2; i++)
                m_World.AddWave(BattleSceneWorld.Unit(0, 0, 300f, 1f));
            m_World.Source.SideOne.Add(BattleSceneWorld.Unit(1, 0, 0.01f, 1f));
            m_World.Source.SideOne.Add(BattleSceneWorld.Unit(1, 2, 5000f, 120f));
            m_World.Source.SideOne.Add(BattleSceneWorld.Unit(1, 3, 5000f, 120f));
            return m_World.Start(new WaveBattleScene());
        }

        private static void AssertPlace(WaveBattleScene scene, BaseUnitInfo info, FightSprite unit, int index)
        {
            SpriteBattleData data = scene.GetSimGrid()[1][index];
            Assert.AreEqual(new[] { index, index + 1 }, new[] { info.index, info.slot }, "the info");
            Assert.AreEqual(new[] { index, index + 1 }, new[] { data.index, data.slot }, "the battle data");
            Assert.AreEqual(new[] { index, index + 1 }, new[] { unit.unitIndex, unit.standSlot }, "the unit");
            Assert.AreSame(unit, scene.GetUnit(1, index));
        }

        [Test]
        public void TheFirstWave_IsBuiltAtTheStart_ButFoughtOnlyWhenThePlayerStartsIt()
        {
            WaveBattleScene scene = TwoWaves();

            Assert.AreEqual(1, scene.GetWaveNumber(), "the first wave is wave 0");
            Assert.AreEqual(new[] { 6, 6 }, new[] { scene.GetUnits()[0].Length, scene.GetUnits()[1].Length });
            Assert.AreEqual(new[] { 6, 6 }, new[] { scene.GetSimGrid()[0].Length, scene.GetSimGrid()[1].Length });
            Assert.IsNotNull(scene.GetSimGrid()[1][2], "every unit has its battle data");
            Assert.IsTrue(m_World.Output.Has("window 24 beside []"), "the scene's own battle window");
            Assert.AreEqual(3, m_World.Notices.FindAll(n => n == "15").Count, "each hero is announced");
            Assert.IsNotNull(scene.GetUnit(1, 2).GameObject.GetComponent<MouseDragMover>(), "heroes can be dragged");
            Assert.IsNull(scene.GetUnit(0, 0).GameObject.GetComponent<MouseDragMover>(), "enemies cannot");
            Assert.AreEqual(0, m_World.Simulated.Count, "nothing is computed before the start");
            Assert.IsFalse(m_World.Has("6:0"));

            scene.StartFight();

            Assert.IsTrue(scene.StartRequested);
            Assert.Greater(m_World.Simulated.Count, 0, "the start computes the wave");
            Assert.IsTrue(m_World.Has("6:0"), "and announces it with the wave's index");
            Assert.IsTrue(scene.IsPlaying(), "nothing is reported: the fight goes on at once");
            m_World.RunUntil(() => !scene.StartRequested, 10);
            Assert.IsFalse(scene.StartRequested, "the update takes the start and begins the turns");
        }

        [Test]
        public void MovingAHeroToAnEmptyPlace_MovesItsInfoDataAndUnitTogether()
        {
            WaveBattleScene scene = TwoWaves();
            FightSprite unit = scene.GetUnit(1, 2);
            BaseUnitInfo info = unit.unitInfo;

            scene.MovePlayerUnit(unit, 4);

            AssertPlace(scene, info, unit, 4);
            Assert.IsNull(scene.GetUnit(1, 2));
            Assert.IsNull(scene.GetSimGrid()[1][2]);
        }

        [Test]
        public void AFallenHero_KeepsItsPlace_GetsDataEveryLaterWave_AndComesBackWhenRestored()
        {
            WaveBattleScene scene = TwoWaves();
            FightSprite fallen = scene.GetUnit(1, 0);
            BaseUnitInfo fallenInfo = fallen.unitInfo;
            scene.StartPlayback();
            Assert.IsTrue(m_World.Has("4:0"), "the team's arrival lets the player arrange the first wave");
            scene.StartFight();
            Assert.AreEqual(1, m_World.Simulated.FindAll(u => u.side == 0).Count);
            Assert.AreEqual(new[] { fallenInfo }, scene.fallenHeroes.ToArray(),
                            "the hero who fell, and not the enemy who fell too");
            Assert.IsFalse(scene.GetDataSource().SideOne.Contains(fallenInfo));

            m_World.RunUntil(() => scene.GetWaveNumber() == 2, 4000);

            Assert.AreEqual(2, scene.GetWaveNumber(), "the next wave is built on its own");
            Assert.AreSame(fallen, scene.GetUnit(1, 0), "the fallen hero stays in the team");
            Assert.IsTrue(fallen.IsDefeated());
            Assert.IsNotNull(scene.GetSimGrid()[1][0], "and gets battle data again");

            // The fallen and the living swap places although the fallen's info
            // is among the fallen.
            FightSprite living = scene.GetUnit(1, 2);
            BaseUnitInfo livingInfo = living.unitInfo;
            scene.SwapPlayerUnits(fallen, living);
            AssertPlace(scene, fallenInfo, fallen, 2);
            AssertPlace(scene, livingInfo, living, 0);

            scene.SetPlayerDragEnabled(false);
            scene.SetPlayerDragEnabled(true);
            Assert.IsTrue(living.GameObject.GetComponent<MouseDragMover>().enabled);
            scene.SetPlayerDragEnabled(false);
            Assert.IsFalse(living.GameObject.GetComponent<MouseDragMover>().enabled, "the living follow the switch");
            scene.SetPlayerDragEnabled(true);
            fallen.GameObject.GetComponent<MouseDragMover>().enabled = false;
            scene.SetPlayerDragEnabled(true);
            Assert.IsFalse(fallen.GameObject.GetComponent<MouseDragMover>().enabled, "the fallen are left alone");

            scene.ShowFallenMarkers();
            Assert.AreEqual(WaveBattleScene.FallenFade, fallen.GameObject.GetComponent<SpriteFader>().current,
                            "the fallen show faded");
            Assert.IsNull(living.GameObject.GetComponent<SpriteFader>());
            scene.ClearFallenMarkers();
            Assert.AreEqual(0f, fallen.GameObject.GetComponent<SpriteFader>().current);

            scene.StartFight();
            Assert.IsNull(scene.GetSimGrid()[1][2], "the start clears the fallen's data: they do not fight");
            Assert.IsFalse(m_World.Simulated.Exists(u => u.side == 1 && u.index == 2));
            Assert.IsTrue(m_World.Has("6:1"));

            scene.RestoreFallenUnit(2);

            Assert.IsEmpty(scene.fallenHeroes);
            Assert.Contains(fallenInfo, scene.GetDataSource().SideOne, "the hero rejoins the team");
            Assert.IsFalse(fallen.IsDefeated(), "and stands again");
            Assert.IsNull(fallen.GameObject.GetComponent<SpriteFader>());
        }
    }
}
