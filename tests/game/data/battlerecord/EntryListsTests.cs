using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.BattleRecords
{
    // An action's int lists kept as shared entries: the kinds written in
    // turn stay apart, the lists read alike by entry and as List objects,
    // a listed kind keeps what is written later, and an emptied action
    // writes and reads flat again.
    [TestFixture]
    public class EntryListsTests
    {
        private static string Text(List<List<int>> lists)
        {
            List<string> parts = new List<string>();
            foreach (List<int> list in lists)
                parts.Add(list == null ? "null" : "[" + string.Join(",", list) + "]");
            return string.Join(" ", parts);
        }

        // The lists read by entry, as the record's text reads them.
        private static string EntryText(EntryLists lists)
        {
            List<string> parts = new List<string>();
            for (int i = 0; i < lists.Count; i++)
            {
                if (lists.IsNull(i))
                {
                    parts.Add("null");
                    continue;
                }
                List<int> entries = new List<int>();
                for (int j = 0; j < lists.LengthOf(i); j++)
                    entries.Add(lists.EntryAt(i, j));
                parts.Add("[" + string.Join(",", entries) + "]");
            }
            return string.Join(" ", parts);
        }

        private static void Put(EntryLists lists, params int[] entries)
        {
            lists.Open();
            foreach (int entry in entries)
                lists.Put(entry);
            lists.Close();
        }

        // Codes, slots and targets written in turn, handed in and entry by entry.
        private static void WriteSome(BattleActionRecord action, SpareStack<List<int>> spares)
        {
            action.codeEntries.Add(new List<int> { 1, 2 }, spares);
            Put(action.slotEntriesA, 4);
            action.codeEntries.Add(new List<int>(), spares);
            Put(action.targetEntries, 5, 6, 7);
            Put(action.codeEntries, 9);
        }

        [Test]
        public void Kinds_WrittenInTurn_ReadTheSameByEntryAndAsLists()
        {
            BattleActionRecord action = new BattleActionRecord();
            SpareStack<List<int>> spares = new SpareStack<List<int>>();
            WriteSome(action, spares);
            Assert.AreEqual(2, spares.Count, "each list handed in goes to the spares");
            Assert.AreEqual(0, spares.Pop().Count, "emptied");

            Assert.AreEqual("[1,2] [] [9]", EntryText(action.codeEntries));
            Assert.AreEqual("[4]", EntryText(action.slotEntriesA));
            Assert.AreEqual("[5,6,7]", EntryText(action.targetEntries));
            Assert.AreEqual(0, action.sideGroupEntries.Count);
            Assert.AreEqual("[1,2] [] [9]", Text(action.codeLists));
            Assert.AreEqual("[4]", Text(action.slotListsA));
            Assert.AreEqual("[5,6,7]", Text(action.targetSlots));
            Assert.AreEqual("[1,2] [] [9]", EntryText(action.codeEntries), "listed, read by entry");
            Assert.Throws<System.ArgumentOutOfRangeException>(() => action.targetEntries.EntryAt(0, 3));
        }

        // Once listed, a kind keeps the lists handed in as they are, a null
        // one among them, and those written entry by entry; the kinds not
        // listed stay flat. Emptied, it writes flat again.
        [Test]
        public void AListedKind_KeepsLaterLists_UntilTheActionIsEmptied()
        {
            BattleActionRecord action = new BattleActionRecord();
            SpareStack<List<int>> spares = new SpareStack<List<int>>();
            WriteSome(action, spares);
            List<List<int>> listed = action.codeLists;
            List<int> kept = new List<int> { 3 };
            action.codeEntries.Add(kept, spares);
            action.codeEntries.Add(null, spares);
            Put(action.codeEntries, 8, 8);
            Put(action.slotEntriesA, 2);
            Assert.AreSame(listed, action.codeLists);
            Assert.AreSame(kept, listed[3], "kept as handed in");
            Assert.AreEqual("[1,2] [] [9] [3] null [8,8]", EntryText(action.codeEntries));
            Assert.AreEqual("[4] [2]", EntryText(action.slotEntriesA));

            action.Clear();
            Assert.AreEqual(0, action.codeEntries.Count);
            Assert.AreEqual(0, action.slotEntriesA.Count);
            action.codeEntries.Add(null, spares);
            action.Clear();
            WriteSome(action, spares);
            Assert.AreEqual("[1,2] [] [9]", EntryText(action.codeEntries));
            Assert.AreEqual("[1,2] [] [9]", Text(action.codeLists));
            Assert.AreEqual("[5,6,7]", Text(action.targetSlots));
        }

        private static string RollText(RollEntries rolls)
        {
            List<string> parts = new List<string>();
            for (int i = 0; i < rolls.Count; i++)
            {
                List<string> lines = new List<string>();
                for (int j = 0; j < rolls.LengthOf(i); j++)
                    lines.Add((string)rolls.LineAt(i, j));
                parts.Add("[" + string.Join(",", lines) + "]");
            }
            return string.Join(" ", parts);
        }

        // Roll lines among the int lists: copied in and handed back to the
        // spares, read as text lines by entry and as roll lines alike; a list
        // of another kind lists them and is kept as handed in.
        [Test]
        public void RollLines_AmongTheIntLists_ReadAsTheirLines()
        {
            BattleActionRecord action = new BattleActionRecord();
            SpareStack<List<int>> spares = new SpareStack<List<int>>();
            SpareStack<RollLines> spareRolls = new SpareStack<RollLines>();
            RollLines rolls = new RollLines();
            rolls.Add(7, 10, 20, 30);
            rolls.Add(-1, 0, 0, 100);
            action.rollEntries.Add(rolls, spareRolls);
            WriteSome(action, spares);
            RollLines one = new RollLines();
            one.Add(55, 5, 6, 7);
            action.rollEntries.Add(one, spareRolls);
            Assert.AreEqual(2, spareRolls.Count);
            Assert.AreEqual(0, rolls.Count, "given back emptied");

            Assert.AreEqual("[7|10|20|30,-1|0|0|100] [55|5|6|7]", RollText(action.rollEntries));
            Assert.AreEqual("[1,2] [] [9]", EntryText(action.codeEntries), "the int lists between them");
            Assert.Throws<System.ArgumentOutOfRangeException>(() => action.rollEntries.LineAt(1, 1));

            List<string> other = new List<string> { "text" };
            action.rollEntries.Add(other, spareRolls);
            Assert.AreSame(other, action.debugLists[2]);
            Assert.AreEqual("[7|10|20|30,-1|0|0|100] [55|5|6|7] [text]", RollText(action.rollEntries));
            Assert.IsInstanceOf<RollLines>(action.debugLists[0]);
            action.Clear();
            Assert.AreEqual(0, action.rollEntries.Count);
            Assert.AreEqual(0, action.debugLists.Count);
        }
    }
}
