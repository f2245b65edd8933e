using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Talisman
{
    // The talisman compose window and its debris ring pages, opened through
    // the window manager from their built prefabs; the debris list and the
    // compose answers come through the response intake.
    [TestFixture]
    public class TalismanComposeTests
    {
        private const int FirstTalisman = 96001;
        private const int PiecesPerTalisman = 4;
        private const string EffectPath = "Effects/Test/Compose";
        private const float EffectLifetime = 0.2f;

        private WindowBench m_Bench;
        private FeatureManager503 m_Snatch;
        private BagManager m_Bag;
        private readonly List<int> m_Talismans = new List<int>();

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(TalismanComposeWindow.WindowType);
            m_Bench.RegisterPart(TalismanComposeWindow.PagePrefabPath);
            m_Bench.RegisterPart(ItemSlotView.PrefabPath);
            foreach (EnumUIType type in new[] { TalismanComposeWindow.DebrisWindow, TreasureViews.DetailWindow,
                                                TreasureViews.BasicDetailWindow, TalismanComposeWindow.ChargeWindow,
                                                EnumUIType.Window30 })
                m_Bench.RegisterRecording(type);
            m_Bench.Register(EffectPath, m_Bench.Build.Root("ComposeEffect"));
            foreach (int effect in new[] { TalismanDebrisRing.PieceEffect, TalismanDebrisRing.ComposedEffect })
            {
                PlacementPrototype record = m_Bench.Record<PlacementPrototype>(effect);
                record.ObjectName = EffectPath;
                record.PlacementFactor = EffectLifetime;
            }
            m_Bench.Requests.Catch(FeatureManager503.DebrisListRequest, FeatureManager503.ComposeRequest);
            m_Snatch = m_Bench.Manager<FeatureManager503>();
            m_Bag = m_Bench.Manager<BagManager>();
            m_Bag.treasureCapacity = 100;
            m_Bench.Posted.Watch(TalismanDebrisRing.DragReleased);
        }

        [TearDown]
        public void StopBench()
        {
            int thrown = TestLog.CountContaining("", TestLog.Exception);
            foreach (int id in m_Talismans)
                TreasureDebrisPrototype.DebrisByTreasure.Remove(id);
            m_Talismans.Clear();
            m_Bench.Dispose();
            Assert.AreEqual(0, thrown, "no window threw");
        }

        // A talisman of the category and tier with four pieces at indexes
        // 0-3; its pieces' ids follow its own.
        private int Talisman(int n, int category, int tier)
        {
            int id = FirstTalisman + 10 * n;
            TalismanPrototype record = m_Bench.Record<TalismanPrototype>(id);
            record.Name = "T" + n;
            record.ParamC = category;
            record.TalismanParam = tier;
            List<int> pieces = new List<int>();
            for (int i = 0; i < PiecesPerTalisman; i++)
            {
                TreasureDebrisPrototype piece = m_Bench.Record<TreasureDebrisPrototype>(id + 1 + i);
                piece.TreasureId = id;
                piece.Position = i;
                piece.Icon = "piece" + i;
                pieces.Add(piece.Id);
            }
            TreasureDebrisPrototype.DebrisByTreasure[id] = pieces;
            m_Talismans.Add(id);
            return id;
        }

        private static Dictionary<string, object> Held(params int[] pieceAndCount)
        {
            List<object> list = new List<object>();
            for (int i = 0; i + 1 < pieceAndCount.Length; i += 2)
                list.Add(new Dictionary<string, object>
                {
                    { TreasureDebrisItemData.IdKey, pieceAndCount[i] }, { TreasureDebrisItemData.CountKey, pieceAndCount[i + 1] },
                });
            return new Dictionary<string, object> { { FeatureManager503.FragmentListKey, list } };
        }

        private TalismanComposeWindow Open(object data, Dictionary<string, object> held)
        {
            TalismanComposeWindow window = m_Bench.Open<TalismanComposeWindow>(TalismanComposeWindow.WindowType, data);
            m_Bench.Frame();
            m_Bench.Requests.Answer(m_Bench.Requests.Last(FeatureManager503.DebrisListRequest), held ?? Held());
            m_Bench.Frame();
            return window;
        }

        private static float X(GameObject made)
        {
            return made.transform.localPosition.x;
        }

        [Test]
        public void SixTalismansShowFourAtOnceThenOnePerFrameThenTheSavedPage()
        {
            for (int n = 0; n < 6; n++)
                Talisman(n, TalismanComposeWindow.FirstCategory, 1);
            Talisman(6, TalismanComposeWindow.SecondCategory, 1);

            TalismanComposeWindow window = Open(null, null);

            Assert.AreEqual(4, window.icons.Count);
            Assert.AreEqual(4, window.pages.Count);
            for (int i = 0; i < 4; i++)
            {
                Assert.AreEqual(-96f + 50f * i, X(window.icons[i]), 0.001f);
                Assert.AreEqual(300f * i, X(window.pages[i]), 0.001f);
            }
            Assert.AreEqual(0, TalismanComposeWindow.builtIconCount);
            m_Bench.Wait(0.1f);
            while (window.icons.Count < 5)
                m_Bench.Frame();
            // The fifth icon's tap before the build ends keeps the page.
            NotificationCenter.Instance.PostNotification(ItemSlotView.ItemClicked, this, FirstTalisman + 40, false);
            Assert.AreEqual(0, TalismanComposeWindow.currentPage);
            m_Bench.Frames(2);

            Assert.AreEqual(6, window.icons.Count);
            Assert.AreEqual(6, TalismanComposeWindow.builtIconCount);
            Assert.AreEqual(-96f + 250f, X(window.icons[5]), 0.001f);
            NotificationCenter.Instance.PostNotification(ItemSlotView.ItemClicked, this, FirstTalisman + 50, false);
            Assert.AreEqual(5, TalismanComposeWindow.currentPage);
            Assert.AreEqual(-1500f, X(window.pageContainer), 0.001f);
            Assert.AreEqual(5, m_Snatch.selectedPage);
        }

        [Test]
        public void ASwipeSlidesToTheNextPageAndStopsAtTheLastBuilt()
        {
            for (int n = 0; n < 2; n++)
                Talisman(n, TalismanComposeWindow.FirstCategory, 1);
            TalismanComposeWindow window = Open(null, null);
            m_Bench.Wait(0.2f);
            GameObject page = window.pages[0];

            m_Bench.Drag(page, new Vector2(1f, 0f));
            Assert.AreEqual(0f, X(window.pageContainer), "a drag of one unit moves nothing");
            for (int swipe = 0; swipe < 2; swipe++)
            {
                m_Bench.Press(page, true);
                m_Bench.Drag(page, new Vector2(-40f, 0f));
                m_Bench.Press(page, false);
                Assert.AreEqual(1, TalismanComposeWindow.currentPage, "swipe " + swipe);
            }
            Assert.AreEqual(2, m_Bench.Posted.Count(TalismanDebrisRing.DragReleased));
            System.Collections.Hashtable tween = WindowBench.TweenOf(window.pageContainer);
            Assert.IsNotNull(tween);
            Assert.AreEqual(-300f, ((Vector3)tween[Tweener.Key.Position]).x, 0.001f);
            m_Bench.Wait(0.6f);
            Assert.AreEqual(-300f, X(window.pageContainer), 0.001f);

            // The swipe was a drag: its click opens nothing.
            m_Bench.Click(page);
            Assert.IsNull(m_Bench.Opened(TreasureViews.BasicDetailWindow));
            m_Bench.Click(page);
            CollectionAssert.AreEqual(new object[] { TalismanComposeWindow.WindowType, PrototypeManager.Instance.GetPrototype<BasePrototype>(FirstTalisman) },
                                      (object[])m_Bench.Opened(TreasureViews.BasicDetailWindow));
        }

        [TestCase(1, TalismanComposeWindow.FirstCategory)]
        [TestCase(2, TalismanComposeWindow.SecondCategory)]
        [TestCase(0, TalismanComposeWindow.FirstCategory)]
        [TestCase(7, TalismanComposeWindow.FirstCategory)]
        public void ATabShowsItsCategory(int tab, int category)
        {
            Assert.AreEqual(category, TalismanComposeWindow.CategoryOf(tab));
        }

        [Test]
        public void TheSecondTabListsItsTalismansGroupedByTierInFirstSeenOrder()
        {
            int a = Talisman(0, TalismanComposeWindow.SecondCategory, 2);
            int b = Talisman(1, TalismanComposeWindow.SecondCategory, 1);
            int c = Talisman(2, TalismanComposeWindow.SecondCategory, 2);
            Talisman(3, TalismanComposeWindow.FirstCategory, 1);
            TalismanComposeWindow window = Open(null, null);
            // The manager's order (the debris table's own depends on what it held before).
            m_Snatch.treasures = new List<TreasureDebrisInfo>
            {
                new TreasureDebrisInfo(a), new TreasureDebrisInfo(b), new TreasureDebrisInfo(c),
            };

            window.OnTabClick(null, null, EnumTalismanTab.Second, null);

            int[] shown = new int[window.icons.Count];
            for (int i = 0; i < shown.Length; i++)
                shown[i] = window.indexToId[i];
            CollectionAssert.AreEqual(new[] { a, c, b }, shown);
            Assert.IsTrue(window.secondTab.isChecked);
            Assert.IsFalse(window.firstTab.isChecked);
            Assert.AreEqual((int)EnumTalismanTab.Second, TalismanComposeWindow.savedTab);
        }

        // data, the official events' current event: whether back reopens a
        // window (else closes). The hub takes the player back only from the
        // pages of two events.
        [TestCase(EnumUIType.Window66, 0, true)]
        [TestCase(null, 0, false)]
        [TestCase(EnumUIType.Window186, 1105003, false)]
        [TestCase(EnumUIType.Window186, 1105002, true)]
        public void BackReturnsToTheOpener(object back, int product, bool reopens)
        {
            m_Bench.Manager<OfficialEventsManager>().SetCurrentEvent(product);
            UIManager.Instance.OpenWindow(false, EnumUIType.Window30, new object[0]);
            TalismanComposeWindow window = Open(back != null ? new[] { back } : new object[0], null);

            m_Bench.Click(window.backButton);

            Assert.AreEqual(reopens, !m_Bench.IsOpen(EnumUIType.Window30), "closes the others");
            EnumUIType target = back != null ? (EnumUIType)back : TalismanComposeWindow.WindowType;
            Assert.AreEqual(reopens, m_Bench.IsOpen(target));
        }

        // The composed talisman goes to the bag's treasures: while they are
        // full the compose asks nothing and the box says so.
        [Test]
        public void AFullTreasureBagStopsTheCompose()
        {
            m_Bench.Texts(GoodsHelper.BagTreasuresFullText);
            IPlayerHoldings holdings = PlayerGoods.Holdings;
            PlayerGoods.Holdings = new PlayerHoldings();
            try
            {
                int id = Talisman(0, TalismanComposeWindow.FirstCategory, 1);
                TalismanComposeWindow window = Open(null, Held(id + 1, 1, id + 2, 1, id + 3, 1, id + 4, 1));
                m_Bag.treasureCapacity = 0;

                m_Bench.Click(window.composeButton);

                Assert.AreEqual(0, m_Bench.Requests.Count(FeatureManager503.ComposeRequest));
                Assert.AreEqual("T" + GoodsHelper.BagTreasuresFullText, m_Bench.Boxes[m_Bench.Boxes.Count - 1].Text);
                CollectionAssert.IsEmpty(m_Bench.Tips, "the pieces are not looked at");
            }
            finally
            {
                PlayerGoods.Holdings = holdings;
            }
        }

        [Test]
        public void ComposeNeedsEveryPieceAndAFailedAnswerRedraws()
        {
            int id = Talisman(0, TalismanComposeWindow.FirstCategory, 1);
            TalismanComposeWindow window = Open(null, Held(id + 1, 1, id + 2, 1, id + 3, 1));

            m_Bench.Click(window.composeButton);
            CollectionAssert.AreEqual(new[] { TalismanComposeWindow.MissingPieceTip }, m_Bench.Tips);
            Assert.AreEqual(0, m_Bench.Requests.Count(FeatureManager503.ComposeRequest));

            m_Snatch.UpdateDebris(new TreasureDebrisItemData(id + 4, 2));
            m_Bench.Wait(0.5f);
            m_Bench.Click(window.composeButton);
            Notification compose = m_Bench.Requests.Last(FeatureManager503.ComposeRequest);
            Assert.AreEqual(id, compose.GetParam(FeatureManager503.TalismanIdKey));
            m_Bench.Requests.Answer(compose, 20113, Held(id + 1, 1));
            m_Bench.Frame();

            Assert.IsFalse(window.busy);
            TalismanDebrisRing ring = window.pages[0].GetComponent<TalismanDebrisRing>();
            Assert.AreEqual("1", ring.cells[0].GetComponent<ItemSlotView>().countLabelC.text);
            Assert.AreEqual("0", ring.cells[1].GetComponent<ItemSlotView>().countLabelC.text, "redrawn from the answer");
        }

        [Test]
        public void ASuccessfulComposePlaysThePieceFlyInThenOpensTheTalisman()
        {
            int id = Talisman(0, TalismanComposeWindow.FirstCategory, 1);
            TalismanComposeWindow window = Open(null, Held(id + 1, 1, id + 2, 1, id + 3, 1, id + 4, 1));
            m_Bench.Click(window.composeButton);

            m_Bench.Requests.Answer(m_Bench.Requests.Last(FeatureManager503.ComposeRequest), Held());
            m_Bench.Frame();

            Assert.IsTrue(window.busy);
            Assert.IsTrue(window.rootCollider.enabled);
            Transform pages = window.pageContainer.transform;
            TalismanDebrisRing played = pages.GetChild(pages.childCount - 1).GetComponent<TalismanDebrisRing>();
            Assert.IsTrue(played.busy);
            Assert.AreEqual(-1f, played.transform.localPosition.z);
            Assert.AreEqual(4, played.cells.Count);
            m_Bench.Wait(0.3f);
            Vector3 target = played.icon.transform.localPosition + new Vector3(0f, 5f, 0f);
            System.Collections.Hashtable tween = WindowBench.TweenOf(played.cells[3]);
            Assert.IsNotNull(tween, "the pieces fly in once the last flash ends");
            Assert.AreEqual(target, (Vector3)tween[Tweener.Key.Position]);
            Assert.AreEqual(0.5f, (float)tween[Tweener.Key.Duration]);
            m_Bench.Click(window.composeButton);
            Assert.AreEqual(1, m_Bench.Requests.Count(FeatureManager503.ComposeRequest), "busy: no second compose");
            m_Bench.Wait(0.6f);
            Assert.AreEqual(0, played.cells.Count);
            Assert.Contains(TalismanDebrisRing.ComposedSound, m_Bench.Sounds);
            m_Bench.Wait(0.3f);

            Assert.IsFalse(window.busy);
            Assert.IsTrue(played == null, "the page played on is gone");
            // The talisman's detail stands alone: the compose closed for it,
            // and the detail's way back is the compose.
            Assert.IsTrue(window == null, "the compose is closed under the detail");
            CollectionAssert.AreEqual(new object[] { TalismanComposeWindow.WindowType, PrototypeManager.Instance.GetPrototype<BasePrototype>(id) },
                                      (object[])m_Bench.Opened(TreasureViews.BasicDetailWindow));
        }

        [Test]
        public void APageSetsItsPiecesOnTheCircleAndGreysThoseNotHeld()
        {
            int id = Talisman(0, TalismanComposeWindow.FirstCategory, 1);
            TalismanComposeWindow window = Open(null, Held(id + 1, 3));
            TalismanDebrisRing ring = window.pages[0].GetComponent<TalismanDebrisRing>();

            Vector2[] expected = { new Vector2(0f, 90f), new Vector2(90f, 0f), new Vector2(0f, -90f), new Vector2(-90f, 0f) };
            for (int i = 0; i < 4; i++)
            {
                Vector3 at = ring.cells[i].transform.localPosition;
                Assert.AreEqual(expected[i].x, at.x, 0.001f, "piece " + i);
                Assert.AreEqual(expected[i].y, at.y, 0.001f, "piece " + i);
                ItemSlotView slot = ring.cells[i].GetComponent<ItemSlotView>();
                Assert.AreEqual(i == 0 ? "3" : "0", slot.countLabelC.text);
                Assert.AreEqual(i == 0 ? Color.white : Color.grey, slot.icon.color);
            }
        }

        [Test]
        public void AStoppedPageEndsItsAnimationWithoutCallingBack()
        {
            int id = Talisman(0, TalismanComposeWindow.FirstCategory, 1);
            TalismanComposeWindow window = Open(null, Held(id + 1, 1));
            TalismanDebrisRing ring = m_Bench.Instantiate<TalismanDebrisRing>(TalismanComposeWindow.PagePrefabPath);
            bool called = false;
            ring.PlayCompose(window.cellPrefab, id, m_Snatch.GetFragments(id), () => called = true);
            ring.StopEffects();

            ring.Finish();
            m_Bench.Wait(0.5f);

            Assert.IsFalse(called);
            Assert.IsTrue(ring == null, "the stopped page is gone");
        }
    }
}
