using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The guide's spirit gather, camera shot and scene change, and the
    // camera's aim at the lead hero, on a started battle scene of idle units.
    [TestFixture]
    public class GuideGatherAndShotTests
    {
        private GuideScriptKit m_Kit;
        private BattleSceneWorld m_World;
        private BattleScene m_Scene;
        private readonly List<GameObject> m_Made = new List<GameObject>();
        private readonly List<int> m_Records = new List<int>();

        // A lineup whose ids the test sets.
        private sealed class FixedLineup : FeatureManager518
        {
            public List<int> ids = new List<int>();

            public override List<int> GetLineupPrototypeIds()
            {
                return new List<int>(ids);
            }
        }

        private sealed class FixedViewedLineup : FeatureManager519
        {
            public List<int> ids = new List<int>();

            public override List<int> GetLineupPrototypeIds()
            {
                return new List<int>(ids);
            }
        }

        [SetUp]
        public void SetUp()
        {
            m_Kit = new GuideScriptKit();
            m_World = new BattleSceneWorld();
            m_World.AddWave(BattleSceneWorld.Idler(0, 0), BattleSceneWorld.Idler(0, 1));
            m_World.Source.SideOne.Add(BattleSceneWorld.Idler(1, 0));
            m_Scene = m_World.Start(new BattleScene());
            m_Kit.Main.Main.debugLog = true;
            TestLog.Clear();
            GameMain.Instance.SceneObject = m_Scene;
            EffectSpawner.Destroy();
            GameObject spark = Keep(TestPrefabs.New("spawn effect"));
            TestPrefabs.Register(SpiritGatherAction.SpawnEffectName, spark);
        }

        [TearDown]
        public void TearDown()
        {
            foreach (int id in m_Records)
                PrototypeManager.Instance.RecordsById.Remove(id);
            m_Records.Clear();
            EffectSpawner.Destroy();
            GameMain.Instance.SceneObject = null;
            m_World.Dispose();
            foreach (GameObject made in m_Made)
                if (made != null)
                    Object.DestroyImmediate(made);
            m_Made.Clear();
            CameraManager.Clear();
            if (Tweener.screenFade != null)
                Object.DestroyImmediate(Tweener.screenFade);
            Tweener.screenFade = null;
            m_Kit.Main.Main.debugLog = false;
            m_Kit.Dispose();
        }

        private GameObject Keep(GameObject made)
        {
            m_Made.Add(made);
            return made;
        }

        // A spirit's record and its model prefab.
        private void Spirit(int id)
        {
            HeroPrototype record = BattleTestScope.Hero(id);
            record.ModelName = "spirit" + id;
            PrototypeManager.Instance.RecordsById[id] = record;
            m_Records.Add(id);
            TestPrefabs.Register(record.ModelName, Keep(TestPrefabs.New("spirit" + id)));
        }

        private FixedLineup PlayerLineup(params int[] ids)
        {
            FixedLineup lineup = new FixedLineup();
            lineup.ids.AddRange(ids);
            Register(typeof(FeatureManager518), lineup);
            return lineup;
        }

        // In place of the manager of the type the registry holds.
        private static void Register(System.Type type, BaseObject manager)
        {
            ManagerRegistry.Instance.RemoveManagerByName(type.ToString());
            ManagerRegistry.Instance.AddManagerByName(type.ToString(), manager);
        }

        private SpiritGatherAction Gather(FightSprite caster)
        {
            GuideStep step = new GuideStep();
            step.SetUserValue(new object[] { caster });
            SpiritGatherAction gather = new SpiritGatherAction();
            gather.owner = step;
            gather.Init(GuideScriptKit.Element("<A Wait=\"1\"/>"));
            gather.SetScene(m_Scene);
            return gather;
        }

        // Frames until the action leaves Running, at most the limit.
        private int RunUntilFinished(ScriptAction action, float frame, int limit)
        {
            int frames = 0;
            bool finished = false;
            action.StateChanged += (a, state) => finished |= state == EnumActionState.Finished;
            while (!finished && frames < limit)
            {
                m_Kit.Frame(frame);
                frames++;
            }
            Assert.IsTrue(finished, "the gather ended within " + limit + " frames");
            return frames;
        }

        private void KeepSpirits(SpiritGatherAction gather)
        {
            foreach (GameObject spirit in gather.spawned)
                if (spirit != null)
                    Keep(spirit);
        }

        // lineup ids, the ids gathered, the circle slots they take.
        public static readonly object[] LineupCases =
        {
            new object[] { new[] { -1, 5001, -1 }, new[] { 5001 }, new[] { 2 } },
            new object[] { new[] { 5001, 5002 }, new[] { 5001, 5002 }, new[] { 1, 3 } },
            new object[] { new[] { 5001, 5002, 5003, 5004, 5005, 5006, 5007 }, new[] { 5001, 5002, 5003, 5004, 5005 },
                           new[] { 2, 1, 3, 0, 4 } },
            new object[] { new int[0], new[] { 10021, 10023, 10025, 10027, 10029 }, new[] { 2, 1, 3, 0, 4 } },
        };

        [TestCaseSource("LineupCases")]
        public void TheGather_TakesUpToFiveIdsOfTheCastersLineup_OrTheFiveDefaults(int[] lineup, int[] gathered, int[] slots)
        {
            foreach (int id in gathered)
                Spirit(id);
            PlayerLineup(lineup);
            FightSprite caster = m_Scene.GetUnit(1, 0);
            SpiritGatherAction gather = Gather(caster);

            gather.Start();
            RunUntilFinished(gather, 0.05f, 200);
            KeepSpirits(gather);

            CollectionAssert.AreEqual(gathered, gather.lineupIds);
            CollectionAssert.AreEqual(slots, gather.slotsInUse);
            Assert.AreEqual(gathered.Length, gather.spawned.Count);
            for (int i = 0; i < gathered.Length; i++)
            {
                Assert.AreEqual("spirit" + gathered[i] + "(Clone)", gather.spawned[i].name);
                Assert.IsFalse(gather.spawned[i].activeSelf, "arrived spirits are put away, not destroyed");
                Assert.AreEqual(new Vector3(0.8f, 0.8f, 0.8f), gather.spawned[i].transform.localScale);
            }
            Assert.AreEqual(gathered.Length, gather.effectsPlayed);
            Assert.IsFalse(GameMain.Instance.IsUpdating(gather));
        }

        [Test]
        public void TheCircle_Starts_BehindTheCaster_AndTurns72DegreesASlot()
        {
            Spirit(5001);
            PlayerLineup(5001);
            FightSprite caster = m_Scene.GetUnit(1, 0);
            caster.Transform.position = new Vector3(1f, 0f, 2f);
            caster.Transform.eulerAngles = new Vector3(0f, 90f, 0f);
            SpiritGatherAction gather = Gather(caster);

            gather.Start();
            m_Kit.Frame(0.05f);
            KeepSpirits(gather);

            Vector3 behind = new Vector3(1f, 0f, 2f) - caster.Transform.forward * 1.2f;
            Assert.Less(Vector3.Distance(behind, gather.slotPositions[2]), 1e-4f, "slot 2: directly behind at 1.2");
            Vector3 next = new Vector3(1f, 0f, 2f) + Quaternion.Euler(0f, 72f, 0f) * (caster.Transform.forward * -1.2f);
            Assert.Less(Vector3.Distance(next, gather.slotPositions[1]), 1e-4f, "slot 1: one turn on");
            GameObject spirit = gather.spawned[0];
            Assert.Greater(Vector3.Dot(spirit.transform.forward, (caster.Transform.position - spirit.transform.position).normalized),
                           0.999f, "the spirit faces the caster");
            Assert.AreEqual(0, gather.effectsPlayed, "the first effect comes after 0.1 s, the first spirit at once");
        }

        [Test]
        public void ThreeSpirits_EndTheGather_OnlyWhenTheLastHasArrived()
        {
            foreach (int id in new[] { 5001, 5002, 5003 })
                Spirit(id);
            PlayerLineup(5001, 5002, 5003);
            SpiritGatherAction gather = Gather(m_Scene.GetUnit(1, 0));
            gather.Start();

            int frames = RunUntilFinished(gather, 0.05f, 200);
            KeepSpirits(gather);

            // 1.2 units at 3 a second take 8 frames; the third spirit comes 8
            // frames after the first.
            Assert.GreaterOrEqual(frames, 16);
            Assert.IsTrue(gather.arrived.TrueForAll(a => a));
        }

        [Test]
        public void ASpiritThatOvershootsTheCasterInOneStep_CountsAsArrived()
        {
            Spirit(5001);
            PlayerLineup(5001);
            SpiritGatherAction gather = Gather(m_Scene.GetUnit(1, 0));
            gather.Start();

            // 1.5 units a frame: 0.3 past the caster, then 1.8: further away.
            int frames = RunUntilFinished(gather, 0.5f, 5);
            KeepSpirits(gather);

            Assert.AreEqual(2, frames);
            Assert.IsFalse(gather.spawned[0].activeSelf);
        }

        [Test]
        public void AnEnemyCaster_GathersItsOwnSidesLineup_AndASpiritWithoutARecord_IsLoggedAndCountedArrived()
        {
            Spirit(5002);
            FixedViewedLineup viewed = new FixedViewedLineup();
            viewed.ids.AddRange(new[] { 4040, 5002 });
            Register(typeof(FeatureManager519), viewed);
            PlayerLineup(5001);
            SpiritGatherAction gather = Gather(m_Scene.GetUnit(0, 0));
            gather.Start();

            RunUntilFinished(gather, 0.05f, 200);
            Assert.AreEqual(1, TestLog.CountContaining(SpiritGatherAction.NoModelText + "4040", TestLog.Error));
            KeepSpirits(gather);

            CollectionAssert.AreEqual(new[] { 4040, 5002 }, gather.lineupIds);
            Assert.IsNull(gather.spawned[0]);
            Assert.AreEqual("spirit5002(Clone)", gather.spawned[1].name);
        }

        [Test]
        public void AGatherWithoutAnActingUnit_EndsAtOnce()
        {
            SpiritGatherAction gather = Gather(null);
            bool finished = false;
            gather.StateChanged += (a, state) => finished |= state == EnumActionState.Finished;

            gather.Start();
            Assert.AreEqual(1, TestLog.CountContaining(SpiritGatherAction.NoCasterText, TestLog.Warning));

            Assert.IsTrue(finished);
            Assert.IsFalse(GameMain.Instance.IsUpdating(gather));
        }

        // ---- the camera ----

        private Camera MainCamera()
        {
            Camera main = Keep(new GameObject("main camera")).AddComponent<Camera>();
            CameraManager.Clear();
            CameraManager.Instance.Register();
            CameraManager.Instance.SetMainCamera(main);
            return main;
        }

        [Test]
        public void TheCameraShot_PlacesTheRig_FadesIn_AndKeepsLookingAtItsTargetUntilStopped()
        {
            Camera main = MainCamera();
            GameObject target = Keep(new GameObject(CameraShotAction.TargetName));
            target.transform.position = new Vector3(-10f, 0f, 30f);
            Tweener.CreateScreenFade(Tweener.MakeColorTexture(Color.black));
            CameraShotAction shot = GuideScriptKit.Action<CameraShotAction>("Delay=\"1\"");
            shot.SetScene(m_Scene);

            shot.Start();

            Assert.AreSame(target, shot.target);
            Assert.AreEqual(60f, main.farClipPlane);
            Assert.IsNotEmpty(Tweener.runningTweens, "the screen fades in");
            Assert.AreEqual(1, CameraManager.Instance.effects.Count, "the slow turn around the target");
            for (int i = 0; i < 40; i++)
            {
                m_Kit.Frame(0.05f);
                Vector3 toTarget = (target.transform.position - main.transform.position).normalized;
                Assert.Greater(Vector3.Dot(main.transform.forward, toTarget), 0.999f, "frame " + i);
            }
            Assert.AreEqual(EnumActionState.Running, shot.State, "its delay is never counted");

            shot.Stop();
            Assert.IsFalse(GameMain.Instance.IsUpdating(shot));
        }

        [Test]
        public void TheCameraShot_StartsAtItsFixedPlace()
        {
            Camera main = MainCamera();
            CameraShotAction shot = GuideScriptKit.Action<CameraShotAction>(string.Empty);
            shot.Start();

            Assert.Less(Vector3.Distance(CameraShotAction.RigPosition, main.transform.position), 1e-3f);
            Assert.AreEqual(71.16f, main.transform.eulerAngles.y, 1e-3f);
            Assert.IsNull(shot.target, "no target in the scene: the camera stays put");
            Assert.AreEqual(0, TestLog.CountContaining(string.Empty, TestLog.Error), "no fade up: none is started");
            m_Kit.Frame(0.05f);
            shot.Stop();
        }

        [Test]
        public void CameraMode0_WithKeyMinus5_MovesToTheLeadHerosUnit_WhereverItStands()
        {
            Camera main = MainCamera();
            HeroManager heroes = new HeroManager();
            heroes.Start();
            FightSprite lead = m_Scene.GetUnit(0, 1);
            lead.unitInfo.heroId = 777;
            heroes.leadHeroId = 777;
            CameraScriptAction move = GuideScriptKit.Action<CameraScriptAction>(
                "Mode=\"0\" Unit=\"-5\" Offset=\"0,2,-3\" ValueA=\"20\" ValueB=\"0\"");
            move.SetScene(m_Scene);
            Assert.IsNull(move.target, "the lead is looked up at the start");

            move.Start();
            for (int i = 0; i < 100 && move.State != EnumActionState.Finished; i++)
                m_Kit.Frame(0.05f);

            Assert.AreEqual(EnumActionState.Finished, move.State);
            Assert.Less(Vector3.Distance(lead.Transform.position + new Vector3(0f, 2f, -3f), main.transform.position), 0.1f);
        }

        [Test]
        public void CameraMode0_WithKeyMinus5_WaitsWhileNoUnitCarriesTheLeadHero()
        {
            MainCamera();
            HeroManager heroes = new HeroManager();
            heroes.Start();
            heroes.leadHeroId = 778;
            CameraScriptAction move = GuideScriptKit.Action<CameraScriptAction>("Mode=\"0\" Unit=\"-5\" ValueA=\"20\"");
            move.SetScene(m_Scene);
            move.Start();
            m_Kit.Frame(0.05f);
            Assert.IsTrue(GameMain.Instance.IsUpdating(move));
            Assert.IsNull(move.target);

            m_Scene.GetUnit(1, 0).unitInfo.heroId = 778;
            m_Kit.Frame(0.05f);
            Assert.IsNotNull(move.target, "the lead came: the anchor is made over it");
            move.Stop();
        }

        // ---- the scene change ----

        [Test]
        public void TheSceneChange_GoesToTheSelectedStagesScene_AndWithoutOneStays()
        {
            FeatureManager468 stages = new FeatureManager468();
            stages.Start();
            stages.selectedStage = 0;
            int before = GameMain.Instance.SceneId;
            ChangeSceneAction none = GuideScriptKit.Action<ChangeSceneAction>(string.Empty);
            none.Start();
            Assert.AreEqual(1, TestLog.CountContaining(ChangeSceneAction.NoStageText, TestLog.Warning));
            Assert.AreEqual(before, GameMain.Instance.SceneId);

            stages.selectedStage = 10102;
            ChangeSceneAction change = GuideScriptKit.Action<ChangeSceneAction>("Delay=\"100\"");
            change.Start();
            Assert.AreEqual(10102, GameMain.Instance.SceneId);
            Assert.IsTrue(GameMain.Instance.IsUpdating(change), "then it lasts its delay");
            change.Stop();
        }
    }
}
