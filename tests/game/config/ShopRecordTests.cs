using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Config
{
    [TestFixture]
    public class ShopRecordTests : RecordTableCases
    {
        [Test]
        public void TheSampleShopTables_GiveTheirFieldsAndAlwaysTheirMaps()
        {
            ItemShopPrototype stall = Store.GetPrototype<ItemShopPrototype>(11710001);
            Assert.AreEqual(new[] { 1000101, 2, 3, 40, 5, 6 },
                            new[] { stall.Goods, stall.ShopParamA, stall.MapB, stall.PriceParam, stall.ShopParamB,
                                    stall.ShopParamC });
            CollectionAssert.AreEqual(new[] { 1, 2, 4 }, stall.GrowthParam);
            Assert.IsNotNull(Store.GetPrototype<ItemShopPrototype>(11710002).GrowthParam);
            Assert.IsEmpty(Store.GetPrototype<ItemShopPrototype>(11710002).GrowthParam);

            KindMapPrototype kinds = Store.GetPrototype<KindMapPrototype>(11720001);
            Assert.AreEqual(new[] { 2, 1, 3, 8 },
                            new[] { kinds.Type, kinds.KindParamA, kinds.KindParamB, kinds.ParamS });
            Assert.AreEqual(4, kinds.KindMap[1000101]);
            DoubleMapPrototype doubles = Store.GetPrototype<DoubleMapPrototype>(11730001);
            CollectionAssert.AreEquivalent(new Dictionary<int, int> { { 3, 4 }, { 5, 6 } }, doubles.DoubleMapB);

            LegionShopPrototype legion = Store.GetTable<LegionShopPrototype>(SampleConfigSet.LegionShopTable)[10600001];
            Assert.AreEqual(3, legion.Goods[1000101]);
            Assert.AreEqual(1, legion.MapB[7]);
            Assert.AreEqual(new[] { 200, 2 }, new[] { legion.LegionParamA, legion.LegionParamB });

            LimitDungeonPackagePrototype package =
                Store.GetList<LimitDungeonPackagePrototype>(SampleConfigSet.LimitPackageTable)[0];
            Assert.AreEqual(new[] { 1, 2, 3, 4, 12 }, new[] { package.PackageParamA, package.PackageParamB,
                                                           package.PackageParamC, package.PackageParamD,
                                                           package.GrowthParam });
            CollectionAssert.AreEqual(new Dictionary<int, int> { { 1000101, 5 }, { 1000102, 1 } }, package.Rewards);
            Assert.AreEqual(8, package.PackageMapC[8]);
        }

        [Test]
        public void EveryMapOfTheShopRecords_ExistsWhenItsAttributeIsAbsent()
        {
            KindMapPrototype kinds = Load<KindMapPrototype>(11720002, "");
            DoubleMapPrototype doubles = Load<DoubleMapPrototype>(11730002, "");
            LegionShopPrototype legion = Load<LegionShopPrototype>(10600002, "");
            LimitDungeonPackagePrototype package = Load<LimitDungeonPackagePrototype>(11040002, "");
            foreach (Dictionary<int, int> map in new[] { kinds.KindMap, doubles.DoubleMapA, doubles.DoubleMapB,
                                                         legion.Goods, legion.MapB, package.Rewards, package.MapB,
                                                         package.PackageMapC })
            {
                Assert.IsNotNull(map);
                Assert.IsEmpty(map);
            }
            Assert.AreEqual(0, kinds.Type + package.GrowthParam + legion.LegionParamA);
        }

        [Test]
        public void TheVipPackage_ReadsItsGroupedMapsAndGroupValues()
        {
            LimitDungeonVipPackagePrototype vip = Store.GetPrototype<LimitDungeonVipPackagePrototype>(11120001);

            Assert.AreEqual(2, vip.Rewards.Count);
            CollectionAssert.AreEqual(new Dictionary<int, int> { { 1000101, 2 }, { 1000102, 3 } }, vip.Rewards[1]);
            CollectionAssert.AreEqual(new Dictionary<int, int> { { 1000101, 4 } }, vip.Rewards[5]);
            CollectionAssert.AreEqual(new Dictionary<int, int> { { 7, 1 } }, vip.MapB[1]);
            // A group with nothing after its '|' is there, empty.
            Assert.IsEmpty(vip.PackageMapC[2]);
            CollectionAssert.AreEqual(new Dictionary<int, int> { { 3, 7 }, { 4, 9 } }, vip.Factor);
            Assert.AreEqual(100, vip.VipValueMap[1]);
            Assert.AreEqual(new[] { 1, 2, 4 }, new[] { vip.PackageParamA, vip.PackageParamB, vip.PackageParamD });

            LimitDungeonVipPackagePrototype bare = Store.GetPrototype<LimitDungeonVipPackagePrototype>(11120002);
            foreach (System.Collections.IDictionary map in new System.Collections.IDictionary[]
                         { bare.Rewards, bare.MapB, bare.PackageMapC, bare.Factor, bare.VipValueMap })
                Assert.AreEqual(0, map.Count);
        }

        // The grouped and group-value rules skip nothing: every malformed
        // piece fails the record and its table.
        [TestCase("Rewards=\"3\"")]                       // a group without '|'
        [TestCase("Rewards=\"1|101=2;\"")]                // an empty group at the end
        [TestCase("Rewards=\"1|101=2,,102=3\"")]          // an empty entry
        [TestCase("Rewards=\"1|101\"")]                   // an entry without '='
        [TestCase("MapB=\"1|101=2,101=3\"")]              // a key twice in a group
        [TestCase("PackageMapC=\"1|101=2;01|102=3\"")]    // a group key twice
        [TestCase("Rewards=\"x|101=2\"")]
        [TestCase("Factor=\"3\"")]
        [TestCase("Factor=\"3|7;4|\"")]
        [TestCase("VipValueMap=\"3|7;3|9\"")]
        public void AMalformedGroup_FailsTheVipPackage(string attributes)
        {
            AssertFails("LimitDungeonVipPackagePrototype", attributes);
        }

        [Test]
        public void NamesOfTheContentMaps_JoinTheNamesOfTheRecordsTheKeysName()
        {
            ContentListPrototype contents = Store.GetPrototype<ContentListPrototype>(11740001);
            Assert.AreEqual("Knight,Archer", contents.NamesOfMapA());
            Assert.AreEqual("Archer", contents.NamesOfMapB());
            Assert.AreEqual("", contents.NamesOfMapC());
            CollectionAssert.AreEqual(new[] { 10010001, 10010002 }, contents.ContentIds);
            Assert.AreEqual(0, TestLog.CountContaining("", TestLog.Error));

            // An unknown id in the middle is left out, with the store's log.
            ContentListPrototype gap = Load<ContentListPrototype>(11740002,
                "ContentMapD=\"10010001=1,10019999=1,10010002=1\"");
            Assert.AreEqual("Knight,Archer", gap.NamesOfMapD());
            Assert.AreEqual(1, TestLog.CountContaining("10019999", TestLog.Error));

            ContentListPrototype none = Load<ContentListPrototype>(11740003, "");
            Assert.IsEmpty(none.ContentIds);
            Assert.AreEqual("", none.NamesOfMapA());
            none.ContentMapA = null;
            Assert.AreEqual("", none.NamesOfMapA());
        }

        [TestCase("ItemShopPrototype", "GrowthParam=\"1,x\"")]
        [TestCase("ItemShopPrototype", "Goods=\"1.5\"")]
        [TestCase("LegionShopPrototype", "Goods=\"7=1,07=2\"")]
        [TestCase("KindMapPrototype", "KindMap=\"1=\"")]
        [TestCase("ContentListPrototype", "ContentMapA=\"5=1,05=1\"")]
        public void AMalformedNumber_FailsTheShopRecord(string recordClass, string attributes)
        {
            AssertFails(recordClass, attributes);
        }
    }
}
