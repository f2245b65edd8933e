using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The buff and clip steps and the close-ups on a battle ground: what the
    // record and the clips decide, which layer and camera the units are
    // shown on, what the stage and the windows do, and that every stop puts
    // the battle view back.
    [TestFixture]
    public class CloseUpActionTests
    {
        private const int BuffRecord = 778001;
        private PresentationKit m_Kit;
        private readonly StoreRecords m_Records = new StoreRecords();

        [SetUp]
        public void MakeKit()
        {
            m_Kit = new PresentationKit();
            TestHeadBars.GiveBars(AllUnits());
        }

        [TearDown]
        public void DropKit()
        {
            m_Kit.Dispose();
            m_Records.Dispose();
            ManagerRegistry.Instance.RemoveAll();
        }

        private IEnumerable<FightSprite> AllUnits()
        {
            for (int side = 0; side < 2; side++)
                for (int i = 0; i < 3; i++)
                    yield return m_Kit.Unit(side, i);
        }

        private static bool BarShown(FightSprite unit)
        {
            return TestHeadBars.Shown(unit);
        }

        private static int Layer(FightSprite unit)
        {
            return unit.GameObject.layer;
        }

        private void AddBuffRecord()
        {
            EffectPrototype buff = new EffectPrototype();
            buff.Parse(StoreRecords.Node("<R ClassType=\"Buff\" OptionL=\"2\" Type=\"" + BuffRecord + "\"/>"));
            buff.Id = BuffRecord;
            m_Records.Add(buff);
        }

        private BattleActionRecord PlayFlags(params bool[] flags)
        {
            BattleActionRecord action = new BattleActionRecord();
            action.flagsB.AddRange(flags);
            return m_Kit.World.Scope.Play(action);
        }

        [Test]
        public void TheBuffStep_GivesTheBuffWhereTheRecordSaysItTookHold_AndReplacesAnEqualOne()
        {
            AddBuffRecord();
            FightSprite caster = m_Kit.Unit(1, 0);
            List<FightSprite> targets = m_Kit.Units(m_Kit.Unit(0, 0), m_Kit.Unit(0, 1), m_Kit.Unit(0, 2));
            PlayFlags(true, false, true);
            ApplyBuffAction step = m_Kit.Action<ApplyBuffAction>("buff=\"" + BuffRecord + "\"", caster, targets, null);
            ActionWatch watch = m_Kit.Start(step);

            Assert.AreEqual(1, targets[0].Effects.Count);
            Assert.AreEqual(0, targets[1].Effects == null ? 0 : targets[1].Effects.Count);
            Assert.AreEqual(1, targets[2].Effects.Count);
            Assert.AreSame(caster, ((Buff)targets[0].Effects[0]).source);
            Assert.AreEqual(0, m_Kit.World.Record.UnreadEntries, "one hit read for each target");
            Assert.AreEqual(0, m_Kit.World.Record.ReadsPastEnd);
            m_Kit.Frame();
            Assert.IsFalse(watch.Finished, "held until its group stops it");

            PlayFlags(true);
            ISpriteStatusEffect first = targets[0].Effects[0];
            m_Kit.Start(m_Kit.Action<ApplyBuffAction>("buff=\"" + BuffRecord + "\"", caster, m_Kit.Units(targets[0]), null));
            Assert.AreEqual(1, targets[0].Effects.Count, "replaced, not stacked");
            Assert.AreNotSame(first, targets[0].Effects[0]);
        }

        [Test]
        public void TheClipStep_PlaysForItsTimeInSeconds_AndEachUnitGoesBackToIdle()
        {
            FightSprite unit = m_Kit.Unit(1, 1);
            PlayAnimationAction step = m_Kit.Action<PlayAnimationAction>(
                "animation=\"attack\" time=\"500\" PlacementFactor=\"300\"", unit, m_Kit.Units(), null);
            step.SetTargets(unit, m_Kit.Units(), null);
            Assert.AreEqual(0.5f, step.animationTime, 1e-6f, "converted once, whatever the calls");
            m_Kit.Start(step);

            SpriteAnimator animator = (SpriteAnimator)unit.Animation;
            FakeClipPlayer clips = (FakeClipPlayer)animator.ClipPlayer;
            Assert.AreEqual("attack", animator.CurrentClip);
            Assert.AreEqual(0.6f / 0.5f, clips.Speeds["attack"], 1e-5f, "the 0.6 s clip lasts 0.5 s");
            for (int i = 0; i < 11; i++)
                m_Kit.Frame();
            Assert.AreEqual(FightSprite.IdleClip, animator.CurrentClip);
        }

        [Test]
        public void TheCloseUp_ShowsCasterAndTargetsOnCameraTwo_AndEndsOnTheThirdHalfSecond()
        {
            BattleCutInWindow overlay = (BattleCutInWindow)m_Kit.Scene.Overlay;
            Assert.IsFalse(overlay.gameObject.activeSelf, "the scene keeps its overlay hidden");
            FightSprite caster = m_Kit.Unit(1, 0), target = m_Kit.Unit(0, 1);
            // The caster's hero record names a model the cut-in can show.
            HeroPrototype hero = new HeroPrototype();
            hero.Id = caster.configId;
            hero.ModelName = "Models/CutInCaster";
            PrototypeManager.Instance.RecordsById[hero.Id] = hero;
            TestPrefabs.Register(hero.ModelName, TestPrefabs.New<SpriteMountPoints>("caster model").gameObject);
            CloseUpAction action = m_Kit.Action<CloseUpAction>("", caster, m_Kit.Units(target), null);
            ActionWatch watch = m_Kit.Start(action);

            Camera closeUp = CameraManager.Instance.GetCamera(CameraType.Extra);
            Assert.IsNotNull(closeUp);
            Assert.AreEqual(4f, closeUp.depth, "over the main camera");
            Assert.AreEqual(40f, closeUp.fieldOfView);
            Assert.AreEqual(CameraClearFlags.Depth, closeUp.clearFlags);
            Assert.AreEqual(1 << PresentationKit.CloseUpLayer, closeUp.cullingMask);
            Assert.Less(Vector3.Distance(m_Kit.MainCamera.transform.position, closeUp.transform.position), 0.001f);
            Assert.AreEqual(PresentationKit.CloseUpLayer, Layer(caster));
            Assert.AreEqual(PresentationKit.CloseUpLayer, Layer(target));
            Assert.AreNotEqual(PresentationKit.CloseUpLayer, Layer(m_Kit.Unit(0, 0)));
            Assert.IsFalse(BarShown(m_Kit.Unit(0, 2)), "every bar hidden");
            Assert.IsTrue(overlay.gameObject.activeSelf);
            Assert.IsNotNull(overlay.model, "the cut-in shows the caster's model");
            Assert.IsTrue(EffectSpawner.Instance.useAlternateLayer);

            action.OnUpdate(0.5f);
            action.OnUpdate(0.5f);
            Assert.IsFalse(watch.Finished, "0.2 s left");
            action.OnUpdate(0.5f);
            Assert.IsTrue(watch.Finished);
            Assert.IsTrue(BarShown(caster) && BarShown(target));
            Assert.IsFalse(BarShown(m_Kit.Unit(0, 2)), "only the caster's and the targets' bars come back");
            Assert.IsFalse(overlay.gameObject.activeSelf);
            Assert.IsNull(overlay.model, "the model went back to the pool");
            PrototypeManager.Instance.RecordsById.Remove(hero.Id);

            action.Stop();
            Assert.IsNull(CameraManager.Instance.GetCamera(CameraType.Extra));
            Assert.AreEqual(PresentationKit.UnitLayer, Layer(caster));
            Assert.AreEqual(PresentationKit.UnitLayer, Layer(target));
            Assert.IsTrue(BarShown(m_Kit.Unit(0, 2)));
            Assert.IsFalse(EffectSpawner.Instance.useAlternateLayer);
        }

        [TestCase(11, true)]
        [TestCase(3, false)]
        public void OnTheSplitScreen_TheCloseUpHasTwoCameras_AndOnlyItsViewRestoreRemovesTheSecond(int mode, bool split)
        {
            HeroManager heroes = new HeroManager();
            heroes.Start();
            heroes.entryMode = mode;
            FightSprite caster = m_Kit.Unit(1, 0);
            m_Kit.Start(m_Kit.Action<CloseUpAction>("", caster, m_Kit.Units(), null));

            Camera closeUp = CameraManager.Instance.GetCamera(CameraType.Extra);
            GameObject second = GameObject.Find(CloseUpView.SplitCameraName);
            Assert.AreEqual(split, second != null);
            if (split)
            {
                m_Kit.Keep(second);
                Assert.AreEqual(0f, closeUp.depth);
                Assert.AreEqual(0.37f, closeUp.rect.width, 1e-6f);
                Camera other = second.GetComponent<Camera>();
                Assert.AreEqual(0.375f, other.rect.x, 1e-6f);
                Assert.AreEqual(0.37f, other.rect.width, 1e-6f);
                Assert.AreEqual(4f, other.depth);
                Assert.Less(Vector3.Distance(new Vector3(0f, 4.132456f, -4.063385f), second.transform.position), 0.001f);
            }

            m_Kit.Start(m_Kit.Action<ViewRestoreAction>("", caster, m_Kit.Units(), null));
            m_Kit.Frame();
            Assert.IsNull(GameObject.Find(CloseUpView.SplitCameraName));
            Assert.IsNull(CameraManager.Instance.GetCamera(CameraType.Extra));
            Assert.AreEqual(PresentationKit.UnitLayer, Layer(caster));
        }

        [TestCase(1)]
        [TestCase(0)]
        public void TheStageCloseUp_IsolatesTheCastersSide_SwapsTheBackdropHalfDimmed_AndClosesItsWindow(int side)
        {
            TestPrefabs.Register(StageCloseUpAction.BackdropPath, TestPrefabs.New("special backdrop"));
            FightSprite caster = m_Kit.Unit(side, 1);
            StageCloseUpAction action = m_Kit.Action<StageCloseUpAction>("", caster, m_Kit.Units(), null);
            ActionWatch watch = m_Kit.Start(action);

            Assert.AreEqual(side == 1, action.casterOnSecondSide);
            for (int i = 0; i < 3; i++)
            {
                Assert.AreEqual(PresentationKit.CloseUpLayer, Layer(m_Kit.Unit(side, i)), "the caster's side");
                Assert.IsFalse(m_Kit.Unit(1 - side, i).GameObject.activeSelf, "the other side is hidden");
                Assert.IsFalse(BarShown(m_Kit.Unit(side, i)));
            }
            Assert.Contains("window 25 [" + caster.configId + ",]", m_Kit.World.Output.Calls);
            Assert.IsNotNull(CameraManager.Instance.GetCamera(CameraType.Extra));

            // Half dimmed after a second.
            for (int i = 0; i < 21; i++)
                m_Kit.Frame();
            GameObject backdrop = m_Kit.Keep(m_Kit.View.CloseUpBackdrop);
            Assert.IsNotNull(backdrop);
            Assert.Less(Vector3.Distance(new Vector3(0f, 1f, 30f), backdrop.transform.position), 0.001f);
            Assert.IsFalse(m_Kit.View.Backdrop.activeSelf);
            Assert.IsFalse(m_Kit.View.StageObjects[0].activeSelf);
            Assert.Contains("fog off", m_Kit.World.Output.Calls);
            Assert.IsFalse(watch.Finished);

            Assert.Less(m_Kit.RunUntilFinished(watch, 30), 30, "the dimming lifts in another second");
            Assert.Contains("close 25", m_Kit.World.Output.Calls);
        }

        [Test]
        public void AStageCloseUpStoppedBeforeItsFirstFade_PutsEverythingBack_AndItsLateFadeChangesNothing()
        {
            TestPrefabs.Register(StageCloseUpAction.BackdropPath, TestPrefabs.New("special backdrop"));
            FightSprite caster = m_Kit.Unit(1, 0);
            StageCloseUpAction action = m_Kit.Action<StageCloseUpAction>("", caster, m_Kit.Units(m_Kit.Unit(0, 0)), null);
            m_Kit.Start(action);
            m_Kit.Frame();

            action.Stop();
            CollectionAssert.IsSubsetOf(new[] { "close 25", "fog on" }, m_Kit.World.Output.Calls);
            Assert.IsTrue(m_Kit.View.Backdrop.activeSelf);
            Assert.IsNull(m_Kit.View.CloseUpBackdrop);
            foreach (FightSprite unit in AllUnits())
            {
                Assert.IsTrue(unit.GameObject.activeSelf);
                Assert.IsTrue(BarShown(unit));
            }
            Assert.AreEqual(PresentationKit.UnitLayer, Layer(caster));
            Assert.IsNull(CameraManager.Instance.GetCamera(CameraType.Extra));

            for (int i = 0; i < 50; i++)
                m_Kit.Frame();
            Assert.IsNull(m_Kit.View.CloseUpBackdrop, "the fade ended after the stop");
            Assert.IsTrue(m_Kit.View.Backdrop.activeSelf);
        }

        [Test]
        public void TheSkillCloseUp_EndsWithItsCameraMove_NotItsDelay_AndBringsTheDressingBack()
        {
            FightSprite caster = m_Kit.Unit(1, 0);
            FightSprite target = m_Kit.Unit(0, 2);
            GameObject closeUpBackdrop = m_Kit.Keep(new GameObject("close-up backdrop"));
            m_Kit.View.CloseUpBackdrop = closeUpBackdrop;
            m_Kit.View.Backdrop.SetActive(false);
            m_Kit.MainCamera.transform.position = new Vector3(2f, 6f, -7f);
            SkillCloseUpAction action = m_Kit.Action<SkillCloseUpAction>("PlacementFactor=\"0\"", caster,
                                                                         m_Kit.Units(target), null);
            ActionWatch watch = m_Kit.Start(action);
            Assert.AreEqual(PresentationKit.CloseUpLayer, Layer(target));
            Assert.AreEqual(PresentationKit.UnitLayer, Layer(m_Kit.Unit(0, 0)), "the other side back on the unit layer");

            m_Kit.Frame();
            Assert.IsFalse(watch.Finished, "no delay ends it");
            Assert.Less(m_Kit.RunUntilFinished(watch, 80), 80);
            m_Kit.Frame();
            Assert.IsTrue(closeUpBackdrop == null, "the close-up's backdrop is gone");
            Assert.IsTrue(m_Kit.View.Backdrop.activeSelf);
            Assert.Contains("fog on", m_Kit.World.Output.Calls);
        }

        [Test]
        public void ASkillCloseUpStoppedMidway_LeavesNoFadeNoCloseUpCameraAndNoUnitOnTheCloseUpLayer()
        {
            FightSprite caster = m_Kit.Unit(1, 0);
            m_Kit.Start(m_Kit.Action<CloseUpAction>("", caster, m_Kit.Units(m_Kit.Unit(0, 1)), null));
            m_Kit.MainCamera.transform.position = new Vector3(2f, 6f, -7f);
            SkillCloseUpAction action = m_Kit.Action<SkillCloseUpAction>("", caster, m_Kit.Units(m_Kit.Unit(0, 1)), null);
            m_Kit.Start(action);
            m_Kit.Frame();

            action.Stop();
            m_Kit.Frame();
            Assert.IsFalse(Tweener.screenFade != null, "no screen fade");
            Assert.IsNull(CameraManager.Instance.GetCamera(CameraType.Extra));
            foreach (FightSprite unit in AllUnits())
                Assert.AreNotEqual(PresentationKit.CloseUpLayer, Layer(unit));
        }

        [Test]
        public void TheFullViewRestore_BringsBackEveryLivingUnitHiddenByACloseUp()
        {
            FightSprite caster = m_Kit.Unit(1, 1);
            m_Kit.Scene.HideGroup(false, true);
            m_Kit.Unit(0, 2).lifeState = 2;
            m_Kit.Start(m_Kit.Action<ViewRestoreAllAction>("", caster, m_Kit.Units(m_Kit.Unit(0, 0)), null));

            Assert.IsTrue(m_Kit.Unit(0, 0).GameObject.activeSelf && BarShown(m_Kit.Unit(0, 0)));
            Assert.IsTrue(m_Kit.Unit(0, 1).GameObject.activeSelf);
            Assert.IsFalse(m_Kit.Unit(0, 2).GameObject.activeSelf, "a fallen unit stays hidden");
            Assert.AreEqual(PresentationKit.UnitLayer, Layer(caster));
        }
    }
}
