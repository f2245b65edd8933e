using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Catalog
{
    // The typed catalog and the use of its items, with the answers posted as
    // the network layer delivers them.
    [TestFixture]
    public class CatalogTests
    {
        private MainBehaviourScope m_CatalogMain;
        private PlayerModelWorld m_CatalogWorld;
        private FeatureManager277 m_Catalog;
        private List<int> m_CatalogWindows;
        private List<string> m_CatalogPosts;

        [SetUp]
        public void StartTheManager()
        {
            m_CatalogMain = new MainBehaviourScope(false);
            m_CatalogWorld = new PlayerModelWorld();
            PlayerModelWorld.LoadTable("AchievementPrototype", "Id=\"10669001\" Type=\"1\"",
                                       "Id=\"10669002\" Type=\"3\"", "Id=\"10669003\" Type=\"7\"",
                                       "Id=\"10669004\" Type=\"1\"");
            m_CatalogWindows = new List<int>();
            FeatureManager277.OpenWindowHook = (window, arguments) => m_CatalogWindows.Add(window);
            m_Catalog = new FeatureManager277();
            m_Catalog.Start();
            m_CatalogPosts = new List<string>();
            NotificationCenter.Instance.AddObserver(CatalogKeys.CatalogChanged, delegate { m_CatalogPosts.Add("catalog"); });
            NotificationCenter.Instance.AddObserver(CatalogKeys.ItemChanged,
                                                    delegate(Notification n) { m_CatalogPosts.Add("item " + ((CatalogItemData)n.Data).count); });
        }

        [TearDown]
        public void ReleaseIt()
        {
            FeatureManager277.OpenWindowHook = null;
            m_Catalog.Release();
            NotificationCenter.Instance.RemoveAllObservers();
            ManagerRegistry.Instance.RemoveAll();
            m_CatalogWorld.Dispose();
            m_CatalogMain.Dispose();
        }

        private static Dictionary<string, object> Holding(int id, int count)
        {
            return new Dictionary<string, object> { { CatalogKeys.Id, id.ToString() }, { CatalogKeys.Count, count.ToString() } };
        }

        private void Answer(string name, Dictionary<string, object> data, object passed = null)
        {
            Notification answer = new Notification(name, this, data);
            if (passed != null)
                answer.SetParam(Notification.ContextKey, passed);
            NotificationCenter.Instance.Dispatch(answer, false);
        }

        private void LoadHoldings()
        {
            Answer(CatalogKeys.InfoRequest, new Dictionary<string, object>
            {
                { NetProtocol.ResultKey, "0" },
                { CatalogKeys.Section, new Dictionary<string, object>
                    {
                        { CatalogKeys.Holdings, new List<object>
                            { Holding(10669001, 2), Holding(10669002, 1), Holding(10669001, 5), Holding(10669003, 4), Holding(999, 1) } },
                        { CatalogKeys.ValueOfType1, "11" }, { CatalogKeys.ValueOfType3, "33" },
                    } },
            });
        }

        [Test]
        public void TheCatalog_SplitsTable1066ByTypeAndSkipsOtherTypes()
        {
            CollectionAssert.AreEqual(new[] { 10669001, 10669004 }, m_Catalog.GetCatalogOfType(1).ConvertAll(r => r.Id));
            CollectionAssert.AreEqual(new[] { 10669002 }, m_Catalog.GetRecordsOfType(3).ConvertAll(r => r.Id));
            CollectionAssert.IsEmpty(m_Catalog.GetCatalogOfType(4));
            Assert.IsNull(m_Catalog.GetCatalogOfType(7));
        }

        [Test]
        public void TheInfo_GroupsTheHoldings_AndAMissingNumberKeepsItsValue()
        {
            LoadHoldings();
            CollectionAssert.AreEqual(new[] { "catalog" }, m_CatalogPosts);
            Assert.AreEqual(5, m_Catalog.info.items.Count);
            Assert.AreEqual(2, m_Catalog.info.GetItemsOfType(1).Count);
            Assert.AreEqual(1, m_Catalog.info.GetHoldingsOfType(3).Count);
            Assert.IsNull(m_Catalog.info.GetItemsOfType(0));

            m_Catalog.info.Read(new Dictionary<string, object> { { CatalogKeys.ValueOfType3, "3" } });
            Assert.AreEqual(new[] { 11, 0, 3, 0, 0 },
                            System.Array.ConvertAll(new[] { 1, 2, 3, 4, 5 }, type => m_Catalog.info.GetValueOfType(type)));
            Assert.AreEqual(5, m_Catalog.info.items.Count, "no holdings key keeps the holdings");
        }

        [TestCase(true, new[] { 9, 5 }, "item 9", TestName = "AUseAnswerWithTheHolding_UpdatesOnlyTheFirstOfTheId")]
        [TestCase(false, new[] { 5 }, "catalog", TestName = "AUseAnswerWithoutTheHolding_RemovesOnlyTheFirstOfTheId")]
        public void UsingAnItem(bool withHolding, int[] countsOfType1, string post)
        {
            LoadHoldings();
            m_CatalogPosts.Clear();
            Dictionary<string, object> answer = new Dictionary<string, object> { { NetProtocol.ResultKey, "0" } };
            if (withHolding)
                answer[CatalogKeys.Holding] = Holding(10669001, 9);

            Answer(CatalogKeys.UseRequest, answer, 10669001);

            CollectionAssert.AreEqual(countsOfType1, m_Catalog.info.GetItemsOfType(1).ConvertAll(h => h.count));
            CollectionAssert.AreEqual(new[] { post }, m_CatalogPosts);
            CollectionAssert.IsEmpty(m_CatalogWindows, "no reward list, no reward window");
        }

        [Test]
        public void AUseAnswerWithRewards_OpensWindow116_AndAFailureChangesNothing()
        {
            LoadHoldings();
            m_CatalogPosts.Clear();
            Answer(CatalogKeys.UseRequest, new Dictionary<string, object>
            {
                { NetProtocol.ResultKey, "20113" }, { CatalogKeys.Holding, Holding(10669001, 9) },
            }, 10669001);
            Assert.AreEqual(2, m_Catalog.info.items[0].count);
            CollectionAssert.IsEmpty(m_CatalogPosts);

            Answer(CatalogKeys.UseRequest, new Dictionary<string, object>
            {
                { NetProtocol.ResultKey, "0" }, { CatalogKeys.Holding, Holding(10669002, 0) },
                { GoodsLists.RewardListKey, new List<object> { new Dictionary<string, object>
                    { { GoodsBean.ConfigIdKey, "10010002" }, { GoodsBean.CountKey, "1" } } } },
            }, 10669002);
            CollectionAssert.AreEqual(new[] { FeatureManager277.RewardWindow }, m_CatalogWindows);
        }
    }
}
