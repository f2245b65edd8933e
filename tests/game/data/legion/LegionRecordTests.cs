using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Legion
{
    // The legion records: the post and self rules, optional keys, the shop's
    // time in seconds and the link-table lookup of the progress facility.
    [TestFixture]
    public class LegionRecordTests
    {
        private PlayerModelWorld m_RecordWorld;
        private string m_SavedAccount;

        [SetUp]
        public void LogIn()
        {
            m_RecordWorld = new PlayerModelWorld();
            m_SavedAccount = LoginData.Instance.accountId;
            LoginData.Instance.accountId = "A7";
        }

        [TearDown]
        public void LogOut()
        {
            LoginData.Instance.accountId = m_SavedAccount;
            m_RecordWorld.Dispose();
        }

        private static Dictionary<string, object> Info(string leader, params string[] deputies)
        {
            Dictionary<string, object> data = new Dictionary<string, object>
            {
                { LegionKeys.LegionId, "L1" }, { LegionKeys.LegionText1, "a" }, { LegionKeys.LegionText2, "b" },
                { LegionKeys.LegionText3, "c" }, { LegionKeys.Level, "4" }, { LegionKeys.LeaderId, leader },
                { LegionKeys.LegionValue1, "1" }, { LegionKeys.LegionValue2, "2" }, { LegionKeys.LegionAmount1, "30000000000" },
                { LegionKeys.LegionAmount2, "4" },
            };
            if (deputies.Length > 0)
                data[LegionKeys.DeputyIds] = new List<object>(deputies);
            return data;
        }

        [TestCase("A7", new string[0], 2, TestName = "TheLeaderWithoutDeputiesLeads")]
        [TestCase("A7", new[] { "A7" }, 2, TestName = "ALeaderAlsoListedAsDeputyLeads")]
        [TestCase("B1", new[] { "C2", "A7" }, 3, TestName = "ADeputyIsADeputy")]
        [TestCase("B1", new[] { "a7" }, 1, TestName = "AnyoneElseIsAMember_TheIdsCompareExactly")]
        [TestCase("B1", new string[0], 1, TestName = "NoDeputyKeyMakesAMember")]
        public void ThePost(string leader, string[] deputies, int post)
        {
            LegionInfoItemData info = LegionInfoItemData.Parse(Info(leader, deputies));
            Assert.AreEqual(post, info.post);
            CollectionAssert.AreEqual(deputies, info.deputyIds);
            Assert.AreEqual(30000000000L, info.infoAmount1);
        }

        public static Dictionary<string, object> Member(string account)
        {
            Dictionary<string, object> data = new Dictionary<string, object>
                { { LegionKeys.AccountId, account }, { LegionKeys.PlayerName, "N" }, { LegionKeys.Level, "5" }, { LegionKeys.MemberFlag, "True" } };
            foreach (string key in new[] { LegionKeys.PlayerValueA, LegionKeys.PlayerAmountA, LegionKeys.PlayerValueB,
                                           LegionKeys.PlayerAmountB, LegionKeys.MemberAmountC, LegionKeys.MemberAmountD,
                                           LegionKeys.MemberAmountE, LegionKeys.MemberAmountF, LegionKeys.MemberValue1,
                                           LegionKeys.MemberValue2 })
                data[key] = "0";
            return data;
        }

        [Test]
        public void AMember_WithoutItsOptionalKeys_AndWithThem()
        {
            LegionMemberItemData plain = LegionMemberItemData.Parse(Member("A7"));
            Assert.AreEqual(string.Empty, plain.memberText);
            CollectionAssert.IsEmpty(plain.table1);
            CollectionAssert.IsEmpty(plain.table2);
            Assert.IsTrue(plain.isSelf);
            Assert.IsTrue(plain.flag);

            Dictionary<string, object> full = Member("A7 ");
            full[LegionKeys.MemberText] = "hi";
            full[LegionKeys.MemberTable1] = new Dictionary<string, object> { { "z", "2" }, { "a", "1" } };
            LegionMemberItemData other = LegionMemberItemData.Parse(full);
            Assert.IsFalse(other.isSelf, "the account ids compare as exact text");
            Assert.AreEqual("hi", other.memberText);
            CollectionAssert.AreEqual(new[] { "z", "a" }, other.table1.Keys);

            full.Remove(LegionKeys.Level);
            Assert.Throws<KeyNotFoundException>(() => LegionMemberItemData.Parse(full));
        }

        private static Dictionary<string, object> Goods(int slot, int value)
        {
            return new Dictionary<string, object>
            {
                { LegionKeys.GoodsSlot, slot.ToString() }, { LegionKeys.GoodsKey1, value.ToString() }, { LegionKeys.GoodsKey2, "0" },
                { LegionKeys.GoodsKey3, "0" }, { LegionKeys.GoodsKey4, "0" },
            };
        }

        [TestCase("1999", 1L)]
        [TestCase("2000", 2L)]
        [TestCase("-1999", -1L)]
        [TestCase("0", 0L)]
        public void TheShopTime_IsKeptInWholeSeconds(string ms, long seconds)
        {
            LegionShopInfoItemData shop = LegionShopInfoItemData.Parse(new Dictionary<string, object>
                { { LegionKeys.FacilityId, "0" }, { LegionKeys.Time, ms }, { LegionKeys.ShopGoods, new List<object>() } });
            Assert.AreEqual(seconds, shop.refreshTime);
            CollectionAssert.IsEmpty(shop.goods);
        }

        [Test]
        public void TheShopGoods_AreKeyedBySlotAndARepeatedSlotKeepsTheFirst()
        {
            LegionShopInfoItemData shop = LegionShopInfoItemData.Parse(new Dictionary<string, object>
            {
                { LegionKeys.FacilityId, "0" }, { LegionKeys.Time, "5000" },
                { LegionKeys.ShopGoods, new List<object> { Goods(3, 7), Goods(1, 8), Goods(3, 9) } },
            });
            CollectionAssert.AreEqual(new[] { 3, 1 }, shop.goods.Keys);
            Assert.AreEqual(7, shop.goods[3].goodsValue1);
            Assert.AreEqual(0, shop.goods[3].goodsValue5);
        }

        [Test]
        public void TheProgressFacility_LinksTheLastLinkTableRecordNamingIt()
        {
            PlayerModelWorld.LoadTable("LegionVisitRewardPrototype", "Id=\"1061001\" VisitParam=\"1061003\"",
                                       "Id=\"1061002\" VisitParam=\"1061001\"", "Id=\"1061003\" VisitParam=\"1061001\"");

            LegionProgressItemData linked = new LegionProgressItemData("1061001", 4, 5);
            LegionProgressItemData unlinked = new LegionProgressItemData("1061002", 0, 0);

            Assert.AreEqual(1061001, linked.config.Id);
            Assert.AreEqual(1061003, linked.linkedConfig.Id);
            Assert.AreEqual(1061002, unlinked.config.Id);
            Assert.IsNull(unlinked.linkedConfig, "no record names it: the lookup of id 0");
            Assert.Throws<System.FormatException>(() => new LegionFacilityItemData("x"));
        }

        [Test]
        public void TheOrderedMap_KeepsServerOrderAcrossARemovalAndAnAdd()
        {
            InsertionOrderedMap<string, int> map = new InsertionOrderedMap<string, int>();
            map["1"] = 1;
            map["2"] = 2;
            map["3"] = 3;
            map.Remove("1");
            map["4"] = 4;
            map["2"] = 20;
            CollectionAssert.AreEqual(new[] { "2", "3", "4" }, map.Keys);
            CollectionAssert.AreEqual(new[] { 20, 3, 4 }, map.Values);
        }
    }
}
