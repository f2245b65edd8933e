using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Config
{
    // The sample content's pictures as the player's start-up reads them:
    // every record of a kind the windows show as a picture names its icon
    // and its grade's frame, the atlas holds both, and no two records look
    // alike.
    [TestFixture]
    public class SampleIconsTests
    {
        // The record classes whose windows draw their Icon and SecondIcon.
        private static readonly Type[] s_PicturedClasses =
        {
            typeof(HeroPrototype), typeof(PropsPrototype), typeof(EquipPrototype), typeof(PetPrototype),
            typeof(PetFragmentPrototype), typeof(TalismanPrototype), typeof(TreasureDebrisPrototype),
            typeof(BattleSoulPrototype),
        };

        [SetUp]
        public void InstallTheSampleGame()
        {
            SampleConfigSet.Reset();
            foreach (KeyValuePair<string, string> file in SampleGameContent.Files())
                SampleConfigSet.AddBuiltIn(file.Key, file.Value);
            ConfigVersionManager.Instance.LoadVersionList(false);
            Assert.IsTrue(PrototypeManager.Instance.LoadAllTables(1000, 99999));
            TestLog.Clear();
        }

        [TearDown]
        public void Forget()
        {
            SampleConfigSet.Reset();
        }

        private static HashSet<string> AtlasSprites()
        {
            HashSet<string> names = new HashSet<string>();
            foreach (string entry in TestRendering.SampleAtlasSprites(SampleGameContent.IconDescription()).Split(';'))
                names.Add(entry.Split(' ')[0]);
            return names;
        }

        [Test]
        public void EveryPicturedRecord_NamesItsIconAndItsGradesFrame_AndTheAtlasHoldsThem()
        {
            HashSet<string> sprites = AtlasSprites();
            List<string> faults = new List<string>();
            int pictured = 0;
            foreach (BasePrototype record in PrototypeManager.Instance.RecordsById.Values)
            {
                bool currency = SampleGameContent.IsCurrency(record.Id);
                if (!currency && Array.IndexOf(s_PicturedClasses, record.GetType()) < 0)
                    continue;
                pictured++;
                string what = record.GetType().Name + " " + record.Id + " " + record.Name + ": ";
                string icon = SampleGameContent.IconAtlas + "/" + record.Id;
                if (record.Icon != icon)
                    faults.Add(what + "its icon is " + (record.Icon ?? "none") + ", not " + icon);
                else if (!sprites.Contains(record.Id.ToString(System.Globalization.CultureInfo.InvariantCulture)))
                    faults.Add(what + "the atlas has no " + icon);
                if (string.IsNullOrEmpty(record.SecondIcon) ||
                    !record.SecondIcon.StartsWith(SampleGameContent.IconAtlas + "/", StringComparison.Ordinal) ||
                    !sprites.Contains(record.SecondIcon.Substring(SampleGameContent.IconAtlas.Length + 1)))
                    faults.Add(what + "its frame " + (record.SecondIcon ?? "none") + " is no sprite of the atlas");
            }
            Assert.IsEmpty(faults, string.Join("\n", faults.ToArray()));
            // Heroes, items, equipment, pets, the talisman, its pieces, souls and currencies.
            Assert.Greater(pictured, 25);
        }

        [Test]
        public void ACurrencyPaidOrCharged_IsARecordWithANameAndAPicture()
        {
            List<int> currencies = new List<int>(SampleGameContent.CurrencyRecords);
            currencies.AddRange(SampleGameContent.LegionCurrencies);
            foreach (int id in currencies)
            {
                BasePrototype record = PrototypeManager.Instance.GetPrototype<BasePrototype>(id);
                Assert.IsNotNull(record, id.ToString());
                Assert.IsNotEmpty(record.Name, id.ToString());
                Assert.AreEqual(SampleGameContent.IconSprite(id), record.Icon);
            }
            Assert.IsNotNull(new GoodsBean(LegionDonatePrototype.FundsItem, 10).prototype);
            Assert.AreEqual(0, TestLog.CountContaining(string.Empty, TestLog.Error));
        }

        // Records of one kind and grade whose names give the same initials
        // ("Bell piece 1" to "Bell piece 4", or thirty sacks) still differ,
        // each label one the atlas draws.
        [Test]
        public void NoTwoPicturesShareKindGradeAndLabel_EvenForNamesAlike()
        {
            // The acts stand one under the other in the stage list, each in
            // the colour its id gives: of a kind whose colour is no grade, no
            // two pictures share a label at all.
            HashSet<string> looks = new HashSet<string>();
            foreach (SampleGameContent.IconEntry icon in SampleGameContent.Icons())
            {
                string grade = SampleGameContent.ColourIsGrade(icon.kind) ? icon.grade.ToString() : "any";
                Assert.IsTrue(looks.Add(icon.kind + " " + grade + " " + icon.label), "shared: " + icon.name + " " + icon.label);
            }
            Assert.AreNotEqual(Label(SampleGameContent.FirstAct), Label(SampleGameContent.SecondAct));
            string[] records = new string[30];
            for (int i = 0; i < records.Length; i++)
                records[i] = SampleGameContent.Record(ConfigAttributes.Id, 11409000 + i, ConfigAttributes.Name, "Sand Sack",
                                                      ConfigAttributes.Grade, 2);
            List<SampleGameContent.IconEntry> sacks =
                SampleGameContent.IconsOf(new[] { SampleGameContent.Table("PropsPrototype", records) });
            Assert.AreEqual(records.Length, sacks.Count);
            HashSet<string> labels = new HashSet<string>();
            foreach (SampleGameContent.IconEntry sack in sacks)
            {
                Assert.IsTrue(labels.Add(sack.label), "shared: " + sack.label);
                StringAssert.IsMatch("^[A-Za-z0-9]{1,3}$", sack.label);
                Assert.AreEqual(SampleGameContent.ItemKind, sack.kind);
                Assert.AreEqual(2, sack.grade);
            }
        }

        private static string Label(int id)
        {
            string name = id.ToString(System.Globalization.CultureInfo.InvariantCulture);
            foreach (SampleGameContent.IconEntry icon in SampleGameContent.Icons())
            {
                if (icon.name == name)
                    return icon.label;
            }
            Assert.Fail("no picture " + name);
            return null;
        }

        [TestCase("Knight", "Kn")]
        [TestCase("Ember Fox", "EF")]
        [TestCase("Stone Tortoise fragments", "SF")]
        [TestCase("Bell piece 3", "B3")]
        [TestCase("Bell piece 12", "B12")]
        [TestCase("X", "X")]
        [TestCase("d'Arc", "Da")]
        [TestCase("The Border March", "BM")]
        [TestCase("the Keep", "Ke")]
        [TestCase("A", "A")]
        [TestCase("", "X")]
        [TestCase("  ", "X")]
        public void Initials_AreAPictureLabelOfOneToThreeLettersOrDigits(string name, string expected)
        {
            Assert.AreEqual(expected, SampleGameContent.Initials(name));
        }
    }
}
