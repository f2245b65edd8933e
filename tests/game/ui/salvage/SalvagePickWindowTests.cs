using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Salvage
{
    // The salvage pick window (type 60) in both forms, from their described
    // prefabs, with the real tick rows over the real managers.
    [TestFixture]
    public class SalvagePickWindowTests
    {
        private WindowBench m_Bench;
        private SalvageWorld m_World;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new SalvageWorld(m_Bench);
            m_Bench.RegisterRecording(SalvageWindow.WindowType);
            m_Closed.Clear();
            NotificationCenter.Instance.AddObserver(SalvagePickWindowBase.ClosedNotification, OnClosed);
        }

        [TearDown]
        public void StopBench()
        {
            NotificationCenter.Instance.RemoveObserver(SalvagePickWindowBase.ClosedNotification, OnClosed);
            m_Bench.Dispose();
        }

        private readonly List<Notification> m_Closed = new List<Notification>();

        private void OnClosed(Notification closed)
        {
            m_Closed.Add(closed);
        }

        private SalvagePickTableWindow Open(EnumSalvageMode mode, EnumSalvageTab tab)
        {
            m_Bench.RegisterWindow(SalvagePickWindowBase.WindowType);
            SalvagePickTableWindow window = m_Bench.Open<SalvagePickTableWindow>(SalvagePickWindowBase.WindowType,
                                                                                  new object[] { mode, tab });
            m_Bench.Frame();
            return window;
        }

        private static List<T> Rows<T>(Component panel) where T : Component
        {
            return new List<T>(panel.GetComponentsInChildren<T>(true));
        }

        [Test]
        public void AnEmptyListShowsNoRowsAndNoneOfFive()
        {
            SalvagePickTableWindow window = Open(EnumSalvageMode.Decompose, EnumSalvageTab.Hero);

            Assert.AreEqual(0, Rows<Cell862>(window.heroTable).Count);
            Assert.AreEqual("0", window.countLabel.text);
            Assert.AreEqual("5", window.maxLabel.text);
            Assert.AreEqual("T1000724", window.titleLabel.text);
            Assert.IsTrue(window.heroTab.isChecked);
            Assert.IsFalse(window.equipTab.isChecked);
            Assert.IsTrue(window.heroTable.gameObject.activeSelf);
            Assert.IsFalse(window.equipTable.gameObject.activeSelf);
        }

        // Each tab makes rows of its own kind in its own list, for the mode.
        [TestCase(EnumSalvageTab.Equipment, EnumSalvageMode.Decompose, "T1000723", EquipSelectCell.MaterialsMode)]
        [TestCase(EnumSalvageTab.Hero, EnumSalvageMode.Rebirth, "T1000724", Cell862.SingleSalvageMode)]
        [TestCase(EnumSalvageTab.Treasure, EnumSalvageMode.Decompose, "T1000725", TreasureListCell.PicksMode)]
        [TestCase(EnumSalvageTab.Treasure, EnumSalvageMode.Rebirth, "T1000725", TreasureListCell.OnePickMode)]
        public void EachTabListsItsCandidatesInItsOwnList(EnumSalvageTab tab, EnumSalvageMode mode, string title, int rowMode)
        {
            m_World.Pieces(200, 2, SalvageWorld.PieceRecord, 2);
            m_World.Heroes.Hero(100, SalvageWorld.HeroRecord, 5, 1);
            m_World.Heroes.Hero(101, SalvageWorld.HeroRecord, 1, 0);
            m_World.Treasures(300, 3, SalvageWorld.TreasureRecord, 1);

            SalvagePickTableWindow window = Open(mode, tab);

            Assert.AreEqual(title, window.titleLabel.text);
            switch (tab)
            {
                case EnumSalvageTab.Equipment:
                    List<EquipSelectCell> pieces = Rows<EquipSelectCell>(window.equipTable);
                    Assert.AreEqual(2, pieces.Count);
                    Assert.AreEqual(rowMode, pieces[0].mode);
                    Assert.AreEqual(0, Rows<EquipSelectCell>(window.heroTable).Count);
                    break;
                case EnumSalvageTab.Hero:
                    List<Cell862> heroes = Rows<Cell862>(window.heroTable);
                    Assert.AreEqual(1, heroes.Count);
                    Assert.AreEqual(100, heroes[0].hero.id);
                    Assert.AreEqual(rowMode, heroes[0].mode);
                    break;
                default:
                    List<TreasureListCell> treasures = Rows<TreasureListCell>(window.treasureTable);
                    Assert.AreEqual(3, treasures.Count);
                    Assert.AreEqual(rowMode, treasures[0].mode);
                    Assert.AreEqual(0, Rows<TreasureListCell>(window.heroTable).Count);
                    break;
            }
        }

        [Test]
        public void InRebirthModeTheMostReadsFiveUntilARowIsTicked()
        {
            m_World.Heroes.Hero(100, SalvageWorld.HeroRecord, 5, 1);
            SalvagePickTableWindow window = Open(EnumSalvageMode.Rebirth, EnumSalvageTab.Hero);
            window.Refresh();
            Assert.AreEqual("5", window.maxLabel.text);
            Assert.AreEqual("0", window.countLabel.text);

            Cell862 row = Rows<Cell862>(window.heroTable)[0];
            m_Bench.Click(row.rowButton);

            Assert.AreEqual("1", window.countLabel.text);
            Assert.AreEqual("1", window.maxLabel.text);
            CollectionAssert.AreEqual(new long[] { 100 }, m_World.Selection(EnumSalvageTab.Hero));
        }

        [Test]
        public void TappingTheShownTabReloadsNothing()
        {
            m_World.Pieces(200, 1, SalvageWorld.PieceRecord, 1);
            SalvagePickTableWindow window = Open(EnumSalvageMode.Decompose, EnumSalvageTab.Equipment);
            List<EquipItemData> shown = window.equipItems;
            m_World.Pieces(201, 1, SalvageWorld.PieceRecord, 1);

            m_Bench.Click(window.equipTab.gameObject);
            m_Bench.Frame();

            Assert.AreSame(shown, window.equipItems);
            Assert.AreEqual(1, Rows<EquipSelectCell>(window.equipTable).Count);
            Assert.IsTrue(window.equipTab.isChecked);
        }

        // OK keeps the ticks, cancel puts back the selection as the tab was
        // last loaded; both reopen the salvage keeping the selection and
        // report the mode and tab.
        [TestCase(true, new long[] { 300, 301, 302 })]
        [TestCase(false, new long[] { 300 })]
        public void ReturningReportsTheModeAndTab(bool ok, long[] kept)
        {
            m_World.Treasures(300, 3, SalvageWorld.TreasureRecord, 1);
            m_World.Selection(EnumSalvageTab.Treasure).Add(300);
            SalvagePickTableWindow window = Open(EnumSalvageMode.Decompose, EnumSalvageTab.Treasure);
            List<TreasureListCell> rows = Rows<TreasureListCell>(window.treasureTable);
            Assert.IsTrue(rows[0].checkBox.isChecked);
            m_Bench.Click(rows[1].checkButton);
            m_Bench.Wait(0.5f);
            m_Bench.Click(rows[2].checkButton);
            Assert.AreEqual("3", window.countLabel.text);
            m_Bench.Wait(0.5f);

            m_Bench.Click(ok ? window.okButton : window.cancelButton);

            CollectionAssert.AreEqual(kept, m_World.Selection(EnumSalvageTab.Treasure));
            CollectionAssert.AreEqual(new object[] { false }, (object[])m_Bench.Opened(SalvageWindow.WindowType));
            Assert.IsFalse(m_Bench.IsOpen(SalvagePickWindowBase.WindowType));
            List<Notification> closed = m_Closed;
            Assert.AreEqual(1, closed.Count);
            Assert.AreEqual(EnumSalvageMode.Decompose, closed[0].GetParam(SalvagePickWindowBase.ModeParam));
            Assert.AreEqual(EnumSalvageTab.Treasure, closed[0].GetParam(SalvagePickWindowBase.TabParam));
        }

        [Test]
        public void OpenDataOfAnotherShapeIsLoggedAndShowsNoTab()
        {
            m_Bench.RegisterWindow(SalvagePickWindowBase.WindowType);
            SalvagePickTableWindow window = m_Bench.Open<SalvagePickTableWindow>(SalvagePickWindowBase.WindowType,
                                                                                  new object[] { "decompose", null });
            m_Bench.Frame();

            Assert.IsFalse(window.heroTab.isChecked || window.equipTab.isChecked || window.treasureTab.isChecked);
            Assert.AreEqual(2, TestLog.CountContaining("salvage pick window was opened with", TestLog.Warning));
        }

        // The form that makes its rows: four at once from the list's top
        // edge, 100 apart, then one every 0.1 s; the ticked ones shown so.
        [Test]
        public void TheMakingFormAddsFourRowsAtOnceAndThenOneEveryTenthOfASecond()
        {
            m_Bench.Register(UIManager.Instance.GetWindowPath(SalvagePickWindowBase.WindowType),
                             SalvagePrefabs.SalvagePickWindow(m_Bench.Build));
            List<long> ids = m_World.HeroesOnBench(100, 6, SalvageWorld.HeroRecord);
            m_World.Selection(EnumSalvageTab.Hero).Add(ids[4]);
            SalvagePickWindow window = m_Bench.Open<SalvagePickWindow>(SalvagePickWindowBase.WindowType,
                                                                       new object[] { EnumSalvageMode.Decompose, EnumSalvageTab.Hero });
            m_Bench.Frame();
            List<Cell862> rows = Rows<Cell862>(window.heroPanel);
            Assert.AreEqual(4, rows.Count);
            float top = rows[0].transform.localPosition.y;
            for (int i = 0; i < 4; i++)
                Assert.AreEqual(new Vector3(0f, top - 100f * i, 0f), rows[i].transform.localPosition);

            m_Bench.Wait(0.125f);
            Assert.AreEqual(5, Rows<Cell862>(window.heroPanel).Count);
            m_Bench.Wait(0.125f);
            rows = Rows<Cell862>(window.heroPanel);
            Assert.AreEqual(6, rows.Count);
            Assert.AreEqual(top - 500f, rows[5].transform.localPosition.y);
            Assert.IsTrue(rows[4].tickBox.isChecked);
            Assert.IsFalse(rows[3].tickBox.isChecked);

            // Another tab empties the list and stops its routine.
            m_Bench.Click(window.equipTab.gameObject);
            m_Bench.Wait(0.5f);
            Assert.AreEqual(0, Rows<Cell862>(window.heroPanel).Count);
        }
    }
}
