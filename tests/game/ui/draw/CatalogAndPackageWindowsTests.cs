using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Draw
{
    // The goods catalogue and the three VIP package windows, opened through
    // the window manager from their built prefabs.
    [TestFixture]
    public class CatalogAndPackageWindowsTests
    {
        private WindowBench m_Bench;
        private HeroDrawManager m_Draws;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Grades();
            m_Bench.Texts(VipPackageBuyWindow.VipTooLowTip, VipLevelInfoWindow.LevelText);
            foreach (EnumUIType type in new[] { GoodsCatalogWindow.WindowType, VipPackageContentsWindow.WindowType,
                                                VipPackageBuyWindow.WindowType, VipLevelInfoWindow.WindowType })
                m_Bench.RegisterWindow(type);
            m_Bench.RegisterPart(ItemSlotView.PrefabPath);
            m_Bench.RegisterPart(VipPackageContentsWindow.CellPath);
            m_Bench.Requests.Catch(HeroDrawManager.PackRequest, RechargeKeys.StateRequest);
            m_Bench.Manager<HeroManager>();
            m_Draws = m_Bench.Manager<HeroDrawManager>();
            m_Bench.Manager<FeatureManager491>();
            m_Bench.Manager<FeatureManager536>();
        }

        [TearDown]
        public void StopBench()
        {
            int thrown = TestLog.CountContaining("", TestLog.Exception);
            m_Bench.Dispose();
            Assert.AreEqual(0, thrown, "exceptions logged");
        }

        private T Open<T>(EnumUIType type, params object[] data) where T : Component
        {
            T window = m_Bench.Open<T>(type, data);
            m_Bench.Frame();
            return window;
        }

        private VIPPackagePrototype Package(int vip, params int[] goodsAndCounts)
        {
            VIPPackagePrototype package = m_Bench.Record<VIPPackagePrototype>(10730001);
            package.Name = "Pack";
            package.IntAttributes = vip;
            package.PackageParam = 300;
            package.Goods = new Dictionary<int, int>();
            for (int i = 0; i + 1 < goodsAndCounts.Length; i += 2)
                package.Goods[goodsAndCounts[i]] = goodsAndCounts[i + 1];
            return package;
        }

        // ---- The catalogue.

        // Equipment records: id, grade, the three category flags.
        private static void Catalog(params string[] records)
        {
            Assert.IsTrue(RecordTables.Load("EquipPrototype", records));
        }

        private static string Equip(int id, int grade, bool a, bool b, bool c)
        {
            return "Id=\"" + id + "\" Name=\"E" + id + "\" Grade=\"" + grade + "\" FlagA=\"" + (a ? 1 : 0) +
                   "\" FlagB=\"" + (b ? 1 : 0) + "\" FlagC=\"" + (c ? 1 : 0) + "\"";
        }

        private static List<int> Shown(GoodsCatalogWindow window)
        {
            List<int> ids = new List<int>();
            foreach (ItemSlotView slot in window.listParent.GetComponentsInChildren<ItemSlotView>(true))
                ids.Add(slot.itemId);
            return ids;
        }

        [Test]
        public void ARecordWithAllThreeFlags_IsInEveryTab_LowestGradeFirstInTableOrder()
        {
            List<string> records = new List<string> { Equip(10020001, 3, true, true, true) };
            // Twenty records of one grade: a plain sort would not keep their order.
            for (int i = 0; i < 20; i++)
                records.Add(Equip(10020100 + i, 2, true, false, false));
            records.Add(Equip(10020002, 1, false, true, false));
            Catalog(records.ToArray());

            GoodsCatalogWindow window = Open<GoodsCatalogWindow>(GoodsCatalogWindow.WindowType);

            List<int> first = Shown(window);
            Assert.AreEqual(21, first.Count);
            for (int i = 0; i < 20; i++)
                Assert.AreEqual(10020100 + i, first[i], "slot " + i);
            Assert.AreEqual(10020001, first[20]);
            m_Bench.Tap(window.tabButtons[1]);
            CollectionAssert.AreEqual(new[] { 10020002, 10020001 }, Shown(window));
            m_Bench.Tap(window.tabButtons[2]);
            CollectionAssert.AreEqual(new[] { 10020001 }, Shown(window));
        }

        [Test]
        public void TheFifthSlot_StartsTheSecondRow()
        {
            List<string> records = new List<string>();
            for (int i = 0; i < 6; i++)
                records.Add(Equip(10020001 + i, 1, true, false, false));
            Catalog(records.ToArray());

            GoodsCatalogWindow window = Open<GoodsCatalogWindow>(GoodsCatalogWindow.WindowType);

            ItemSlotView[] slots = window.listParent.GetComponentsInChildren<ItemSlotView>(true);
            float top = slots[0].transform.localPosition.y;
            float[] xs = { -90f, -30f, 30f, 90f, -90f, -30f };
            for (int i = 0; i < 6; i++)
            {
                Assert.AreEqual(xs[i], slots[i].transform.localPosition.x, 1e-4f, "slot " + i);
                Assert.AreEqual(i < 4 ? top : top - 60f, slots[i].transform.localPosition.y, 1e-4f, "slot " + i);
            }
        }

        // ---- The package windows.

        [Test]
        public void TheContents_ShowOneCellPerGoods_88Apart_HeroesMarked()
        {
            m_Bench.Record<PropsPrototype>(3001).Name = "Goods";
            m_Bench.Record<HeroPrototype>(50001).Name = "Hero";
            VIPPackagePrototype package = Package(1, 3001, 5, 50001, 1);

            VipPackageContentsWindow window = Open<VipPackageContentsWindow>(VipPackageContentsWindow.WindowType, package);

            VipPackageGoodsCell[] cells = window.listParent.GetComponentsInChildren<VipPackageGoodsCell>(true);
            Assert.AreEqual(2, cells.Length);
            Assert.AreEqual(cells[0].transform.localPosition.y - 88f, cells[1].transform.localPosition.y, 1e-4f);
            Assert.AreEqual("5", cells[0].countLabel.text);
            Assert.IsFalse(cells[0].mark.activeSelf);
            Assert.IsTrue(cells[1].mark.activeSelf);
        }

        [Test]
        public void TheContents_OfSomethingElse_AreEmpty()
        {
            VipPackageContentsWindow window = Open<VipPackageContentsWindow>(VipPackageContentsWindow.WindowType, "x");

            Assert.AreEqual(0, window.listParent.GetComponentsInChildren<VipPackageGoodsCell>(true).Length);
        }

        [Test]
        public void TheLevelInfosGoodsRow_StandsFrom66Left_50Apart_WithDeepColliders()
        {
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, 2);
            m_Bench.Record<PropsPrototype>(3001).Name = "A";
            m_Bench.Record<PropsPrototype>(3002).Name = "B";
            VIPPackagePrototype package = Package(1, 3001, 5, 3002, 1);

            VipLevelInfoWindow window = Open<VipLevelInfoWindow>(VipLevelInfoWindow.WindowType, package);

            ItemSlotView[] slots = window.rowParent.GetComponentsInChildren<ItemSlotView>(true);
            Assert.AreEqual(2, slots.Length);
            Assert.AreEqual(-66f, slots[0].transform.localPosition.x, 1e-4f);
            Assert.AreEqual(-16f, slots[1].transform.localPosition.x, 1e-4f);
            foreach (ItemSlotView slot in slots)
                Assert.AreEqual(10f, slot.GetComponentInChildren<BoxCollider>().size.z, 1e-4f);
            Assert.AreEqual("T" + VipLevelInfoWindow.LevelText + VipLevelInfoWindow.LevelSuffix, window.textLabel.text);
            Assert.AreEqual("VIP2", window.levelSprite.spriteName);
        }

        // Below the package's VIP level the purchase only tips; at it the
        // request goes out, and the bought packages are the server's answer.
        [TestCase(2, 3, false)]
        [TestCase(3, 3, true)]
        public void BuyingAPackage(int vip, int required, bool sent)
        {
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, vip);
            VIPPackagePrototype package = Package(required, 3001, 1);
            VipPackageBuyWindow window = Open<VipPackageBuyWindow>(VipPackageBuyWindow.WindowType, package);
            Assert.AreEqual("300", window.firstNumberLabel.text);

            m_Bench.Click(window.buyButton);

            Assert.AreEqual(sent ? 0 : 1, m_Bench.Tips.Count);
            Assert.AreEqual(sent ? 1 : 0, m_Bench.Requests.Count(HeroDrawManager.PackRequest));
            CollectionAssert.IsEmpty(m_Draws.boughtPacks, "nothing is bought before the answer");
        }

        // A refused answer buys nothing; the server's pack block is what is bought.
        [Test]
        public void APackIsBoughtOnlyByTheServersAnswer()
        {
            m_Bench.Attribute(PlayerAttributeStore.VipLevel, 5);
            VIPPackagePrototype package = Package(1, 3001, 1);
            VipPackageBuyWindow window = Open<VipPackageBuyWindow>(VipPackageBuyWindow.WindowType, package);
            m_Bench.Click(window.buyButton);
            Notification request = m_Bench.Requests.Last(HeroDrawManager.PackRequest);

            m_Bench.Requests.Answer(request, 1, new Dictionary<string, object>
            {
                { HeroDrawManager.PackBlockKey, new Dictionary<string, object>
                  { { HeroDrawManager.PackIdsKey, new List<object> { "10730001" } } } },
            });
            m_Bench.Frame();
            CollectionAssert.IsEmpty(m_Draws.boughtPacks);

            m_Bench.Requests.Answer(request, new Dictionary<string, object>
            {
                { HeroDrawManager.PackBlockKey, new Dictionary<string, object>
                  { { HeroDrawManager.PackIdsKey, new List<object> { "10730001" } } } },
            });
            m_Bench.Frame();
            CollectionAssert.AreEqual(new[] { 10730001 }, m_Draws.boughtPacks);
        }
    }
}
