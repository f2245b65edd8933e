using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Config
{
    [TestFixture]
    public class AchievementArenaRecordTests
    {
        private MainBehaviourScope m_Main;

        private static PrototypeManager Store
        {
            get { return PrototypeManager.Instance; }
        }

        [SetUp]
        public void InstallTheSampleSet()
        {
            m_Main = new MainBehaviourScope(true);
            RecordTables.InstallSecondShare();
            TestLog.Clear();
        }

        [TearDown]
        public void DestroyIt()
        {
            m_Main.Dispose();
        }

        [Test]
        public void Achievements_GiveTheirFirstConditionAndReward()
        {
            AchievementPrototype collector = Store.GetPrototype<AchievementPrototype>(12050001);
            Assert.AreEqual(1, collector.Type);
            Assert.AreEqual(30, collector.GetFirstConditionValue());
            Assert.AreEqual(1000108, collector.GetFirstRewardKey());
            Assert.AreEqual(5, collector.GetFirstRewardValue());

            AchievementPrototype odd = Store.GetPrototype<AchievementPrototype>(12050002);
            Assert.AreEqual(4, odd.Type, "any type loads");
            Assert.IsEmpty(odd.Conditions);
            Assert.IsEmpty(odd.Rewards);
            Assert.AreEqual(0, odd.GetFirstConditionValue() + odd.GetFirstRewardKey() + odd.GetFirstRewardValue());
        }

        // Each row: the record class and an attribute text that fails it.
        [TestCase("AchievementPrototype", "Conditions=\"7=1,07=2\"")]
        [TestCase("AchievementPrototype", "Rewards=\"1=x\"")]
        [TestCase("ActivityItemPrototype", "PairsC=\"a=1\"")]
        [TestCase("ArenaShopPrototype", "Price=\"1000117=3,1000117=4\"")]
        [TestCase("ArenaRewardPrototype", "ParamR=\"1.0\"")]
        [TestCase("AnnouncementPrototype", "SettingK=\"\"")]
        public void ABadNumberOrARepeatedKey_FailsTheRecord(string recordClass, string attributes)
        {
            Assert.IsFalse(RecordTables.Load(recordClass, "Id=\"12999001\" " + attributes));
        }

        [Test]
        public void ActivityAndNoticeRecords_ReadTheirFields()
        {
            Assert.AreEqual(3, Store.GetPrototype<ActiveParamPrototype>(12060001).SettingG);
            ActiveTreeRewardPrototype tree = Store.GetPrototype<ActiveTreeRewardPrototype>(12070001);
            Assert.AreEqual(new[] { 4, 5, 6 }, new[] { tree.ValueRanges, tree.SettingH, tree.SettingI });
            Assert.AreEqual(1, Store.GetPrototype<ActivityItemPrototype>(12080001).PairsC[1000101]);

            List<AnnouncementPrototype> notices = Store.GetList<AnnouncementPrototype>(AnnouncementPrototype.TableNumber);
            Assert.AreEqual(2, notices.Count);
            Assert.AreEqual("Maintenance", notices[0].CaptionE);
            Assert.AreEqual(20, notices[0].SettingK);
            Assert.IsNull(notices[1].CaptionE);
            Assert.IsNull(notices[1].CaptionF);
        }

        [Test]
        public void TheArenaShop_GivesItsFirstGoodsMapValueAndPrice()
        {
            List<ArenaShopPrototype> shop = ArenaShopPrototype.GetAll();
            CollectionAssert.AreEqual(new[] { 10560001, 10560002 }, shop.ConvertAll(s => s.Id));
            int key, value;
            Assert.IsTrue(shop[0].TryGetFirstPrice(out key, out value));
            Assert.AreEqual(new[] { 1000117, 300 }, new[] { key, value });
            Assert.IsTrue(shop[0].TryGetFirstGoods(out key, out value));
            Assert.AreEqual(new[] { 1000101, 2 }, new[] { key, value });
            Assert.IsTrue(shop[0].TryGetFirstMapBValue(out value));
            Assert.AreEqual(4, value);

            Assert.IsNull(shop[1].Price);
            Assert.IsNull(shop[1].MapB);
            Assert.IsFalse(shop[1].TryGetFirstPrice(out key, out value));
            Assert.AreEqual(new[] { 0, 0 }, new[] { key, value });
            Assert.IsFalse(shop[1].TryGetFirstMapBValue(out value));
            Assert.AreEqual(0, value);
        }

        [Test]
        public void ArenaIndexes_KeyTheirTablesByParamR()
        {
            Dictionary<int, ArenaRewardPrototype> rewards = ArenaRewardPrototype.BuildIndexByParamR();
            Assert.AreEqual(100, rewards[1].SettingL);
            Assert.AreEqual(50, rewards[2].SettingL);
            Assert.AreNotSame(rewards, ArenaRewardPrototype.BuildIndexByParamR(), "a new index each time");

            ArenaLuckyRewardPrototype lucky = Store.GetPrototype<ArenaLuckyRewardPrototype>(10550001);
            Assert.AreEqual(20, lucky.GetFirstRewardValue());
            ArenaLuckyRewardPrototype plain = Store.GetPrototype<ArenaLuckyRewardPrototype>(10550002);
            Assert.IsNull(plain.Rewards);
            Assert.AreEqual(0, plain.GetFirstRewardValue());
            // Both lucky records carry ParamR 3: the index fails, the records stay.
            Assert.Throws<System.ArgumentException>(() => ArenaLuckyRewardPrototype.BuildIndexByParamR());
            Assert.AreEqual(2, Store.GetTable<ArenaLuckyRewardPrototype>(ArenaLuckyRewardPrototype.TableNumber).Count);
        }

        [Test]
        public void ArenaIndexes_AreEmptyWithoutTheirTables()
        {
            PrototypeManager.Instance.Clear();
            Assert.IsEmpty(ArenaRewardPrototype.BuildIndexByParamR());
            Assert.IsEmpty(ArenaLuckyRewardPrototype.BuildIndexByParamR());
            Assert.IsEmpty(ArenaShopPrototype.GetAll());
        }
    }
}
