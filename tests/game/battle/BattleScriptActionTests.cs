using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The battle-script actions on a started battle scene of idle units:
    // status effects, results, teams, the set-up, summons and the one-shot
    // unit and ground changes.
    [TestFixture]
    public class BattleScriptActionTests
    {
        // The summoned unit's and the two fixed stage units' records.
        private static readonly int[] HeroRecords = { 3001, StageUnitsSetupAction.FirstRecord, StageUnitsSetupAction.SecondRecord };

        private GuideScriptKit m_Kit;
        private BattleSceneWorld m_World;
        private BattleScene m_Scene;
        private readonly List<GameObject> m_Made = new List<GameObject>();

        private sealed class CountingStatus : ISpriteStatusEffect
        {
            public static int Attached;
            public int TypeId { get { return 77; } }
            public int Remaining { get { return 1; } }
            public void Attach(BaseSprite sprite) { Attached++; }
            public void Tick() { }
            public void Release() { }
        }

        private sealed class ResultScene : BattleScene
        {
            public readonly List<bool> Shown = new List<bool>();

            public override void ShowResult(bool won)
            {
                Shown.Add(won);
                base.ShowResult(won);
            }
        }

        [SetUp]
        public void SetUp()
        {
            m_Kit = new GuideScriptKit();
            m_World = new BattleSceneWorld();
            CountingStatus.Attached = 0;
            foreach (int id in HeroRecords)
                PrototypeManager.Instance.RecordsById[id] = BattleTestScope.Hero(id);
            UnitEffectHooks.CreateStatus = id => id == 5001 ? new CountingStatus() : null;
        }

        [TearDown]
        public void TearDown()
        {
            UnitEffectHooks.Reset();
            BattleSettings.ResetInstance();
            foreach (int id in HeroRecords)
                PrototypeManager.Instance.RecordsById.Remove(id);
            GameMain.Instance.SceneObject = null;
            m_World.Dispose();
            foreach (GameObject made in m_Made)
                if (made != null)
                    Object.DestroyImmediate(made);
            m_Made.Clear();
            CameraManager.Clear();
            m_Kit.Dispose();
        }

        // Idle units: side 1 at places 0 and 1 (keys 1 and 2), side 0 at
        // places 0 to 2 (keys 7, 8 and 9).
        private T StartScene<T>(T scene) where T : BattleScene
        {
            m_World.AddWave(BattleSceneWorld.Idler(0, 0), BattleSceneWorld.Idler(0, 1), BattleSceneWorld.Idler(0, 2));
            m_World.Source.SideOne.Add(BattleSceneWorld.Idler(1, 0));
            m_World.Source.SideOne.Add(BattleSceneWorld.Idler(1, 1));
            m_Scene = m_World.Start(scene);
            GameMain.Instance.SceneObject = m_Scene;
            return scene;
        }

        private T Action<T>(string attributes) where T : ScriptAction, new()
        {
            T action = GuideScriptKit.Action<T>(attributes);
            action.SetScene(m_Scene);
            return action;
        }

        private GameObject Keep(GameObject made)
        {
            m_Made.Add(made);
            return made;
        }

        private static bool Updating(ScriptAction action)
        {
            return GameMain.Instance.IsUpdating(action);
        }

        [Test]
        public void AddBuff_OnAUnitThatExists_AttachesAtStartWithoutEverWaiting()
        {
            StartScene(new BattleScene());
            AddBuffAction buff = Action<AddBuffAction>("Unit=\"8\" Effect=\"5001\" Delay=\"900\"");
            Assert.AreSame(m_Scene.GetUnit(0, 1), buff.unit, "looked up at Init by its key");
            buff.Start();
            Assert.AreEqual(1, CountingStatus.Attached);
            Assert.IsFalse(Updating(buff), "never on the per-frame list");
        }

        [Test]
        public void AddBuff_OnAUnitThatComesLater_WaitsForIt_ThenAttachesOnceAndFinishes()
        {
            StartScene(new BattleScene());
            AddBuffAction buff = Action<AddBuffAction>("Unit=\"11\" Effect=\"5001\"");
            int finished = 0;
            buff.StateChanged += (a, s) => finished += s == EnumActionState.Finished ? 1 : 0;
            buff.Start();
            for (int i = 0; i < 3; i++)
                m_Kit.Frame(0.05f);
            Assert.AreEqual(0, CountingStatus.Attached);
            Assert.IsTrue(Updating(buff), "still looking each frame");
            FightSprite late = new FightSprite();
            late.unitInfo = BattleSceneWorld.Idler(0, 4);
            m_Scene.AddSprite(late);
            m_Kit.Frame(0.05f);
            m_Kit.Frame(0.05f);
            Assert.AreEqual(1, CountingStatus.Attached);
            Assert.AreEqual(2, finished, "one Finish (it reports the state twice)");
            Assert.IsFalse(Updating(buff));
        }

        [TestCase("UseWon=\"1\" Won=\"1\"", true)]
        [TestCase("UseWon=\"1\"", false)]
        [TestCase("Won=\"1\"", false)]
        public void ShowBattleResult_PassesTheScriptsOutcome_OrTheScenesOwn(string attributes, bool shown)
        {
            ResultScene scene = StartScene(new ResultScene());
            Action<ShowBattleResultAction>(attributes).Start();
            CollectionAssert.AreEqual(new[] { shown }, scene.Shown);
        }

        [Test]
        public void CloseWindowOfType0_AndStartTutorialSteps_StayRunning()
        {
            StartScene(new BattleScene());
            CloseWindowAction close = Action<CloseWindowAction>("Window=\"0\" Wait=\"1\" Delay=\"10\"");
            Assert.IsFalse(close.Blocking, "the base attributes are not read");
            StartTutorialStepsAction steps = Action<StartTutorialStepsAction>("Step=\"4242\"");
            close.Start();
            steps.Start();
            for (int i = 0; i < 5; i++)
                m_Kit.Frame(0.1f);
            Assert.AreEqual(EnumActionState.Running, close.State);
            Assert.AreEqual(EnumActionState.Running, steps.State);
            CollectionAssert.IsEmpty(steps.steps, "no step has the id");
            Assert.IsTrue(Updating(steps));
            UIManager.Instance.OpenSingleWindow((EnumUIType)40, null);
            Action<CloseWindowAction>("Window=\"40\"").Start();
            Assert.IsFalse(GuideScriptKit.IsOpen(40));
        }

        [TestCase("3,1001", 0, 0)]
        [TestCase("3,1001,1", 1, 0)]
        [TestCase("3,1001,1,2", 1, 2)]
        public void ATeamEntry_GivesItsOptions_AMissingOneAs0(string entry, int first, int second)
        {
            CreateBattleUnitsAction create = GuideScriptKit.Action<CreateBattleUnitsAction>("TeamA=\"" + entry + ";4,-2\"");
            CollectionAssert.AreEqual(new[] { 3, 4 }, create.slotsA);
            CollectionAssert.AreEqual(new[] { 1001, -2 }, create.unitIdsA, "-2, the lead hero, is kept for the scene");
            Assert.AreEqual(first, create.optionsA1[0]);
            Assert.AreEqual(second, create.optionsA2[0]);
            CollectionAssert.IsEmpty(create.slotsB);
        }

        [Test]
        public void CreateBattleUnits_HasTheSceneReplaceTheTeamsUnits()
        {
            StartScene(new BattleScene());
            int enemy = 3001;
            Action<CreateBattleUnitsAction>("TeamB=\"0," + enemy + ",0,1\"").Start();
            Assert.AreEqual(enemy, m_Scene.GetUnit(0, 0).configId, "place 0 holds a fresh unit of the listed id");
        }

        [Test]
        public void ArrangeUnits_PlacesTheUnits_AndSetsUpTheExtraCameraAndTheClipPlanes()
        {
            StartScene(new BattleScene());
            CameraManager cameras = CameraManager.Instance;
            Camera main = Keep(new GameObject("main")).AddComponent<Camera>();
            Camera extra = Keep(new GameObject("extra")).AddComponent<Camera>();
            cameras.SetMainCamera(main);
            cameras.cameras[CameraType.Extra] = extra;
            cameras.cameraDatas[CameraType.Extra] = cameras.CreateCameraData(extra);
            extra.clearFlags = CameraClearFlags.Skybox;
            extra.depth = 4f;
            Action<ArrangeUnitsAction>("Positions=\"1,0,2;3,0,4\" Rotations=\"0,90,0;0,180,0\"").Start();
            Assert.AreEqual(new Vector3(1f, 0f, 2f), m_Scene.Sprites[0].GameObject.transform.position);
            Assert.AreEqual(new Vector3(3f, 0f, 4f), m_Scene.Sprites[1].GameObject.transform.position);
            Assert.AreEqual(90f, m_Scene.Sprites[0].GameObject.transform.eulerAngles.y, 0.01f);
            Assert.AreEqual((CameraClearFlags)3, extra.clearFlags);
            Assert.AreEqual(0f, extra.depth);
            Assert.AreEqual(200f, extra.farClipPlane);
            Assert.AreEqual(200f, main.farClipPlane);
        }

        private BattleGround Ground()
        {
            BattleGround ground = Keep(new GameObject("ground")).AddComponent<BattleGround>();
            ground.backdropAnchor = Keep(new GameObject("anchor"));
            ground.backdropAnchor.transform.position = new Vector3(10f, 1f, 20f);
            ground.pieces = new[] { Keep(new GameObject("piece 0")), Keep(new GameObject("piece 1")) };
            m_Scene.View = ground;
            return ground;
        }

        [TestCase(0, -2f, -3f)]
        [TestCase(1, 2f, 3f)]
        public void ASideRelativeSummon_MirrorsTheOffsetForTheActingUnitsSide(int actingSide, float x, float z)
        {
            StartScene(new BattleScene());
            Ground();
            GuideStep step = new GuideStep();
            step.SetUserValue(new object[] { m_Scene.GetUnit(actingSide, 0) });
            SummonUnitAction summon = Action<SummonUnitAction>(
                "Unit=\"12\" Record=\"3001\" Placement=\"1\" SideRelative=\"1\" Offset=\"2,0,3\" Scale=\"2,2,2\"");
            summon.owner = step;
            summon.Start();
            FightSprite made = ScriptUnits.Find(m_Scene, 12);
            Assert.IsNotNull(made, "the summoned unit is in the scene under its key");
            Assert.AreEqual(new Vector3(10f + x, 1f, 20f + z), made.unitInfo.position);
            Assert.AreEqual(0, made.unitInfo.side);
            Assert.AreEqual(3001, made.unitInfo.prototypeId);
            Assert.AreEqual(new Vector3(2f, 2f, 2f), made.GameObject.transform.localScale);
            m_Kit.Frame(0.05f);
            Assert.AreEqual(EnumActionState.Finished, summon.State, "it ends on the first frame after its start");
        }

        [Test]
        public void AnAbsoluteSummon_UsesItsPositionAndRotation_AndWithoutAKeyReadsNothing()
        {
            StartScene(new BattleScene());
            Action<SummonUnitAction>("Unit=\"12\" Record=\"3001\" Position=\"1,2,3\" Rotation=\"0,45,0\"").Start();
            FightSprite made = ScriptUnits.Find(m_Scene, 12);
            Assert.AreEqual(new Vector3(1f, 2f, 3f), made.unitInfo.position);
            Assert.AreEqual(new Vector3(0f, 45f, 0f), made.unitInfo.rotation);
            SummonUnitAction bare = GuideScriptKit.Action<SummonUnitAction>("Record=\"3001\" Position=\"1,2,3\"");
            Assert.AreEqual(0, bare.recordId);
            Assert.AreEqual(Vector3.zero, bare.position);
        }

        [Test]
        public void RemoveSpriteAndSpriteVisible_EndOneFrameAfterTheirStart_WhateverTheDelay()
        {
            StartScene(new BattleScene());
            FightSprite hidden = m_Scene.GetUnit(0, 1);
            RemoveSpriteAction remove = Action<RemoveSpriteAction>("Unit=\"7\" Delay=\"2000\"");
            SpriteVisibleAction hide = Action<SpriteVisibleAction>("Unit=\"8\" Visible=\"0\" Delay=\"2000\"");
            SpriteVisibleAction nobody = Action<SpriteVisibleAction>("Unit=\"40\" Visible=\"1\"");
            remove.Start();
            hide.Start();
            nobody.Start();
            Assert.IsNull(ScriptUnits.Find(m_Scene, 7), "removed");
            Assert.IsFalse(hidden.GameObject.activeSelf);
            m_Kit.Frame(0.05f);
            Assert.AreEqual(EnumActionState.Finished, remove.State);
            Assert.AreEqual(EnumActionState.Finished, hide.State);
            Assert.AreEqual(EnumActionState.Finished, nobody.State);
            Action<SpriteVisibleAction>("Unit=\"8\" Visible=\"1\"").Start();
            Assert.IsTrue(hidden.GameObject.activeSelf);
        }

        [Test]
        public void SpriteAttachments_WaitForTheirUnit_ThenFinish()
        {
            StartScene(new BattleScene());
            SpriteAttachmentsAction attachments = Action<SpriteAttachmentsAction>("Unit=\"11\" Visible=\"1\"");
            attachments.Start();
            m_Kit.Frame(0.05f);
            Assert.IsTrue(Updating(attachments));
            FightSprite late = new FightSprite();
            late.unitInfo = BattleSceneWorld.Idler(0, 4);
            m_Scene.AddSprite(late);
            m_Kit.Frame(0.05f);
            Assert.AreSame(late, attachments.unit);
            Assert.AreEqual(EnumActionState.Finished, attachments.State);
        }

        [Test]
        public void DestroyGroundPiece_WithoutTheAttribute_DestroysPieceOne_AndNeverFinishes()
        {
            StartScene(new BattleScene());
            BattleGround ground = Ground();
            GameObject first = ground.pieces[0];
            DestroyGroundPieceAction destroy = Action<DestroyGroundPieceAction>("");
            destroy.Start();
            Assert.IsNull(ground.pieces[1]);
            Assert.IsNotNull(first);
            Assert.AreSame(first, ground.pieces[0]);
            Action<DestroyGroundPieceAction>("Piece=\"5\"").Start();
            Assert.IsFalse(Updating(destroy));
            Assert.AreEqual(EnumActionState.Running, destroy.State);
        }

        [Test]
        public void BattleSwitchOn_SetsTheBattlesFirstSwitch_AndRoundSteps_GiveTheGoAhead()
        {
            StartScene(new BattleScene());
            Assert.Greater(BattleSettings.Instance.DodgeThreshold(0, 0), 0);
            Action<BattleSwitchOnAction>("").Start();
            Assert.AreEqual(0, BattleSettings.Instance.DodgeThreshold(0, 0), "no random outcome is left");
            Assert.IsFalse(m_Scene.IsPlaying());
            Action<SceneRoundStepAction>("").Start();
            Assert.IsTrue(m_Scene.IsPlaying(), "the playback begins");
        }

        [Test]
        public void StageUnitsSetup_ReplacesKeysThreeAndFour_WithTheTwoFixedUnits_AndRemovesKeyTwo()
        {
            m_World.AddWave(BattleSceneWorld.Idler(0, 0));
            m_World.Source.SideOne.Add(BattleSceneWorld.Idler(1, 1));
            m_World.Source.SideOne.Add(BattleSceneWorld.Idler(1, 2));
            m_World.Source.SideOne.Add(BattleSceneWorld.Idler(1, 3));
            m_Scene = m_World.Start(new BattleScene());
            StageUnitsSetupAction setup = Action<StageUnitsSetupAction>("Delay=\"100\"");
            setup.Start();
            Assert.IsNull(ScriptUnits.Find(m_Scene, 2));
            Assert.IsNull(ScriptUnits.Find(m_Scene, 3));
            Assert.IsNull(ScriptUnits.Find(m_Scene, 4));
            Assert.AreEqual(10575, setup.firstUnit.unitInfo.prototypeId);
            Assert.AreEqual(new Vector3(0.002111584f, 0.7102468f, 1.318005f), setup.firstUnit.unitInfo.position);
            Assert.AreSame(setup.firstUnit, ScriptUnits.Find(m_Scene, 5));
            Assert.AreEqual(10576, setup.secondUnit.unitInfo.prototypeId);
            Assert.AreEqual(new Vector3(0.2804193f, 0.9734315f, 0.4901042f), setup.secondUnit.GameObject.transform.localScale);
            Assert.AreEqual(new Vector3(90f, 180f, 0f), setup.secondUnit.unitInfo.rotation);
            m_Kit.Frame(0.05f);
            m_Kit.Frame(0.05f);
            Assert.AreEqual(EnumActionState.Running, setup.State, "the delay counts from the start");
            m_Kit.Frame(0.05f);
            Assert.AreEqual(EnumActionState.Finished, setup.State);
        }
    
        // ---- movement, highlight and ground scaling ----

        private static string Text(Vector3 v)
        {
            return v.x.ToString(System.Globalization.CultureInfo.InvariantCulture) + "," +
                   v.y.ToString(System.Globalization.CultureInfo.InvariantCulture) + "," +
                   v.z.ToString(System.Globalization.CultureInfo.InvariantCulture);
        }

        // Frames of 0.05 s until the move ends (at most 200).
        private int RunMove(MoveSpriteAction move)
        {
            move.Start();
            int frames = 0;
            while (move.State != EnumActionState.Finished && frames < 200)
            {
                m_Kit.Frame(0.05f);
                frames++;
            }
            return frames;
        }

        [TestCase(0f, 0f, 10f, 1, "standing still, it is put on the target at once")]
        [TestCase(5f, 0f, 10f, 40, "10 units at 5 a second")]
        [TestCase(400f, 0f, 10f, 1, "a step past the target ends on it")]
        [TestCase(0f, 20f, 10f, 20, "speeding up from rest")]
        public void MoveSprite_GoesStraightToItsTarget_AndEndsExactlyOnIt(float speed, float acceleration, float way,
                                                                        int frames, string why)
        {
            StartScene(new BattleScene());
            FightSprite unit = m_Scene.GetUnit(0, 0);
            Vector3 target = unit.Transform.position + new Vector3(way, 0f, 0f);
            MoveSpriteAction move = Action<MoveSpriteAction>(
                "Unit=\"7\" Target=\"" + Text(target) + "\" Speed=\"" + speed + "\" Acceleration=\"" + acceleration +
                "\" Delay=\"99999\"");
            Assert.AreSame(unit, move.unit);

            Assert.AreEqual(frames, RunMove(move), 1, why);
            Assert.AreEqual(target, unit.Transform.position, why);
            Assert.IsFalse(Updating(move));
        }

        [Test]
        public void MoveSprite_RelativeToTheFormation_MirrorsTheOffsetForAnEnemyActor_AndWaitsForItsUnit()
        {
            StartScene(new BattleScene());
            BattleGround ground = Keep(new GameObject("ground")).AddComponent<BattleGround>();
            ground.formation = Keep(new GameObject("formation"));
            ground.formation.transform.position = new Vector3(5f, 0f, 5f);
            m_Scene.View = ground;
            GuideStep step = new GuideStep();
            step.SetUserValue(new object[] { m_Scene.GetUnit(0, 1) });
            MoveSpriteAction mirrored = new MoveSpriteAction();
            mirrored.owner = step;
            mirrored.Init(GuideScriptKit.Element("<A Unit=\"2\" Relative=\"1\" Offset=\"2,0,3\" Mirror=\"1\" Speed=\"1\"/>"));
            Assert.AreEqual(new Vector3(3f, 0f, 2f), mirrored.targetPosition, "the enemy actor's side mirrors x and z");
            step.SetUserValue(new object[] { m_Scene.GetUnit(1, 0) });
            MoveSpriteAction plain = new MoveSpriteAction();
            plain.owner = step;
            plain.Init(GuideScriptKit.Element("<A Unit=\"2\" Relative=\"1\" Offset=\"2,0,3\" Mirror=\"1\"/>"));
            Assert.AreEqual(new Vector3(7f, 0f, 8f), plain.targetPosition);

            MoveSpriteAction later = Action<MoveSpriteAction>("Unit=\"11\" Target=\"1,0,1\" Speed=\"1000\"");
            later.Start();
            m_Kit.Frame(0.05f);
            Assert.IsTrue(Updating(later), "no unit 11 yet");
            FightSprite arrived = new FightSprite();
            arrived.unitInfo = BattleSceneWorld.Idler(0, 4);
            m_Scene.AddSprite(arrived);
            m_Kit.Frame(0.05f);
            Assert.AreEqual(EnumActionState.Finished, later.State);
            Assert.AreEqual(new Vector3(1f, 0f, 1f), arrived.Transform.position);
        }

        [Test]
        public void Highlight_WaitsForEveryUnit_ThenCountsItsDelay_AndClearHighlightTakesItBack()
        {
            const int HighlightLayer = 25;
            TestLayers.Register(PresentationKit.UnitLayer, CloseUpView.UnitLayerName);
            TestLayers.Register(HighlightLayer, HighlightSpritesAction.HighlightLayer);
            StartScene(new BattleScene());
            Camera main = Keep(new GameObject("main camera")).AddComponent<Camera>();
            main.transform.position = new Vector3(1f, 8f, -4f);
            CameraManager.Clear();
            CameraManager.Instance.Register();
            CameraManager.Instance.SetMainCamera(main);
            GameObject overlayPrefab = TestPrefabs.New("overlay camera");
            overlayPrefab.AddComponent<Camera>();
            Keep(overlayPrefab);
            TestPrefabs.Register(CameraManager.ExtraCameraPrefab, overlayPrefab);
            RecordingOutput output = new RecordingOutput();
            BattleSceneHooks.Output = output;

            HighlightSpritesAction highlight = Action<HighlightSpritesAction>("Unit=\"1;11\" Delay=\"100\"");
            Assert.IsFalse(highlight.allFound);
            highlight.Start();
            m_Kit.Frame(0.05f);
            m_Kit.Frame(0.05f);
            CollectionAssert.IsEmpty(m_Scene.highlightedUnits, "nothing until every unit exists");
            FightSprite arrived = new FightSprite();
            arrived.unitInfo = BattleSceneWorld.Idler(0, 4);
            m_Scene.AddSprite(arrived);
            m_Kit.Frame(0.05f);
            CollectionAssert.AreEqual(new[] { m_Scene.GetUnit(1, 0), arrived }, m_Scene.highlightedUnits);
            Assert.AreEqual(HighlightLayer, arrived.GameObject.layer);
            Camera overlay = CameraManager.Instance.GetCamera(CameraType.Extra);
            Assert.IsNotNull(overlay);
            Keep(overlay.gameObject);
            Assert.AreEqual(1 << HighlightLayer, overlay.cullingMask, "the highlight layer alone");
            Assert.AreEqual(main.transform.position, overlay.transform.position, "from the main camera's pose");
            Assert.IsTrue(output.Calls.Contains("fog off"));
            m_Kit.Frame(0.05f);
            m_Kit.Frame(0.05f);
            Assert.AreEqual(EnumActionState.Running, highlight.State, "the delay counts only from the highlight");
            m_Kit.Frame(0.05f);
            Assert.AreEqual(EnumActionState.Finished, highlight.State);

            main.fieldOfView = 30f;
            Action<ClearHighlightAction>("").Start();
            Assert.AreEqual(PresentationKit.UnitLayer, arrived.GameObject.layer);
            Assert.AreEqual(2, m_Scene.highlightedUnits.Count, "the list stays");
            Assert.IsFalse(overlay.enabled);
            Assert.AreEqual(60f, main.fieldOfView);
        }

        [Test]
        public void ScaleGround_StepsTowardItsScale_SnapsOntoIt_AndHoldsItForTheRestOfItsDelay()
        {
            StartScene(new BattleScene());
            BattleGround ground = Keep(new GameObject("ground")).AddComponent<BattleGround>();
            ground.scaledObject = Keep(new GameObject("scaled"));
            m_Scene.View = ground;
            ScaleGroundAction scale = Action<ScaleGroundAction>("Scale=\"2,1,1\" Speed=\"4\" Delay=\"300\"");

            scale.Start();
            m_Kit.Frame(0.05f);
            Assert.AreEqual(1.2f, ground.scaledObject.transform.localScale.x, 1e-4f);
            for (int i = 0; i < 4; i++)
                m_Kit.Frame(0.05f);
            Assert.AreEqual(new Vector3(2f, 1f, 1f), ground.scaledObject.transform.localScale, "snapped within 0.05");
            Assert.AreEqual(EnumActionState.Running, scale.State);
            for (int i = 0; i < 3; i++)
                m_Kit.Frame(0.05f);
            Assert.AreEqual(new Vector3(2f, 1f, 1f), ground.scaledObject.transform.localScale, "held");
            Assert.AreEqual(EnumActionState.Finished, scale.State);
        }

        // ---- sounds and waits ----

        private static bool AnyPlaying()
        {
            bool playing = SoundManager.Instance.MusicChannel.isPlaying || SoundManager.Instance.ExclusiveChannel.isPlaying;
            foreach (ISoundChannel channel in SoundManager.Instance.EffectChannels)
                playing |= channel.isPlaying;
            return playing;
        }

        [Test]
        public void PlaySound_RunsItsOperationOnTheGamesSounds_ThenLastsItsDelay()
        {
            SoundManager.Release();
            SoundManager.Instance.Init();
            List<float> fades = new List<float>();
            try
            {
                SoundManager.Instance.loadClip = path => TestAudio.NewTone(0.5f);
                SoundHooks.FindSound = id => id == 5 ? new SoundPrototypeView { ClipName = "clip", Kind = 1 } : null;
                SoundHooks.FadeTo = (target, a, b, c) => fades.AddRange(new[] { a, b, c });

                PlaySoundAction play = Action<PlaySoundAction>("Operation=\"0\" Sound=\"5\" Delay=\"100\"");
                play.Start();
                Assert.IsTrue(AnyPlaying(), "sound 5 plays");
                Assert.IsTrue(Updating(play), "and the action lasts its delay");
                Action<PlaySoundAction>("Operation=\"6\"").Start();
                Assert.IsFalse(AnyPlaying(), "every channel paused");
                Action<PlaySoundAction>("Operation=\"4\"").Start();
                Assert.IsTrue(AnyPlaying(), "and playing again");
                Action<PlaySoundAction>("Operation=\"5\"").Start();
                Assert.IsFalse(AnyPlaying(), "every channel stopped");
                Action<PlaySoundAction>("Operation=\"3\" ValueA=\"0.25\" ValueB=\"2\"").Start();
                CollectionAssert.AreEqual(new[] { 0.25f, 1f, 2f }, fades, "the music's fade to A over B seconds");
                Action<PlaySoundAction>("Operation=\"9\" Sound=\"5\"").Start();
                Assert.IsFalse(AnyPlaying(), "an unknown operation does nothing");
            }
            finally
            {
                SoundHooks.Reset();
                SoundManager.Release();
            }
        }

        [Test]
        public void WaitNotification_EndsOnItsNotificationOrItsDelay_AndAStoppedOneNoLongerListens()
        {
            WaitNotificationAction noticed = Action<WaitNotificationAction>("Delay=\"60000\"");
            WaitNotificationAction stopped = Action<WaitNotificationAction>("Delay=\"60000\"");
            noticed.Start();
            stopped.Start();
            stopped.Stop();
            EnumActionState stoppedState = stopped.State;

            NotificationCenter.Instance.PostNotification(WaitNotificationAction.WaitNotification, this, null);

            Assert.AreEqual(EnumActionState.Finished, noticed.State);
            Assert.IsFalse(Updating(noticed));
            Assert.AreEqual(stoppedState, stopped.State);
            WaitNotificationAction timed = Action<WaitNotificationAction>("Delay=\"50\"");
            timed.Start();
            m_Kit.Frame(0.05f);
            Assert.AreEqual(EnumActionState.Running, timed.State);
            m_Kit.Frame(0.05f);
            Assert.AreEqual(EnumActionState.Finished, timed.State, "its delay ended it");
        }

        // ---- effects ----

        private const string Spark = "Effects/ScriptSpark";

        private void SparkPrefab()
        {
            EffectSpawner.Destroy();
            GameObject prefab = TestPrefabs.New("ScriptSpark");
            Keep(prefab);
            TestPrefabs.Register(Spark, prefab);
        }

        private static bool Alive(GameObject effect)
        {
            return effect != null && effect.activeInHierarchy;
        }

        [Test]
        public void PlayEffect_InPlace_StartsAfterItsStartDelay_AndGoesWhenItsDelayIsUsedUp()
        {
            SparkPrefab();
            PlayEffectAction effect = Action<PlayEffectAction>(
                "Effect=\"" + Spark + "\" Position=\"1,2,3\" Euler=\"0,90,0\" StartDelay=\"500\" Delay=\"2000\"");
            effect.Start();
            for (int i = 0; i < 9; i++)
                m_Kit.Frame(0.05f);
            Assert.IsNull(effect.effectObject, "0.45 s: not yet");
            m_Kit.Frame(0.05f);
            GameObject played = effect.effectObject;
            Assert.IsTrue(Alive(played), "started at 0.5 s");
            Keep(played);
            Assert.AreEqual(new Vector3(1f, 2f, 3f), played.transform.position);
            for (int i = 0; i < 40; i++)
                m_Kit.Frame(0.05f);
            Assert.AreEqual(EnumActionState.Running, effect.State, "2 s of life");
            m_Kit.Frame(0.05f);
            Assert.AreEqual(EnumActionState.Finished, effect.State);
            Assert.IsFalse(Alive(played), "and it is gone");
            EffectSpawner.Destroy();
        }

        [TestCase(0f, "standing still, it is put at the end at once")]
        [TestCase(1000f, "a step past the end puts it on the end")]
        public void PlayEffect_Flying_EndsExactlyOnItsEndPosition_AndGoesBackToItsPool(float speed, string why)
        {
            SparkPrefab();
            PoolGroup pool = ObjectPoolHelper.Instance.CreatePool("ScriptEffects");
            try
            {
                ObjectPoolHelper.Instance.SetCurrentPool(pool);
                ObjectPoolHelper.Instance.RegisterPrefab(pool, Spark, 1);
                PlayEffectAction effect = Action<PlayEffectAction>(
                    "Mode=\"1\" Effect=\"" + Spark + "\" Position=\"0,0,0\" EndPosition=\"0,0,10\" Speed=\"" + speed + "\"");
                effect.Start();
                GameObject flown = effect.effectObject;
                Assert.IsTrue(pool.IsSpawned(flown.transform), "the battle pool's copy");

                m_Kit.Frame(0.05f);

                Assert.AreEqual(EnumActionState.Finished, effect.State, why);
                Assert.AreEqual(new Vector3(0f, 0f, 10f), flown.transform.position, why);
                Assert.IsFalse(pool.IsSpawned(flown.transform), "back in the pool, not destroyed under it");
            }
            finally
            {
                ObjectPoolHelper.Instance.DestroyPool("ScriptEffects");
                Object.DestroyImmediate(pool.gameObject);
                EffectSpawner.Destroy();
            }
        }

        [Test]
        public void PlayEffect_OnAMountPoint_FollowsIt_AndTheStopModeEndsAnEffectById()
        {
            StartScene(new BattleScene());
            SparkPrefab();
            FightSprite unit = m_Scene.GetUnit(0, 1);
            GameObject mount = Keep(new GameObject("Hand"));
            mount.transform.parent = unit.GameObject.transform;
            mount.transform.localPosition = new Vector3(0f, 1f, 0f);
            PlayEffectAction onHand = Action<PlayEffectAction>(
                "Mode=\"2\" Unit=\"8\" Mount=\"Hand\" EffectId=\"4401\" Effect=\"" + Spark + "\" Delay=\"60000\"");
            Assert.AreSame(mount, onHand.mountObject);
            PlayEffectAction nowhere = Action<PlayEffectAction>("Mode=\"2\" Unit=\"8\" Mount=\"Tail\" Effect=\"" + Spark + "\"");
            onHand.Start();
            nowhere.Start();
            GameObject played = Keep(onHand.effectObject);
            unit.GameObject.transform.position += new Vector3(3f, 0f, 0f);
            m_Kit.Frame(0.05f);
            Assert.AreEqual(mount.transform.position, played.transform.position, "it follows the mount");
            Assert.IsNull(nowhere.effectObject, "no such mount: it keeps looking and plays nothing");
            Assert.IsTrue(Updating(nowhere));

            PlayEffectAction stop = Action<PlayEffectAction>("Mode=\"3\" EffectId=\"4401\"");
            stop.Start();
            Assert.IsFalse(Updating(stop), "a stop joins no list");
            Assert.IsFalse(Alive(played), "the effect of that id is gone");
            m_Kit.Frame(0.05f);
            Assert.AreEqual(EnumActionState.Finished, onHand.State, "and the action that played it ends");
            nowhere.Stop();
            EffectSpawner.Destroy();
        }

        // ---- random clips ----

        private static FakeClipPlayer ClipsOf(FightSprite unit)
        {
            return (FakeClipPlayer)((SpriteAnimator)unit.Animation).ClipPlayer;
        }

        [Test]
        public void PlayRandomClip_PlaysAPickedClipOnce_ThenTheIdleLoop_AndLastsItsDelay()
        {
            StartScene(new BattleScene());
            FightSprite unit = m_Scene.GetUnit(0, 0);
            FakeClipPlayer clips = ClipsOf(unit);
            PlayRandomClipAction play = Action<PlayRandomClipAction>(
                "Unit=\"7\" Clips=\"attack,attack\" Durations=\"600,600\" Wraps=\"1,1\" Delay=\"1000\"");
            clips.Played.Clear();

            play.Start();
            Assert.AreEqual("attack", unit.Animation.CurrentClip);
            Assert.AreEqual(SpriteAnimator.WrapOnce, clips.WrapModes["attack"]);
            for (int i = 0; i < 14; i++)
                m_Kit.Frame(0.05f);
            Assert.AreEqual(FightSprite.IdleClip, unit.Animation.CurrentClip, "back to idle when the clip has played");
            Assert.AreEqual(SpriteAnimator.WrapLoop, clips.WrapModes[FightSprite.IdleClip]);
            Assert.AreEqual(EnumActionState.Running, play.State, "the clip's end does not end the action");
            for (int i = 0; i < 8; i++)
                m_Kit.Frame(0.05f);
            Assert.AreEqual(EnumActionState.Finished, play.State);
        }

        [Test]
        public void PlayRandomClip_StopOnly_StopsOnlyAUnitThatCameAfterTheStart()
        {
            StartScene(new BattleScene());
            FakeClipPlayer present = ClipsOf(m_Scene.GetUnit(0, 0));
            int stopsBefore = present.Stops;
            PlayRandomClipAction early = Action<PlayRandomClipAction>("Unit=\"7\" Clips=\"attack\" StopOnly=\"1\"");
            early.Start();
            m_Kit.Frame(0.05f);
            Assert.AreEqual(stopsBefore, present.Stops, "a unit there at Init is left alone");

            PlayRandomClipAction late = Action<PlayRandomClipAction>("Unit=\"11\" Clips=\"attack\" StopOnly=\"1\"");
            late.Start();
            m_Kit.Frame(0.05f);
            FightSprite arrived = new FightSprite();
            arrived.unitInfo = BattleSceneWorld.Idler(0, 4);
            m_Scene.AddSprite(arrived);
            int arrivedBefore = ClipsOf(arrived).Stops;
            m_Kit.Frame(0.05f);
            Assert.AreEqual(arrivedBefore + 1, ClipsOf(arrived).Stops, "the late unit's clip is stopped");
            early.Stop();
            late.Stop();
        }

        [TestCase("0,1,2", new[] { SpriteAnimator.WrapLoop, SpriteAnimator.WrapOnce, PlayRandomClipAction.WrapClampForever })]
        [TestCase("3,1", new[] { SpriteAnimator.WrapOnce })]
        [TestCase(null, new[] { SpriteAnimator.WrapOnce })]
        public void PlayRandomClip_ReadsItsWrapKinds_DroppingThoseThatNameNoMode(string wraps, int[] modes)
        {
            PlayRandomClipAction play = GuideScriptKit.Action<PlayRandomClipAction>(
                "Clips=\"a,b,c\"" + (wraps != null ? " Wraps=\"" + wraps + "\"" : ""));

            CollectionAssert.AreEqual(modes, play.wrapModes);
            CollectionAssert.AreEqual(new[] { "a", "b", "c" }, play.clipNames);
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
        public void CameraScript_InstantModes_PlaceTheCameraAndFinishInTheirStart()
        {
            StartScene(new BattleScene());
            Camera main = MainCamera();
            GameObject holder = Keep(new GameObject("holder"));
            main.transform.parent = holder.transform;
            List<string> ended = new List<string>();
            foreach (string attributes in new[]
                     {
                         "Mode=\"4\" Position=\"1,2,3\"", "Mode=\"7\" Euler=\"0,90,0\"", "Mode=\"6\" Unit=\"-1\"",
                     })
            {
                CameraScriptAction camera = Action<CameraScriptAction>(attributes);
                camera.StateChanged += (a, state) =>
                {
                    if (state == EnumActionState.Finished)
                        ended.Add(attributes);
                };
                camera.Start();
                Assert.IsFalse(Updating(camera), attributes);
            }

            Assert.AreEqual(3, new HashSet<string>(ended).Count, "each finished inside its start");
            Assert.AreEqual(new Vector3(1f, 2f, 3f), main.transform.position);
            Assert.AreEqual(90f, main.transform.eulerAngles.y, 1e-3f);
            Assert.IsNull(main.transform.parent, "key -1 lets the camera go");
        }

        [Test]
        public void CameraScript_AMoveToAUnit_EndsOnTheCameraManagersCallBack_AndTakesItsAnchorAlong()
        {
            StartScene(new BattleScene());
            Camera main = MainCamera();
            FightSprite unit = m_Scene.GetUnit(0, 1);
            CameraScriptAction move = Action<CameraScriptAction>("Mode=\"0\" Unit=\"8\" Offset=\"0,2,-3\" ValueA=\"20\" ValueB=\"0\"");
            Transform anchor = move.target;
            Assert.IsNotNull(anchor, "the unit is there: the anchor is made at Init");
            Assert.AreEqual(unit.Transform.position + new Vector3(0f, 2f, -3f), anchor.position);

            move.Start();
            Assert.IsTrue(Updating(move), "timed: it waits for the call back");
            for (int i = 0; i < 100 && move.State != EnumActionState.Finished; i++)
                m_Kit.Frame(0.05f);

            Assert.AreEqual(EnumActionState.Finished, move.State);
            Assert.Less(Vector3.Distance(unit.Transform.position + new Vector3(0f, 2f, -3f), main.transform.position), 0.1f);
            Assert.IsNull(move.target, "the anchor went with the action");
        }

        [Test]
        public void CameraScript_SkipsItselfForAnEnemyActor_AndWaitsForAUnitThatIsNotThereYet()
        {
            StartScene(new BattleScene());
            Camera main = MainCamera();
            main.transform.position = new Vector3(9f, 9f, 9f);
            GuideStep step = new GuideStep();
            step.SetUserValue(new object[] { m_Scene.GetUnit(0, 0) });
            CameraScriptAction skipped = new CameraScriptAction();
            skipped.owner = step;
            skipped.Init(GuideScriptKit.Element("<A Mode=\"4\" Position=\"1,2,3\" SkipOwnSide=\"1\"/>"));
            skipped.SetScene(m_Scene);
            skipped.Start();
            Assert.AreEqual(new Vector3(9f, 9f, 9f), main.transform.position, "an enemy actor: nothing moves");
            Assert.IsFalse(Updating(skipped));

            CameraScriptAction look = Action<CameraScriptAction>("Mode=\"5\" Unit=\"11\"");
            look.Start();
            m_Kit.Frame(0.05f);
            Assert.IsTrue(Updating(look), "no unit 11 yet");
            FightSprite arrived = new FightSprite();
            arrived.unitInfo = BattleSceneWorld.Idler(0, 4);
            m_Scene.AddSprite(arrived);
            arrived.Transform.position = new Vector3(9f, 0f, 20f);
            m_Kit.Frame(0.05f);
            Assert.IsFalse(Updating(look));
            Vector3 toUnit = (arrived.Transform.position - main.transform.position).normalized;
            Assert.Greater(Vector3.Dot(main.transform.forward, toUnit), 0.999f, "the camera looks at the unit that came");
        }

        // ---- the guide's prefab ----

        [Test]
        public void SpawnPrefab_EndsWhenThePrefabIsDone_AndThePrefabGoesWhenItAsksOrTheActionStops()
        {
            GameObject prefab = TestPrefabs.New("ScriptedPrefab");
            prefab.AddComponent<GuidePrefabState>();
            Keep(prefab);
            TestPrefabs.Register(SpawnPrefabAction.PrefabPath, prefab);

            SpawnPrefabAction spawn = Action<SpawnPrefabAction>("Delay=\"1\"");
            spawn.Start();
            GameObject made = spawn.spawned;
            Assert.IsNotNull(made);
            Keep(made);
            m_Kit.Frame(0.05f);
            Assert.AreEqual(EnumActionState.Running, spawn.State, "no countdown: the prefab decides");
            spawn.component.done = true;
            m_Kit.Frame(0.05f);
            Assert.AreEqual(EnumActionState.Finished, spawn.State);
            Assert.IsTrue(made.activeSelf, "done is not removed");
            spawn.component.remove = true;
            m_Kit.Frame(0.05f);
            Assert.IsFalse(made != null && made.activeSelf, "asked to, it goes");
            Assert.IsFalse(Updating(spawn));

            SpawnPrefabAction stopped = Action<SpawnPrefabAction>("");
            stopped.Start();
            GameObject second = Keep(stopped.spawned);
            stopped.Stop();
            Assert.IsFalse(second != null && second.activeSelf, "a stopped action takes its prefab along");
            Assert.IsNull(stopped.spawned);
        }

        [Test]
        public void SpawnPrefab_WithoutItsPrefab_EndsAtOnce_AndSaysSo()
        {
            TestPrefabs.Clear();
            SpawnPrefabAction spawn = Action<SpawnPrefabAction>("");
            m_Kit.Main.Main.debugLog = true;
            try
            {
                spawn.Start();
                TestLog.Clear();
                m_Kit.Frame(0.05f);
                Assert.AreEqual(1, TestLog.CountContaining(SpawnPrefabAction.NoPrefabText, TestLog.Error));
            }
            finally
            {
                m_Kit.Main.Main.debugLog = false;
            }
            Assert.AreEqual(EnumActionState.Finished, spawn.State);
        }
}
}
