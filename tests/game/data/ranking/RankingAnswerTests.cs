using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Ranking
{
    // The two answers the ranking manager handles itself: the challenge
    // result and the opponent view.
    [TestFixture]
    public class RankingAnswerTests
    {
        private MainBehaviourScope m_AnswerMain;
        private PlayerModelWorld m_AnswerWorld;
        private RankingManager m_Answers;
        private HeldOpponentLineup m_Store;
        private List<int> m_Windows;
        private List<int> m_ChangedSeen;

        [SetUp]
        public void StartTheManager()
        {
            m_AnswerMain = new MainBehaviourScope(false);
            m_AnswerWorld = new PlayerModelWorld();
            PlayerModelWorld.LoadHeroes(PlayerModelWorld.Hero(10010001, "Grade", "4", "ParamU", "2"),
                                        PlayerModelWorld.Hero(10010002, "Grade", "3", "ParamU", "2"),
                                        PlayerModelWorld.Hero(10010003, "Grade", "5", "ParamU", "0"));
            m_Store = new HeldOpponentLineup();
            RankingManager.OpponentStore = m_Store;
            m_Windows = new List<int>();
            RankingManager.OpenWindowHook = (window, arguments) => m_Windows.Add(window);
            m_Answers = new RankingManager();
            m_Answers.Start();
            m_ChangedSeen = new List<int>();
            NotificationCenter.Instance.AddObserver(RankingManager.ChallengeChangedNotification,
                                                    delegate { m_ChangedSeen.Add(m_Answers.rewardGoods.Count * 10 + m_Answers.rewardDraws.Count); });
            m_Answers.ReadRankingWithOwnRank(new Dictionary<string, object>
            {
                { RankingTraffic.RankingList, new List<object>
                    { new Dictionary<string, object>
                        { { RankingKeys.Name, "Al" }, { RankingKeys.ValueA, "0" }, { RankingKeys.ValueB, "0" },
                          { RankingKeys.Rank, "3" }, { RankingKeys.PlayerKey, "a" }, { RankingKeys.ValueC, "0" } } } },
            });
        }

        [TearDown]
        public void ReleaseIt()
        {
            RankingManager.OpponentStore = null;
            RankingManager.OpenWindowHook = null;
            m_Answers.Release();
            NotificationCenter.Instance.RemoveAllObservers();
            ManagerRegistry.Instance.RemoveAll();
            m_AnswerWorld.Dispose();
            m_AnswerMain.Dispose();
        }

        private static Dictionary<string, object> Goods(int id, int count)
        {
            return new Dictionary<string, object> { { GoodsBean.ConfigIdKey, id.ToString() }, { GoodsBean.CountKey, count.ToString() } };
        }

        private void Post(string name, Dictionary<string, object> data)
        {
            NotificationCenter.Instance.PostNotification(name, this, data, false);
        }

        [TestCase("a", true, 21, TestName = "AListedPlayersResult_RebuildsBothListsBeforeThePost")]
        [TestCase("a", false, 0, TestName = "AnAnswerWithoutEitherList_EmptiesBothAndStillPosts")]
        [TestCase("z", true, -1, TestName = "AResultForAPlayerNotListed_IsIgnored")]
        public void TheChallengeResult(string key, bool withLists, int seen)
        {
            m_Answers.rewardGoods.Add(new GoodsBean(11400101, 9));
            m_Answers.SetCurrentKey(key);
            Dictionary<string, object> answer = new Dictionary<string, object>();
            if (withLists)
            {
                answer[RankingTraffic.GoodsList] = new List<object> { Goods(11400101, 1), Goods(11400102, 2) };
                answer[RankingManager.DrawList] = new List<object>
                    { new Dictionary<string, object> { { DrawInfoItemData.IdKey, "5" }, { DrawInfoItemData.CountKey, "1" } } };
            }

            Post(RankingTraffic.ChallengeRequest, answer);

            if (seen < 0)
            {
                CollectionAssert.IsEmpty(m_ChangedSeen);
                Assert.AreEqual(9, m_Answers.rewardGoods[0].count, "the last rewards stay");
                return;
            }
            CollectionAssert.AreEqual(new[] { seen }, m_ChangedSeen);
        }

        private static Dictionary<string, object> Soldier(int id)
        {
            return new Dictionary<string, object>
            {
                { GreatSoldierKeys.Id, id.ToString() }, { GreatSoldierKeys.Level, "1" }, { GreatSoldierKeys.Progress, "0" },
                { GreatSoldierKeys.Order, "0" }, { GreatSoldierKeys.Rate, "0.5" },
            };
        }

        [Test]
        public void TheOpponentView_StoresTheLineupAndOpensWindow178()
        {
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Level, 30);
            Dictionary<string, object> unit = PlayerModelWorld.UnitEntry(BaseItemData.FirstLeadId.ToString(), "99", "0", "0", "10010001");
            Post(RankingTraffic.OpponentRequest, new Dictionary<string, object>
            {
                { OpponentLineupReader.TableSection, new Dictionary<string, object>
                    { { OpponentLineupReader.Table, new Dictionary<string, object> { { "3", "30" }, { "4", "-1" } } } } },
                { OpponentLineupReader.PlayerSection, new Dictionary<string, object>
                    {
                        { OpponentLineupReader.Units, new List<object> { unit } },
                        { OpponentLineupReader.FirstIds, new List<object> { "10431", "90000000000" } },
                        { OpponentLineupReader.Attributes, new List<object>
                            { new Dictionary<string, object> { { GoodsBean.ConfigIdKey, "100011" }, { AttributeItemData.ValueKey, "2.5" } } } },
                        // Kept: quality 4 with a group; dropped: a repeat, quality 3, no group.
                        { OpponentLineupReader.GreatSoldiers, new List<object>
                            { Soldier(10010001), Soldier(10010001), Soldier(10010002), Soldier(10010003) } },
                        { RankingKeys.ExtraText, "guild" },
                    } },
            });

            CollectionAssert.AreEqual(new[] { 178 }, m_Windows);
            Assert.AreEqual(30, m_Store.table[3]);
            Assert.AreEqual(-1, m_Store.table[4]);
            OpponentLineup lineup = m_Store.lineup;
            Assert.AreEqual(99, lineup.units[0].level);
            Assert.AreEqual("30", PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.Level),
                            "an opponent's lead hero is not the player's");
            CollectionAssert.AreEqual(new[] { 10431L, 90000000000L }, lineup.firstIds);
            CollectionAssert.IsEmpty(lineup.secondIds);
            Assert.AreEqual(2.5f, lineup.attributes[0].value);
            CollectionAssert.AreEqual(new[] { 10010001 }, lineup.greatSoldiers.Keys);
            Assert.AreEqual(0, lineup.valueD);
            Assert.AreEqual("guild", lineup.extraText);
        }

        [TestCase(null, true)]
        [TestCase("0", true)]
        [TestCase("20113", false)]
        public void ReadOpponent_IsFalseOnlyForCode20113(string code, bool expected)
        {
            m_Store.lineup = new OpponentLineup();
            Dictionary<string, object> answer = new Dictionary<string, object>();
            if (code != null)
                answer[NetProtocol.ResultKey] = code;

            Assert.AreEqual(expected, m_Answers.ReadOpponent(answer));
            CollectionAssert.IsEmpty(m_Store.table, "without the section the table is emptied");
            Assert.IsNotNull(m_Store.lineup, "without the player section the line-up is left alone");
        }
    }
}
