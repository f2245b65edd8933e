using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // A unit's model and its attachments, its death and its return for the
    // next wave, its head bar, the fader, the small unit behaviours and the
    // unit's combo and passive actions, on a battle ground.
    [TestFixture]
    public class UnitPresentationTests
    {
        private PresentationKit m_Kit;
        private readonly List<string> m_Heard = new List<string>();

        [TearDown]
        public void DropKit()
        {
            if (m_Kit != null)
                m_Kit.Dispose();
            m_Kit = null;
            m_Heard.Clear();
            GameUtil.ResetGradeStrings();
        }

        private PresentationKit Kit()
        {
            return m_Kit ?? (m_Kit = new PresentationKit());
        }

        private void Listen(FightSprite unit)
        {
            unit.SpriteNotify += (sprite, type, data) =>
            {
                if (type != EnumSpriteNotifyType.ClipFinished)
                    m_Heard.Add(((int)type).ToString());
            };
        }

        private static SpriteAnimator Animator(FightSprite unit)
        {
            return (SpriteAnimator)unit.Animation;
        }

        private static FakeClipPlayer Clips(FightSprite unit)
        {
            return (FakeClipPlayer)Animator(unit).ClipPlayer;
        }

        private static void AssertNear(Vector3 expected, Vector3 actual, string what)
        {
            Assert.Less(Vector3.Distance(expected, actual), 0.001f, what + ": " + actual + " for " + expected);
        }

        // ---- model, death and reset ----

        [Test]
        public void AModelsSettings_GiveItsMountObjectsItsShadowAndItsFlag()
        {
            GameObject shadowPrefab = TestPrefabs.New("shadow");
            shadowPrefab.transform.localScale = new Vector3(1.5f, 4f, 0.5f);
            TestPrefabs.Register(FightSprite.ShadowPrefab, shadowPrefab);
            m_Kit = new PresentationKit(1, model =>
            {
                SpriteMountPoints points = model.AddComponent<SpriteMountPoints>();
                points.firstMount = new GameObject("chest");
                points.firstMount.transform.parent = model.transform;
                points.secondMount = new GameObject("head");
                points.secondMount.transform.parent = model.transform;
                points.scale = new Vector2(2f, 3f);
                points.raisesModelFlag = model.name == "model11" || model.name == "model10";
            });
            FightSprite unit = m_Kit.Unit(1, 0);

            Assert.AreEqual("chest", unit.GetMountObject(1).name);
            Assert.AreEqual("head", unit.GetMountObject(0).name);
            Assert.AreSame(unit.GameObject, unit.GetMountObject(2));
            Assert.IsNull(unit.GetMountObject(3));
            Assert.AreSame(unit.GetMountObject(1), unit.BodyObject, "effects leave from mount point 1");
            Transform shadow = unit.shadow.transform;
            Assert.AreSame(unit.Transform, shadow.parent);
            AssertNear(new Vector3(0f, 0.01f, 0f), shadow.localPosition, "just above the model's origin");
            AssertNear(new Vector3(3f, 1f, 1.5f), shadow.localScale, "flat, scaled by the settings");
            CollectionAssert.Contains(m_Kit.World.Notices, ((int)EnumSceneNotifyType.UnitFlag).ToString(),
                                      "the flagged model was announced");
            Assert.IsTrue(ScreenHooks.IsUnitModel(unit.GameObject), "a unit model for the screen adapter");
            Assert.IsFalse(ScreenHooks.IsUnitModel(m_Kit.View.Centre));
        }

        [Test]
        public void ADyingUnit_PlaysItsDyingClipOnly_AndDiesWhenTheDelayAndTheClipHavePassed()
        {
            FightSprite unit = Kit().Unit(1, 1);
            Clips(unit).With(FightSprite.DyingClip, 0.2f);
            Listen(unit);

            unit.SetLifeState(1);
            Assert.AreEqual(FightSprite.DyingClip, Animator(unit).CurrentClip);
            Assert.AreEqual(FightSprite.WrapClampForever, Clips(unit).WrapModes[FightSprite.DyingClip]);
            unit.PlayAnimation("attack", 0f, SpriteAnimator.WrapOnce, false);
            Assert.AreEqual(FightSprite.DyingClip, Animator(unit).CurrentClip, "a falling unit plays nothing more");

            // 0.5 + max(0.2, 0.5) seconds.
            for (int i = 0; i < 3; i++)
                unit.OnUpdate(0.25f);
            Assert.AreEqual(1, unit.GetLifeState());
            unit.OnUpdate(0.25f);
            Assert.AreEqual(2, unit.GetLifeState());
            CollectionAssert.AreEqual(new[] { ((int)EnumSpriteNotifyType.Died).ToString() }, m_Heard);
            Assert.IsNotNull(unit.GameObject.GetComponent<SpriteFader>(), "the dead model fades");
        }

        [Test]
        public void AResetLeavesADeadUnitAsItIs_ARevivalBringsItBackAsItStarted()
        {
            FightSprite unit = Kit().Unit(1, 2);
            unit.GetProperty(BattleUnitKeys.Health).SetValue(0f);
            unit.SetLifeState(2);
            unit.GameObject.AddComponent<SpriteFader>();
            unit.Transform.position = new Vector3(9f, 0f, 9f);
            unit.Transform.rotation = Quaternion.Euler(0f, 90f, 0f);

            unit.ResetForWave();
            Assert.AreEqual(2, unit.GetLifeState());
            AssertNear(new Vector3(9f, 0f, 9f), unit.Transform.position, "a dead unit stays put");

            unit.ReviveForWave();
            Assert.AreEqual(0, unit.GetLifeState());
            Assert.AreEqual(1000f, unit.Health, "full health");
            Assert.AreEqual(2, unit.Energy, "the starting energy");
            AssertNear(new Vector3(4f, 0f, 0f), unit.Transform.position, "home");
            AssertNear(Vector3.forward, unit.Transform.forward, "home facing");
            Assert.AreEqual(FightSprite.IdleClip, Animator(unit).CurrentClip);
            Assert.IsTrue(unit.GameObject.GetComponent<SpriteFader>() == null, "the fade goes");
        }

        [Test]
        public void HidingAndShowing_TakeTheBarAlong_AndADefeatedUnitsBarStaysDown()
        {
            PresentationKit kit = Kit();
            TestHeadBars.GiveBars(new[] { kit.Unit(0, 0), kit.Unit(0, 1) });
            FightSprite unit = kit.Unit(0, 0);

            unit.Hide();
            Assert.IsFalse(unit.GameObject.activeSelf || TestHeadBars.Shown(unit));
            unit.Show();
            Assert.IsTrue(unit.GameObject.activeSelf && TestHeadBars.Shown(unit));

            FightSprite fallen = kit.Unit(0, 1);
            fallen.headBar.Hide();
            fallen.lifeState = 1;
            fallen.ShowHeadBar();
            fallen.ShowNameLabel();
            Assert.IsFalse(TestHeadBars.Shown(fallen));
        }

        [Test]
        public void TheScene_GivesEveryUnitABarFromTheHeadBarPrefab_NamedWithItsGrade()
        {
            PrefabBuilder build = new PrefabBuilder();
            try
            {
                GameObject prefab = WindowPrefabCatalog.BuildPart(build, SpriteHeadBar.PrefabPath);
                TestPrefabs.Register(SpriteHeadBar.PrefabPath, prefab);
                PresentationKit kit = Kit();
                FightSprite unit = kit.Unit(1, 1);
                Assert.IsNotNull(unit.headBar);
                Assert.IsFalse(TestHeadBars.Shown(unit), "hidden until the battle shows it");
                Assert.AreSame(unit, unit.headBar.sprite);
                Assert.AreEqual(GameUtil.GetGradeString(0) + "unit511", unit.headBar.nameLabel.text);
                Assert.AreEqual(3, unit.headBar.energySegments.Count);
                Assert.IsTrue(kit.Unit(0, 2).headBar != null);
            }
            finally
            {
                Object.DestroyImmediate(build.Holder);
            }
        }

        // ---- head bar ----

        private SpriteHeadBar BarWithWidgets(FightSprite unit, int segments)
        {
            SpriteHeadBar bar = TestHeadBars.Make();
            m_Kit.Keep(bar.gameObject);
            bar.healthBar = new GameObject("health").AddComponent<UISpriteWidget>();
            bar.trailBar = new GameObject("trail").AddComponent<UISpriteWidget>();
            for (int i = 0; i < segments; i++)
                bar.energySegments.Add(m_Kit.Keep(new GameObject("energy" + i)).AddComponent<UISpriteWidget>());
            m_Kit.Keep(bar.healthBar.gameObject);
            m_Kit.Keep(bar.trailBar.gameObject);
            unit.AttachHeadBar(bar);
            return bar;
        }

        [TestCase(6, new[] { 1f, 0.5f, 0f })]
        [TestCase(0, new[] { 0f, 0f, 0f })]
        [TestCase(12, new[] { 1f, 1f, 1f })]
        [TestCase(5, new[] { 1f, 0.25f, 0f })]
        public void TheEnergySegments_FillFourPointsEach(int energy, float[] fills)
        {
            FightSprite unit = Kit().Unit(1, 0);
            SpriteHeadBar bar = BarWithWidgets(unit, 3);
            unit.GetProperty(BattleUnitKeys.Energy).SetValue(energy);
            for (int i = 0; i < 3; i++)
                Assert.AreEqual(fills[i], bar.energySegments[i].fillAmount, 1e-6f, "segment " + i);
        }

        [Test]
        public void AHealthDrop_ShowsAtOnce_AndTheTrailingBarCatchesUpInHalfASecond()
        {
            FightSprite unit = Kit().Unit(1, 0);
            unit.GetProperty(BattleUnitKeys.MaxHealth).SetValue(100f);
            unit.GetProperty(BattleUnitKeys.Health).SetValue(100f);
            SpriteHeadBar bar = BarWithWidgets(unit, 3);

            unit.GetProperty(BattleUnitKeys.Health).SetValue(40f);
            Assert.AreEqual(0.4f, bar.healthBar.fillAmount, 1e-6f);
            Assert.AreEqual(1f, bar.trailBar.fillAmount);
            unit.OnUpdate(0.25f);
            Assert.AreEqual(0.7f, bar.trailBar.fillAmount, 1e-5f, "halfway after a quarter second");
            unit.OnUpdate(0.25f);
            Assert.AreEqual(0.4f, bar.trailBar.fillAmount, 1e-5f);
            Assert.IsFalse(bar.trailing);

            unit.GetProperty(BattleUnitKeys.MaxHealth).SetValue(30f);
            bar.RefreshHealth();
            Assert.AreEqual(1f, bar.healthBar.fillAmount, "health over the maximum shows full");
        }

        // ---- fader ----

        private SpriteFader Fader(out GameObject model)
        {
            model = Kit().Unit(1, 1).GameObject;
            SpriteFader fader = model.AddComponent<SpriteFader>();
            m_Kit.Frame();
            return fader;
        }

        [TestCase(0f, false)]
        [TestCase(0.5f, true)]
        public void AFadeOut_SwitchesTheModelOffOnlyWhenItReachesNothing(float value, bool stillOn)
        {
            GameObject model;
            SpriteFader fader = Fader(out model);
            fader.speed = 2f;
            fader.FadeTo(value);
            for (int i = 0; i < 12; i++)
                m_Kit.Frame();
            Assert.AreEqual(stillOn, model.activeSelf);
            Assert.AreEqual(value, fader.current);
            Assert.IsFalse(fader.fading);
        }

        [Test]
        public void SettingTheFade_SwitchesTheModel_AndAFadeInSwitchesItOnFirst()
        {
            GameObject model;
            SpriteFader fader = Fader(out model);
            fader.SetFadeValue(0f);
            Assert.IsFalse(model.activeSelf);
            Assert.AreEqual(0f, fader.current);

            fader.FadeTo(0.6f);
            Assert.IsTrue(model.activeSelf, "on before it fades in");
            for (int i = 0; i < 20; i++)
                m_Kit.Frame();
            Assert.AreEqual(0.6f, fader.current, 1e-6f);

            fader.SetFadeValue(1f);
            Assert.IsTrue(model.activeSelf);
            fader.FadeTo(1f);
            m_Kit.Frame();
            Assert.IsFalse(fader.fading, "a fade to where it stands ends at the next update");
        }

        // ---- combo and passive ----

        [Test]
        public void ACombo_WithAFallenPartner_EndsInItsStart_AndTheUnitReportsTheAttacksEnd()
        {
            FightSprite unit = Kit().Unit(1, 0);
            FightSprite partner = m_Kit.Unit(0, 0);
            partner.GetProperty(BattleUnitKeys.Health).SetValue(0f);
            Listen(unit);
            ComboSkillAction combo = new ComboSkillAction(unit, partner);
            Assert.IsTrue(m_Kit.Start(combo).Finished);
            CollectionAssert.AreEqual(new[] { ((int)EnumSpriteNotifyType.StepActionEnded).ToString() }, m_Heard);
        }

        // A unit's skills with a combo skill of one step in slot 2.
        private static void GiveCombo(FightSprite unit)
        {
            SkillPrototype combo = new SkillPrototype();
            BattleTestScope.AddStep(combo, 1, 0, 1f, 1f, 0);
            SkillItem item = new SkillItem(0);
            item.prototype = combo;
            unit.SetSkills(new List<SkillItem> { null, null, item });
        }

        // The computation strikes nothing back for a unit without a combo
        // skill and writes nothing for it: the counter-strike reads nothing
        // and ends at once, or the strike waiting on it waits for ever.
        [Test]
        public void ACombo_OfAUnitWithoutAComboSkill_ReadsNothing_AndReportsTheEndAtOnce()
        {
            FightSprite unit = Kit().Unit(1, 0);
            FightSprite partner = m_Kit.Unit(0, 1);
            BattleActionRecord action = new BattleActionRecord();
            action.slotListsA.Add(new List<int> { 1, 2 });
            m_Kit.World.Scope.Play(action);
            Listen(unit);
            ComboSkillAction combo = new ComboSkillAction(unit, partner);
            Assert.IsTrue(m_Kit.Start(combo).Finished);
            CollectionAssert.AreEqual(new[] { ((int)EnumSpriteNotifyType.StepActionEnded).ToString() }, m_Heard);
            Assert.IsFalse(unit.targetGroups.ContainsKey(0) && unit.targetGroups[0].Count > 0, "no places were read");
            Assert.AreEqual(new List<int> { 1, 2 }, BattleRecordManager.Find().NextSlotListA(),
                            "the record's places are left for the next reader");
        }

        [Test]
        public void ACombo_IgnoresTheEndOfAnAttackMadeUnderAnotherGroupKey()
        {
            FightSprite unit = Kit().Unit(1, 0);
            GiveCombo(unit);
            FightSprite partner = m_Kit.Unit(0, 1);
            BattleActionRecord action = new BattleActionRecord();
            action.slotListsA.Add(new List<int> { 1, 2 });
            // The counter-strike's own results: both places dodge it.
            action.codeLists.Add(new List<int> { BattleHitMath.Dodged, BattleHitMath.Dodged });
            m_Kit.World.Scope.Play(action);
            unit.GetProperty(BattleUnitKeys.TargetGroupKey).SetValue(1);
            ComboSkillAction combo = new ComboSkillAction(unit, partner);
            ActionWatch watch = m_Kit.Start(combo);
            CollectionAssert.AreEqual(new[] { partner, m_Kit.Unit(0, 2) }, unit.targetGroups[1],
                                      "the record's places on the partner's side");

            unit.GetProperty(BattleUnitKeys.TargetGroupKey).SetValue(2);
            unit.FinishAndNotify3();
            Assert.IsFalse(watch.Finished, "a nested attack's end");
            unit.GetProperty(BattleUnitKeys.TargetGroupKey).SetValue(1);
            unit.FinishAndNotify3();
            Assert.IsTrue(watch.Finished);
            Assert.AreEqual(0, unit.targetGroups[1].Count, "its target group is cleared");
        }

        [Test]
        public void AStoppedCombo_NoLongerHearsItsUnit()
        {
            FightSprite unit = Kit().Unit(1, 0);
            ComboSkillAction combo = new ComboSkillAction(unit, m_Kit.Unit(0, 1));
            ActionWatch watch = new ActionWatch(combo);
            combo.Stop();
            unit.FinishAndNotify3();
            Assert.IsFalse(watch.Finished);
            Assert.AreEqual(EnumActionState.Stopped, combo.State);
        }

        [Test]
        public void APassiveThatCannotRun_EndsInsideItsStart()
        {
            FightSprite unit = Kit().Unit(1, 1);
            PassiveSkillAction passive = new PassiveSkillAction(unit, null, 1);
            Assert.IsTrue(m_Kit.Start(passive).Finished);
            Assert.AreEqual(8, passive.result);
        }

        // ---- small behaviours ----

        [Test]
        public void AFollower_RidesAlongWithItsTarget_AndWithoutOneStaysWhereItIs()
        {
            PresentationKit kit = Kit();
            FollowTarget follower = kit.Keep(new GameObject("follower")).AddComponent<FollowTarget>();
            follower.transform.position = new Vector3(7f, 7f, 7f);
            follower.SetOffset(new Vector3(0f, 2f, 0f));
            follower.SetTarget(null);
            kit.Frame();
            AssertNear(new Vector3(7f, 7f, 7f), follower.transform.position, "no target");

            FightSprite unit = kit.Unit(0, 1);
            follower.SetTarget(unit.GameObject);
            AssertNear(unit.Transform.position + new Vector3(0f, 2f, 0f), follower.transform.position, "at once");
            unit.Transform.position = new Vector3(-3f, 0f, 1f);
            kit.Frame();
            AssertNear(new Vector3(-3f, 2f, 1f), follower.transform.position, "every frame");
        }

        [Test]
        public void ADraggedObject_FollowsThePointerOverItsOwnLevel()
        {
            PresentationKit kit = Kit();
            kit.MainCamera.gameObject.tag = "MainCamera";
            GameObject dragged = kit.Keep(new GameObject("dragged"));
            dragged.transform.position = new Vector3(2f, 1f, 4f);
            MouseDragMover mover = dragged.AddComponent<MouseDragMover>();
            Vector3 pressed = kit.MainCamera.WorldToScreenPoint(dragged.transform.position);
            TestInput.SetMousePosition(pressed.x, pressed.y);
            kit.Frame();
            mover.OnMouseDown();
            TestInput.SetMousePosition(pressed.x + 40f, pressed.y + 30f);
            kit.Frame();
            mover.OnMouseDrag();

            Assert.IsTrue(mover.dragging);
            Assert.AreEqual(1f, dragged.transform.position.y, 1e-4f, "the height is kept");
            Assert.Greater(Vector3.Distance(new Vector3(2f, 1f, 4f), dragged.transform.position), 0.1f, "it moved");
            mover.OnMouseUp();
            Assert.IsFalse(mover.dragging);
        }

        [Test]
        public void AQueuedAction_PutsItsSpriteBackToIdleWhenItEnds()
        {
            FightSprite unit = Kit().Unit(1, 0);
            unit.PlayAnimation("attack", 0f, SpriteAnimator.WrapOnce, false);
            SpriteQueuedAction queued = new SpriteQueuedAction();
            queued.Value = 7;
            unit.AddAction(queued);
            unit.UpdateActions(0.05f);
            queued.Finish();
            Assert.AreEqual(FightSprite.IdleClip, Animator(unit).CurrentClip);
            Assert.IsTrue(queued.Blocking);
        }
    }
}
