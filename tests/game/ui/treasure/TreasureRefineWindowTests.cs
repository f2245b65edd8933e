using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Treasure
{
    // The treasure refining (type 67) from its described prefab: the stars
    // now and next, the refine attribute's values, the materials and money
    // a refine takes, the request and its answer.
    [TestFixture]
    public class TreasureRefineWindowTests
    {
        private const int Charm = 11430001;
        private const int Stone = 11430101;
        private const int Dust = 11430102;

        private WindowBench m_Bench;
        private TreasureWorld m_World;
        private TalismanPrototype m_Record;
        private TreasureRefineCostPrototype m_Cost;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new TreasureWorld(m_Bench);
            m_Bench.RegisterWindow(TreasureRefineWindow.WindowType);
            m_Bench.RegisterPart(ItemSlotView.PrefabPath);
            m_Bench.RegisterRecording(EnumUIType.Window38);
            m_Bench.Texts(TreasureRefineWindow.MoneyShortText, TreasureRefineWindow.MaterialsShortText, 100014);
            m_Bench.Requests.Catch(TreasureWindowKeys.RefineRequest);
            m_Record = m_World.Record(Charm, 3);
            m_Record.MapC[100014] = 0;
            m_World.PropsRecord(Stone, 5);
            m_Bench.Attribute(PlayerAttributeStore.Coins, "5000");
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        // The refine attribute's value per star is the record's table value.
        private void PerStar(float value)
        {
            m_Record.MapC.Clear();
            m_Record.MapC[100014] = (int)value;
        }

        private void Cost(int stars, int money, params int[] materials)
        {
            m_Cost = m_Bench.Record<TreasureRefineCostPrototype>(11440000 + stars);
            m_Cost.Grade = 3;
            m_Cost.Stars = stars;
            m_Cost.Money = money;
            for (int i = 0; i + 1 < materials.Length; i += 2)
                m_Cost.Materials[materials[i]] = materials[i + 1];
        }

        private TreasureRefineWindow Open(TreasureItemData treasure)
        {
            TreasureRefineWindow window = m_World.Open<TreasureRefineWindow>(TreasureRefineWindow.WindowType, new object[0]);
            window.Open(38, treasure);
            m_Bench.Frame();
            return window;
        }

        private static bool[] Stars(UISpriteWidget[] stars)
        {
            List<bool> shown = new List<bool>();
            foreach (UISpriteWidget star in stars)
                shown.Add(TreasureWorld.Shown(star));
            return shown.ToArray();
        }

        private static List<ItemSlotView> Slots(TreasureRefineWindow window)
        {
            return new List<ItemSlotView>(window.costSlotParent.GetComponentsInChildren<ItemSlotView>(true));
        }

        [Test]
        public void AnUnrefinedTreasureShowsNoStarNow_AndOneNext()
        {
            PerStar(12);
            TreasureRefineWindow window = Open(m_World.Treasure(1, Charm));

            Assert.AreEqual(new[] { false, false, false, false, false }, Stars(window.currentStars));
            Assert.AreEqual(new[] { true, false, false, false, false }, Stars(window.nextStars));
            Assert.AreEqual("T100014", window.currentAttributeName.text);
            Assert.AreEqual(new[] { "0", "12" }, new[] { window.currentAttributeValue.text, window.nextAttributeValue.text });
        }

        // Stars, per star: the texts now and next. The record's refine table
        // holds whole numbers, so a fraction per star (the percent form) is
        // the value text's own case.
        [TestCase(3, 0.05f, "15%", "20%")]
        [TestCase(3, 12f, "36", "48")]
        [TestCase(0, 0.5f, "0%", "50%")]
        public void TheValuesAreTheStarsTimesThePerStarValue(int stars, float perStar, string now, string next)
        {
            bool percent = perStar < 1f;
            Assert.AreEqual(now, TreasureRefineWindow.StarValue(stars * perStar, percent, TreasureRefineWindow.CurrentPercentSuffix));
            Assert.AreEqual(next, TreasureRefineWindow.StarValue((stars + 1) * perStar, percent,
                                                                 TreasureRefineWindow.NextPercentSuffix));
        }

        [Test]
        public void AWholeValuePerStar_ShowsThroughTheWindow()
        {
            PerStar(12);
            TreasureRefineWindow window = Open(m_World.Treasure(1, Charm, 1, 0, 0, 3));

            Assert.AreEqual(new[] { "36", "48" }, new[] { window.currentAttributeValue.text, window.nextAttributeValue.text });
            Assert.AreEqual(new[] { true, true, true, false, false }, Stars(window.currentStars));
            Assert.AreEqual(new[] { true, true, true, true, false }, Stars(window.nextStars));
        }

        [Test]
        public void AtTheLastStar_TheButtonGoes_TheMarkShows_AndBothValuesAreTheSame()
        {
            PerStar(12);
            m_Record.MaxRefineStars = 3;
            Cost(3, 100, Stone, 1);
            TreasureRefineWindow window = Open(m_World.Treasure(1, Charm, 1, 0, 0, 4));

            Assert.IsFalse(window.refineButton.isEnabled);
            Assert.IsFalse(TreasureWorld.Shown(window.refineButton));
            Assert.IsFalse(TreasureWorld.Shown(window.firstCostPanel));
            Assert.IsFalse(TreasureWorld.Shown(window.moneyCostLabel));
            Assert.IsTrue(TreasureWorld.Shown(window.maximumMark));
            Assert.AreEqual(new[] { "36", "36" }, new[] { window.currentAttributeValue.text, window.nextAttributeValue.text });
            Assert.AreEqual(new[] { true, true, true, false, false }, Stars(window.currentStars), "the stars stop at the last");

            window.OnRefineClicked(null, null, null, null);
            Assert.AreEqual(new[] { TreasureRefineWindow.HighestStarsTip }, m_Bench.Tips.ToArray());
            Assert.IsNull(m_Bench.Requests.Last(TreasureWindowKeys.RefineRequest));
        }

        // Copies of the treasure's own record count when free, unrefined and
        // unfed, and never the treasure itself; an item from the bag's count.
        [Test]
        public void TheSlotsCountFreeUnrefinedCopies_AndTheBagsItems()
        {
            PerStar(12);
            Cost(1, 100, TreasureRefineCostPrototype.OwnRecordKey, 2, Dust, 1, Stone, 3);
            TreasureItemData shown = m_World.Treasure(1, Charm, 1, 0, 0, 1);
            m_World.Treasure(2, Charm);
            m_World.Treasure(3, Charm, 1, 0, 7, 0);
            m_World.Treasure(4, Charm, 1, 0, 0, 1);
            m_World.Treasure(5, Charm, 1, 8, 0, 0);
            m_World.Props(Stone, 2);
            TreasureRefineWindow window = Open(shown);

            List<ItemSlotView> slots = Slots(window);
            Assert.AreEqual(2, slots.Count, "an item without its record has no slot");
            Assert.AreEqual(Charm, slots[0].itemId);
            Assert.AreEqual(TreasureRefineWindow.ShortPrefix + "1/2", slots[0].countLabelC.text);
            Assert.AreEqual(Stone, slots[1].itemId);
            Assert.AreEqual(TreasureRefineWindow.ShortPrefix + "2/3", slots[1].countLabelC.text);
            Assert.AreEqual(new[] { TreasureRefineWindow.FirstSlotX, TreasureRefineWindow.FirstSlotX + 54f },
                            new[] { slots[0].transform.localPosition.x, slots[1].transform.localPosition.x },
                            "the missing item leaves no gap");
            Assert.AreEqual("100", window.moneyCostLabel.text);
            Assert.IsFalse(window.materialsEnough);
        }

        // Money, stone count: whether the refine goes out, or which tip shows.
        [TestCase("100", 3, null)]
        [TestCase("99", 3, "money")]
        [TestCase("100", 2, "materials")]
        [TestCase("many", 3, "money")]
        public void ARefineNeedsTheMoneyAndEveryMaterial(string money, int stones, string tip)
        {
            PerStar(12);
            Cost(0, 100, Stone, 3);
            m_World.Props(Stone, stones);
            m_Bench.Attribute(PlayerAttributeStore.Coins, money);
            TreasureRefineWindow window = Open(m_World.Treasure(1, Charm));

            m_Bench.Click(window.refineButton.gameObject);

            Notification request = m_Bench.Requests.Last(TreasureWindowKeys.RefineRequest);
            Assert.AreEqual(tip == null, request != null);
            if (request != null)
                Assert.AreEqual(1L, request.GetParam(TreasureWindowKeys.TreasureIdKey));
            string expected = tip == "money" ? TreasureRefineWindow.MoneyTipPrefix + "T30068" + TreasureRefineWindow.MoneyTipSuffix
                            : tip == "materials" ? "T30069" : null;
            Assert.AreEqual(expected == null ? new string[0] : new[] { expected }, m_Bench.Tips.ToArray());
        }

        // A refresh that finds the materials again lets the refine go: the
        // flag and the button follow each refresh.
        [Test]
        public void TheFlagsFollowEachRefresh()
        {
            PerStar(12);
            Cost(0, 100, Stone, 1);
            TreasureItemData treasure = m_World.Treasure(1, Charm);
            TreasureRefineWindow window = Open(treasure);
            Assert.IsFalse(window.materialsEnough);

            m_World.Props(Stone, 1);
            window.Open(38, treasure);
            m_Bench.Click(window.refineButton.gameObject);

            Assert.IsNotNull(m_Bench.Requests.Last(TreasureWindowKeys.RefineRequest));
        }

        private static Dictionary<string, object> Entry(long id, int record, int stars)
        {
            return new Dictionary<string, object>
            {
                { BagKeys.OwnerHeroId, 0 }, { BagKeys.Level, 1 }, { BagKeys.ConfigId, record },
                { BagKeys.TreasureId, id }, { BagKeys.Progress, 0 }, { BagKeys.RefineLevel, stars },
            };
        }

        [Test]
        public void TheAnswerStoresTheRefinedTreasure_AndShowsItsNewStarsAfterTheEffect()
        {
            PerStar(12);
            Cost(0, 100, Stone, 1);
            m_World.Props(Stone, 1);
            m_World.Effect(TreasureRefineWindow.RefineEffect);
            TreasureRefineWindow window = Open(m_World.Treasure(1, Charm));
            m_Bench.Click(window.refineButton.gameObject);

            m_Bench.Requests.Answer(m_Bench.Requests.Last(TreasureWindowKeys.RefineRequest),
                                    new Dictionary<string, object> { { BagKeys.Treasure, Entry(1, Charm, 1) } });
            m_Bench.Frame();

            CollectionAssert.Contains(m_Bench.Sounds, TreasureRefineWindow.RefineSound);
            Assert.AreEqual(1, m_World.Bag.GetTreasure(1).refineLevel);
            Assert.AreEqual("0", window.currentAttributeValue.text, "the new stars wait for the effect");
            m_Bench.Wait(0.5625f);
            Assert.AreEqual(new[] { "12", "24" }, new[] { window.currentAttributeValue.text, window.nextAttributeValue.text });
            Assert.AreSame(m_World.Bag.GetTreasure(1), window.treasure);
        }

        [Test]
        public void BackFromThePack_ReopensItOnTheTreasures()
        {
            TreasureRefineWindow window = Open(m_World.Treasure(1, Charm));

            m_Bench.Click(window.backButton);
            m_Bench.Frame();

            Assert.AreEqual(new object[] { EnumPackTab.Treasures }, m_Bench.Opened(EnumUIType.Window38));
        }
    }
}
