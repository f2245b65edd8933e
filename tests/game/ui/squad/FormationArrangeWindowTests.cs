using System.Collections.Generic;
using GameTests.UI.Heroes;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Squad
{
    // The formation arrangement (type 10) from its described prefab: the
    // models and labels of the formation, dragging a hero's slot, the move
    // request and its answer through the game's response intake.
    [TestFixture]
    public class FormationArrangeWindowTests
    {
        private const int Knight = 10091001;
        private const int Archer = 10091002;
        private const int LeadRecord = 10091003;
        private const float Slide = 0.5f;

        private WindowBench m_Bench;
        private HeroWorld m_World;
        private GameObject m_Template;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new HeroWorld(m_Bench);
            m_Template = m_Bench.RegisterWindow(FormationArrangeWindow.WindowType);
            m_Bench.RegisterRecording(EnumUIType.NetWaiting);
            m_Bench.Requests.Catch(SquadWindowKeys.FormationMoveRequest);
            m_Bench.Posted.Watch(SquadWindowKeys.PanelRestoreNotification, UIManager.WindowsClosed);
            m_World.Record(Knight, 3, 10, ConfigAttributes.DisplayScale, "2,4,1");
            m_World.Record(Archer, 5, 10);
            m_World.Record(LeadRecord, 2, 10);
            m_World.Hero(5, Knight, 12, 2);
            m_World.Hero(6, Archer, 30, 4);
            m_World.Hero(BaseItemData.FirstLeadId, LeadRecord, 40, 1);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private void Formation(params long[] ids)
        {
            List<object> list = new List<object>();
            foreach (long id in ids)
                list.Add(id);
            m_World.Lineup.ParseList(new Dictionary<string, object> { { FeatureManager517.LineupKey, list } });
        }

        private static Dictionary<string, object> Answer(params long[] ids)
        {
            List<object> list = new List<object>();
            foreach (long id in ids)
                list.Add(id);
            return new Dictionary<string, object>
            {
                { FeatureManager517.LineupSectionKey, new Dictionary<string, object> { { FeatureManager517.LineupKey, list } } },
            };
        }

        private FormationArrangeWindow Open()
        {
            FormationArrangeWindow window = m_Bench.Open<FormationArrangeWindow>(FormationArrangeWindow.WindowType,
                                                                                 new object[0]);
            m_Bench.Frame();
            return window;
        }

        private static Vector3 At(FormationArrangeWindow window, int slot)
        {
            return window.slots[slot].transform.localPosition;
        }

        // A press, a drag by the distance in UI units, and the release.
        private void DragBy(FormationArrangeWindow window, int slot, Vector2 distance)
        {
            GameObject target = window.slots[slot].gameObject;
            m_Bench.Press(target, true);
            m_Bench.Drag(target, distance / m_Bench.Main.uiScale);
            m_Bench.Press(target, false);
        }

        private void DragOnto(FormationArrangeWindow window, int slot, int position)
        {
            DragBy(window, slot, window.homePositions[position] - At(window, slot));
        }

        // ---- What it shows.

        [Test]
        public void EachPositionShowsItsHeroAndModel_AndTheModelsTurnOnceASecondLater()
        {
            Formation(5, 0, BaseItemData.FirstLeadId, 0, 0, 0);
            FormationArrangeWindow window = Open();

            Assert.AreEqual(new[] { true, false, true, false, false, false },
                            new List<Component>(window.infoGroups).ConvertAll(g => g.gameObject.activeSelf).ToArray());
            Assert.AreEqual("12", window.levelLabels[0].text);
            Assert.AreEqual("2", window.advanceLabels[0].text);
            Assert.AreEqual("G3Hero" + Knight, window.nameLabels[0].text);
            Assert.AreEqual(TextConst.gradeIcons[2], window.gradeSprites[0].spriteName);
            Assert.AreEqual(TextConst.gradeFrames[2], window.gradeFrames[0].spriteName);
            Assert.AreEqual("G2" + HeroWorld.PlayerName, window.nameLabels[2].text, "the lead hero is the player");

            GameObject model = window.slotModels[0];
            Assert.IsNotNull(model);
            Assert.IsNull(window.slotModels[1]);
            Assert.AreSame(window.slots[0].transform, model.transform.parent);
            Assert.AreEqual(8, model.layer);
            Assert.AreEqual(new Vector3(1f, 2f, 2f), model.transform.localScale, "half the record's x and y; z the new y");
            Assert.AreEqual(new Vector3(0f, -50f, -30f), model.transform.localPosition);

            m_Bench.Wait(0.875f);
            Assert.AreEqual(0f, model.transform.localEulerAngles.y, 0.01f, "the turn waits a second");
            m_Bench.Wait(5.5f);
            Assert.AreEqual(180f, model.transform.localEulerAngles.y, 0.01f);
        }

        // ---- Dragging.

        [Test]
        public void AShortDragSlidesBack_AndAnEmptySlotDoesNotMove()
        {
            Formation(5, 0, 0, 0, 0, 0);
            m_Bench.Main.uiScale = 0.5f;
            FormationArrangeWindow window = Open();
            Vector3 home = At(window, 0);

            m_Bench.Press(window.slots[0].gameObject, true);
            m_Bench.Drag(window.slots[0].gameObject, new Vector2(40f, 0f));
            Assert.AreEqual(home + new Vector3(20f, 0f, 0f), At(window, 0), "the touch's movement times the drag factor");
            m_Bench.Press(window.slots[0].gameObject, false);
            m_Bench.Wait(Slide + 0.0625f);

            Assert.AreEqual(home, At(window, 0));
            Assert.AreEqual(0, m_Bench.Requests.Count(SquadWindowKeys.FormationMoveRequest));

            Vector3 empty = At(window, 1);
            DragBy(window, 1, new Vector2(180f, 0f));
            Assert.AreEqual(empty, At(window, 1));
            Assert.AreEqual(0, m_Bench.Requests.Count(SquadWindowKeys.FormationMoveRequest));
        }

        // Where slot 0 is let go, from slot 1's home: the position it counts as dropped on.
        [TestCase(-33f, 0f, 1)]
        [TestCase(0f, -50f, 1)]
        [TestCase(32.9f, 49.9f, 1)]
        [TestCase(33f, 0f, -1)]
        [TestCase(0f, 50f, -1)]
        [TestCase(0f, -50.1f, -1)]
        public void TheDropBoxHoldsItsLeftAndBottomEdges_NotItsRightAndTop(float dx, float dy, int position)
        {
            Formation(5, 6, 0, 0, 0, 0);
            FormationArrangeWindow window = Open();

            window.slots[0].transform.localPosition = window.homePositions[1] + new Vector3(dx, dy, 0f);

            Assert.AreEqual(position, window.FindDropPosition(0, -1));
        }

        [Test]
        public void WhereDropBoxesOverlap_TheLowerPositionWins()
        {
            FormationArrangeWindow template = m_Template.GetComponent<FormationArrangeWindow>();
            Vector3 first = template.slots[0].transform.localPosition;
            template.slots[1].transform.localPosition = first + new Vector3(40f, 0f, 0f);
            Formation(5, 6, 0, 0, 0, 0);
            FormationArrangeWindow window = Open();

            window.slots[2].transform.localPosition = first + new Vector3(20f, 0f, 0f);

            Assert.AreEqual(0, window.FindDropPosition(2, -1));
        }

        // ---- Moving a hero.

        [Test]
        public void ADropOnAnotherPositionAsksTheServer_AndItsAnswerSwapsTheSlotsAndRefillsTheLabels()
        {
            Formation(5, 6, 0, 0, 0, 0);
            FormationArrangeWindow window = Open();
            Vector3 home0 = window.homePositions[0];
            Vector3 home2 = window.homePositions[2];

            DragOnto(window, 0, 2);

            Notification request = m_Bench.Requests.Last(SquadWindowKeys.FormationMoveRequest);
            Assert.IsNotNull(request);
            Assert.AreEqual(5L, request.GetParam(SquadWindowKeys.HeroIdKey));
            Assert.IsInstanceOf<long>(request.GetParam(SquadWindowKeys.HeroIdKey));
            Assert.AreEqual(2, request.GetParam(SquadWindowKeys.PositionKey));
            Assert.AreEqual(true, request.GetParam(Notification.WaitingKey));
            m_Bench.Wait(Slide + 0.0625f);
            Assert.AreEqual(home2, At(window, 0), "the slot waits where it was let go");

            m_Bench.Requests.Answer(request, Answer(0, 6, 5, 0, 0, 0));
            m_Bench.Frame();
            m_Bench.Wait(Slide + 0.0625f);

            Assert.AreEqual(new long[] { 0, 6, 5, 0, 0, 0 }, m_World.Lineup.GetLineup().ToArray());
            Assert.AreEqual(home2, At(window, 0));
            Assert.AreEqual(home0, At(window, 2), "the empty slot that stood there");
            Assert.AreEqual(2, window.slotPositions[0]);
            Assert.AreEqual(0, window.slotPositions[2]);
            Assert.IsFalse(window.infoGroups[0].gameObject.activeSelf);
            Assert.IsTrue(window.infoGroups[2].gameObject.activeSelf);
            Assert.AreEqual("12", window.levelLabels[2].text);
            Assert.AreEqual("G3Hero" + Knight, window.nameLabels[2].text);

            DragOnto(window, 0, 1);
            Assert.AreEqual(5L, m_Bench.Requests.Last(SquadWindowKeys.FormationMoveRequest).GetParam(SquadWindowKeys.HeroIdKey),
                            "the moved slot now drags from its new position");
        }

        [Test]
        public void WhileAMoveIsUnanswered_NoSlotIsDragged_AndARefusalSlidesTheSlotBack()
        {
            Formation(5, 6, 0, 0, 0, 0);
            FormationArrangeWindow window = Open();
            DragOnto(window, 0, 2);
            m_Bench.Frame();
            Vector3 home1 = At(window, 1);

            DragBy(window, 1, new Vector2(180f, 0f));
            Assert.AreEqual(home1, At(window, 1));
            Assert.AreEqual(1, m_Bench.Requests.Count(SquadWindowKeys.FormationMoveRequest));

            m_Bench.Requests.Answer(m_Bench.Requests.Last(SquadWindowKeys.FormationMoveRequest), 30001, null);
            m_Bench.Frames(2);
            m_Bench.Wait(Slide + 0.0625f);

            Assert.AreEqual(window.homePositions[0], At(window, 0));
            Assert.AreEqual(new long[] { 5, 6, 0, 0, 0, 0 }, m_World.Lineup.GetLineup().ToArray());
            DragOnto(window, 1, 2);
            Assert.AreEqual(2, m_Bench.Requests.Count(SquadWindowKeys.FormationMoveRequest), "the refusal ended the wait");
        }

        [Test]
        public void CloseClosesTheWindow_ThenTellsTheSquad()
        {
            Formation(5, 0, 0, 0, 0, 0);
            FormationArrangeWindow window = Open();

            m_Bench.Click(window.closeButton);

            Assert.IsFalse(m_Bench.IsOpen(FormationArrangeWindow.WindowType));
            List<string> order = new List<string>();
            foreach (NotificationLog.Entry entry in m_Bench.Posted.Entries)
                order.Add(entry.Name);
            Assert.AreEqual(new[] { UIManager.WindowsClosed, SquadWindowKeys.PanelRestoreNotification }, order.ToArray());
            Assert.AreSame(window, m_Bench.Posted.Entries[1].Sender);
        }
    }
}
