using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Events
{
    // The token event (type 115) and its reward rows from their described
    // prefabs, with the event manager's entry list, the bag's tokens and the
    // countdown service on the server clock.
    [TestFixture]
    public class TokenEventTests
    {
        private const long Start = 1700000000000L;
        private EventWorld m_World;
        private WindowBench m_Bench;
        private BagManager m_Bag;
        private long m_TimerStart;

        [SetUp]
        public void StartBench()
        {
            m_World = new EventWorld();
            m_Bench = m_World.Bench;
            m_Bench.Texts(TokenEventWindow.PaidConfirmText);
            m_Bag = m_Bench.Manager<BagManager>();
            EventWorld.Clock(Start);
        }

        [TearDown]
        public void StopBench()
        {
            m_World.Dispose();
        }

        private static Dictionary<string, object> Entry(int reward, int count, int cost, int costCount)
        {
            return new Dictionary<string, object>
            {
                { EventKeys.First, WindowText.Number(reward) }, { EventKeys.Second, WindowText.Number(count) },
                { EventKeys.Third, WindowText.Number(cost) }, { EventKeys.Fourth, WindowText.Number(costCount) },
            };
        }

        // The entry-list section as the server writes it: numbers as text.
        private static Dictionary<string, object> Section(int free, long seconds, int[] redeemed,
                                                          params Dictionary<string, object>[] entries)
        {
            List<object> ids = new List<object>();
            foreach (int id in redeemed)
                ids.Add(WindowText.Number(id));
            return new Dictionary<string, object>
            {
                { EventKeys.Entries, new List<object>(entries) }, { EventKeys.IdList, ids },
                { EventKeys.TaskValue, WindowText.Number(free) }, { EventKeys.Time, WindowText.Number(seconds) },
            };
        }

        private TokenEventWindow Token(Dictionary<string, object> section)
        {
            m_World.Events.entryList = EventEntryList.Parse(section);
            return m_World.Open<TokenEventWindow>(TokenEventWindow.WindowType, new object[0]);
        }

        private static List<TokenEntryCell> Cells(TokenEventWindow window)
        {
            return new List<TokenEntryCell>(window.listPanel.GetComponentsInChildren<TokenEntryCell>(true));
        }

        private string LastAction()
        {
            Notification sent = m_Bench.Requests.Last(TokenEventWindow.ActionRequest);
            return sent != null ? (string)sent.GetParam(TokenEventWindow.ActionKey) : null;
        }

        // Seconds after the window's countdown started.
        private void ServerSeconds(long seconds)
        {
            TimeHelper.Instance.SetServerTime(m_TimerStart * 1000L + seconds * 1000L);
            CountDownManager.Instance.OnUpdate(0f);
        }

        // The names are what the game server reads.
        [Test]
        public void TheActionNamesAreThoseTheServerReads()
        {
            string[] names = { "Redeem", "FreeChance", "UseItem", "Paid", "TurnEnded" };
            for (int kind = 0; kind < names.Length; kind++)
                Assert.AreEqual(names[kind], ((EnumTokenAction)kind).ToString());
        }

        [TestCase(2, 0, "FreeChance", TokenEventWindow.FreeChanceText, "2")]
        [TestCase(2, 5, "FreeChance", TokenEventWindow.FreeChanceText, "2")]
        [TestCase(0, 3, "UseItem", TokenEventWindow.ItemUseText, "3")]
        public void TheActionTakesAFreeChanceBeforeATokenItem(int free, int tokens, string action, string text,
                                                              string count)
        {
            m_Bag.SetPropsCount(TokenEventWindow.TokenItem, tokens);
            m_Bench.Attribute(TokenEventWindow.CurrencyAttribute, 1234L);
            TokenEventWindow window = Token(Section(free, 60, new int[0]));

            Assert.AreEqual(text, window.actionTextLabel.text);
            Assert.AreEqual(count, window.chancesLabel.text);
            Assert.AreEqual("1234", window.currencyLabel.text);
            window.OnActionClicked(null, null, null, null);
            Assert.AreEqual(action, LastAction());
            Notification sent = m_Bench.Requests.Last(TokenEventWindow.ActionRequest);
            Assert.AreSame(window, sent.Sender);
            Assert.AreEqual(string.Empty, sent.GetParam(TokenEventWindow.TextKey));
            Assert.IsEmpty(m_Bench.Boxes);
        }

        [Test]
        public void ThePaidActionIsConfirmedOncePerOpening()
        {
            TokenEventWindow window = Token(Section(0, 60, new int[0]));

            window.OnActionClicked(null, null, null, null);
            Assert.AreEqual(1, m_Bench.Boxes.Count);
            Assert.AreEqual("T30148", m_Bench.Boxes[0].Text);
            Assert.AreEqual(0, m_Bench.Requests.Count(TokenEventWindow.ActionRequest), "nothing before the OK");
            m_Bench.PressOk();
            Assert.AreEqual("Paid", LastAction());

            window.OnActionClicked(null, null, null, null);
            Assert.AreEqual(1, m_Bench.Boxes.Count, "the second tap asks no more");
            Assert.AreEqual(2, m_Bench.Requests.Count(TokenEventWindow.ActionRequest));
            Assert.AreEqual("Paid", LastAction());
        }

        [Test]
        public void FiveEntriesLieAStepApartWithTheirRewardsCostsAndRedeemedMarks()
        {
            m_World.Item(10173100, "Token", 1);
            TokenEventWindow window = Token(Section(1, 60, new[] { EventWorld.Shield },
                                                    Entry(EventWorld.Sword, 2, 10173100, 5),
                                                    Entry(EventWorld.Shield, 1, 10173100, 8),
                                                    Entry(EventWorld.Potion, 10, 10173100, 1),
                                                    Entry(EventWorld.Gem, 3, 10173100, 20),
                                                    Entry(EventWorld.Sword, 1, 10173100, 9)));

            List<TokenEntryCell> cells = Cells(window);
            Assert.AreEqual(5, cells.Count);
            float y = ScreenAdapter.GetEdgeOffset(window.listPanel, window.listScroll, window.cellPrefab);
            for (int i = 0; i < 5; i++)
                Assert.AreEqual(y - TokenEventWindow.RowStep * i, cells[i].transform.localPosition.y, 0.001f, "row " + i);
            TokenEntryCell sword = cells[0];
            Assert.AreEqual("sword", sword.rewardIconSprite.spriteName);
            Assert.AreEqual("frame3", sword.rewardSecondSprite.spriteName);
            Assert.AreEqual("2", sword.rewardCountLabel.text);
            Assert.AreEqual(GameUtil.GetGradeString(3) + "Sword" + EventWindows.NameClosing, sword.rewardNameLabel.text);
            Assert.AreEqual("token", sword.costIconSprite.spriteName);
            Assert.AreEqual("5", sword.costCountLabel.text);
            Assert.AreEqual("Token", sword.costNameLabel.text);
            Assert.AreEqual(GameUtil.GetItemKindText(EventWorld.Sword), sword.kindLabel.text);
            // The shield was redeemed; the others keep the row's own state.
            Assert.IsFalse(cells[1].redeemButton.activeSelf);
            Assert.IsTrue(cells[1].redeemedMark.gameObject.activeSelf);
            Assert.IsTrue(sword.redeemButton.activeSelf);
            Assert.IsFalse(sword.redeemedMark.gameObject.activeSelf);
        }

        [Test]
        public void AnEntryWithoutRecordsShowsEmptyNamesAndIsLogged()
        {
            TokenEventWindow window = Token(Section(0, 60, new int[0], Entry(99999999, 1, 88888888, 2)));

            TokenEntryCell cell = Cells(window)[0];
            Assert.AreEqual(string.Empty, cell.rewardNameLabel.text);
            Assert.AreEqual(string.Empty, cell.costNameLabel.text);
            Assert.AreEqual(string.Empty, cell.rewardIconSprite.spriteName);
            Assert.AreEqual("1", cell.rewardCountLabel.text);
        }

        // A redeem sends the reward's id, and its answer rebuilds the list
        // where the tap left it, now with the reward redeemed.
        [Test]
        public void ARedeemAnswerRebuildsTheListAtTheSavedPlace()
        {
            TokenEventWindow window = Token(Section(0, 60, new int[0], Entry(EventWorld.Sword, 2, EventWorld.Gem, 5),
                                                    Entry(EventWorld.Potion, 1, EventWorld.Gem, 1)));
            window.listScroll.MoveRelative(window.initialScrollPosition + new Vector3(0f, 30f, 0f));
            Vector3 scrolled = window.listPanel.transform.localPosition;
            Vector4 clip = window.listPanel.clipRange;

            Cells(window)[1].OnRedeemClicked(null, null, null, null);
            Notification sent = m_Bench.Requests.Last(TokenEventWindow.ActionRequest);
            Assert.AreEqual("Redeem", sent.GetParam(TokenEventWindow.ActionKey));
            Assert.AreEqual(WindowText.Number(EventWorld.Potion), sent.GetParam(TokenEventWindow.TextKey));
            Assert.IsTrue(window.restoreScroll);

            m_World.AnswerLast(TokenEventWindow.ActionRequest, new Dictionary<string, object>
            {
                { FeatureManager446.SectionKey(FeatureManager446.EntryListSection),
                  Section(0, 60, new[] { EventWorld.Potion }, Entry(EventWorld.Sword, 2, EventWorld.Gem, 5),
                          Entry(EventWorld.Potion, 1, EventWorld.Gem, 1)) },
            });

            List<TokenEntryCell> cells = Cells(window);
            Assert.AreEqual(2, cells.Count, "the earlier rows are gone");
            Assert.IsFalse(cells[1].redeemButton.activeSelf);
            Assert.AreEqual(scrolled.y, window.listPanel.transform.localPosition.y, 0.001f);
            Assert.AreEqual(clip.y, window.listPanel.clipRange.y, 0.001f);

            // The main action forgets the saved place: its answer starts at the top.
            window.OnActionClicked(null, null, null, null);
            m_Bench.PressOk();
            m_World.AnswerLast(TokenEventWindow.ActionRequest, new Dictionary<string, object>());
            Assert.AreEqual(window.initialScrollPosition.y, window.listPanel.transform.localPosition.y, 0.001f);
        }

        // A section without its turn is logged and leaves the record as it was.
        [Test]
        public void AnAnswerMissingAFieldKeepsTheRecordAndTheWindowDrawn()
        {
            TokenEventWindow window = Token(Section(2, 60, new int[0], Entry(EventWorld.Sword, 2, EventWorld.Gem, 5)));
            window.OnActionClicked(null, null, null, null);
            Dictionary<string, object> partial = Section(0, 60, new int[0]);
            partial.Remove(EventKeys.Time);

            m_World.AnswerLast(TokenEventWindow.ActionRequest, new Dictionary<string, object>
            {
                { FeatureManager446.SectionKey(FeatureManager446.EntryListSection), partial },
            });

            Assert.AreEqual(2, m_World.Events.entryList.value);
            Assert.AreEqual("2", window.chancesLabel.text);
            Assert.AreEqual(1, Cells(window).Count);
        }

        // A turn of 0 seconds still waits 5 before asking for the next, and
        // only the window's last countdown lives, also after answers, and
        // none once the window is closed.
        [Test]
        public void TheTurnEndsFiveSecondsLateWithOneLiveCountdown()
        {
            int before = CountDownManager.Instance.Count;
            TokenEventWindow window = Token(Section(0, 0, new int[0]));
            Assert.AreEqual(before + 1, CountDownManager.Instance.Count);
            m_TimerStart = CountDownManager.Instance.TryGetTimer(window.timerId).startTime;

            ServerSeconds(4);
            Assert.AreEqual(0, m_Bench.Requests.Count(TokenEventWindow.ActionRequest));
            ServerSeconds(5);
            Assert.AreEqual(1, m_Bench.Requests.Count(TokenEventWindow.ActionRequest));
            Assert.AreEqual("TurnEnded", LastAction());

            m_World.AnswerLast(TokenEventWindow.ActionRequest, new Dictionary<string, object>());
            window.UpdateLabels();
            Assert.AreEqual(before + 1, CountDownManager.Instance.Count, "earlier countdowns are stopped");
            ServerSeconds(11);
            Assert.AreEqual(2, m_Bench.Requests.Count(TokenEventWindow.ActionRequest), "one turn, one request");

            m_World.AnswerLast(TokenEventWindow.ActionRequest, new Dictionary<string, object>());
            m_Bench.Close(TokenEventWindow.WindowType);
            Assert.AreEqual(before, CountDownManager.Instance.Count);
            ServerSeconds(60);
            Assert.AreEqual(2, m_Bench.Requests.Count(TokenEventWindow.ActionRequest), "a closed window asks nothing");
        }

        [Test]
        public void TheSalvageButtonOpensTheSalvageWindowAlone()
        {
            m_Bench.RegisterRecording((EnumUIType)TokenEventWindow.SalvageWindow);
            TokenEventWindow window = Token(Section(0, 60, new int[0]));

            window.OnOpenClicked(null, null, null, null);

            Assert.IsTrue(m_Bench.IsOpen((EnumUIType)TokenEventWindow.SalvageWindow));
            CollectionAssert.AreEqual(new object[] { true }, (object[])m_Bench.Opened((EnumUIType)TokenEventWindow.SalvageWindow));
            Assert.IsFalse(m_Bench.IsOpen(TokenEventWindow.WindowType));
        }
    }
}
