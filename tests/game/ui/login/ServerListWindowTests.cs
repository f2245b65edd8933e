using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Login
{
    // The server choice: its two blocks laid out under the list's top edge,
    // and the cells' taps.
    [TestFixture]
    public class ServerListWindowTests
    {
        private LoginBench m_Login;
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_Login = new LoginBench();
            m_Bench = m_Login.bench;
            m_Login.ServerListWindow();
            m_Bench.Posted.Watch(LoginKeys.ServerListNotification);
        }

        [TearDown]
        public void StopBench()
        {
            m_Login.Dispose();
        }

        // Servers 1 to count, with the recent ones remembered in the order given.
        private void Servers(int count, int[] states, params int[] recent)
        {
            List<object> entries = new List<object>();
            for (int id = 1; id <= count; id++)
                entries.Add(LoginBench.Server(id, "S" + id, states != null ? states[id - 1] : 0, id == 3 ? "" : null));
            LoginData login = m_Login.Login;
            login.ParseServerList(LoginBench.List(entries.ToArray()));
            login.recentServerIds.Clear();
            login.recentServerIds.AddRange(recent);
        }

        private ServerListWindow Open()
        {
            ServerListWindow window = m_Bench.Open<ServerListWindow>(ServerListWindow.WindowType, new object[0]);
            // The list is built on the first frame, its cells start on the next.
            m_Bench.Frames(2);
            return window;
        }

        private static List<ServerListCell> Cells(ServerListWindow window)
        {
            List<ServerListCell> cells = new List<ServerListCell>(window.panel.GetComponentsInChildren<ServerListCell>(true));
            return cells;
        }

        private float EdgeOffset(ServerListWindow window)
        {
            UIDragScrollPanel scroll = window.panel.GetComponent<UIDragScrollPanel>();
            return ScreenAdapter.GetEdgeOffset(window.panel, scroll, window.cellPrefab);
        }

        [Test]
        public void WithoutRecentServers_TheAllBlockStartsTwoStepsDown()
        {
            Servers(3, null);
            ServerListWindow window = Open();
            float y0 = EdgeOffset(window);
            Assert.AreEqual(760f * 0.5f - 18f, y0, "the cell's top at the clip area's top");

            Assert.AreEqual(new Vector3(0f, y0, 0f), window.recentTitle.transform.localPosition);
            Assert.AreEqual(new Vector3(0f, y0 - 36f, 0f), window.allTitle.transform.localPosition);
            List<ServerListCell> cells = Cells(window);
            Assert.AreEqual(3, cells.Count);
            // Highest id first: 3 and 2 on the first row, 1 below.
            Assert.AreEqual(3, cells[0].GetServer().id);
            Assert.AreEqual(new Vector3(-60f, y0 - 80f, -0.5f), cells[0].transform.localPosition);
            Assert.AreEqual(new Vector3(60f, y0 - 80f, -0.5f), cells[1].transform.localPosition);
            Assert.AreEqual(new Vector3(-60f, y0 - 120f, -0.5f), cells[2].transform.localPosition);
        }

        [Test]
        public void ThreeRecentServers_TwoRowsThenTheAllBlock()
        {
            Servers(4, null, 2, 4, 1);
            ServerListWindow window = Open();
            float y0 = EdgeOffset(window);
            List<ServerListCell> cells = Cells(window);
            Assert.AreEqual(7, cells.Count);

            int[] ids = { 4, 2, 1, 4, 3, 2, 1 };
            Vector3[] places =
            {
                new Vector3(-60f, y0 - 40f, -0.5f), new Vector3(60f, y0 - 40f, -0.5f), new Vector3(-60f, y0 - 80f, -0.5f),
                new Vector3(-60f, y0 - 180f, -0.5f), new Vector3(60f, y0 - 180f, -0.5f),
                new Vector3(-60f, y0 - 220f, -0.5f), new Vector3(60f, y0 - 220f, -0.5f)
            };
            for (int i = 0; i < cells.Count; i++)
            {
                Assert.AreEqual(ids[i], cells[i].GetServer().id, "cell " + i);
                Assert.AreEqual(places[i], cells[i].transform.localPosition, "cell " + i);
            }
            Assert.AreEqual(new Vector3(0f, y0 - 180f + 44f, 0f), window.allTitle.transform.localPosition);
        }

        [Test]
        public void ACell_ShowsItsServer()
        {
            Servers(3, new[] { 0, 2, 3 });
            ServerListWindow window = Open();
            ServerListCell cell = Cells(window)[1];
            Assert.AreEqual("2" + ServerListCell.NumberSuffix, cell.numberLabel.text);
            Assert.AreEqual("S2", cell.nameLabel.text);
            Assert.IsTrue(cell.stateMark2.activeSelf);
            Assert.IsFalse(cell.stateMark0.activeSelf || cell.stateMark1.activeSelf || cell.stateMark3.activeSelf);
        }

        [Test]
        public void RefreshingAgain_RebuildsFromScratch_AtTheTop()
        {
            Servers(5, null, 1);
            ServerListWindow window = Open();
            window.panel.transform.localPosition = new Vector3(0f, 200f, 0f);
            window.BuildList();
            Assert.AreEqual(6, Cells(window).Count);
            Assert.AreEqual(0f, window.panel.transform.localPosition.y);
        }

        // A closed server shows its notice (text 1000750 without one); the
        // window stays.
        [Test]
        public void AClosedServer_CannotBeChosen()
        {
            Servers(3, new[] { 0, 0, 3 });
            m_Login.Login.currentServerId = 1;
            ServerListWindow window = Open();
            ServerListCell closed = Cells(window)[0];
            Assert.AreEqual(3, closed.GetServer().id);

            m_Bench.Click(closed.selectButton);
            Assert.AreEqual(1, m_Bench.Boxes.Count);
            Assert.AreEqual("T1000750", m_Bench.Boxes[0].Text);
            Assert.IsTrue(m_Bench.IsOpen(ServerListWindow.WindowType));
            Assert.AreEqual(1, m_Login.Login.currentServerId);
            Assert.AreEqual(0, m_Bench.Posted.Count(LoginKeys.ServerListNotification));
        }

        // A text missing from the downloaded table shows its placeholder, logged.
        [Test]
        public void AMissingText_ShowsItsPlaceholder()
        {
            TextManager.Instance.Texts.Remove(ServerListCell.ClosedText);
            Servers(3, new[] { 0, 0, 3 });
            ServerListWindow window = Open();
            TestLog.Clear();
            m_Bench.Click(Cells(window)[0].selectButton);
            Assert.AreEqual(TextManager.PlaceholderPrefix + "1000750", m_Bench.Boxes[0].Text);
            bool logged = false;
            for (int i = 0; i < TestLog.Count(); i++)
                logged |= TestLog.Message(i).Contains(TextManager.MissingTextWarning + "1000750");
            Assert.IsTrue(logged, "the missing text is logged");
        }

        [Test]
        public void AClosedServersOwnNotice_IsShown()
        {
            List<object> entries = new List<object> { LoginBench.Server(8, "S8", 3, "Back at noon") };
            m_Login.Login.ParseServerList(LoginBench.List(entries.ToArray()));
            ServerListWindow window = Open();
            m_Bench.Click(Cells(window)[0].selectButton);
            Assert.AreEqual("Back at noon", m_Bench.Boxes[0].Text);
        }

        // State 2 is refused only on entering.
        [Test]
        public void AServerClosedToNewRoles_IsChosen_AndTheLoginWindowIsTold()
        {
            Servers(3, new[] { 0, 2, 0 });
            ServerListWindow window = Open();
            ServerListCell cell = Cells(window)[1];
            m_Bench.Click(cell.selectButton);

            Assert.AreEqual(2, m_Login.Login.currentServerId);
            Assert.IsFalse(m_Bench.IsOpen(ServerListWindow.WindowType));
            Assert.AreEqual(1, m_Bench.Posted.Count(LoginKeys.ServerListNotification));
            Assert.AreSame(cell, m_Bench.Posted.Entries[0].Sender);
            Assert.IsNull(m_Bench.Posted.Entries[0].Data);
        }

        // The list opened through the server manager for the server button's answer.
        [Test]
        public void TheServerButtonsAnswer_OpensTheList()
        {
            m_Login.manager.RequestServerList(ServerListPurpose.OpenList);
            m_Login.Answer(LoginKeys.ServerListRequest, LoginBench.List(LoginBench.Server(5, "S5", 0, null)));
            ServerListWindow window = UIManager.Instance.GetWindow<ServerListWindow>(ServerListWindow.WindowType);
            Assert.IsNotNull(window);
            m_Bench.Frame();
            Assert.AreEqual(1, Cells(window).Count);
        }

        [Test]
        public void TheCloseButton_ClosesTheList()
        {
            Servers(1, null);
            ServerListWindow window = Open();
            m_Bench.Click(window.closeButton);
            Assert.IsFalse(m_Bench.IsOpen(ServerListWindow.WindowType));
        }
    }
}
