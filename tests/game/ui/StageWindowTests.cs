using System.Collections;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI
{
    // The stage selection window and its rows, opened through the window
    // manager from their built prefabs over the campaign manager's records.
    [TestFixture]
    public class StageWindowTests
    {
        private WindowBench m_Bench;
        private FeatureManager468 m_Campaign;
        private HiddenLevelManager m_Gates;
        private HiddenLevelStandIn m_GateServices;
        private List<string> m_GateBoxes;
        private List<System.Action> m_GateEntries;
        private List<int> m_SceneChanges;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Text(LevelGate.LevelRequiredText, "Level {0} needed");
            m_Bench.Text(PveStageCell.LevelNeededText, "Reach level {0}");
            m_Bench.Texts(PveStageWindow.AttemptsLeftText, PveStageCell.NoAttemptsText, PveStageCell.TimedStageOfferText);
            m_Bench.Attribute(PlayerAttributeStore.Level, 30);
            m_Bench.RegisterWindow(PveStageWindow.WindowType);
            m_Bench.RegisterWindow(PveActWindow.WindowType);
            m_Bench.RegisterPart(PveStageWindow.CellPrefabPath);
            m_Bench.RegisterPart(PveActWindow.HeaderPrefabPath);
            m_Bench.RegisterPart(PveActWindow.StageRowPrefabPath);
            m_Bench.RegisterRecording(EnumUIType.Window18);
            m_Bench.RegisterRecording(EnumUIType.Window19);
            m_Bench.RegisterRecording(EnumUIType.Window20);
            m_Bench.Posted.Watch(GuideNotice.Name);
            m_Bench.Requests.Catch(CampaignKeys.EliteRefillRequest, CampaignKeys.DungeonRefillRequest);
            m_Campaign = m_Bench.Manager<FeatureManager468>();
            m_Bench.Texts(HiddenLevelManager.DevelopersText);
            m_Gates = m_Bench.Manager<HiddenLevelManager>();
            m_GateBoxes = new List<string>();
            m_GateEntries = new List<System.Action>();
            m_GateServices = new HiddenLevelStandIn();
            m_GateServices.SwitchOn = () => true;
            m_GateServices.Box = (text, enter) => { m_GateBoxes.Add(text); m_GateEntries.Add(enter); };
            m_Gates.services = m_GateServices;
            m_SceneChanges = new List<int>();
            StageWindowHooks.ChangeScene = id => m_SceneChanges.Add(id);
            PlayerGoods.Holdings = new PlayerHoldings();
        }

        [TearDown]
        public void StopBench()
        {
            StageWindowHooks.Reset();
            PlayerGoods.Holdings = null;
            m_Bench.Dispose();
        }

        // ---- Records.

        private DungeonPrototype ActRecord(int id, int level, int next)
        {
            DungeonPrototype act = m_Bench.Record<DungeonPrototype>(id);
            act.Name = "Act" + id;
            act.Icon = "act_picture_" + id;
            act.OptionA = level;
            act.OptionC = 9;
            act.OptionE = next;
            return act;
        }

        private PVEBigItemData AddAct(int id, int level, int next, int stars)
        {
            ActRecord(id, level, next);
            PVEBigItemData act = new PVEBigItemData(id, stars, null);
            m_Campaign.SetAct(id, act);
            return act;
        }

        // An elite dungeon open when its act is cleared (state 1 or 2).
        private PVEEliteItemData AddElite(int id, int next, bool open)
        {
            int actId = 90 + id % 10;
            DungeonPrototype act = ActRecord(actId, 1, 0);
            act.Grade = actId;
            act.OptionC = 3;
            m_Campaign.SetAct(actId, new PVEBigItemData(actId, open ? 3 : 0, null));
            DungeonElitePrototype elite = m_Bench.Record<DungeonElitePrototype>(id);
            elite.Name = "Elite" + id;
            elite.OptionD = actId;
            elite.SettingF = next;
            PVEEliteItemData data = PVEEliteItemData.Create(id);
            m_Campaign.SetElite(id, data);
            return data;
        }

        private PVEDungeonItemData AddSpecial(int id, int remaining)
        {
            m_Bench.Record<BasePrototype>(id).Name = "Special" + id;
            PVEDungeonItemData special = new PVEDungeonItemData();
            special.Init(id, remaining, 0, 0);
            m_Campaign.SetDungeon(id, special);
            return special;
        }

        private PveStageWindow Open(object data)
        {
            PveStageWindow window = m_Bench.Open<PveStageWindow>(PveStageWindow.WindowType, data);
            m_Bench.Frame();
            return window;
        }

        private List<PveStageCell> Rows(PveStageWindow window)
        {
            List<PveStageCell> rows = new List<PveStageCell>();
            Transform list = window.listRoot.transform;
            for (int i = 0; i < list.childCount; i++)
            {
                PveStageCell cell = list.GetChild(i).GetComponent<PveStageCell>();
                if (cell != null)
                    rows.Add(cell);
            }
            return rows;
        }

        private float EdgeOffset()
        {
            return StagePrefabs.ListClip.w * 0.5f - 32f;
        }

        private static Hashtable TweenOf(GameObject row)
        {
            foreach (Hashtable table in Tweener.runningTweens)
            {
                if ((GameObject)table[Tweener.Key.Target] == row)
                    return table;
            }
            return null;
        }

        // ---- Opening and the tabs.

        [TestCase(2)]
        [TestCase(PveStageTab.Elite)]
        public void OpenedOnTheEliteTabBelowItsLevelShowsIt(object tab)
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, 10);
            AddElite(10201, 0, true);

            PveStageWindow window = Open(new object[] { tab });

            Assert.AreEqual((int)PveStageTab.Elite, window.CurrentTab);
            Assert.IsTrue(window.eliteTab.isChecked);
            Assert.IsFalse(window.actTab.isChecked);
            Assert.IsTrue(window.eliteGroup.activeSelf);
            Assert.AreEqual(PveStageCell.ModeElite, Rows(window)[0].Mode);
            Assert.AreEqual(0, m_Bench.Tips.Count);
        }

        [TestCaseSource("OtherData")]
        public void OtherDataKeepsTheActsTab(object data)
        {
            PveStageWindow window = Open(data);

            Assert.AreEqual((int)PveStageTab.Acts, window.CurrentTab);
            Assert.IsFalse(window.eliteGroup.activeSelf);
        }

        private static IEnumerable<TestCaseData> OtherData()
        {
            yield return new TestCaseData(new object[] { null }).SetName("NoData");
            yield return new TestCaseData(new object[] { new object[0] }).SetName("AnEmptyArray");
            yield return new TestCaseData(new object[] { new object[] { "2" } }).SetName("AText");
            yield return new TestCaseData(new object[] { new object[] { EnumUIType.Window21 } }).SetName("AnotherEnumeration");
        }

        // Level, tab clicked: the tip of the level gate, or the tab and the guide step.
        [TestCase(10, 2, "Level 15 needed")]
        [TestCase(14, 2, "Level 15 needed")]
        [TestCase(15, 2, null)]
        [TestCase(24, 3, "Level 25 needed")]
        [TestCase(25, 3, null)]
        public void TabClicksAreGatedByLevel(int level, int tab, string tip)
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, level);
            PveStageWindow window = Open(null);

            m_Bench.Click(tab == 2 ? window.eliteTab.gameObject : window.specialTab.gameObject);

            if (tip != null)
            {
                CollectionAssert.AreEqual(new[] { tip }, m_Bench.Tips);
                Assert.AreEqual((int)PveStageTab.Acts, window.CurrentTab);
                Assert.AreEqual(0, m_Bench.Posted.Count(GuideNotice.Name));
            }
            else
            {
                Assert.AreEqual(0, m_Bench.Tips.Count);
                Assert.AreEqual(tab, window.CurrentTab);
                CollectionAssert.AreEqual(new object[] { EnumGuideEvent.StageTabChosen }, m_Bench.Posted.Of(GuideNotice.Name));
                Assert.AreEqual(11, (int)(EnumGuideEvent)m_Bench.Posted.Of(GuideNotice.Name)[0]);
            }
            CollectionAssert.IsEmpty(m_GateBoxes);
        }

        [Test]
        public void ASkinPromptThatShowsItsBoxKeepsTheTabWithoutALevelTip()
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, 10);
            PveStageWindow window = Open(null);
            m_Gates.developersChances[(EnumSpecialHideDevelopersLevelType)PveStageWindow.SkinPromptKey] = 100;
            List<int> entered = new List<int>();
            m_GateServices.Scene = id => entered.Add(id);

            m_Bench.Click(window.eliteTab.gameObject);

            Assert.AreEqual(0, m_Bench.Tips.Count);
            Assert.AreEqual((int)PveStageTab.Acts, window.CurrentTab);
            CollectionAssert.AreEqual(new[] { "T" + HiddenLevelManager.DevelopersText }, m_GateBoxes);
            // Its OK enters the hidden level the box offers.
            m_GateEntries[0]();
            CollectionAssert.AreEqual(new[] { HiddenLevelManager.DevelopersLevelId }, entered);
        }

        [Test]
        public void TheSelectedTabsClickPostsNothing()
        {
            PveStageWindow window = Open(null);

            m_Bench.Click(window.actTab.gameObject);

            Assert.AreEqual(0, m_Bench.Posted.Count(GuideNotice.Name));
            Assert.AreEqual(0, m_Bench.Tips.Count);
        }

        // ---- The acts.

        [Test]
        public void AllActsOpenShowTheNextActFirstThenTheHighestAct()
        {
            AddAct(7, 1, 0, 9);
            AddAct(8, 1, 9, 2);
            ActRecord(9, 40, 0);

            PveStageWindow window = Open(null);
            List<PveStageCell> rows = Rows(window);

            Assert.AreEqual(3, rows.Count);
            CollectionAssert.AreEqual(new[] { "Act9", "Act8", "Act7" },
                                      new[] { rows[0].actNameLabel.text, rows[1].actNameLabel.text, rows[2].actNameLabel.text });
            for (int i = 0; i < 3; i++)
                Assert.AreEqual(new Vector3(0f, EdgeOffset() - 70f * i, 0f), rows[i].transform.localPosition);
            // The preview is locked: its picture is faded and it does not pulse.
            Assert.AreEqual(PveStageCell.LockedAlpha, rows[0].actPicture.alpha, 0.001f);
            Assert.IsFalse(rows[0].PulseOn);
            Assert.IsTrue(rows[1].PulseOn);
        }

        [TestCase(true, 9)]
        [TestCase(false, 0)]
        public void NoPreviewWithALockedActOrWithoutANextAct(bool oneLocked, int next)
        {
            AddAct(7, 1, 0, 9);
            AddAct(8, oneLocked ? 99 : 1, next, 2);
            ActRecord(9, 40, 0);

            List<PveStageCell> rows = Rows(Open(null));

            Assert.AreEqual(2, rows.Count);
            Assert.AreEqual("Act8", rows[0].actNameLabel.text);
        }

        [Test]
        public void AnActRowShowsItsChapterInGlyphs()
        {
            AddAct(35, 1, 0, 9);

            PveStageCell row = Rows(Open(null))[0];

            string[] names = TextConst.chapterNumberSprites;
            CollectionAssert.AreEqual(new[] { names[10], names[2], names[9], names[4], names[11] },
                                      new[] { row.actNumberGlyphs[0].spriteName, row.actNumberGlyphs[1].spriteName,
                                              row.actNumberGlyphs[2].spriteName, row.actNumberGlyphs[3].spriteName,
                                              row.actNumberGlyphs[4].spriteName });
            Assert.AreEqual("9", row.actStarsLabel.text);
            Assert.AreEqual(PveStageCell.StateSprites[2], row.actIcon.spriteName);
        }

        // Digits d are entry d - 1, ten 9, the prefix 10 and the suffix 11.
        [TestCase(7, new[] { 10, 6, 11 })]
        [TestCase(10, new[] { 10, 9, 11 })]
        [TestCase(14, new[] { 10, 9, 3, 11 })]
        [TestCase(20, new[] { 10, 1, 9, 11 })]
        [TestCase(35, new[] { 10, 2, 9, 4, 11 })]
        [TestCase(0, null)]
        [TestCase(100, null)]
        public void ChapterGlyphs(int n, int[] glyphs)
        {
            Assert.AreEqual(glyphs, PveStageCell.ChapterGlyphs(n));
        }

        [Test]
        public void AChapterOutsideTheGlyphsLeavesTheSprites()
        {
            AddAct(100, 1, 0, 9);
            PveStageCell row = m_Bench.Instantiate<PveStageCell>(PveStageWindow.CellPrefabPath);
            row.actNumberGlyphs[0].spriteName = "left";

            row.SetAct(m_Campaign.GetEntry(100), true);

            Assert.AreEqual("left", row.actNumberGlyphs[0].spriteName);
        }

        [Test]
        public void AnActInProgressPulsesBackExactlyToItsScale()
        {
            AddAct(7, 1, 0, 2);
            PveStageCell row = m_Bench.Instantiate<PveStageCell>(PveStageWindow.CellPrefabPath);
            row.SetAct(m_Campaign.GetEntry(7), true);
            Transform icon = row.actIcon.transform;
            Vector3 rest = row.IconBaseScale;
            Assert.IsTrue(row.PulseOn);

            // Eighteen frames of rest, one of growth.
            m_Bench.Frames(18);
            Assert.AreEqual(rest, icon.localScale, "resting");
            m_Bench.Frame();
            Assert.AreEqual(new Vector3(rest.x + 30f, rest.y + 30f, 1f), icon.localScale, "grown in one frame");
            float shrink = 0f;
            float expected = rest.x + 30f;
            int frames = 0;
            while (icon.localScale != rest && frames < 100)
            {
                shrink += 0.7f;
                expected -= shrink;
                m_Bench.Frame();
                frames++;
                if (icon.localScale != rest)
                    Assert.AreEqual(expected, icon.localScale.x, 0.001f, "shrink step " + frames);
            }
            Assert.AreEqual(rest, icon.localScale, "back at its scale");
            Assert.AreEqual(9, frames, "0.7 + 1.4 + ... passes 30 on the ninth step");
            // And the next cycle rests again.
            m_Bench.Frames(18);
            Assert.AreEqual(rest, icon.localScale);
        }

        [TestCase(1, 9)]
        [TestCase(99, 2)]
        public void ClearedOrLockedActsNeverPulse(int level, int stars)
        {
            AddAct(7, level, 0, stars);
            PveStageCell row = Rows(Open(null))[0];
            Vector3 rest = row.actIcon.transform.localScale;

            m_Bench.Frames(20);

            Assert.IsFalse(row.PulseOn);
            Assert.AreEqual(rest, row.actIcon.transform.localScale);
        }

        [Test]
        public void AnActAboveThePlayersLevelSaysTheLevelOnClick()
        {
            AddAct(7, 40, 0, 0);
            PveStageCell row = Rows(Open(null))[0];

            m_Bench.Click(row.mainButton);

            CollectionAssert.AreEqual(new[] { "Reach level 40" }, m_Bench.Tips);
            Assert.IsFalse(m_Bench.IsOpen(PveActWindow.WindowType));
        }

        [Test]
        public void AnOpenActRemembersTheListAndOpensTheActWindowAlone()
        {
            AddAct(7, 1, 0, 2);
            PveStageWindow window = Open(null);
            window.scrollPanel.MoveRelative(new Vector3(0f, 35f, 0f));

            m_Bench.Click(Rows(window)[0].mainButton);
            m_Bench.Frame();

            Assert.AreEqual(7, m_Campaign.selectedAct);
            Assert.AreEqual(7, m_Campaign.mapMemory.current.pointId);
            Assert.AreEqual(new Vector3(0f, 35f, 0f), m_Campaign.mapMemory.current.position);
            Assert.IsTrue(m_Bench.IsOpen(PveActWindow.WindowType));
            Assert.IsFalse(m_Bench.IsOpen(PveStageWindow.WindowType));
        }

        [Test]
        public void AnActRowOfAnotherListOpensTheStageDetail()
        {
            AddAct(7, 1, 0, 2);
            PveStageCell row = m_Bench.Instantiate<PveStageCell>(PveStageWindow.CellPrefabPath);
            row.SetActFull(m_Campaign.GetEntry(7), true, 10105);

            m_Bench.Click(row.mainButton);

            Assert.AreEqual(10105, m_Campaign.selectionTag);
            CollectionAssert.AreEqual(new object[] { EnumUIType.Window49 }, (object[])m_Bench.Opened(EnumUIType.Window18));
        }

        // ---- The elite dungeons.

        [Test]
        public void SixEliteDungeonsSlideInAfterTheirPreview()
        {
            for (int i = 0; i < 6; i++)
                AddElite(10201 + i, i == 5 ? 10299 : 0, true);
            m_Bench.Record<DungeonElitePrototype>(10299).Name = "Next";

            PveStageWindow window = Open(new object[] { PveStageTab.Elite });
            List<PveStageCell> rows = Rows(window);

            Assert.AreEqual(7, rows.Count);
            Assert.AreEqual("Next", rows[0].eliteNameLabel.text);
            Assert.AreEqual(0.02f, (float)TweenOf(rows[0].gameObject)[Tweener.Key.Delay], 0.0001f);
            for (int i = 0; i < 5; i++)
            {
                GameObject row = rows[i + 1].gameObject;
                Hashtable tween = TweenOf(row);
                Assert.IsNotNull(tween, "row " + i + " slides");
                Assert.AreEqual(0.1f + 0.1f * i, (float)tween[Tweener.Key.Delay], 0.0001f);
                Assert.AreEqual(0.5f, (float)tween[Tweener.Key.Duration]);
                Assert.AreEqual(new Vector3(0f, EdgeOffset() - 70f * (i + 1), 0f), (Vector3)tween[Tweener.Key.Position]);
            }
            Assert.IsNull(TweenOf(rows[6].gameObject), "the sixth is placed");
            Assert.AreEqual(new Vector3(0f, EdgeOffset() - 70f * 6, 0f), rows[6].transform.localPosition);
        }

        [Test]
        public void AClosedEliteDungeonQuotesTheRecordItNames()
        {
            PVEEliteItemData elite = AddElite(10201, 0, false);
            elite.eliteConfig.OptionC = 555;
            m_Bench.Record<BasePrototype>(555).Name = "Gate";

            PveStageCell row = Rows(Open(new object[] { 2 }))[0];
            m_Bench.Click(row.mainButton);

            Assert.AreEqual(WindowText.Format(PveStageCell.LockedEliteFormat, "Gate"), row.eliteLockLabel.text);
            CollectionAssert.AreEqual(new[] { row.eliteLockLabel.text }, m_Bench.Tips);
            Assert.IsFalse(m_Bench.IsOpen(EnumUIType.Window19));
        }

        [Test]
        public void AnOpenEliteDungeonOpensItsEntry()
        {
            AddElite(10201, 0, true);

            m_Bench.Click(Rows(Open(new object[] { 2 }))[0].mainButton);

            Assert.AreEqual(10201, m_Campaign.selectedElite);
            Assert.IsTrue(m_Bench.IsOpen(EnumUIType.Window19));
        }

        [TestCase(3, "T30145", 0)]
        [TestCase(0, null, 1)]
        public void TheEliteAttemptsButtonRefillsOnlyAtZero(int remaining, string tip, int requests)
        {
            m_Campaign.eliteRemaining = remaining;
            PveStageWindow window = Open(new object[] { 2 });

            m_Bench.Click(window.eliteCountButton);

            Assert.AreEqual(remaining.ToString(), window.eliteCountLabel.text);
            CollectionAssert.AreEqual(tip != null ? new[] { tip } : new string[0], m_Bench.Tips);
            Assert.AreEqual(requests, m_Bench.Requests.Count(CampaignKeys.EliteRefillRequest));
        }

        [Test]
        public void TheRefillsAnswerShowsTheNewCount()
        {
            m_Campaign.eliteRemaining = 0;
            PveStageWindow window = Open(new object[] { 2 });
            m_Bench.Click(window.eliteCountButton);

            m_Bench.Requests.Answer(m_Bench.Requests.Last(CampaignKeys.EliteRefillRequest),
                                    new Dictionary<string, object> { { CampaignKeys.Remaining, "5" } });
            m_Bench.Frame();

            Assert.AreEqual("5", window.eliteCountLabel.text);
            Assert.IsTrue((bool)m_Bench.Requests.Last(CampaignKeys.EliteRefillRequest).GetParam(CampaignKeys.RefillParam));
        }

        // ---- Timed events on act rows and the timed stage on elite rows.

        // Events by act: their picture number and their time left (null: over).
        private sealed class ActEvents : IActTimedEvents
        {
            public readonly Dictionary<int, int> pictures = new Dictionary<int, int>();
            public readonly Dictionary<int, string> left = new Dictionary<int, string>();

            public bool TryGetEvent(int actId, out int picture)
            {
                return pictures.TryGetValue(actId, out picture);
            }

            public string GetRemainingSeconds(int actId)
            {
                string text;
                return left.TryGetValue(actId, out text) ? text : null;
            }

            public void CheckAct(int actId)
            {
            }
        }

        [TestCase(true, false, false, true, false)]
        [TestCase(true, true, false, false, true)]
        [TestCase(true, false, true, false, false)]
        [TestCase(true, true, true, false, false)]
        [TestCase(false, true, true, false, false)]
        public void AnActRowMarksTheTimedEventsOfItsAct(bool open, bool eventA, bool eventB, bool normal, bool markerA)
        {
            AddAct(10301, open ? 1 : 99, 0, 2);
            ActEvents a = new ActEvents();
            ActEvents b = new ActEvents();
            if (eventA)
            {
                a.pictures[10301] = 4;
                a.left[10301] = "00:09:59";
            }
            if (eventB)
                b.pictures[10301] = 7;
            StageWindowHooks.EventsA = a;
            StageWindowHooks.EventsB = b;

            PveStageCell row = Rows(Open(null))[0];

            Assert.AreEqual(normal, row.normalMarker.activeSelf, "normal marker");
            Assert.AreEqual(markerA, row.eventAMarker.activeSelf, "first kind");
            Assert.AreEqual(markerA, row.EventAShown, "the first kind's time is followed");
            Assert.AreEqual(open && eventB, row.eventBMarker.activeSelf, "second kind");
            if (markerA)
            {
                Assert.AreEqual("act_event_4", row.eventASprite.spriteName);
                Assert.AreEqual("00:09:59", row.eventATimeLabel.text);
            }
            if (open && eventB)
                Assert.AreEqual("act_event_7", row.eventBSprite.spriteName);
        }

        [Test]
        public void TheFirstKindCountsDownAndGivesWayToTheNormalMarkerWhenOver()
        {
            AddAct(10301, 1, 0, 2);
            ActEvents a = new ActEvents();
            a.pictures[10301] = 1;
            a.left[10301] = "00:00:02";
            StageWindowHooks.EventsA = a;
            PveStageCell row = Rows(Open(null))[0];

            a.left[10301] = "00:00:01";
            m_Bench.Wait(1.1f);
            Assert.AreEqual("00:00:01", row.eventATimeLabel.text);
            Assert.IsTrue(row.EventAShown);

            a.left.Remove(10301);
            m_Bench.Wait(1.1f);
            Assert.IsFalse(row.EventAShown);
            Assert.IsFalse(row.eventAMarker.activeSelf);
            Assert.IsTrue(row.normalMarker.activeSelf);
        }

        [Test]
        public void TheEventMarkersOpenTheirWindowsOnTheAct()
        {
            m_Bench.RegisterRecording(PveStageCell.EventAWindow);
            m_Bench.RegisterRecording(PveStageCell.EventBWindow);
            AddAct(10301, 1, 0, 2);
            AddAct(10302, 1, 0, 2);
            ActEvents a = new ActEvents();
            a.pictures[10301] = 1;
            a.left[10301] = "00:05:00";
            ActEvents b = new ActEvents();
            b.pictures[10302] = 2;
            StageWindowHooks.EventsA = a;
            StageWindowHooks.EventsB = b;
            List<PveStageCell> rows = Rows(Open(null));

            m_Bench.Tap(rows[1].eventAButton);
            m_Bench.Tap(rows[0].eventBButton);

            CollectionAssert.AreEqual(new object[] { 10301 }, (object[])m_Bench.Opened(PveStageCell.EventAWindow));
            CollectionAssert.AreEqual(new object[] { 10302 }, (object[])m_Bench.Opened(PveStageCell.EventBWindow));
        }

        // A stage of the timed stage table, on the act given.
        private void OfferTimedStage(int id, int act)
        {
            FarmPrototype record = m_Bench.Record<FarmPrototype>(id);
            record.ParamH = act;
            Dictionary<int, BasePrototype> table;
            if (!PrototypeManager.Instance.RecordsByTable.TryGetValue(TimedStageWindow.StageTable, out table))
            {
                table = new Dictionary<int, BasePrototype>();
                PrototypeManager.Instance.RecordsByTable[TimedStageWindow.StageTable] = table;
            }
            table[id] = record;
        }

        // The elite dungeon 10201 of act 91, reached, with the timed stage
        // table offering the acts given.
        private PveStageCell TimedStageRow(FeatureManager381 activity, params int[] offeredActs)
        {
            AddElite(10201, 0, true);
            m_Campaign.eliteUnlockedUpTo = 10201;
            for (int i = 0; i < offeredActs.Length; i++)
                OfferTimedStage(1103001 + i, offeredActs[i]);
            return Rows(Open(new object[] { PveStageTab.Elite }))[0];
        }

        // activity: "idle", "running" or "finished" on the act given; an
        // idle marker offers the timed stage ("offer").
        [TestCase(30, 10201, "idle", 0, true, "offer")]
        [TestCase(30, 10201, "idle", 0, false, null)]
        [TestCase(19, 10201, "idle", 0, true, null)]
        [TestCase(30, 10200, "idle", 0, true, null)]
        [TestCase(30, 10201, "finished", 91, true, PveStageCell.RewardReadyText)]
        [TestCase(30, 10201, "finished", 92, true, null)]
        [TestCase(30, 10201, "running", 92, true, null)]
        public void AReachedEliteRowMarksTheTimedStageOfItsAct(int level, int reachedUpTo, string state, int runningAct,
                                                               bool offered, string text)
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, level);
            FeatureManager381 activity = m_Bench.Manager<FeatureManager381>();
            activity.selectedStage = runningAct;
            activity.active = state == "running";
            activity.finished = state == "finished";
            AddElite(10201, 0, true);
            m_Campaign.eliteUnlockedUpTo = reachedUpTo;
            if (offered)
                OfferTimedStage(1103001, 91);

            PveStageCell row = Rows(Open(new object[] { PveStageTab.Elite }))[0];

            Assert.AreEqual(text != null, row.rewardButton.activeSelf);
            if (text != null)
                Assert.AreEqual(text == "offer" ? WindowText.Text(PveStageCell.TimedStageOfferText) : text,
                                row.rewardLabel.text);
        }

        [Test]
        public void TheTimedStageMarkerOpensThePanelThenCountsDownOnceStarted()
        {
            m_Bench.RegisterRecording(TimedStageWindow.WindowType);
            m_Bench.Requests.Catch(FeatureManager381.StartRequest);
            FeatureManager381 activity = m_Bench.Manager<FeatureManager381>();
            PveStageCell row = TimedStageRow(activity, 91);

            m_Bench.Click(row.rewardButton);
            CollectionAssert.AreEqual(new object[] { 91 }, (object[])m_Bench.Opened(TimedStageWindow.WindowType));

            activity.selectedStage = 91;
            activity.SetActive(true);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(FeatureManager381.StartRequest),
                                    new Dictionary<string, object>
                                    {
                                        { FeatureManager381.StartTimeKey, TimeHelper.Instance.ServerTimeMs.ToString() },
                                        { FeatureManager381.DurationKey, 3600000L },
                                    });
            m_Bench.Wait(1.1f);

            Assert.IsTrue(row.rewardButton.activeSelf);
            StringAssert.IsMatch("^00:[0-5][0-9]:[0-5][0-9]$", row.rewardLabel.text);
        }

        // A stage running on the row's act shows what it will pay and the
        // cost of finishing now (two started hours); one running on another
        // act hides the row's marker, and its tap shows nothing.
        [TestCase(91, true)]
        [TestCase(92, false)]
        public void ARunningStagesMarkerShowsItsRewardWithTheCostOfFinishingNow(int runningAct, bool onThisRow)
        {
            const int Gold = 11950301;
            m_Bench.RegisterWindow(GoodsRowWindow.WindowType);
            m_Bench.RegisterPart(ItemSlotView.PrefabPath);
            m_Bench.RegisterRecording(TimedStageWindow.WindowType);
            m_Bench.Requests.Catch(FeatureManager381.StartRequest);
            PropsPrototype gold = m_Bench.Record<PropsPrototype>(Gold);
            gold.Name = "Gold";
            gold.Icon = "gold_icon";
            FeatureManager381 activity = m_Bench.Manager<FeatureManager381>();
            PveStageCell row = TimedStageRow(activity, 91, 92);
            FarmPrototype stage = TimedStageWindow.StageRecord(runningAct);
            stage.MapE = new Dictionary<int, int> { { Gold, 7 } };
            stage.MapF = new Dictionary<int, int> { { Gold, 3 } };
            activity.selectedStage = runningAct;
            activity.SetActive(true);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(FeatureManager381.StartRequest), new Dictionary<string, object>
            {
                { FeatureManager381.StartTimeKey, TimeHelper.Instance.ServerTimeMs.ToString() },
                { FeatureManager381.DurationKey, 5400000L },
                { GoodsLists.RewardListKey, new List<object> { new Dictionary<string, object>
                    { { GoodsBean.ConfigIdKey, Gold.ToString() }, { GoodsBean.CountKey, "4" } } } },
            });
            m_Bench.Frame();

            // The start's answer sets the pending reward: the stage selection
            // shows it at once, whichever act the stage runs on.
            AssertTimeCostShown();
            m_Bench.Close(GoodsRowWindow.WindowType);

            m_Bench.Click(row.rewardButton);

            if (!onThisRow)
            {
                Assert.IsFalse(row.rewardButton.activeSelf);
                Assert.IsFalse(m_Bench.IsOpen(GoodsRowWindow.WindowType));
                return;
            }
            AssertTimeCostShown();
            Assert.IsFalse(m_Bench.IsOpen(TimedStageWindow.WindowType));
        }

        // Four gold for the run, finishing it now costing two started hours.
        private void AssertTimeCostShown()
        {
            GoodsRowWindow goods = UIManager.Instance.GetWindow<GoodsRowWindow>(GoodsRowWindow.WindowType);
            Assert.IsNotNull(goods);
            Assert.AreEqual(1, goods.goods.Count);
            Assert.AreEqual(4, goods.goods[0].count);
            Assert.IsTrue(goods.timeCostPanel.activeSelf);
            Assert.AreEqual(new[] { "14", "6" }, new[] { goods.costLabels[0].text, goods.costLabels[1].text });
            Assert.AreEqual("gold_icon", goods.costIcons[0].spriteName);
        }

        // A stop's answer clears the pending reward; the selection, still
        // listening, opens nothing for it.
        [Test]
        public void AStoppedStage_ClearsItsPendingReward_AndShowsNothing()
        {
            m_Bench.RegisterWindow(GoodsRowWindow.WindowType);
            m_Bench.Requests.Catch(FeatureManager381.StopRequest);
            m_Bench.Posted.Watch(FeatureManager381.PendingRewardNotification);
            FeatureManager381 activity = m_Bench.Manager<FeatureManager381>();
            activity.selectedStage = 91;
            activity.active = true;
            activity.pendingReward = new FeatureManager381.PendingReward { actId = 91, count = 0, goods = new List<GoodsBean>() };
            TimedStageRow(activity, 91);

            activity.SetActive(false);
            m_Bench.Requests.Answer(m_Bench.Requests.Last(FeatureManager381.StopRequest), new Dictionary<string, object>());
            m_Bench.Frame();

            Assert.IsNull(activity.pendingReward);
            Assert.AreEqual(1, m_Bench.Posted.Count(FeatureManager381.PendingRewardNotification));
            Assert.IsFalse(m_Bench.IsOpen(GoodsRowWindow.WindowType));
        }

        // A claim's goods show once: through the stage selection when it is
        // open, through the manager itself when it is not.
        [TestCase(true)]
        [TestCase(false)]
        public void AClaimedStagesGoods_ShowOnce_WhetherOrNotTheSelectionIsOpen(bool selectionOpen)
        {
            const int Gold = 11950301;
            m_Bench.RegisterRecording(GoodsRowWindow.WindowType);
            m_Bench.Requests.Catch(FeatureManager381.ClaimRequest);
            m_Bench.Posted.Watch(FeatureManager381.ClaimedRewardNotification);
            m_Bench.Record<PropsPrototype>(Gold);
            FeatureManager381 activity = m_Bench.Manager<FeatureManager381>();
            activity.selectedStage = 91;
            activity.finished = true;
            if (selectionOpen)
                TimedStageRow(activity, 91);

            activity.Claim();
            m_Bench.Requests.Answer(m_Bench.Requests.Last(FeatureManager381.ClaimRequest), new Dictionary<string, object>
            {
                { GoodsLists.RewardListKey, new List<object> { new Dictionary<string, object>
                    { { GoodsBean.ConfigIdKey, Gold.ToString() }, { GoodsBean.CountKey, "9" } } } },
            });
            m_Bench.Frame();

            RecordingWindow window = UIManager.Instance.GetWindow<RecordingWindow>(GoodsRowWindow.WindowType);
            Assert.IsNotNull(window);
            Assert.AreEqual(1, window.opened);
            object[] opened = (object[])window.data;
            List<GoodsBean> shown = (List<GoodsBean>)opened[0];
            Assert.AreEqual(new[] { Gold, 9 }, new[] { shown[0].configId, shown[0].count });
            Assert.AreEqual(1, m_Bench.Posted.Count(FeatureManager381.ClaimedRewardNotification));
            Assert.IsNull(activity.claimedReward, "nobody is left to show the goods again");
            Assert.IsFalse(activity.finished);
        }

        [Test]
        public void AFinishedTimedStageIsClaimedFromItsRowAndTheMarkerEmpties()
        {
            m_Bench.RegisterRecording(TimedStageWindow.WindowType);
            m_Bench.Requests.Catch(FeatureManager381.ClaimRequest);
            FeatureManager381 activity = m_Bench.Manager<FeatureManager381>();
            activity.selectedStage = 91;
            activity.finished = true;
            PveStageCell row = TimedStageRow(activity, 91);
            Assert.AreEqual(PveStageCell.RewardReadyText, row.rewardLabel.text);

            m_Bench.Click(row.rewardButton);
            Assert.AreEqual(1, m_Bench.Requests.Count(FeatureManager381.ClaimRequest));
            Assert.IsFalse(m_Bench.IsOpen(TimedStageWindow.WindowType));

            m_Bench.Requests.Answer(m_Bench.Requests.Last(FeatureManager381.ClaimRequest), new Dictionary<string, object>());
            m_Bench.Frame();

            Assert.IsTrue(row.rewardButton.activeSelf);
            Assert.AreEqual(WindowText.Text(PveStageCell.TimedStageOfferText), row.rewardLabel.text);
        }

        // ---- The scored dungeons.

        [Test]
        public void ScoredDungeonRowsStartBelowTheEdgeAHundredApart()
        {
            AddSpecial(10511, 2);
            AddSpecial(10512, 0);
            AddSpecial(10513, 1);

            List<PveStageCell> rows = Rows(Open(new object[] { 3 }));

            Assert.AreEqual(3, rows.Count);
            for (int i = 0; i < 3; i++)
            {
                Assert.AreEqual(PveStageCell.ModeSpecial, rows[i].Mode);
                Assert.AreEqual(new Vector3(0f, EdgeOffset() - 15f - 100f * i, 0f), (Vector3)TweenOf(rows[i].gameObject)[Tweener.Key.Position]);
            }
            Assert.IsFalse(rows[0].specialRefillButton.activeSelf, "the hero dungeon has no refill");
            Assert.IsTrue(rows[2].specialItemObject.activeSelf, "the ticket dungeon shows its tickets");
        }

        [Test]
        public void ScoredDungeonClicksByDungeon()
        {
            AddSpecial(10511, 2);
            AddSpecial(10512, 0);
            AddSpecial(10513, 1);
            List<PveStageCell> rows = Rows(Open(new object[] { 3 }));

            m_Bench.Click(rows[1].mainButton);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(rows[0].mainButton);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(rows[2].mainButton);

            CollectionAssert.AreEqual(new[] { "T30141" }, m_Bench.Tips);
            CollectionAssert.AreEqual(new[] { 10511 }, m_SceneChanges);
            Assert.IsTrue(m_Bench.IsOpen(EnumUIType.Window20));
            Assert.AreEqual(10513, m_Campaign.selectedDungeon);
        }

        [Test]
        public void ARefilledDungeonRebuildsTheScoredTabOnly()
        {
            AddSpecial(10512, 0);
            PveStageWindow window = Open(new object[] { 3 });
            m_Bench.Click(Rows(window)[0].specialRefillButton);
            Notification request = m_Bench.Requests.Last(CampaignKeys.DungeonRefillRequest);
            Assert.IsNotNull(request);

            m_Bench.Requests.Answer(request, new Dictionary<string, object>
            {
                { CampaignKeys.ResultDungeon, new Dictionary<string, object>
                    { { CampaignKeys.DungeonId, "10512" }, { CampaignKeys.Remaining, "4" },
                      { CampaignKeys.SecondCounter, "0" }, { CampaignKeys.ThirdCounter, "0" } } },
            });
            m_Bench.Frame();

            Assert.AreEqual("4", Rows(window)[0].specialCountLabel.text);
            Assert.AreEqual(1, Rows(window).Count);
        }

        [Test]
        public void ADungeonChangeLeavesTheActsTabsRows()
        {
            AddAct(7, 1, 0, 2);
            AddSpecial(10512, 0);
            PveStageWindow window = Open(null);

            m_Campaign.LoadDungeons(new Dictionary<string, object>
            {
                { CampaignKeys.DungeonSection, new Dictionary<string, object> { { CampaignKeys.DungeonList, new List<object>() } } },
            });

            Assert.AreEqual(PveStageCell.ModeAct, Rows(window)[0].Mode);
        }

        // Levels and counts: the elite badge above 14 with attempts, the
        // scored badge above 24 with their sum.
        [TestCase(15, 0, 0, 0, null, null)]
        [TestCase(14, 3, 1, 2, null, null)]
        [TestCase(15, 3, 1, 2, "3", null)]
        [TestCase(25, 0, 0, 0, null, null)]
        [TestCase(25, 1, 1, 2, "1", "3")]
        public void Badges(int level, int elite, int first, int second, string eliteText, string specialText)
        {
            m_Bench.Attribute(PlayerAttributeStore.Level, level);
            m_Campaign.eliteRemaining = elite;
            AddSpecial(10511, first);
            AddSpecial(10512, second);

            PveStageWindow window = Open(null);

            Assert.AreEqual(eliteText != null, window.eliteBadge.activeSelf);
            Assert.AreEqual(specialText != null, window.specialBadge.activeSelf);
            if (eliteText != null)
                Assert.AreEqual(eliteText, window.eliteBadgeLabel.text);
            if (specialText != null)
                Assert.AreEqual(specialText, window.specialBadgeLabel.text);
        }

        // The configured offsets for a 3:4 and a 2:3 screen; other screens and
        // entries of fewer than four numbers keep the list in place.
        [TestCase(768, 1024, "10,20,30,40", 10f, 20f)]
        [TestCase(640, 960, "10,20,30,40", 30f, 40f)]
        [TestCase(720, 1280, "10,20,30,40", 0f, 0f)]
        [TestCase(768, 1024, "10,20,30", 0f, 0f)]
        [TestCase(768, 1024, "10,x,30,40", 0f, 0f)]
        [TestCase(768, 1024, "1.5,2.5,3,4", 1.5f, 2.5f)]
        public void TheScoredListMovesForTheScreenShape(int width, int height, string entry, float x, float y)
        {
            m_Bench.Screen(width, height);
            m_Bench.Main.panelOffsetFlag = 1;
            FeatureManager420 flags = m_Bench.Manager<FeatureManager420>();
            flags.AddTriggers(m_Bench.Main.SceneId, (int)PveStageWindow.WindowType, new List<string>(entry.Split(',')));

            PveStageWindow window = Open(new object[] { 3 });

            Assert.AreEqual(new Vector3(x, y, 0f), window.scrollPanel.transform.localPosition);
        }

        // ---- Texts from the downloadable tables and values from the server.

        [Test]
        public void ALevelTextWithMorePlaceholdersThanValuesShowsItselfAndIsLogged()
        {
            m_Bench.Text(PveStageCell.LevelNeededText, "Reach level {0} by {1}");
            AddAct(7, 40, 0, 0);
            PveStageCell row = Rows(Open(null))[0];
            TestLog.Clear();

            m_Bench.Click(row.mainButton);

            CollectionAssert.AreEqual(new[] { "Reach level {0} by {1}" }, m_Bench.Tips);
            Assert.AreEqual(1, TestLog.CountContaining(WindowText.FormatFailedText, TestLog.Warning));
        }

        [Test]
        public void AMissingLevelTextShowsItsPlaceholder()
        {
            TextManager.Instance.Texts.Remove(LevelGate.LevelRequiredText);
            m_Bench.Attribute(PlayerAttributeStore.Level, 3);
            PveStageWindow window = Open(null);

            m_Bench.Click(window.specialTab.gameObject);

            CollectionAssert.AreEqual(new[] { TextManager.PlaceholderPrefix + LevelGate.LevelRequiredText }, m_Bench.Tips);
            Assert.AreEqual((int)PveStageTab.Acts, window.CurrentTab);
        }

        // A level the server sent as no number counts as 0: every gate holds.
        [TestCase("")]
        [TestCase("ten")]
        [TestCase("12.5")]
        public void ALevelThatIsNoNumberKeepsEveryGateShut(string level)
        {
            AddAct(7, 1, 8, 0);
            ActRecord(8, 1, 0);
            m_Bench.Attribute(PlayerAttributeStore.Level, level);
            TestLog.Clear();
            PveStageWindow window = Open(null);
            Assert.AreEqual(1, Rows(window).Count, "no preview");
            Assert.AreEqual(1, TestLog.CountContaining(PveStageWindow.NoPreviewText, TestLog.Warning));

            m_Bench.Click(window.eliteTab.gameObject);
            m_Bench.Wait(0.3125f);
            m_Bench.Click(Rows(window)[0].mainButton);

            CollectionAssert.AreEqual(new[] { "Level 15 needed", "Reach level 1" }, m_Bench.Tips);
            Assert.IsFalse(window.eliteBadge.activeSelf);
        }

        [Test]
        public void AnUnknownTabShowsNoListUntilATabIsChosen()
        {
            AddAct(7, 1, 0, 0);
            PveStageWindow window = Open(new object[] { (PveStageTab)9 });

            Assert.AreEqual(9, window.CurrentTab);
            Assert.AreEqual(0, Rows(window).Count);
            Assert.IsFalse(window.actTab.isChecked);

            m_Bench.Click(window.actTab.gameObject);

            Assert.AreEqual(1, Rows(window).Count);
        }

        [Test]
        public void ATicketRecordThatNamesNoItemCountsNone()
        {
            m_Bench.Record<BasePrototype>(PveStageCell.TicketRecord).ExtraText = "x=3";
            AddSpecial(10513, 1);

            PveStageCell row = Rows(Open(new object[] { 3 }))[0];

            Assert.AreEqual("0", row.specialItemLabel.text);
        }
    }
}
