using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.BattleRecords
{
    // The record's spares: last given back, first taken, past the array's
    // first size and after a clear.
    [TestFixture]
    public class SpareStackTests
    {
        [TestCase(1)]
        [TestCase(16)]
        [TestCase(17)]
        [TestCase(40)]
        public void Spares_ComeBackLastFirst_ThenNone(int count)
        {
            SpareStack<List<int>> spares = new SpareStack<List<int>>();
            List<List<int>> given = new List<List<int>>();
            for (int i = 0; i < count; i++)
            {
                given.Add(new List<int>());
                spares.Push(given[i]);
            }
            Assert.AreEqual(count, spares.Count);
            for (int i = count - 1; i >= 0; i--)
                Assert.AreSame(given[i], spares.Pop(), "spare " + i);
            Assert.IsNull(spares.Pop(), "an empty stack has none");
            Assert.AreEqual(0, spares.Count);
        }

        [Test]
        public void AClearedStack_HasNone_AndTakesSparesAgain()
        {
            SpareStack<string> spares = new SpareStack<string>();
            spares.Push("a");
            spares.Push("b");
            spares.Clear();
            Assert.AreEqual(0, spares.Count);
            Assert.IsNull(spares.Pop());
            spares.Push("c");
            Assert.AreEqual("c", spares.Pop());
        }
    }
}
