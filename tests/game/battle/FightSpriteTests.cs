using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The two sides of units on the ground, by side and place, in a battle
    // scene that is not started; a unit set into it before its start finds
    // the others through the scene.
    internal class TestSceneView
    {
        public readonly BattleScene Scene = new BattleScene();
        public readonly FightSprite[][] Sides;

        public TestSceneView()
        {
            Sides = Scene.GetUnits();
            Sides[0] = new FightSprite[BattleScene.Positions];
            Sides[1] = new FightSprite[BattleScene.Positions];
        }

        public void Enter(FightSprite unit)
        {
            unit.SetScene(Scene);
        }
    }

    internal class TickedEffect : ISpriteStatusEffect
    {
        public int TypeId { get; set; }
        public int Remaining { get; set; }
        public int Releases;
        public System.Action OnRelease;

        public void Attach(BaseSprite sprite)
        {
        }

        public void Tick()
        {
            Remaining--;
        }

        public void Release()
        {
            Releases++;
            if (OnRelease != null)
                OnRelease();
        }
    }

    [TestFixture]
    public class FightSpriteTests
    {
        private const int Plain = 1, Energy = 2, Third = 3, Triple = 4, Passive = 5, Skip = 6;
        private BattleTestScope m_Scope;
        private TestSceneView m_View;
        private List<GameObject> m_Models;

        [SetUp]
        public void MakeScope()
        {
            TestLog.Clear();
            m_Scope = new BattleTestScope();
            m_View = new TestSceneView();
            m_Models = new List<GameObject>();
            BattleHooks.LoadModel = info =>
            {
                GameObject model = new GameObject("unit" + info.index);
                SpriteAnimator animator = model.AddComponent<SpriteAnimator>();
                animator.ClipPlayer = new FakeClipPlayer().With(FightSprite.IdleClip, 1f).With(FightSprite.DyingClip, 0.2f);
                m_Models.Add(model);
                return model;
            };
            // The unit's effects are pooled world effects of these names.
            EffectSpawner.Destroy();
            TestPrefabs.Register(FightSprite.EnergyEffect, TestPrefabs.New(FightSprite.EnergyEffect));
            TestPrefabs.Register(FightSprite.DeathEffect, TestPrefabs.New(FightSprite.DeathEffect));
            m_Scope.AddSkill(Plain, 1, 0);
            m_Scope.AddSkill(Energy, 1, 1);
            m_Scope.AddSkill(Third, 1, 0);
            m_Scope.AddSkill(Triple, 1, 0, 0, 0);
            m_Scope.AddSkill(Passive, 1, 4);
            m_Scope.AddSkill(Skip, 1, 0, 0);
        }

        [TearDown]
        public void DropScope()
        {
            foreach (GameObject effect in SpawnedEffects())
                Object.DestroyImmediate(effect);
            EffectSpawner.Destroy();
            m_Scope.Dispose();
            foreach (GameObject model in m_Models)
                if (model != null)
                    Object.DestroyImmediate(model);
        }

        // The effects the spawner started and that are still there.
        private static List<GameObject> SpawnedEffects()
        {
            List<GameObject> spawned = new List<GameObject>();
            int count = EffectSpawner.Instance.RegisteredCount;
            for (int id = EffectSpawner.FirstIdBase + 1; id <= EffectSpawner.FirstIdBase + count; id++)
            {
                EffectAI runner = EffectSpawner.Instance.GetRunner(id);
                if (runner != null)
                    spawned.Add(runner.gameObject);
            }
            return spawned;
        }

        private static List<string> SpawnedEffectNames()
        {
            List<string> names = new List<string>();
            foreach (GameObject effect in SpawnedEffects())
                names.Add(effect.name.Replace("(Clone)", ""));
            return names;
        }

        private FightSprite Unit(int side, int index, int kind, params int[] skills)
        {
            TableUnitInfo info = BattleTestScope.Info(side, index, BattleTestScope.Hero(300 + index, skills));
            info.Kind = kind;
            FightSprite unit = new FightSprite();
            unit.unitInfo = info;
            m_View.Enter(unit);
            unit.Start();
            m_View.Sides[side][index] = unit;
            return unit;
        }

        private static List<EnumSpriteNotifyType> Listen(FightSprite unit)
        {
            List<EnumSpriteNotifyType> seen = new List<EnumSpriteNotifyType>();
            unit.SpriteNotify += (s, type, data) =>
            {
                if (type != EnumSpriteNotifyType.ClipFinished)
                    seen.Add(type);
            };
            return seen;
        }

        // Every step targets the enemy at place 0.
        private static BattleTurnCommand Command(int steps)
        {
            BattleTurnCommand command = new BattleTurnCommand();
            for (int i = 0; i < steps; i++)
                command.AddStep(new List<int> { 0 }, new List<int> { 0 });
            return command;
        }

        [Test]
        public void Init_FillsTheUnitFromItsInfo()
        {
            FightSprite unit = Unit(1, 2, 1, Plain, Energy, Third);
            Assert.AreEqual("unit302", unit.GetProperty(BaseSprite.NameKey).Value);
            Assert.AreEqual(1, unit.GetProperty(BattleUnitKeys.Side).Value);
            Assert.AreEqual(1000f, unit.GetProperty(BattleUnitKeys.MaxHealth).Value);
            Assert.AreEqual(100f, unit.GetProperty(BattleUnitKeys.Attack).Value);
            Assert.AreEqual(2, unit.GetProperty(100097).Value);
            Assert.AreEqual(7, unit.skills.Count, "three record skills, two empty slots, two side-bonus slots");
            Assert.AreEqual(1, unit.skills[1].slot);
            Assert.AreEqual(FightSprite.IdleClip, unit.CurrentClip);
            Assert.AreEqual(0, unit.GetLifeState());
            Assert.AreSame(m_View.Scene, unit.battleScene);
            Assert.AreEqual(5, Unit(0, 0, 0, Plain, Energy, Third).skills.Count);
        }

        [TestCase(1.6f, 2)]
        [TestCase(4.9f, 4)]
        public void TheStartingEnergy_FollowsTheAttribute(float attribute, int energy)
        {
            TableUnitInfo info = BattleTestScope.Info(1, 0, BattleTestScope.Hero(1, Plain));
            info.Set(100030, attribute);
            FightSprite unit = new FightSprite();
            unit.unitInfo = info;
            unit.Start();
            Assert.AreEqual(energy, unit.Energy);
        }

        [Test]
        public void Health_KeepsOne_DropsEffects_AndNeverPassesTheMaximum()
        {
            FightSprite unit = Unit(1, 0, 0, Plain);
            TickedEffect effect = new TickedEffect { TypeId = 3, Remaining = 2 };
            unit.AddEffect(effect);
            unit.GetProperty(BattleUnitKeys.KeepsOneHealth).SetValueSilently(1);
            List<object> changes = new List<object>();
            unit.PropertyChanged += (s, key, oldValue, newValue) => changes.Add(key);
            unit.GetProperty(BattleUnitKeys.Health).SetValue(-30f);
            Assert.AreEqual(1.0f, unit.Health);
            Assert.AreEqual(1, effect.Releases);
            Assert.AreEqual(0, unit.Effects.Count);
            unit.GetProperty(BattleUnitKeys.Health).SetValue(2000f);
            Assert.AreEqual(1000f, unit.Health);
            Assert.AreEqual(2, changes.Count, "corrections raise no second notice");
        }

        // The health after each kind of change, with the maximum at 1000:
        // a fall releases the effects, and one of them may store a health
        // without a notification, which the clamp must see.
        [TestCase(600f, 0, float.NaN, 600f, 0, TestName = "a health in range stays")]
        [TestCase(2000f, 0, float.NaN, 1000f, 0, TestName = "a health above the maximum is clamped")]
        [TestCase(-30f, 1, float.NaN, 1f, 1, TestName = "a fall kept at one")]
        [TestCase(-30f, 0, float.NaN, -30f, 1, TestName = "a fall")]
        [TestCase(-30f, 0, 5000f, 1000f, 1, TestName = "a fall whose released effect stores above the maximum")]
        [TestCase(-30f, 1, 400f, 400f, 1, TestName = "a fall kept at one whose released effect stores in range")]
        public void AHealthChange_IsCheckedAgainstTheHealthAsItStands(float written, int keepsOne, float storedOnRelease,
                                                                     float expected, int releases)
        {
            FightSprite unit = Unit(1, 0, 0, Plain);
            PropertyItem health = unit.GetProperty(BattleUnitKeys.Health);
            TickedEffect effect = new TickedEffect { TypeId = 3, Remaining = 2 };
            if (!float.IsNaN(storedOnRelease))
                effect.OnRelease = () => health.SetValueSilently(storedOnRelease);
            unit.AddEffect(effect);
            unit.GetProperty(BattleUnitKeys.KeepsOneHealth).SetValueSilently(keepsOne);
            health.SetValue(written);
            Assert.AreEqual(expected, unit.Health);
            Assert.AreEqual(expected, (float)health.Value);
            Assert.AreEqual(releases, effect.Releases);
        }

        [Test]
        public void TheEnergyEffect_StartsOnceFromFour_AndGoesBelow()
        {
            FightSprite unit = Unit(1, 0, 0, Plain);
            PropertyItem energy = unit.GetProperty(BattleUnitKeys.Energy);
            energy.SetValue(3);
            energy.SetValue(4);
            energy.SetValue(6);
            Assert.AreEqual(new List<string> { FightSprite.EnergyEffect }, SpawnedEffectNames());
            Assert.IsNotNull(unit.energyEffect);
            Assert.AreSame(unit.GameObject.transform, unit.energyEffect.transform.parent, "the glow rides on the model");
            energy.SetValue(-2);
            Assert.AreEqual(0, unit.Energy);
            Assert.IsNull(unit.energyEffect);
        }

        [Test]
        public void ADyingUnit_DiesAfterItsDelayPlusTheDyingClip()
        {
            FightSprite unit = Unit(0, 0, 0, Plain);
            List<EnumSpriteNotifyType> seen = Listen(unit);
            unit.SetLifeState(1);
            Assert.IsTrue(unit.IsDefeated());
            for (int i = 0; i < 3; i++)
                unit.OnUpdate(0.25f);
            Assert.AreEqual(1, unit.GetLifeState(), "0.75 s of 1.0 s");
            unit.OnUpdate(0.25f);
            Assert.AreEqual(2, unit.GetLifeState());
            Assert.AreEqual(new List<EnumSpriteNotifyType> { EnumSpriteNotifyType.Died }, seen);
            Assert.Contains(FightSprite.DeathEffect, SpawnedEffectNames());
        }

        // The skill action ends each step at once.
        private void FinishStepsAtOnce()
        {
            m_Scope.OnStart = (skill, caster, targets) =>
            {
                caster.OnStepFinished();
                return skill;
            };
        }

        [TestCase(4, 0, 0, Energy, 0)]
        [TestCase(7, 1, 0, Plain, 7)]
        [TestCase(3, 0, 0, Plain, 3)]
        public void TheSkillChoice_FollowsEnergyAndLocks(int energy, int noSlot1, int noSlot0, int expectedSkill,
                                                       int energyAfter)
        {
            FightSprite unit = Unit(1, 0, 0, Plain, Energy, Third);
            Unit(0, 0, 0, Plain);
            unit.GetProperty(BattleUnitKeys.Energy).SetValueSilently(energy);
            unit.GetProperty(BattleUnitKeys.NoSlot1).SetValueSilently(noSlot1);
            unit.GetProperty(BattleUnitKeys.NoSlot0).SetValueSilently(noSlot0);
            unit.TakeTurn(Command(1));
            Assert.AreEqual(new List<string> { expectedSkill + ":0:1" }, m_Scope.Started);
            Assert.AreEqual(energyAfter, unit.Energy);
        }

        [Test]
        public void ALostTurn_TicksTheEffects_AndEndsWithoutASkill()
        {
            FightSprite unit = Unit(1, 0, 0, Plain);
            TickedEffect effect = new TickedEffect { TypeId = 3, Remaining = 1 };
            unit.AddEffect(effect);
            unit.GetProperty(BattleUnitKeys.LosesTurn).SetValueSilently(1);
            List<EnumSpriteNotifyType> seen = Listen(unit);
            unit.TakeTurn(Command(1));
            Assert.IsEmpty(m_Scope.Started);
            Assert.AreEqual(1, effect.Releases);
            Assert.AreEqual(new List<EnumSpriteNotifyType> { EnumSpriteNotifyType.TurnOver }, seen);
        }

        [Test]
        public void AThreeStepSkill_StartsThreeTimes_AndEndsTheTurnOnce()
        {
            FightSprite unit = Unit(1, 0, 0, Triple);
            Unit(0, 0, 0, Plain);
            FinishStepsAtOnce();
            List<EnumSpriteNotifyType> seen = Listen(unit);
            int before = BattleSettings.Instance.ActionCount;
            unit.TakeTurn(Command(3));
            Assert.AreEqual(new List<string> { Triple + ":0:1", Triple + ":1:1", Triple + ":2:1" }, m_Scope.Started);
            Assert.AreEqual(new List<EnumSpriteNotifyType> { EnumSpriteNotifyType.TurnOver }, seen);
            Assert.AreEqual(before + 3, BattleSettings.Instance.ActionCount);
            Assert.IsEmpty(unit.targets);
        }

        [Test]
        public void AStepWithoutTargets_StartsNoAction()
        {
            FightSprite unit = Unit(1, 0, 0, Skip);
            Unit(0, 0, 0, Plain);
            FinishStepsAtOnce();
            BattleTurnCommand command = new BattleTurnCommand();
            command.AddStep(new List<int> { -1 }, new List<int> { 3 });
            command.AddStep(new List<int> { 0 }, new List<int> { 0 });
            unit.TakeTurn(command);
            Assert.AreEqual(new List<string> { Skip + ":1:1" }, m_Scope.Started);
        }

        [Test]
        public void AnInterruptDuringAStep_StopsTheChain_WithoutTurnOver()
        {
            FightSprite unit = Unit(1, 0, 0, Triple);
            Unit(0, 0, 0, Plain);
            m_Scope.Skills[Triple].NumberA = SkillSteps.Channelled;
            List<EnumSpriteNotifyType> seen = Listen(unit);
            unit.TakeTurn(Command(3));
            Assert.AreEqual(1, m_Scope.Started.Count);
            unit.Interrupt(this);
            Assert.AreEqual(1, m_Scope.Stopped.Count, "the channelled action stops");
            unit.OnStepFinished();
            Assert.AreEqual(1, m_Scope.Started.Count);
            Assert.IsEmpty(seen);
            Assert.IsFalse(unit.interrupted);
        }

        [Test]
        public void PassiveTriggers_ReturnTheSlotOrEight()
        {
            FightSprite unit = Unit(1, 0, 0, Plain, Energy, Third);
            Unit(0, 0, 0, Plain);
            unit.skills[3] = SkillItem.Create(Passive);
            List<EnumSpriteNotifyType> seen = Listen(unit);
            Assert.IsFalse(unit.CanTriggerPassive(2));
            Assert.AreEqual(8, unit.TriggerPassive(2));
            Assert.AreEqual(new List<EnumSpriteNotifyType> { EnumSpriteNotifyType.PassiveEnded }, seen);

            BattleActionRecord passive = new BattleActionRecord();
            passive.slotListsB.Add(new List<int> { 0 });
            passive.sideGroups.Add(new List<int> { 0 });
            m_Scope.Play(passive);
            Assert.IsTrue(unit.CanTriggerPassive(5));
            Assert.AreEqual(3, unit.TriggerPassive(5));
            Assert.AreEqual(new List<string> { Passive + ":0:1" }, m_Scope.Started);
            Assert.AreEqual(0, unit.GetProperty(BattleUnitKeys.Slot3Uses).Value);
            Assert.AreEqual(8, unit.TriggerPassive(0), "used up");
        }

        [Test]
        public void ASlotFourPassiveWithTheNoTargetEntry_EndsWithEight()
        {
            FightSprite unit = Unit(1, 0, 0, Plain, Energy, Third);
            unit.skills[4] = SkillItem.Create(Passive);
            unit.GetProperty(BattleUnitKeys.Health).SetValueSilently(0f);
            BattleActionRecord passive = new BattleActionRecord();
            passive.slotListsB.Add(new List<int> { -1 });
            passive.sideGroups.Add(new List<int> { 3 });
            m_Scope.Play(passive);
            List<EnumSpriteNotifyType> seen = Listen(unit);
            Assert.AreEqual(8, unit.TriggerPassive(0));
            Assert.IsEmpty(m_Scope.Started);
            Assert.AreEqual(new List<EnumSpriteNotifyType> { EnumSpriteNotifyType.PassiveEnded }, seen);
            Assert.AreEqual(0, unit.GetProperty(BattleUnitKeys.Slot4Uses).Value);
        }
    }
}
