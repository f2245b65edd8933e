using System.Collections.Generic;
using GameTests.UI.Heroes;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Equipment
{
    // The equipment choice (type 31) in both forms, from their described
    // prefabs: the pieces that may go into a hero's slot, putting one on and
    // going back.
    [TestFixture]
    public class EquipChoiceWindowTests
    {
        private const int Knight = 10097001;
        private const int LeadRecord = 10097002;
        private const int Sword = 10097101;
        private const int Axe = 10097102;
        private const int Helm = 10097103;
        private const long Hero = 7;

        private WindowBench m_Bench;
        private EquipWorld m_World;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new EquipWorld(m_Bench);
            m_Bench.RegisterPart(EquipChoiceWindowBase.CellPath);
            m_Bench.RegisterRecording(EnumUIType.Window9);
            m_Bench.Texts(100011, 100012);
            m_Bench.Requests.Catch(EquipWindowKeys.EquipRequest);
            m_World.Heroes.Record(Knight, 4, 20);
            m_World.Heroes.Record(LeadRecord, 3, 20);
            m_World.Heroes.Hero(Hero, Knight, 30, 1);
            m_World.Heroes.Hero(BaseItemData.FirstLeadId, LeadRecord, 30, 1);
            m_World.Record(Sword, 5, EquipWorld.Weapon);
            m_World.Record(Axe, 4, EquipWorld.Weapon, 77, new float[] { 100011, 30f }, null);
            m_World.Record(Helm, 5, EquipWorld.Helm);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private T Open<T>(int source) where T : EquipChoiceWindowBase
        {
            T window = m_World.Open<T>(EquipChoiceWindowBase.WindowType, new object[0]);
            window.Open(source, Hero, EquipWorld.Weapon);
            m_Bench.Frame();
            return window;
        }

        private static List<EquipChoiceCell> Rows(EquipChoiceWindow window)
        {
            List<EquipChoiceCell> rows = new List<EquipChoiceCell>();
            foreach (IListItem cell in window.table.layout.VisibleCells)
                rows.Add((EquipChoiceCell)cell);
            return rows;
        }

        [Test]
        public void TheListHoldsThePiecesOfTheSlot_ButTheOneTheHeroWears()
        {
            m_Bench.RegisterWindow(EquipChoiceWindowBase.WindowType);
            m_World.Piece(1, Sword, 3, Hero);
            m_World.Piece(2, Axe, 9, BaseItemData.FirstLeadId, 100011, 4.5f);
            m_World.Piece(3, Sword, 1, 0);
            m_World.Piece(4, Helm, 1, 0);

            EquipChoiceWindow window = Open<EquipChoiceWindow>(9);

            List<EquipChoiceCell> rows = Rows(window);
            Assert.AreEqual(new long[] { 2, 3 }, rows.ConvertAll(r => r.equip.id).ToArray());
            EquipChoiceCell axe = rows[0];
            Assert.AreEqual("G4Piece" + Axe, axe.nameLabel.text);
            Assert.AreEqual("9", axe.levelLabel.text);
            Assert.AreEqual("4", axe.gradeLabel.text);
            Assert.AreEqual(HeroWorld.PlayerName, axe.wearerLabel.text, "worn by the lead hero: the player");
            Assert.AreEqual(string.Empty, rows[1].wearerLabel.text);
            Assert.AreEqual("34", axe.attributeValues[0].text, "the base value with its bonus");
            Assert.IsFalse(axe.attributeRows[1].activeSelf);
            Assert.IsTrue(axe.suitMark.gameObject.activeSelf);
            Assert.IsFalse(rows[1].suitMark.gameObject.activeSelf);
        }

        [Test]
        public void NoCandidate_NoRow()
        {
            m_Bench.RegisterWindow(EquipChoiceWindowBase.WindowType);

            EquipChoiceWindow window = Open<EquipChoiceWindow>(9);

            Assert.AreEqual(0, window.Count(window.table));
            Assert.IsEmpty(Rows(window));
        }

        // Source: whether a piece put on and back go to the squad.
        [TestCase(9, true)]
        [TestCase(12, false)]
        public void FromTheSquad_PuttingOnAndBackGoThere_FromAnywhereElseTheyStay(int source, bool squad)
        {
            m_Bench.RegisterWindow(EquipChoiceWindowBase.WindowType);
            m_World.Piece(3, Sword, 1, 0);
            EquipChoiceWindow window = Open<EquipChoiceWindow>(source);

            m_Bench.Click(Rows(window)[0].equipButton);
            Notification request = m_Bench.Requests.Last(EquipWindowKeys.EquipRequest);
            Assert.AreEqual(new object[] { Hero, 3L, true }, new[]
            {
                request.GetParam(EquipWindowKeys.HeroIdKey), request.GetParam(EquipWindowKeys.EquipIdKey),
                request.GetParam(Notification.WaitingKey),
            });
            m_Bench.Requests.Answer(request, new Dictionary<string, object>());
            m_Bench.Frame();

            Assert.AreEqual(squad, m_Bench.IsOpen(EnumUIType.Window9));
            Assert.AreEqual(!squad, m_Bench.IsOpen(EquipChoiceWindowBase.WindowType));
            if (squad)
                CollectionAssert.AreEqual(new object[] { false }, (object[])m_Bench.Opened(EnumUIType.Window9));
            else
            {
                m_Bench.Click(window.backButton);
                m_Bench.Frame();
                Assert.IsTrue(m_Bench.IsOpen(EquipChoiceWindowBase.WindowType), "back does nothing");
            }
        }

        // ---- The form that places its rows.

        [Test]
        public void TheSlideFormSlidesFourRowsIn_ThenAddsOneEveryTenthOfASecond()
        {
            m_Bench.Register(UIManager.Instance.GetWindowPath(EquipChoiceWindowBase.WindowType),
                             EquipmentPrefabs.EquipChoiceSlideWindow(m_Bench.Build));
            for (int i = 1; i <= 6; i++)
                m_World.Piece(i, Sword, i, 0);
            EquipChoiceSlideWindow window = m_World.Open<EquipChoiceSlideWindow>(EquipChoiceWindowBase.WindowType,
                                                                                 new object[0]);
            window.Open(9, Hero, EquipWorld.Weapon);
            GameObject prefab = ResourceLoader.Instance.Load(EquipChoiceWindowBase.CellPath) as GameObject;
            float top = ListEdge.GetEdgeOffset(window.scrollRoot, window.scrollRoot.GetComponent<UIDragScrollPanel>(), prefab);

            List<Vector3> placed = Placed(window);
            Assert.AreEqual(4, placed.Count);
            for (int i = 0; i < 4; i++)
                Assert.AreEqual(new Vector3(300f, top - 98f * i, 0f), placed[i], "row " + i + " waits to the right");

            m_Bench.Wait(0.125f);
            Assert.AreEqual(5, Placed(window).Count);
            Assert.AreEqual(new Vector3(0f, top - 392f, 0f), Placed(window)[4], "no slide for the fifth");
            m_Bench.Wait(0.125f);
            Assert.AreEqual(6, Placed(window).Count);
            Assert.AreEqual(top - 490f, Placed(window)[5].y);

            m_Bench.Wait(2f);
            Assert.AreEqual(new Vector3(0f, top - 294f, 0f), Placed(window)[3], "the fourth slid in");

            m_Bench.Click(window.GetComponentsInChildren<EquipChoiceCell>()[2].equipButton);
            Assert.AreEqual(3L, m_Bench.Requests.Last(EquipWindowKeys.EquipRequest).GetParam(EquipWindowKeys.EquipIdKey),
                            "the rows reach the form that placed them");
        }

        private static List<Vector3> Placed(EquipChoiceSlideWindow window)
        {
            List<Vector3> placed = new List<Vector3>();
            foreach (EquipChoiceCell cell in window.scrollRoot.GetComponentsInChildren<EquipChoiceCell>(true))
                placed.Add(cell.transform.localPosition);
            return placed;
        }
    }
}
