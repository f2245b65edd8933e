using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Salvage
{
    // The salvage's goods (type 61) from its described prefab and the shared
    // item slot.
    [TestFixture]
    public class SalvageRewardWindowTests
    {
        private const int FirstItem = 11950101;
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(SalvageRewardWindow.WindowType);
            m_Bench.RegisterPart(ItemSlotView.PrefabPath);
            m_Bench.Grades();
            for (int n = 0; n < 3; n++)
            {
                PropsPrototype record = m_Bench.Record<PropsPrototype>(FirstItem + n);
                record.Name = "I" + n;
                record.Icon = "icon_i" + n;
                record.SecondIcon = "frame_i" + n;
                record.Grade = n + 1;
            }
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private SalvageRewardWindow Open(params object[] data)
        {
            SalvageRewardWindow window = m_Bench.Open<SalvageRewardWindow>(SalvageRewardWindow.WindowType, data);
            m_Bench.Frame();
            return window;
        }

        private static List<ItemSlotView> Slots(SalvageRewardWindow window)
        {
            return new List<ItemSlotView>(window.slotPanel.GetComponentsInChildren<ItemSlotView>(true));
        }

        private static string Captions(SalvageRewardWindow window)
        {
            return (window.decomposeCaption.activeSelf ? "decompose" : "") + (window.rebirthCaption.activeSelf ? "rebirth" : "");
        }

        [Test]
        public void EachGoodsEntryGetsASlotInOneRow()
        {
            List<GoodsBean> goods = new List<GoodsBean>
            {
                new GoodsBean(FirstItem, 5), new GoodsBean(FirstItem + 1, 12), new GoodsBean(FirstItem + 2, 1),
            };

            SalvageRewardWindow window = Open(goods, false);

            List<ItemSlotView> slots = Slots(window);
            Assert.AreEqual(3, slots.Count);
            string[] expected = { "G1I0 5 icon_i0", "G2I1 12 icon_i1", "G3I2 1 icon_i2" };
            for (int i = 0; i < 3; i++)
            {
                Assert.AreEqual(new Vector3(-90f + 50f * i, -15f, -1f), slots[i].transform.localPosition);
                Assert.AreEqual(FirstItem + i, slots[i].itemId);
                Assert.AreEqual(expected[i], slots[i].nameLabel.text + " " + slots[i].countLabelC.text + " " + slots[i].icon.spriteName);
                Assert.IsTrue(slots[i].countLabelC.gameObject.activeSelf);
            }
            Assert.AreEqual("decompose", Captions(window));
        }

        // The caption follows the flag, with or without goods; no flag means a
        // decompose, and a flag of another type is logged and ignored.
        [TestCase(true, "rebirth")]
        [TestCase(false, "decompose")]
        [TestCase(null, "decompose")]
        [TestCase("yes", "decompose")]
        public void AnEmptyListStillShowsItsCaption(object rebirth, string caption)
        {
            SalvageRewardWindow window = rebirth == null ? Open(new List<GoodsBean>()) : Open(new List<GoodsBean>(), rebirth);

            Assert.AreEqual(0, Slots(window).Count);
            Assert.AreEqual(caption, Captions(window));
        }

        [Test]
        public void CloseClosesOnlyThisWindow()
        {
            SalvageRewardWindow window = Open(new List<GoodsBean> { new GoodsBean(FirstItem, 1) }, true);
            m_Bench.Tap(window.closeButton);
            Assert.IsFalse(m_Bench.IsOpen(SalvageRewardWindow.WindowType));
        }
    }
}
