using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Events
{
    // The exchange event (type 140) and its rows from their described
    // prefabs, counting the player's items through the bag, with the event
    // manager answering a row's exchange.
    [TestFixture]
    public class ExchangeEventTests
    {
        private EventWorld m_World;
        private WindowBench m_Bench;
        private BagManager m_Bag;

        [SetUp]
        public void StartBench()
        {
            m_World = new EventWorld();
            m_Bench = m_World.Bench;
            m_Bench.Texts(ItemGridWindow.NoteText);
            PlayerGoods.Holdings = new PlayerHoldings();
            m_Bag = m_Bench.Manager<BagManager>();
            m_Bench.Record<PropsPrototype>(ExchangeRowCell.Currency).Name = "Tokens";
        }

        [TearDown]
        public void StopBench()
        {
            PlayerGoods.Holdings = null;
            m_World.Dispose();
        }

        private static Dictionary<string, object> Entry(int entryId, int made, int limit, int discount, int currency,
                                                        int result, params int[] costs)
        {
            List<object> costList = new List<object>();
            for (int i = 0; i + 1 < costs.Length; i += 2)
                costList.Add(new Dictionary<string, object>
                {
                    { GoodsBean.ConfigIdKey, WindowText.Number(costs[i]) }, { GoodsBean.CountKey, WindowText.Number(costs[i + 1]) },
                });
            return new Dictionary<string, object>
            {
                { EventKeys.First, WindowText.Number(entryId) }, { EventKeys.Second, WindowText.Number(made) },
                { EventKeys.Third, WindowText.Number(limit) }, { EventKeys.Fourth, WindowText.Number(discount) },
                { EventKeys.Fifth, WindowText.Number(currency) },
                { EventKeys.Goods, new Dictionary<string, object> { { GoodsBean.ConfigIdKey, WindowText.Number(result) },
                                                                    { GoodsBean.CountKey, "1" } } },
                { EventKeys.GoodsList, costList },
            };
        }

        private static Dictionary<string, object> Section(params Dictionary<string, object>[] entries)
        {
            return new Dictionary<string, object> { { EventKeys.Entries, new List<object>(entries) } };
        }

        private ExchangeEventWindow Exchange(params Dictionary<string, object>[] entries)
        {
            m_World.Events.goodsList.Parse(Section(entries));
            return m_World.Open<ExchangeEventWindow>(ExchangeEventWindow.WindowType, new object[0]);
        }

        private static ExchangeRowCell Row(ExchangeEventWindow window, int k)
        {
            return window.rowsRoot.transform.GetChild(k).GetComponent<ExchangeRowCell>();
        }

        private static string Count(GameObject slot)
        {
            return slot.transform.Find(ExchangeRowCell.CountChild).GetComponent<UITextWidget>().text;
        }

        [Test]
        public void ThreeEntriesGiveThreeRowsWithTheirCountsAndMarks()
        {
            m_Bench.Attribute(ExchangeRowCell.Currency, "500");
            m_Bag.SetPropsCount(EventWorld.Potion, 4);
            ExchangeEventWindow window = Exchange(Entry(1, 0, 5, 3, 100, EventWorld.Gem, EventWorld.Potion, 3),
                                                  Entry(2, 2, 9, 0, 0, EventWorld.Sword, EventWorld.Potion, 5),
                                                  Entry(3, 0, 1, 0, 0, EventWorld.Shield));

            Assert.AreEqual(3, window.rowsRoot.transform.childCount);
            float[] ys = { 41f, -149f, -339f };
            for (int k = 0; k < 3; k++)
                Assert.AreEqual(ys[k], window.rowsRoot.transform.GetChild(k).localPosition.y, "row " + k);
            ExchangeRowCell first = Row(window, 0);
            Assert.AreEqual("4/3", Count(first.costSlots[0]));
            Assert.AreEqual("100", Count(first.costSlots[2]), "the currency shows only what is needed");
            Assert.AreEqual("0/5", first.countLabel.text);
            Assert.IsTrue(first.discountMark.gameObject.activeSelf);
            Assert.AreEqual("60", first.discountLabel.text);
            Assert.IsFalse(first.normalMark.gameObject.activeSelf);
            Assert.IsTrue(first.exchangeButton.isEnabled);
            ExchangeRowCell second = Row(window, 1);
            Assert.IsTrue(second.normalMark.gameObject.activeSelf);
            Assert.IsFalse(second.exchangeButton.isEnabled, "4 potions do not meet 5");
        }

        [TestCase("150", 151, false)]
        [TestCase("151", 151, true)]
        [TestCase("", 1, false)]
        [TestCase("lots", 1, false)]
        public void TheCurrencyAloneCanRefuseTheExchange(string held, int cost, bool enabled)
        {
            m_Bench.Attribute(ExchangeRowCell.Currency, held);
            m_Bag.SetPropsCount(EventWorld.Potion, 9);
            ExchangeEventWindow window = Exchange(Entry(1, 0, 5, 0, cost, EventWorld.Gem, EventWorld.Potion, 1));

            Assert.AreEqual(enabled, Row(window, 0).exchangeButton.isEnabled);
        }

        [Test]
        public void ACostWithoutARecordLeavesItsSlotAndTheExchangeAlone()
        {
            m_Bench.Attribute(ExchangeRowCell.Currency, "10");
            ExchangeEventWindow window = Exchange(Entry(1, 0, 5, 0, 0, EventWorld.Gem, 99999999, 4));

            ExchangeRowCell row = Row(window, 0);
            Assert.AreEqual(string.Empty, Count(row.costSlots[0]));
            Assert.IsTrue(row.exchangeButton.isEnabled);
        }

        // The rows share their cost items: after one row's exchange every
        // row shows what the player now holds, and a row that no longer
        // meets its cost refuses.
        [Test]
        public void ARowsAnswerRedrawsEveryRowWithTheHeldCounts()
        {
            m_Bench.Attribute(ExchangeRowCell.Currency, "10");
            m_Bag.SetPropsCount(EventWorld.Potion, 6);
            ExchangeEventWindow window = Exchange(Entry(11, 0, 5, 0, 0, EventWorld.Gem, EventWorld.Potion, 4),
                                                  Entry(12, 0, 5, 0, 0, EventWorld.Sword, EventWorld.Potion, 2));
            Assert.IsTrue(Row(window, 0).exchangeButton.isEnabled);

            m_Bench.Tap(Row(window, 1).exchangeButton.gameObject);
            Notification sent = m_Bench.Requests.Last(FeatureManager446.Action109516Request);
            Assert.AreEqual("12", sent.GetParam(FeatureManager446.GoodsKey));
            m_Bag.SetPropsCount(EventWorld.Potion, 3);
            m_World.AnswerLast(FeatureManager446.Action109516Request, new Dictionary<string, object>
            {
                { FeatureManager446.SectionKey(FeatureManager446.GoodsSection),
                  Section(Entry(11, 0, 5, 0, 0, EventWorld.Gem, EventWorld.Potion, 4),
                          Entry(12, 1, 5, 0, 0, EventWorld.Sword, EventWorld.Potion, 2)) },
            });

            Assert.AreEqual("1/5", Row(window, 1).countLabel.text);
            Assert.AreEqual("3/2", Count(Row(window, 1).costSlots[0]));
            Assert.AreEqual("0/5", Row(window, 0).countLabel.text);
            Assert.AreEqual("3/4", Count(Row(window, 0).costSlots[0]), "the other row shows the potions now held");
            Assert.IsFalse(Row(window, 0).exchangeButton.isEnabled, "3 potions do not meet 4");
        }

        [Test]
        public void ExchangeAllCarriesTheTagAndHelpOpensTheItemGrid()
        {
            m_Bench.Record<EventHelpPrototype>(10935).HelpItems =
                WindowText.Number(EventWorld.Sword) + "," + WindowText.Number(EventWorld.Potion);
            ExchangeEventWindow window = Exchange(Entry(21, 0, 5, 0, 0, EventWorld.Gem));

            m_Bench.Tap(Row(window, 0).exchangeAllButton);
            Assert.AreEqual(FeatureManager446.TagText,
                            m_Bench.Requests.Last(FeatureManager446.Action109516Request).GetParam(FeatureManager446.TagKey));
            m_Bench.Tap(window.helpButton);

            ItemGridWindow grid = UIManager.Instance.GetWindow<ItemGridWindow>(ItemGridWindow.WindowType);
            Assert.IsNotNull(grid);
            Assert.AreEqual(2, EventWorld.Slots(grid.itemScroll).Count);
            Assert.AreEqual(ExchangeEventWindow.HelpTitle, grid.titleLabel.text);
            Assert.IsTrue(m_Bench.IsOpen(ExchangeEventWindow.WindowType));
        }

        [Test]
        public void AnAnswerForARowTheListDoesNotHoldIsLeft()
        {
            ExchangeEventWindow window = Exchange(Entry(1, 0, 5, 0, 0, EventWorld.Gem));
            TestLog.Clear();

            NotificationCenter.Instance.PostNotification(FeatureManager446.GoodsDone, null, 4);

            Assert.AreEqual("0/5", Row(window, 0).countLabel.text);
            Assert.AreEqual(1, TestLog.CountContaining("An exchange answer names no row", TestLog.Warning));
        }
    }
}
