using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Contacts
{
    // The windows about one contact: the actions, the note, the message, the
    // information with its challenge, and the visit bars.
    internal sealed class WonLineupScene : PlayerLineupBattleScene
    {
        public void Win()
        {
            victory = true;
        }
    }

    [TestFixture]
    public class ContactDialogsTests
    {
        private WindowBench m_Bench;
        private FeatureManager373 m_Contacts;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Texts(ContactNoteWindow.EmptyText, ContactInfoWindow.NotAllowedText, VisitBarLiteWindow.UnavailableText);
            m_Bench.Text(ContactActionWindow.ConfirmText, "T30150:{0}");
            foreach (int id in new[] { ContactNoteWindow.InputRule, ContactMessageWindow.InputRule })
            {
                InputRulePrototype rule = m_Bench.Record<InputRulePrototype>(id);
                rule.Kind = 3;
                rule.Minimum = 1;
                rule.Maximum = 20;
            }
            m_Bench.Texts(TextValidator.TooLongText);
            m_Bench.Requests.Catch(FeatureManager373.KeyTextRequest, FeatureManager373.ConfirmedRequest,
                                   FeatureManager373.BattleResultRequest, FriendKeys.FriendRequest,
                                   RankingTraffic.ChallengeRequest, RankingTraffic.RankingOfRequest);
            foreach (EnumUIType type in new[] { ContactActionWindow.WindowType, ContactNoteWindow.WindowType,
                                                ContactMessageWindow.WindowType, ContactInfoWindow.WindowType,
                                                VisitBarWindow.WindowType, VisitBarLiteWindow.WindowType })
                m_Bench.RegisterWindow(type);
            m_Contacts = m_Bench.Manager<FeatureManager373>();
        }

        [TearDown]
        public void StopBench()
        {
            m_Contacts.Release();
            m_Bench.Dispose();
        }

        private static ContactData Contact(int level)
        {
            return new ContactData { playerKey = "p-5", name = "Five", level = level, extra = 3 };
        }

        private T Open<T>(EnumUIType type, object data) where T : Component
        {
            T window = m_Bench.Open<T>(type, data);
            m_Bench.Frame();
            return window;
        }

        // The addressee: the record's key from the contact's actions, the
        // string itself from a message's sender button.
        [TestCase(true, "  a note ", "a note")]
        [TestCase(false, "hi", "hi")]
        public void TheNote_IsSentTrimmed_ToItsAddressee_AndTheWindowCloses(bool fromRecord, string typed, string sent)
        {
            object data = fromRecord ? (object)Contact(0) : "p-5";
            ContactNoteWindow note = Open<ContactNoteWindow>(ContactNoteWindow.WindowType, new[] { data });
            note.inputField.text = typed;
            m_Bench.Tap(note.sendButton);

            Notification request = m_Bench.Requests.Last(FeatureManager373.KeyTextRequest);
            Assert.AreEqual("p-5", request.GetParam(ContactData.PlayerKeyKey));
            Assert.AreEqual(sent, request.GetParam(FeatureManager373.TextParam));
            Assert.AreEqual(true, request.GetParam(Notification.WaitingKey));
            Assert.IsFalse(m_Bench.IsOpen(ContactNoteWindow.WindowType));
            Assert.AreEqual(0, TestLog.CountContaining(sent, 3), "the note itself is never logged");
        }

        // Blanks count as empty; a text the rule refuses keeps the window open.
        [TestCase("    ", "T30090")]
        [TestCase("\u3000\u00a0", "T30090")]
        [TestCase("a text far too long for the rule", "T30181")]
        public void ARefusedNote_StaysOpen(string typed, string tip)
        {
            ContactNoteWindow note = Open<ContactNoteWindow>(ContactNoteWindow.WindowType, new object[] { "p-5" });
            note.inputField.text = typed;
            m_Bench.Tap(note.sendButton);

            Assert.AreEqual(0, m_Bench.Requests.Sent.Count);
            Assert.IsTrue(m_Bench.IsOpen(ContactNoteWindow.WindowType));
            Assert.AreEqual(1, m_Bench.Tips.Count);
            StringAssert.StartsWith(tip, m_Bench.Tips[0]);
        }

        [Test]
        public void TheConfirmedRequest_WaitsForTheBox_AndClosesTheActions()
        {
            ContactActionWindow actions = Open<ContactActionWindow>(ContactActionWindow.WindowType,
                                                                    new object[] { Contact(0) });
            m_Bench.Tap(actions.confirmedButton);
            Assert.AreEqual(0, m_Bench.Requests.Sent.Count);
            Assert.AreEqual("T30150:Five", m_Bench.Boxes[0].Text);
            m_Bench.PressOk();

            Assert.AreEqual("p-5", m_Bench.Requests.Last(FeatureManager373.ConfirmedRequest).GetParam(ContactData.PlayerKeyKey));
            Assert.IsFalse(m_Bench.IsOpen(ContactActionWindow.WindowType));
        }

        [Test]
        public void TheActions_OpenTheNote_AndCloseThemselves()
        {
            ContactData contact = Contact(0);
            ContactActionWindow actions = Open<ContactActionWindow>(ContactActionWindow.WindowType, new object[] { contact });
            m_Bench.Tap(actions.noteButton);
            m_Bench.Frame();

            Assert.IsFalse(m_Bench.IsOpen(ContactActionWindow.WindowType));
            ContactNoteWindow note = UIManager.Instance.GetWindow<ContactNoteWindow>(ContactNoteWindow.WindowType);
            Assert.AreSame(contact, note.contact);
            Assert.AreEqual("p-5", note.targetKey);
        }

        // An empty message sends the greeting; the request carries its text.
        [TestCase("", ContactMessageWindow.DefaultText)]
        [TestCase(" join me ", "join me")]
        public void TheMessage_SendsAFriendRequestWithText(string typed, string sent)
        {
            m_Bench.Manager<FriendManager>();
            ContactMessageWindow window = Open<ContactMessageWindow>(ContactMessageWindow.WindowType,
                                                                     new object[] { Contact(0) });
            window.input.text = typed;
            m_Bench.Tap(window.sendButton);

            Notification request = m_Bench.Requests.Last(FriendKeys.FriendRequest);
            Assert.AreEqual("p-5", request.GetParam(FriendKeys.PlayerId));
            Assert.AreEqual(sent, request.GetParam(FriendKeys.Text));
            Assert.IsFalse(m_Bench.IsOpen(ContactMessageWindow.WindowType));
        }

        // Below level 5 the line-up is challenged, and its answer starts the
        // visit; from 5 on the tip says no.
        [TestCase(4, true)]
        [TestCase(5, false)]
        public void TheInformation_ChallengesOnlyBelowFive(int level, bool challenged)
        {
            m_Bench.Manager<RankingManager>();
            FeatureManager519 viewed = m_Bench.Manager<FeatureManager519>();
            HeroManager heroes = m_Bench.Manager<HeroManager>();
            m_Bench.Attribute(FeatureManager373.OwnValueAttribute, "880");
            ContactInfoWindow info = Open<ContactInfoWindow>(ContactInfoWindow.WindowType, new object[] { Contact(level) });
            Assert.AreEqual("3", info.extraLabel.text);
            Assert.AreEqual(level.ToString(), info.levelLabel.text);
            Assert.AreEqual("880", info.ownValueLabel.text);
            m_Bench.Tap(info.lineupButton);

            Notification request = m_Bench.Requests.Last(RankingTraffic.RankingOfRequest);
            Assert.AreEqual(challenged, request != null);
            Assert.IsNull(m_Bench.Requests.Last(RankingTraffic.ChallengeRequest), "no fight is reported before it is played");
            Assert.AreEqual(challenged ? 0 : 1, m_Bench.Tips.Count);
            if (!challenged)
                return;
            Assert.AreEqual("p-5", request.GetParam(RankingKeys.PlayerKey));
            m_Bench.Requests.Answer(request, new Dictionary<string, object>());
            m_Bench.Frame();
            Assert.AreEqual("p-5", m_Contacts.visitedKey);
            Assert.AreEqual("Five", viewed.NameText);
            Assert.AreEqual(ContactInfoWindow.VisitViewMode, heroes.entryMode);
            Assert.AreEqual(ContactInfoWindow.VisitScene, m_Bench.Main.SceneId);
        }

        // The two real parts: the fight against the visited line-up hands
        // its result to the contacts, which report it for the visited player
        // and give the battle its go-ahead once the report is answered.
        [Test]
        public void TheVisitsBattleResult_IsReportedByTheContacts()
        {
            m_Contacts.visitedKey = "p-5";
            Assert.IsNotNull(BattleModeHooks.LineupResult);
            WonLineupScene scene = new WonLineupScene();
            scene.Win();
            scene.HandOverResult();

            Notification request = m_Bench.Requests.Last(FeatureManager373.BattleResultRequest);
            Assert.AreEqual("p-5", request.GetParam(ContactData.PlayerKeyKey));
            Assert.AreEqual(true, request.GetParam(FeatureManager373.VictoryParam));

            // The report's answer is the fight's go-ahead: until it comes the
            // battle does not play.
            int goAheads = 0;
            NotificationHandler counted = delegate { goAheads++; };
            NotificationCenter.Instance.AddObserver(BattleNotices.GoAhead, counted);
            Assert.AreEqual(0, goAheads);
            NotificationCenter.Instance.NotifyObservers(
                new Notification(FeatureManager373.BattleResultRequest, null, new Dictionary<string, object>()));
            NotificationCenter.Instance.RemoveObserver(BattleNotices.GoAhead, counted);
            Assert.AreEqual(1, goAheads);

            m_Contacts.Release();
            Assert.IsNull(BattleModeHooks.LineupResult);
        }

        [Test]
        public void TheVisitBar_GoesBackToTheWindowItCameFrom_AndStopsItsEffect()
        {
            PlacementPrototype effect = m_Bench.Record<PlacementPrototype>(VisitBarWindow.BarEffect);
            effect.ObjectName = "Effects/Missing";
            VisitBarWindow bar = Open<VisitBarWindow>(VisitBarWindow.WindowType, new object[] { ContactsWindow.WindowType });
            Assert.AreEqual((int)ContactsWindow.WindowType, bar.returnType);
            int handle = bar.effectHandle;
            Assert.Contains(handle, EffectManager.Instance.runningEffects);
            m_Bench.Tap(bar.buttons[4]);
            m_Bench.Frame();

            Assert.AreEqual(VisitBarBase.CityScene, m_Bench.Main.SceneId);
            Assert.IsFalse(m_Bench.IsOpen(VisitBarWindow.WindowType));
            UIManager.Instance.DestroyAllWindows();
            Assert.IsFalse(EffectManager.Instance.runningEffects.Contains(handle));
        }

        [Test]
        public void TheLightBar_StartsNoEffect_AndItsMiddleButtonIsATip()
        {
            VisitBarLiteWindow bar = Open<VisitBarLiteWindow>(VisitBarLiteWindow.WindowType,
                                                              new object[] { ContactsWindow.WindowType });
            Assert.IsEmpty(EffectManager.Instance.runningEffects);
            m_Bench.Tap(bar.buttons[1]);
            Assert.AreEqual(new[] { "T" + VisitBarLiteWindow.UnavailableText }, m_Bench.Tips.ToArray());
        }
    }
}
