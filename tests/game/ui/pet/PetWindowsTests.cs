using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Pet
{
    // The pet collection (48), the pet skill window (50) and the shortcut
    // menu (62), from their described prefabs, over a running pet manager
    // with records read by the configuration loader.
    [TestFixture]
    public class PetWindowsTests
    {
        private const int Wolf = 990001;
        private const int Owl = 990002;
        private const int WolfFragments = 980001;
        private const int OwlFragments = 980002;
        private static readonly EnumUIType[] Shortcuts =
        {
            (EnumUIType)58, (EnumUIType)64, PetWindows.PetWindow, (EnumUIType)95, (EnumUIType)103, (EnumUIType)108,
        };

        private WindowBench m_Bench;
        private FeatureManager479 m_Manager;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            foreach (EnumUIType type in new[] { PetWindows.CollectionWindow, PetWindows.SkillWindow, PetWindows.ShortcutMenu })
                m_Bench.RegisterWindow(type);
            foreach (string part in new[] { PetWindows.SkillCellPath, PetWindows.ProgressCellPath, PetWindows.ShortcutButtonPath })
                m_Bench.RegisterPart(part);
            foreach (EnumUIType type in Shortcuts)
                m_Bench.RegisterRecording(type);
            m_Bench.Requests.Catch(PetWindows.PlaceRequest, PetWindows.SummonRequest);
            // The owl's record gives no star value: it has none.
            LoadTable("PetPrototype", "Id=\"" + Wolf + "\" Name=\"Wolf\" Star=\"2\"", "Id=\"" + Owl + "\" Name=\"Owl\"");
            LoadTable("PetFragmentPrototype",
                      "Id=\"" + WolfFragments + "\" Name=\"Wolf shards\" PetId=\"" + Wolf + "\" Star=\"3\" Target=\"10\"",
                      "Id=\"" + OwlFragments + "\" Name=\"Owl shards\" PetId=\"" + Owl + "\" Target=\"5\"");
            m_Manager = m_Bench.Manager<FeatureManager479>();
        }

        [TearDown]
        public void StopBench()
        {
            ManagerRegistry.Instance.RemoveAll();
            m_Bench.Dispose();
        }

        private static void LoadTable(string recordClass, params string[] records)
        {
            RecordTables.Install(SampleConfigSet.Table(recordClass, records));
        }

        private PetItemData Pet(long uid, int record, bool owned, int level)
        {
            PetItemData pet = new PetItemData { uid = uid, level = level, flagA = owned, configRef = record };
            pet.Init(record);
            m_Manager.UpdatePet(pet);
            return pet;
        }

        private void Fragments(int record, int count)
        {
            PetFragmentData fragment = new PetFragmentData();
            fragment.Init(record, count);
            m_Manager.UpdateFragment(fragment);
        }

        // A pet as the server's answers carry it.
        private static Dictionary<string, object> PetEntry(long uid, int record, bool owned, int place)
        {
            return new Dictionary<string, object>
            {
                { PetWindows.PetUidKey, WindowText.Number(uid) }, { "level", "1" }, { "exp", "0" }, { "grade", "1" },
                { "star", "0" }, { "power", "100" }, { ConfigAttributes.Id, WindowText.Number(record) },
                { "slot", WindowText.Number(place) }, { "locked", owned ? "1" : "0" },
            };
        }

        private static int Rows(GameObject panel)
        {
            return panel.GetComponentsInChildren<PetSkillCell>(true).Length +
                   panel.GetComponentsInChildren<PetProgressCell>(true).Length;
        }

        [Test]
        public void TheCollection_FillsItsRowsOverFrames_TheFirstFourSlidingInTogether()
        {
            for (int i = 0; i < 7; i++)
                Pet(100 + i, i % 2 == 0 ? Wolf : Owl, i < 2, i + 1);
            PetCollectionWindow window = m_Bench.Open<PetCollectionWindow>(PetWindows.CollectionWindow, null);

            int frames = 0;
            while (window.petCells.Count == 0 && frames++ < 3)
                m_Bench.Frame();
            Assert.AreEqual(5, window.petCells.Count, "rows 0-3 and the first later row in one frame");
            m_Bench.Frame();
            Assert.AreEqual(6, window.petCells.Count);
            m_Bench.Frame();
            Assert.AreEqual(7, window.petCells.Count);
            m_Bench.Frame();
            Assert.AreEqual(7, Rows(window.tab1Panel), "the fill ended with the list");

            for (int i = 0; i < 7; i++)
            {
                Transform row = window.petCells[i].transform;
                Assert.AreEqual(128.59f - 98f * i, row.localPosition.y, 0.001f, "row " + i);
                System.Collections.Hashtable tween = WindowBench.TweenOf(row.gameObject);
                Assert.AreEqual(i < 4, tween != null, "row " + i + " slides");
                if (tween != null)
                {
                    Assert.AreEqual(0.1f + 0.1f * i, (float)tween[Tweener.Key.Delay], 0.0001f);
                    Assert.AreEqual(0.5f, (float)tween[Tweener.Key.Duration], 0.0001f);
                }
                else
                    Assert.AreEqual(0f, row.localPosition.x, 0.001f);
            }
            Assert.AreEqual(PetCollectionWindow.CountPrefix + "2/7", window.countLabel.text);
            Assert.IsTrue(window.countLabel.gameObject.activeSelf);
        }

        // The current tab's button starts no second fill: its rows stay
        // those it made; the other tab fills its own panel and hides the count.
        [Test]
        public void TheTabs_SwitchPanels_AndTheCurrentOneDoesNotRefill()
        {
            Pet(1, Wolf, true, 3);
            Fragments(WolfFragments, 4);
            Fragments(OwlFragments, 5);
            PetCollectionWindow window = m_Bench.Open<PetCollectionWindow>(PetWindows.CollectionWindow, null);
            m_Bench.Frames(3);
            PetSkillCell first = window.petCells[0];

            m_Bench.Tap(window.tab1Button);
            m_Bench.Frames(3);
            Assert.AreSame(first, window.petCells[0]);
            Assert.AreEqual(1, Rows(window.tab1Panel));

            m_Bench.Tap(window.tab2Button);
            m_Bench.Frames(3);
            Assert.IsFalse(window.tab1Panel.activeSelf);
            Assert.IsTrue(window.tab2Panel.activeSelf);
            Assert.IsFalse(window.countLabel.gameObject.activeSelf);
            CollectionAssert.AreEqual(new[] { "Wolf shards 4/10", "Owl shards 5/5" },
                                      window.fragmentCells.ConvertAll(c => c.nameLabel.text + " " + c.progressLabel.text));
            PetProgressCell gathering = window.fragmentCells[0];
            PetProgressCell complete = window.fragmentCells[1];
            Assert.AreEqual(new[] { true, false, false, true },
                            new[] { gathering.inProgress.activeSelf, gathering.claimButton.activeSelf,
                                    complete.inProgress.activeSelf, complete.claimButton.activeSelf });
            Assert.AreEqual(new[] { true, true, true, true, false }, System.Array.ConvertAll(gathering.stars, s => s.activeSelf),
                            "star value 3");

            m_Bench.Tap(complete.claimButton);
            Notification sent = m_Bench.Requests.Last(PetWindows.SummonRequest);
            Assert.AreEqual(OwlFragments, sent.GetParam(PetWindows.FragmentIdKey));
            Assert.AreEqual(true, sent.GetParam(Notification.WaitingKey));
        }

        // A pet list change refills the open tab with the manager's pets.
        [Test]
        public void APetListChange_RefillsTheOpenTab()
        {
            Pet(1, Wolf, true, 3);
            PetCollectionWindow window = m_Bench.Open<PetCollectionWindow>(PetWindows.CollectionWindow, null);
            m_Bench.Frames(3);
            Pet(2, Owl, false, 1);
            NotificationCenter.Instance.PostNotification(FeatureManager479.PetsChanged, m_Manager, null);
            m_Bench.Frames(3);
            CollectionAssert.AreEqual(new[] { "Wolf", "Owl" }, window.petCells.ConvertAll(c => c.nameLabel.text));
            Assert.AreEqual(2, Rows(window.tab1Panel));
            Assert.AreEqual(PetCollectionWindow.CountPrefix + "1/2", window.countLabel.text);
        }

        // The summons' answer reaches the pet manager through the response
        // intake; its change refills the open fragments tab.
        [Test]
        public void ASummonsAnswer_UpdatesTheManager_AndTheTabRefills()
        {
            Fragments(OwlFragments, 5);
            PetCollectionWindow window = m_Bench.Open<PetCollectionWindow>(PetWindows.CollectionWindow, null);
            m_Bench.Tap(window.tab2Button);
            m_Bench.Frames(3);
            m_Bench.Tap(window.fragmentCells[0].claimButton);

            m_Bench.Requests.Answer(m_Bench.Requests.Last(PetWindows.SummonRequest), new Dictionary<string, object>
            {
                { FeatureManager479.PetKey, PetEntry(77, Owl, false, 0) },
                { FeatureManager479.FragmentKey, new Dictionary<string, object>
                    { { PetWindows.FragmentIdKey, WindowText.Number(OwlFragments) }, { "count", "0" } } },
            });
            m_Bench.Frames(3);

            Assert.AreEqual("Owl", m_Manager.GetPet(77).petConfig.Name);
            Assert.AreEqual(0, window.fragmentCells.Count, "the spent fragments are gone");
            Assert.AreEqual(0, Rows(window.tab2Panel));
        }

        // Putting a pet at a place: the answer's two pets reach the manager,
        // and the game returns to the pet window.
        [Test]
        public void APlaceAnswer_UpdatesBothPets_AndReturnsToThePetWindow()
        {
            Pet(11, Wolf, true, 4);
            Pet(12, Owl, false, 2);
            PetSkillWindow window = m_Bench.Open<PetSkillWindow>(PetWindows.SkillWindow, 2);
            m_Bench.Frame();
            m_Bench.Tap(window.cells[1].skillButton);

            m_Bench.Requests.Answer(m_Bench.Requests.Last(PetWindows.PlaceRequest), new Dictionary<string, object>
            {
                { FeatureManager479.PetKey, PetEntry(12, Owl, true, 2) },
                { FeatureManager479.SecondPetKey, PetEntry(11, Wolf, false, 0) },
            });
            m_Bench.Frames(2);

            Assert.AreEqual(new[] { true, false }, new[] { m_Manager.GetPet(12).flagA, m_Manager.GetPet(11).flagA });
            Assert.IsTrue(m_Bench.IsOpen(PetWindows.PetWindow));
            Assert.IsFalse(m_Bench.IsOpen(PetWindows.SkillWindow));
        }

        // Changes that come while a fill runs restart it: the rows are laid
        // once, not once per fill.
        [Test]
        public void ChangesDuringAFill_LeaveOneSetOfRows()
        {
            for (int i = 0; i < 7; i++)
                Pet(100 + i, Wolf, false, 1);
            PetCollectionWindow window = m_Bench.Open<PetCollectionWindow>(PetWindows.CollectionWindow, null);
            m_Bench.Frames(2);
            NotificationCenter.Instance.PostNotification(FeatureManager479.PetsChanged, m_Manager, null);
            m_Bench.Frame();
            NotificationCenter.Instance.PostNotification(FeatureManager479.PetsChanged, m_Manager, null);
            m_Bench.Frames(6);
            Assert.AreEqual(7, Rows(window.tab1Panel));
            Assert.AreEqual(7, window.petCells.Count);
        }

        [Test]
        public void TheBackButton_ReturnsToTheWindowTheCallerSet()
        {
            PetCollectionWindow window = m_Bench.Open<PetCollectionWindow>(PetWindows.CollectionWindow, null);
            m_Bench.Frame();
            m_Bench.Tap(window.backButton);
            Assert.IsTrue(m_Bench.IsOpen(PetWindows.PetWindow));
            Assert.IsFalse(m_Bench.IsOpen(PetWindows.CollectionWindow), "the others close");

            window = m_Bench.Open<PetCollectionWindow>(PetWindows.CollectionWindow, null);
            window.SetReturnWindow(103);
            m_Bench.Frame();
            m_Bench.Tap(window.backButton);
            Assert.IsTrue(m_Bench.IsOpen((EnumUIType)103));
        }

        [Test]
        public void TheSkillWindow_ListsThePets90Apart_WithThePlaceButtonOnUnownedOnes()
        {
            Pet(11, Wolf, true, 4);
            Pet(12, Owl, false, 2);
            Pet(5000000000L, Wolf, false, 1);
            PetSkillWindow window = m_Bench.Open<PetSkillWindow>(PetWindows.SkillWindow, new object[] { 3 });
            m_Bench.Frame();

            CollectionAssert.AreEqual(new[] { 150f, 60f, -30f }, window.cells.ConvertAll(c => c.transform.localPosition.y));
            CollectionAssert.AreEqual(new[] { false, true, true }, window.cells.ConvertAll(c => c.skillButton.activeSelf));
            CollectionAssert.AreEqual(new[] { "Wolf 4 2", "Owl 2 0", "Wolf 1 2" },
                                      window.cells.ConvertAll(c => c.nameLabel.text + " " + c.levelLabel.text + " " + c.starLabel.text));

            m_Bench.Tap(window.cells[2].skillButton);
            Notification sent = m_Bench.Requests.Last(PetWindows.PlaceRequest);
            Assert.AreEqual(new object[] { 5000000000L, 3, true },
                            new[] { sent.GetParam(PetWindows.PetUidKey), sent.GetParam(PetWindows.PlaceNumberKey),
                                    sent.GetParam(Notification.WaitingKey) });
        }

        // owned, mode -> skill button, second button, owned marker, third button
        [TestCase(false, PetSkillCell.CollectionMode, false, false, false, false)]
        [TestCase(false, PetSkillCell.SkillMode, true, false, false, false)]
        [TestCase(true, PetSkillCell.CollectionMode, false, true, true, true)]
        [TestCase(true, PetSkillCell.SkillMode, false, false, false, false)]
        public void ASkillCell_ShowsItsButtonsByOwnershipAndMode(bool owned, int mode, bool skill, bool second, bool marker,
                                                                  bool third)
        {
            PetSkillCell cell = m_Bench.Instantiate<PetSkillCell>(PetWindows.SkillCellPath);
            // Left as the row had them, where the mode does not decide.
            foreach (GameObject part in new[] { cell.secondButton, cell.ownedMarker, cell.thirdButton })
                part.SetActive(false);
            cell.Set(1, mode, Pet(7, Wolf, owned, 1));
            Assert.AreEqual(new[] { skill, second, marker, third },
                            new[] { cell.skillButton.activeSelf, cell.secondButton.activeSelf, cell.ownedMarker.activeSelf,
                                    cell.thirdButton.activeSelf });
        }

        [Test]
        public void AStarValueOfTwo_HidesStarsThreeAndFour_AndLeavesTheOthersAsTheRowHasThem()
        {
            PetSkillCell cell = m_Bench.Instantiate<PetSkillCell>(PetWindows.SkillCellPath);
            cell.starWidgets[1].SetActive(false);
            cell.Set(0, PetSkillCell.CollectionMode, Pet(7, Wolf, true, 1));
            Assert.AreEqual(new[] { true, false, true, false, false }, System.Array.ConvertAll(cell.starWidgets, s => s.activeSelf));
        }

        // A pet whose record is missing shows an empty name and no star;
        // a cell without a pet sends nothing.
        [Test]
        public void ACellWithoutRecords_ShowsItsFallbacks_AndSendsNothingWithoutAPet()
        {
            PetSkillCell cell = m_Bench.Instantiate<PetSkillCell>(PetWindows.SkillCellPath);
            cell.Set(2, PetSkillCell.SkillMode, Pet(9, 123, false, 6));
            Assert.AreEqual(new[] { "", "6", "0" }, new[] { cell.nameLabel.text, cell.levelLabel.text, cell.starLabel.text });
            Assert.AreEqual(new[] { true, false, false, false, false }, System.Array.ConvertAll(cell.starWidgets, s => s.activeSelf));

            PetSkillCell empty = m_Bench.Instantiate<PetSkillCell>(PetWindows.SkillCellPath);
            empty.SendSkillRequest();
            Assert.IsNull(m_Bench.Requests.Last(PetWindows.PlaceRequest));
        }

        // Building twice keeps the six entries and makes a second column at
        // the same places; a button opens its window in place of the others.
        [Test]
        public void TheShortcutMenu_BuildsSixButtons85Apart_AndOpensTheirWindows()
        {
            ShortcutMenuWindow menu = m_Bench.Open<ShortcutMenuWindow>(PetWindows.ShortcutMenu, null);
            m_Bench.Frame();
            menu.Build();

            Assert.AreEqual(6, menu.entries.Count);
            ShortcutButton[] buttons = menu.buttonParent.GetComponentsInChildren<ShortcutButton>(true);
            Assert.AreEqual(12, buttons.Length);
            for (int i = 0; i < buttons.Length; i++)
            {
                int k = i % 6;
                Assert.AreEqual((int)Shortcuts[k], buttons[i].windowType);
                Assert.AreEqual(163.72f - 85f * k, buttons[i].transform.localPosition.y, 0.001f);
                Assert.AreEqual(ShortcutMenuWindow.Entries[k].Value, buttons[i].label.text);
            }

            m_Bench.Tap(buttons[2].button);
            Assert.IsTrue(m_Bench.IsOpen(PetWindows.PetWindow));
            Assert.IsFalse(m_Bench.IsOpen(PetWindows.ShortcutMenu));
        }

        // The menu covers the screen: its Close is the way back, opening
        // nothing in its place.
        [Test]
        public void TheShortcutMenu_Close_LeavesTheMenuAndOpensNothing()
        {
            ShortcutMenuWindow menu = m_Bench.Open<ShortcutMenuWindow>(PetWindows.ShortcutMenu, null);
            m_Bench.Frame();

            m_Bench.Tap(menu.closeButton);
            m_Bench.Frame();

            Assert.IsFalse(m_Bench.IsOpen(PetWindows.ShortcutMenu));
            foreach (EnumUIType type in Shortcuts)
                Assert.IsFalse(m_Bench.IsOpen(type), type.ToString());
        }
    }
}
