using System.Collections;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Treasure
{
    // The treasure selection (type 42) in both forms, from their described
    // prefabs: the candidates of a hero's slot, their rows, putting one on
    // and the way back to the squad.
    [TestFixture]
    public class TreasureSelectWindowTests
    {
        private const int Knight = 11470001;
        private const int Archer = 11470002;
        private const int Charm = 11470101;
        private const int Bell = 11470102;
        private const long Hero = 7;
        private const long Other = 8;

        private WindowBench m_Bench;
        private TreasureWorld m_World;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new TreasureWorld(m_Bench);
            m_Bench.RegisterPart(TreasureSelectCellUI.PrefabPath);
            m_Bench.RegisterRecording(EnumUIType.Window9);
            m_Bench.Texts(100011, 100012);
            m_Bench.Requests.Catch(TreasureWindowKeys.EquipRequest);
            m_World.Heroes.Record(Knight, 3, 10);
            m_World.Heroes.Record(Archer, 4, 10);
            m_World.Heroes.Hero(Hero, Knight);
            m_World.Heroes.Hero(Other, Archer);
            m_World.Record(Charm, 3, TreasureWorld.FirstSlot, new float[] { 100011, 0.08f, 100012, 150f }, null);
            m_World.Record(Bell, 4, TreasureWorld.SecondSlot, null, null);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private TreasureSelectWindow Open(int back)
        {
            m_Bench.RegisterWindow(EnumUIType.Window42);
            TreasureSelectWindow window = m_World.Open<TreasureSelectWindow>(EnumUIType.Window42, new object[0]);
            window.Init(back, Hero, TreasureWorld.FirstSlot);
            m_Bench.Frame();
            return window;
        }

        private static List<TreasureSelectCellUI> Rows(TreasureSelectWindow window)
        {
            List<TreasureSelectCellUI> rows = new List<TreasureSelectCellUI>();
            foreach (IListItem cell in window.table.layout.VisibleCells)
                rows.Add(((ListItemBase)cell).GetComponent<TreasureSelectCellUI>());
            rows.Sort((a, b) => b.transform.localPosition.y.CompareTo(a.transform.localPosition.y));
            return rows;
        }

        // Of the slot's kind, not on the hero: others' first, then the free ones.
        [Test]
        public void TheCandidatesAreTheSlotsTreasuresNotOnTheHero_OthersFirst()
        {
            m_World.Treasure(1, Charm);
            m_World.Treasure(2, Charm, 1, 0, Other, 0);
            m_World.Treasure(3, Charm, 1, 0, Hero, 0);
            m_World.Treasure(4, Bell);
            TreasureSelectWindow window = Open(9);

            List<TreasureSelectCellUI> rows = Rows(window);
            Assert.AreEqual(new long[] { 2, 1 }, rows.ConvertAll(r => r.treasure.id).ToArray());
            Assert.AreEqual("Hero" + Archer, rows[0].wearerLabel.text);
            Assert.IsFalse(TreasureWorld.Shown(rows[1].wearerLabel));
            Assert.AreEqual(new[] { "+8%", "+150" }, TreasureWorld.Texts(rows[1].attributeValues).GetRange(0, 2).ToArray());
        }

        [Test]
        public void ARowsEquipButtonSendsTheHeroAndTheTreasure()
        {
            m_World.Treasure(1, Charm);
            TreasureSelectWindow window = Open(9);

            m_Bench.Click(Rows(window)[0].equipButton);

            Notification request = m_Bench.Requests.Last(TreasureWindowKeys.EquipRequest);
            Assert.AreEqual(Hero, request.GetParam(TreasureWindowKeys.HeroIdKey));
            Assert.AreEqual(1L, request.GetParam(TreasureWindowKeys.TreasureIdKey));
            Assert.AreEqual(true, request.GetParam(Notification.WaitingKey));
        }

        private static Dictionary<string, object> Answer(long hero, int heroRecord, long treasure, int record)
        {
            Dictionary<string, object> unit = GameTests.UI.Heroes.HeroWorld.Entry(hero, heroRecord, 1, 0);
            unit[PlayerDataKeys.UnitIdTable] = new Dictionary<string, object> { { "1000105", treasure } };
            return new Dictionary<string, object>
            {
                { BagKeys.EquippingHero, unit },
                { BagKeys.Treasure, new Dictionary<string, object>
                    {
                        { BagKeys.OwnerHeroId, hero }, { BagKeys.Level, 1 }, { BagKeys.ConfigId, record },
                        { BagKeys.TreasureId, treasure }, { BagKeys.Progress, 0 }, { BagKeys.RefineLevel, 0 },
                    } },
            };
        }

        // Return type: whether close goes back to the squad.
        [TestCase(9, true)]
        [TestCase(-1, false)]
        public void FromTheSquad_CloseGoesBackToIt(int back, bool squad)
        {
            TreasureSelectWindow window = Open(back);

            m_Bench.Click(window.closeButton);
            m_Bench.Frame();

            Assert.AreEqual(squad ? new object[] { false } : null, m_Bench.Opened(EnumUIType.Window9));
            Assert.AreEqual(!squad, m_Bench.IsOpen(EnumUIType.Window42));
        }

        // Return type: whether the put-on's answer goes back to the squad;
        // either way the bag and the hero take the answer.
        [TestCase(9, true)]
        [TestCase(-1, false)]
        public void APutOnsAnswerIsStored_AndFromTheSquadGoesBackToIt(int back, bool squad)
        {
            m_World.Treasure(1, Charm);
            TreasureSelectWindow window = Open(back);
            m_Bench.Click(Rows(window)[0].equipButton);

            m_Bench.Requests.Answer(m_Bench.Requests.Last(TreasureWindowKeys.EquipRequest), Answer(Hero, Knight, 1, Charm));
            m_Bench.Frame();

            Assert.AreEqual(squad ? new object[] { false } : null, m_Bench.Opened(EnumUIType.Window9));
            Assert.AreEqual(Hero, m_World.Bag.GetTreasure(1).ownerHeroId);
            Assert.AreEqual(1L, m_World.Heroes.Heroes.GetHero(Hero).idTable[TreasureWorld.FirstSlot]);
        }

        [Test]
        public void TheSlideFormSlidesEveryRowIn_EachATenthLater()
        {
            for (int i = 1; i <= 3; i++)
                m_World.Treasure(i, Charm);
            m_Bench.Register(UIManager.Instance.GetWindowPath(EnumUIType.Window42),
                             TreasurePrefabs.TreasureSelectSlideWindow(m_Bench.Build));
            TreasureSelectSlideWindow window = m_World.Open<TreasureSelectSlideWindow>(EnumUIType.Window42, new object[0]);
            window.Init(9, Hero, TreasureWorld.FirstSlot);

            TreasureSelectCellUI[] rows = window.listPanel.GetComponentsInChildren<TreasureSelectCellUI>(true);
            float top = ScreenAdapter.GetEdgeOffset(window.listPanel, window.listPanel.GetComponent<UIDragScrollPanel>(),
                                                    window.cellPrefab);
            Assert.AreEqual(3, rows.Length);
            for (int i = 0; i < 3; i++)
            {
                Assert.AreEqual(new Vector3(300f, top - 98f * i, 0f), rows[i].transform.localPosition);
                Hashtable tween = TweenOf(rows[i].gameObject);
                Assert.AreEqual(0.1f + 0.1f * i, (float)tween[Tweener.Key.Delay], 1e-6f);
            }
            m_Bench.Wait(2f);
            Assert.AreEqual(new Vector3(0f, top - 196f, 0f), rows[2].transform.localPosition);
            m_Bench.Click(rows[1].equipButton);
            Assert.AreEqual(2L, m_Bench.Requests.Last(TreasureWindowKeys.EquipRequest).GetParam(TreasureWindowKeys.TreasureIdKey));
        }

        private static Hashtable TweenOf(GameObject row)
        {
            foreach (Hashtable table in Tweener.runningTweens)
            {
                if ((GameObject)table[Tweener.Key.Target] == row)
                    return table;
            }
            return null;
        }
    }
}
