using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Battle
{
    // A step's unit list: kept in order past its first size, sorted by
    // place stably (a counter-strike's targets), compared by reference,
    // emptied with its List view, and refusing a read past its end.
    [TestFixture]
    public class UnitListTests
    {
        private static SpriteBattleData Unit(int index)
        {
            SpriteBattleData unit = new SpriteBattleData();
            unit.index = index;
            return unit;
        }

        private static string Text(UnitList list, List<SpriteBattleData> made)
        {
            List<string> names = new List<string>();
            for (int i = 0; i < list.Count; i++)
                names.Add(list[i].index + "#" + made.IndexOf(list[i]));
            return string.Join(" ", names);
        }

        [TestCase(new[] { 3, 1, 2 }, "1#1 2#2 3#0")]
        [TestCase(new[] { 2, 0, 2, 1, 0 }, "0#1 0#4 1#3 2#0 2#2")]
        [TestCase(new[] { 5, 4, 3, 2, 1, 0, 4, 4, 9 }, "0#5 1#4 2#3 3#2 4#1 4#6 4#7 5#0 9#8")]
        public void SortByIndex_IsStable(int[] indexes, string sorted)
        {
            UnitList list = new UnitList(2);
            List<SpriteBattleData> made = new List<SpriteBattleData>();
            foreach (int index in indexes)
            {
                made.Add(Unit(index));
                list.Add(made[made.Count - 1]);
            }
            list.SortByIndex();
            Assert.AreEqual(sorted, Text(list, made));
        }

        [Test]
        public void AList_ComparesByReference_AndEmptiesItsListView()
        {
            UnitList list = new UnitList(1);
            SpriteBattleData a = Unit(0), b = Unit(0);
            list.Add(a);
            Assert.IsTrue(list.Contains(a));
            Assert.IsFalse(list.Contains(b), "a unit of the same place is another unit");
            list.Add(b);
            List<SpriteBattleData> view = list.AsList();
            CollectionAssert.AreEqual(new[] { a, b }, view);
            Assert.Throws<System.ArgumentOutOfRangeException>(() => { SpriteBattleData past = list[2]; });

            list.Clear();
            Assert.AreEqual(0, list.Count);
            Assert.AreEqual(0, view.Count, "the view is emptied with the list");
            Assert.IsFalse(list.Contains(a));
            list.Add(b);
            CollectionAssert.AreEqual(new[] { b }, list.AsList());
        }
    }
}
