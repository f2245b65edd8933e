using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Battle
{
    // A battle scene whose rows and current actor a test sets directly.
    internal sealed class EffectTestScene : BattleScene
    {
        public void SetRows(FightSprite[][] sprites, SpriteBattleData[][] data)
        {
            units = sprites;
            simGrid = data;
        }

        public void SetActor(FightSprite unit)
        {
            currentActor = unit;
        }
    }

    // A status of a type, for sprites and battle data alike.
    internal sealed class EffectTestStatus : ISpriteStatusEffect, IBattleStatusEffect
    {
        public int Type;
        public BaseSprite Owner;

        public int TypeId
        {
            get { return Type; }
        }

        public int Id
        {
            get { return Type; }
        }

        public int Remaining
        {
            get { return 1; }
        }

        public int RecordId
        {
            get { return Type; }
        }

        public void Attach(BaseSprite sprite)
        {
            Owner = sprite;
        }

        public void Attach(SpriteBattleData unit)
        {
        }

        public void Tick()
        {
        }

        public void Release()
        {
        }
    }

    [TestFixture]
    public class UnitEffectTests
    {
        private SkillTestKit m_Kit;

        [SetUp]
        public void MakeKit()
        {
            m_Kit = new SkillTestKit();
        }

        [TearDown]
        public void DropKit()
        {
            UnitEffectHooks.Reset();
            GameMain.Instance.SceneObject = new BaseScene();
            m_Kit.Dispose();
        }

        private static T Effect<T>(string parameter) where T : UnitEffect, new()
        {
            T effect = new T();
            effect.Parse(parameter);
            return effect;
        }

        private static SpriteBattleData Data(int side, int group, object health)
        {
            SpriteBattleData data = new SpriteBattleData();
            data.side = side;
            data.AddProperty(SetSidePropertyEffect.GroupKey, group);
            data.AddProperty(100200, health);
            return data;
        }

        // "2=30015" puts an item of skill 30015 into slot 2 of the sprite,
        // reading slot number 2, and the battle's skill record into slot 2 of
        // the battle data; the receivers call the one operation each.
        [Test]
        public void ReplaceSkill_FillsTheSlotOfEitherTable()
        {
            SkillPrototype skill = m_Kit.Scope.AddSkill(30015, 1, 0);
            ReplaceSkillEffect effect = Effect<ReplaceSkillEffect>("2=30015");
            FightSprite unit = m_Kit.Unit(1, 0);
            unit.ApplyEffect(effect);
            unit.ApplySideEffect(effect);
            Assert.AreEqual(30015, unit.SkillAt(2).skillId);
            Assert.AreEqual(2, unit.SkillAt(2).slot);
            SpriteBattleData data = new SpriteBattleData();
            data.ApplyEffect(effect);
            Assert.AreSame(skill, data.SkillAt(2));
            Assert.AreEqual(3, data.skills.Count);
        }

        [Test]
        public void StatusBlock_AppliedTwice_ListsTheIdTwice()
        {
            StatusBlockEffect effect = Effect<StatusBlockEffect>("41");
            FightSprite unit = m_Kit.Unit(1, 0);
            SpriteBattleData data = new SpriteBattleData();
            for (int i = 0; i < 2; i++)
            {
                unit.ApplyEffect(effect);
                data.ApplyEffect(effect);
            }
            CollectionAssert.AreEqual(new[] { 41, 41 }, unit.BlockedEffectTypes);
            CollectionAssert.AreEqual(new[] { 41, 41 }, data.immunities);
        }

        // The status joins the target through its own add operation: owned
        // by the sprite, refused when its type is blocked; no status record
        // adds nothing.
        [Test]
        public void AddStatus_AddsTheRecordsStatus_UnlessBlocked()
        {
            UnitEffectHooks.CreateStatus = id => new EffectTestStatus { Type = id };
            FightSprite unit = m_Kit.Unit(1, 0);
            unit.ApplyEffect(Effect<AddStatusEffect>("5"));
            unit.ApplyEffect(Effect<StatusBlockEffect>("6"));
            unit.ApplyEffect(Effect<AddStatusEffect>("6"));
            Assert.AreEqual(1, unit.Effects.Count);
            Assert.AreSame(unit, ((EffectTestStatus)unit.Effects[0]).Owner);
            SpriteBattleData data = new SpriteBattleData();
            data.ApplyEffect(Effect<AddStatusEffect>("5"));
            Assert.AreEqual(5, data.Effects[0].Id);
            UnitEffectHooks.CreateStatus = null;
            data.ApplyEffect(Effect<AddStatusEffect>("8"));
            Assert.AreEqual(1, data.Effects.Count);
        }

        // "100200=12.7" on every ally of the same group, the target included:
        // int properties take 12, float ones 12.7; other groups, the other
        // side and other property types stay.
        [Test]
        public void SideProperty_SetsTheAlliesOfTheSameGroup()
        {
            const int key = 100200;
            FightSprite target = m_Kit.Unit(1, 0), intAlly = m_Kit.Unit(1, 1), other = m_Kit.Unit(1, 2),
                        enemy = m_Kit.Unit(0, 0), textAlly = m_Kit.Unit(1, 3);
            foreach (FightSprite unit in new[] { target, intAlly, textAlly, enemy })
                unit.GetProperty(SetSidePropertyEffect.GroupKey).SetValue(7);
            other.GetProperty(SetSidePropertyEffect.GroupKey).SetValue(8);
            target.AddProperty(key, 1f);
            intAlly.AddProperty(key, 1);
            textAlly.AddProperty(key, "text");
            other.AddProperty(key, 1f);
            enemy.AddProperty(key, 1f);
            SpriteBattleData dataTarget = Data(1, 7, 1f), dataAlly = Data(1, 7, 1), dataOther = Data(1, 8, 1f),
                             dataEnemy = Data(0, 7, 1f);
            EffectTestScene scene = new EffectTestScene();
            scene.SetRows(new[] { new[] { enemy, null }, new[] { target, null, intAlly, other, textAlly } },
                          new[] { new[] { dataEnemy }, new[] { dataTarget, null, dataAlly, dataOther } });
            GameMain.Instance.SceneObject = scene;

            SetSidePropertyEffect effect = Effect<SetSidePropertyEffect>(key + "=12.7");
            target.ApplySideEffect(effect);
            target.ApplyEffect(effect);
            dataTarget.ApplySideEffect(effect);

            Assert.AreEqual(new object[] { 12.7f, 12, "text", 1f, 1f },
                            new[] { target.GetProperty(key).Value, intAlly.GetProperty(key).Value,
                                    textAlly.GetProperty(key).Value, other.GetProperty(key).Value,
                                    enemy.GetProperty(key).Value });
            Assert.AreEqual(new object[] { 12.7f, 12, 1f, 1f },
                            new[] { dataTarget.GetProperty(key).Value, dataAlly.GetProperty(key).Value,
                                    dataOther.GetProperty(key).Value, dataEnemy.GetProperty(key).Value });
        }

        [Test]
        public void SideProperty_DoesNothingOutsideABattleScene()
        {
            FightSprite target = m_Kit.Unit(1, 0);
            float before = (float)target.GetProperty(100011).Value;
            target.ApplySideEffect(Effect<SetSidePropertyEffect>("100011=12.7"));
            new SpriteBattleData().ApplySideEffect(Effect<SetSidePropertyEffect>("100011=12.7"));
            Assert.AreEqual(before, target.GetProperty(100011).Value);
        }

        [TestCase("12")]
        [TestCase("a=b")]
        public void APairWithoutANumberOrEqualsSign_IsAConfigurationError(string text)
        {
            Assert.Throws<System.FormatException>(() => Effect<ReplaceSkillEffect>(text));
        }
    }
}
