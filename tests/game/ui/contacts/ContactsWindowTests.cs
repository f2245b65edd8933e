using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Contacts
{
    // The contacts window over the real contacts manager: its answers fill
    // the lists, the tabs page through them, and the buttons check the
    // contact limit and the player's own key before they send or open.
    [TestFixture]
    public class ContactsWindowTests
    {
        private WindowBench m_Bench;
        private FeatureManager373 m_Contacts;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Texts(ContactsWindow.NoNextPageText, ContactsWindow.NoMoreText, ContactsWindow.EmptySearchText,
                          ContactEntryView.LimitReachedText, ContactEntryView.MessageToSelfText);
            m_Bench.Requests.Catch(FeatureManager373.ListRequest, FeatureManager373.SecondListRequest,
                                   FeatureManager373.LimitedRequest, FeatureManager373.SearchRequest,
                                   FeatureManager373.IdRequest, FeatureManager373.KeyRequest);
            m_Bench.RegisterWindow(ContactsWindow.WindowType);
            m_Bench.RegisterPart(ContactsWindow.EntryPath);
            m_Bench.RegisterPart(ContactsWindow.MorePath);
            m_Bench.RegisterRecording(ContactActionWindow.WindowType);
            m_Bench.RegisterRecording(ContactMessageWindow.WindowType);
            m_Bench.Attribute(ContactEntryView.ContactCountAttribute, "3");
            m_Bench.Attribute(ContactEntryView.ContactLimitAttribute, "50");
            LoginData.Instance.SaveAccount("me", null);
            m_Contacts = m_Bench.Manager<FeatureManager373>();
        }

        [TearDown]
        public void StopBench()
        {
            m_Contacts.Release();
            m_Bench.Dispose();
        }

        private static List<object> Players(string prefix, int count, int relation)
        {
            List<object> list = new List<object>();
            for (int i = 0; i < count; i++)
            {
                list.Add(new Dictionary<string, object>
                {
                    { ContactData.PlayerKeyKey, prefix + i }, { ContactData.NameKey, "Name" + i },
                    { ContactData.RelationKey, relation.ToString() }, { ContactData.IdKey, 100 + i },
                });
            }
            return list;
        }

        private ContactsWindow Open(int firstCount)
        {
            ContactsWindow window = m_Bench.Open<ContactsWindow>(ContactsWindow.WindowType, new object[0]);
            m_Bench.Frame();
            m_Bench.Requests.Answer(m_Bench.Requests.Last(FeatureManager373.ListRequest), new Dictionary<string, object>
            {
                { FeatureManager373.FirstListKey, Players("c", firstCount, 0) },
                { FeatureManager373.CountAKey, "7" }, { FeatureManager373.CountBKey, "2" },
                { FeatureManager373.ThirdListKey, Players("r", 2, 2) },
            });
            m_Bench.Frame();
            return window;
        }

        private static List<ContactEntryView> Entries(ContactsWindow window, int tab)
        {
            List<ContactEntryView> shown = new List<ContactEntryView>();
            Transform content = window.contents[tab].transform;
            for (int i = 0; i < content.childCount; i++)
            {
                ContactEntryView view = content.GetChild(i).GetComponent<ContactEntryView>();
                if (view.gameObject.activeSelf && view.contact != null)
                    shown.Add(view);
            }
            return shown;
        }

        private static ContactEntryView MoreRow(ContactsWindow window)
        {
            foreach (ContactEntryView view in window.contents[0].GetComponentsInChildren<ContactEntryView>(true))
            {
                if (view.moreButton != null)
                    return view;
            }
            return null;
        }

        [Test]
        public void TheContactList_PagesByTen_ThroughItsMoreRow()
        {
            ContactsWindow window = Open(25);
            Assert.AreEqual(10, Entries(window, 0).Count);
            Assert.AreEqual("25", window.listSizeLabel.text);
            Assert.AreEqual("7", window.countALabel.text);
            ContactEntryView more = MoreRow(window);
            Assert.IsNotNull(more);
            float step = Entries(window, 0)[0].transform.localPosition.y - Entries(window, 0)[1].transform.localPosition.y;
            Assert.AreEqual(ContactsWindow.EntryStep, step, 1e-3f);

            m_Bench.Tap(more.moreButton);
            Assert.AreEqual(20, Entries(window, 0).Count);
            Assert.AreEqual(Entries(window, 0)[0].transform.localPosition.y - 19 * ContactsWindow.EntryStep,
                            Entries(window, 0)[19].transform.localPosition.y, 1e-3f, "a page continues below");
            m_Bench.Wait(0.3125f);
            m_Bench.Tap(MoreRow(window).moreButton);
            Assert.AreEqual(25, Entries(window, 0).Count);
            Assert.IsNull(MoreRow(window), "the last page has no more row");

            NotificationCenter.Instance.PostNotification(ContactEntryView.MoreNotification, null, null);
            Assert.AreEqual(new[] { "T" + ContactsWindow.NoMoreText }, m_Bench.Tips.ToArray());
        }

        [Test]
        public void TheSecondList_TurnsItsPagesInTenSlots()
        {
            ContactsWindow window = Open(1);
            m_Bench.Tap(window.tabToggles[1].gameObject);
            Assert.AreEqual(0, window.currentTab, "the tab waits for its list");
            m_Bench.Requests.Answer(m_Bench.Requests.Last(FeatureManager373.SecondListRequest),
                                    new Dictionary<string, object> { { FeatureManager373.SecondListKey, Players("s", 12, 2) } });
            m_Bench.Frame();

            Assert.AreEqual(1, window.currentTab);
            Assert.AreEqual(10, Entries(window, 1).Count);
            m_Bench.Tap(window.nextPageButton);
            List<ContactEntryView> second = Entries(window, 1);
            Assert.AreEqual(2, second.Count);
            Assert.AreEqual("s10", second[0].contact.playerKey);
            Assert.AreEqual(ContactPrefabs.SecondListSlots, window.contents[1].transform.childCount, "the slots stay");
            m_Bench.Wait(0.3125f);
            m_Bench.Tap(window.nextPageButton);
            Assert.AreEqual(new[] { "T" + ContactsWindow.NoNextPageText }, m_Bench.Tips.ToArray());
        }

        // At the limit neither the window's request nor an entry's add goes
        // out; below it both do.
        [TestCase("50", false)]
        [TestCase("49", true)]
        [TestCase("x", true)]
        public void TheContactLimit_GuardsBothButtons(string count, bool sent)
        {
            ContactsWindow window = Open(1);
            m_Bench.Attribute(ContactEntryView.ContactCountAttribute, count);
            // Taking every gift at once is the gifts' page's button.
            m_Bench.Tap(window.tabToggles[2].gameObject);
            Assert.AreEqual("2", window.countBLabel.text);
            m_Bench.Wait(0.3125f);
            m_Bench.Tap(window.limitedButton);
            m_Bench.Wait(0.3125f);
            ContactEntryView request = Entries(window, 2)[1];
            m_Bench.Tap(request.addButton);

            Assert.AreEqual(sent ? 1 : 0, m_Bench.Requests.Count(FeatureManager373.LimitedRequest));
            Assert.AreEqual(sent ? 1 : 0, m_Bench.Requests.Count(FeatureManager373.IdRequest));
            if (sent)
                Assert.AreEqual(101, m_Bench.Requests.Last(FeatureManager373.IdRequest).GetParam(ContactData.IdKey));
            Assert.AreEqual(sent ? 0 : 2, m_Bench.Tips.Count);
        }

        [TestCase("  Bob ", "Bob")]
        [TestCase("   ", null)]
        [TestCase("", null)]
        public void TheSearch_SendsTheTrimmedName(string typed, string sent)
        {
            ContactsWindow window = Open(1);
            window.searchInput.text = typed;
            m_Bench.Tap(window.searchButton);

            Notification request = m_Bench.Requests.Last(FeatureManager373.SearchRequest);
            Assert.AreEqual(sent, request != null ? request.GetParam(FeatureManager373.NameParam) : null);
            Assert.AreEqual(sent == null ? 1 : 0, m_Bench.Tips.Count);
        }

        // Writing to oneself is refused; another contact's message window opens
        // with the record.
        [TestCase("me", false)]
        [TestCase("c0", true)]
        public void TheMessageButton_RefusesThePlayersOwnKey(string key, bool opens)
        {
            ContactsWindow window = Open(0);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(FeatureManager373.ListRequest), new Dictionary<string, object>
            {
                { FeatureManager373.FirstListKey, new List<object> { new Dictionary<string, object>
                    { { ContactData.PlayerKeyKey, key }, { ContactData.RelationKey, 1 } } } },
            });
            m_Bench.Frame();
            m_Bench.Tap(Entries(window, 0)[0].messageButton);

            Assert.AreEqual(opens, m_Bench.IsOpen(ContactMessageWindow.WindowType));
            Assert.AreEqual(opens ? 0 : 1, m_Bench.Tips.Count);
        }

        // One contact changed: its entry shows the new values in place; the
        // more row, which shows no record, is passed over.
        [Test]
        public void AChangedContact_IsRedrawnInPlace()
        {
            ContactsWindow window = Open(12);
            ContactEntryView first = Entries(window, 0)[0];
            ContactData record = m_Contacts.firstList[0];
            record.name = "Renamed";
            record.relation = 1;
            NotificationCenter.Instance.PostNotification(FeatureManager373.ContactChanged, m_Contacts, record);

            Assert.AreEqual("Renamed", first.nameLabel.text);
            Assert.IsTrue(first.messageButton.activeSelf);
            Assert.IsFalse(first.infoButton.activeSelf);
            Assert.IsNotNull(MoreRow(window));
        }

        // What an entry offers by its relation and flags.
        [TestCase(0, 1, 1, "info flagA stateB")]
        [TestCase(0, 0, 0, "info flagAAlt third")]
        [TestCase(1, 1, 1, "message")]
        [TestCase(2, 1, 1, "add time")]
        public void AnEntry_ShowsTheButtonsOfItsRelation(int relation, int flagA, int flagB, string shown)
        {
            ContactEntryView view = m_Bench.Instantiate<ContactEntryView>(ContactsWindow.EntryPath);
            view.SetData(new ContactData { playerKey = "p", name = "[ff0000]N", relation = relation, flagA = flagA,
                                           flagB = flagB });
            Dictionary<string, GameObject> parts = new Dictionary<string, GameObject>
            {
                { "info", view.infoButton }, { "add", view.addButton }, { "third", view.thirdButton },
                { "message", view.messageButton }, { "time", view.timeLabel.gameObject }, { "flagA", view.flagAMark },
                { "flagAAlt", view.flagAAltMark }, { "stateB", view.stateBMark },
            };
            List<string> active = new List<string>();
            foreach (KeyValuePair<string, GameObject> part in parts)
            {
                if (part.Value.activeSelf)
                    active.Add(part.Key);
            }
            CollectionAssert.AreEquivalent(shown.Split(' '), active);
            Assert.IsFalse(view.nameLabel.interpretCodes);
        }
    }
}
