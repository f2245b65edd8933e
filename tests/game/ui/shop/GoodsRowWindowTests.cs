using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Shop
{
    // The goods row, opened through the window manager from its built prefab
    // with the goods in each form its openers hand it.
    [TestFixture]
    public class GoodsRowWindowTests
    {
        private WindowBench m_Bench;
        private HeroManager m_Heroes;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Grades();
            m_Bench.RegisterWindow(GoodsRowWindow.WindowType);
            m_Bench.RegisterPart(ItemSlotView.PrefabPath);
            m_Bench.RegisterRecording(FightResults.LevelUpWindow);
            m_Bench.Posted.Watch(FeatureManager503.UINotification);
            m_Heroes = m_Bench.Manager<HeroManager>();
            for (int i = 0; i < 5; i++)
                m_Bench.Record<PropsPrototype>(3001 + i).Name = "Goods" + i;
        }

        [TearDown]
        public void StopBench()
        {
            int thrown = TestLog.CountContaining("", TestLog.Exception);
            m_Bench.Dispose();
            Assert.AreEqual(0, thrown, "exceptions logged");
        }

        private GoodsRowWindow Open(params object[] data)
        {
            GoodsRowWindow window = m_Bench.Open<GoodsRowWindow>(GoodsRowWindow.WindowType, data);
            m_Bench.Frame();
            return window;
        }

        private static List<GoodsBean> Goods(int count)
        {
            List<GoodsBean> goods = new List<GoodsBean>();
            for (int i = 0; i < count; i++)
                goods.Add(new GoodsBean(3001 + i, i + 1));
            return goods;
        }

        private static List<object> Entries(int count)
        {
            List<object> entries = new List<object>();
            for (int i = 0; i < count; i++)
                entries.Add(new Dictionary<string, object>
                {
                    { GoodsBean.ConfigIdKey, (3001 + i).ToString() }, { GoodsBean.CountKey, (i + 1).ToString() },
                });
            return entries;
        }

        private static ItemSlotView[] Slots(GoodsRowWindow window)
        {
            return window.rowParent.GetComponentsInChildren<ItemSlotView>(true);
        }

        // Every form an opener hands: a goods list, an answer's data, the
        // answer itself, a plain list of entries (made once the records exist).
        private static object GoodsForm(string form)
        {
            Dictionary<string, object> answer = new Dictionary<string, object> { { GoodsLists.RewardListKey, Entries(5) } };
            switch (form)
            {
                case "list":
                    return Goods(5);
                case "data":
                    return answer;
                case "answer":
                    return new Notification("Answer", null, answer);
                default:
                    return Entries(5);
            }
        }

        [TestCase("list")]
        [TestCase("data")]
        [TestCase("answer")]
        [TestCase("entries")]
        public void FiveGoods_Stand60Apart_From108Left(string form)
        {
            GoodsRowWindow window = Open(GoodsForm(form));

            ItemSlotView[] slots = Slots(window);
            Assert.AreEqual(5, slots.Length);
            float[] xs = { -108f, -48f, 12f, 72f, 132f };
            for (int i = 0; i < 5; i++)
            {
                Assert.AreEqual(xs[i], slots[i].transform.localPosition.x, 1e-4f, "slot " + i);
                Assert.AreEqual(0f, slots[i].transform.localPosition.y, 1e-4f);
                Assert.AreEqual(3001 + i, slots[i].itemId);
            }
        }

        [Test]
        public void SomethingElse_ShowsAnEmptyRow()
        {
            GoodsRowWindow window = Open("not goods", "true");

            Assert.AreEqual(0, Slots(window).Length);
            Assert.IsTrue(window.showExtra);
            Assert.IsTrue(window.extraGroup.activeSelf);
        }

        [TestCase(false)]
        [TestCase(true)]
        public void TheSlotFlag_GoesToEverySlot(bool flag)
        {
            GoodsRowWindow window = Open(Goods(2), false, flag);

            Assert.IsFalse(window.extraGroup.activeSelf);
            foreach (ItemSlotView slot in Slots(window))
                Assert.AreEqual(flag, slot.openDetail);
        }

        // Back to the quick snatch's result: the level-up window follows a
        // level-up; any other return only closes.
        [TestCase(174, true, true)]
        [TestCase(174, false, false)]
        [TestCase(-1, true, false)]
        [TestCase(73, true, false)]
        public void Closing(int returnType, bool levelledUp, bool levelUpWindow)
        {
            m_Heroes.levelUpFlag = levelledUp;
            GoodsRowWindow window = Open(Goods(1), false, true, returnType);

            m_Bench.Click(window.okButton);

            Assert.IsFalse(m_Bench.IsOpen(GoodsRowWindow.WindowType));
            Assert.AreEqual(levelUpWindow, m_Bench.IsOpen(FightResults.LevelUpWindow));
            if (levelUpWindow)
                CollectionAssert.AreEqual(new object[] { EnumUIType.Window174 },
                                          (object[])m_Bench.Opened(FightResults.LevelUpWindow));
            Assert.AreEqual(0, m_Bench.Posted.Entries.Count);
        }

        [Test]
        public void TheNoticeButton_TellsTheUiFirst_ThenCloses()
        {
            bool openWhenPosted = false;
            NotificationCenter.Instance.AddObserver(FeatureManager503.UINotification,
                                                    n => openWhenPosted = m_Bench.IsOpen(GoodsRowWindow.WindowType));
            GoodsRowWindow window = Open(Goods(1), false, true, EnumUIType.Window174);
            m_Heroes.levelUpFlag = true;

            m_Bench.Click(window.noticeButton);

            Assert.AreEqual(1, m_Bench.Posted.Entries.Count);
            Assert.AreEqual(GoodsRowWindow.NoticeValue, m_Bench.Posted.Entries[0].Data);
            Assert.IsTrue(openWhenPosted);
            Assert.IsFalse(m_Bench.IsOpen(GoodsRowWindow.WindowType));
            Assert.IsTrue(m_Bench.IsOpen(FightResults.LevelUpWindow));
        }
    }
}
