using System;
using System.Collections.Generic;
using System.Globalization;
using System.Threading;
using NUnit.Framework;

namespace GameTests.Data.Equipment
{
    [TestFixture]
    public class EquipRecordsTests
    {
        private const int Sword = 12010001;    // value 100053 = 40, base 100011 = 8
        private const int Plain = 12010002;    // no value, no base
        private const int SwordShard = 12020001;

        private PlayerModelWorld m_World;

        [SetUp]
        public void LoadRecords()
        {
            m_World = new PlayerModelWorld();
            PlayerModelWorld.LoadTable("EquipPrototype",
                "Id=\"" + Sword + "\" Grade=\"5\" IntAttributes=\"100011=3,100053=40\" FloatAttributes=\"100011=8\"",
                "Id=\"" + Plain + "\" Grade=\"1\"");
            PlayerModelWorld.LoadTable("EquipGoodsPrototype", "Id=\"" + SwordShard + "\" ParamB=\"10\"");
        }

        [TearDown]
        public void Release()
        {
            m_World.Dispose();
        }

        internal static Dictionary<string, object> Entry(long id, int configId, string equipped, long owner)
        {
            return new Dictionary<string, object>
            {
                { EquipKeys.EquipId, id.ToString(CultureInfo.InvariantCulture) },
                { EquipKeys.Level, "3" },
                { EquipKeys.Equipped, equipped },
                { EquipKeys.ConfigId, configId.ToString(CultureInfo.InvariantCulture) },
                { EquipKeys.ExtraValue, "5" },
                { EquipKeys.OwnerHeroId, owner.ToString(CultureInfo.InvariantCulture) },
            };
        }

        [Test]
        public void CreateStartsFromTheRecord()
        {
            EquipItemData sword = EquipItemData.Create(Sword);
            Assert.AreEqual(0, sword.id);
            Assert.AreEqual(0, sword.level);
            Assert.IsFalse(sword.isEquipped);
            Assert.AreEqual(0, sword.ownerHeroId);
            Assert.IsEmpty(sword.bonusAttributes);
            Assert.IsEmpty(sword.otherAttributes);
            Assert.AreSame(sword.prototype.FloatAttributes, sword.baseAttributes);
            Assert.AreEqual(40, sword.attributeValue);
            Assert.AreEqual(0, EquipItemData.Create(Plain).attributeValue);
            Assert.Throws<KeyNotFoundException>(() => EquipItemData.Create(12019999));
        }

        // The equipped text: Boolean's own rule, in any culture.
        [TestCase(" tRuE ", true)]
        [TestCase("False", false)]
        [TestCase("FALSE\t", false)]
        public void TheEquippedFlagParses(string text, bool expected)
        {
            EquipItemData piece = EquipItemData.Parse(Entry(7, Sword, text, 3000000000L));
            Assert.AreEqual(expected, piece.isEquipped);
            Assert.AreEqual(3000000000L, piece.ownerHeroId);
            Assert.AreEqual(45, piece.attributeValue);
            Assert.AreEqual(3, piece.level);
        }

        [TestCase("1")]
        [TestCase("yes")]
        [TestCase("")]
        public void OtherEquippedTextsAreRejected(string text)
        {
            Assert.Throws<FormatException>(() => EquipItemData.Parse(Entry(7, Sword, text, 0)));
        }

        // (culture) Fractions are kept and thousands separators accepted in
        // the invariant form, also under a comma culture.
        [TestCase("en-US")]
        [TestCase("de-DE")]
        public void AttributeTablesParseInTheInvariantCulture(string culture)
        {
            CultureInfo saved = Thread.CurrentThread.CurrentCulture;
            Thread.CurrentThread.CurrentCulture = new CultureInfo(culture);
            try
            {
                Dictionary<string, object> entry = Entry(7, Sword, "true", 0);
                entry[EquipKeys.BonusAttributes] = new Dictionary<string, object> { { "100011", "12.75" }, { "100012", "1,250.5" } };
                entry[EquipKeys.OtherAttributes] = new Dictionary<string, object> { { "100013", "-2e1" } };
                entry[EquipKeys.BaseAttributes] = new Dictionary<string, object> { { "100014", "0.5" } };
                EquipItemData piece = EquipItemData.Parse(entry);
                Assert.AreEqual(12.75f, piece.bonusAttributes[100011]);
                Assert.AreEqual(1250.5f, piece.bonusAttributes[100012]);
                Assert.AreEqual(-20f, piece.otherAttributes[100013]);
                CollectionAssert.AreEqual(new Dictionary<int, float> { { 100014, 0.5f } }, piece.baseAttributes);
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = saved;
            }
        }

        [Test]
        public void AnAbsentOrEmptyBaseKeyFallsBackToTheRecordsTable()
        {
            EquipItemData absent = EquipItemData.Parse(Entry(7, Sword, "true", 0));
            Dictionary<string, object> entry = Entry(8, Sword, "true", 0);
            entry[EquipKeys.BaseAttributes] = new Dictionary<string, object>();
            EquipItemData empty = EquipItemData.Parse(entry);
            Assert.AreSame(absent.prototype.FloatAttributes, absent.baseAttributes);
            Assert.AreSame(empty.prototype.FloatAttributes, empty.baseAttributes);
            Assert.AreEqual(8f, empty.baseAttributes[100011]);
        }

        [Test]
        public void MissingOrBrokenKeysRaise()
        {
            Dictionary<string, object> entry = Entry(7, Sword, "true", 0);
            entry.Remove(EquipKeys.ExtraValue);
            Assert.Throws<KeyNotFoundException>(() => EquipItemData.Parse(entry));
            entry = Entry(7, Sword, "true", 0);
            entry[EquipKeys.Level] = "3.5";
            Assert.Throws<FormatException>(() => EquipItemData.Parse(entry));
        }

        [Test]
        public void ShardsAndResultLines()
        {
            EquipShardItemData known = EquipShardItemData.Parse(new Dictionary<string, object>
            {
                { EquipKeys.ShardCount, "12" }, { EquipKeys.ShardId, SwordShard.ToString() },
            });
            Assert.AreEqual(12, known.count);
            Assert.AreEqual(10, EquipRecordTraits.ComposeCount(known.prototype));
            Assert.IsNull(new EquipShardItemData(1, 12029999).prototype);

            EquipResultItemData line = EquipResultItemData.Parse(new Dictionary<string, object>
            {
                { EquipKeys.EquipId, "5000000000" }, { EquipKeys.ResultValue, "-2" },
            });
            Assert.AreEqual(5000000000L, line.equipId);
            Assert.AreEqual(-2, line.value);
        }
    }
}
