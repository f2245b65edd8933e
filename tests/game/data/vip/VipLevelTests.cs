using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Vip
{
    // The VIP level manager: its level records, prices and use counts, and
    // the state answer.
    [TestFixture]
    public class VipLevelTests
    {
        private PlayerModelWorld m_VipWorld;
        private FeatureManager536 m_Vip;

        [SetUp]
        public void StartTheManager()
        {
            m_VipWorld = new PlayerModelWorld();
            // Levels 0 to 4 (ids "1071" then level + 1); level 3 allows 5 uses of privilege 7.
            PlayerModelWorld.LoadTable("VIPPrototype", "Id=\"10711\" Level=\"0\"", "Id=\"10712\" Level=\"1\"",
                                       "Id=\"10713\" Level=\"2\"", "Id=\"10714\" Level=\"3\" PrivilegeMapA=\"7=5,8=1\"",
                                       "Id=\"10715\" Level=\"4\"");
            PlayerModelWorld.LoadTable("VIPPricePrototype", "Id=\"10770001\" Times=\"500\" IntAttributes=\"20\" PriceParam=\"10\"",
                                       "Id=\"10770002\" Times=\"500\" IntAttributes=\"99\" PriceParam=\"99\"");
            m_Vip = new FeatureManager536();
            m_Vip.Start();
        }

        [TearDown]
        public void ReleaseIt()
        {
            m_Vip.Release();
            NotificationCenter.Instance.RemoveAllObservers();
            ManagerRegistry.Instance.RemoveAll();
            m_VipWorld.Dispose();
        }

        private void Answer(Dictionary<string, object> entry)
        {
            NotificationCenter.Instance.Dispatch(new Notification(FeatureManager536.StateRequest, this,
                new Dictionary<string, object> { { FeatureManager536.StateKey, entry } }), false);
        }

        private static Dictionary<string, object> Entry(object level, params object[] more)
        {
            Dictionary<string, object> entry = new Dictionary<string, object>();
            if (level != null)
                entry[FeatureManager536State.LevelKey] = level;
            for (int i = 0; i + 1 < more.Length; i += 2)
                entry[(string)more[i]] = more[i + 1];
            return entry;
        }

        [TestCase(3, 4, false, "VIP4", TestName = "Level3WithARecordForLevel4_ShowsLevel4Next")]
        [TestCase(4, 4, true, "VIP4", TestName = "TheTopLevel_ShowsItselfNext_AndIsTop")]
        public void TheNextLevel(int level, int next, bool top, string nextText)
        {
            Answer(Entry(level.ToString()));
            Assert.AreEqual(level.ToString(), PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.VipLevel));
            Assert.AreEqual(next, m_Vip.GetDisplayNextLevel());
            Assert.AreEqual(top, m_Vip.IsTopLevel());
            Assert.AreEqual(nextText, m_Vip.GetDisplayNextLevelText());
            Assert.AreEqual(10711 + level, m_Vip.GetCurrentLevelRecord().Id);
        }

        [Test]
        public void TheLevelRecordId_IsTheDigits1071ThenTheLevelPlusOne()
        {
            PlayerModelWorld.LoadTable("VIPPrototype", "Id=\"107110\" Level=\"9\"");
            Assert.AreEqual(107110, m_Vip.GetLevelRecord(9).Id);
            Assert.IsNull(m_Vip.GetLevelRecord(5));
            Assert.IsNull(m_Vip.GetLevelRecord(-1));
        }

        [TestCase(500, 1, 20)]
        [TestCase(500, 3, 40)]
        [TestCase(501, 1, 0)]
        public void ThePriceOfTheNthPurchase_IsTheFirstRecordsBasePlusSteps(int item, int n, int price)
        {
            Assert.AreEqual(price, m_Vip.GetPrice(item, n));
        }

        [Test]
        public void UseCounts_GiveWhatIsLeft_NegativeWhenOverused()
        {
            Answer(Entry("3", FeatureManager536State.UseCountsKey,
                         new Dictionary<string, object> { { "7", "2" }, { "8", "3" } }));
            Assert.AreEqual(new[] { 5, 2, 3 }, new[] { m_Vip.GetAllowedCount(7), m_Vip.GetUsedCount(7), m_Vip.GetRemainingCount(7) });
            Assert.AreEqual(-2, m_Vip.GetRemainingCount(8));
            Assert.AreEqual(0, m_Vip.GetRemainingCount(9));
        }

        [Test]
        public void AStateWithoutTheList_KeepsIt_AnEmptyListEmptiesIt_AndABadEntryChangesNothing()
        {
            Answer(Entry("1", FeatureManager536State.ValuesKey, new List<object> { "4", "5" },
                         FeatureManager536State.SecondKey, "9"));
            Answer(Entry("2"));
            CollectionAssert.AreEqual(new[] { 4, 5 }, m_Vip.state.values);
            Assert.AreEqual(9, m_Vip.state.secondValue);

            Answer(Entry("2", FeatureManager536State.ValuesKey, new List<object>()));
            CollectionAssert.IsEmpty(m_Vip.state.values);

            Answer(Entry(null, FeatureManager536State.ValuesKey, new List<object> { "1" }));
            Answer(Entry("3", FeatureManager536State.ValuesKey, new List<object> { "1", "x" }));
            Assert.AreEqual("2", PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.VipLevel));
            CollectionAssert.IsEmpty(m_Vip.state.values);
        }
    }
}
