using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Config
{
    [TestFixture]
    public class ChargeGeneralRecordTests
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
        public void ChargeOffers_ReadTheirMapsAlwaysAndGiftsOnlyWhenPresent()
        {
            ChargePrototype offer = Store.GetPrototype<ChargePrototype>(12090001);
            Assert.AreEqual(6, offer.PayAmount);
            Assert.AreEqual(1, offer.Enabled);
            Assert.AreEqual(120, offer.FirstRewards[100054]);
            Assert.AreEqual(66, offer.SettingS[100054]);
            Assert.IsTrue(offer.Special);
            ChargePrototype plain = Store.GetPrototype<ChargePrototype>(12090002);
            Assert.IsEmpty(plain.FirstRewards);
            Assert.IsEmpty(plain.SettingS);
            Assert.IsEmpty(plain.PairsF);
            Assert.AreEqual(0, plain.Enabled);

            Assert.AreEqual(1, Store.GetPrototype<ChargeGiftPrototype>(12100001).PairsD[1000101]);
            Assert.IsNull(Store.GetPrototype<ChargeGiftPrototype>(12100002).PairsD);
            ConsumeGiftPrototype consume = Store.GetPrototype<ConsumeGiftPrototype>(12110001);
            Assert.AreEqual(100, consume.SettingS);
            Assert.IsNull(consume.PairsD);
        }

        // Each row: the Special text and the flag, or null when the record fails.
        [TestCase("1", true)]
        [TestCase("2", false)]
        [TestCase("0", false)]
        [TestCase("-1", false)]
        [TestCase("yes", null)]
        public void Special_IsTrueExactlyForOne(string text, bool? expected)
        {
            ChargePrototype offer = RecordTables.LoadOne<ChargePrototype>(12099001, "Special=\"" + text + "\"");
            if (expected == null)
                Assert.IsNull(offer);
            else
                Assert.AreEqual(expected.Value, offer.Special);
        }

        [Test]
        public void RewardRecords_GiveTheirFirstValueAndDailyRewards()
        {
            Assert.AreEqual(40, Store.GetPrototype<CustomRewardPrototype>(12120001).GetFirstPairsGValue());
            Assert.AreEqual(0, Store.GetPrototype<CustomRewardPrototype>(12120002).GetFirstPairsGValue());
            List<DailyRewardPrototype> days = Store.GetList<DailyRewardPrototype>(DailyRewardPrototype.TableNumber);
            Assert.AreEqual(1, days.Count);
            Assert.AreEqual(3, days[0].Rewards[1000101]);
        }

        [Test]
        public void CareerLevels_IndexTheFirstRecordOfEachLevel()
        {
            Assert.AreEqual(12150001, CareerLevelPrototype.GetByLevel(1).Id);
            Assert.AreEqual(12150002, CareerLevelPrototype.GetByLevel(2).Id);
            Assert.IsNull(CareerLevelPrototype.GetByLevel(3));
            Assert.AreEqual(2.5f, CareerLevelPrototype.GetByLevel(1).Factor);
            Assert.AreEqual(0f, CareerLevelPrototype.GetByLevel(2).Factor);
            // A failing record is never indexed; a later one of a taken level changes nothing.
            Assert.IsNull(RecordTables.LoadOne<CareerLevelPrototype>(12159001, "Level=\"77\" Factor=\"x\""));
            Assert.IsNull(CareerLevelPrototype.GetByLevel(77));
            RecordTables.LoadOne<CareerLevelPrototype>(12159002, "Level=\"2\"");
            Assert.AreEqual(12150002, CareerLevelPrototype.GetByLevel(2).Id);
        }

        // Each row: the float pairs text and the map joined as key:value, or
        // null when the record fails.
        [TestCase("1=0.5,2=1.25", "1:0.5|2:1.25")]
        [TestCase(null, "")]
        [TestCase("1=x", null)]
        [TestCase("1=1,01=2", null)]
        public void DecimalTables_ReadTheirFloatMap(string pairs, string expected)
        {
            DecimalTablePrototype record = RecordTables.LoadOne<DecimalTablePrototype>(
                12179001, pairs != null ? "FloatPairs=\"" + pairs + "\"" : "");
            if (expected == null)
            {
                Assert.IsNull(record);
                return;
            }
            List<string> entries = new List<string>();
            foreach (KeyValuePair<int, float> entry in record.FloatPairs)
                entries.Add(entry.Key + ":" + entry.Value.ToString(System.Globalization.CultureInfo.InvariantCulture));
            Assert.AreEqual(expected, string.Join("|", entries.ToArray()));
        }

        [Test]
        public void SmallRecords_ReadTheirFieldsAndCaptionsNameGrades()
        {
            BasicTypePrototype basic = Store.GetPrototype<BasicTypePrototype>(12130001);
            Assert.AreEqual(new[] { 3, 4, 5 }, new[] { basic.Type, basic.SettingP, basic.SettingQ });
            CaptionPrototype caption = Store.GetPrototype<CaptionPrototype>(12140001);
            Assert.AreEqual("Legend", ((IGradeTextRecord)caption).GradeText);
            CollectionAssert.AreEqual(new[] { "3", "4" }, Store.GetPrototype<CatalogEntryPrototype>(12160001).PairsD);
            Assert.IsEmpty(Store.GetPrototype<CatalogEntryPrototype>(12160002).PairsD);
            DescriptorPrototype plain = Store.GetPrototype<DescriptorPrototype>(12180001);
            Assert.AreEqual("Plain", plain.Name);
            Assert.AreEqual(2, plain.Grade);
        }
    }
}
