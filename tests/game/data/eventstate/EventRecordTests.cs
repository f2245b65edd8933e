using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.EventState
{
    [TestFixture]
    public class EventRecordTests
    {
        private PlayerModelWorld m_World;

        [SetUp]
        public void MakeTheWorld()
        {
            m_World = new PlayerModelWorld();
        }

        [TearDown]
        public void DropTheWorld()
        {
            m_World.Dispose();
        }

        private static Dictionary<string, object> D(params object[] pairs)
        {
            return EventWorld.Dict(pairs);
        }

        // Balance = total / 10 (whole tens) - first, recomputed at every parse.
        [TestCase(57, 3, 2)]
        [TestCase(9, 0, 0)]
        [TestCase(20, 5, -3)]
        public void TheBalanceIsTheWholeTensOfTheTotalLessTheFirstValue(int total, int first, int balance)
        {
            EventBalanceState state = new EventBalanceState();
            state.Parse(D(EventKeys.Total, total.ToString(), EventKeys.First, first.ToString()));
            Assert.That(state.balance, Is.EqualTo(balance));
        }

        [Test]
        public void TheBalanceFollowsAPartialSection()
        {
            EventBalanceState state = new EventBalanceState();
            state.Parse(D(EventKeys.Total, "57", EventKeys.First, "3"));
            state.Parse(D(EventKeys.First, "1"));
            Assert.That(state.total, Is.EqualTo(57));
            Assert.That(state.balance, Is.EqualTo(4));
        }

        [Test]
        public void ATaskStateCountsTheIncreaseOfItsCount()
        {
            EventTaskState task = new EventTaskState();
            task.Parse(D(EventKeys.Count, "4", EventKeys.End, "900"));
            Assert.That(task.countIncrease, Is.EqualTo(4));
            task.Parse(D(EventKeys.Count, "7"));
            Assert.That(task.count, Is.EqualTo(7));
            Assert.That(task.countIncrease, Is.EqualTo(3));
            task.Parse(D(EventKeys.State, "1"));
            Assert.That(task.countIncrease, Is.EqualTo(3), "without the count key the increase stays");
            Assert.That(task.end, Is.EqualTo(900L));
        }

        [Test]
        public void ATaskStateLooksItsRecordUpAgainWhenTheIdMoves()
        {
            EventWorld.LoadCatalogue(EventWorld.Catalogue(108601, 1, null), EventWorld.Catalogue(108602, 2, null));
            EventTaskState task = EventTaskState.Create(D(EventKeys.ConfigId, "108601"));
            CatalogEntryPrototype first = task.config;
            Assert.That(first.Id, Is.EqualTo(108601));
            Assert.That(task.config, Is.SameAs(first));
            task.Parse(D(EventKeys.ConfigId, "108602"));
            Assert.That(task.config.Id, Is.EqualTo(108602));
        }

        [Test]
        public void AnIdListSectionReplacesTheClaimedIds()
        {
            EventClaimListA list = new EventClaimListA();
            list.Parse(D(EventKeys.IdList, new List<object> { "3", 4L }, EventKeys.Progress, "2"));
            Assert.That(list.claimedIds, Is.EqualTo(new[] { 3, 4 }));
            Assert.That(list.Contains(4), Is.True);
            list.Parse(D(EventKeys.IdList, new List<object>()));
            Assert.That(list.claimedIds, Is.Empty);
            Assert.That(list.progress, Is.EqualTo(2));
        }

        [Test]
        public void ClaimListCReadsItsOwnProgressKeyAndLogsItsIds()
        {
            EventClaimListC list = new EventClaimListC();
            list.Parse(D(EventKeys.Progress, "9", EventKeys.ProgressC, "5", EventKeys.IdList, new List<object> { "1" }));
            Assert.That(list.progress, Is.EqualTo(5));
            Assert.That(list.claimedIds, Is.EqualTo(new[] { 1 }));
        }

        [Test]
        public void TextInfosDefaultTheTitleAndRequireTheRest()
        {
            Dictionary<string, object> section = D(EventKeys.SecondText, "b", EventKeys.ThirdText, "c",
                                                   EventKeys.Begin, "10", EventKeys.End, "20");
            EventTextInfo1 info = EventTextInfo1.Parse(section);
            Assert.That(info.title, Is.EqualTo(""));
            Assert.That(info.secondText, Is.EqualTo("b"));
            Assert.That(info.end, Is.EqualTo(20L));
            section[EventKeys.Title] = "Spring";
            StringAssert.Contains("Spring", EventTextInfo9.Parse(section).ToString());
            section.Remove(EventKeys.End);
            Assert.Throws<KeyNotFoundException>(delegate { EventTextInfo3.Parse(section); });
        }

        [Test]
        public void TheOptionalRecordsDefaultToZeroAndTheirIdsToEmpty()
        {
            EventIdList ids = EventIdList.Parse(D(EventKeys.EventIds, new List<object> { "8" }));
            Assert.That(ids.value, Is.EqualTo(0));
            Assert.That(ids.ids, Is.EqualTo(new[] { 8 }));
            EventIdListState state = EventIdListState.Parse(D());
            Assert.That(state.ids, Is.Empty);
            Assert.That(state.flag, Is.False);
            EventTriple triple = EventTriple.Parse(D(EventKeys.SecondCount, "5000000000"));
            Assert.That(triple.first, Is.EqualTo(5000000000L));
            Assert.That(EventQuad.Parse(D(EventKeys.Fourth, "4")).fourth, Is.EqualTo(4));
            Assert.That(EventTimeSpan1.Parse(D()).end, Is.EqualTo(0L));
        }

        [Test]
        public void AnEntryListRequiresItsKeysAndKeepsItsEntries()
        {
            Dictionary<string, object> section = D(
                EventKeys.Entries, new List<object> { D(EventKeys.First, "1", EventKeys.Second, "2", EventKeys.Third, "3",
                                                        EventKeys.Fourth, "4") },
                EventKeys.IdList, new List<object> { "6" }, EventKeys.TaskValue, "7", EventKeys.Time, "8");
            EventEntryList list = EventEntryList.Parse(section);
            Assert.That(list.entries[0].fourth, Is.EqualTo(4));
            Assert.That(list.ids, Is.EqualTo(new[] { 6 }));
            Assert.That(EventEntryList2.Parse(section).time, Is.EqualTo(8L));
            Assert.That(new EventEntryList(null, null, 0, 0).entries, Is.Empty);
            section.Remove(EventKeys.Time);
            Assert.Throws<KeyNotFoundException>(delegate { EventEntryList.Parse(section); });
        }

        [Test]
        public void AGoodsListReadsEachEntrysGoods()
        {
            PlayerModelWorld.LoadTable("CommonEntryPrototype", "Id=\"10010001\"", "Id=\"10009999\"");
            EventGoodsList list = new EventGoodsList();
            list.Parse(D(EventKeys.Begin, "5", EventKeys.Entries, new List<object>
            {
                D(EventKeys.Goods, EventWorld.Goods(10010001, 3), EventKeys.Third, "9",
                  EventKeys.GoodsList, new List<object> { EventWorld.Goods(10010001, 1), EventWorld.Goods(10010001, 2) }),
            }));
            Assert.That(list.begin, Is.EqualTo(5L));
            Assert.That(list.entries[0].goods.count, Is.EqualTo(3));
            Assert.That(list.entries[0].third, Is.EqualTo(9));
            Assert.That(list.entries[0].goodsList.Count, Is.EqualTo(2));
            list.Parse(D(EventKeys.End, "6"));
            Assert.That(list.entries.Count, Is.EqualTo(1), "without the entry list the entries stay");
        }

        [Test]
        public void ATimeWindowClaimStateNeedsBothFlags()
        {
            TimeWindowClaimState state = TimeWindowClaimState.Parse(D(EventKeys.FirstFlag, "True", EventKeys.SecondFlag, false));
            Assert.That(state.firstFlag, Is.True);
            Assert.That(state.secondFlag, Is.False);
            Assert.Throws<KeyNotFoundException>(delegate { TimeWindowClaimState.Parse(D(EventKeys.FirstFlag, "True")); });
        }
    }
}
