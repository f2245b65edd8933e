using System.Collections.Generic;
using System.IO;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Legion
{
    // The member window (type 94), the management menu (85), the text
    // editor (84), the password window (86) and the dissolution (90), from
    // their described prefabs.
    [TestFixture]
    public class LegionManagementTests
    {
        private LegionWorld m_World;
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_World = new LegionWorld();
            m_Bench = m_World.Bench;
            InputRulePrototype rule = m_Bench.Record<InputRulePrototype>(LegionPasswordWindow.PasswordRule);
            rule.Minimum = 4;
            rule.Maximum = 16;
            rule.Kind = TextValidator.AccountKind;
            InputRulePrototype text = m_Bench.Record<InputRulePrototype>(LegionTextEditWindow.TextRule);
            text.Minimum = 1;
            text.Maximum = 60;
            text.Kind = 3;
        }

        [TearDown]
        public void StopBench()
        {
            m_World.Dispose();
        }

        private T Open<T>(EnumUIType type, object data) where T : Component
        {
            T window = m_Bench.Open<T>(type, data);
            m_Bench.Frame();
            return window;
        }

        private LegionMemberWindow OpenMember(LegionMemberItemData member)
        {
            return Open<LegionMemberWindow>(LegionWindows.MemberWindow, new object[] { member });
        }

        private static string Layout(LegionMemberWindow window)
        {
            List<string> shown = new List<string>();
            foreach (GameObject layout in new[] { window.selfLayout, window.leaderLayout, window.viceLayout, window.memberLayout })
            {
                if (layout.activeSelf)
                    shown.Add(layout.name);
            }
            return string.Join(",", shown.ToArray());
        }

        // ---- The member window.

        // the viewer's post, whose entry -> the layout shown
        [TestCase(1, true, "SelfLayout")]
        [TestCase(1, false, "MemberLayout")]
        [TestCase(2, true, "LeaderLayout")]
        [TestCase(2, false, "LeaderLayout")]
        [TestCase(3, true, "SelfLayout")]
        [TestCase(3, false, "ViceLayout")]
        public void TheViewersPost_PicksTheLayout(int post, bool own, string layout)
        {
            m_World.Legion(post);
            LegionMemberItemData member = m_World.Member(own ? LegionWorld.Own : "m-3", "Third", 20);
            Assert.AreEqual(layout, Layout(OpenMember(member)));
        }

        [Test]
        public void WithoutAPost_NoLayoutShows()
        {
            LegionMemberWindow window = OpenMember(m_World.Member("m-3", "Third", 20));
            Assert.AreEqual("", Layout(window));
        }

        [TestCase(true, "dismiss")]
        [TestCase(false, "appoint")]
        public void TheLeader_AppointsAMember_OrDismissesAViceLeader_WithOneAction(bool deputy, string offered)
        {
            LegionInfoItemData info = m_World.Legion(LegionInfoItemData.LeaderPost);
            if (deputy)
                info.deputyIds.Add("m-3");
            LegionMemberWindow window = OpenMember(m_World.Member("m-3", "Third", 20));
            GameObject appoint = window.appointButtons[0];
            GameObject dismiss = window.dismissButtons[0];
            Assert.AreEqual(offered, appoint.activeSelf ? "appoint" : dismiss.activeSelf ? "dismiss" : "none");
            Assert.IsFalse(appoint.activeSelf && dismiss.activeSelf);

            m_Bench.Tap(deputy ? dismiss : appoint);

            Notification sent = m_Bench.Requests.Last(LegionTraffic.MemberActionRequest);
            Assert.AreEqual(new object[] { "Appoint", "m-3" },
                            new[] { sent.GetParam(LegionTraffic.Operation), sent.GetParam(LegionTraffic.Target) });
            Assert.IsFalse(m_Bench.IsOpen(LegionWindows.MemberWindow));
        }

        [Test]
        public void AFriend_HasEveryFriendButtonOff_AndTheFriendMarks()
        {
            FriendManager friends = m_Bench.Manager<FriendManager>();
            friends.friends = new List<FriendItemData>
            {
                new FriendItemData { id = "m-3" },
            };
            m_World.Legion(LegionInfoItemData.LeaderPost);
            LegionMemberWindow window = OpenMember(m_World.Member("m-3", "Third", 20));

            Assert.IsTrue(window.friendButtons.Length > 1);
            foreach (UIButtonTint button in window.friendButtons)
                Assert.IsFalse(button.isEnabled);
            Assert.IsTrue(System.Array.TrueForAll(window.friendMarks, m => m.activeSelf));
            Assert.IsTrue(System.Array.TrueForAll(window.notFriendMarks, m => !m.activeSelf));
        }

        [Test]
        public void NotAFriend_KeepsTheButtons_AndAsksForFriendship()
        {
            m_Bench.Texts(LegionMemberWindow.FriendSentText);
            m_Bench.Manager<FriendManager>().friends = new List<FriendItemData>();
            m_World.Legion(LegionInfoItemData.MemberPost);
            LegionMemberWindow window = OpenMember(m_World.Member("m-3", "Third", 20));
            Assert.IsTrue(window.friendButtons[0].isEnabled);
            Assert.IsFalse(window.friendMarks[0].activeSelf);

            m_Bench.Tap(window.friendButtons[2].gameObject);

            Assert.AreEqual("m-3", m_Bench.Requests.Last(FriendKeys.FriendRequest).GetParam(FriendKeys.PlayerId));
            CollectionAssert.AreEqual(new[] { "T30106" }, m_Bench.Tips);
            Assert.IsFalse(m_Bench.IsOpen(LegionWindows.MemberWindow));
        }

        [TestCase(5, false)]
        [TestCase(0, true)]
        public void PlatformFive_HidesTheTipButtons(int platform, bool shown)
        {
            m_Bench.Main.platformCode = platform;
            m_World.Legion(LegionInfoItemData.MemberPost);
            LegionMemberWindow window = OpenMember(m_World.Member("m-3", "Third", 20));
            Assert.IsTrue(System.Array.TrueForAll(window.tipButtons, b => b.activeSelf == shown));
        }

        [Test]
        public void ExpellingTheLeader_Tips_AnyoneElseIsExpelled()
        {
            m_Bench.Texts(LegionMemberWindow.ExpelLeaderText);
            m_World.Legion(LegionInfoItemData.DeputyPost);
            LegionMemberWindow window = OpenMember(m_World.Member("boss-1", "Boss", 50));
            m_Bench.Tap(window.kickButtons[1]);
            CollectionAssert.AreEqual(new[] { "T1000772" }, m_Bench.Tips);
            Assert.AreEqual(0, m_Bench.Requests.Count(LegionTraffic.MemberActionRequest));
            Assert.IsTrue(m_Bench.IsOpen(LegionWindows.MemberWindow));

            m_Bench.Close(LegionWindows.MemberWindow);
            window = OpenMember(m_World.Member("m-3", "Third", 20));
            m_Bench.Tap(window.kickButtons[1]);
            Notification sent = m_Bench.Requests.Last(LegionTraffic.MemberActionRequest);
            Assert.AreEqual(new object[] { "Expel", "m-3" },
                            new[] { sent.GetParam(LegionTraffic.Operation), sent.GetParam(LegionTraffic.Target) });
            Assert.IsFalse(m_Bench.IsOpen(LegionWindows.MemberWindow));
        }

        [Test]
        public void MoreThanOneArgument_KeepsTheMemberShown()
        {
            m_World.Legion(LegionInfoItemData.MemberPost);
            LegionMemberItemData first = m_World.Member("m-3", "Third", 20);
            LegionMemberWindow window = OpenMember(first);
            UIManager.Instance.OpenWindow(false, LegionWindows.MemberWindow,
                                          new object[] { m_World.Member("m-4", "Fourth", 20), "more" });
            Assert.AreSame(first, window.member);
        }

        [Test]
        public void LeavingAsks_ThenLeavesTheLegion()
        {
            m_Bench.Texts(LegionMemberWindow.QuitConfirmText);
            m_World.Legion(LegionInfoItemData.MemberPost);
            LegionMemberWindow window = OpenMember(m_World.Member(LegionWorld.Own, "Me", 20));
            m_Bench.Tap(window.quitButtons[0]);
            Assert.AreEqual("T30186", m_Bench.Boxes[0].Text);
            Assert.AreEqual(0, m_Bench.Requests.Count(LegionTraffic.JoinActionRequest));

            m_Bench.PressOk();

            Notification sent = m_Bench.Requests.Last(LegionTraffic.JoinActionRequest);
            Assert.AreEqual(new object[] { "77", "Leave" },
                            new[] { sent.GetParam(LegionKeys.LegionId), sent.GetParam(LegionTraffic.Operation) });
            Assert.IsFalse(m_Bench.IsOpen(LegionWindows.MemberWindow));
        }

        [Test]
        public void TheHandOver_AsksForThePasswordOfTheMember_AndTheContactWritesToIt()
        {
            m_Bench.RegisterRecording(LegionWindows.ContactWindow);
            m_World.Legion(LegionInfoItemData.LeaderPost);
            LegionMemberItemData member = m_World.Member("m-3", "Third", 20);
            LegionMemberWindow window = OpenMember(member);

            m_Bench.Tap(window.passwordActionButtons[0]);
            Assert.AreEqual("m-3", UIManager.Instance.GetWindow<LegionActionPasswordWindow>(LegionWindows.ActionPasswordWindow).memberId);
            Assert.IsFalse(m_Bench.IsOpen(LegionWindows.MemberWindow));

            window = OpenMember(member);
            m_Bench.Tap(window.contactButtons[0]);
            Assert.AreEqual(new object[] { LegionWindows.ContactPlayerMode, "Third" }, m_Bench.Opened(LegionWindows.ContactWindow));
            Assert.IsFalse(m_Bench.IsOpen(LegionWindows.MemberWindow));
        }

        // ---- The menu.

        [Test]
        public void AViceLeadersDissolve_Tips_AndTheMenuStays()
        {
            m_Bench.Texts(LegionManageWindow.NotLeaderText);
            m_World.Legion(LegionInfoItemData.DeputyPost);
            LegionManageWindow menu = Open<LegionManageWindow>(LegionWindows.ManageWindow, null);
            m_Bench.Tap(menu.dissolveButton);
            CollectionAssert.AreEqual(new[] { "T1000769" }, m_Bench.Tips);
            Assert.IsTrue(m_Bench.IsOpen(LegionWindows.ManageWindow));
            Assert.IsFalse(m_Bench.IsOpen(LegionWindows.DissolveWindow));
        }

        [Test]
        public void TheMenusEntries_CloseItBeforeTheirWindows_TheApplicationsWaitForTheAnswer()
        {
            m_World.Legion(LegionInfoItemData.LeaderPost);
            string[] entries = { "Edit", "Password", "Dissolve" };
            EnumUIType[] opened = { LegionWindows.TextEditWindow, LegionWindows.PasswordWindow, LegionWindows.DissolveWindow };
            for (int i = 0; i < entries.Length; i++)
            {
                LegionManageWindow menu = Open<LegionManageWindow>(LegionWindows.ManageWindow, null);
                m_Bench.Tap(menu.rootWidget.transform.Find(entries[i]).gameObject);
                Assert.IsFalse(m_Bench.IsOpen(LegionWindows.ManageWindow), entries[i]);
                Assert.IsTrue(m_Bench.IsOpen(opened[i]), entries[i]);
                m_Bench.Close(opened[i]);
            }

            LegionManageWindow again = Open<LegionManageWindow>(LegionWindows.ManageWindow, null);
            m_Bench.Tap(again.applicationsButton);
            Assert.AreEqual((int)EnumLegionMemberTab.Applicants,
                            m_Bench.Requests.Last(LegionTraffic.MembersRequest).GetParam(Notification.ContextKey));
            Assert.IsTrue(m_Bench.IsOpen(LegionWindows.ManageWindow));
            m_World.AnswerLast(LegionTraffic.MembersRequest, null);
            m_Bench.Frame();
            Assert.AreEqual((int)EnumLegionMemberTab.Applicants,
                            UIManager.Instance.GetWindow<LegionMemberListWindow>(LegionWindows.MemberListWindow).tab);
            Assert.IsFalse(m_Bench.IsOpen(LegionWindows.ManageWindow), "the list opens alone");
        }

        [Test]
        public void TheMenusEditEntry_EditsTheDeclaration()
        {
            m_World.Legion(LegionInfoItemData.LeaderPost);
            LegionManageWindow menu = Open<LegionManageWindow>(LegionWindows.ManageWindow, null);
            m_Bench.Tap(menu.editButton);
            m_Bench.Frame();
            LegionTextEditWindow editor = UIManager.Instance.GetWindow<LegionTextEditWindow>(LegionWindows.TextEditWindow);
            Assert.AreEqual((int)EnumLegionTextEditMode.Declaration, editor.mode);
            Assert.AreEqual(new[] { false, true }, new[] { editor.titleMode0.activeSelf, editor.titleMode1.activeSelf });
        }

        // ---- The texts.

        // mode -> the kind sent, the text under its key, the text stored
        [TestCase(EnumLegionTextEditMode.Notice, "EditNotice", LegionTraffic.EditText2)]
        [TestCase(EnumLegionTextEditMode.Declaration, "EditDeclaration", LegionTraffic.EditText1)]
        public void AnEdit_SendsItsText_AndTheAnswerStoresItAndRedrawsTheHall(EnumLegionTextEditMode mode, string kind,
                                                                               string key)
        {
            m_World.Legion(LegionInfoItemData.LeaderPost);
            LegionMainWindow hall = Open<LegionMainWindow>(LegionWindows.MainWindow, null);
            LegionTextEditWindow editor = Open<LegionTextEditWindow>(LegionWindows.TextEditWindow, new object[] { mode });
            editor.textInput.text = "Gather at noon";

            m_Bench.Tap(editor.submitButton);
            Notification sent = m_Bench.Requests.Last(LegionTraffic.EditRequest);
            Assert.AreEqual(new object[] { kind, "Gather at noon" },
                            new[] { sent.GetParam(LegionTraffic.Operation), sent.GetParam(key) });
            editor.textInput.text = "typed since";
            m_World.AnswerLast(LegionTraffic.EditRequest, null);

            LegionInfoItemData info = m_World.Manager.legionInfo;
            Assert.AreEqual(mode == EnumLegionTextEditMode.Notice ? "Gather at noon" : "Hunt at dawn", info.infoText3);
            Assert.AreEqual(mode == EnumLegionTextEditMode.Declaration ? "Gather at noon" : "We take all comers", info.infoText2);
            Assert.AreEqual(info.infoText3, hall.noticeLabel.text, "the open hall redrew");
            Assert.IsFalse(m_Bench.IsOpen(LegionWindows.TextEditWindow));
            CollectionAssert.AreEqual(new[] { LegionTextEditWindow.SavedTip }, m_Bench.Tips);
        }

        [Test]
        public void ATextTheRuleRefuses_SendsNothing_AndAnUnknownModeSendsNothing()
        {
            m_World.Legion(LegionInfoItemData.LeaderPost);
            LegionTextEditWindow editor = Open<LegionTextEditWindow>(LegionWindows.TextEditWindow,
                                                                     new object[] { EnumLegionTextEditMode.Notice });
            m_Bench.Tap(editor.submitButton);
            Assert.AreEqual(1, m_Bench.Tips.Count, "the rule's tip for an empty text");
            m_Bench.Close(LegionWindows.TextEditWindow);

            editor = Open<LegionTextEditWindow>(LegionWindows.TextEditWindow, new object[] { 7 });
            editor.textInput.text = "Fine";
            m_Bench.Tap(editor.submitButton);
            Assert.AreEqual(0, m_Bench.Requests.Count(LegionTraffic.EditRequest));
        }

        [Test]
        public void AnyEditAnswer_WhileTheEditorIsOpen_StoresItsTextAndClosesIt()
        {
            m_World.Legion(LegionInfoItemData.LeaderPost);
            Open<LegionTextEditWindow>(LegionWindows.TextEditWindow, new object[] { EnumLegionTextEditMode.Notice });
            m_World.Manager.RequestLegionEdit(EnumLegionEditType.EditDeclaration, "other", "", "", "");
            m_World.AnswerLast(LegionTraffic.EditRequest, null);
            Assert.AreEqual("", m_World.Manager.legionInfo.infoText3, "the editor's own text, which it never sent");
            Assert.AreEqual("We take all comers", m_World.Manager.legionInfo.infoText2);
            Assert.IsFalse(m_Bench.IsOpen(LegionWindows.TextEditWindow));
        }

        // ---- The passwords.

        private LegionPasswordWindow OpenPassword(string current, string changed, string repeat)
        {
            LegionPasswordWindow window = Open<LegionPasswordWindow>(LegionWindows.PasswordWindow, null);
            window.currentInput.text = current;
            window.newInput.text = changed;
            window.repeatInput.text = repeat;
            return window;
        }

        // current, new, repeat -> the tip, or null when the change is sent
        [TestCase("OldPass1", "NewPass9", "NewPass8", "T30110")]
        [TestCase("OldPass1", "NewPass9", "newpass9", "T30110")]
        [TestCase("OldPass1", "NewPass9", "", "T30110")]
        [TestCase("old", "NewPass9", "NewPass9", "rule")]
        [TestCase("OldPass1", "new", "", "rule")]
        [TestCase("OldPass1", "NewPass9", "NewPass9", null)]
        public void APasswordChange_NeedsTheRuleAndTheSameNewPasswordTwice(string current, string changed, string repeat,
                                                                           string tip)
        {
            m_Bench.Texts(LegionPasswordWindow.MismatchText);
            LegionPasswordWindow window = OpenPassword(current, changed, repeat);
            m_Bench.Tap(window.submitButton);

            Notification sent = m_Bench.Requests.Last(LegionTraffic.EditRequest);
            if (tip == null)
            {
                Assert.AreEqual(new object[] { "ChangePassword", current, changed },
                                new[] { sent.GetParam(LegionTraffic.Operation), sent.GetParam(LegionTraffic.EditText3),
                                        sent.GetParam(LegionTraffic.EditText4) });
                Assert.AreEqual(new[] { "", "", "" }, new[] { window.currentInput.text, window.newInput.text,
                                                              window.repeatInput.text }, "the fields are emptied");
                return;
            }
            Assert.IsNull(sent);
            Assert.AreEqual(1, m_Bench.Tips.Count);
            if (tip != "rule")
                Assert.AreEqual(tip, m_Bench.Tips[0]);
        }

        [Test]
        public void ThePasswordAnswer_TipsAndCloses()
        {
            m_Bench.Texts(LegionPasswordWindow.ChangedText);
            OpenPassword("OldPass1", "NewPass9", "NewPass9");
            m_World.Manager.RequestLegionEdit(EnumLegionEditType.EditNotice, "", "x", "", "");
            m_World.AnswerLast(LegionTraffic.EditRequest, null);
            CollectionAssert.AreEqual(new[] { "T1000764" }, m_Bench.Tips, "any edit answer");
            Assert.IsFalse(m_Bench.IsOpen(LegionWindows.PasswordWindow));
        }

        [Test]
        public void AnEmptyDissolvePassword_Tips_ARefusedOneSendsNothing()
        {
            m_Bench.Texts(LegionDissolveWindow.EmptyText);
            LegionDissolveWindow window = Open<LegionDissolveWindow>(LegionWindows.DissolveWindow, null);
            m_Bench.Tap(window.submitButton);
            window.passwordInput.text = "ab";
            m_Bench.Tap(window.submitButton);
            Assert.AreEqual("T30111", m_Bench.Tips[0]);
            Assert.AreEqual(2, m_Bench.Tips.Count);
            Assert.AreEqual(0, m_Bench.Requests.Count(LegionTraffic.EditRequest));
        }

        [Test]
        public void TheDissolution_SendsThePassword_AndItsAnswerLeavesNoLegionNorWindow()
        {
            m_World.Legion(LegionInfoItemData.LeaderPost);
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.LegionId, "77");
            Open<LegionMainWindow>(LegionWindows.MainWindow, null);
            LegionDissolveWindow window = Open<LegionDissolveWindow>(LegionWindows.DissolveWindow, null);
            window.passwordInput.text = "Secret77";

            m_Bench.Tap(window.submitButton);
            Notification sent = m_Bench.Requests.Last(LegionTraffic.EditRequest);
            Assert.AreEqual(new object[] { "Dissolve", "Secret77" },
                            new[] { sent.GetParam(LegionTraffic.Operation), sent.GetParam(LegionTraffic.EditText3) });
            m_World.AnswerLast(LegionTraffic.EditRequest, null);

            CollectionAssert.IsEmpty(UIManager.Instance.openTypes);
            Assert.AreEqual(LegionTraffic.NoLegion, PlayerAttributeStore.Instance.GetValue(PlayerAttributeStore.LegionId));
        }

        // Every password field is masked; after the passwords went out, none
        // is in the log or the saved preferences.
        [Test]
        public void ThePasswords_StayOutOfTheLogAndThePreferences()
        {
            const string current = "Cur4Secret";
            const string changed = "New4Secret";
            m_World.Legion(LegionInfoItemData.LeaderPost);
            TestLog.Clear();
            LegionPasswordWindow window = OpenPassword(current, changed, changed);
            Assert.IsTrue(window.currentInput.masked && window.newInput.masked && window.repeatInput.masked);
            m_Bench.Tap(window.submitButton);
            m_World.AnswerLast(LegionTraffic.EditRequest, null);
            LegionDissolveWindow dissolve = Open<LegionDissolveWindow>(LegionWindows.DissolveWindow, null);
            Assert.IsTrue(dissolve.passwordInput.masked);
            dissolve.passwordInput.text = changed;
            m_Bench.Tap(dissolve.submitButton);
            m_World.AnswerLast(LegionTraffic.EditRequest, null);
            PlayerPrefs.Save();

            Assert.AreEqual(2, m_Bench.Requests.Count(LegionTraffic.EditRequest));
            for (int i = 0; i < TestLog.Count(); i++)
            {
                StringAssert.DoesNotContain(current, TestLog.Message(i));
                StringAssert.DoesNotContain(changed, TestLog.Message(i));
            }
            foreach (string file in RecentPreferenceFiles())
            {
                string saved = File.ReadAllText(file);
                StringAssert.DoesNotContain(current, saved);
                StringAssert.DoesNotContain(changed, saved);
            }
        }

        // The engine keeps its preferences in <config home>/<domain>/prefs.
        private static List<string> RecentPreferenceFiles()
        {
            string home = System.Environment.GetEnvironmentVariable("XDG_CONFIG_HOME");
            if (string.IsNullOrEmpty(home))
                home = Path.Combine(System.Environment.GetEnvironmentVariable("HOME"), ".config");
            List<string> files = new List<string>();
            if (!Directory.Exists(home))
                return files;
            foreach (string domain in Directory.GetDirectories(home))
            {
                string prefs = Path.Combine(domain, "prefs");
                if (File.Exists(prefs) && (System.DateTime.UtcNow - File.GetLastWriteTimeUtc(prefs)).TotalMinutes < 2)
                    files.Add(prefs);
            }
            return files;
        }
    }
}
