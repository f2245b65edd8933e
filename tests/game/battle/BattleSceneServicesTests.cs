using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // A trigger that logs what it receives and finishes on a chosen event.
    internal class CodeTrigger : IBattleTrigger
    {
        public readonly List<string> Received;
        public readonly int Name;
        public int FinishOn = -1;
        private bool m_Finished;

        public CodeTrigger(int name, List<string> received)
        {
            Name = name;
            Received = received;
        }

        public void Receive(BattleScene scene, int type, object argument)
        {
            Received.Add(Name + ":" + type);
            if (type == FinishOn)
                m_Finished = true;
        }

        public bool Finished
        {
            get { return m_Finished; }
        }
    }

    // What the scene offers the actions, the tutorial and the windows.
    [TestFixture]
    public class BattleSceneServicesTests
    {
        private BattleSceneWorld m_World;
        private readonly List<string> m_Received = new List<string>();

        [SetUp]
        public void MakeWorld()
        {
            m_World = new BattleSceneWorld();
            m_Received.Clear();
        }

        [TearDown]
        public void DropWorld()
        {
            m_World.Dispose();
            PrototypeManager.Instance.RecordsById.Remove(9901);
            PrototypeManager.Instance.RecordsById.Remove(9902);
            PrototypeManager.Instance.RecordsById.Remove(10431);
            ManagerRegistry.Instance.RemoveAll();
        }

        private static TableUnitInfo Lead(int side, int index)
        {
            TableUnitInfo info = BattleSceneWorld.Idler(side, index);
            info.Kind = 1;
            return info;
        }

        private BattleScene StartIdlers()
        {
            m_World.AddWave(BattleSceneWorld.Idler(0, 0), Lead(0, 3), BattleSceneWorld.Idler(0, 4));
            m_World.Source.SideOne.Add(BattleSceneWorld.Idler(1, 1));
            m_World.Source.SideOne.Add(Lead(1, 2));
            return m_World.Start();
        }

        [Test]
        public void FindUnit_TheLeadId_SearchesTheActorsSide_OrSideOneWhilePaused()
        {
            BattleScene scene = StartIdlers();
            Assert.AreSame(scene.GetUnit(1, 2), scene.FindUnit(-2), "no actor: side 1");

            m_World.GoAhead();
            scene.StartPlayback();
            m_World.RunUntil(() => scene.GetCurrentActor() != null && scene.GetCurrentActor().Side == 0, 200);
            Assert.AreSame(scene.GetUnit(0, 3), scene.FindUnit(-2), "the actor's side");

            scene.GetProperty(BattleScene.PauseProperty).SetValue(true);
            Assert.AreSame(scene.GetUnit(1, 2), scene.FindUnit(-2), "paused: side 1");
        }

        [Test]
        public void FindUnit_AnId_GivesTheEarliestUnitOfTheList_AndFindSimUnit_SearchesSideZeroFirst()
        {
            BattleScene scene = StartIdlers();
            scene.GetUnit(0, 4).configId = scene.GetUnit(0, 0).configId;
            Assert.AreSame(scene.GetUnit(0, 0), scene.FindUnit(scene.GetUnit(0, 0).configId));
            Assert.IsNull(scene.FindUnit(4242));

            SpriteBattleData[][] grid = scene.GetSimGrid();
            grid[1][1].configId = grid[0][4].configId;
            Assert.AreSame(grid[0][4], scene.FindSimUnit(grid[0][4].configId));
            Assert.AreSame(grid[1][2], scene.FindSimUnit(-2), "side 1's lead");
            Assert.IsNull(new BattleScene().FindUnit(-2), "no units: none");
        }

        [Test]
        public void HideGroup_ShowGroup_AndTheBars_VisitOnlyTheNamedSides_AndShowNoDeadUnit()
        {
            BattleScene scene = StartIdlers();
            foreach (FightSprite[] side in scene.GetUnits())
                TestHeadBars.GiveBars(side);
            FightSprite dead = scene.GetUnit(1, 1);
            dead.SetLifeState(2);

            scene.HideGroup(true, false);
            Assert.IsFalse(dead.GameObject.activeSelf, "a dead unit of side 1 is hidden too");
            Assert.IsFalse(scene.GetUnit(1, 2).GameObject.activeSelf);
            Assert.IsTrue(scene.GetUnit(0, 0).GameObject.activeSelf, "side 0 untouched");
            Assert.IsTrue(TestHeadBars.Shown(scene.GetUnit(0, 0)));

            scene.ShowGroup();
            Assert.IsTrue(scene.GetUnit(1, 2).GameObject.activeSelf);
            Assert.IsFalse(dead.GameObject.activeSelf, "never shows a dead unit");
            Assert.IsFalse(TestHeadBars.Shown(dead));

            scene.HideBars(false, true);
            Assert.IsFalse(TestHeadBars.Shown(scene.GetUnit(0, 3)));
            Assert.IsTrue(TestHeadBars.Shown(scene.GetUnit(1, 2)));
            scene.ShowBars(false, true);
            Assert.IsTrue(TestHeadBars.Shown(scene.GetUnit(0, 3)));
            scene.SetBarMode(false);
            Assert.IsFalse(TestHeadBars.LabelShown(scene.GetUnit(0, 3)), "the second mode: no name");
            Assert.IsTrue(TestHeadBars.LabelShown(dead), "living units only");
            scene.SetBarMode(true);
            Assert.IsTrue(TestHeadBars.LabelShown(scene.GetUnit(0, 3)));
        }

        [Test]
        public void Triggers_AreMadeFromTheListsRecords_GetEveryEvent_AndLeaveWhenFinished()
        {
            PrototypeManager.Instance.RecordsById[9901] = new CodeBond { Id = 9901 };
            PrototypeManager.Instance.RecordsById[9902] = new CodeBond { Id = 9902 };
            BattleScene scene = StartIdlers();
            BattleSceneHooks.CreateTrigger = (owner, id) => new CodeTrigger(id, m_Received) { FinishOn = id == 9901 ? 8 : 9 };

            scene.AddTriggers(" 9901, 7777 ,x,9902,9901");
            scene.AddTriggers(null);
            Assert.AreEqual(3, scene.GetTriggers().Count, "the id without a record and the non-number add nothing");

            scene.NotifyTriggers(8, null);
            Assert.AreEqual(new[] { "9901:8", "9902:8", "9901:8" }, m_Received.ToArray());
            Assert.AreEqual(1, scene.GetTriggers().Count, "two triggers that finish on one event both leave");
            scene.NotifyTriggers(5, null);
            Assert.AreEqual("9902:5", m_Received[3]);
        }

        [Test]
        public void TheSimulation_TellsTheTriggers_TheFirstBuild_TheWave_AndEveryRound()
        {
            m_World.AddWave();
            m_World.Source.SideOne.Add(BattleSceneWorld.Idler(1, 0));
            BattleScene scene = new BattleScene();
            scene.GetTriggers().Add(new CodeTrigger(1, m_Received));
            m_World.Start(scene);

            Assert.AreEqual("1:2", m_Received[0]);
            Assert.AreEqual("1:4", m_Received[1]);
            Assert.AreEqual(2 + 30, m_Received.Count, "one event 5 a round");
            Assert.AreEqual("1:5", m_Received[31]);
        }

        // A hero manager whose lead hero (id 77) is of the lead record 10431.
        private static HeroManager StartLeadHero()
        {
            PrototypeManager.Instance.RecordsById[10431] = BattleTestScope.Hero(10431);
            HeroManager heroes = new HeroManager();
            heroes.Start();
            heroes.PutHero(77, new HeroItemData(77, 1, 0, 0, 10431, null));
            heroes.leadHeroId = 77;
            return heroes;
        }

        [Test]
        public void ReplaceSimUnits_PutsTheLeadHero_EmptiesPlaces_AndRewritesThePlacements()
        {
            HeroManager heroes = StartLeadHero();
            BattleScene scene = StartIdlers();
            SpriteBattleData[][] grid = scene.GetSimGrid();

            scene.ReplaceSimUnits(new List<int> { 4, 1 }, new List<int> { -2, 0 }, null, null);

            Assert.IsNull(grid[1][1], "id 0 empties the place");
            Assert.IsNotNull(grid[1][4]);
            Assert.AreEqual(10431, grid[1][4].configId);
            Assert.AreEqual(5, grid[1][4].slot, "side 1's slot number is the position + 1");
            List<BaseUnitInfo> sideOne = m_World.Source.SideOne;
            Assert.IsFalse(sideOne.Exists(p => p.index == 1), "its placement is removed");
            BaseUnitInfo placed = sideOne.Find(p => p.index == 4);
            Assert.AreSame(heroes.GetHero(77), placed.record);

            scene.ReplaceSimUnits(new List<int> { 1 }, new List<int> { 1, 2 }, new List<int> { 3 }, new List<int> { 0 });
            Assert.IsNull(grid[0][3], "the side-0 lists still apply when only side 1's differ");
            Assert.IsFalse(m_World.Source.Waves[0].units.Exists(p => p.index == 3));

            scene.ReplaceSimUnits(null, null, new List<int> { 2 }, new List<int> { 10431 });
            Assert.AreEqual(9, grid[0][2].slot, "side 0's slot number is the position + 7");
            Assert.IsInstanceOf<StageEnemyItemData>(m_World.Source.Waves[0].units.Find(p => p.index == 2).record);
            heroes.Release();
        }

        [Test]
        public void ReplaceUnits_AZeroId_HidesAndEmptiesThePlace_AndALeadGetsANewUnitAtTheAnchor()
        {
            HeroManager heroes = StartLeadHero();
            BattleScene scene = StartIdlers();
            FightSprite old = scene.GetUnit(1, 1);

            scene.ReplaceUnits(new List<int> { 1, 5 }, new List<int> { 0, -2 }, new List<int> { 0, 1 },
                               new List<int> { 0, 1 }, null, null, null, null);

            Assert.IsNull(scene.GetUnit(1, 1));
            Assert.AreEqual(-1, old.configId);
            Assert.IsFalse(old.GameObject.activeSelf);
            FightSprite fresh = scene.GetUnit(1, 5);
            Assert.IsNotNull(fresh);
            Assert.AreEqual(10431, fresh.configId);
            Assert.Contains("tint " + BattleScene.TintMaterialPath, m_World.Output.Calls);
            heroes.Release();
        }

        [Test]
        public void TintUnit_GivesEveryRendererOfTheModelItsOwnCopyOfTheMaterial()
        {
            const string path = "Materials/Test/Tint";
            Material tint = TestRenderers.NewMaterial(Color.red);
            TestResources.AddObject(path, tint);
            GameObject model = new GameObject("unit");
            try
            {
                MeshRenderer body = TestRenderers.Add(model, Color.white, Color.white);
                GameObject arm = new GameObject("arm");
                arm.transform.parent = model.transform;
                MeshRenderer limb = TestRenderers.Add(arm, Color.white);
                GameObject hidden = new GameObject("hidden");
                hidden.transform.parent = model.transform;
                MeshRenderer off = TestRenderers.Add(hidden, Color.white);
                hidden.SetActive(false);
                FightSprite unit = new FightSprite();
                unit.SetGameObject(model);

                new BattleSceneOutput().TintUnit(unit, path);

                Assert.AreEqual(Color.red, body.sharedMaterials[0].color, "the first material is the tint");
                Assert.AreEqual(Color.white, body.sharedMaterials[1].color, "the others stay");
                Assert.AreEqual(Color.red, limb.sharedMaterial.color, "a child's renderer too");
                Assert.AreNotSame(tint, body.sharedMaterial, "a copy");
                Assert.AreNotSame(body.sharedMaterial, limb.sharedMaterial, "one per renderer");
                Assert.AreEqual(Color.white, off.sharedMaterial.color, "an inactive branch is left alone");

                // No material at the path, or no model: nothing changes.
                limb.sharedMaterial = TestRenderers.NewMaterial(Color.green);
                new BattleSceneOutput().TintUnit(unit, "Materials/Test/None");
                Assert.AreEqual(Color.green, limb.sharedMaterial.color);
                Assert.DoesNotThrow(() => new BattleSceneOutput().TintUnit(new FightSprite(), path));
            }
            finally
            {
                Object.DestroyImmediate(model);
                TestResources.Clear();
            }
        }
    }
}
