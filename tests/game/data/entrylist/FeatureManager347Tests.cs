using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.EntryList
{
    // The typed entry list over the game's request routing: the list answer,
    // its pages and type lists, the update of single entries, and the way
    // into a recorded fight through the battle record.
    [TestFixture]
    public class FeatureManager347Tests
    {
        private WindowBench m_Bench;
        private FeatureManager347 m_Entries;
        private BattleRecordManager m_Record;
        private List<int> m_Scenes;

        [SetUp]
        public void MakeBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Texts(FeatureManager347.EnterFailedText);
            m_Record = m_Bench.Manager<BattleRecordManager>();
            m_Entries = m_Bench.Manager<FeatureManager347>();
            m_Bench.Requests.Catch(FeatureManager347.EntriesRequest, FeatureManager347.EntryUpdateRequest,
                                   FeatureManager347.EnterRequest);
            m_Bench.Posted.Watch(FeatureManager347.EntriesLoaded, FeatureManager347.EntryUpdated);
            m_Scenes = new List<int>();
            m_Entries.changeScene = m_Scenes.Add;
        }

        [TearDown]
        public void DropBench()
        {
            m_Bench.Dispose();
        }

        private static Dictionary<string, object> Entry(int id, int type, string first)
        {
            Dictionary<string, object> entry = new Dictionary<string, object>
            {
                { EntryItemData.IdKey, id.ToString() }, { EntryItemData.TypeKey, type.ToString() },
                { EntryItemData.Long1Key, "9000000000" }, { EntryItemData.Number2Key, "4" },
            };
            if (first != null)
                entry[EntryItemData.Text1Key] = first;
            return entry;
        }

        private void AnswerList(int result, List<object> list)
        {
            m_Entries.RequestEntries();
            Dictionary<string, object> data = new Dictionary<string, object>
            {
                { FeatureManager347.ContainerKey, new Dictionary<string, object> { { FeatureManager347.ListKey, list } } },
            };
            m_Bench.Requests.Answer(m_Bench.Requests.Last(FeatureManager347.EntriesRequest), result, data);
            m_Bench.Frame();
        }

        private static List<object> Typed(params int[] countsByType)
        {
            List<object> list = new List<object>();
            int id = 1;
            for (int type = 0; type < countsByType.Length; type++)
                for (int n = 0; n < countsByType[type]; n++)
                    list.Add(Entry(id++, type + 1, "e" + id));
            return list;
        }

        [Test]
        public void TheList_FillsTheTypeListsUpToTen_AndServesItsPages()
        {
            List<object> list = Typed(25, 12, 12, 1);
            AnswerList(0, list);

            Assert.AreEqual(50, m_Entries.entries.Count);
            Assert.AreEqual(new[] { 10, 10, 10 }, new[] { m_Entries.entriesOfType1.Count, m_Entries.entriesOfType2.Count,
                                                           m_Entries.entriesOfType3.Count });
            Assert.AreEqual(1, m_Entries.entriesOfType1[0].id, "the first entries of the type");
            Assert.AreEqual(9000000000L, m_Entries.entries[49].long1);
            Assert.AreEqual(1, m_Bench.Posted.Of(FeatureManager347.EntriesLoaded).Count);

            AnswerList(0, Typed(25));
            Assert.AreEqual(5, m_Entries.GetPage(3, 10).Count, "the last page");
            Assert.AreEqual(21, m_Entries.GetPage(3, 10)[0].id);
            Assert.IsNull(m_Entries.GetPage(4, 10));
            Assert.IsTrue(m_Entries.HasMorePages(2, 10));
            Assert.IsFalse(m_Entries.HasMorePages(3, 10));
            Assert.IsNull(m_Entries.GetPage(0, 10));
            Assert.AreEqual(3, m_Entries.FindEntry(3).id);
            Assert.IsNull(m_Entries.FindEntry(99));
        }

        // A refused answer and one whose entries do not read change nothing;
        // the second is still announced, as an answer without the list is.
        [Test]
        public void ARefusedOrUnreadableList_LeavesTheLists()
        {
            AnswerList(0, Typed(3));
            AnswerList(20113, Typed(7));
            Assert.AreEqual(3, m_Entries.entries.Count);
            Assert.AreEqual(1, m_Bench.Posted.Of(FeatureManager347.EntriesLoaded).Count, "a refused answer posts nothing");

            List<object> broken = Typed(4);
            ((Dictionary<string, object>)broken[2]).Remove(EntryItemData.Number2Key);
            AnswerList(0, broken);
            Assert.AreEqual(3, m_Entries.entries.Count);
            Assert.AreEqual(2, m_Bench.Posted.Of(FeatureManager347.EntriesLoaded).Count);
        }

        [Test]
        public void AnUpdate_ChangesTheLastEntryOfItsId_KeepingItsOwnFirstText()
        {
            List<object> list = Typed(2);
            list.Add(Entry(2, 1, "second of id 2"));
            AnswerList(0, list);
            m_Entries.RequestEntryUpdate(2, 5, "extra");
            Notification request = m_Bench.Requests.Last(FeatureManager347.EntryUpdateRequest);
            Assert.AreEqual(new object[] { 5, "extra", 2 }, new[] { request.GetParam(FeatureManager347.ValueKey),
                request.GetParam(FeatureManager347.ExtraKey), request.GetParam(EntryItemData.IdKey) });

            Dictionary<string, object> update = Entry(2, 3, "new text");
            update[EntryItemData.Text2Key] = "changed";
            m_Bench.Requests.Answer(request, new Dictionary<string, object> { { FeatureManager347.EntryKey, update } });
            m_Bench.Frame();

            Assert.IsNull(m_Entries.entries[1].text2, "the first entry of the id stays");
            Assert.AreEqual("changed", m_Entries.entries[2].text2);
            Assert.AreEqual(3, m_Entries.entries[2].type);
            Assert.AreEqual("second of id 2", m_Entries.entries[2].text1, "the own first text stays");
            Assert.AreSame(m_Entries.FindEntry(2), m_Entries.entries[1]);

            m_Entries.RequestEntryUpdate(77, 1, null);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(FeatureManager347.EntryUpdateRequest),
                                    new Dictionary<string, object> { { FeatureManager347.EntryKey, Entry(77, 1, null) } });
            m_Bench.Frame();
            Assert.AreEqual(2, m_Bench.Posted.Of(FeatureManager347.EntryUpdated).Count, "an unknown id is announced too");
            Assert.AreEqual(3, m_Entries.entries.Count);
        }

        private void AnswerEnter(object sceneKey)
        {
            m_Entries.RequestEnter(123456789012L);
            Notification request = m_Bench.Requests.Last(FeatureManager347.EnterRequest);
            Assert.AreEqual(123456789012L, request.GetParam(EntryItemData.TargetIdKey));
            Dictionary<string, object> data = new Dictionary<string, object>();
            if (sceneKey != null)
                data[FeatureManager347.SceneKeyKey] = sceneKey;
            m_Bench.Requests.Answer(request, data);
            m_Bench.Frame();
        }

        [TestCase("1$$;$$$;$5#1", 11, true)]
        [TestCase("1$$;$$$;$8#0", 12, false)]
        [TestCase("1$$;$$$;$7#1", 13, true)]
        [TestCase("1$0;3;;;;;;;;;;$;$$$;$5", 11, false)]
        public void AValidSceneKey_HandsTheFightToTheReplayOfItsScene(string key, int scene, bool flag)
        {
            AnswerEnter(key);
            CollectionAssert.AreEqual(new[] { scene }, m_Scenes);
            Assert.AreEqual(key.Split('#')[0], m_Record.replayText);
            Assert.AreEqual(9, m_Record.replayKind);
            Assert.AreEqual(flag, m_Record.replayFlag);
            CollectionAssert.IsEmpty(m_Bench.Tips);
        }

        // The text comes from the server: one the record would not load, or
        // with no version to read, only shows the tip.
        [TestCase("2$$;$$$;$5#1", TestName = "AnotherVersion_OnlyShowsTheTip")]
        [TestCase("abc#1", TestName = "AKeyWithoutSections_OnlyShowsTheTip")]
        [TestCase("1$0;3$;$$$;$5#1", TestName = "AnUnreadableFight_OnlyShowsTheTip")]
        [TestCase("1$$;$$$;$x#1", TestName = "ASceneThatIsNoNumber_OnlyShowsTheTip")]
        [TestCase(null, TestName = "AnAnswerWithoutTheKey_OnlyShowsTheTip")]
        public void AnInvalidSceneKey_OnlyShowsTheTip(string key)
        {
            m_Record.replayText = "kept";
            AnswerEnter(key);
            CollectionAssert.IsEmpty(m_Scenes);
            CollectionAssert.AreEqual(new[] { "T" + FeatureManager347.EnterFailedText }, m_Bench.Tips);
            Assert.AreEqual("kept", m_Record.replayText);
        }

        [Test]
        public void TheFormattedText_WrapsTheValue()
        {
            Assert.AreEqual(FeatureManager347.TextPrefix + "12" + FeatureManager347.TextSuffix,
                            FeatureManager347.FormatEntryText("12"));
        }
    }
}
