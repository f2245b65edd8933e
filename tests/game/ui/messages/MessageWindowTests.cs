using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Messages
{
    // The message window over the real message list: its answer fills the
    // tabs, the first pages by ten through its more row, and each cell lays
    // itself out by its kind and subtype.
    [TestFixture]
    public class MessageWindowTests
    {
        private WindowBench m_Bench;
        private FeatureManager347 m_Messages;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Texts(MessageWindow.NoMoreText);
            m_Bench.Requests.Catch(FeatureManager347.EntriesRequest, FeatureManager347.EntryUpdateRequest,
                                   FeatureManager347.EnterRequest);
            m_Bench.RegisterWindow(MessageWindow.WindowType);
            m_Bench.RegisterPart(MessageWindow.CellPath);
            m_Bench.RegisterPart(MessageWindow.MorePath);
            m_Bench.RegisterRecording(ContactNoteWindow.WindowType);
            m_Messages = m_Bench.Manager<FeatureManager347>();
        }

        [TearDown]
        public void StopBench()
        {
            m_Messages.Release();
            m_Bench.Dispose();
        }

        private static Dictionary<string, object> Entry(int id, int kind, int subtype, string sender, string content)
        {
            return new Dictionary<string, object>
            {
                { EntryItemData.IdKey, id.ToString() }, { EntryItemData.TypeKey, kind.ToString() },
                { EntryItemData.Long1Key, "0" }, { EntryItemData.Number2Key, subtype.ToString() },
                { EntryItemData.Text1Key, content }, { EntryItemData.Text2Key, sender },
                { EntryItemData.Text3Key, "key-" + sender }, { EntryItemData.TargetIdKey, "0" },
            };
        }

        private void Answer(List<object> entries)
        {
            m_Bench.Requests.Answer(m_Bench.Requests.Last(FeatureManager347.EntriesRequest), new Dictionary<string, object>
            {
                { FeatureManager347.ContainerKey, new Dictionary<string, object> { { FeatureManager347.ListKey, entries } } },
            });
            m_Bench.Frame();
        }

        private MessageWindow Open(List<object> entries)
        {
            MessageWindow window = m_Bench.Open<MessageWindow>(MessageWindow.WindowType, new object[0]);
            m_Bench.Frame();
            Answer(entries);
            return window;
        }

        private static List<object> Messages(int count)
        {
            List<object> list = new List<object>();
            for (int i = 0; i < count; i++)
                list.Add(Entry(i, 1 + i % 3, 2, "s" + i, "m" + i));
            return list;
        }

        private static List<MessageCell> Cells(MessageWindow window, int tab, out MessageCell more)
        {
            List<MessageCell> cells = new List<MessageCell>();
            more = null;
            foreach (MessageCell cell in window.PanelOf(tab).GetComponentsInChildren<MessageCell>(true))
            {
                if (cell.message != null)
                    cells.Add(cell);
                else
                    more = cell;
            }
            return cells;
        }

        [Test]
        public void TwentyFiveMessages_ShowByTen_ThroughTheMoreRow()
        {
            m_Bench.Screen(720, 1280);
            MessageWindow window = Open(Messages(25));
            m_Bench.Tap(window.tabToggles[0].gameObject);
            MessageCell more;
            List<MessageCell> cells = Cells(window, 0, out more);
            Assert.AreEqual(10, cells.Count);
            Assert.IsNotNull(more);
            Assert.AreEqual(MessageWindow.TopY, cells[0].transform.localPosition.y, 1e-3f);
            Assert.AreEqual(MessageWindow.TopY - 9 * MessageWindow.RowStep, cells[9].transform.localPosition.y, 1e-3f);
            Assert.AreEqual(MessageWindow.TopY - 10 * MessageWindow.RowStep, more.transform.localPosition.y, 1e-3f);

            m_Bench.Tap(more.moreButton);
            Cells(window, 0, out more);
            m_Bench.Wait(0.3125f);
            m_Bench.Tap(more.moreButton);
            cells = Cells(window, 0, out more);
            Assert.AreEqual(25, cells.Count);
            Assert.AreEqual("m24", cells[24].message.text1);
            Assert.IsNull(more, "the last page has no more row");

            NotificationCenter.Instance.PostNotification(MessageCell.MoreNotification, null, null);
            Assert.AreEqual(new[] { "T" + MessageWindow.NoMoreText }, m_Bench.Tips.ToArray());
        }

        // The first row stands lower on a 3:4 screen and a 2:3 one.
        [TestCase(720, 1280, MessageWindow.TopY)]
        [TestCase(768, 1024, MessageWindow.TopY3x4)]
        [TestCase(640, 960, MessageWindow.TopY2x3)]
        public void TheFirstRow_FollowsTheScreensShape(int width, int height, float top)
        {
            m_Bench.Screen(width, height);
            MessageWindow window = Open(Messages(3));
            m_Bench.Tap(window.tabToggles[0].gameObject);
            MessageCell more;
            Assert.AreEqual(top, Cells(window, 0, out more)[0].transform.localPosition.y, 1e-3f);
        }

        [Test]
        public void ATab_IsFilledOnce_UntilTheListChanges()
        {
            MessageWindow window = Open(Messages(6));
            m_Bench.Tap(window.tabToggles[1].gameObject);
            MessageCell more;
            Assert.AreEqual(2, Cells(window, 1, out more).Count);
            m_Messages.entriesOfType1.Add(new EntryItemData { id = 99, type = 1 });
            m_Bench.Wait(0.3125f);
            m_Bench.Tap(window.tabToggles[1].gameObject);
            Assert.AreEqual(2, Cells(window, 1, out more).Count, "selected again, not filled again");

            Answer(Messages(9));
            Assert.AreEqual(1, window.currentTab);
            Assert.AreEqual(3, Cells(window, 1, out more).Count, "the changed list fills the shown tab");
        }

        // Subtype 9 without a sender: the sender button, no name button, and
        // the separator and content with nothing in front. Subtypes outside
        // the tags show no tag.
        [TestCase(9, "", MessageCell.PlainSeparator + "hello", true, false, "Note")]
        [TestCase(1, "Bob", "[Bob]: hello", false, true, "Request")]
        [TestCase(5, "Bob", "[Bob] challenged you", false, true, "Challenge")]
        [TestCase(12, "Bob", "", false, true, "")]
        [TestCase(-3, "Bob", "", false, true, "")]
        public void ARichMessage_ReadsByItsSubtype(int subtype, string sender, string line, bool senderButton,
                                                   bool nameButton, string tag)
        {
            MessageWindow window = Open(new List<object> { Entry(1, MessageCell.RichKind, subtype, sender, "hello") });
            m_Bench.Tap(window.tabToggles[0].gameObject);
            MessageCell more;
            MessageCell cell = Cells(window, 0, out more)[0];

            Assert.AreEqual(line, cell.lineTextA.text);
            Assert.AreEqual(line, cell.lineTextB.text);
            Assert.AreEqual(senderButton, cell.openSenderButton.activeSelf);
            Assert.AreEqual(nameButton, cell.nameButton.activeSelf);
            Assert.AreEqual(tag, cell.subjectLabel.text);
            Assert.IsFalse(cell.lineTextA.interpretCodes);
        }

        [Test]
        public void AcceptAndRefuse_AnswerTheRequest_WithTheSendersKey()
        {
            MessageWindow window = Open(new List<object> { Entry(4, MessageCell.RichKind, 1, "Bob", "friends?") });
            m_Bench.Tap(window.tabToggles[0].gameObject);
            MessageCell more;
            MessageCell cell = Cells(window, 0, out more)[0];
            m_Bench.Wait(0.3125f);
            m_Bench.Tap(cell.acceptButton);
            Notification request = m_Bench.Requests.Last(FeatureManager347.EntryUpdateRequest);

            Assert.AreEqual(4, request.GetParam(EntryItemData.IdKey));
            Assert.AreEqual(1, request.GetParam(FeatureManager347.ValueKey));
            Assert.AreEqual("key-Bob", request.GetParam(FeatureManager347.ExtraKey));
        }

        // A changed message redraws its cell; one that is no message is passed over.
        [Test]
        public void AChangedMessage_RedrawsItsCell()
        {
            MessageWindow window = Open(new List<object> { Entry(4, MessageCell.TextKind, 0, "Bob", "first") });
            m_Bench.Tap(window.tabToggles[0].gameObject);
            MessageCell more;
            MessageCell cell = Cells(window, 0, out more)[0];
            Assert.AreEqual("first", cell.lineTextB.text);
            Assert.IsFalse(cell.followUpButton.activeSelf);

            Dictionary<string, object> changed = Entry(4, MessageCell.TextKind, 0, "Bob", "second");
            changed[EntryItemData.TargetIdKey] = "77";
            m_Bench.Requests.Answer(new Notification(FeatureManager347.EntryUpdateRequest, null, null),
                                    new Dictionary<string, object> { { FeatureManager347.EntryKey, changed } });
            m_Bench.Frame();
            NotificationCenter.Instance.PostNotification(FeatureManager347.EntryUpdated, null, "not a message");

            Assert.IsTrue(cell.followUpButton.activeSelf, "the follow-up arrived");
            m_Bench.Wait(0.3125f);
            m_Bench.Tap(cell.followUpButton);
            Assert.AreEqual(77L, m_Bench.Requests.Last(FeatureManager347.EnterRequest).GetParam(EntryItemData.TargetIdKey));
        }

        [Test]
        public void ANotice_ShowsOnlyItsText()
        {
            MessageWindow window = Open(new List<object> { Entry(2, MessageCell.NoticeKind, 0, "", "[ff0000]server news") });
            m_Bench.Tap(window.tabToggles[0].gameObject);
            MessageCell more;
            MessageCell cell = Cells(window, 0, out more)[0];

            Assert.IsTrue(cell.noticeObject.activeSelf);
            Assert.IsFalse(cell.plainObject.activeSelf);
            Assert.AreEqual("[ff0000]server news", cell.contentText.text);
            Assert.IsFalse(cell.lineTextA.gameObject.activeSelf);
            Assert.IsFalse(cell.acceptButton.activeSelf);
        }

        // The time a message was sent reads as a date and a clock time the
        // font draws, in the device's zone; the message keeps the server's
        // milliseconds.
        [Test]
        public void AMessagesTime_ReadsAsADateInDigits()
        {
            System.DateTime sent = new System.DateTime(2023, 11, 14, 4, 30, 0, System.DateTimeKind.Utc);
            Dictionary<string, object> entry = Entry(4, MessageCell.NoticeKind, 0, "", "news");
            entry[EntryItemData.Long1Key] = "1699936200000";
            MessageWindow window = Open(new List<object> { entry });
            m_Bench.Tap(window.tabToggles[0].gameObject);
            MessageCell more;
            MessageCell cell = Cells(window, 0, out more)[0];

            Assert.AreEqual(sent.ToLocalTime().ToString("yyyy-MM-dd HH:mm", System.Globalization.CultureInfo.InvariantCulture),
                            cell.timeLabel.text);
            Assert.AreEqual(1699936200000L, cell.message.long1);
        }

        [Test]
        public void TheSenderButton_OpensTheNoteToTheSender()
        {
            MessageWindow window = Open(new List<object> { Entry(3, MessageCell.RichKind, 9, "Ann", "hi") });
            m_Bench.Tap(window.tabToggles[0].gameObject);
            MessageCell more;
            m_Bench.Wait(0.3125f);
            m_Bench.Tap(Cells(window, 0, out more)[0].openSenderButton);

            Assert.AreEqual(new object[] { "key-Ann" }, m_Bench.Opened(ContactNoteWindow.WindowType));
        }
    }
}
