using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Rankings
{
    [TestFixture]
    public class RankingListTests
    {
        private PlayerModelWorld m_World;
        private FeatureManager489 m_Manager;
        private List<object[]> m_Opened;

        [SetUp]
        public void MakeTheManager()
        {
            m_World = new PlayerModelWorld();
            m_Opened = new List<object[]>();
            FeatureManager489.OpenWindowHook = (type, args) =>
            {
                Assert.AreEqual(FeatureManager489.RankingWindowId, type);
                m_Opened.Add(args);
            };
            m_Manager = new FeatureManager489();
        }

        [TearDown]
        public void DropTheManager()
        {
            FeatureManager489.OpenWindowHook = null;
            UIManager.Instance.CloseWaitingWindow();
            NotificationRetryStore.ResetInstance();
            m_World.Dispose();
        }

        private static Dictionary<string, object> With(string key, params Dictionary<string, object>[] entries)
        {
            return new Dictionary<string, object> { { key, new List<object>(entries) } };
        }

        private static Dictionary<string, object> Entry(params string[] pairs)
        {
            Dictionary<string, object> entry = new Dictionary<string, object>();
            for (int i = 0; i < pairs.Length; i += 2)
                entry[pairs[i]] = pairs[i + 1];
            return entry;
        }

        [Test]
        public void EachKindRebuildsItsListAndOpensTheWindowForIt()
        {
            PlayerModelWorld.LoadHeroes(PlayerModelWorld.Hero(7001, "Grade", "5"));
            m_Manager.ApplyRanking1(With(FeatureManager489.ListKey,
                Entry("name", "A", "guild", "G", "heroId", "7001", "rank", "1", "star", "4", "level", "30", "vip", "2")));
            m_Manager.ApplyRanking2(With(FeatureManager489.ListKey,
                Entry("name", "B", "guild", "H", "level", "20", "stage", "12", "rank", "2")));
            m_Manager.ApplyRanking4(With(FeatureManager489.Kind4ListKey,
                Entry("name", "C", "guild", "I", "title", "T", "level", "10", "score", "9000000000", "rank", "3")));
            m_Manager.ApplyRanking5(new Dictionary<string, object>
            {
                { FeatureManager489.FightValueOuterKey, With(FeatureManager489.FightValueListKey, Entry("name", "D", "fightValue", "555")) },
            });

            RankingEntryKind1 first = m_Manager.Ranking1[0];
            Assert.AreEqual(7001, first.Record.Id);
            Assert.AreEqual(new object[] { "A", 1, 4, 30, 2, 0 },
                            new object[] { first.Name, first.Number, first.ThirdNumber, first.Level, first.OptionalNumber, first.OptionalSecondNumber });
            Assert.AreEqual(12, m_Manager.Ranking2[0].OwnNumber);
            Assert.AreEqual(string.Empty, m_Manager.Ranking2[0].OptionalText);
            Assert.AreEqual(9000000000L, m_Manager.Ranking4[0].Score);
            Assert.AreEqual(555L, m_Manager.Ranking5[0].RankingValue);

            Assert.AreEqual(4, m_Opened.Count);
            RankingListKind[] kinds = { RankingListKind.First, RankingListKind.Second, RankingListKind.Fourth, RankingListKind.FightValue };
            for (int i = 0; i < kinds.Length; i++)
                Assert.AreEqual(new object[] { kinds[i] }, m_Opened[i]);
        }

        [Test]
        public void AnAnswerWithoutTheListEmptiesItAndStillOpensTheWindow()
        {
            m_Manager.ApplyRanking2(With(FeatureManager489.ListKey, Entry("name", "B", "guild", "H", "level", "1", "stage", "1", "rank", "1")));
            Assert.AreEqual(1, m_Manager.Ranking2.Count);

            m_Manager.ApplyRanking2(new Dictionary<string, object>());
            m_Manager.ApplyRanking5(new Dictionary<string, object> { { FeatureManager489.FightValueOuterKey, new Dictionary<string, object>() } });

            Assert.AreEqual(0, m_Manager.Ranking2.Count);
            Assert.AreEqual(0, m_Manager.Ranking5.Count);
            Assert.AreEqual(3, m_Opened.Count);
            Assert.AreEqual(RankingListKind.FightValue, m_Opened[2][0]);
        }

        [Test]
        public void AFightValueEntryWithoutKeysIsEmptyAndTheSortedCopyLeavesTheList()
        {
            Assert.AreEqual(0, m_Manager.GetFightValueRanking().Count);
            m_Manager.ApplyRanking5(new Dictionary<string, object>
            {
                { FeatureManager489.FightValueOuterKey, With(FeatureManager489.FightValueListKey,
                    Entry("name", "hi", "fightValue", "900"), Entry(), Entry("name", "mid", "fightValue", "300")) },
            });

            FightValueTopInfo bare = m_Manager.Ranking5[1];
            Assert.AreEqual(new object[] { "", "", "", 0, 0L, 0, 0L },
                            new object[] { bare.Name, bare.SecondText, bare.OptionalText, bare.Level, bare.RankingValue, bare.Number, bare.Score });

            List<FightValueTopInfo> sorted = m_Manager.GetFightValueRanking();
            Assert.AreEqual(new[] { "", "mid", "hi" }, sorted.ConvertAll(e => e.Name).ToArray());
            Assert.AreEqual("hi", m_Manager.Ranking5[0].Name, "the stored list keeps its order");
        }

        [Test]
        public void TheRequestsCarryOnlyTheWaitingWindow()
        {
            string[] names = { FeatureManager489.Ranking1Request, FeatureManager489.Ranking2Request, FeatureManager489.Ranking4Request, FeatureManager489.Ranking5Request };
            RecordingReceiver receiver = new RecordingReceiver();
            foreach (string name in names)
                NotificationCenter.Instance.SetReceiver(name, receiver);
            try
            {
                m_Manager.RequestRanking1();
                m_Manager.RequestRanking2();
                m_Manager.RequestRanking4();
                m_Manager.RequestRanking5();
            }
            finally
            {
                foreach (string name in names)
                    NotificationCenter.Instance.RemoveReceiver(name);
            }

            Assert.AreEqual(names, receiver.executed.ConvertAll(n => n.Name).ToArray());
            foreach (Notification sent in receiver.executed)
            {
                Assert.AreSame(m_Manager, sent.Sender);
                Assert.AreEqual(true, sent.GetParam(Notification.WaitingKey));
            }
        }
    }
}
