using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The battle script as the player's data gives it: the sample game's
    // tables loaded through the configuration loader, the first stage's
    // record naming its opening guide step, and the trigger table's step
    // acting in the stage's battle while its playback reads back what its
    // simulation wrote.
    [TestFixture]
    public class BattleScriptDataTests
    {
        private static readonly int StageId = SampleGameContent.FirstActStages[0];

        private SetupWorld m_Setup;
        private BattleSceneWorld m_World;
        private MainBehaviourScope m_Main;
        private readonly List<GameObject> m_Made = new List<GameObject>();

        [SetUp]
        public void StartTheGame()
        {
            TestFrames.Begin();
            SampleConfigSet.Reset();
            Dictionary<string, string> files = SampleGameContent.Files();
            files[SampleGameContent.FileName("Triggers")] = ScriptedTriggerTable();
            foreach (KeyValuePair<string, string> file in files)
                SampleConfigSet.AddBuiltIn(file.Key, file.Value);
            ConfigVersionManager.Instance.LoadVersionList(false);
            Assert.IsTrue(PrototypeManager.Instance.LoadAllTables(1000, 9999));

            m_Main = new MainBehaviourScope(false);
            m_Main.Main.gameState = GameMain.StateRunning;
            Camera camera = Keep(new GameObject("main camera")).AddComponent<Camera>();
            CameraManager.Clear();
            CameraManager.Instance.Register();
            CameraManager.Instance.SetMainCamera(camera);
            TestRandom.Seed(17u);
            TimeHelper.Release();
            new CountDownManager();
            TimeHelper.Instance.SetServerTime(1000000);
            Time.timeScale = 1f;

            m_Setup = new SetupWorld();
            // The game's own guide steps, not the setup world's recorder.
            SkillActionHooks.Reset();
            m_World = new BattleSceneWorld();
            BattleSceneHooks.CreateDataSource = null;
            BattleModeClasses.Install();
            SceneRegistry.Instance.Register(StageId, StageId.ToString(), SceneClasses.Stage, null);
        }

        [TearDown]
        public void StopTheGame()
        {
            SceneRegistry.Instance.Unregister(StageId);
            SceneClasses.Scene5 = SceneClasses.SharedBattle = SceneClasses.Scene7 = SceneClasses.Scene8 = null;
            SceneClasses.Scene10 = SceneClasses.Stage = SceneClasses.EliteStage = SceneClasses.Activity = null;
            SceneClasses.SpecialStage = SceneClasses.ActivityOpening = SceneClasses.Tower = null;
            SceneClasses.HiddenTower = SceneClasses.Scene14 = null;
            GameMain.Instance.SceneObject = null;
            m_World.Dispose();
            m_Setup.Dispose();
            CountDownManager.Instance.Release();
            TimeHelper.Release();
            CameraManager.Clear();
            foreach (GameObject made in m_Made)
                if (made != null)
                    Object.DestroyImmediate(made);
            m_Made.Clear();
            m_Main.Dispose();
            Time.timeScale = 1f;
            SampleConfigSet.Reset();
            TestFrames.End();
        }

        private GameObject Keep(GameObject made)
        {
            m_Made.Add(made);
            return made;
        }

        private static GameObject Child(GameObject parent, string name, Vector3 at)
        {
            GameObject child = new GameObject(name);
            child.transform.parent = parent.transform;
            child.transform.localPosition = at;
            return child;
        }

        private GameObject Level()
        {
            GameObject root = Keep(new GameObject("ground"));
            Child(root, BattleGround.PointPrefix + "1", Vector3.zero);
            Child(root, BattleGround.PointPrefix + "2", new Vector3(0f, 0f, 12f));
            GameObject formation = Keep(new GameObject("formation"));
            FormationPoints points = formation.AddComponent<FormationPoints>();
            for (int i = 0; i < 6; i++)
            {
                points.playerPoints[i] = Child(formation, "player" + i, new Vector3(i * 2f, 0f, 0f));
                points.enemyPoints[i] = Child(formation, "enemy" + i, new Vector3(i * 2f, 0f, 8f));
            }
            points.centre = Child(formation, "centre", new Vector3(0f, 5f, -6f));
            GameObject level = Keep(new GameObject("battle level"));
            BattleGround ground = level.AddComponent<BattleGround>();
            ground.root = root;
            ground.formation = formation;
            TestFrames.Run(0.05f);
            Keep(ground.root);
            Keep(ground.formation);
            return level;
        }

        [Test]
        public void TheFirstStagesOpeningStep_SlowsTheBattlesStartAndRampsBack_WhileThePlaybackReadsWhatWasComputed()
        {
            DungeonPrototype stage = PrototypeManager.Instance.GetPrototype<DungeonPrototype>(StageId);
            Assert.AreEqual(SampleGameContent.FirstStageScript, StageRecords.FirstScript(stage),
                            "the stage record names its battle script");
            Assert.IsNotNull(PrototypeManager.Instance.GetPrototype<TriggerPrototype>(SampleGameContent.OpeningGuideStep));
            m_Setup.Campaign.SelectStage(StageId);
            for (int i = 0; i < SampleGameContent.StartingHeroes.Length; i++)
                m_Setup.OwnHero(11 + i, SampleGameContent.StartingHeroes[i]);
            m_Setup.SetLineup(11, 12, 13);
            GameObject level = Level();

            BaseScene made = GameMain.Instance.CreateSceneObject(StageId);
            StageBattleScene scene = (StageBattleScene)made;
            scene.SceneId = StageId;
            scene.View = SceneEntry.FindView(level);
            GameMain.Instance.SceneObject = scene;
            m_World.Start(scene);

            Assert.AreEqual(SampleGameContent.OpeningTimeScale, Time.timeScale, "the opening step slowed the battle");
            Assert.AreEqual(0, BattleSettings.Instance.DodgeThreshold(0, 0),
                            "the stage's battle script took chance out of the first wave's computation");
            CollectionAssert.IsEmpty(scene.GetTriggers(), "the script ran once and left");
            GuideStep opening = (GuideStep)TutorialManager.Instance.GetSteps(SampleGameContent.OpeningGuideStep).Find(s => s.GetScene() == scene);
            Assert.IsNotNull(opening, "the step runs in the stage's scene");
            Assert.AreSame(scene, opening.GetScene());
            List<SpriteBattleData> firstWave = new List<SpriteBattleData>(m_World.Simulated);
            Assert.Greater(firstWave.Count, 0);

            NotificationCenter.Instance.PostNotification(BaseScene.SceneLoadedNotification, this, null);
            TimeHelper.Instance.SetServerTime(TimeHelper.Instance.ServerTimeMs + 1000);
            CountDownManager.Instance.OnUpdate(0f);
            float before = Time.timeScale;
            for (int i = 0; i < 4; i++)
                m_World.Frame();
            TestFrames.Run(BattleSceneWorld.FrameTime);
            Assert.Greater(Time.timeScale, before, "the ramp runs back up");
            for (int i = 0; i < 40 && !Mathf.Approximately(Time.timeScale, 1f); i++)
            {
                TestFrames.Run(BattleSceneWorld.FrameTime);
                m_World.Frame();
            }
            Assert.AreEqual(1f, Time.timeScale, "and ends at full speed");
            Assert.IsFalse(opening.completed, "the step's pause follows the ramp");
            CollectionAssert.Contains(TutorialManager.Instance.RetiredSteps, opening, "a started one-shot step is retired");
            int frames = 0;
            for (; frames < 40 && !opening.completed; frames++)
            {
                TestFrames.Run(BattleSceneWorld.FrameTime);
                m_World.Frame();
            }
            Assert.IsTrue(opening.completed, "a one-shot step reports its end when its actions have run");
            Assert.That(frames, Is.InRange(9, 12), "after the pause of half a second");

            m_World.RunUntil(() => m_World.Notices.Exists(n => n.StartsWith("7:")), 6000);
            Assert.IsTrue(m_World.Notices.Exists(n => n.StartsWith("7:")), "the battle comes to its result");
            BattleSceneWorld.AssertEndsAsSimulated(scene, firstWave);
            m_World.AssertReadEverything();
        }

        [Test]
        public void TheSecondStagesBriefing_OpensTheGuideWindow_TheLeadSpeaksWithThePlayersName_AndReadItCloses()
        {
            int stageId = SampleGameContent.FirstActStages[1];
            DungeonPrototype stage = PrototypeManager.Instance.GetPrototype<DungeonPrototype>(stageId);
            Assert.AreEqual(SampleGameContent.SecondStageScript, StageRecords.FirstScript(stage));
            SceneRegistry.Instance.Register(stageId, stageId.ToString(), SceneClasses.Stage, null);
            PrefabBuilder build = new PrefabBuilder();
            TestPrefabs.Register(UIManager.Instance.GetWindowPath(GuideWindow.WindowType),
                                 WindowPrefabCatalog.BuildWindow(build, GuideWindow.WindowType));
            TestPrefabs.Register(GuideWindow.DialogPointerPath, WindowPrefabCatalog.BuildPart(build, GuideWindow.DialogPointerPath));
            TestPrefabs.Register(GuideWindow.UnitPointerPath, WindowPrefabCatalog.BuildPart(build, GuideWindow.UnitPointerPath));
            Keep(build.Holder);
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.PlayerName, "Ayla");
            m_Setup.Campaign.SelectStage(stageId);
            m_Setup.OwnHero(11, SampleGameContent.StartingHeroes[0]);
            m_Setup.Heroes.leadHeroId = 11;
            m_Setup.SetLineup(11);
            GameObject level = Level();
            StageBattleScene scene = (StageBattleScene)GameMain.Instance.CreateSceneObject(stageId);
            scene.SceneId = stageId;
            scene.View = SceneEntry.FindView(level);
            GameMain.Instance.SceneObject = scene;
            m_World.Start(scene);

            GuideWindow window = UIManager.Instance.GetWindow<GuideWindow>(GuideWindow.WindowType);
            Assert.IsNotNull(window, "the briefing step opened the guide window");
            GuidePointer speaker = window.dialogPointer;
            Assert.IsTrue(speaker.gameObject.activeSelf);
            Assert.AreEqual("Ayla", speaker.nameLabels[0].text, "the lead hero speaks under the player's name");
            Assert.AreEqual(SampleGameContent.BriefingLines[0].Replace(DialogueAction.PlayerNameToken, "Ayla"),
                            speaker.textLabels[0].text);
            Assert.AreEqual(true, scene.GetProperty(DialogueAction.DialogueProperty).Value);

            window.OnContinueClicked(null, null, null, null);
            Assert.AreEqual(SampleGameContent.BriefingLines[1], speaker.textLabels[0].text);
            window.OnContinueClicked(null, null, null, null);
            Assert.AreEqual(SampleGameContent.BattleGoalLine, window.textLabel.text, "then the battle's goal");
            Assert.IsFalse(speaker.gameObject.activeSelf);
            window.OnContinueClicked(null, null, null, null);
            Assert.IsFalse(UIManager.Instance.openTypes.Contains(GuideWindow.WindowType), "read to the end, it closes");
            Assert.AreEqual(false, scene.GetProperty(DialogueAction.DialogueProperty).Value);
            SceneRegistry.Instance.Unregister(stageId);
            TestPrefabs.Clear();
        }

        // A second step in the trigger table, which the stage's record names
        // in place of its own, read back through the configuration loader:
        // once the units stand (the script starts before they are built), it
        // hides the player's first unit, then summons a sample hero beside
        // the field, then closes a window.
        private const int ScriptedStep = 10750102;
        // A step a skill's guide action starts with its caster: the spirits
        // of the caster's lineup gather into it.
        private const int GatherStep = 10750104;

        private static string ScriptedTriggerTable()
        {
            string step =
                "  <R Id=\"" + ScriptedStep + "\" Name=\"Scripted opening\">\n" +
                "    <Do Kind=\"DelayAction\" Wait=\"1\"/>\n" +
                "    <Do Kind=\"SpriteVisibleAction\" Unit=\"1\" Visible=\"0\" Wait=\"1\"/>\n" +
                "    <Do Kind=\"SummonUnitAction\" Unit=\"12\" Record=\"" + SampleGameContent.KnightHero +
                "\" Position=\"4,0,10\" Scale=\"1.5,1.5,1.5\" Wait=\"1\"/>\n" +
                "    <Do Kind=\"MoveSpriteAction\" Unit=\"12\" Target=\"4,0,6\" Speed=\"20\" Wait=\"1\"/>\n" +
                "    <Do Kind=\"CloseWindowAction\" Window=\"40\"/>\n" +
                "  </R>\n";
            string gather =
                "  <R Id=\"" + GatherStep + "\" Name=\"Spirit gather\">\n" +
                "    <Do Kind=\"SpiritGatherAction\" Wait=\"1\"/>\n" +
                "  </R>\n";
            return SampleGameContent.TriggerTableText().Replace("</Table>", step + gather + "</Table>");
        }

        [Test]
        public void AScriptOfTheTriggerTable_RunsItsBattleActionsInTheStagesScene()
        {
            Assert.IsNotNull(PrototypeManager.Instance.GetPrototype<TriggerPrototype>(ScriptedStep), "the loader read the step");
            PrototypeManager.Instance.GetPrototype<DungeonPrototype>(StageId).CaptionK = ScriptedStep.ToString();
            m_Setup.Campaign.SelectStage(StageId);
            m_Setup.OwnHero(11, SampleGameContent.StartingHeroes[0]);
            m_Setup.OwnHero(12, SampleGameContent.StartingHeroes[1]);
            m_Setup.SetLineup(11, 12);
            GameObject level = Level();
            StageBattleScene scene = (StageBattleScene)GameMain.Instance.CreateSceneObject(StageId);
            scene.SceneId = StageId;
            scene.View = SceneEntry.FindView(level);
            GameMain.Instance.SceneObject = scene;
            UIManager.Instance.OpenSingleWindow((EnumUIType)40, null);
            m_World.Start(scene);

            FightSprite first = ScriptUnits.Find(scene, 1);
            Assert.IsNotNull(first);
            Assert.IsTrue(first.GameObject.activeSelf, "the script waits for the units to stand");
            // An action that joins the per-frame list behind the one that
            // finished is updated in the same frame, so the chain may take
            // several steps a frame.
            for (int i = 0; i < 20 && UIManager.Instance.openTypes.Contains((EnumUIType)40); i++)
                TestFrames.Run(BattleSceneWorld.FrameTime);
            Assert.IsFalse(UIManager.Instance.openTypes.Contains((EnumUIType)40), "the script ran to its window closing");
            Assert.IsFalse(first.GameObject.activeSelf, "it hid the player's first unit");
            FightSprite summoned = ScriptUnits.Find(scene, 12);
            Assert.IsNotNull(summoned, "and summoned the sample knight");
            Assert.AreEqual(SampleGameContent.KnightHero, summoned.unitInfo.prototypeId);
            Assert.AreEqual(new Vector3(4f, 0f, 10f), summoned.unitInfo.position);
            Assert.AreEqual(new Vector3(1.5f, 1.5f, 1.5f), summoned.GameObject.transform.localScale);
            Assert.AreEqual(new Vector3(4f, 0f, 6f), summoned.Transform.position, "then walked it 4 units ahead");
            UIManager.Instance.openTypes.Clear();
        }

        [Test]
        public void AStepStillRunning_EndsWithItsScene()
        {
            m_Setup.Campaign.SelectStage(StageId);
            m_Setup.OwnHero(11, SampleGameContent.StartingHeroes[0]);
            m_Setup.SetLineup(11);
            GameObject level = Level();
            StageBattleScene scene = (StageBattleScene)GameMain.Instance.CreateSceneObject(StageId);
            scene.SceneId = StageId;
            scene.View = SceneEntry.FindView(level);
            GameMain.Instance.SceneObject = scene;
            m_World.Start(scene);
            GuideStep opening = (GuideStep)TutorialManager.Instance.GetSteps(SampleGameContent.OpeningGuideStep).Find(s => s.GetScene() == scene);
            Assert.IsNotNull(opening);

            scene.Release();
            CollectionAssert.DoesNotContain(TutorialManager.Instance.GetSteps(SampleGameContent.OpeningGuideStep), opening);
            Assert.IsNull(opening.actions, "its actions were stopped");
        }

        [Test]
        public void AGatherStepOfTheTriggerTable_GathersTheSpiritsOfTheCastersLineup()
        {
            m_Setup.Campaign.SelectStage(StageId);
            m_Setup.OwnHero(11, SampleGameContent.StartingHeroes[0]);
            m_Setup.OwnHero(12, SampleGameContent.StartingHeroes[1]);
            m_Setup.SetLineup(11, 12);
            GameObject level = Level();
            StageBattleScene scene = (StageBattleScene)GameMain.Instance.CreateSceneObject(StageId);
            scene.SceneId = StageId;
            scene.View = SceneEntry.FindView(level);
            GameMain.Instance.SceneObject = scene;
            m_World.Start(scene);
            FightSprite caster = ScriptUnits.Find(scene, 1);
            bool done = false;
            // The models the sample heroes name, as the player's resources hold them.
            foreach (string model in SampleGameContent.HeroModels)
                TestPrefabs.Register(model, Keep(TestPrefabs.New(model)));

            IGuideStep step = TutorialManager.RunStep(GatherStep, scene, () => done = true, new object[] { caster, null }, 0);
            Assert.IsNotNull(step, "the loader read the step");
            SpiritGatherAction gather = ((GuideStep)step).actions.Get(0) as SpiritGatherAction;
            Assert.IsNotNull(gather, "started with the caster as its acting unit");
            for (int i = 0; i < 100 && !done; i++)
                TestFrames.Run(BattleSceneWorld.FrameTime);

            Assert.IsTrue(done, "the step ended when the spirits had gathered");
            CollectionAssert.AreEqual(new[] { SampleGameContent.StartingHeroes[0], SampleGameContent.StartingHeroes[1] },
                                      gather.lineupIds);
            Assert.AreEqual(2, gather.spawned.Count);
            for (int i = 0; i < 2; i++)
            {
                GameObject spirit = gather.spawned[i];
                Assert.IsNotNull(spirit, "the sample heroes' models");
                Keep(spirit);
                Assert.AreEqual(SampleGameContent.HeroModels[i] + "(Clone)", spirit.name);
                Assert.IsFalse(spirit.activeSelf);
            }
            TestPrefabs.Clear();
        }
    }
}
