using System.Collections;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Select
{
    // The claim list (type 153) over the reward centre's entries, from its
    // described prefab: the rows, claiming one or all, the answer, and the
    // rows' goods strips.
    [TestFixture]
    public class ClaimListWindowTests
    {
        private const int Letter = 11600001;
        private const int Herb = 11600101;
        private const int Stone = 11600102;

        private WindowBench m_Bench;
        private RewardCenterManager m_Centre;
        private BagManager m_Bag;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Grades();
            m_Bench.RegisterWindow(ClaimListWindow.WindowType);
            m_Bench.RegisterPart(ClaimListWindow.CellPath);
            m_Bench.RegisterPart(GoodsRewardCell.PrefabPath);
            m_Bench.Texts(ClaimListWindow.NothingToClaimText, ClaimListWindow.ClaimedText, GoodsHelper.BagItemsFullText);
            m_Bench.Requests.Catch(ClaimListWindow.ClaimRequest);
            PlayerGoods.Holdings = new PlayerHoldings();
            m_Bag = m_Bench.Manager<BagManager>();
            m_Bag.propsCapacity = 100;
            m_Bag.treasureCapacity = 100;
            EquipManager equipment = m_Bench.Manager<EquipManager>();
            equipment.equipCapacity = 100;
            equipment.shardCapacity = 100;
            m_Bench.Manager<HeroManager>().capacity = 100;
            m_Centre = m_Bench.Manager<RewardCenterManager>();
            m_Centre.rewards.Clear();
            m_Bench.Record<PropsPrototype>(Letter).Name = "Letter";
            foreach (int goods in new[] { Herb, Stone })
            {
                PropsPrototype record = m_Bench.Record<PropsPrototype>(goods);
                record.Name = "Item" + goods;
                record.Icon = "icon_" + goods;
                record.SecondIcon = "frame_" + goods;
                record.Grade = 3;
            }
        }

        [TearDown]
        public void StopBench()
        {
            PlayerGoods.Holdings = null;
            m_Bench.Dispose();
        }

        private RewardCenterItemData Entry(long id, params int[] counts)
        {
            List<GoodsBean> goods = new List<GoodsBean>();
            for (int i = 0; i < counts.Length; i++)
                goods.Add(new GoodsBean(i % 2 == 0 ? Herb : Stone, counts[i]));
            RewardCenterItemData entry = new RewardCenterItemData(id, 1700000000000L, goods, Letter);
            m_Centre.rewards[id] = entry;
            return entry;
        }

        private ClaimListWindow Open()
        {
            ClaimListWindow window = m_Bench.Open<ClaimListWindow>(ClaimListWindow.WindowType, new object[0]);
            m_Bench.Frame();
            return window;
        }

        private static List<ItemStripHelper> Rows(ClaimListWindow window)
        {
            List<ItemStripHelper> rows = new List<ItemStripHelper>(window.listParent.GetComponentsInChildren<ItemStripHelper>(true));
            rows.Sort((a, b) => b.transform.localPosition.y.CompareTo(a.transform.localPosition.y));
            return rows;
        }

        private static Dictionary<string, object> Goods(int id, object count)
        {
            return new Dictionary<string, object> { { GoodsBean.ConfigIdKey, id }, { GoodsBean.CountKey, count } };
        }

        [Test]
        public void EveryEntryIsARow_AHundredApart_WithItsGoodsInTheStrip()
        {
            Entry(71, 5, 2);
            Entry(72, 1);
            Entry(73);
            ClaimListWindow window = Open();

            Assert.AreEqual("3", window.countLabel.text);
            List<ItemStripHelper> rows = Rows(window);
            Assert.AreEqual(new long[] { 71, 72, 73 }, rows.ConvertAll(r => r.Get().entryId).ToArray());
            float top = rows[0].transform.localPosition.y;
            Assert.AreEqual(new[] { top, top - 100f, top - 200f }, rows.ConvertAll(r => r.transform.localPosition.y).ToArray());
            Assert.AreEqual("Letter", rows[0].nameLabel.text);
            Assert.IsNotEmpty(rows[0].timeLabel.text);

            GoodsRewardCell[] cells = rows[0].strip.GetComponentsInChildren<GoodsRewardCell>(true);
            Assert.AreEqual(2, cells.Length);
            Assert.AreEqual(new Vector3(-90f, -7.05f, 0f), cells[0].transform.localPosition);
            Assert.AreEqual(new Vector3(-40f, -7.05f, 0f), cells[1].transform.localPosition);
            Assert.AreEqual(new[] { "5", "G3Item" + Herb, "icon_" + Herb, "frame_" + Herb },
                            new[] { cells[0].countLabel.text, cells[0].nameLabel.text, cells[0].iconSprite.spriteName,
                                    cells[0].frameSprite.spriteName });
            Assert.IsEmpty(rows[2].strip.GetComponentsInChildren<GoodsRewardCell>(true));
        }

        [Test]
        public void WithNoEntry_ClaimAllOnlySaysSo()
        {
            ClaimListWindow window = Open();
            Assert.AreEqual("0", window.countLabel.text);

            m_Bench.Tap(window.actionButton);

            Assert.AreEqual(new[] { "T" + ClaimListWindow.NothingToClaimText }, m_Bench.Tips.ToArray());
            Assert.AreEqual(0, m_Bench.Requests.Count(ClaimListWindow.ClaimRequest));
        }

        // Claim all, or one row's button: the request's mode and id.
        [TestCase(-1, 0, 0L)]
        [TestCase(1, 1, 72L)]
        public void AClaimSendsItsModeAndTheEntrysId(int row, int mode, long id)
        {
            Entry(71, 5);
            Entry(72, 1);
            ClaimListWindow window = Open();

            m_Bench.Tap(row < 0 ? window.actionButton : Rows(window)[row].button);

            Notification request = m_Bench.Requests.Last(ClaimListWindow.ClaimRequest);
            Assert.AreEqual(new object[] { mode, id, id, true },
                            new[] { request.GetParam(ClaimListWindow.ModeKey), request.GetParam(ClaimListWindow.EntryIdKey),
                                    request.GetParam(ClaimListWindow.SecondEntryIdKey),
                                    request.GetParam(Notification.WaitingKey) });
        }

        // A full storage a claim would fill offers the window that clears it
        // instead of either request.
        [Test]
        public void AFullBagSuppressesBothClaims()
        {
            Entry(71, 5);
            m_Bag.propsCapacity = 0;
            ClaimListWindow window = Open();

            m_Bench.Tap(window.actionButton);
            m_Bench.Tap(Rows(window)[0].button);

            Assert.AreEqual(0, m_Bench.Requests.Count(ClaimListWindow.ClaimRequest));
            Assert.AreEqual(2, m_Bench.Boxes.Count);
            Assert.AreEqual("T" + GoodsHelper.BagItemsFullText, m_Bench.Boxes[0].Text);
        }

        // The row claimed (-1: all), the id the answer names (0: none, the
        // request's own comes back): the entries left.
        [TestCase(-1, 0L, new long[0])]
        [TestCase(1, 0L, new long[] { 71, 73 })]
        [TestCase(1, 72L, new long[] { 71, 73 })]
        [TestCase(1, 99L, new long[] { 71, 72, 73 })]
        public void TheAnswerTakesOutWhatWasClaimed_ListsTheRestAndSaysSo(int row, long named, long[] left)
        {
            Entry(71, 5);
            Entry(72, 1, 1);
            Entry(73, 2);
            ClaimListWindow window = Open();
            m_Bench.Tap(row < 0 ? window.actionButton : Rows(window)[row].button);

            Dictionary<string, object> answer = new Dictionary<string, object>
            {
                { ClaimListWindow.GoodsListKey, new List<object> { Goods(Herb, 1), Goods(Stone, 1) } },
            };
            if (named != 0)
                answer[ClaimListWindow.EntryIdKey] = named;
            m_Bench.Requests.Answer(m_Bench.Requests.Last(ClaimListWindow.ClaimRequest), answer);
            m_Bench.Frame();

            Assert.AreEqual(left, new List<long>(m_Centre.rewards.Keys).ToArray());
            Assert.AreEqual(left, Rows(window).ConvertAll(r => r.Get().entryId).ToArray());
            Assert.AreEqual(WindowText.Number(left.Length), window.countLabel.text);
            Assert.AreEqual(2, window.goods.Count);
            Assert.AreEqual(new[] { "T" + ClaimListWindow.ClaimedText }, m_Bench.Tips.ToArray());
        }

        // A goods entry that does not read is logged: the entry still goes.
        [Test]
        public void AnAnswerWhoseGoodsDoNotRead_StillTakesTheEntryOut()
        {
            Entry(71, 5);
            ClaimListWindow window = Open();
            m_Bench.Tap(Rows(window)[0].button);

            m_Bench.Requests.Answer(m_Bench.Requests.Last(ClaimListWindow.ClaimRequest), new Dictionary<string, object>
            {
                { ClaimListWindow.GoodsListKey, new List<object> { Goods(Herb, "many") } },
            });
            m_Bench.Frame();

            Assert.IsEmpty(m_Centre.rewards);
            Assert.IsEmpty(Rows(window));
            Assert.AreEqual(new[] { "T" + ClaimListWindow.ClaimedText }, m_Bench.Tips.ToArray());
        }

        // ---- The goods strip.

        private ItemStripHelper Strip(int goods)
        {
            ItemStripHelper row = m_Bench.Instantiate<ItemStripHelper>(ClaimListWindow.CellPath);
            int[] counts = new int[goods];
            for (int i = 0; i < goods; i++)
                counts[i] = 1;
            row.Set(Entry(80 + goods, counts));
            return row;
        }

        private static object SpringTarget(ItemStripHelper row)
        {
            Hashtable tween = WindowBench.TweenOf(row.strip);
            return tween != null ? tween[Tweener.Key.Position] : null;
        }

        // Goods, the drag steps (in units after the drag factor), where the
        // strip is let go: where it springs to (null: it stays).
        [TestCase(4, new[] { -20f, -10f }, -30f, 0f)]
        [TestCase(6, new[] { -20f, -10f }, -30f, -100f)]
        [TestCase(6, new[] { -40f, 10f }, -30f, null)]
        [TestCase(6, new[] { -31f, 1f }, -31f, -100f)]
        [TestCase(6, new[] { 20f, 10f }, 30f, 0f)]
        [TestCase(9, new[] { -40f }, -40f, -250f)]
        public void LetGo_TheStripSpringsToItsStartOrItsLeftBound(int goods, float[] steps, float letGo, object target)
        {
            ItemStripHelper row = Strip(goods);
            float scale = CarouselAccess.DragScale();
            m_Bench.Press(row.gameObject, true);
            foreach (float step in steps)
                m_Bench.Drag(row.gameObject, new Vector2(step / scale, 0f));
            Assert.AreEqual(letGo, row.strip.transform.localPosition.x, 1e-3f);

            m_Bench.Press(row.gameObject, false);

            object sprung = SpringTarget(row);
            if (target == null)
                Assert.IsNull(sprung);
            else
                Assert.AreEqual(new Vector3((float)target, 0f, 0f), sprung);
        }

        [Test]
        public void StepsOfOneUnitOrLessNeitherMoveTheStripNorTurnIt()
        {
            ItemStripHelper row = Strip(6);
            float scale = CarouselAccess.DragScale();
            m_Bench.Drag(row.gameObject, new Vector2(-20f / scale, 0f));
            foreach (float step in new[] { 1f, -1f, 0.5f })
                m_Bench.Drag(row.gameObject, new Vector2(step / scale, 0f));

            Assert.AreEqual(-20f, row.strip.transform.localPosition.x, 1e-3f);
            Assert.IsTrue(row.draggedLeft);
        }
    }
}
