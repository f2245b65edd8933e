using System;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Config
{
    internal class BonusUnit : ILevelBonusUnit
    {
        public HeroPrototype Hero { get; set; }
        public int Level { get; set; }
    }

    public class RecordingAction : IActionEntryInit
    {
        public ActionEntry Entry;

        public void Init(ActionEntry entry)
        {
            Entry = entry;
        }
    }

    internal class FixedClasses : IActionClassSource
    {
        public Dictionary<string, Type> Classes = new Dictionary<string, Type>();

        public Type FindClass(string key)
        {
            Type type;
            return Classes.TryGetValue(key, out type) ? type : null;
        }
    }

    internal class PlacedUnit : IPlacedUnit
    {
        public Vector3 Position { get; set; }
        public int RecordId = -1;
        public int ValueA { get; set; }
        public int ValueB { get; set; }
        public int DerivedValue { get; set; }
        public bool Cleared;

        public void SetRecordId(int id) { RecordId = id; }
        public void ClearReference() { Cleared = true; }
    }

    internal class PlacementTarget : IPlacementTarget
    {
        public readonly List<List<IPlacedUnit>> Groups = new List<List<IPlacedUnit>>();
        public string Text;

        public IPlacedUnit CreateUnit() { return new PlacedUnit(); }
        public void AddGroup(List<IPlacedUnit> units) { Groups.Add(units); }
        public string SceneText { set { Text = value; } }
    }

    [TestFixture]
    public class UnitActionRecordTests
    {
        private MainBehaviourScope m_Main;

        private static PrototypeManager Store
        {
            get { return PrototypeManager.Instance; }
        }

        [SetUp]
        public void InstallTheSampleSet()
        {
            m_Main = new MainBehaviourScope(true);
            RecordTables.InstallSecondShare();
            TestLog.Clear();
        }

        [TearDown]
        public void DestroyIt()
        {
            ActionEntry.ClassSource = null;
            m_Main.Dispose();
        }

        [Test]
        public void HeroAttributes_ReadTheHeroSetWithTheModelTextWhole()
        {
            HeroAttributesPrototype record = Store.GetPrototype<HeroAttributesPrototype>(12010001);
            Assert.AreEqual("knight,knight_alt", record.ModelNames);
            CollectionAssert.AreEqual(new[] { 0, 7, 0 }, record.SkillIds);
            Assert.AreEqual(501, record.AltKey);
            Assert.AreEqual(500f, record.BaseHp);
            Assert.AreEqual(15, record.AttributeValues[100062]);
            Assert.IsTrue(record.FlagC);
            Assert.IsNull(RecordTables.LoadOne<HeroAttributesPrototype>(12019001, "Growth=\"1.5\""));
            Assert.IsNotNull(RecordTables.LoadOne<HeroAttributesPrototype>(12019002, ""), "no model is no failure here");
        }

        [Test]
        public void PetSkills_ReadAnIntMapAndAFloatMap()
        {
            PetSkillPrototype record = Store.GetPrototype<PetSkillPrototype>(12020001);
            Assert.AreEqual(5, record.FloatAttributes[100012]);
            Assert.AreEqual(1.25f, record.ValueB[2]);
            Assert.IsNull(RecordTables.LoadOne<PetSkillPrototype>(12029001, "ValueB=\"7=1,07=2\""));
        }

        // A hero of grade 3 whose ParamP names the bonus record.
        private static BonusUnit Unit(int bonusRecord, int level)
        {
            HeroPrototype hero = RecordTables.LoadOne<HeroPrototype>(
                10019000 + bonusRecord % 1000, "Grade=\"3\" Models=\"m\" ParamP=\"" + bonusRecord + "\"");
            return new BonusUnit { Hero = hero, Level = level };
        }

        // Each row: the bonus record, the level, and the bonus (or none).
        [TestCase(12030001, 12, true, 100012, 9)]
        [TestCase(12030001, 13, true, 100013, 9)]
        [TestCase(12030001, 11, false, 0, 0)]
        [TestCase(12030001, 1, false, 0, 0)]
        [TestCase(12030001, 0, false, 0, 0)]
        [TestCase(12030001, 14, false, 0, 0)]
        [TestCase(12030002, 2, true, 100011, 30)]
        [TestCase(12030003, 2, false, 0, 0)]
        [TestCase(12039999, 2, false, 0, 0)]
        public void GetLevelBonus_GivesTheStepOfTheUnitsLevel(int record, int level, bool expected, int attribute,
                                                             int value)
        {
            int foundAttribute, foundValue;
            Assert.AreEqual(expected, LevelBonusPrototype.GetLevelBonus(Unit(record, level), out foundAttribute, out foundValue));
            Assert.AreEqual(attribute, foundAttribute);
            Assert.AreEqual(value, foundValue);
        }

        [Test]
        public void GetLevelBonuses_SumsEveryLevelUpToTheUnits()
        {
            List<LevelBonusEntry> bonuses;
            Assert.IsTrue(LevelBonusPrototype.GetLevelBonuses(Unit(12030001, 3), out bonuses));
            CollectionAssert.AreEqual(new[] { "100011:30", "100012:3", "100013:3" },
                                      bonuses.ConvertAll(b => b.AttributeId + ":" + b.Value));
            // Level 11 wraps to the first entry again, at ceil(11 / 5) = 3 x 3 x 10.
            Assert.IsTrue(LevelBonusPrototype.GetLevelBonuses(Unit(12030001, 11), out bonuses));
            Assert.AreEqual(4, bonuses.Count);
            Assert.AreEqual("100011:90", bonuses[3].AttributeId + ":" + bonuses[3].Value);

            Assert.IsFalse(LevelBonusPrototype.GetLevelBonuses(Unit(12030003, 3), out bonuses), "no list");
            Assert.IsEmpty(bonuses);
            Assert.IsFalse(LevelBonusPrototype.GetLevelBonuses(Unit(12039999, 3), out bonuses), "no record");
            Assert.AreEqual(1, TestLog.CountContaining("12039999", TestLog.Error));
        }

        [Test]
        public void AnActionList_HasOneEntryPerChildElementWithItsLenientValues()
        {
            ActionListPrototype list = Store.GetPrototype<ActionListPrototype>(12040001);
            Assert.AreEqual(2, list.Type);
            Assert.AreEqual(3, list.Entries.Count, "the comment is no entry");
            ActionEntry first = list.Entries[0], second = list.Entries[1], third = list.Entries[2];
            Assert.AreEqual(typeof(BattleFormula), first.ClassType);
            Assert.AreEqual(ActionEntry.ActionKeyPrefix + "BattleFormula", first.ActionKey);
            Assert.AreEqual(4, first.ActionParamA);
            Assert.AreEqual(0, second.ActionParamA, "abc reads as 0");
            Assert.IsTrue(second.ActionFlag);
            Assert.IsNull(third.ClassType);
            Assert.IsNull(third.ActionKey);
            Assert.AreEqual(0.75f, third.PlacementFactor);
            foreach (ActionEntry entry in list.Entries)
            {
                Assert.AreEqual(-1, entry.Index);
                Assert.AreEqual("A", entry.Node.Name);
            }
            CollectionAssert.AreEqual(new[] { "x", "x2", "y" }, list.TextsByClass["BattleFormula"]);
            CollectionAssert.AreEqual(new[] { "z" }, list.TextsByClass[string.Empty]);
            Assert.AreEqual(0, Store.GetPrototype<ActionListPrototype>(12040002).Type, "a Type that is no number");
        }

        [Test]
        public void CreateAction_SetsUpOnlyAnActionClass()
        {
            ActionEntry entry = Store.GetPrototype<ActionListPrototype>(12040001).Entries[0];
            Assert.IsNull(entry.CreateAction(), "a game class that is no action");
            entry.ClassType = typeof(RecordingAction);
            RecordingAction action = (RecordingAction)entry.CreateAction();
            Assert.AreSame(entry, action.Entry);
            entry.ClassType = null;
            Assert.IsNull(entry.CreateAction());
        }

        [Test]
        public void CreateFromRegistry_CreatesTheClassTheBattleFilesUnderTheKey()
        {
            ActionEntry entry = Store.GetPrototype<ActionListPrototype>(12040001).Entries[0];
            Assert.IsNull(entry.CreateFromRegistry(), "no battle");
            FixedClasses classes = new FixedClasses();
            ActionEntry.ClassSource = classes;
            Assert.IsNull(entry.CreateFromRegistry(), "no class under the key");
            classes.Classes[entry.ActionKey] = typeof(RecordingAction);
            Assert.AreSame(entry, ((RecordingAction)entry.CreateFromRegistry()).Entry);
            classes.Classes[entry.ActionKey] = typeof(BattleFormula);
            Assert.IsNull(entry.CreateFromRegistry(), "a filed class that takes no entry");
        }

        private static void AddPlacement(string name, string text)
        {
            TestResources.AddText(ScenePlacementLoader.PathPrefix + name, SampleConfigSet.Declaration + text);
        }

        [Test]
        public void ScenePlacementLoader_ReadsOneGroupPerChildAndOneUnitPerUnitElement()
        {
            AddPlacement("arena",
                         "<Scene Text=\"dusk\"><Groups>" +
                         "<G><Unit Position=\"1,2.5,-3,9\" RecordId=\"10010001\" ValueA=\"4\" ValueB=\"5\"/><Other/>" +
                         "<Unit Position=\"7\"/></G><!-- none --><G/></Groups></Scene>");
            PlacementTarget target = new PlacementTarget();

            ScenePlacementLoader.Load("arena", target);

            Assert.AreEqual(2, target.Groups.Count);
            Assert.AreEqual(2, target.Groups[0].Count);
            Assert.IsEmpty(target.Groups[1]);
            PlacedUnit unit = (PlacedUnit)target.Groups[0][0];
            Assert.AreEqual(new Vector3(1f, 2.5f, -3f), unit.Position);
            Assert.AreEqual(10010001, unit.RecordId);
            Assert.AreEqual(4, unit.ValueA);
            Assert.AreEqual(12, unit.DerivedValue);
            Assert.IsTrue(unit.Cleared);
            PlacedUnit plain = (PlacedUnit)target.Groups[0][1];
            Assert.AreEqual(Vector3.zero, plain.Position, "a position without ',' is not read");
            Assert.AreEqual(-1, plain.RecordId);
            Assert.AreEqual(7, plain.DerivedValue);
            Assert.AreEqual("dusk", target.Text);
        }

        [Test]
        public void ScenePlacementLoader_MarksAFileWithoutTextAndRaisesOnBadNumbers()
        {
            AddPlacement("plain", "<Scene><Groups><G><Unit ValueA=\"1\"/></G></Groups></Scene>");
            AddPlacement("bad", "<Scene><Groups><G><Unit ValueA=\"one\"/></G></Groups></Scene>");
            PlacementTarget target = new PlacementTarget();
            ScenePlacementLoader.Load("plain", target);
            Assert.AreEqual(ConfigVersionManager.ExcludedName, target.Text);
            Assert.Throws<FormatException>(() => ScenePlacementLoader.Load("bad", new PlacementTarget()));
            PlacementTarget nothing = new PlacementTarget();
            ScenePlacementLoader.Load("missing", nothing);
            Assert.IsEmpty(nothing.Groups);
            Assert.IsNull(nothing.Text);
        }
    }
}
