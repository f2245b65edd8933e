using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Pet
{
    // The pet window (47) with its row of models and its four panels, from
    // its described prefabs over a running pet manager; the windows it opens
    // are recorded with their data.
    [TestFixture]
    public class PetWindowTests
    {
        private const int Wolf = 990101;
        private const int Owl = 990102;
        private const int Bite = 990201;
        private const int Claw = 990202;
        private const int Treat = 970001;

        private WindowBench m_Bench;
        private FeatureManager479 m_Manager;
        private int m_SlotCount;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.RegisterWindow(PetWindows.PetWindow);
            foreach (string part in new[] { PetWindows.LockedNodePath, PetWindows.RowOverlayPath, PetWindows.SkillInfoCellPath,
                                            ItemSlotView.PrefabPath })
                m_Bench.RegisterPart(part);
            foreach (string panel in PetWindows.PanelPaths)
                m_Bench.RegisterPart(panel);
            foreach (EnumUIType type in new[] { PetWindows.CollectionWindow, PetWindows.SkillWindow, PetWindows.DetailWindow })
                m_Bench.RegisterRecording(type);
            m_Bench.Requests.Catch(PetWindow.ActiveRequest, PetSkillPanel.GradeRequest, PetSkillPanel.UpdateRequest);
            PetPrototype wolf = m_Bench.Record<PetPrototype>(Wolf);
            wolf.Name = "Wolf";
            wolf.Star = 3;
            wolf.BonusLevel = 40;
            m_Bench.Record<PetPrototype>(Owl).Name = "Owl";
            m_Bench.Record<PetSkillPrototype>(Bite).Name = "Bite";
            m_Bench.Record<PetSkillPrototype>(Claw).Name = "Claw";
            foreach (int record in new[] { Wolf, Owl })
                m_Bench.Register(PetWindows.ModelPathPrefix + record, Model());
            m_SlotCount = FeatureManager479.SlotCount;
            m_Manager = m_Bench.Manager<FeatureManager479>();
            m_Manager.petLimit = 3;
        }

        [TearDown]
        public void StopBench()
        {
            FeatureManager479.SlotCount = m_SlotCount;
            ManagerRegistry.Instance.RemoveAll();
            m_Bench.Dispose();
        }

        private GameObject Model()
        {
            GameObject model = m_Bench.Build.Root("PetModel");
            model.AddComponent<BoxCollider>().size = new Vector3(1f, 2f, 1f);
            return model;
        }

        private PetItemData Pet(long uid, int record, bool owned, int place, int level)
        {
            PetItemData pet = new PetItemData { uid = uid, level = level, flagA = owned, valueE = place, configRef = record };
            pet.Init(record);
            m_Manager.UpdatePet(pet);
            return pet;
        }

        private static PetSkillItemData Skill(int record, bool closed, long owner)
        {
            PetSkillItemData skill = new PetSkillItemData();
            skill.Init(record, 1, 0, closed, false, owner);
            return skill;
        }

        private PetWindow Open()
        {
            PetWindow window = m_Bench.Open<PetWindow>(PetWindows.PetWindow, new object[0]);
            m_Bench.Frames(2);
            return window;
        }

        private static PetModelNode Node(PetWindow window, int number)
        {
            foreach (PetModelNode node in window.rowRoot.GetComponentsInChildren<PetModelNode>(true))
                if (node.petNumber == number)
                    return node;
            return null;
        }

        private static bool Shown(Component c)
        {
            return c != null && c.gameObject.activeSelf;
        }

        // Owned pets at the places they hold, the free places after them in
        // ascending order, open up to the manager's limit and locked beyond.
        [Test]
        public void TheRow_PutsOwnedPetsAtTheirPlaces_AndFreePlacesAfterThem()
        {
            Pet(7, Owl, true, 3, 2);
            Pet(8, Wolf, false, 0, 1);
            Pet(9, Wolf, true, 1, 4);
            PetWindow window = Open();

            Assert.AreEqual(5, window.nodes.Count);
            int[] numbers = { 3, 1, 2, 4, 5 };
            bool[] locked = { false, false, false, true, true };
            for (int i = 0; i < numbers.Length; i++)
            {
                PetModelNode node = window.nodes[i].GetComponent<PetModelNode>();
                Assert.AreEqual(numbers[i], node.petNumber, "node " + i);
                Assert.AreEqual(locked[i], node.locked, "node " + i);
                Assert.AreEqual(PetWindow.Place(numbers[i]), node.transform.localPosition, "node " + i);
                Assert.AreEqual(i < 2, node.pet != null, "node " + i);
            }
            Assert.AreEqual((numbers[0] - 1) * 300f, window.nodes[0].transform.localPosition.x);
            Assert.AreEqual(-0.5f, window.nodes[0].transform.localPosition.z);
            BoxCollider box = window.nodes[0].GetComponent<BoxCollider>();
            Assert.AreEqual(new Vector3(1.42f, 2f, 1f), box.size);
            Assert.IsTrue(Node(window, 4).marker.secondChild.activeSelf, "a locked place shows its lock");
            Assert.IsFalse(Node(window, 2).marker.secondChild.activeSelf);

            // Index 0 is place 1: the wolf, owned, not taken along.
            Assert.AreEqual("Wolf", window.nameLabel.text);
            Assert.IsTrue(window.requestButton.activeSelf);
            Assert.IsFalse(window.stateMarker.activeSelf);
            Assert.IsTrue(Shown(window.mainPanel));
            Assert.IsFalse(Shown(window.levelPanel) || Shown(window.skillPanel) || Shown(window.backPanel));
        }

        [Test]
        public void WithoutPets_EveryPlaceIsANode_AndNoPanelShows()
        {
            PetWindow window = Open();

            Assert.AreEqual(5, window.nodes.Count);
            Assert.IsTrue(window.nodes.TrueForAll(n => n.GetComponent<PetModelNode>().pet == null));
            Assert.IsNull(window.mainPanel, "no pet: the panels are not made");
            Assert.IsFalse(window.nameLabel.gameObject.activeSelf || window.requestButton.activeSelf || window.stateMarker.activeSelf);
        }

        // A drag of 1 or less moves nothing and is no drag; a tap after a
        // drag is swallowed once; the release steps the index and moves the row.
        [Test]
        public void DraggingTheRow_StepsTheIndex_AndATapAfterADragIsSwallowedOnce()
        {
            Pet(9, Wolf, true, 1, 4);
            PetWindow window = Open();
            PetModelNode wolf = Node(window, 1);

            // The touch scale applies first: these are exactly -1 and 1.
            float scale = CarouselAccess.DragScale();
            m_Bench.Drag(wolf.gameObject, new Vector2(-1f / scale, 0f));
            m_Bench.Drag(wolf.gameObject, new Vector2(1f / scale, 0f));
            Assert.IsFalse(wolf.dragged);
            Assert.AreEqual(0f, window.rowRoot.transform.localPosition.x);

            m_Bench.Drag(wolf.gameObject, new Vector2(-40f, 0f));
            Assert.AreEqual(-40f * scale, window.rowRoot.transform.localPosition.x, 0.001f);
            m_Bench.Press(wolf.gameObject, false);
            Assert.AreEqual(1, PetWindow.currentIndex);
            System.Collections.Hashtable tween = WindowBench.TweenOf(window.rowRoot.gameObject);
            Assert.IsNotNull(tween);
            Assert.AreEqual(new Vector3(-300f, 0f, 0f), (Vector3)tween[Tweener.Key.Position]);

            m_Bench.Tap(wolf.gameObject);
            Assert.IsFalse(m_Bench.IsOpen(PetWindows.DetailWindow), "the tap that ends a drag is no tap");
            m_Bench.Tap(wolf.gameObject);
            Assert.IsTrue(m_Bench.IsOpen(PetWindows.DetailWindow));
            Assert.AreSame(wolf.pet, ((object[])m_Bench.Opened(PetWindows.DetailWindow))[0]);
        }

        // The place of a pet without a model is a node that still holds it.
        [Test]
        public void APetWithoutAModel_KeepsItsPlace_AndOpensItsDetail()
        {
            const int Bat = 990103;
            m_Bench.Record<PetPrototype>(Bat).Name = "Bat";
            PetItemData bat = Pet(5, Bat, true, 2, 1);
            PetWindow window = Open();

            PetModelNode node = Node(window, 2);
            Assert.AreSame(bat, node.pet);
            Assert.IsFalse(node.locked);
            Assert.AreEqual(PetWindow.Place(2), node.transform.localPosition);
            Assert.AreEqual(5, window.nodes.Count, "no second node for its number");
            m_Bench.Tap(node.gameObject);
            Assert.AreSame(bat, ((object[])m_Bench.Opened(PetWindows.DetailWindow))[0]);
        }

        [Test]
        public void TappingAFreePlace_OpensThePetsForIt_AndALockedOneNothing()
        {
            Pet(9, Wolf, true, 1, 4);
            PetWindow window = Open();

            m_Bench.Tap(Node(window, 4).gameObject);
            Assert.IsFalse(m_Bench.IsOpen(PetWindows.SkillWindow));
            m_Bench.Tap(Node(window, 2).gameObject);
            CollectionAssert.AreEqual(new object[] { 2, (int)PetWindows.PetWindow }, (object[])m_Bench.Opened(PetWindows.SkillWindow));
            Assert.IsFalse(m_Bench.IsOpen(PetWindows.PetWindow), "it opens closing the others");
        }

        // The arrows stay within the row but move it anyway; a move that
        // lands on another pet shows it with its main panel.
        [Test]
        public void TheArrows_StayInTheRow_AndArrivingAtAnotherPetShowsIt()
        {
            FeatureManager479.SlotCount = 2;
            Pet(9, Wolf, true, 1, 4);
            PetItemData owl = Pet(7, Owl, true, 2, 2);
            owl.active = true;
            PetWindow window = Open();

            m_Bench.Tap(window.previousButton);
            Assert.AreEqual(0, PetWindow.currentIndex);
            Assert.AreEqual(Vector3.zero, (Vector3)WindowBench.TweenOf(window.rowRoot.gameObject)[Tweener.Key.Position]);
            m_Bench.Wait(0.6f);

            window.SelectPanel(PetWindow.SkillPanel);
            m_Bench.Tap(window.nextButton);
            m_Bench.Tap(window.nextButton);
            Assert.AreEqual(1, PetWindow.currentIndex);
            m_Bench.Wait(0.6f);
            Assert.AreEqual(-300f, window.rowRoot.transform.localPosition.x, 0.01f);
            Assert.AreEqual("Owl", window.nameLabel.text);
            Assert.IsTrue(window.stateMarker.activeSelf, "a pet taken along shows the mark");
            Assert.IsFalse(window.requestButton.activeSelf);
            Assert.AreEqual(PetWindow.MainPanel, window.currentPanel);
            Assert.IsTrue(Shown(window.mainPanel) && !Shown(window.skillPanel));
        }

        [Test]
        public void SelectPanel_ShowsOnePanel_AndTheCurrentIndexDoesNothing()
        {
            Pet(9, Wolf, true, 1, 4);
            PetWindow window = Open();

            m_Bench.Tap(window.mainPanel.skillPanelButton);
            Assert.AreEqual(new[] { false, false, true, false }, System.Array.ConvertAll(window.Panels(), p => Shown(p)));
            window.levelPanel.gameObject.SetActive(true);
            window.SelectPanel(PetWindow.SkillPanel);
            Assert.IsTrue(Shown(window.levelPanel), "the current index changes nothing");
            m_Bench.Tap(window.skillPanel.backButton);
            Assert.AreEqual(new[] { true, false, false, false }, System.Array.ConvertAll(window.Panels(), p => Shown(p)));
            m_Bench.Tap(window.mainPanel.backPanelButton);
            Assert.IsTrue(Shown(window.backPanel));
            Assert.AreSame(window.CurrentPet(), window.backPanel.pet);
            m_Bench.Tap(window.backPanel.backButton);
            Assert.AreEqual(PetWindow.MainPanel, window.currentPanel);
        }

        // The maximum is the factor times the level squared; level 0 gives an
        // empty bar, not a division by zero. Feeding items line up from the left.
        [TestCase(4, 30, "30/48", 0.625f)]
        [TestCase(0, 5, "5/0", 0f)]
        public void TheLevelPanel_ShowsExperienceTowardsTheMaximum(int level, int exp, string text, float fill)
        {
            BagManager bag = m_Bench.Manager<BagManager>();
            m_Bench.Text(PetLevelPanel.CaptionText, "Feeds");
            for (int i = 0; i < 2; i++)
            {
                PropsPrototype record = m_Bench.Record<PropsPrototype>(Treat + i);
                record.UseItems = new Dictionary<int, int> { { PetLevelPanel.FeedEffect, 1 } };
                record.IntAttributes = new Dictionary<int, int> { { 1, 25 + i } };
                bag.props[Treat + i] = new PropsItemData(i + 2, Treat + i);
            }
            m_Bench.Record<PropsPrototype>(Treat + 9);
            bag.props[Treat + 9] = new PropsItemData(1, Treat + 9);
            Pet(9, Wolf, true, 1, level).exp = exp;
            PetWindow window = Open();
            m_Bench.Tap(window.mainPanel.levelPanelButton);

            PetLevelPanel panel = window.levelPanel;
            Assert.AreEqual(WindowText.Number(level), panel.levelLabel.text);
            Assert.AreEqual(text, panel.experienceLabel.text);
            Assert.AreEqual(fill, panel.experienceSlider.sliderValue, 0.0001f);
            Assert.AreEqual(2, panel.itemCells.Count);
            for (int i = 0; i < 2; i++)
            {
                Assert.AreEqual(-100.3f + 50f * i, panel.itemCells[i].transform.localPosition.x, 0.001f);
                ItemSlotView view = panel.itemCells[i].GetComponent<ItemSlotView>();
                Assert.AreEqual(Treat + i, view.itemId);
                Assert.AreEqual("[Feeds] +" + (25 + i), view.nameLabel.text);
            }
        }

        // Cell i sits at column i mod 4 and row i div 3, so cells 3 and 4
        // share a row; a closed skill shows only its closed mark.
        [Test]
        public void TheSkillPanel_LaysOutTheSkills_AndAClosedOneShowsOnlyItsMark()
        {
            PetItemData wolf = Pet(9, Wolf, true, 1, 4);
            wolf.grade = 6;
            for (int i = 0; i < 6; i++)
                wolf.skills.Add(Skill(i % 2 == 0 ? Bite : Claw, i == 5, wolf.uid));
            PetWindow window = Open();
            PetSkillPanel panel = window.skillPanel;

            CollectionAssert.AreEqual(new[] { "3", "40", "6" }, new[] { panel.firstLabel.text, panel.secondLabel.text, panel.thirdLabel.text });
            float[,] places = { { -240f, -10f }, { -80f, -10f }, { 80f, -10f }, { 240f, -100f },
                                { -240f, -100f }, { -80f, -100f } };
            Assert.AreEqual(6, panel.cells.Count);
            for (int i = 0; i < 6; i++)
            {
                Vector3 at = panel.cells[i].transform.localPosition;
                Assert.AreEqual(places[i, 0], at.x, 0.001f, "cell " + i);
                Assert.AreEqual(places[i, 1], at.y, 0.001f, "cell " + i);
            }
            Assert.IsTrue(panel.cells[4].normalWidget.activeSelf);
            Assert.AreEqual("Bite", panel.cells[4].nameLabel.text);
            PetSkillInfoCell closed = panel.cells[5];
            Assert.IsTrue(closed.closedWidget.activeSelf);
            Assert.IsFalse(closed.normalWidget.activeSelf || closed.nameLabel.gameObject.activeSelf);
        }

        // The request goes out with the pet's id; its answer, through the
        // manager, refreshes the window.
        [Test]
        public void TakingAPetAlong_SendsItsId_AndTheAnswerShowsTheMark()
        {
            Pet(9, Wolf, true, 1, 4);
            PetWindow window = Open();

            m_Bench.Tap(window.requestButton);
            Notification sent = m_Bench.Requests.Last(PetWindow.ActiveRequest);
            Assert.AreEqual(9L, sent.GetParam(PetWindows.PetUidKey));
            Assert.AreEqual(true, sent.GetParam(Notification.WaitingKey));
            m_Bench.Requests.Answer(sent, new Dictionary<string, object> { { FeatureManager479.ActivatedKey, "9" } });
            m_Bench.Frame();
            Assert.IsTrue(window.stateMarker.activeSelf);
            Assert.IsFalse(window.requestButton.activeSelf);
        }

        // An updated pet goes to the panel on show: here the skill panel,
        // whose grade request the manager answered.
        [Test]
        public void AGradeAnswer_ReachesTheShownPanel()
        {
            Pet(9, Wolf, true, 1, 4).grade = 1;
            PetWindow window = Open();
            m_Bench.Tap(window.mainPanel.skillPanelButton);

            m_Bench.Tap(window.skillPanel.gradeButton);
            Notification sent = m_Bench.Requests.Last(PetSkillPanel.GradeRequest);
            Assert.AreEqual(9L, sent.GetParam(PetWindows.PetUidKey));
            m_Bench.Requests.Answer(sent, new Dictionary<string, object> { { PetWindows.PetUidKey, "9" }, { PetWindows.GradeKey, "2" } });
            m_Bench.Frame();
            Assert.AreEqual("2", window.skillPanel.thirdLabel.text);
            Assert.IsTrue(Shown(window.skillPanel), "the panel stays");

            m_Bench.Tap(window.skillPanel.updateButton);
            Assert.AreEqual(1, m_Bench.Requests.Count(PetSkillPanel.UpdateRequest));
        }

        [Test]
        public void TheOverlay_LowersTheRow_AndItsCloseButtonPutsItBack()
        {
            Pet(9, Wolf, true, 1, 4);
            PetWindow window = Open();

            m_Bench.Tap(window.overlayButton);
            Assert.AreEqual(new Vector3(0f, -500f, 0f), window.rowRoot.transform.localPosition);
            PetRowOverlay overlay = window.overlay;
            m_Bench.Frame();
            m_Bench.Tap(overlay.closeButton);
            Assert.AreEqual(Vector3.zero, window.rowRoot.transform.localPosition);
            Assert.IsFalse(overlay.gameObject.activeSelf);
            m_Bench.Tap(window.overlayButton);
            Assert.AreSame(overlay, window.overlay, "made once");
            Assert.IsTrue(overlay.gameObject.activeSelf);
        }

        [Test]
        public void TheCollectionButton_OpensTheCollectionClosingThePetWindow()
        {
            PetWindow window = Open();
            m_Bench.Tap(window.collectionButton);
            Assert.IsTrue(m_Bench.IsOpen(PetWindows.CollectionWindow));
            Assert.IsFalse(m_Bench.IsOpen(PetWindows.PetWindow));
        }
    }
}
