using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Friends
{
    // The friend lists, their pages and the answers that change them, with
    // the answers posted as the network layer delivers them.
    [TestFixture]
    public class FriendManagerTests
    {
        private MainBehaviourScope m_FriendMain;
        private PlayerModelWorld m_FriendWorld;
        private FriendManager m_Friends;
        private List<string> m_FriendTips;
        private List<string> m_Posted;

        [SetUp]
        public void StartTheManager()
        {
            m_FriendMain = new MainBehaviourScope(false);
            m_FriendWorld = new PlayerModelWorld();
            m_FriendTips = new List<string>();
            FriendManager.Tips = m_FriendTips.Add;
            TextManager.Instance.Texts[FriendManager.GiftGainTip] = "Gained {0}";
            m_Friends = new FriendManager();
            m_Friends.Start();
            m_Posted = new List<string>();
            foreach (string name in new[] { FriendKeys.FriendListChanged, FriendKeys.GiftsChanged, FriendKeys.CandidatesChanged,
                                            FriendKeys.GiftSentNotification, PlayerAttributeStore.ChangedNotification })
            {
                string seen = name;
                NotificationCenter.Instance.AddObserver(name, delegate { m_Posted.Add(seen); });
            }
        }

        [TearDown]
        public void ReleaseIt()
        {
            FriendManager.Tips = null;
            TextManager.Instance.Texts.Remove(FriendManager.GiftGainTip);
            m_Friends.Release();
            NotificationCenter.Instance.RemoveAllObservers();
            ManagerRegistry.Instance.RemoveAll();
            m_FriendWorld.Dispose();
            m_FriendMain.Dispose();
        }

        private static Dictionary<string, object> Player(string id)
        {
            return new Dictionary<string, object>
                { { FriendKeys.PlayerId, id }, { FriendKeys.Name, "N" + id }, { FriendKeys.Level, "3" }, { FriendKeys.Info1, "1" } };
        }

        private static Dictionary<string, object> Gift(string from, int giftId)
        {
            return new Dictionary<string, object>
                { { FriendKeys.PlayerId, from }, { FriendKeys.GiftId, giftId.ToString() }, { FriendKeys.GiftTime, "99" } };
        }

        private void Answer(string name, Dictionary<string, object> data, object context = null)
        {
            Notification answer = new Notification(name, this, data);
            if (context != null)
                answer.SetParam(Notification.ContextKey, context);
            NotificationCenter.Instance.Dispatch(answer, false);
        }

        private void LoadFriends(params string[] ids)
        {
            List<object> list = new List<object>();
            foreach (string id in ids)
                list.Add(Player(id));
            Answer(FriendKeys.FriendListRequest, new Dictionary<string, object>
            {
                { FriendKeys.FirstAcceptCount, "12" }, { FriendKeys.FriendList, list },
                { FriendKeys.GiftList, new List<object> { Gift("b", 7), new Dictionary<string, object> { { FriendKeys.GiftId, "8" } }, Gift("x", 9) } },
                { FriendKeys.SecondAcceptCount, "4" },
            });
        }

        [Test]
        public void TheFriendList_TakesTheSecondCountAndKeepsOnlyGiftsOfListedFriends()
        {
            LoadFriends("a", "b");

            Assert.AreEqual(4, m_Friends.giftAcceptsLeft);
            Assert.AreEqual(2, m_Friends.friends.Count);
            Assert.AreEqual(1, m_Friends.gifts.Count, "a gift without a sender or from a stranger is dropped");
            FriendItemData gift = m_Friends.gifts[0];
            Assert.AreEqual(new object[] { "b", FriendItemData.GiftKind, 7, 99L, 0 },
                            new object[] { gift.id, gift.kind, gift.giftId, gift.time, gift.info5 });
            Assert.AreEqual(-1, m_Friends.friends[0].giftId);
            CollectionAssert.AreEqual(new[] { FriendKeys.FriendListChanged }, m_Posted);

            Answer(FriendKeys.FriendListRequest, new Dictionary<string, object> { { FriendKeys.FriendList, new List<object>() } });
            Assert.AreEqual(1, m_Friends.gifts.Count, "a list without gifts keeps the old ones");
        }

        [TestCase(0, 10, 0, TestName = "AnEmptyListHasNoFirstPage")]
        [TestCase(25, 1, 10)]
        [TestCase(25, 3, 5)]
        [TestCase(25, 4, -1)]
        [TestCase(20, 3, -1)]
        public void GetPage(int count, int page, int expected)
        {
            List<FriendItemData> list = new List<FriendItemData>();
            for (int i = 0; i < count; i++)
                list.Add(new FriendItemData { id = i.ToString() });

            List<FriendItemData> got = FriendManager.GetPage(list, page, 10);

            Assert.AreEqual(expected <= 0 ? (int?)null : expected, got != null ? got.Count : (int?)null);
            if (got != null)
                Assert.AreEqual(((page - 1) * 10).ToString(), got[0].id);
            Assert.AreEqual(page * 10 < count, FriendManager.HasMorePages(list, page, 10));
        }

        [Test]
        public void FindById_ComparesOrdinallyAndToleratesNothing()
        {
            List<FriendItemData> list = new List<FriendItemData> { new FriendItemData { id = "a" }, new FriendItemData { id = "A" } };
            Assert.AreSame(list[1], FriendManager.FindById("A", list));
            Assert.IsNull(FriendManager.FindById(null, list));
            Assert.IsNull(FriendManager.FindById("a", null));
            Assert.IsNull(FriendManager.FindById("a", new List<FriendItemData>()));
        }

        [TestCase(FriendKeys.FriendRequest, true, 30046)]
        [TestCase(FriendKeys.FriendRequest, false, 30047)]
        [TestCase(FriendKeys.MessageRequest, null, 30049)]
        public void TheResultTips(string answer, object option, int tip)
        {
            Answer(answer, new Dictionary<string, object> { { NetProtocol.ResultKey, "0" } }, option);
            Assert.AreEqual(TextManager.PlaceholderPrefix + tip, m_FriendTips[0]);

            Answer(answer, new Dictionary<string, object> { { NetProtocol.ResultKey, "20113" } }, option);
            Assert.AreEqual(1, m_FriendTips.Count, "a failed answer shows no success tip");
        }

        [Test]
        public void ASentGift_MarksTheFriendOnlyWhenTheServerTookIt()
        {
            LoadFriends("a", "b");
            m_Posted.Clear();
            Answer(FriendKeys.GiftRequest, new Dictionary<string, object> { { FriendKeys.GiftState, "0" } }, "a");
            Answer(FriendKeys.GiftRequest, new Dictionary<string, object> { { FriendKeys.GiftState, FriendKeys.GiftTaken } }, "b");

            Assert.AreEqual(new[] { 0, 1 }, new[] { m_Friends.friends[0].giftSent, m_Friends.friends[1].giftSent });
            Assert.AreEqual(2, m_FriendTips.Count);
            Assert.AreEqual(TextManager.PlaceholderPrefix + FriendManager.GiftSentTip, m_FriendTips[1]);
            CollectionAssert.AreEqual(new[] { FriendKeys.GiftSentNotification, FriendKeys.GiftSentNotification }, m_Posted);
        }

        private static Dictionary<string, object> WithGoods(string code, params int[] idAndCount)
        {
            List<object> goods = new List<object>();
            for (int i = 0; i + 1 < idAndCount.Length; i += 2)
                goods.Add(new Dictionary<string, object>
                    { { GoodsBean.ConfigIdKey, idAndCount[i].ToString() }, { GoodsBean.CountKey, idAndCount[i + 1].ToString() } });
            Dictionary<string, object> data = new Dictionary<string, object> { { NetProtocol.ResultKey, code } };
            if (goods.Count > 0)
                data[GoodsLists.RewardListKey] = goods;
            return data;
        }

        [TestCase("0", new[] { 100052, 2, 11400101, 9, 100052, 3 }, "Gained 5", TestName = "TheGainTipSumsTheGiftGoods")]
        [TestCase("20113", new[] { 100052, 4 }, "Gained 4", TestName = "AFailedAcceptanceStillShowsTheGain")]
        [TestCase("0", new[] { 11400101, 9 }, null, TestName = "NoGiftGoodsNoGainTip")]
        [TestCase("0", new int[0], null, TestName = "NoGoodsNoGainTip")]
        public void AcceptingAGift(string code, int[] goods, string gainTip)
        {
            LoadFriends("a", "b");
            m_Posted.Clear();

            Answer(FriendKeys.AcceptGiftRequest, WithGoods(code, goods), 7);

            Assert.AreEqual(code == "0" ? 0 : 1, m_Friends.gifts.Count);
            CollectionAssert.AreEqual(code == "0" ? new[] { FriendKeys.GiftsChanged } : new string[0], m_Posted);
            CollectionAssert.AreEqual(gainTip != null ? new[] { gainTip } : new string[0], m_FriendTips);
        }

        [Test]
        public void AMalformedGainText_IsShownBareInsteadOfFailing()
        {
            TextManager.Instance.Texts[FriendManager.GiftGainTip] = "Gained {1";
            m_Friends.ShowGiftGainTip(WithGoods("0", 100052, 2));
            CollectionAssert.AreEqual(new[] { "Gained {1" }, m_FriendTips);
        }

        [TestCase("0", true, TestName = "AFriendActionUpdatesTheFriendAndTheValue")]
        [TestCase("20113", false, TestName = "AFailedFriendActionStillSendsTheAttributesChange")]
        public void TheFriendAction(string code, bool applied)
        {
            LoadFriends("a");
            m_Posted.Clear();

            Answer(FriendKeys.ActionRequest, new Dictionary<string, object>
            {
                { NetProtocol.ResultKey, code }, { FriendKeys.PlayerId, "a" }, { FriendKeys.Info3, "6" },
                { FriendKeys.FriendValue, "42" },
            });

            Assert.AreEqual(applied ? 6 : 0, m_Friends.friends[0].info3);
            Assert.AreEqual(0, m_Friends.friends[0].info4, "a value the answer lacks stays");
            Assert.AreEqual(applied ? 42 : 0, FriendManager.GetFriendValue());
            Assert.AreEqual(PlayerAttributeStore.ChangedNotification, m_Posted[m_Posted.Count - 1]);
        }
    }
}
