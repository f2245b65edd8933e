using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data
{
    // A receiver that writes down what it was handed.
    internal sealed class UnlockTestReceiver : IEffectReceiver
    {
        public readonly List<string> Calls = new List<string>();

        public void ApplyEffect(UnitEffect effect)
        {
            Calls.Add("unit " + Describe(effect));
        }

        public void ApplySideEffect(UnitEffect effect)
        {
            Calls.Add("side " + Describe(effect));
        }

        private static string Describe(UnitEffect effect)
        {
            StatusBlockEffect block = effect as StatusBlockEffect;
            return block != null ? "block " + block.statusId : effect.GetType().Name;
        }
    }

    [TestFixture]
    public class UnlockEntryTests
    {
        private const int Hero = 10019101;
        private PlayerModelWorld m_World;
        private FeatureManager513 m_Manager;

        [SetUp]
        public void LoadTheEntries()
        {
            m_World = new PlayerModelWorld();
            PlayerModelWorld.LoadHeroes(PlayerModelWorld.Hero(Hero, "Grade", "1", "Growth", "10", "BaseAttack", "50",
                                                              "MapJ", "13000010=10,13000020=20,13000030=30"));
            PlayerModelWorld.LoadTable("UnlockEntryPrototype",
                                       "Id=\"13000010\" Attributes=\"100012=5,100011=40\" " +
                                       "Effects=\"StatusBlockEffect,7;ReplaceSkillEffect,1=30015\"",
                                       "Id=\"13000020\" Attributes=\"100012=2.5\"",
                                       "Id=\"13000030\" Attributes=\"100012=100\" Effects=\"StatusBlockEffect,9\"");
            m_Manager = new FeatureManager513();
            m_Manager.Start();
        }

        [TearDown]
        public void PutBack()
        {
            m_Manager.Release();
            m_World.Dispose();
        }

        private static HeroItemData Unit(int advance)
        {
            return new HeroItemData(1, 1, advance, 0, Hero, null);
        }

        // Advance 20 with entries at 10, 20 and 30: three entries in table
        // order, the first two unlocked with their values in group 2 and their
        // effects made; the third keeps no effects.
        [Test]
        public void ANewUnit_UnlocksTheEntriesItsAdvanceReaches()
        {
            HeroItemData unit = Unit(20);
            Assert.AreEqual(new[] { 13000010, 13000020, 13000030 }, unit.unlockEntries.ConvertAll(e => e.entryId));
            Assert.AreEqual(new[] { 10, 20, 30 }, unit.unlockEntries.ConvertAll(e => e.requiredAdvance));
            Assert.AreEqual(new[] { true, true, false }, unit.unlockEntries.ConvertAll(e => e.unlocked));
            Assert.AreEqual(7.5f, unit.GetGroup2Attribute(100012));
            Assert.AreEqual(40f, unit.GetGroup2Attribute(100011));
            Assert.AreEqual(2, unit.unlockEntries[0].effects.Count);
            Assert.IsInstanceOf<ReplaceSkillEffect>(unit.unlockEntries[0].effects[1]);
            CollectionAssert.IsEmpty(unit.unlockEntries[1].effects, "an entry without effect texts adds values only");
            CollectionAssert.IsEmpty(unit.unlockEntries[2].effects);
        }

        // A later advance unlocks only the entries it now reaches; a second
        // refresh adds nothing; a notification without a unit does nothing.
        [Test]
        public void ARefresh_UnlocksTheNewlyReachedEntriesOnce()
        {
            HeroItemData unit = Unit(20);
            unit.advance = 30;
            m_Manager.RefreshUnlockEntries(new Notification("unit", null, unit));
            Assert.AreEqual(107.5f, unit.GetGroup2Attribute(100012));
            Assert.AreEqual(1, unit.unlockEntries[2].effects.Count);
            Assert.AreEqual(2, unit.unlockEntries[0].effects.Count);
            m_Manager.RefreshUnlockEntries(new Notification("unit", null, unit));
            m_Manager.RefreshUnlockEntries(new Notification("unit", null, "no unit"));
            m_Manager.RefreshUnlockEntries(null);
            Assert.AreEqual(107.5f, unit.GetGroup2Attribute(100012));
            Assert.AreEqual(1, unit.unlockEntries[2].effects.Count);
        }

        // The effects of the unlocked entries reach the receiver in entry and
        // text order, each through the operation asked for; locked entries
        // and a missing unit give nothing.
        [Test]
        public void TheApplyOperations_HandTheUnlockedEffectsInOrder()
        {
            UnlockTestReceiver receiver = new UnlockTestReceiver();
            m_Manager.ApplyUnitEffects(receiver, Unit(30));
            m_Manager.ApplySideEffects(receiver, Unit(10));
            m_Manager.ApplyUnitEffects(receiver, Unit(0));
            m_Manager.ApplyUnitEffects(receiver, null);
            CollectionAssert.AreEqual(new[] { "unit block 7", "unit ReplaceSkillEffect", "unit block 9",
                                              "side block 7", "side ReplaceSkillEffect" }, receiver.Calls);
        }

        // A battle unit's info hands the record's effects to the unit: for
        // itself when the unit is set up, for its side when it registers.
        [Test]
        public void ABattleUnitsInfo_HandsTheRecordsEffectsThroughTheManager()
        {
            UnlockTestReceiver receiver = new UnlockTestReceiver();
            BaseUnitInfo info = new BaseUnitInfo();
            info.record = Unit(10);
            info.ApplySkills(receiver);
            info.ApplySkillEffects(receiver);
            info.ApplySkills("no receiver");
            CollectionAssert.AreEqual(new[] { "unit block 7", "unit ReplaceSkillEffect", "side block 7",
                                              "side ReplaceSkillEffect" }, receiver.Calls);
        }

        [Test]
        public void WithoutTheManager_AUnitHasNoEntries()
        {
            m_Manager.Release();
            HeroItemData unit = Unit(30);
            CollectionAssert.IsEmpty(unit.unlockEntries);
            Assert.AreEqual(0f, unit.GetGroup2Attribute(100012));
        }

        // Effect texts come from downloaded tables: a text that names no unit
        // effect, lacks its parameter or does not parse is logged and gives no
        // effect, and no other class is ever made.
        [TestCase("StatusBlockEffect,12", typeof(StatusBlockEffect))]
        [TestCase("SetSidePropertyEffect,100011=0.5", typeof(SetSidePropertyEffect))]
        [TestCase("AddStatusEffect,3", typeof(AddStatusEffect))]
        [TestCase("ReplaceSkillEffect,2=30015=9", typeof(ReplaceSkillEffect))]
        [TestCase("StatusBlockEffect", null)]
        [TestCase("HeroManager,1", null)]
        [TestCase("UnitEffect,1", null)]
        [TestCase("NoSuchEffect,1", null)]
        [TestCase("ReplaceSkillEffect,230015", null)]
        [TestCase("StatusBlockEffect,seven", null)]
        [TestCase("SetSidePropertyEffect,100011=x", null)]
        public void EffectTexts_MakeOnlyUnitEffectsThatParse(string text, System.Type made)
        {
            UnitEffect effect;
            string before, after;
            using (new MainBehaviourScope(true))
            {
                before = LogUtil.ErrorLog;
                effect = FeatureManager513.CreateEffect(text);
                after = LogUtil.ErrorLog;
            }
            if (made == null)
            {
                Assert.IsNull(effect);
                StringAssert.Contains(FeatureManager513.EffectErrorText, after.Substring(before.Length));
            }
            else
            {
                Assert.IsInstanceOf(made, effect);
            }
        }

        // The parameter numbers are read in the invariant culture.
        [Test]
        public void Parameters_ReadTheirNumbers()
        {
            SetSidePropertyEffect side = (SetSidePropertyEffect)FeatureManager513.CreateEffect("SetSidePropertyEffect,100011=12.7");
            Assert.AreEqual(100011, side.propertyId);
            Assert.AreEqual(12.7f, side.value);
            ReplaceSkillEffect skill = (ReplaceSkillEffect)FeatureManager513.CreateEffect("ReplaceSkillEffect,2=30015=9");
            Assert.AreEqual(new[] { 2, 30015 }, new[] { skill.skillSlot, skill.skillId });
        }
    }
}
