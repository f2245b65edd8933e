using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Config
{
    [TestFixture]
    public class VipRecordTests : RecordTableCases
    {
        [Test]
        public void TheSampleVipTables_GiveTheirNumbersAndMaps()
        {
            VIPPrototype first = Store.GetPrototype<VIPPrototype>(11960001);
            Assert.AreEqual(new[] { 1, 100 }, new[] { first.Level, first.IntAttributes });
            Assert.AreEqual(1, first.PrivilegeMapA[1]);
            Assert.AreEqual(5, first.PrivilegeMapB[2]);
            VIPDailyRewardPrototype daily =
                Store.GetList<VIPDailyRewardPrototype>(SampleConfigSet.VipDailyRewardTable)[0];
            CollectionAssert.AreEqual(new Dictionary<int, int> { { 1000101, 5 }, { 1000102, 10 } }, daily.Goods);
            VIPGrowthPrototype growth = Store.GetPrototype<VIPGrowthPrototype>(11970001);
            Assert.AreEqual(new[] { 1, 10, 1 }, new[] { growth.Level, growth.GrowthParam, growth.Goods[1000101] });
            VIPPackagePrototype package = Store.GetPrototype<VIPPackagePrototype>(11980001);
            Assert.AreEqual(new[] { 3, 60, 2 },
                            new[] { package.IntAttributes, package.PackageParam, package.Goods[1000101] });
            VIPPricePrototype price = Store.GetPrototype<VIPPricePrototype>(11990001);
            Assert.AreEqual(new[] { 1, 20, 50 }, new[] { price.Times, price.IntAttributes, price.PriceParam });
        }

        [Test]
        public void AVipRecordWithNoOwnAttributes_HasZerosAndEmptyMaps()
        {
            VIPPrototype level = Store.GetPrototype<VIPPrototype>(11960002);
            Assert.AreEqual(0, level.IntAttributes);
            VIPDailyRewardPrototype daily = Load<VIPDailyRewardPrototype>(10780002, "");
            VIPGrowthPrototype growth = Load<VIPGrowthPrototype>(11970002, "");
            VIPPackagePrototype package = Load<VIPPackagePrototype>(11980002, "");
            VIPPricePrototype price = Load<VIPPricePrototype>(11990002, "");
            foreach (Dictionary<int, int> map in new[] { level.PrivilegeMapA, level.PrivilegeMapB, daily.Goods,
                                                         growth.Goods, package.Goods })
            {
                Assert.IsNotNull(map);
                Assert.IsEmpty(map);
            }
            Assert.AreEqual(0, daily.Level + growth.Level + growth.GrowthParam + package.PackageParam + price.Times +
                               price.IntAttributes + price.PriceParam);
        }

        [TestCase("VIPDailyRewardPrototype", "Goods=\"7=1,07=2\"")]
        [TestCase("VIPGrowthPrototype", "GrowthParam=\"ten\"")]
        [TestCase("VIPPackagePrototype", "IntAttributes=\"1=2\"")]
        [TestCase("VIPPricePrototype", "Times=\"1,2\"")]
        [TestCase("VIPPrototype", "PrivilegeMapA=\"1=1\" PrivilegeMapB=\"2=5,2=6\"")]
        public void AMalformedNumberOrARepeatedKey_FailsTheVipRecord(string recordClass, string attributes)
        {
            AssertFails(recordClass, attributes);
        }
    }
}
