using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;

namespace GameTests.Framework
{
    // A list emptied short or long ends as List.Clear leaves it: empty, its
    // capacity kept, no slot still holding an element, and usable again.
    [TestFixture]
    public class ShortListsTests
    {
        private static object[] Slots(List<object> list)
        {
            FieldInfo items = typeof(List<object>).GetField("_items", BindingFlags.NonPublic | BindingFlags.Instance);
            Assert.IsNotNull(items, "the list's array");
            return (object[])items.GetValue(list);
        }

        [TestCase(0)]
        [TestCase(1)]
        [TestCase(6)]
        [TestCase(16)]
        [TestCase(17)]
        [TestCase(40)]
        public void AnEmptiedList_EndsAsAClearedOne(int count)
        {
            List<object> emptied = new List<object>(), cleared = new List<object>();
            for (int i = 0; i < count; i++)
            {
                emptied.Add(new object());
                cleared.Add(emptied[i]);
            }
            ShortLists.Empty(emptied);
            cleared.Clear();
            Assert.AreEqual(0, emptied.Count);
            Assert.AreEqual(cleared.Capacity, emptied.Capacity, "the capacity is kept");
            CollectionAssert.AreEqual(Slots(cleared), Slots(emptied), "every slot nulled");
            emptied.Add("a");
            emptied.Add("b");
            CollectionAssert.AreEqual(new[] { "a", "b" }, emptied);
        }
    }
}
