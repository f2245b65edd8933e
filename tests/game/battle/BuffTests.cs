using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // A battle scene whose acting units a test chooses.
    internal sealed class ActingScene : BattleScene
    {
        public void Acting(SpriteBattleData data, FightSprite sprite)
        {
            simActor = data;
            currentActor = sprite;
        }
    }

    // Buffs on computed units and on units on the ground: made from their
    // records, attached by their owner, ticked a round at a time; the
    // damaging kind counts its damage and shows it in the battle window, the
    // overriding kind puts the attribute back. The window bench gives the
    // ground its battle window and the popups their prefabs.
    [TestFixture]
    public class BuffTests
    {
        private WindowBench m_Bench;
        private BattleTestScope m_Scope;
        private readonly StoreRecords m_Records = new StoreRecords();
        private readonly List<GameObject> m_Models = new List<GameObject>();
        private TestBattleDriver m_Grid;
        private ActingScene m_Scene;
        private BaseScene m_KeptScene;

        [SetUp]
        public void MakeBench()
        {
            m_Bench = new WindowBench();
            m_Scope = new BattleTestScope();
            m_Grid = new TestBattleDriver();
            m_Scene = new ActingScene();
            m_KeptScene = GameMain.Instance.SceneObject;
            GameMain.Instance.SceneObject = m_Scene;
            BattleHooks.LoadModel = info =>
            {
                GameObject model = new GameObject("unit" + info.side + info.index);
                m_Models.Add(model);
                return model;
            };
        }

        [TearDown]
        public void DropBench()
        {
            GameMain.Instance.SceneObject = m_KeptScene;
            m_Records.Dispose();
            m_Scope.Dispose();
            foreach (GameObject model in m_Models)
                Object.DestroyImmediate(model);
            m_Bench.Dispose();
        }

        private EffectPrototype Record(int id, string buffClass, string value, int rounds, string prefab)
        {
            EffectPrototype record = new EffectPrototype();
            record.Parse(StoreRecords.Node("<R ClassType=\"" + buffClass + "\" CaptionM=\"" + value + "\" OptionL=\"" +
                                           rounds + "\" Type=\"" + (id % 100) + "\"" +
                                           (prefab != null ? " CaptionN=\"" + prefab + "\"" : "") + "/>"));
            record.Id = id;
            record.Grade = 4;
            m_Records.Add(record);
            return record;
        }

        private SpriteBattleData Data(int side, int index)
        {
            SpriteBattleData unit = new SpriteBattleData();
            TableUnitInfo info = BattleTestScope.Info(side, index, BattleTestScope.Hero(300 + side * 10 + index));
            unit.Init(info, m_Grid.Sides);
            m_Grid.Place(unit);
            return unit;
        }

        private FightSprite Sprite(int side, int index)
        {
            FightSprite unit = new FightSprite();
            unit.unitInfo = BattleTestScope.Info(side, index, BattleTestScope.Hero(300 + side * 10 + index));
            unit.SetScene(m_Scene);
            unit.Start();
            m_Scene.GetUnits()[side] = m_Scene.GetUnits()[side] ?? new FightSprite[BattleScene.Positions];
            m_Scene.GetUnits()[side][index] = unit;
            return unit;
        }

        // attribute id, value text -> attribute, int, float, percent.
        [TestCase("100012,0.25", 100012, 0, 0.25f, 0f)]
        [TestCase("100011,30", 100011, 30, 0f, 0f)]
        [TestCase("100020,%15", 100020, 0, 0f, 15f)]
        [TestCase("", 0, 0, 0f, 0f)]
        [TestCase("abc,5", 0, 5, 0f, 0f)]
        [TestCase("100013,x", 100013, 0, 0f, 0f)]
        public void TheEffectValue_GivesTheAttributeAndItsValueOfTheRightKind(string value, int attribute, int intValue,
                                                                              float floatValue, float percent)
        {
            Buff buff = Buff.Create(Record(40001, "Buff", value, 3, null).Id);
            Assert.AreEqual(new object[] { attribute, intValue, floatValue, percent, 3, 1, 4 },
                            new object[] { buff.attributeId, buff.intValue, buff.floatValue, buff.percent,
                                           buff.GetRounds(), buff.kind, buff.GetPrototypeQuality() });
            Assert.IsNull(buff.GetOwner(), "made detached");
        }

        [Test]
        public void ARecordOfAnotherClass_MakesNoBuff()
        {
            Assert.IsNull(Buff.Create(40099), "no record");
            Record(40002, "NoSuchBuff", "", 1, null);
            Assert.IsNull(Buff.Create(40002));
        }

        private static int TicksUntilReleased(SpriteBattleData unit)
        {
            int ticks = 0;
            while (unit.Effects.Count > 0 && ticks < 10)
            {
                unit.EndTurn();
                ticks++;
            }
            return ticks;
        }

        // A buff put on the unit whose turn it is gets one more round, so that
        // the tick at the end of that turn does not count.
        [Test]
        public void TheActingUnitsBuff_LastsOneMoreTick()
        {
            Record(40003, "AttributeOverrideBuff", "100021,1", 2, null);
            SpriteBattleData acting = Data(1, 0), other = Data(1, 1);
            m_Scene.Acting(acting, null);
            acting.AddEffect(Buff.Create(40003));
            other.AddEffect(Buff.Create(40003));
            Assert.AreEqual(3, TicksUntilReleased(acting));
            Assert.AreEqual(2, TicksUntilReleased(other));
        }

        [Test]
        public void AUnitHoldsOneBuffAKind_AndRefusesTheKindsItIsImmuneTo()
        {
            Record(40004, "Buff", "", 2, null);
            SpriteBattleData unit = Data(0, 0);
            Buff first = Buff.Create(40004), second = Buff.Create(40004);
            unit.AddEffect(first);
            unit.AddEffect(second);
            Assert.IsNull(first.GetOwner(), "the first was released");
            Assert.AreSame(unit, second.GetOwner());
            Assert.AreEqual(1, unit.Effects.Count);
            unit.immunities.Add(4);
            Buff third = Buff.Create(40004);
            unit.AddEffect(third);
            Assert.IsNull(third.GetOwner(), "refused");
        }

        // The percentage formula of the unit that applied it: 12 % of an
        // attack of 100, plus the source's 10004 (10.3), minus the owner's
        // 10005 (10), is 12.3; the ground shows it as -12.
        [Test]
        public void DamageOverTime_HurtsWhileTheOtherSideStands_AndCountsDownEitherWay()
        {
            Record(40005, "DamageOverTimeBuff", "10004,12", 3, null);
            SpriteBattleData owner = Data(0, 0), source = Data(1, 0);
            source.GetProperty(10004).SetValueSilently(10.3f);
            DamageOverTimeBuff buff = (DamageOverTimeBuff)Buff.Create(40005);
            buff.source = source;
            owner.AddEffect(buff);
            owner.EndTurn();
            Assert.AreEqual(1000f - 12.3f, owner.Health, 1e-3f);
            Assert.AreEqual(2, buff.GetRounds());

            source.GetProperty(BattleUnitKeys.Health).SetValue(0f);
            owner.EndTurn();
            Assert.AreEqual(1000f - 12.3f, owner.Health, 1e-3f, "nobody left on the other side: no damage");
            Assert.AreEqual(1, buff.GetRounds());
        }

        [Test]
        public void DamageOverTime_OnTheGround_ShowsTheRoundedUpNumberInTheBattleWindow()
        {
            m_Bench.RegisterPart(EffectSpawner.NumberPrefabPath);
            m_Bench.RegisterRecording(EnumUIType.Window23);
            m_Bench.Open<BaseWindow>(EnumUIType.Window23, null);
            m_Bench.Frame();
            Record(40006, "DamageOverTimeBuff", "10004,12", 2, null);
            FightSprite owner = Sprite(0, 0), source = Sprite(1, 0);
            source.GetProperty(10004).SetValueSilently(10.3f);
            DamageOverTimeBuff buff = (DamageOverTimeBuff)Buff.Create(40006);
            buff.source = source;
            owner.AddEffect(buff);
            owner.TickEffects();
            Assert.AreEqual(1000f - 12.3f, owner.Health, 1e-3f);
            FloatingBattleNumber shown = (FloatingBattleNumber)Object.FindObjectOfType(typeof(FloatingBattleNumber));
            Assert.IsNotNull(shown, "a number was shown");
            Assert.AreEqual(-12, shown.value);
        }

        // A unit effect that adds a status makes it from the status record:
        // the record's buff class joins the computed unit and the unit on
        // the ground, owned by each; an id with no record adds nothing.
        [Test]
        public void AStatusEffect_AddsTheBuffItsRecordNames()
        {
            Record(40009, "AttributeOverrideBuff", "100011,30", 2, null);
            AddStatusEffect status = new AddStatusEffect();
            status.Parse("40009");
            SpriteBattleData data = Data(1, 2);
            data.ApplyEffect(status);
            FightSprite sprite = Sprite(0, 1);
            sprite.ApplyEffect(status);
            Buff computed = data.Effects[0] as Buff;
            Buff ground = sprite.Effects[0] as Buff;
            Assert.IsInstanceOf<AttributeOverrideBuff>(computed);
            Assert.AreEqual(new object[] { data, 30f, 2 },
                            new object[] { computed.GetOwner(), data.GetFloat(100011), computed.GetRounds() });
            Assert.IsInstanceOf<AttributeOverrideBuff>(ground);
            Assert.AreSame(sprite, ground.GetOwner());
            Assert.AreNotSame(computed, ground, "each target its own buff");
            AddStatusEffect missing = new AddStatusEffect();
            missing.Parse("40098");
            data.ApplyEffect(missing);
            Assert.AreEqual(1, data.Effects.Count);
        }

        // The attribute is held at the buff's value while it lasts, and put
        // back as it was when the buff came, whatever changed it since; a
        // float attribute keeps its kind.
        [TestCase("100013,1.5", 100013, 1.5f)]
        [TestCase("100011,30", 100011, 30f)]
        public void AnOverride_HoldsTheAttribute_AndPutsTheOldValueBack(string value, int attribute, float held)
        {
            Record(40007, "AttributeOverrideBuff", value, 2, null);
            SpriteBattleData unit = Data(1, 2);
            object before = unit.GetProperty(attribute).Value;
            Buff buff = Buff.Create(40007);
            unit.AddEffect(buff);
            Assert.AreEqual(held, unit.GetFloat(attribute), "held");
            unit.GetProperty(attribute).SetValue(77f);
            unit.RemoveEffect(buff);
            Assert.AreEqual(before, unit.GetProperty(attribute).Value, "put back");
        }

        // On the ground the buff's effect hangs at the unit's mount point and
        // goes with the buff.
        [Test]
        public void TheBuffsEffect_HangsAtTheMountPoint_AndGoesWithTheBuff()
        {
            TestPrefabs.Register("Effects/Burn", TestPrefabs.New("Effects/Burn"));
            Record(40008, "DamageOverTimeBuff", "10004,1", 2, "Effects/Burn");
            FightSprite owner = Sprite(0, 1);
            owner.mountObject1 = new GameObject("Mount1");
            m_Models.Add(owner.mountObject1);
            EffectPrototype record = PrototypeManager.Instance.GetPrototype<EffectPrototype>(40008);
            record.OptionM = 1;
            DamageOverTimeBuff buff = (DamageOverTimeBuff)Buff.Create(40008);
            owner.AddEffect(buff);
            Assert.IsNotNull(buff.effectObject);
            Assert.AreSame(owner.mountObject1.transform, buff.effectObject.transform.parent);
            Assert.AreEqual(Vector3.zero, buff.effectObject.transform.localPosition);
            owner.RemoveEffect(buff);
            Assert.IsNull(buff.effectObject);
        }

        // The strikes' numbers and hit labels, with no test listening, are
        // the effect spawner's popups in the battle window.
        [Test]
        public void AStrikesHeal_AndADodge_ShowTheirPopupsInTheBattleWindow()
        {
            m_Bench.RegisterPart(EffectSpawner.NumberPrefabPath);
            m_Bench.RegisterPart(EffectSpawner.LabelPrefabPath);
            m_Bench.RegisterRecording(EnumUIType.Window23);
            m_Bench.Open<BaseWindow>(EnumUIType.Window23, null);
            m_Bench.Frame();
            BaseWindow host = UIManager.Instance.GetWindow<BaseWindow>(EnumUIType.Window23);
            FightSprite caster = Sprite(1, 0), healed = Sprite(1, 1), dodging = Sprite(0, 0);
            SkillPrototype record = new SkillPrototype();
            record.Id = 40100;
            record.Times.Add(1);
            record.DamageTypes.Add((EnumDamageType)StrikeAction.LevelHeal);
            record.ValueList.Add(0);
            PrototypeManager.Instance.RecordsById[record.Id] = record;
            StrikeHooks.Damage = (from, to, roll, levelType) => roll;
            try
            {
                BattleActionRecord played = new BattleActionRecord();
                played.codeLists.Add(new List<int> { StrikeAction.Normal, StrikeAction.Dodge });
                played.values.Add(40f);
                m_Scope.Play(played);
                StrikeAction strike = (StrikeAction)SkillTestKit.Entry("StrikeAction", "ActionParamA=\"1\"").CreateAction();
                strike.SetTargets(caster, new List<FightSprite> { healed, dodging }, new SkillItem(record.Id));
                strike.Start();
            }
            finally
            {
                StrikeHooks.Reset();
                PrototypeManager.Instance.RecordsById.Remove(record.Id);
            }
            FloatingBattleNumber number = host.GetComponentInChildren<FloatingBattleNumber>();
            Assert.IsNull(number, "the popup's own object stays outside the window");
            Object[] numbers = Object.FindObjectsOfType(typeof(FloatingBattleNumber));
            Object[] labels = Object.FindObjectsOfType(typeof(FloatingLabel));
            Assert.AreEqual(1, numbers.Length);
            FloatingBattleNumber shown = (FloatingBattleNumber)numbers[0];
            Assert.AreEqual(40, shown.value);
            Assert.AreSame(healed.GameObject, shown.target);
            Assert.AreEqual(1, labels.Length);
            FloatingLabel label = (FloatingLabel)labels[0];
            Assert.AreEqual(StrikeAction.DodgeEffect, label.content);
            Assert.AreSame(host.gameObject, label.popupRoot.transform.parent.gameObject);
        }
    }
}
