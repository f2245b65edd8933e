using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIListTests
    {
        private static UIList<string> ListOf(params string[] items)
        {
            UIList<string> list = new UIList<string>();
            foreach (string item in items)
                list.Add(item);
            return list;
        }

        private static string Contents<T>(UIList<T> list)
        {
            List<string> texts = new List<string>();
            foreach (T item in list)
                texts.Add(item == null ? "null" : item.ToString());
            return string.Join(",", texts.ToArray());
        }

        // Each row: how many items are added and the capacity that follows.
        [TestCase(1, 32)]
        [TestCase(32, 32)]
        [TestCase(33, 64)]
        [TestCase(64, 64)]
        [TestCase(65, 128)]
        public void Add_GrowsFrom32ByDoubling(int added, int capacity)
        {
            UIList<int> list = new UIList<int>();
            Assert.IsNull(list.items);
            for (int i = 0; i < added; i++)
                list.Add(i);
            Assert.AreEqual(capacity, list.items.Length);
            Assert.AreEqual(added, list.count);
            Assert.AreEqual(added - 1, list[added - 1]);
        }

        // Each row: items already held, items appended in one copy, and the
        // capacity that follows (the same as as many single adds give).
        [TestCase(0, 1, 32)]
        [TestCase(30, 2, 32)]
        [TestCase(30, 3, 64)]
        [TestCase(10, 120, 256)]
        public void AddFirst_AppendsTheArraysFirstItemsAndGrowsAsAddsWould(int held, int appended, int capacity)
        {
            UIList<int> list = new UIList<int>();
            for (int i = 0; i < held; i++)
                list.Add(i);
            int[] source = new int[appended + 5];
            for (int i = 0; i < source.Length; i++)
                source[i] = 1000 + i;

            list.AddFirst(source, appended);

            Assert.AreEqual(held + appended, list.count);
            Assert.AreEqual(capacity, list.items.Length);
            Assert.AreEqual(held > 0 ? held - 1 : 1000, list[held > 0 ? held - 1 : 0]);
            Assert.AreEqual(1000, list[held]);
            Assert.AreEqual(1000 + appended - 1, list[held + appended - 1]);
        }

        // Each row: items already held, items counted in, and the capacity
        // that follows (the same as as many single adds give).
        [TestCase(0, 4, 32)]
        [TestCase(30, 2, 32)]
        [TestCase(30, 3, 64)]
        [TestCase(10, 120, 256)]
        public void Extend_CountsTheItemsInAfterTheHeldOnes_AndGrowsAsAddsWould(int held, int extended, int capacity)
        {
            UIList<int> list = new UIList<int>();
            for (int i = 0; i < held; i++)
                list.Add(i);

            int first = list.Extend(extended);

            Assert.AreEqual(held, first);
            Assert.AreEqual(held + extended, list.count);
            Assert.AreEqual(capacity, list.items.Length);
            if (held > 0)
                Assert.AreEqual(held - 1, list[held - 1], "the held items stay");
        }

        [Test]
        public void Extend_ByNothing_ChangesNothing_AndANegativeCountIsRefused()
        {
            UIList<int> list = new UIList<int>();
            list.Add(1);
            Assert.AreEqual(1, list.Extend(0));
            Assert.AreEqual(1, list.count);
            Assert.Throws<System.ArgumentOutOfRangeException>(() => list.Extend(-1));
            Assert.AreEqual(1, list.count);
        }

        [Test]
        public void AddFirst_OfNoItems_LeavesAnEmptyListWithoutStorage()
        {
            UIList<int> list = new UIList<int>();

            list.AddFirst(new[] { 1, 2 }, 0);

            Assert.AreEqual(0, list.count);
            Assert.IsNull(list.items);
        }

        [Test]
        public void ToArray_HandsOutTheTrimmedStorageItself()
        {
            UIList<int> list = new UIList<int>();
            list.Add(4);
            list.Add(5);
            list.Add(6);

            int[] array = list.ToArray();

            CollectionAssert.AreEqual(new[] { 4, 5, 6 }, array);
            Assert.AreSame(array, list.items);
            // The caller's array is the list's: a write through the list shows in it.
            list[0] = 9;
            Assert.AreEqual(9, array[0]);
            list.Add(7);
            Assert.AreEqual(32, list.items.Length);
            Assert.AreNotSame(array, list.items);
        }

        [Test]
        public void ToArray_OfAnEmptyListIsNoneAndDropsTheStorage()
        {
            UIList<int> list = new UIList<int>();
            list.Add(1);
            list.Clear();
            Assert.IsNotNull(list.items);

            Assert.IsNull(list.ToArray());
            Assert.IsNull(list.items);
        }

        [Test]
        public void ClearKeepsTheStorageAndReleaseDropsIt()
        {
            UIList<int> list = new UIList<int>();
            list.Add(1);
            int[] storage = list.items;
            list.Clear();
            list.Add(2);
            Assert.AreSame(storage, list.items);
            list.Release();
            Assert.IsNull(list.items);
            Assert.AreEqual(0, list.count);
        }

        // Each row: the list, the index, and the contents after inserting "x".
        [TestCase("a,b,c", 5, "a,b,c,x")]
        [TestCase("a,b,c", 3, "a,b,c,x")]
        [TestCase("a,b,c", 1, "a,x,b,c")]
        [TestCase("a,b,c", 0, "x,a,b,c")]
        [TestCase("", 2, "x")]
        public void Insert_MovesLaterItemsUpOrAppends(string items, int index, string expected)
        {
            UIList<string> list = items.Length == 0 ? ListOf() : ListOf(items.Split(','));
            list.Insert(index, "x");
            Assert.AreEqual(expected, Contents(list));
        }

        [Test]
        public void RemoveAt_MovesLaterItemsDownAndLeavesTheOldLastSlot()
        {
            UIList<string> list = ListOf("a", "b", "c");
            list.RemoveAt(1);
            Assert.AreEqual(2, list.count);
            Assert.AreEqual("a,c", Contents(list));
            Assert.AreEqual("c", list.items[2]);
            // At or beyond the count nothing happens.
            list.RemoveAt(2);
            Assert.AreEqual("a,c", Contents(list));
        }

        [Test]
        public void Remove_TakesTheFirstEqualItemOnly()
        {
            UIList<string> list = ListOf("a", "b", "a");
            Assert.IsTrue(list.Remove("a"));
            Assert.AreEqual("b,a", Contents(list));
            Assert.IsFalse(list.Remove("z"));
            Assert.IsFalse(new UIList<string>().Remove("a"));
        }

        [Test]
        public void Pop_GivesTheLastItemOrTheDefault()
        {
            UIList<Vector3> list = new UIList<Vector3>();
            Assert.AreEqual(Vector3.zero, list.Pop());
            Assert.AreEqual(0, list.count);
            list.Add(new Vector3(1f, 2f, 3f));
            Assert.AreEqual(new Vector3(1f, 2f, 3f), list.Pop());
            Assert.AreEqual(0, list.count);
            Assert.AreEqual(Vector3.zero, list.items[0]);
        }

        [Test]
        public void Contains_ComparesValuesAndCopesWithStoredNulls()
        {
            UIList<Color32> colors = new UIList<Color32>();
            colors.Add(new Color32(1, 2, 3, 4));
            Assert.IsTrue(colors.Contains(new Color32(1, 2, 3, 4)));
            Assert.IsFalse(colors.Contains(new Color32(1, 2, 3, 5)));

            UIList<string> names = ListOf(null, "b");
            Assert.IsTrue(names.Contains("b"));
            Assert.IsTrue(names.Contains(null));
            Assert.IsFalse(ListOf("a").Contains(null));
            Assert.IsFalse(new UIList<string>().Contains("a"));
            // Only items below the count are asked.
            UIList<string> trimmed = ListOf("a", "b");
            trimmed.RemoveAt(1);
            Assert.IsFalse(trimmed.Contains("b"));
        }

        [Test]
        public void Sort_KeepsTheOrderOfEqualKeys()
        {
            UIList<string> list = ListOf("b1", "a1", "b2", "a2", "c1", "a3");
            list.Sort(delegate(string left, string right) { return left[0].CompareTo(right[0]); });
            Assert.AreEqual("a1,a2,a3,b1,b2,c1", Contents(list));
        }

        [Test]
        public void Enumerator_ReadsTheListLive()
        {
            UIList<int> list = new UIList<int>();
            list.Add(1);
            list.Add(2);
            List<int> seen = new List<int>();
            foreach (int item in list)
            {
                seen.Add(item);
                if (item == 1)
                    list.Add(3);
            }
            CollectionAssert.AreEqual(new[] { 1, 2, 3 }, seen);

            // Without storage at the first step the walk ends at once, even
            // when an item arrives later.
            UIList<int> empty = new UIList<int>();
            UIListEnumerator<int> walk = empty.GetEnumerator();
            Assert.IsFalse(walk.MoveNext());
            empty.Add(1);
            Assert.IsFalse(walk.MoveNext());
            Assert.Throws<System.NotSupportedException>(walk.Reset);
        }

        [Test]
        public void Indexer_IsCheckedAgainstTheArrayNotTheCount()
        {
            UIList<int> list = new UIList<int>();
            list.Add(1);
            list[5] = 7;
            Assert.AreEqual(7, list[5]);
            Assert.AreEqual(1, list.count);
            Assert.Throws<System.IndexOutOfRangeException>(delegate { list[32] = 1; });
        }

        // Each row: the count the storage was trimmed to and the capacity the
        // next add grows it to.
        [TestCase(5, 32)]
        [TestCase(20, 40)]
        public void Add_AfterTrim_GrowsFromTheTrimmedLength(int trimmedTo, int capacity)
        {
            UIList<Vector2> list = new UIList<Vector2>();
            for (int i = 0; i < trimmedTo; i++)
                list.Add(new Vector2(i, -i));
            list.Trim();
            Assert.AreEqual(trimmedTo, list.items.Length);
            list.Add(Vector2.one);
            Assert.AreEqual(capacity, list.items.Length);
            Assert.AreEqual(new Vector2(trimmedTo - 1, 1 - trimmedTo), list[trimmedTo - 1], "kept across the growth");
        }

        [Test]
        public void VectorItems_CompareExactly_NaNMatchingNaN()
        {
            UIList<Vector3> list = new UIList<Vector3>();
            list.Add(new Vector3(1f, 2f, 3f));
            list.Add(new Vector3(float.NaN, 0f, 0f));
            Vector3 near = new Vector3(1f + 1e-6f, 2f, 3f);
            Assert.IsFalse(list.Contains(near), "the engine's == would call these equal; the list does not");
            Assert.IsFalse(list.Remove(near));
            Assert.IsTrue(list.Contains(new Vector3(float.NaN, -0f, 0f)));
            Assert.IsTrue(list.Remove(new Vector3(1f, 2f, 3f)));
            Assert.AreEqual(1, list.count);
            Assert.IsTrue(float.IsNaN(list[0].x));
        }

        [Test]
        public void NegativeIndexes_AreRefused_AndLeaveTheListAsItWas()
        {
            UIList<string> list = ListOf("a", "b", "c");
            Assert.Throws<System.ArgumentOutOfRangeException>(delegate { list.Insert(-1, "x"); });
            Assert.Throws<System.ArgumentOutOfRangeException>(delegate { list.RemoveAt(-1); });
            Assert.AreEqual(3, list.count);
            Assert.AreEqual("a,b,c", Contents(list));
            Assert.IsNull(list.items[3], "nothing was shifted up");
        }

        [Test]
        public void Sort_WithoutAComparison_FailsOnlyWhenThereIsAPairToCompare()
        {
            ListOf("a").Sort(null);
            UIList<string> list = ListOf("b", "a");
            Assert.Throws<System.NullReferenceException>(delegate { list.Sort(null); });
            Assert.AreEqual("b,a", Contents(list));
        }
    }
}
