using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Offers
{
    // The timed and VIP level-package offers over packages made for the test
    // and a server clock the test sets.
    [TestFixture]
    public class LimitLevelsOfferTests
    {
        private const long Now = 5000000;

        private MainBehaviourScope m_OfferMain;
        private PlayerModelWorld m_OfferWorld;
        private LimitLevelsRewardManager m_Timed;
        private LimitLevelsVipRewardManager m_Vip;
        private List<string> m_Opened;
        private int m_Changes;

        [SetUp]
        public void StartTheManagers()
        {
            m_OfferMain = new MainBehaviourScope(false);
            m_OfferWorld = new PlayerModelWorld();
            PlayerModelWorld.LoadTable("LimitDungeonPackagePrototype",
                                       "Id=\"11040001\" PackageParamA=\"7\" Rewards=\"10010002=3,10010001=1\"",
                                       "Id=\"11040002\" PackageParamA=\"9\"");
            PlayerModelWorld.LoadTable("LimitDungeonVipPackagePrototype",
                                       "Id=\"11120001\" PackageParamA=\"30\" Rewards=\"1|101=2,102=3;5|101=4\" Factor=\"10|5;30|20\"",
                                       "Id=\"11120002\" PackageParamA=\"40\" Factor=\"1|100\"");
            TimeHelper.Instance.SetServerTime(Now);
            m_Opened = new List<string>();
            System.Action<int, object[]> open = (window, arguments) => m_Opened.Add(window + ":" + string.Join(",", System.Array.ConvertAll(arguments, a => a.ToString())));
            m_Timed = new LimitLevelsRewardManager();
            m_Timed.openWindow = open;
            m_Timed.Start();
            m_Vip = new LimitLevelsVipRewardManager();
            m_Vip.openWindow = open;
            m_Vip.Start();
            m_Changes = 0;
            NotificationCenter.Instance.AddObserver(OfferKeys.OffersChanged, delegate { m_Changes++; });
        }

        [TearDown]
        public void ReleaseThem()
        {
            OfferHooks.Reset();
            LimitLevelsVipRewardManager.Roll = null;
            NotificationCenter.Instance.RemoveAllObservers();
            ManagerRegistry.Instance.RemoveAll();
            TimeHelper.Release();
            m_OfferWorld.Dispose();
            m_OfferMain.Dispose();
        }

        private static Dictionary<string, object> Answer(params Dictionary<string, object>[] offers)
        {
            return new Dictionary<string, object>
                { { OfferKeys.Section, new Dictionary<string, object> { { OfferKeys.List, new List<object>(offers) } } } };
        }

        private static Dictionary<string, object> Timed(int id, long endTime)
        {
            return new Dictionary<string, object> { { OfferKeys.Id, id.ToString() }, { OfferKeys.EndTime, endTime.ToString() } };
        }

        // The won stage that finishes an act brings the offers in its
        // result: the act's package runs from then, as a plain offer and not
        // as a VIP one of the same id; a result without offers keeps them,
        // and a VIP offer beside the plain one keeps its bought tiers.
        [Test]
        public void AStageResultWithOffers_UnlocksThePackage_AndOneWithoutKeepsThem()
        {
            NotificationCenter.Instance.PostNotification(OfferKeys.UnlockingAnswer, this, Answer(Timed(7, Now + 60000)));
            CollectionAssert.AreEqual(new[] { 7 }, m_Timed.offers.Keys);
            Assert.AreEqual(7, m_Timed.minActiveId);
            Assert.IsEmpty(m_Vip.offers);

            NotificationCenter.Instance.PostNotification(OfferKeys.UnlockingAnswer, this,
                                                         new Dictionary<string, object> { { "result", 0 } });
            CollectionAssert.AreEqual(new[] { 7 }, m_Timed.offers.Keys);

            Dictionary<string, object> vip = new Dictionary<string, object>
                { { OfferKeys.Id, "30" }, { OfferKeys.Tiers, new List<object> { "5" } } };
            NotificationCenter.Instance.PostNotification(OfferKeys.UnlockingAnswer, this, Answer(vip, Timed(30, Now + 60000)));
            CollectionAssert.AreEqual(new[] { 5 }, m_Vip.GetPurchase(30));
            CollectionAssert.AreEqual(new[] { 30 }, m_Timed.offers.Keys);
        }

        // The player data's offers section reaches both managers: the plain
        // offer with its end time and the VIP one with its tiers, under the
        // same package id.
        [Test]
        public void TheEnterGameSequence_HandsTheOffersToThePlainAndTheVipManager()
        {
            ManagerRegistry.Instance.AddManager(m_Timed);
            ManagerRegistry.Instance.AddManager(m_Vip);
            Dictionary<string, object> vip = new Dictionary<string, object>
                { { OfferKeys.Id, "11120001" }, { OfferKeys.Tiers, new List<object>() } };
            Dictionary<string, object> data = Answer(Timed(11040001, Now + 60000), vip);
            data[LoginKeys.ServerTimeKey] = Now.ToString();

            new ServerManager().DistributeLoginData(data);

            CollectionAssert.AreEqual(new[] { 11040001 }, m_Timed.offers.Keys);
            Assert.AreEqual(11040001, m_Timed.minActiveId);
            Assert.AreEqual("00:01:00", m_Timed.GetCountdownText(11040001));
            CollectionAssert.Contains(m_Vip.offers.Keys, 11120001);
        }

        [Test]
        public void OffersPastAtParseAreDropped_OneEndingNowIsKeptUntilTimePasses()
        {
            m_Timed.ParseOffers(Answer(Timed(9, Now), Timed(7, Now + 1999), Timed(5, Now - 1)));

            CollectionAssert.AreEquivalent(new[] { 7, 9 }, m_Timed.offers.Keys);
            Assert.AreEqual(7, m_Timed.minActiveId);
            Assert.AreEqual(1, m_Changes);
            Assert.AreEqual(TimeHelper.ZeroCountdownText, m_Timed.GetCountdownText(9));
            Assert.AreEqual("00:00:01", m_Timed.GetCountdownText(7), "1999 ms left is one second");

            TimeHelper.Instance.SetServerTime(Now + 1);
            Assert.IsNull(m_Timed.GetCountdownText(9));
            CollectionAssert.AreEqual(new[] { 7 }, m_Timed.offers.Keys);
            Assert.AreEqual(2, m_Changes);
            Assert.IsNull(m_Timed.GetCountdownText(5));
        }

        [Test]
        public void AnAnswerWithoutTheList_KeepsTheOffersButStillPosts()
        {
            m_Timed.ParseOffers(Answer(Timed(7, Now + 10)));
            m_Timed.ParseOffers(new Dictionary<string, object> { { OfferKeys.Section, new Dictionary<string, object>() } });
            CollectionAssert.AreEqual(new[] { 7 }, m_Timed.offers.Keys);
            Assert.AreEqual(2, m_Changes);

            m_Timed.ParseOffers(Answer());
            Assert.AreEqual(LimitLevelsRewardManager.NoOffer, m_Timed.minActiveId);
        }

        [Test]
        public void RewardGoods_FollowThePackagesOrder_AndAnUnknownKeyHasNone()
        {
            List<GoodsBean> goods = m_Timed.GetRewardGoods(7);
            CollectionAssert.AreEqual(new[] { 10010002, 10010001 }, goods.ConvertAll(g => g.configId));
            CollectionAssert.AreEqual(new[] { 3, 1 }, goods.ConvertAll(g => g.count));
            CollectionAssert.IsEmpty(m_Timed.GetRewardGoods(8));
            CollectionAssert.AreEqual(new[] { 101 }, m_Vip.GetRewardGoods(30, 5).ConvertAll(g => g.configId));
            CollectionAssert.IsEmpty(m_Vip.GetRewardGoods(30, 2));
            CollectionAssert.IsEmpty(m_Vip.GetRewardGoods(31, 1));
        }

        [TestCase(false, false, 0, true)]
        [TestCase(true, false, 0, false)]
        [TestCase(false, true, 0, false)]
        [TestCase(false, false, 1, false)]
        [TestCase(false, false, 2, true)]
        public void TheOfferWindows_OpenOnlyWhenNothingBlocks(bool sceneBusy, bool tutorialBusy, int sceneKind, bool opens)
        {
            m_OfferMain.Main.battleBusy = sceneBusy;
            OfferHooks.TutorialBusy = () => tutorialBusy;
            OfferHooks.SceneKind = () => sceneKind;
            m_Timed.ParseOffers(Answer(Timed(7, Now + 10)));
            m_Vip.ParseOffers(Answer(Vip(30), Vip(31)));

            m_Timed.ShowOfferWindow(7);
            m_Timed.ShowOfferWindow(9);
            m_Vip.ShowOfferWindow(30);
            m_Vip.ShowOfferWindow(31);

            CollectionAssert.AreEqual(opens ? new[] { "182:7", "200:30" } : new string[0], m_Opened,
                                      "no window for an offer not held or a VIP offer without its package");
        }

        private static Dictionary<string, object> Vip(int id, params object[] tiers)
        {
            Dictionary<string, object> entry = new Dictionary<string, object> { { OfferKeys.Id, id.ToString() } };
            if (tiers.Length > 0)
                entry[OfferKeys.Tiers] = new List<object>(tiers);
            return entry;
        }

        [Test]
        public void VipOffers_ReadTheirTiers_AndOnlyAListReplacesThem()
        {
            m_Vip.OnLoginData(Answer(Vip(30, "1", "5"), Vip(40)));
            CollectionAssert.AreEqual(new[] { 1, 5 }, m_Vip.GetRecord(30).tiers);
            CollectionAssert.IsEmpty(m_Vip.GetRecord(40).tiers);

            m_Vip.ParseOffers(new Dictionary<string, object>());
            m_Vip.ParseOffers(new Dictionary<string, object> { { OfferKeys.Section, new Dictionary<string, object>() } });
            Assert.AreEqual(2, m_Vip.offers.Count);
        }

        // Entries the server sent wrong are skipped and logged, the rest kept;
        // the VIP entries of the shared list carry no end time and are no
        // plain offers.
        [Test]
        public void AnOfferEntryThatIsNoNumberIsSkippedAndLogged()
        {
            GameMain.Instance.debugLog = true;
            TestLog.Clear();
            Dictionary<string, object> badId = Timed(9, Now + 10);
            badId[OfferKeys.Id] = "nine";
            Dictionary<string, object> emptyEnd = Timed(5, Now + 10);
            emptyEnd[OfferKeys.EndTime] = "";
            m_Timed.ParseOffers(Answer(Timed(7, Now + 10), badId, emptyEnd, Vip(30, "1")));
            m_Vip.ParseOffers(Answer(Vip(30, "1"), Vip(40, "two"), Vip(12, 3L)));

            CollectionAssert.AreEqual(new[] { 7 }, m_Timed.offers.Keys);
            CollectionAssert.AreEquivalent(new[] { 30, 12 }, m_Vip.offers.Keys);
            CollectionAssert.AreEqual(new[] { 3 }, m_Vip.GetPurchase(12));
            Assert.AreEqual(3, TestLog.CountContaining(OfferKeys.BadOfferText, TestLog.Warning));
        }

        [Test]
        public void ARandomPopupBeforeTheLevelIsKnownCountsLevelZero()
        {
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Level, "");
            LimitLevelsVipRewardManager.Roll = () => 99;
            m_Vip.ParseOffers(Answer(Vip(40)));

            Assert.IsFalse(m_Vip.TryRandomPopup(), "package 40's only chance starts at level 1");
            Assert.IsEmpty(m_Opened);
        }


        // the draw is at least 100 - chance.
        [TestCase(25, 95, true, TestName = "Level25_Chance5_Draw95Opens")]
        [TestCase(25, 94, false, TestName = "Level25_Chance5_Draw94DoesNot")]
        [TestCase(40, 80, true, TestName = "Level40_Chance20_Draw80Opens")]
        [TestCase(40, 79, false, TestName = "Level40_Chance20_Draw79DoesNot")]
        [TestCase(5, 99, false, TestName = "BelowEveryLevel_NeverOpens")]
        public void TheRandomPopup(int level, int draw, bool opens)
        {
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Level, level);
            LimitLevelsVipRewardManager.Roll = () => draw;
            m_Vip.ParseOffers(Answer(Vip(30), Vip(12)));

            Assert.AreEqual(opens, m_Vip.TryRandomPopup());
            CollectionAssert.AreEqual(opens ? new[] { "199:30,True" } : new string[0], m_Opened);
        }

        [Test]
        public void APopupChanceOf100_AlwaysOpens_AndNoOffersNever()
        {
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Level, 1);
            Assert.IsFalse(m_Vip.TryRandomPopup());
            m_Vip.ParseOffers(Answer(Vip(40)));
            for (int i = 0; i < 20; i++)
                Assert.IsTrue(m_Vip.TryRandomPopup());
        }
    }
}
