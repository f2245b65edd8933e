using System.Collections.Generic;
using System.Globalization;
using System.Threading;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Data.BattleRecords
{
    // The battle record's text: written from the record, read back into it,
    // and the two checks a text from the server goes through first.
    [TestFixture]
    public class BattleRecordTextTests
    {
        private BattleRecordManager m_Record;
        private MainBehaviourScope m_Main;

        // The main behaviour with its debug log on, so that the record's log lines are written.
        [SetUp]
        public void MakeRecord()
        {
            m_Main = new MainBehaviourScope(true);
            TestLog.Clear();
            m_Record = new BattleRecordManager();
        }

        [TearDown]
        public void DropRecord()
        {
            m_Main.Dispose();
        }

        private BattleActionRecord Action(int side, int slot)
        {
            if (m_Record.recordingRecord == null)
                m_Record.StartRecord();
            m_Record.StartAction();
            BattleActionRecord action = m_Record.recordingAction;
            action.actorSide = side;
            action.actorSlot = slot;
            m_Record.EndAction();
            return action;
        }

        // The fights section of a written text.
        private string Fights()
        {
            m_Record.EndRecord();
            return m_Record.WriteRecord().Split('$')[1];
        }

        [Test]
        public void ARecordWithoutFights_WritesAnEmptySection_AndLoadsNone()
        {
            string text = m_Record.WriteRecord();
            Assert.AreEqual("1$$;$$$;$" + m_Main.Main.SceneId, text, "the last section is the scene written in");
            m_Record.replayText = "kept";
            Assert.IsTrue(m_Record.LoadRecord(text));
            Assert.AreEqual(0, m_Record.GetRecordCount());
            Assert.AreEqual("kept", m_Record.replayText, "loading keeps the hand-over values");
        }

        [Test]
        public void AnActionOfEmptyLists_KeepsEveryFieldsSemicolon()
        {
            Action(0, 3);
            string fights = Fights();
            Assert.AreEqual("0;3;;;;;;;;;;", fights);
            Assert.IsTrue(m_Record.LoadRecord("1$" + fights));
            BattleActionRecord loaded = m_Record.records[0].actions[0];
            Assert.AreEqual(new[] { 0, 3 }, new[] { loaded.actorSide, loaded.actorSlot });
            Assert.AreEqual(0, loaded.targetSlots.Count + loaded.codeLists.Count + loaded.values.Count +
                               loaded.flagsA.Count + loaded.numbers.Count + loaded.flagsB.Count);
        }

        // Nested groups by ':' with '|' inside; floats in the invariant
        // culture whatever the device's, where 12.5 reads "12,5".
        [TestCase("")]
        [TestCase("de-DE")]
        public void NestedListsAndFloats_AreWrittenInTheFormatsSeparators(string culture)
        {
            CultureInfo kept = Thread.CurrentThread.CurrentCulture;
            if (culture.Length > 0)
                Thread.CurrentThread.CurrentCulture = new CultureInfo(culture);
            try
            {
                BattleActionRecord action = Action(1, 0);
                action.targetSides.Add(0);
                action.targetSides.Add(0);
                action.targetSlots.Add(new List<int> { 1, 2 });
                action.targetSlots.Add(new List<int> { 4 });
                action.values.Add(12.5f);
                action.values.Add(3f);
                action.flagsA.Add(true);
                action.flagsA.Add(false);
                Assert.AreEqual("1;0;0:0;1|2:4;;;12.5:3;1:0;;;;", Fights());
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = kept;
            }
        }

        [Test]
        public void AUnit_WritesItsKeysWithoutTheirPrefix()
        {
            Dictionary<int, PropertyItem> properties = new Dictionary<int, PropertyItem>
            {
                { 100108, new PropertyItem(100108, 250) },
                { 100201, new PropertyItem(100201, 7) },
            };
            m_Record.RecordUnit(properties, new List<SkillPrototype> { new SkillPrototype { Id = 12 } }, null, 1);
            m_Record.RecordUnit(new Dictionary<int, PropertyItem>(), null, null, 0);
            string[] sections = m_Record.WriteRecord().Split('$');
            Assert.AreEqual("108:250;201:7;12,-1,-1,-1,-1;", sections[3]);
            Assert.AreEqual(";;-1,-1,-1,-1,-1;", sections[4], "no float properties: an empty field 0");
            Assert.IsTrue(m_Record.LoadRecord(string.Join("$", sections)));
            BattleUnitSnapshot unit = m_Record.GetUnits(1)[0];
            Assert.AreEqual(250f, unit.floatProperties[100108].Value);
            Assert.AreEqual(7, unit.intProperties[100201].Value);
            Assert.IsEmpty(m_Record.GetUnits(0)[0].floatProperties);
        }

        // Every field comes back, float bits included; the rolls' log lines
        // are never written; the text of the loaded record is the same text.
        [Test]
        public void WritingThenLoading_ReproducesEveryField()
        {
            TestRandom.Seed(31u);
            for (int f = 0; f < 3; f++)
            {
                m_Record.StartRecord();
                for (int a = 0; a < 4; a++)
                {
                    BattleActionRecord action = Action(a % 2, a + f);
                    action.targetSides.Add(1 - a % 2);
                    action.targetSlots.Add(new List<int> { a, 5 - a });
                    action.codeLists.Add(new List<int> { 3, a % 4 });
                    action.codeLists.Add(new List<int>());
                    action.codeLists.Add(new List<int> { 1 });
                    action.slotListsA.Add(new List<int> { f });
                    for (int v = 0; v < 3; v++)
                        action.values.Add(Random.Range(-1e6f, 1e6f) / 7f);
                    action.values.Add(1e-7f);
                    action.flagsA.Add(a == 1);
                    action.numbers.Add(-a);
                    action.slotListsB.Add(new List<int> { -1 });
                    action.sideGroups.Add(new List<int> { 3 });
                    action.flagsB.Add(true);
                    action.debugLists.Add(new List<string> { "roll" });
                }
                m_Record.EndRecord();
            }
            m_Record.AddSideEntries(0, new List<int> { 100338 });
            m_Record.AddSideEntries(1, new List<int> { 7, 8 });
            m_Record.SetSideName("Rin", 1);
            List<BattleRecord> written = m_Record.records;
            string text = m_Record.WriteRecord();

            Assert.IsTrue(m_Record.LoadRecord(text));
            Assert.AreEqual(text, m_Record.WriteRecord());
            Assert.AreEqual(3, m_Record.RecordCount);
            Assert.AreEqual(12, m_Record.ActionCount, "all actions of all fights");
            for (int f = 0; f < 3; f++)
                for (int a = 0; a < 4; a++)
                {
                    BattleActionRecord before = written[f].actions[a], after = m_Record.records[f].actions[a];
                    Assert.AreEqual(before.actorSlot, after.actorSlot);
                    Assert.AreEqual(before.targetSlots, after.targetSlots);
                    Assert.AreEqual(before.codeLists, after.codeLists, "an empty group between two keeps its place");
                    Assert.AreEqual(before.slotListsA, after.slotListsA);
                    for (int v = 0; v < before.values.Count; v++)
                        Assert.AreEqual(System.BitConverter.DoubleToInt64Bits(before.values[v]),
                                        System.BitConverter.DoubleToInt64Bits(after.values[v]), "value " + v);
                    Assert.AreEqual(before.flagsA, after.flagsA);
                    Assert.AreEqual(before.numbers, after.numbers);
                    Assert.AreEqual(before.slotListsB, after.slotListsB);
                    Assert.AreEqual(before.sideGroups, after.sideGroups);
                    Assert.AreEqual(before.flagsB, after.flagsB);
                    Assert.IsEmpty(after.debugLists);
                }
            Assert.AreEqual(new List<int> { 7, 8 }, m_Record.GetSideEntries(1));
            Assert.AreEqual("Rin", m_Record.GetSideName(1));
            Assert.AreEqual(string.Empty, m_Record.GetSideName(0));
        }

        private sealed class RefusedRecord : System.Exception
        {
        }

        // Stored and received records through the seeded mutation loop
        // (DamagedInputs): each damaged text loads or is refused whole (the
        // record stays as it was), and the two checks answer; nothing throws.
        [Test]
        public void DamagedRecordTexts_LoadOrAreRefused_NeverThrow()
        {
            TestRandom.Seed(7u);
            for (int f = 0; f < 2; f++)
            {
                m_Record.StartRecord();
                for (int a = 0; a < 3; a++)
                {
                    BattleActionRecord action = Action(a % 2, a);
                    action.targetSides.Add(1 - a % 2);
                    action.targetSlots.Add(new List<int> { a, 5 - a });
                    action.codeLists.Add(new List<int> { 3, a });
                    action.slotListsA.Add(new List<int> { f });
                    action.values.Add(Random.Range(-1e3f, 1e3f));
                    action.flagsA.Add(a == 1);
                    action.numbers.Add(-a);
                    action.sideGroups.Add(new List<int> { 3 });
                    action.flagsB.Add(true);
                }
                m_Record.EndRecord();
            }
            m_Record.RecordUnit(new Dictionary<int, PropertyItem> { { 100108, new PropertyItem(100108, 250) } },
                                new List<SkillPrototype> { new SkillPrototype { Id = 12 } }, null, 1);
            m_Record.RecordUnit(new Dictionary<int, PropertyItem>(), null, null, 0);
            m_Record.AddSideEntries(1, new List<int> { 7, 8 });
            m_Record.SetSideName("Rin", 1);
            string text = m_Record.WriteRecord();
            BattleRecordManager reader = new BattleRecordManager();
            DamagedInputs.Run("battle record", new[] { System.Text.Encoding.UTF8.GetBytes(text) }, bytes =>
            {
                string damaged = System.Text.Encoding.UTF8.GetString(bytes);
                BattleRecordManager.IsRecordTextValid(damaged);
                BattleRecordManager.GetRecordSceneId(damaged);
                bool loads = BattleRecordManager.CanLoadRecord(damaged);
                Assert.AreEqual(loads, reader.LoadRecord(damaged), "the check and the load agree");
                if (!loads)
                    throw new RefusedRecord();
                reader.WriteRecord();
            }, new[] { typeof(RefusedRecord) });
        }

        // A player's name is free text: the format's separators in it are
        // left out, so that the text still splits where it should.
        [Test]
        public void ASideName_WithTheFormatsSeparators_IsWrittenWithoutThem()
        {
            m_Record.SetSideName("a$b;c>d", 0);
            m_Record.SetSideName(null, 1);
            string text = m_Record.WriteRecord();
            Assert.IsTrue(m_Record.LoadRecord(text));
            Assert.AreEqual("abcd", m_Record.GetSideName(0));
            Assert.AreEqual(string.Empty, m_Record.GetSideName(1));
        }

        [Test]
        public void TheChecks_ReadTheVersionAndTheSceneOfTheText()
        {
            m_Main.Main.ChangeSceneByState(7);
            string text = m_Record.WriteRecord();
            Assert.IsTrue(BattleRecordManager.IsRecordTextValid(text));
            Assert.AreEqual(7, BattleRecordManager.GetRecordSceneId(text));
            Assert.IsFalse(BattleRecordManager.IsRecordTextValid("2$1$$;$$$;$5"));
            Assert.IsFalse(BattleRecordManager.IsRecordTextValid("1"), "a text without '$'");
            Assert.IsFalse(BattleRecordManager.IsRecordTextValid(null));
            Assert.AreEqual(-1, BattleRecordManager.GetRecordSceneId("1"));
            Assert.AreEqual(-1, BattleRecordManager.GetRecordSceneId("1$x"));
        }

        // A text that does not read leaves the record as it was: nothing is
        // half loaded.
        [TestCase("1$0;3;;;;;;;;;", TestName = "AnActionWithElevenFields_IsRefused")]
        [TestCase("1$0;3;x;;;;;;;;;", TestName = "ANumberThatDoesNotParse_IsRefused")]
        [TestCase("1$0;3;;;;;;;;;;$1,2", TestName = "ASideEntriesSectionWithOneSide_IsRefused")]
        [TestCase("1$$;$108:a;;;", TestName = "AUnitsFloatThatDoesNotParse_IsRefused")]
        [TestCase("1$$;$;;", TestName = "AUnitWithThreeFields_IsRefused")]
        [TestCase("1$$;$$$Rin", TestName = "ASideNamesSectionWithOneName_IsRefused")]
        public void AMalformedText_IsRefused_AndTheRecordStays(string text)
        {
            Action(1, 2);
            m_Record.EndRecord();
            m_Record.SetSideName("Kept", 0);
            Assert.IsFalse(m_Record.LoadRecord(text));
            Assert.IsFalse(BattleRecordManager.CanLoadRecord(text));
            Assert.AreEqual(1, m_Record.GetRecordCount());
            Assert.AreEqual("Kept", m_Record.GetSideName(0));
            Assert.AreEqual(1, TestLog.CountContaining(BattleRecordManager.RefusedTextPrefix, TestLog.Error),
                            "the load logs its refusal; the check alone does not");
        }

        [Test]
        public void ATextLongerThanTheLimit_IsRefusedUnread()
        {
            string text = "1$" + new string('0', BattleRecordManager.MaxTextLength);
            Assert.IsFalse(m_Record.LoadRecord(text));
        }
    }
}
