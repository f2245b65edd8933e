using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Events
{
    // The item grid pop-up (type 148) from its described prefab, with its
    // three forms of items.
    [TestFixture]
    public class ItemGridTests
    {
        private EventWorld m_World;
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_World = new EventWorld();
            m_Bench = m_World.Bench;
            m_Bench.Texts(ItemGridWindow.NoteText);
        }

        [TearDown]
        public void StopBench()
        {
            m_World.Dispose();
        }

        private ItemGridWindow Grid(object data)
        {
            return m_World.Open<ItemGridWindow>(ItemGridWindow.WindowType, data);
        }

        private static string Ids(params int[] ids)
        {
            return string.Join(",", System.Array.ConvertAll(ids, id => WindowText.Number(id)));
        }

        [Test]
        public void AnIdTextOfFiveFillsARowAndStartsTheNext()
        {
            ItemGridWindow window = Grid(new object[]
            {
                Ids(EventWorld.Sword, EventWorld.Shield, EventWorld.Potion, EventWorld.Gem, EventWorld.Sword), "Prizes", "ignored",
            });

            List<ItemSlotView> slots = EventWorld.Slots(window.itemScroll);
            Assert.AreEqual(5, slots.Count);
            float top = slots[0].transform.localPosition.y;
            float[] xs = { -90f, -26f, 38f, 102f, -90f };
            for (int i = 0; i < 5; i++)
            {
                Assert.AreEqual(xs[i], slots[i].transform.localPosition.x, "slot " + i);
                Assert.AreEqual(i < 4 ? top : top - 60f, slots[i].transform.localPosition.y, 0.001f, "slot " + i);
            }
            Assert.AreEqual("Prizes", window.titleLabel.text);
            Assert.AreEqual("T30183", window.noteLabel.text, "the note shows its text whatever the third argument");
            Assert.AreEqual("G4 G4Gem", slots[3].nameLabel.text);
        }

        [Test]
        public void ADictionaryOfFourFillsOneRowAndAGoodsListKeepsItsOrder()
        {
            Dictionary<int, int> counts = new Dictionary<int, int>
            {
                { EventWorld.Gem, 1 }, { EventWorld.Sword, 2 }, { EventWorld.Potion, 3 }, { EventWorld.Shield, 4 },
            };
            ItemGridWindow window = Grid(new object[] { counts, "Title" });
            List<ItemSlotView> slots = EventWorld.Slots(window.itemScroll);
            Assert.AreEqual(4, slots.Count);
            Assert.AreEqual(1, new HashSet<float>(slots.ConvertAll(s => s.transform.localPosition.y)).Count, "one row");
            CollectionAssert.AreEqual(new List<int>(counts.Keys), slots.ConvertAll(s => s.itemId));
            m_Bench.Close(ItemGridWindow.WindowType);
            m_Bench.Frame();

            List<GoodsBean> goods = new List<GoodsBean> { new GoodsBean(EventWorld.Shield, 7), new GoodsBean(EventWorld.Sword, 1) };
            window = Grid(new object[] { goods });
            CollectionAssert.AreEqual(new[] { EventWorld.Shield, EventWorld.Sword },
                                      EventWorld.Slots(window.itemScroll).ConvertAll(s => s.itemId));
        }

        // Nothing to show, or a first argument of another kind: an empty grid
        // under the prefab's title, with the note.
        [TestCase(null)]
        [TestCase(12)]
        public void WithoutItemsTheGridStaysEmpty(object first)
        {
            ItemGridWindow window = Grid(first == null ? null : new object[] { first });

            Assert.AreEqual(0, EventWorld.Slots(window.itemScroll).Count);
            Assert.AreEqual("Items", window.titleLabel.text);
            Assert.AreEqual("T30183", window.noteLabel.text);
        }

        [Test]
        public void AnIdPieceThatDoesNotReadOrNamesNoItemIsSkipped()
        {
            TestLog.Clear();

            ItemGridWindow window = Grid(new object[] { WindowText.Number(EventWorld.Sword) + ",x7,,99999999," +
                                                        WindowText.Number(EventWorld.Gem) });

            CollectionAssert.AreEqual(new[] { EventWorld.Sword, EventWorld.Gem },
                                      EventWorld.Slots(window.itemScroll).ConvertAll(s => s.itemId));
            Assert.AreEqual(3, TestLog.CountContaining("An item grid's id does not name an item", TestLog.Warning));
        }

        [Test]
        public void TheCloseButtonClosesTheGrid()
        {
            ItemGridWindow window = Grid(null);

            m_Bench.Tap(window.closeButton);

            Assert.IsFalse(m_Bench.IsOpen(ItemGridWindow.WindowType));
        }
    }
}
