using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Soldiers
{
    // The great soldiers' list (type 53) from its described prefab, over the
    // real great-soldier manager; the detail (52) records what it is given.
    [TestFixture]
    public class GreatSoldierListWindowTests
    {
        private const int FirstHero = 10300001;
        private WindowBench m_Bench;
        private GreatSoldierManager m_Soldiers;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(GreatSoldierListWindow.WindowType);
            m_Bench.RegisterPart(GreatSoldierListWindow.RowPath);
            m_Bench.RegisterPart(GreatSoldierListWindow.CellPath);
            m_Bench.RegisterRecording(GreatSoldierListWindow.DetailWindow);
            m_Bench.Grades();
            m_Soldiers = m_Bench.Manager<GreatSoldierManager>();
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        // A great soldier of the group with its order among all soldiers.
        private GreatSoldierItemData Soldier(int n, int group, int order, int level)
        {
            HeroPrototype hero = m_Bench.Record<HeroPrototype>(FirstHero + n);
            hero.Name = "S" + n;
            hero.Icon = "icon_s" + n;
            hero.SecondIcon = "frame_s" + n;
            hero.Grade = 5;
            hero.ParamU = group;
            GreatSoldierItemData record = new GreatSoldierItemData(FirstHero + n, level, 0, order, 0f);
            m_Soldiers.AddOrUpdate(record.id, record);
            return record;
        }

        private GreatSoldierListWindow Open()
        {
            GreatSoldierListWindow window = m_Bench.Open<GreatSoldierListWindow>(GreatSoldierListWindow.WindowType, null);
            m_Bench.Frame();
            return window;
        }

        private static string Shown(GameObject made)
        {
            GreatSoldierCell cell = made.GetComponent<GreatSoldierCell>();
            return cell.nameLabel.text + " " + cell.levelLabel.text + " " + cell.iconSprite.spriteName;
        }

        [Test]
        public void TheFirstGroupFillsRowsOfFour_InTheSoldiersOrder()
        {
            // Orders out of the making order; one soldier of group 2 between them.
            int[] orders = { 5, 1, 4, 2, 6 };
            for (int n = 0; n < orders.Length; n++)
                Soldier(n, 1, orders[n], n + 1);
            Soldier(9, 2, 3, 7);

            GreatSoldierListWindow window = Open();

            Assert.AreEqual(1, window.currentTab);
            Assert.AreEqual(new[] { "G5S1 2 icon_s1", "G5S3 4 icon_s3", "G5S2 3 icon_s2", "G5S0 1 icon_s0", "G5S4 5 icon_s4" },
                            window.cellObjects.ConvertAll(Shown).ToArray());
            Assert.AreEqual(2, window.rowObjects.Count);
            float top = SoldierPrefabs.GridClip.w * 0.5f - SoldierPrefabs.RowHeight * 0.5f;
            Assert.AreEqual(new Vector3(0f, top, 0f), window.rowObjects[0].transform.localPosition);
            Assert.AreEqual(new Vector3(0f, top - 95f, 0f), window.rowObjects[1].transform.localPosition);
            Assert.AreSame(window.gridPanel.gameObject, window.rowObjects[0].transform.parent.gameObject);
            for (int i = 0; i < 5; i++)
            {
                Assert.AreSame(window.rowObjects[i / 4], window.cellObjects[i].transform.parent.gameObject);
                Assert.AreEqual(new Vector3(-90f + 60f * (i % 4), 100f, 0f), window.cellObjects[i].transform.localPosition);
            }
            Assert.AreEqual("frame_s1", window.cellObjects[0].GetComponent<GreatSoldierCell>().secondSprite.spriteName);
        }

        // The tab shown keeps its cells and its scroll; another rebuilds and
        // scrolls back; a group without soldiers shows no rows.
        [Test]
        public void OnlyAnotherTabRebuildsAndScrollsBack()
        {
            Soldier(0, 1, 1, 1);
            Soldier(1, 2, 2, 1);
            GreatSoldierListWindow window = Open();
            GameObject first = window.cellObjects[0];
            Vector3 start = window.scrollPanel.transform.localPosition;
            Vector3 scrolled = start + new Vector3(0f, 40f, 0f);
            window.scrollPanel.MoveRelative(scrolled);

            m_Bench.Tap(window.tabButtons[0]);
            Assert.AreSame(first, window.cellObjects[0]);
            Assert.AreEqual(scrolled, window.scrollPanel.transform.localPosition);

            m_Bench.Tap(window.tabButtons[1]);
            Assert.AreEqual(2, window.currentTab);
            Assert.AreEqual(new[] { "G5S1 1 icon_s1" }, window.cellObjects.ConvertAll(Shown).ToArray());
            Assert.IsTrue(first == null, "the first group's cell is gone");
            Assert.AreEqual(start, window.scrollPanel.transform.localPosition);

            m_Bench.Tap(window.tabButtons[2]);
            Assert.AreEqual(0, window.rowObjects.Count);
            Assert.AreEqual(0, window.cellObjects.Count);
            Assert.AreEqual(0, window.gridPanel.transform.childCount - 1, "only the builder's content stays under the grid");
        }

        [Test]
        public void ACellOpensTheDetailOnTheSortedList_BackOpensItEmpty()
        {
            GreatSoldierItemData a = Soldier(0, 2, 1, 1);
            GreatSoldierItemData b = Soldier(1, 1, 2, 1);
            GreatSoldierItemData c = Soldier(2, 1, 3, 1);
            GreatSoldierListWindow window = Open();

            m_Bench.Tap(window.cellObjects[1].GetComponent<GreatSoldierCell>().button);
            object[] data = (object[])m_Bench.Opened(GreatSoldierListWindow.DetailWindow);
            Assert.IsFalse(m_Bench.IsOpen(GreatSoldierListWindow.WindowType), "the list closes");
            CollectionAssert.AreEqual(new[] { b, c, a }, (List<GreatSoldierItemData>)data[0]);
            Assert.AreEqual(1, data[1]);

            window = Open();
            m_Bench.Tap(window.backButton);
            Assert.AreEqual(0, ((object[])m_Bench.Opened(GreatSoldierListWindow.DetailWindow)).Length);
        }
    }
}
