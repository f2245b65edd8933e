using System;
using System.Collections.Generic;
using System.Globalization;
using NUnit.Framework;

namespace GameTests.Data.BattleRecords
{
    // A recorded unit's values are kept as they came and made into tables
    // only when asked: the tables, the values written out and a clear must
    // be as for a snapshot filled value by value into its tables.
    [TestFixture]
    public class BattleUnitSnapshotTests
    {
        private const int RageKey = BattleRecordManager.RageKey;

        // Keys out of order, both kinds interleaved, the rage as an int, a
        // text value, a key outside the written prefix and a float rage key
        // of another unit kind.
        private static Dictionary<int, PropertyItem> UnitTable()
        {
            Dictionary<int, PropertyItem> table = new Dictionary<int, PropertyItem>();
            object[] values = { 2400f, 7, 250, "text", 0.5f, 0, -3, 1e-7f, 12 };
            int[] keys = { 100011, 100201, RageKey, 100300, 100020, 100098, 5, 100017, 100099 };
            for (int i = 0; i < keys.Length; i++)
                table[keys[i]] = new PropertyItem(keys[i], values[i]);
            table.Remove(100098);
            table[100098] = new PropertyItem(100098, 4);
            return table;
        }

        // The snapshot as filled value by value, the rage as a float.
        private static BattleUnitSnapshot FilledByValue(Dictionary<int, PropertyItem> table)
        {
            BattleUnitSnapshot snapshot = new BattleUnitSnapshot();
            foreach (PropertyItem item in table.Values)
                if (item.Key == RageKey && item.Value is int)
                    snapshot.AddFloat(item.Key, (int)item.Value);
                else if (item.Value is int || item.Value is float)
                    snapshot.AddBoxed(item.Key, item.Value);
            return snapshot;
        }

        private static BattleUnitSnapshot Recorded(Dictionary<int, PropertyItem> table)
        {
            BattleUnitSnapshot snapshot = new BattleUnitSnapshot();
            snapshot.Record(table, RageKey);
            return snapshot;
        }

        private static List<KeyValuePair<int, object>> Values(BattleUnitSnapshot snapshot, bool floats)
        {
            List<KeyValuePair<int, object>> values = new List<KeyValuePair<int, object>> { default(KeyValuePair<int, object>) };
            snapshot.CopyValues(floats, values);
            return values;
        }

        private static void AssertSameTable(Dictionary<int, PropertyItem> expected, Dictionary<int, PropertyItem> actual,
                                            string what)
        {
            CollectionAssert.AreEqual(expected.Keys, actual.Keys, what + ": keys in order");
            foreach (KeyValuePair<int, PropertyItem> pair in expected)
            {
                Assert.AreEqual(pair.Value.Value, actual[pair.Key].Value, what + " " + pair.Key);
                Assert.AreEqual(pair.Value.Value.GetType(), actual[pair.Key].Value.GetType(), what + " " + pair.Key);
                Assert.AreEqual(pair.Key, actual[pair.Key].Key, what);
            }
        }

        [Test]
        public void ARecordedUnit_CopiesItsValues_AsTheTablesOfOneFilledByValue()
        {
            BattleUnitSnapshot expected = FilledByValue(UnitTable());
            BattleUnitSnapshot recorded = Recorded(UnitTable());
            foreach (bool floats in new[] { true, false })
                CollectionAssert.AreEqual(Values(expected, floats), Values(recorded, floats), "floats " + floats);
            Assert.AreEqual(4, Values(recorded, true).Count, "the rage and three floats");
        }

        [Test]
        public void ARecordedUnitsTables_AreTheTablesOfOneFilledByValue_AndCopyAsBefore()
        {
            BattleUnitSnapshot expected = FilledByValue(UnitTable());
            BattleUnitSnapshot recorded = Recorded(UnitTable());
            List<KeyValuePair<int, object>> floatsBefore = Values(recorded, true), intsBefore = Values(recorded, false);
            AssertSameTable(expected.allProperties, recorded.allProperties, "all");
            AssertSameTable(expected.floatProperties, recorded.floatProperties, "floats");
            AssertSameTable(expected.intProperties, recorded.intProperties, "ints");
            Assert.AreSame(recorded.floatProperties[100011], recorded.allProperties[100011], "one item in two tables");
            CollectionAssert.AreEqual(floatsBefore, Values(recorded, true));
            CollectionAssert.AreEqual(intsBefore, Values(recorded, false));
            recorded.AddInt(100201, 8);
            recorded.AddFloat(100400, 1f);
            Assert.AreEqual(8, recorded.allProperties[100201].Value, "a later add replaces in both tables");
            Assert.AreEqual(1f, recorded.floatProperties[100400].Value);
        }

        // The rage is kept as the float its decimal text parses to, the
        // nearest float, past the 24 bits a float holds exactly included.
        [TestCase(0)]
        [TestCase(-1)]
        [TestCase(250)]
        [TestCase(16777217)]
        [TestCase(16777219)]
        [TestCase(-16777221)]
        [TestCase(123456789)]
        [TestCase(int.MaxValue)]
        [TestCase(int.MinValue)]
        public void ARecordedRage_IsTheFloatItsTextParsesTo(int rage)
        {
            Dictionary<int, PropertyItem> table = new Dictionary<int, PropertyItem>
            {
                { RageKey, new PropertyItem(RageKey, rage) },
            };
            float parsed = float.Parse(rage.ToString(CultureInfo.InvariantCulture), CultureInfo.InvariantCulture);
            object kept = Values(Recorded(table), true)[0].Value;
            Assert.IsInstanceOf<float>(kept);
            Assert.AreEqual(BitConverter.GetBytes(parsed), BitConverter.GetBytes((float)kept));
        }

        [Test]
        public void ARecordedUnitsValues_AreThoseOfTheMomentItWasRecorded()
        {
            Dictionary<int, PropertyItem> table = UnitTable();
            BattleUnitSnapshot recorded = Recorded(table);
            table[100011].SetValue(1f);
            table[100201] = new PropertyItem(100201, 99);
            Assert.AreEqual(2400f, recorded.floatProperties[100011].Value);
            Assert.AreEqual(7, recorded.intProperties[100201].Value);
        }

        // Clear empties the table of both kinds and the ids; the tables of
        // each kind keep their values, whether made before or after it.
        [TestCase(false)]
        [TestCase(true)]
        public void AClear_EmptiesTheTableOfBothKinds_AndKeepsEachKindsTable(bool tablesMadeFirst)
        {
            BattleUnitSnapshot expected = FilledByValue(UnitTable());
            BattleUnitSnapshot recorded = Recorded(UnitTable());
            if (tablesMadeFirst)
                Assert.IsNotEmpty(recorded.allProperties);
            recorded.slotIds.Add(3);
            recorded.itemIds.Add(4);
            expected.Clear();
            recorded.Clear();
            Assert.IsEmpty(recorded.slotIds);
            Assert.IsEmpty(recorded.itemIds);
            CollectionAssert.AreEqual(Values(expected, true), Values(recorded, true));
            CollectionAssert.AreEqual(Values(expected, false), Values(recorded, false));
            AssertSameTable(expected.allProperties, recorded.allProperties, "all");
            AssertSameTable(expected.floatProperties, recorded.floatProperties, "floats");
            AssertSameTable(expected.intProperties, recorded.intProperties, "ints");
            recorded.AddInt(100500, 1);
            Assert.AreEqual(1, recorded.allProperties.Count, "an add after the clear");
        }

        [Test]
        public void ANewSnapshot_HasEmptyTables_AndRecordsOnce()
        {
            BattleUnitSnapshot empty = new BattleUnitSnapshot();
            Assert.IsEmpty(Values(empty, true));
            Assert.IsEmpty(empty.allProperties);
            BattleUnitSnapshot recorded = Recorded(UnitTable());
            BattleUnitSnapshot added = new BattleUnitSnapshot();
            added.AddInt(100201, 1);
            BattleUnitSnapshot cleared = new BattleUnitSnapshot();
            cleared.Clear();
            foreach (BattleUnitSnapshot used in new[] { recorded, added, cleared })
                Assert.Throws<InvalidOperationException>(() => used.Record(UnitTable(), RageKey));
            Assert.AreEqual(1, added.allProperties.Count, "a refused record adds nothing");
        }
    }
}
