using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Config
{
    // The event windows' records of the sample game, read back through the
    // start-up's loader from its built-in tables.
    [TestFixture]
    public class EventRecordReadTests
    {
        [SetUp]
        public void InstallTheSampleGame()
        {
            SampleConfigSet.Reset();
            foreach (KeyValuePair<string, string> file in SampleGameContent.Files())
                SampleConfigSet.AddBuiltIn(file.Key, file.Value);
            ConfigVersionManager.Instance.LoadVersionList(false);
            Assert.IsTrue(PrototypeManager.Instance.LoadAllTables(1000, 9999));
        }

        [TearDown]
        public void Forget()
        {
            SampleConfigSet.Reset();
        }

        private static T Record<T>(int id) where T : BasePrototype
        {
            T record = PrototypeManager.Instance.GetPrototype<T>(id);
            Assert.IsNotNull(record, typeof(T).Name + " " + id);
            return record;
        }

        [Test]
        public void TheGiftAndThePreviewsKeepTheirTablesInTheirOrder()
        {
            GiftRewardPrototype gift = Record<GiftRewardPrototype>(RechargeGiftWindow.GiftRecord);
            CollectionAssert.AreEqual(new[] { SampleGameContent.Crystal, SampleGameContent.Potion, PlayerAttributeStore.Coins },
                                      new List<int>(gift.Rewards.Keys));
            PreviewRewardPrototype preview = Record<PreviewRewardPrototype>(RewardPreviewWindow.BaseRecordId);
            CollectionAssert.AreEqual(new Dictionary<int, int> { { SampleGameContent.Potion, 3 }, { SampleGameContent.Herb, 2 } },
                                      preview.SecondRewards);
            ThemeRewardPrototype harvest = Record<ThemeRewardPrototype>(RewardPreviewWindow.ThemeARecord);
            Assert.IsNull(harvest.ThirdRewards, "an absent table stays absent");
            Assert.AreEqual(1, Record<ThemeRewardPrototype>(RewardPreviewWindow.ThemeBRecord).FirstRewards.Count);
            GiftRewardPrototype pack = Record<GiftRewardPrototype>(MonthlyPackWindow.GiftRecord);
            Assert.AreEqual(25, pack.Price, "the monthly pack's order carries its price");
            Assert.AreEqual(3, Record<PackRewardPrototype>(MonthlyPackWindow.PackRecordId).Rewards.Count);
            StringAssert.StartsWith(SampleGameContent.Potion + ",", Record<EventHelpPrototype>(10935).HelpItems);
            Dictionary<int, ProgressRewardPrototype> progress =
                PrototypeManager.Instance.GetTable<ProgressRewardPrototype>(ProgressRewardWindow.RewardTable);
            CollectionAssert.AreEqual(new[] { 10860001, 10860002, 10860003 }, new List<int>(progress.Keys));
            Assert.AreEqual(new[] { 100, 200, 300 }, new List<ProgressRewardPrototype>(progress.Values).ConvertAll(r => r.Need));
            Assert.AreEqual(6, progress[10860003].Rewards.Count);
        }

        // The recruit event's record is what the event's section names, and
        // the manager's record finds it through its configuration id.
        [Test]
        public void TheRecruitEventKeepsItsHeroesAndPoolsInOrder()
        {
            RecruitEventPrototype recruit = Record<RecruitEventPrototype>(SampleGameContent.RecruitEventRecord);
            CollectionAssert.AreEqual(new[] { SampleGameContent.KnightHero, SampleGameContent.ArcherHero,
                                              SampleGameContent.MageHero }, recruit.HeroIds);
            CollectionAssert.AreEqual(new[] { SampleGameContent.Potion, SampleGameContent.Herb }, recruit.Pools[1]);
            EventTaskState state = new EventTaskState { configId = SampleGameContent.RecruitEventRecord };
            Assert.AreSame(recruit, state.config);
        }

        // The choice popup's record is its table's (1016, by its id's first
        // four digits), with the two pictures the popup shows.
        [Test]
        public void TheChoicePopupsPictures_AreReadFromTheirOwnTable()
        {
            BasePrototype pictures = Record<BasePrototype>(EventChoicePopup.PictureRecord);
            Assert.AreEqual(SampleGameContent.EventChoicePictureA, pictures.Icon);
            Assert.AreEqual(SampleGameContent.EventChoicePictureB, pictures.SecondIcon);
            CollectionAssert.AreEqual(new[] { EventChoicePopup.PictureRecord },
                                      new List<int>(PrototypeManager.Instance.GetTable<BasePrototype>(
                                          SampleGameContent.EventPictureTable).Keys));
        }

        [Test]
        public void TheTiersGiveTheirAmountPictureAndRewardsToTheWindowAndTheManager()
        {
            for (int tier = 1; tier <= 3; tier++)
            {
                TierRewardPrototype record = Record<TierRewardPrototype>(10920 + tier);
                Assert.AreEqual(SampleGameContent.TierAmountStep * tier, record.Amount);
                Assert.AreEqual(SampleGameContent.TierAmountStep * tier, ProgressRecordTraits.RequiredProgress(record),
                                "the event manager's notice reads the same amount");
                Assert.AreEqual("tier" + tier, record.Icon);
                foreach (string id in record.RewardIds)
                    Record<BasePrototype>(int.Parse(id));
            }
            Assert.AreEqual(5, Record<TierRewardPrototype>(10923).RewardIds.Count);
        }
    }
}

namespace GameTests.Config
{
    // An empty reward table reads as empty, an absent one stays null, so the
    // windows can tell "nothing" from "not configured".
    [TestFixture]
    public class EventRecordFieldTests : RecordTableCases
    {
        [Test]
        public void EmptyAndAbsentTablesStayApart()
        {
            PreviewRewardPrototype preview = Store.GetPrototype<PreviewRewardPrototype>(10821);
            CollectionAssert.IsEmpty(preview.SecondRewards);
            CollectionAssert.AreEqual(new Dictionary<int, int> { { 1000102, 3 } }, preview.ThirdRewards);
            Assert.IsNull(Store.GetPrototype<ThemeRewardPrototype>(1106003).SecondRewards);
            CollectionAssert.AreEqual(new Dictionary<int, int> { { 1000101, 2 }, { 1000102, 1 } },
                                      Store.GetPrototype<GiftRewardPrototype>(10801).Rewards);

            TierRewardPrototype tier = Store.GetPrototype<TierRewardPrototype>(10921);
            Assert.AreEqual(648, tier.Amount);
            CollectionAssert.AreEqual(new[] { "1000101", "1000102" }, tier.RewardIds);
            Assert.IsNull(Store.GetPrototype<TierRewardPrototype>(10922).RewardIds);
        }
    }
}
