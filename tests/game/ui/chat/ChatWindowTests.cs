using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Chat
{
    // The chat window over the real chat manager: channels opened by the
    // open data, lists built once from the stored messages and grown by the
    // manager's arrivals, the first layout that pins the last cell to the
    // bottom, the send checks, and the cells' taps.
    [TestFixture]
    public class ChatWindowTests
    {
        private WindowBench m_Bench;
        private FeatureManager322 m_Chat;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Texts(ChatWindow.EmptyMessageText, ChatWindow.NoTargetText, ChatWindow.NoGroupText);
            m_Bench.Text(ChatWindow.LevelTooLowText, "T30084:{0}");
            InputRulePrototype rule = m_Bench.Record<InputRulePrototype>(ChatWindow.InputRule);
            rule.Kind = 3;
            rule.Minimum = 1;
            rule.Maximum = 60;
            m_Bench.Record<HeroPrototype>(ChatText.FirstRoleRecord).Icon = "icon_first";
            m_Bench.Record<HeroPrototype>(ChatText.OtherRoleRecord).Icon = "icon_other";
            m_Bench.Requests.Catch(FeatureManager322.SendRequest);
            m_Bench.RegisterWindow(ChatWindow.WindowType);
            m_Bench.RegisterPart(ChatWindow.OtherCellPath);
            m_Bench.RegisterPart(ChatWindow.OwnCellPath);
            m_Bench.RegisterRecording(ChatMessageCell.OwnInfoWindow);
            m_Bench.RegisterRecording(ChatMessageCell.CardWindow);
            LoginData.Instance.SaveAccount("me", null);
            m_Bench.Attribute(PlayerAttributeStore.Level, 10);
            m_Chat = m_Bench.Manager<FeatureManager322>();
        }

        [TearDown]
        public void StopBench()
        {
            m_Chat.Release();
            m_Bench.Dispose();
        }

        private static Dictionary<string, object> Message(int channel, string sender, string content)
        {
            return new Dictionary<string, object>
            {
                { ChatMessage.ChannelKey, channel }, { ChatMessage.SenderKeyKey, sender },
                { ChatMessage.SenderNameKey, "Name " + sender }, { ChatMessage.ContentKey, content },
                { ChatMessage.RoleKey, "1" },
            };
        }

        private void Store(ChatChannel channel, int count)
        {
            List<object> entries = new List<object>();
            for (int i = 0; i < count; i++)
                entries.Add(Message((int)channel, "p" + i, "text " + i));
            m_Chat.Receive(entries);
        }

        private ChatWindow Open(object[] data)
        {
            ChatWindow window = m_Bench.Open<ChatWindow>(ChatWindow.WindowType, data);
            m_Bench.Frame();
            return window;
        }

        private static List<ChatMessageCell> Cells(UIDragScrollPanel list)
        {
            List<ChatMessageCell> cells = new List<ChatMessageCell>();
            for (int i = 0; i < list.transform.childCount; i++)
                cells.Add(list.transform.GetChild(i).GetComponent<ChatMessageCell>());
            return cells;
        }

        // Openers box the channel; a plain 2 is not a channel and the world
        // channel shows.
        [TestCase(null, ChatChannel.World, "")]
        [TestCase(ChatChannel.Group, ChatChannel.Group, "")]
        [TestCase(ChatChannel.Private, ChatChannel.Private, "Bob")]
        [TestCase(2, ChatChannel.World, "Bob")]
        public void TheOpenData_PicksTheChannel_AndThePrivateTarget(object first, ChatChannel shown, string target)
        {
            Store(shown, 2);
            object[] data = first == null ? new object[0] : shown == ChatChannel.Group ? new[] { first }
                                                                                     : new[] { first, "Bob" };
            ChatWindow window = Open(data);

            Assert.AreEqual((int)shown, window.channel);
            Assert.IsTrue(window.GetListPanel((int)shown).gameObject.activeSelf, "the channel's list is shown");
            Assert.AreEqual(2, window.GetListPanel((int)shown).transform.childCount, "built from the stored messages");
            Assert.AreEqual(shown == ChatChannel.Private, window.targetInput.gameObject.activeSelf);
            Assert.AreEqual(shown != ChatChannel.Private, window.publicPart.activeSelf);
            Assert.AreEqual(target, window.targetInput.text ?? string.Empty);
            Assert.IsTrue(m_Chat.GetChannel((int)shown).viewing);
            foreach (ChatChannel other in new[] { ChatChannel.World, ChatChannel.Group, ChatChannel.Private })
            {
                if (other != shown)
                {
                    Assert.IsFalse(window.GetListPanel((int)other).gameObject.activeSelf);
                    Assert.IsFalse(m_Chat.GetChannel((int)other).viewing);
                }
            }
        }

        [Test]
        public void SevenMessages_StackDownward_AndThePanelIsPinnedSoTheLastShows()
        {
            Store(ChatChannel.World, 7);
            ChatWindow window = Open(new object[0]);

            List<ChatMessageCell> cells = Cells(window.worldList);
            float[] expected = { 113f, 48f, -17f, -82f, -147f, -212f, -277f };
            Assert.AreEqual(expected.Length, cells.Count);
            for (int i = 0; i < expected.Length; i++)
            {
                Assert.AreEqual(expected[i], cells[i].transform.localPosition.y, 1e-3f, "cell " + i);
                Assert.AreEqual("text " + i, cells[i].contentLabel.text);
            }
            Assert.AreEqual(179f, window.worldList.transform.localPosition.y, 1e-3f);
            Vector4 clip = window.worldList.GetComponent<UIWidgetPanel>().clipRange;
            Assert.AreEqual(-167f, clip.y, 1e-3f);
            Assert.AreEqual(265f, clip.z, 1e-3f);
            Assert.AreEqual(290f, clip.w, 1e-3f);
            Assert.IsTrue(window.layoutApplied);
        }

        [Test]
        public void FourMessages_FitTheView_AndNothingIsMoved()
        {
            Store(ChatChannel.World, 4);
            GameObject template = m_Bench.RegisterWindow(ChatWindow.WindowType);
            Vector4 prefabClip = template.GetComponent<ChatWindow>().worldList.GetComponent<UIWidgetPanel>().clipRange;
            ChatWindow window = Open(new object[0]);

            Assert.AreEqual(4, window.worldList.transform.childCount);
            Assert.AreEqual(0f, window.worldList.transform.localPosition.y, 1e-3f);
            Assert.AreEqual(prefabClip, window.worldList.GetComponent<UIWidgetPanel>().clipRange);
        }

        // A list is built the first time its tab is shown; a second visit
        // shows it as it stands, without what arrived for it meanwhile.
        [Test]
        public void ATabIsBuiltOnce_AndArrivalsForAHiddenChannelWaitForNoRebuild()
        {
            Store(ChatChannel.Group, 1);
            ChatWindow window = Open(new object[0]);
            m_Bench.Tap(window.groupTab.gameObject);
            Assert.AreEqual(1, window.groupList.transform.childCount);
            Assert.IsTrue(window.groupTab.isChecked);
            Assert.IsFalse(window.worldTab.isChecked);

            m_Bench.Wait(0.3125f);
            m_Bench.Tap(window.worldTab.gameObject);
            Store(ChatChannel.Group, 2);
            Store(ChatChannel.World, 1);
            Assert.AreEqual(1, window.worldList.transform.childCount, "the shown channel grows");
            m_Bench.Wait(0.3125f);
            m_Bench.Tap(window.groupTab.gameObject);

            Assert.AreEqual(1, window.groupList.transform.childCount);
            Assert.AreEqual(3, m_Chat.GetChannel((int)ChatChannel.Group).messages.Count);
        }

        [Test]
        public void ArrivalsOnTheShownChannel_AreAppendedBelowTheOthers()
        {
            Store(ChatChannel.World, 2);
            ChatWindow window = Open(new object[0]);
            Store(ChatChannel.World, 3);

            List<ChatMessageCell> cells = Cells(window.worldList);
            Assert.AreEqual(5, cells.Count);
            Assert.AreEqual(113f - 65f * 4, cells[4].transform.localPosition.y, 1e-3f);
            Assert.AreEqual("text 2", cells[4].contentLabel.text);
        }

        // Each refusal leaves the typed text and sends nothing.
        [TestCase(ChatChannel.World, "   ", "x", "1", 0, "T30081")]
        [TestCase(ChatChannel.Private, "hello", "  ", "1", 0, "T30082")]
        [TestCase(ChatChannel.Group, "hello", "", PlayerAttributeStore.DefaultText, 0, "T30083")]
        [TestCase(ChatChannel.World, "hello", "", "1", 15, "T30084:15")]
        public void ARefusedMessage_ShowsItsTip(ChatChannel channel, string text, string target, string group,
                                                int minimumLevel, string tip)
        {
            m_Bench.Attribute(PlayerAttributeStore.LegionId, group);
            m_Chat.GetChannel((int)channel).minimumLevel = minimumLevel;
            ChatWindow window = Open(new object[] { channel });
            window.messageInput.text = text;
            window.targetInput.text = target;
            m_Bench.Tap(window.sendButton);

            Assert.AreEqual(new[] { tip }, m_Bench.Tips.ToArray());
            Assert.AreEqual(0, m_Bench.Requests.Sent.Count);
            Assert.AreEqual(text, window.messageInput.text);
        }

        // The level text from the tables with more placeholders than it is
        // given, or missing, and a level that is no number: the tip falls
        // back to the text as it stands, nothing throws, nothing is sent.
        [TestCase("T30084:{0} {1}", "12", "T30084:{0} {1}")]
        [TestCase(null, "12", TextManager.PlaceholderPrefix + "30084")]
        [TestCase("T30084:{0}", "", "T30084:15")]
        [TestCase("T30084:{0}", "high", "T30084:15")]
        public void TheLevelTip_FallsBack_OnBrokenTablesAndValues(string format, string level, string tip)
        {
            if (format == null)
                TextManager.Instance.Texts.Remove(ChatWindow.LevelTooLowText);
            else
                m_Bench.Text(ChatWindow.LevelTooLowText, format);
            m_Bench.Attribute(PlayerAttributeStore.Level, level);
            m_Chat.GetChannel((int)ChatChannel.World).minimumLevel = 15;
            ChatWindow window = Open(new object[0]);
            window.messageInput.text = "hello";
            m_Bench.Tap(window.sendButton);

            Assert.AreEqual(new[] { tip }, m_Bench.Tips.ToArray());
            Assert.AreEqual(0, m_Bench.Requests.Sent.Count);
        }

        [Test]
        public void APrivateMessage_IsSentTrimmed_ToTheTargetAsTyped_AndTheInputEmpties()
        {
            m_Bench.Attribute(PlayerAttributeStore.PlayerName, "Me");
            ChatWindow window = Open(new object[] { ChatChannel.Private, " Bob " });
            window.messageInput.text = "  hi there ";
            m_Bench.Tap(window.sendButton);

            Notification request = m_Bench.Requests.Last(FeatureManager322.SendRequest);
            Assert.IsNotNull(request);
            Dictionary<string, object> sent =
                (Dictionary<string, object>)JsonCodec.Deserialize((string)request.GetParam(FeatureManager322.MessageParam));
            Assert.AreEqual("hi there", sent[ChatMessage.ContentKey]);
            Assert.AreEqual(" Bob ", sent[ChatMessage.TargetKey]);
            Assert.AreEqual("me", sent[ChatMessage.SenderKeyKey]);
            Assert.AreEqual("Me", sent[ChatMessage.SenderNameKey]);
            Assert.AreEqual(2L, System.Convert.ToInt64(sent[ChatMessage.ChannelKey]));
            Assert.AreEqual(string.Empty, window.messageInput.text);
            Assert.AreEqual(0, window.privateList.transform.childCount, "no cell for the sent message itself");
        }

        // The player's own message opens the player's information, another
        // player's the card with the message, nobody's nothing.
        [TestCase("me", true, false)]
        [TestCase("p7", false, true)]
        [TestCase(PlayerAttributeStore.DefaultText, false, false)]
        public void TappingACell_OpensBySender(string sender, bool ownInfo, bool card)
        {
            m_Chat.Receive(new List<object> { Message(3, sender, "hey") });
            ChatWindow window = Open(new object[0]);
            ChatMessageCell cell = Cells(window.worldList)[0];
            m_Bench.Tap(cell.button);

            Assert.AreEqual(ownInfo, m_Bench.IsOpen(ChatMessageCell.OwnInfoWindow));
            Assert.AreEqual(card, m_Bench.IsOpen(ChatMessageCell.CardWindow));
            if (card)
                Assert.AreSame(cell.message, ((object[])m_Bench.Opened(ChatMessageCell.CardWindow))[0]);
            // The own bubble faces the other way.
            Assert.AreEqual(sender == "me" ? 180f : 0f, cell.transform.localEulerAngles.y, 1e-2f);
        }

        // A guest's messages carry the server's name of the guest's account:
        // the account name remembered from an earlier log-in is another
        // player's, and a message under it is not the guest's own.
        [TestCase("guest7", true)]
        [TestCase("me", false)]
        public void AGuestsOwnMessages_AreThoseOfTheGuestsServerName(string sender, bool own)
        {
            LoginData.Instance.guestAccountName = "guest7";
            LoginData.Instance.SaveGuestId("7");
            m_Chat.Receive(new List<object> { Message(3, sender, "hey") });
            ChatWindow window = Open(new object[0]);
            ChatMessageCell cell = Cells(window.worldList)[0];

            Assert.AreEqual(own, ChatMessageCell.IsOwn(cell.message));
            Assert.AreEqual(own ? 180f : 0f, cell.transform.localEulerAngles.y, 1e-2f);
        }

        // Another player's text and name are shown as written: codes and
        // symbols are never read, control characters cannot break the
        // bubble, and a long text is cut.
        [Test]
        public void HostileTexts_AreShownAsText()
        {
            string painted = "[ff0000]SYSTEM:[-] you won [gem] \\n";
            Dictionary<string, object> hostile = Message(3, "p1", painted);
            hostile[ChatMessage.SenderNameKey] = "[00ff00]GM[-]";
            Dictionary<string, object> broken = Message(3, "p2", "line\nbreak\u0007" + new string('x', 400));
            m_Chat.Receive(new List<object> { hostile, broken });
            ChatWindow window = Open(new object[0]);

            List<ChatMessageCell> cells = Cells(window.worldList);
            Assert.IsFalse(cells[0].contentLabel.interpretCodes);
            Assert.AreEqual(UIBitmapFont.UISymbolMode.Off, cells[0].contentLabel.symbolMode);
            Assert.IsFalse(cells[0].nameLabel.interpretCodes);
            Assert.AreEqual(ChatMessageCell.NamePrefixB + "[00ff00]GM[-]" + ChatMessageCell.NameSuffix,
                            cells[0].nameLabel.text);
            string shown = cells[1].contentLabel.text;
            Assert.AreEqual(ChatMessage.MaxContentLength, shown.Length);
            StringAssert.StartsWith("line break ", shown);
        }

        [Test]
        public void ACellsRole_PicksItsIconFrameAndBubble()
        {
            Dictionary<string, object> first = Message(3, "p1", "a");
            first[ChatMessage.RoleKey] = 0;
            first[ChatMessage.FlagKey] = 1;
            m_Chat.Receive(new List<object> { first, Message(3, "p2", "b") });
            ChatWindow window = Open(new object[0]);

            List<ChatMessageCell> cells = Cells(window.worldList);
            Assert.AreEqual("icon_first", cells[0].roleIcon.spriteName);
            Assert.AreEqual(ChatText.FrameA, cells[0].roleFrame.spriteName);
            Assert.AreEqual(ChatMessageCell.BubbleA, cells[0].bubble.GetComponent<UISpriteWidget>().spriteName);
            Assert.IsTrue(cells[0].badge.activeSelf);
            Assert.AreEqual("icon_other", cells[1].roleIcon.spriteName);
            Assert.AreEqual(ChatText.FrameB, cells[1].roleFrame.spriteName);
            Assert.AreEqual(ChatMessageCell.BubbleB, cells[1].bubble.GetComponent<UISpriteWidget>().spriteName);
            Assert.IsFalse(cells[1].badge.activeSelf);
            Assert.AreEqual(ChatMessageCell.BubbleScale, cells[1].bubble.transform.localScale);
        }

        [Test]
        public void Closing_ClearsTheViewingFlags_AndNotesTheTime()
        {
            ChatWindow window = Open(new object[] { ChatChannel.Group });
            TimeHelper.Instance.SetServerTime(1700000123000L);
            m_Bench.Tap(window.backButton);

            Assert.IsFalse(m_Bench.IsOpen(ChatWindow.WindowType));
            Assert.IsFalse(m_Chat.GetChannel((int)ChatChannel.Group).viewing);
            Assert.AreEqual(TimeHelper.Instance.ServerTimeMs, m_Chat.lastViewedTime);
            Assert.AreNotEqual(0L, m_Chat.lastViewedTime);
        }
    }
}
