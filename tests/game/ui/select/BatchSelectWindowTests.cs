using System.Collections;
using System.Collections.Generic;
using GameTests.UI.Equipment;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Select
{
    // The batch selection window (type 36) in both forms, from their
    // described prefabs: the kinds' rows, the ticked count and coins, the
    // sale and its answer, the quality choice and the way back.
    [TestFixture]
    public class BatchSelectWindowTests
    {
        private const int FirstProps = 11610001;
        private const int FirstHero = 11620001;
        private const int FirstPiece = 11630001;
        private const int Coins = BatchSelectWindowBase.SaleCurrency;

        private WindowBench m_Bench;
        private EquipWorld m_World;
        private BagManager m_Bag;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new EquipWorld(m_Bench);
            m_Bag = m_World.Bag;
            m_Bag.propsCapacity = 100;
            foreach (string row in BatchSelectWindowBase.RowPaths)
                m_Bench.RegisterPart(row);
            foreach (EnumUIType type in new[] { EnumUIType.Window11, EnumUIType.Window30, EnumUIType.Window38,
                                                EnumUIType.Window157, UIManager.SecondWaitingType })
                m_Bench.RegisterRecording(type);
            m_Bench.Texts(BagManager.NothingSelectedText);
            m_Bench.Text(BatchSelectWindowBase.SoldText, "Sold for {0}");
            m_Bench.Requests.Catch(BagKeys.PropsBatchRequest, PlayerDataKeys.SelectedHeroesRequest,
                                   EquipAnswerKeys.EquipBatchRequest);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        // Listed items, each worth its number in coins, in counts 1, 2, 3...
        private void Props(int count)
        {
            for (int i = 0; i < count; i++)
            {
                PropsPrototype record = m_Bench.Record<PropsPrototype>(FirstProps + i);
                record.Name = "Item" + i;
                record.Grade = 2;
                record.FlagA = true;
                record.IntAttributes[Coins] = 10 + i;
                m_Bag.props[FirstProps + i] = new PropsItemData(i + 1, FirstProps + i);
            }
        }

        // Listed heroes of the qualities given, each worth 100 coins.
        private void Heroes(params int[] qualities)
        {
            for (int i = 0; i < qualities.Length; i++)
            {
                HeroPrototype record = m_World.Heroes.Record(FirstHero + i, qualities[i], 1);
                record.FlagE = true;
                record.MapK[Coins] = 100;
                m_World.Heroes.Hero(i + 1, FirstHero + i);
            }
        }

        // Listed pieces: the record says 7 coins, the piece itself 40.
        private void Pieces(int count)
        {
            for (int i = 0; i < count; i++)
            {
                EquipPrototype record = m_World.Record(FirstPiece + i, 2, 1);
                record.FlagA = true;
                record.IntAttributes[Coins] = 7;
                m_World.Piece(100 + i, FirstPiece + i, 1, 0).attributeValue = 40;
            }
        }

        private BatchSelectTableWindow OpenTable(object data)
        {
            m_Bench.RegisterWindow(BatchSelectWindowBase.WindowType);
            BatchSelectTableWindow window = m_World.Open<BatchSelectTableWindow>(BatchSelectWindowBase.WindowType, data);
            m_Bench.Frame();
            return window;
        }

        private BatchSelectWindow OpenSlide(object data)
        {
            m_Bench.Register(UIManager.Instance.GetWindowPath(BatchSelectWindowBase.WindowType),
                             SelectPrefabs.BatchSelectWindow(m_Bench.Build));
            BatchSelectWindow window = m_World.Open<BatchSelectWindow>(BatchSelectWindowBase.WindowType, data);
            m_Bench.Frame();
            return window;
        }

        private BatchSelectWindowBase Open(bool table, object data)
        {
            return table ? (BatchSelectWindowBase)OpenTable(data) : OpenSlide(data);
        }

        private static List<T> Rows<T>(BatchSelectWindowBase window) where T : Component
        {
            List<T> rows = new List<T>(window.listPanel.GetComponentsInChildren<T>(true));
            rows.Sort((a, b) => b.transform.localPosition.y.CompareTo(a.transform.localPosition.y));
            return rows;
        }

        private bool Blocked
        {
            get { return UIManager.Instance.GetWindowObject(UIManager.SecondWaitingType) != null; }
        }

        // ---- Both forms.

        // Form, kind: the quality button is there for heroes and equipment only.
        [TestCase(true, EnumBatchSelectType.Heroes, true)]
        [TestCase(true, EnumBatchSelectType.EquipmentPieces, true)]
        [TestCase(true, EnumBatchSelectType.EquipmentShards, false)]
        [TestCase(true, EnumBatchSelectType.Props, false)]
        [TestCase(true, EnumBatchSelectType.Treasures, false)]
        [TestCase(false, EnumBatchSelectType.Heroes, true)]
        [TestCase(false, EnumBatchSelectType.EquipmentPieces, true)]
        [TestCase(false, EnumBatchSelectType.Props, false)]
        public void TheQualityButtonIsForHeroesAndEquipment(bool table, EnumBatchSelectType kind, bool shown)
        {
            Assert.AreEqual(shown, Open(table, new object[] { kind }).qualityButton.activeSelf);
        }

        // Ticking rows counts them and adds what they yield (an item's coins
        // times its count); the totals start at the empty state.
        [Test]
        public void TickedRowsShowTheirCountAndTheCoinsTheyYield()
        {
            Props(3);
            BatchSelectTableWindow window = OpenTable(new object[] { EnumBatchSelectType.Props });
            Assert.AreEqual(new[] { "0", "0" }, new[] { window.countLabel.text, window.totalLabel.text });
            List<PropsSaleCell> rows = Rows<PropsSaleCell>(window);
            Assert.AreEqual(3, rows.Count);

            m_Bench.Tap(rows[1].checkButton);
            m_Bench.Tap(rows[2].checkButton);

            Assert.AreEqual(new[] { FirstProps + 1, FirstProps + 2 }, m_Bag.selectedPropsIds.ToArray());
            Assert.AreEqual(new[] { "2", WindowText.Number(11 * 2 + 12 * 3) },
                            new[] { window.countLabel.text, window.totalLabel.text });
        }

        // The two forms read a piece's coins from different places: the list
        // view from the piece, the placed rows from its record.
        [TestCase(true, "40")]
        [TestCase(false, "7")]
        public void APiecesCoinsComeFromThePieceInTheListView_AndFromItsRecordOtherwise(bool table, string coins)
        {
            Pieces(1);
            BatchSelectWindowBase window = Open(table, new object[] { EnumBatchSelectType.EquipmentPieces });
            m_World.Equip.selectedEquipIds.Add(100L);

            window.RefreshTotals();

            Assert.AreEqual(new[] { "1", coins }, new[] { window.countLabel.text, window.totalLabel.text });
        }

        [Test]
        public void ConfirmWithNothingTicked_SaysSo_AndSendsNothing()
        {
            Props(2);
            BatchSelectTableWindow window = OpenTable(new object[] { EnumBatchSelectType.Props });

            m_Bench.Tap(window.confirmButton);

            Assert.AreEqual(new[] { "T" + BagManager.NothingSelectedText }, m_Bench.Tips.ToArray());
            Assert.AreEqual(0, m_Bench.Requests.Count(BagKeys.PropsBatchRequest));
        }

        // The sale's answer brings the bag's items as they are after it:
        // the selection is emptied, the rows listed again and the coins said.
        [Test]
        public void TheSalesAnswerEmptiesTheSelection_ListsTheRowsAgain_AndSaysTheCoins()
        {
            Props(3);
            BatchSelectTableWindow window = OpenTable(new object[] { EnumBatchSelectType.Props });
            m_Bench.Tap(Rows<PropsSaleCell>(window)[0].checkButton);
            m_Bench.Tap(window.confirmButton);
            Notification request = m_Bench.Requests.Last(BagKeys.PropsBatchRequest);
            Assert.AreEqual(new[] { FirstProps }, new List<int>((List<int>)request.GetParam(BagKeys.SelectionList)).ToArray());

            m_Bench.Requests.Answer(request, new Dictionary<string, object>
            {
                { BagKeys.PropsList, new List<object>
                    {
                        new Dictionary<string, object> { { BagKeys.ConfigId, FirstProps + 2 }, { BagKeys.Count, 3 } },
                    } },
                { BatchSelectWindowBase.ResultListKey, new List<object>
                    {
                        new Dictionary<string, object> { { GoodsBean.ConfigIdKey, 10 }, { GoodsBean.CountKey, 10 } },
                    } },
            });
            m_Bench.Frame();

            Assert.IsEmpty(m_Bag.selectedPropsIds);
            Assert.AreEqual(new[] { FirstProps + 2 }, Rows<PropsSaleCell>(window).FindAll(r => r.gameObject.activeSelf)
                                                                               .ConvertAll(r => r.entry.configId).ToArray());
            Assert.AreEqual(new[] { "0", "0" }, new[] { window.countLabel.text, window.totalLabel.text });
            Assert.AreEqual(new[] { "Sold for 10" }, m_Bench.Tips.ToArray());
        }

        // An answer whose result does not read sells without the tip.
        [Test]
        public void AResultThatDoesNotRead_StillListsTheRowsAgain()
        {
            Props(2);
            BatchSelectTableWindow window = OpenTable(new object[] { EnumBatchSelectType.Props });
            m_Bag.selectedPropsIds.Add(FirstProps);

            new Notification(BagKeys.PropsBatchRequest, null,
                new Dictionary<string, object>
                {
                    { BatchSelectWindowBase.ResultListKey, new List<object>
                        {
                            new Dictionary<string, object> { { GoodsBean.ConfigIdKey, "x" }, { GoodsBean.CountKey, 1 } },
                        } },
                }).Post();

            Assert.IsEmpty(m_Bag.selectedPropsIds);
            Assert.IsEmpty(m_Bench.Tips);
            Assert.AreEqual(2, window.candidates.Count);
        }

        // The kind: the window back and its data.
        [TestCase(EnumBatchSelectType.Heroes, EnumUIType.Window11, new object[0])]
        [TestCase(EnumBatchSelectType.EquipmentPieces, EnumUIType.Window30, new object[0])]
        [TestCase(EnumBatchSelectType.EquipmentShards, EnumUIType.Window30, new object[] { EnumEquipListMode.ShardStacks })]
        [TestCase(EnumBatchSelectType.Props, EnumUIType.Window38, new object[0])]
        [TestCase(EnumBatchSelectType.Treasures, EnumUIType.Window38, new object[] { EnumPackTab.Treasures })]
        public void BackGoesToTheKindsWindow(EnumBatchSelectType kind, EnumUIType back, object[] data)
        {
            BatchSelectTableWindow window = OpenTable(new object[] { kind });

            m_Bench.Tap(window.backButton);

            Assert.AreEqual(data, m_Bench.Opened(back));
            Assert.IsFalse(m_Bench.IsOpen(BatchSelectWindowBase.WindowType));
        }

        // Open data that names no kind (a number of another width, a text, a
        // kind outside 1-5): no rows, and the buttons do nothing.
        [TestCase(4L)]
        [TestCase("4")]
        [TestCase(9)]
        public void WithoutAKind_NothingIsListedSentOrOpened(object kind)
        {
            Props(2);
            m_Bag.selectedPropsIds.Add(FirstProps);
            BatchSelectTableWindow window = OpenTable(new object[] { kind });

            m_Bench.Tap(window.confirmButton);
            m_Bench.Tap(window.backButton);
            m_Bench.Tap(window.qualityButton);

            Assert.AreEqual(0, window.GetRowCount(window.tableView));
            Assert.AreEqual(0, m_Bench.Requests.Sent.Count);
            Assert.IsTrue(m_Bench.IsOpen(BatchSelectWindowBase.WindowType));
            Assert.IsNull(m_Bench.Opened(EnumUIType.Window157));
        }

        [TestCase(EnumBatchSelectType.EquipmentPieces, BatchSelectWindowBase.EquipmentQualityKind)]
        [TestCase(EnumBatchSelectType.Heroes, BatchSelectWindowBase.HeroQualityKind)]
        public void TheQualityButtonOpensTheChoiceForTheKind(EnumBatchSelectType kind, int choice)
        {
            BatchSelectTableWindow window = OpenTable(new object[] { kind });

            m_Bench.Tap(window.qualityButton);

            Assert.AreEqual(new object[] { (EnumSelectionMode)choice }, m_Bench.Opened(EnumUIType.Window157));
            Assert.IsTrue(m_Bench.IsOpen(BatchSelectWindowBase.WindowType));
        }

        private static void ChooseQualities(object kind, object qualities)
        {
            Notification chosen = new Notification(BatchSelectWindowBase.QualityChosen, null, null);
            if (kind != null)
                chosen.SetParam(BatchSelectWindowBase.QualityKindKey, kind);
            chosen.SetParam(BatchSelectWindowBase.QualitiesKey, qualities);
            chosen.Post();
        }

        // Form, the qualities chosen: the heroes ticked, in the order added
        // (qualities first, then the list's order); no kind or the other
        // kind: the selection stays.
        [TestCase(true, BatchSelectWindowBase.HeroQualityKind, new[] { 4, 3 }, new long[] { 2, 4, 1 })]
        [TestCase(false, BatchSelectWindowBase.HeroQualityKind, new[] { 4, 3 }, new long[] { 2, 4, 1 })]
        [TestCase(true, BatchSelectWindowBase.HeroQualityKind, new[] { 5 }, new long[0])]
        [TestCase(true, null, new[] { 3 }, new long[] { 9 })]
        [TestCase(false, BatchSelectWindowBase.EquipmentQualityKind, new[] { 3 }, new long[] { 9 })]
        public void AQualityChoiceTicksTheHeroesOfThoseQualities(bool table, object kind, int[] qualities, long[] ticked)
        {
            Heroes(3, 4, 2, 4);
            BatchSelectWindowBase window = Open(table, new object[] { EnumBatchSelectType.Heroes });
            m_World.Heroes.Heroes.sellSelection.Add(9L);

            ChooseQualities(kind, new List<int>(qualities));

            List<long> selection = new List<long>();
            foreach (object id in m_World.Heroes.Heroes.sellSelection)
                selection.Add((long)id);
            List<long> listed = new List<long>();
            foreach (HeroItemData hero in window is BatchSelectTableWindow
                         ? (IEnumerable)((BatchSelectTableWindow)window).candidates
                         : m_World.Heroes.Heroes.GetFlaggedBenchHeroes())
                listed.Add(hero.id);
            List<long> expected = new List<long>();
            foreach (int quality in qualities)
                expected.AddRange(listed.FindAll(id => System.Array.IndexOf(ticked, id) >= 0 &&
                                                       m_World.Heroes.Heroes.GetHero(id).prototype.Grade == quality));
            if (ticked.Length == 1 && ticked[0] == 9)
                expected.Add(9);
            Assert.AreEqual(expected.ToArray(), selection.ToArray());
            CollectionAssert.AreEquivalent(ticked, selection);
            if (ticked.Length > 0 && ticked[0] != 9)
            {
                Assert.AreEqual(WindowText.Number(ticked.Length), window.countLabel.text);
                Assert.AreEqual(WindowText.Number(100 * ticked.Length), window.totalLabel.text);
                foreach (Cell862 row in Rows<Cell862>(window))
                    Assert.AreEqual(System.Array.IndexOf(ticked, row.hero.id) >= 0, row.tickBox.isChecked,
                                    "hero " + row.hero.id);
            }
        }

        // ---- The placed rows.

        [Test]
        public void ThreeItemsAllSlideIn_AndTheBlockClosesAtTheNextFrame()
        {
            Props(3);
            m_Bench.Register(UIManager.Instance.GetWindowPath(BatchSelectWindowBase.WindowType),
                             SelectPrefabs.BatchSelectWindow(m_Bench.Build));
            BatchSelectWindow window = m_World.Open<BatchSelectWindow>(BatchSelectWindowBase.WindowType,
                                                                       new object[] { EnumBatchSelectType.Props });
            m_Bench.Frame();

            List<PropsSaleCell> rows = Rows<PropsSaleCell>(window);
            Assert.AreEqual(3, rows.Count);
            float top = rows[0].transform.localPosition.y;
            for (int i = 0; i < 3; i++)
            {
                Assert.AreEqual(new Vector3(300f, top - 98f * i, 0f), rows[i].transform.localPosition);
                Hashtable tween = WindowBench.TweenOf(rows[i].gameObject);
                Assert.AreEqual(new Vector3(0f, top - 98f * i, 0f), tween[Tweener.Key.Position]);
                Assert.AreEqual(0.1f + 0.1f * i, (float)tween[Tweener.Key.Delay], 1e-6f);
                Assert.AreEqual(0.5f, (float)tween[Tweener.Key.Duration], 1e-6f);
            }
            Assert.IsTrue(Blocked, "the block is open until the fill's first step");

            m_Bench.Frame();

            Assert.IsFalse(Blocked);
            Assert.AreEqual(3, Rows<PropsSaleCell>(window).Count);
        }

        // Ten rows: four slide in 98 apart; items follow one a frame, 98
        // apart, behind the block; pieces follow every 0.1 s, 90 apart.
        [TestCase(EnumBatchSelectType.Props, 98f)]
        [TestCase(EnumBatchSelectType.EquipmentPieces, 90f)]
        public void TheRowsPastTheFourthFollowOneAtATime(EnumBatchSelectType kind, float step)
        {
            bool pieces = kind == EnumBatchSelectType.EquipmentPieces;
            if (pieces)
                Pieces(10);
            else
                Props(10);
            BatchSelectWindow window = OpenSlide(new object[] { kind });
            List<Transform> rows = Rows<Transform>(window).FindAll(t => t.GetComponent<ListItemBase>() != null);
            Assert.AreEqual(4, rows.Count);
            Assert.AreEqual(!pieces, Blocked);
            float top = rows[0].localPosition.y;
            Assert.AreEqual(top - 294f, rows[3].localPosition.y);

            for (int k = 0; k < 6; k++)
            {
                if (pieces)
                    m_Bench.Wait(0.1f);
                else
                    m_Bench.Frame();
                rows = Rows<Transform>(window).FindAll(t => t.GetComponent<ListItemBase>() != null);
                Assert.AreEqual(5 + k, rows.Count, "step " + k);
                Assert.AreEqual(new Vector3(0f, top - 392f - step * k, 0f), rows[4 + k].localPosition);
            }
            Assert.AreEqual(!pieces, Blocked, "the block closes at the step after the last row");
            m_Bench.Frame();
            Assert.IsFalse(Blocked);
        }

        // Past 32 placed rows a step adds a sixteenth of those placed, so a
        // long bag fills in a few frames more than its logarithm; each row
        // still 98 below the last, and the block closes at the step after.
        [Test]
        public void PastThirtyTwoRows_AStepAddsASixteenthOfThosePlaced()
        {
            Props(60);
            BatchSelectWindow window = OpenSlide(new object[] { EnumBatchSelectType.Props });
            int placed = Rows<PropsSaleCell>(window).Count;
            Assert.AreEqual(4, placed);
            int frames = 0;
            while (placed < 60)
            {
                int expected = System.Math.Min(60, placed + System.Math.Max(1, placed / 16));
                m_Bench.Frame();
                frames++;
                placed = Rows<PropsSaleCell>(window).Count;
                Assert.AreEqual(expected, placed, "frame " + frames);
                Assert.IsTrue(Blocked);
            }
            // 28 single rows to 32, eight pairs to 48, four threes to 60.
            Assert.AreEqual(40, frames);
            List<PropsSaleCell> rows = Rows<PropsSaleCell>(window);
            float top = rows[4].transform.localPosition.y + 4 * 98f;
            for (int i = 4; i < 60; i++)
                Assert.AreEqual(top - 98f * i, rows[i].transform.localPosition.y, 1e-3f, "row " + i);
            m_Bench.Frame();
            Assert.IsFalse(Blocked);
        }

        // Closed in the middle of a fill, the window closes its block.
        [Test]
        public void ClosingInTheMiddleOfAFill_ClosesTheBlock()
        {
            Props(10);
            OpenSlide(new object[] { EnumBatchSelectType.Props });
            Assert.IsTrue(Blocked);

            m_Bench.Close(BatchSelectWindowBase.WindowType);

            Assert.IsFalse(Blocked);
        }
    }
}
