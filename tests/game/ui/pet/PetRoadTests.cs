using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Pet
{
    // The pet windows against the loopback game server the player plays
    // with: the player data's pets, a summons from the collection and a pet
    // placed from the skill window, through the request commands and the
    // response intake to the pet manager.
    [TestFixture]
    public class PetRoadTests
    {
        private WindowBench m_Bench;
        private NetworkTestScope m_Net;
        private FeatureManager479 m_Manager;

        [SetUp]
        public void StartTheGame()
        {
            m_Bench = new WindowBench();
            m_Net = new NetworkTestScope(m_Bench.MainScope);
            foreach (SampleGameContent.Command command in SampleGameContent.Commands())
            {
                if (command.name == PetWindows.SummonRequest || command.name == PetWindows.PlaceRequest ||
                    command.name == PetWindow.ActiveRequest)
                    m_Net.AddCommand(command.name, "code=\"" + command.code + "\" address=\"" + command.address + "\"");
            }
            foreach (EnumUIType type in new[] { PetWindows.CollectionWindow, PetWindows.SkillWindow, PetWindows.PetWindow })
                m_Bench.RegisterWindow(type);
            foreach (string part in new[] { PetWindows.SkillCellPath, PetWindows.ProgressCellPath, PetWindows.LockedNodePath,
                                            PetWindows.SkillInfoCellPath, ItemSlotView.PrefabPath })
                m_Bench.RegisterPart(part);
            foreach (string panel in PetWindows.PanelPaths)
                m_Bench.RegisterPart(panel);
            // The sample data's pet tables, through the configuration loader,
            // and its pets' models.
            RecordTables.Install(SampleGameContent.PetTableText());
            RecordTables.Install(SampleGameContent.PetFragmentTableText());
            RecordTables.Install(SampleGameContent.PetSkillTableText());
            RecordTables.Install(SampleGameContent.PetTraitTableText());
            RecordTables.Install(SampleGameContent.PetTalentTableText());
            for (int i = 0; i < SampleGameContent.PetNames.Length; i++)
            {
                int record = SampleGameContent.FirstPetRecord + i;
                m_Bench.Register(PetWindows.ModelPathPrefix + record,
                                 SampleUnitModel.PetModel(m_Bench.Build, "Pet" + record, SampleUnitModel.BodyColours[i]));
            }
            LoopbackPets.Reset();
            m_Manager = m_Bench.Manager<FeatureManager479>();
            m_Manager.ApplyLoginData(new Dictionary<string, object> { { FeatureManager479.SectionKey, LoopbackPets.LoginSection() } });
        }

        [TearDown]
        public void StopTheGame()
        {
            m_Net.Dispose();
            m_Bench.Dispose();
            ManagerRegistry.Instance.RemoveAll();
            LoopbackPets.Reset();
        }

        [Test]
        public void ASummons_BringsTheNewPet_AndASecondIsRefused()
        {
            PetCollectionWindow window = m_Bench.Open<PetCollectionWindow>(PetWindows.CollectionWindow, null);
            m_Bench.Frames(3);
            Assert.AreEqual(PetCollectionWindow.CountPrefix + "1/2", window.countLabel.text);
            m_Bench.Tap(window.tab2Button);
            m_Bench.Frames(3);
            m_Bench.Tap(window.fragmentCells[0].claimButton);
            m_Net.FramesUntilHandled(1);
            m_Bench.Frames(3);

            CollectionAssert.IsEmpty(m_Net.server.Violations);
            CollectionAssert.AreEqual(SampleGameContent.PetNames, m_Manager.GetPets().ConvertAll(p => p.petConfig.Name));
            Assert.AreEqual(3, PetSkillCell.StarValue(m_Manager.GetPets()[2]));
            Assert.AreEqual(0, m_Manager.fragments.Count, "the spent fragments are gone");
            Assert.AreEqual(0, window.fragmentCells.Count);

            m_Bench.Tap(window.tab1Button);
            m_Bench.Frames(3);
            Assert.AreEqual(3, window.petCells.Count);

            // A cell still showing the old count asks again: too few now.
            PetProgressCell stale = m_Bench.Instantiate<PetProgressCell>(PetWindows.ProgressCellPath);
            PetFragmentData spent = new PetFragmentData();
            spent.Init(SampleGameContent.FirstPetFragmentRecord, SampleGameContent.PetFragmentsNeeded);
            stale.SetData(spent);
            m_Bench.Tap(stale.claimButton);
            m_Net.FramesUntilHandled(2);
            Assert.AreEqual(1, m_Net.requestFailed);
            Assert.AreEqual(3, m_Manager.GetPets().Count);
        }

        // The player data's pets in the row, the first pet's second skill
        // still closed, and the first pet taken along through the server.
        [Test]
        public void ThePetWindow_ShowsThePlayersPets_AndTakingOneAlongIsAnswered()
        {
            PetWindow window = m_Bench.Open<PetWindow>(PetWindows.PetWindow, new object[0]);
            m_Bench.Frames(2);

            Assert.AreEqual(FeatureManager479.SlotCount, window.nodes.Count);
            Assert.AreEqual(1, window.nodes[0].GetComponent<PetModelNode>().petNumber);
            Assert.AreEqual(SampleGameContent.PetNames[0], window.nameLabel.text);
            List<PetSkillInfoCell> cells = window.skillPanel.cells;
            Assert.AreEqual(2, cells.Count);
            Assert.AreEqual(SampleGameContent.PetSkillNames[0], cells[0].nameLabel.text);
            Assert.IsTrue(cells[0].normalWidget.activeSelf);
            Assert.IsTrue(cells[1].closedWidget.activeSelf, "the closed skill");
            Assert.IsFalse(cells[1].normalWidget.activeSelf || cells[1].nameLabel.gameObject.activeSelf);

            m_Bench.Tap(window.requestButton);
            m_Net.FramesUntilHandled(1);
            m_Bench.Frames(2);
            CollectionAssert.IsEmpty(m_Net.server.Violations);
            Assert.IsTrue(m_Manager.GetPet(1).active);
            Assert.IsTrue(window.stateMarker.activeSelf);
            Assert.IsFalse(window.requestButton.activeSelf);
        }

        // From the hub's shortcut entry through the shortcut menu to the pet
        // window with the first pet's sample model in the row, and from its
        // model to its detail with the sample trait and talent.
        [Test]
        public void TheHubsShortcutMenu_LeadsToThePets_AndAPetsDetail()
        {
            m_Bench.RegisterWindow(MainCityWindow.WindowType);
            m_Bench.RegisterPart(MainCityWindow.TopStripPath);
            m_Bench.RegisterWindow(PetWindows.ShortcutMenu);
            m_Bench.RegisterWindow(PetWindows.DetailWindow);
            foreach (string part in new[] { PetWindows.ShortcutButtonPath, PetWindows.TextCellPath, PetWindows.TextRowCellPath,
                                            PetWindows.RowOverlayPath })
                m_Bench.RegisterPart(part);
            UIManager.Instance.OpenWindows(false, new[] { MainCityWindow.WindowType }, new object[0]);
            MainCityWindow hub = UIManager.Instance.GetWindow<MainCityWindow>(MainCityWindow.WindowType);
            m_Bench.Frame();
            // The hub holds the input for a moment after it opens.
            m_Bench.Wait(0.3125f);

            m_Bench.Tap(hub.shortcutMenuButton);
            m_Bench.Frame();
            ShortcutMenuWindow menu = UIManager.Instance.GetWindow<ShortcutMenuWindow>(PetWindows.ShortcutMenu);
            Assert.IsNotNull(menu, "the hub opened the shortcut menu");
            ShortcutButton pets = System.Array.Find(menu.buttonParent.GetComponentsInChildren<ShortcutButton>(true),
                                                    b => b.windowType == (int)PetWindows.PetWindow);
            m_Bench.Tap(pets.button);
            m_Bench.Frames(2);

            PetWindow window = UIManager.Instance.GetWindow<PetWindow>(PetWindows.PetWindow);
            Assert.IsNotNull(window, "the menu opened the pets");
            Assert.IsFalse(m_Bench.IsOpen(PetWindows.ShortcutMenu));
            GameObject first = window.nodes[0];
            StringAssert.StartsWith("Pet" + SampleGameContent.FirstPetRecord, first.name,
                                    "the first pet's sample model in its place");

            m_Bench.Tap(first);
            m_Bench.Frame();
            PetDetailWindow detail = UIManager.Instance.GetWindow<PetDetailWindow>(PetWindows.DetailWindow);
            Assert.IsNotNull(detail);
            PetTextCell trait = detail.section1Container.GetComponentInChildren<PetTextCell>();
            Assert.AreEqual(new[] { SampleGameContent.PetTraitNames[0], SampleGameContent.PetTraitTexts[0] },
                            new[] { trait.nameLabel.text, trait.descriptionLabel.text });
            PetTextRowCell[] talents = detail.section2Container.GetComponentsInChildren<PetTextRowCell>();
            Assert.AreEqual(1, talents.Length, "a one-star pet has one talent");
            Assert.AreEqual(SampleGameContent.PetTalentNames[0], talents[0].nameLabel.text);
        }

        [Test]
        public void PlacingAPet_OwnsItThere_FreesTheOneThatHeldThePlace_AndReturnsToThePetWindow()
        {
            PetSkillWindow window = m_Bench.Open<PetSkillWindow>(PetWindows.SkillWindow, new object[] { 1 });
            m_Bench.Frame();
            Assert.AreEqual(new[] { false, true }, window.cells.ConvertAll(c => c.skillButton.activeSelf).ToArray());
            m_Bench.Tap(window.cells[1].skillButton);
            m_Net.FramesUntilHandled(1);
            m_Bench.Frames(2);

            Assert.AreEqual(new[] { false, true }, new[] { m_Manager.GetPet(1).flagA, m_Manager.GetPet(2).flagA });
            Assert.AreEqual(1, m_Manager.GetPet(2).valueE, "the place");
            Assert.IsTrue(m_Bench.IsOpen(PetWindows.PetWindow));
        }
    }
}
