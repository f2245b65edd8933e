using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI
{
    [TestFixture]
    public class NoticeManagerTests
    {
        private WindowBench m_Bench;
        private NoticeManager m_Notices;
        private UISpriteWidget m_Badge;
        private UITextWidget m_Count;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Notices = NoticeManager.Instance;
            GameObject root = m_Bench.Build.Root("Badges");
            m_Badge = m_Bench.Build.Sprite(root, "Badge", 0f, 0f);
            m_Count = m_Bench.Build.Label(root, "Count", 0f, 0f);
            m_Bench.Posted.Watch(NoticeManager.NoticeChanged);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private bool Shown
        {
            get { return m_Badge.gameObject.activeSelf; }
        }

        private List<object> Posts
        {
            get { return m_Bench.Posted.Of(NoticeManager.NoticeChanged); }
        }

        [Test]
        public void TheSameIdOfAKindKeepsTheLastEntry()
        {
            m_Notices.AddNotice(EnumNoticeUI.NewHero, 7, 1);
            m_Notices.AddNotice(EnumNoticeUI.NewHero, 7, 2);

            CollectionAssert.AreEqual(new[] { "7:2" }, TestNotices.Of(4));
            CollectionAssert.AreEqual(new object[] { EnumNoticeUI.NewHero, EnumNoticeUI.NewHero }, Posts);
        }

        [Test]
        public void NewItemsAppendAndTheirCountsAddUpOnTheBadge()
        {
            m_Notices.AddNotice(EnumNoticeUI.NewItems, 9, 2);
            m_Notices.AddNotice(EnumNoticeUI.NewItems, 9, 3);

            CollectionAssert.AreEqual(new[] { "9:2", "9:3" }, TestNotices.Of(1));
            m_Notices.ShowCountBadge(m_Badge, m_Count);
            Assert.IsTrue(Shown);
            Assert.IsTrue(m_Count.gameObject.activeSelf);
            Assert.AreEqual("5", m_Count.text);
        }

        [Test]
        public void NoNewItemsHideTheCountBadge()
        {
            m_Notices.ShowCountBadge(m_Badge, m_Count);
            Assert.IsFalse(Shown);
            Assert.IsFalse(m_Count.gameObject.activeSelf);
        }

        [Test]
        public void TheRechargeGroupTakesOnlyItsTwoKinds()
        {
            m_Notices.AddNoticeNotifyGroup12(EnumNoticeUI.EventTask, 1, 1);
            Assert.IsNull(TestNotices.Of(36));
            CollectionAssert.IsEmpty(Posts);

            m_Notices.AddNoticeNotifyGroup12(EnumNoticeUI.FreeDraw, 1, -1);
            CollectionAssert.AreEqual(new object[] { EnumNoticeUI.RechargeGroup }, Posts);
            m_Notices.ShowBadge(EnumNoticeUI.RechargeGroup, m_Badge);
            Assert.IsTrue(Shown);
            m_Notices.RemoveNoticeNotifyGroup12(EnumNoticeUI.FreeDraw);
            m_Notices.ShowBadge(EnumNoticeUI.RechargeGroup, m_Badge);
            Assert.IsFalse(Shown);
        }

        [Test]
        public void ARemovalByIdPostsEvenWhenNothingWent()
        {
            m_Notices.RemoveNoticeById(EnumNoticeUI.LeadHeroTraining, 3);
            CollectionAssert.AreEqual(new object[] { EnumNoticeUI.LeadHeroTraining }, Posts);
        }

        [Test]
        public void TheLastShardRemovedByIdLeavesAnEmptyListThatStillShows()
        {
            m_Notices.AddNotice(EnumNoticeUI.HeroShardsReady, 2001, 1);
            m_Notices.RemoveNoticeById(EnumNoticeUI.HeroShardsReady, 2001);

            CollectionAssert.IsEmpty(m_Notices.GetNotices(EnumNoticeUI.HeroShardsReady));
            m_Notices.ShowBadge(EnumNoticeUI.HeroShardsReady, m_Badge);
            Assert.IsTrue(Shown);
        }

        [Test]
        public void OnlyTheShardKindsLoseAnEntryById()
        {
            m_Notices.AddNotice(EnumNoticeUI.NewHero, 7, 1);
            m_Notices.RemoveNoticeById(EnumNoticeUI.NewHero, 7);
            CollectionAssert.AreEqual(new[] { "7:1" }, TestNotices.Of(4));
        }

        [Test]
        public void ARemovedKindPostsOnceAndHidesItsBadge()
        {
            m_Notices.AddNotice(EnumNoticeUI.Dungeons, -1600, 3);
            m_Bench.Posted.Clear();
            m_Notices.RemoveNotice(EnumNoticeUI.Dungeons);
            m_Notices.RemoveNotice(EnumNoticeUI.Dungeons);

            CollectionAssert.AreEqual(new object[] { EnumNoticeUI.Dungeons }, Posts);
            m_Notices.ShowBadge(EnumNoticeUI.Dungeons, m_Badge);
            Assert.IsFalse(Shown);
        }

        // The official events with a notice kind, and some without.
        [TestCase(10951, EnumNoticeUI.EventTimeWindow)]
        [TestCase(10957, EnumNoticeUI.EventFlag)]
        [TestCase(109511, EnumNoticeUI.EventCount)]
        [TestCase(109512, EnumNoticeUI.EventClaimA)]
        [TestCase(109513, EnumNoticeUI.EventClaimC)]
        [TestCase(109515, EnumNoticeUI.EventTask)]
        [TestCase(109516, EnumNoticeUI.EventGoods)]
        [TestCase(109520, EnumNoticeUI.EventCounter)]
        [TestCase(109521, EnumNoticeUI.EventClaimB)]
        [TestCase(109522, EnumNoticeUI.EventBalance)]
        [TestCase(109514, EnumNoticeUI.None)]
        [TestCase(109517, EnumNoticeUI.None)]
        [TestCase(109518, EnumNoticeUI.None)]
        [TestCase(109519, EnumNoticeUI.None)]
        [TestCase(0, EnumNoticeUI.None)]
        public void AnEventsNoticeKind(int eventType, EnumNoticeUI kind)
        {
            Assert.AreEqual(kind, m_Notices.GetEventNoticeKind(eventType));
            if (kind == EnumNoticeUI.None)
            {
                Assert.IsFalse(m_Notices.HasEventNotice(eventType));
                return;
            }
            m_Notices.AddNoticeNotifyGroup13(kind, -1, 1);
            Assert.IsTrue(m_Notices.HasEventNotice(eventType));
            m_Bench.Posted.Clear();
            m_Notices.RemoveEventNotice(eventType);
            Assert.IsFalse(m_Notices.HasEventNotice(eventType));
            CollectionAssert.AreEqual(new object[] { EnumNoticeUI.EventGroup }, Posts);
        }

        [Test]
        public void TheEventGroupFollowsAnyEventKind()
        {
            // The start-up notice of the goods event lights the group.
            m_Notices.ShowBadge(EnumNoticeUI.EventGroup, m_Badge);
            Assert.IsTrue(Shown);
            Assert.IsTrue(m_Notices.HasGroup13Notice());

            m_Notices.RemoveNoticeSilently(EnumNoticeUI.EventGoods);
            m_Notices.ShowBadge(EnumNoticeUI.EventGroup, m_Badge);
            Assert.IsFalse(Shown);
            m_Notices.AddNoticeNotifyGroup13(EnumNoticeUI.EventTask, -3000, 1);
            m_Notices.ShowBadge(EnumNoticeUI.EventGroup, m_Badge);
            Assert.IsTrue(Shown);
        }

        // Player level, kinds present (14 elite stages, 15 dungeons), shown.
        [TestCase(14, true, true, false)]
        [TestCase(15, true, false, true)]
        [TestCase(15, false, true, false)]
        [TestCase(24, false, true, false)]
        [TestCase(25, false, true, true)]
        [TestCase(30, false, false, false)]
        public void TheLevelGatedBadge(int level, bool elite, bool dungeons, bool shown)
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, level);
            if (elite)
                m_Notices.AddNotice(EnumNoticeUI.EliteStages, -1500, 3);
            if (dungeons)
                m_Notices.AddNotice(EnumNoticeUI.Dungeons, -1600, 2);
            m_Notices.ShowLevelGatedBadge(m_Badge);
            Assert.AreEqual(shown, Shown);
        }

        [Test]
        public void ALevelThatIsNoNumberGatesTheBadge()
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, "high");
            m_Notices.AddNotice(EnumNoticeUI.EliteStages, -1500, 3);
            m_Notices.ShowLevelGatedBadge(m_Badge);
            Assert.IsFalse(Shown);
        }

        // Closing the hero window (11) clears the new heroes; window 12 is no such window.
        [TestCase(11, null)]
        [TestCase(12, "7:1")]
        public void ClosingAWindowClearsWhatItShowed(int windowType, string left)
        {
            m_Notices.AddNotice(EnumNoticeUI.NewHero, 7, 1);
            m_Bench.Register(UIManager.Instance.GetWindowPath((EnumUIType)windowType), m_Bench.Build.Root("Window"));
            UIManager.Instance.OpenWindow(false, (EnumUIType)windowType, null);

            m_Bench.Close((EnumUIType)windowType);

            Assert.AreEqual(left != null ? new[] { left } : null, TestNotices.Of(4));
        }

        [TestCase(30, EnumNoticeUI.NewEquipment)]
        [TestCase(38, EnumNoticeUI.NewItems)]
        public void TheEquipmentAndBagWindowsClearTheirKinds(int windowType, EnumNoticeUI kind)
        {
            m_Notices.AddNotice(kind, 1, 1);
            NotificationCenter.Instance.PostNotification(UIManager.WindowClosed, this,
                                                         new List<EnumUIType> { (EnumUIType)windowType });
            Assert.IsNull(m_Notices.GetNotices(kind));
        }

        [Test]
        public void TheEquipmentBadgeRecountsTheShardsReadyToCompose()
        {
            m_Bench.Record<EquipGoodsPrototype>(12021001).ParamB = 10;
            m_Bench.Record<EquipGoodsPrototype>(12021002).ParamB = 10;
            EquipManager equipment = m_Bench.Manager<EquipManager>();
            equipment.shards[12021001] = new EquipShardItemData(10, 12021001);
            equipment.shards[12021002] = new EquipShardItemData(9, 12021002);
            m_Notices.AddNotice(EnumNoticeUI.EquipShardsReady, 999, 1);

            m_Notices.ShowEquipShardBadge(m_Badge);

            Assert.IsTrue(Shown);
            CollectionAssert.AreEqual(new[] { "12021001:1" }, TestNotices.Of(3), "the stale entry went");
            equipment.shards[12021001].count = 1;
            m_Notices.ShowEquipShardBadge(m_Badge);
            Assert.IsFalse(Shown);
            m_Notices.AddNotice(EnumNoticeUI.NewEquipment, 4, 1);
            m_Notices.ShowEquipShardBadge(m_Badge);
            Assert.IsTrue(Shown, "new equipment lights it whatever the shards");
        }

        [Test]
        public void TheHeroBadgeRecountsTheShardsReadyToSummon()
        {
            HeroGoodsPrototype shard = m_Bench.Record<HeroGoodsPrototype>(2001);
            shard.ParamB = 20;
            HeroManager heroes = m_Bench.Manager<HeroManager>();
            heroes.shards[2001] = new HeroShardItemData(20, 2001);

            m_Notices.ShowHeroShardBadge(m_Badge);
            Assert.IsTrue(Shown);
            CollectionAssert.AreEqual(new[] { "2001:1" }, TestNotices.Of(5));

            heroes.shards[2001].count = 19;
            m_Notices.ShowHeroShardBadge(m_Badge);
            Assert.IsFalse(Shown);
            m_Notices.AddNotice(EnumNoticeUI.NewHero, 8, 1);
            m_Notices.RemoveNoticeById(EnumNoticeUI.NewHero, 8);
            m_Notices.ShowHeroShardBadge(m_Badge);
            Assert.IsTrue(Shown, "a new hero lights it");
        }

        [Test]
        public void ANullBadgeIsIgnored()
        {
            m_Notices.AddNotice(EnumNoticeUI.NewHero, 7, 1);
            Assert.DoesNotThrow(() => m_Notices.ShowBadge(EnumNoticeUI.NewHero, null));
            Assert.DoesNotThrow(() => m_Notices.ShowCountBadge(null, null));
            Assert.DoesNotThrow(() => m_Notices.ShowLevelGatedBadge(null));
        }

        [Test]
        public void TheManagerIsKnownBeforeItsStartUpNoticeIsPosted()
        {
            NoticeManager.Release();
            NoticeManager seen = null;
            NotificationHandler observer = n => seen = NoticeManager.Instance;
            NotificationCenter.Instance.AddObserver(NoticeManager.NoticeChanged, observer);
            NoticeManager made = NoticeManager.Instance;
            NotificationCenter.Instance.RemoveObserver(NoticeManager.NoticeChanged, observer);

            Assert.AreSame(made, seen);
            Assert.AreEqual(1, m_Bench.Posted.Count(NoticeManager.NoticeChanged));
        }

        [Test]
        public void ARestartKeepsTheWindowClosedObserver()
        {
            m_Notices.AddNotice(EnumNoticeUI.NewEquipment, 1, 1);
            m_Bench.Main.Restart();
            Assert.AreSame(m_Notices, NoticeManager.Instance);

            NotificationCenter.Instance.PostNotification(UIManager.WindowClosed, this,
                                                         new List<EnumUIType> { (EnumUIType)30 });
            Assert.IsNull(m_Notices.GetNotices(EnumNoticeUI.NewEquipment));
        }
    }
}
