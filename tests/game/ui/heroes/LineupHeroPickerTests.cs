using System.Collections;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Heroes
{
    // The lineup hero picker (type 15) in both forms, with its rows, opened
    // through the window manager from its described prefabs.
    [TestFixture]
    public class LineupHeroPickerTests
    {
        private const int Knight = 10019001;
        private const int Archer = 10019002;

        private WindowBench m_Bench;
        private HeroWorld m_World;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new HeroWorld(m_Bench);
            m_Bench.RegisterPart(LineupHeroPickerWindow.CellPath);
            m_Bench.RegisterWindow(Window860.WindowType);
            m_Bench.RegisterPart(GameUtil.LabelPrefabPath);
            m_Bench.RegisterRecording(EnumUIType.Window9);
            m_Bench.Requests.Catch(HeroWindowKeys.LineupSetRequest);
            m_World.Record(Knight, 4, 30, ConfigAttributes.LabelB, "kind_k", ConfigAttributes.ExtraText, "corner_k");
            m_World.Record(Archer, 2, 20);
            m_PrefabChosen = false;
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        // The list view form: the prefab the game's catalog names for the type.
        private LineupHeroPickerWindow Open(int returnWindow, int slot)
        {
            UsePrefab(false);
            UIManager.Instance.OpenWindow(true, LineupHeroPickerWindow.WindowType, null);
            LineupHeroPickerWindow picker =
                UIManager.Instance.GetWindow<LineupHeroPickerWindow>(LineupHeroPickerWindow.WindowType);
            picker.Open(returnWindow, slot);
            m_Bench.Frame();
            return picker;
        }

        // Resource paths keep their first prefab: a test names its form once.
        private bool m_PrefabChosen;

        private void UsePrefab(bool tween)
        {
            if (m_PrefabChosen)
                return;
            m_PrefabChosen = true;
            m_Bench.Register(UIManager.Instance.GetWindowPath(LineupHeroPickerWindow.WindowType),
                             tween ? HeroDetailPrefabs.LineupHeroPickerTweenWindow(m_Bench.Build)
                                   : HeroDetailPrefabs.LineupHeroPickerWindow(m_Bench.Build));
        }

        private static List<LineupHeroCell> Rows(LineupHeroPickerWindow picker)
        {
            List<LineupHeroCell> rows = new List<LineupHeroCell>();
            foreach (IListItem cell in picker.tableView.layout.VisibleCells)
                rows.Add((LineupHeroCell)cell);
            return rows;
        }

        private LineupHeroCell Row(HeroItemData hero)
        {
            LineupHeroCell cell = m_Bench.Instantiate<LineupHeroCell>(LineupHeroPickerWindow.CellPath);
            cell.SetData(hero);
            return cell;
        }

        // ---- The list.

        [Test]
        public void ItListsTheHeroesOfKindsTheLineupDoesNotHold()
        {
            m_World.Hero(1, Knight);
            m_World.Hero(2, Archer);
            m_World.Hero(3, Archer);
            m_World.Roster(2);

            LineupHeroPickerWindow picker = Open(9, 1);

            List<LineupHeroCell> rows = Rows(picker);
            Assert.AreEqual(1, rows.Count, "the other archer is of a kind in the lineup");
            Assert.AreEqual(1, rows[0].hero.id);
            Assert.AreEqual(1, rows[0].slotIndex);
        }

        [Test]
        public void AllHeroesInTheLineupGiveAnEmptyList()
        {
            m_World.Hero(1, Knight);
            m_World.Roster(1);

            Assert.AreEqual(0, Rows(Open(9, 0)).Count);
        }

        // ---- The rows.

        // Level: the digit sprites shown.
        [TestCase(9, "9")]
        [TestCase(10, "1,0")]
        [TestCase(99, "9,9")]
        [TestCase(100, "1,0,0")]
        [TestCase(999, "9,9,9")]
        [TestCase(1000, "7,7,7")]
        public void TheLevelIsOneTwoOrThreeDigits(int level, string digits)
        {
            LineupHeroCell cell = m_Bench.Instantiate<LineupHeroCell>(LineupHeroPickerWindow.CellPath);
            foreach (UISpriteWidget digit in cell.levelDigits)
                digit.spriteName = "7";

            cell.SetData(m_World.Hero(1, Knight, level, 0));

            List<string> shown = new List<string>();
            foreach (UISpriteWidget digit in cell.levelDigits)
            {
                if (digit.gameObject.activeSelf)
                    shown.Add(digit.spriteName);
            }
            Assert.AreEqual(digits, string.Join(",", shown.ToArray()));
        }

        [Test]
        public void ARowShowsTheHerosRecord_TheLeadWithoutItsKindAndCorner()
        {
            LineupHeroCell knight = Row(m_World.Hero(1, Knight, 5, 2));
            Assert.AreEqual("+2", knight.stageLabel.text);
            Assert.AreEqual("G4Hero" + Knight, knight.nameLabel.text);
            Assert.AreEqual("30", knight.rankLabel.text);
            Assert.AreEqual("kind_k", knight.kindSprite.spriteName);
            Assert.AreEqual("corner_k", knight.thirdSprite.spriteName);
            Assert.AreEqual("icon_" + Knight, knight.iconSprite.spriteName);
            Assert.AreEqual("frame_" + Knight, knight.secondSprite.spriteName);
            Assert.IsTrue(knight.starSprites[3].gameObject.activeSelf);
            Assert.IsFalse(knight.starSprites[4].gameObject.activeSelf);

            LineupHeroCell lead = Row(m_World.Hero(BaseItemData.SecondLeadId, Archer, 5, 0));
            Assert.AreEqual(string.Empty, lead.stageLabel.text, "advance 0");
            Assert.IsFalse(lead.kindSprite.gameObject.activeSelf);
            Assert.IsFalse(lead.thirdSprite.gameObject.activeSelf);
        }

        [Test]
        public void ARowsDetailButtonOpensTheHeroForThePickersSlot()
        {
            HeroItemData hero = m_World.Hero(1, Knight);
            LineupHeroPickerWindow picker = Open(9, 3);
            LineupHeroCell row = Rows(picker)[0];

            m_Bench.Click(row.detailButton);

            Window860 detail = UIManager.Instance.GetWindow<Window860>(Window860.WindowType);
            Assert.AreSame(hero, detail.hero);
            Assert.AreEqual(15, detail.originWindow);
            Assert.AreEqual(3, detail.slotIndex);
            Assert.IsFalse(m_Bench.IsOpen(LineupHeroPickerWindow.WindowType));
        }

        // ---- The request and its answer.

        // Slot, the lineup's boundary: the lineup window's data after the answer.
        [TestCase(4, 4, true)]
        [TestCase(3, 4, false)]
        public void SelectingSendsTheHeroAndSlot_AndTheAnswerReopensTheLineup(int slot, int boundary, bool page)
        {
            FormationCarouselState.count = boundary;
            m_World.Hero(3000000001L, Knight);
            LineupHeroPickerWindow picker = Open(9, slot);

            m_Bench.Click(Rows(picker)[0].selectButton);
            Notification request = m_Bench.Requests.Last(HeroWindowKeys.LineupSetRequest);
            Assert.AreEqual(3000000001L, request.GetParam(HeroWindowKeys.HeroIdKey));
            Assert.AreEqual(slot, request.GetParam(HeroWindowKeys.SlotKey));
            Assert.AreEqual(true, request.GetParam(Notification.WaitingKey));

            m_Bench.Requests.Answer(request, new Dictionary<string, object>());
            m_Bench.Frame();

            CollectionAssert.AreEqual(new object[] { page }, (object[])m_Bench.Opened(EnumUIType.Window9));
            Assert.IsFalse(m_Bench.IsOpen(LineupHeroPickerWindow.WindowType));
        }

        [Test]
        public void TheAnswerStoresTheHeroesEquipmentAndTreasures_AndSkipsWhatDoesNotRead()
        {
            EquipManager equipment = m_Bench.Manager<EquipManager>();
            BagManager bag = m_Bench.Manager<BagManager>();
            m_World.Hero(1, Knight);
            LineupHeroPickerWindow picker = Open(9, 0);

            new Notification(HeroWindowKeys.LineupSetRequest, null, new Dictionary<string, object>
            {
                { PlayerDataKeys.HeroEntry, HeroWorld.Entry(1, Knight, 9, 1) },
                { HeroWindowKeys.SecondHeroEntry, HeroWorld.Entry(2, 99999999, 1, 0) },
                { HeroWindowKeys.EquipmentList, new List<object> { "not an entry" } },
                { HeroWindowKeys.TreasureList, new List<object>() },
            }).Post();

            Assert.AreEqual(9, m_World.Heroes.GetHero(1).level);
            Assert.IsNull(m_World.Heroes.GetHero(2), "a hero of no record is left out");
            Assert.AreEqual(1, TestLog.CountContaining(LineupHeroPickerBase.BadEntryText, TestLog.Warning));
            Assert.IsTrue(m_Bench.IsOpen(EnumUIType.Window9));
            Assert.IsNotNull(equipment);
            Assert.IsNotNull(bag);
            Assert.IsNotNull(picker);
        }

        // Form: whether the lineup was read when the hero's change was announced.
        [TestCase(false, true)]
        [TestCase(true, false)]
        public void TheListFormReadsTheLineupFirst_TheTweenFormLast(bool tween, bool lineupFirst)
        {
            UsePrefab(tween);
            m_World.Hero(1, Knight);
            UIManager.Instance.OpenWindow(true, LineupHeroPickerWindow.WindowType, null);
            List<bool> lineupRead = new List<bool>();
            NotificationHandler onHeroChanged = delegate { lineupRead.Add(m_World.Lineup.GetLineup().Contains(1)); };
            NotificationCenter.Instance.AddObserver(HeroManager.HeroChangedNotification, onHeroChanged);

            new Notification(HeroWindowKeys.LineupSetRequest, null, new Dictionary<string, object>
            {
                { PlayerDataKeys.HeroEntry, HeroWorld.Entry(1, Knight, 2, 0) },
                { FeatureManager517.LineupSectionKey, new Dictionary<string, object>
                    { { FeatureManager517.LineupKey, new List<object> { 1L } } } },
            }).Post();

            CollectionAssert.AreEqual(new[] { lineupFirst }, lineupRead);
            CollectionAssert.AreEqual(new[] { 1L }, m_World.Lineup.GetLineup());
            Assert.AreEqual(2, m_World.Heroes.GetHero(1).level);
        }

        // ---- Closing.

        // The window it came from, the slot, the boundary: what closing opens.
        [TestCase(9, 2, 2, true)]
        [TestCase(9, 1, 2, false)]
        [TestCase(12, 5, 2, false)]
        public void CloseReopensTheLineup(int from, int slot, int boundary, bool page)
        {
            FormationCarouselState.count = boundary;
            LineupHeroPickerWindow picker = Open(from, slot);

            m_Bench.Click(picker.closeButton);

            CollectionAssert.AreEqual(new object[] { page }, (object[])m_Bench.Opened(EnumUIType.Window9));
        }

        [TestCase(10)]
        [TestCase(11)]
        public void CloseFromAnyOtherWindowOnlyClosesThePicker(int from)
        {
            LineupHeroPickerWindow picker = Open(from, 0);
            m_Bench.Open<RecordingWindow>(EnumUIType.Window9, null);

            m_Bench.Click(picker.closeButton);

            Assert.IsFalse(m_Bench.IsOpen(LineupHeroPickerWindow.WindowType));
            Assert.IsTrue(m_Bench.IsOpen(EnumUIType.Window9));
            Assert.AreEqual(1, UIManager.Instance.GetWindow<RecordingWindow>(EnumUIType.Window9).opened);
        }

        // ---- The tween form.

        [Test]
        public void TheTweenFormSlidesTheFirstTenRows_AndAddsTheRestEveryTenthOfASecond()
        {
            UsePrefab(true);
            for (int i = 1; i <= 12; i++)
                m_World.Hero(i, i == 1 ? Knight : Archer);
            UIManager.Instance.OpenWindow(true, LineupHeroPickerWindow.WindowType, null);
            LineupHeroPickerTweenWindow picker =
                UIManager.Instance.GetWindow<LineupHeroPickerTweenWindow>(LineupHeroPickerWindow.WindowType);

            picker.Open(9, 2);

            float top = ScreenAdapter.GetEdgeOffset(picker.listPanel, picker.listPanel.GetComponent<UIDragScrollPanel>(),
                                                    picker.cellPrefab);
            List<LineupHeroCell> rows = new List<LineupHeroCell>(picker.listPanel.GetComponentsInChildren<LineupHeroCell>(true));
            Assert.AreEqual(10, rows.Count);
            for (int i = 0; i < rows.Count; i++)
            {
                Assert.AreEqual(new Vector3(300f, top - 70f * i, 0f), rows[i].transform.localPosition);
                Hashtable tween = null;
                foreach (Hashtable table in Tweener.runningTweens)
                    if ((GameObject)table[Tweener.Key.Target] == rows[i].gameObject)
                        tween = table;
                Assert.AreEqual(new Vector3(0f, top - 70f * i, 0f), (Vector3)tween[Tweener.Key.Position]);
                Assert.AreEqual(0.1f + 0.1f * i, (float)tween[Tweener.Key.Delay], 0.0001f);
                Assert.AreEqual(2, rows[i].slotIndex);
            }
            m_Bench.Wait(0.125f);
            Assert.AreEqual(11, picker.listPanel.GetComponentsInChildren<LineupHeroCell>(true).Length);
            m_Bench.Wait(0.125f);
            LineupHeroCell[] all = picker.listPanel.GetComponentsInChildren<LineupHeroCell>(true);
            Assert.AreEqual(12, all.Length);
            Assert.AreEqual(new Vector3(0f, top - 70f * 11, 0f), all[11].transform.localPosition);

            picker.Open(9, 2);
            Assert.AreEqual(10, picker.listPanel.GetComponentsInChildren<LineupHeroCell>(true).Length,
                            "the old rows go before the new");
        }
    }
}
