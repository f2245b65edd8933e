using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Data.BattleRecords
{
    // The battle record: fights recorded action by action, played back in
    // order with a cursor per list, the wave's statistics, the hand-over
    // values and the battle window's settings in the preferences.
    [TestFixture]
    public class BattleRecordManagerTests
    {
        private BattleRecordManager m_Record;
        private MainBehaviourScope m_Main;

        // The main behaviour with its debug log on, so that the record's log lines are written.
        [SetUp]
        public void MakeRecord()
        {
            m_Main = new MainBehaviourScope(true);
            TestLog.Clear();
            m_Record = new BattleRecordManager();
        }

        [TearDown]
        public void DropRecord()
        {
            m_Main.Dispose();
        }

        private static SpriteBattleData Unit(int side, int place)
        {
            SpriteBattleData unit = new SpriteBattleData();
            unit.side = side;
            unit.index = place;
            return unit;
        }

        // Fights of the given numbers of actions, each action's one value its
        // fight and place ("f.a").
        private void Record(params int[] actionsPerFight)
        {
            Record(m_Record, false, actionsPerFight);
        }

        // The same into the record, each action also writing a code list and
        // roll lines of the record's own when asked.
        private static void Record(BattleRecordManager record, bool lists, int[] actionsPerFight)
        {
            for (int f = 0; f < actionsPerFight.Length; f++)
            {
                record.StartRecord();
                for (int a = 0; a < actionsPerFight[f]; a++)
                {
                    record.StartAction();
                    record.SetActor(Unit(1, a));
                    record.AddValue(f + a / 10f);
                    if (lists)
                    {
                        List<int> codes = record.NewList(1);
                        codes.Add(10 * f + a);
                        record.AddCodeList(codes);
                        RollLines rolls = record.NewRollLines();
                        rolls.Add(f, a, 0, 1);
                        record.AddDebugList(rolls);
                    }
                    record.EndAction();
                }
                record.EndRecord();
            }
        }

        // Find's typed lookup keeps its last answer: every filing and removal
        // after it, started or by name, released one by one or all at once,
        // must show.
        [Test]
        public void Find_AnswersAsTheRegistryAfterEveryFilingAndRemoval()
        {
            ManagerRegistry registry = ManagerRegistry.Instance;
            string name = typeof(BattleRecordManager).ToString();
            registry.RemoveManagerByName(name);
            Assert.IsNull(BattleRecordManager.Find());

            m_Record.Start();
            Assert.AreSame(m_Record, BattleRecordManager.Find());
            Assert.AreSame(m_Record, BattleRecordManager.Find(), "asked again");
            m_Record.Release();
            Assert.IsNull(BattleRecordManager.Find(), "released");

            BattleRecordManager byName = new BattleRecordManager();
            registry.AddManagerByName(name, byName);
            Assert.AreSame(byName, BattleRecordManager.Find(), "filed by name");
            registry.RemoveManagerByName(name);
            Assert.IsNull(BattleRecordManager.Find(), "removed by name");

            registry.AddManagerByName(name, new RecordingObject());
            Assert.IsNull(BattleRecordManager.Find(), "another class under the name");
            registry.RemoveManagerByName(name);

            BattleRecordManager started = new BattleRecordManager();
            started.Start();
            Assert.AreSame(started, BattleRecordManager.Find());
            registry.RemoveAll();
            Assert.IsNull(BattleRecordManager.Find(), "all removed");
        }

        [Test]
        public void ThePlayback_GivesTheActionsInOrder_ThenTheEndMarkerOnceAllExpectedFightsAreThere()
        {
            Record(3, 2);
            List<float> played = new List<float>();
            for (int i = 0; i < 5; i++)
            {
                BattleActionRecord action = m_Record.NextAction(2);
                Assert.AreEqual(0, action.isEnd);
                played.Add(m_Record.NextValue());
            }
            CollectionAssert.AreEqual(new[] { 0f, 0.1f, 0.2f, 1f, 1.1f }, played);
            for (int i = 0; i < 3; i++)
                Assert.AreEqual(1, m_Record.NextAction(2).isEnd, "the end marker on every further call");

            m_Record.RecordIndex = 0;
            m_Record.ActionIndex = 0;
            for (int i = 0; i < 5; i++)
                m_Record.NextAction(3);
            Assert.IsNull(m_Record.NextAction(3), "the third fight is not recorded yet");
        }

        [Test]
        public void TheCursors_StartAgainWithEveryAction_AndAPeekDoesNotMove()
        {
            m_Record.StartRecord();
            foreach (float first in new[] { 12.5f, 40f })
            {
                m_Record.StartAction();
                m_Record.AddValue(first);
                m_Record.AddValue(first + 1f);
                m_Record.EndAction();
            }
            m_Record.EndRecord();
            m_Record.NextAction(1);
            Assert.AreEqual(12.5f, m_Record.PeekValue());
            Assert.AreEqual(12.5f, m_Record.PeekValue());
            Assert.AreEqual(12.5f, m_Record.NextValue());
            Assert.AreEqual(1, m_Record.UnreadEntries);
            m_Record.NextAction(1);
            Assert.AreEqual(40f, m_Record.NextValue(), "the next action's first value");
            Assert.AreEqual(41f, m_Record.NextValue());
            Assert.AreEqual(0, m_Record.ReadsPastEnd);
        }

        // Each list answers its type's default once read to its end.
        [Test]
        public void ListsReadToTheirEnd_AnswerTheDefaults()
        {
            Record(1);
            m_Record.NextAction(1);
            m_Record.NextValue();
            Assert.AreEqual(0f, m_Record.NextValue());
            Assert.IsNull(m_Record.NextCodeList());
            Assert.IsNull(m_Record.PeekCodeList());
            Assert.IsNull(m_Record.NextSlotListA());
            Assert.IsNull(m_Record.NextSlotListB());
            Assert.IsNull(m_Record.NextSideGroup());
            Assert.IsFalse(m_Record.NextFlagA());
            Assert.IsFalse(m_Record.NextFlagB());
            Assert.AreEqual(0, m_Record.NextNumber());
            Assert.AreEqual(8, m_Record.ReadsPastEnd, "the peek is not counted");
        }

        // A fight without actions (a text from the server may hold one) is
        // passed over instead of holding the playback for ever.
        [Test]
        public void AFightWithoutActions_DoesNotHoldThePlayback()
        {
            Record(1, 0, 1);
            Assert.AreEqual(0f, Next());
            Assert.AreEqual(2f, Next());
            Assert.AreEqual(1, m_Record.NextAction(3).isEnd);
        }

        private float Next()
        {
            m_Record.NextAction(3);
            return m_Record.NextValue();
        }

        [Test]
        public void TheWriters_FillTheActionsListsInOrder_AndEmptyListsAreLogged()
        {
            m_Record.StartRecord();
            m_Record.StartAction();
            List<SpriteBattleData> targets = new List<SpriteBattleData> { Unit(0, 1), Unit(0, 2) };
            m_Record.SetActor(Unit(1, 3));
            m_Record.AddTargets(targets);
            m_Record.AddCodeList(new List<int> { 3, 1 });
            m_Record.AddSlotListA(targets);
            m_Record.AddSlotListB(targets);
            m_Record.AddSideGroup(targets);
            m_Record.AddFlagA(true);
            m_Record.AddNumber(1);
            m_Record.AddFlagB(false);
            m_Record.AddCodeList(new List<int>());
            m_Record.EndAction();
            BattleActionRecord action = m_Record.recordingAction;
            Assert.AreEqual(new[] { 1, 3 }, new[] { action.actorSide, action.actorSlot });
            Assert.AreEqual(new List<int> { 0 }, action.targetSides, "one side a step: the first unit's");
            Assert.AreEqual(new List<int> { 1, 2 }, action.targetSlots[0]);
            Assert.AreEqual(2, action.codeLists.Count, "an empty list is kept");
            Assert.AreEqual(new List<int> { 1, 2 }, action.slotListsA[0]);
            Assert.AreEqual(new List<int> { 0, 0 }, action.sideGroups[0]);
            Assert.AreEqual(new[] { 1, 1, 1 }, new[] { action.flagsA.Count, action.numbers.Count, action.flagsB.Count });
            Assert.AreEqual(1, TestLog.CountContaining(BattleRecordManager.EmptyListText, TestLog.Error));
        }

        // A step's targets: the first unit's side and every unit's place in
        // order; targets on both sides are logged once, however many differ.
        [TestCase(new int[0], new int[0], -1, 0)]
        [TestCase(new[] { 1 }, new[] { 4 }, 1, 0)]
        [TestCase(new[] { 0, 0, 0 }, new[] { 2, 0, 5 }, 0, 0)]
        [TestCase(new[] { 0, 1, 1 }, new[] { 1, 2, 3 }, 0, 1)]
        [TestCase(new[] { 1, 0, 0, 1 }, new[] { 5, 4, 3, 2 }, 1, 1)]
        public void TheTargets_NameTheFirstUnitsSide_AndEveryPlace(int[] sides, int[] places, int side, int errors)
        {
            m_Record.StartRecord();
            m_Record.StartAction();
            List<SpriteBattleData> targets = new List<SpriteBattleData>();
            for (int i = 0; i < sides.Length; i++)
                targets.Add(Unit(sides[i], places[i]));
            m_Record.AddTargets(targets);
            BattleActionRecord action = m_Record.recordingAction;
            Assert.AreEqual(new List<int> { side }, action.targetSides);
            Assert.AreEqual(new List<int>(places), action.targetSlots[0]);
            Assert.AreEqual(errors, TestLog.CountContaining(BattleRecordManager.MixedSidesText, TestLog.Error));
        }

        // Fights of the given number of actions a fight, action a writing a+1
        // entries to every list (the code lists and rolls through the
        // record's own lists), so that an entry a reused action kept shows.
        private static void RecordEveryList(BattleRecordManager record, int fights, int actions)
        {
            RecordLists(record, fights, actions, (f, a, kind) => true);
        }

        // As RecordEveryList, each action writing only the kinds of entry the
        // choice gives it (0 targets, 1 codes, 2 rolls, 3 values, 4 flags A,
        // 5 numbers, 6 flags B, 7 slot list A, 8 slot list B and side group).
        private static void RecordLists(BattleRecordManager record, int fights, int actions,
                                        System.Func<int, int, int, bool> writes)
        {
            for (int f = 0; f < fights; f++)
            {
                record.StartRecord();
                for (int a = 0; a < actions; a++)
                {
                    record.StartAction();
                    record.SetActor(Unit(f % 2, a));
                    List<SpriteBattleData> targets = new List<SpriteBattleData>();
                    List<int> codes = record.NewList(1);
                    RollLines rolls = record.NewRollLines();
                    for (int n = 0; n <= a; n++)
                    {
                        targets.Add(Unit(0, n));
                        codes.Add(f + n);
                        rolls.Add(10 * f + n, a, n, f);
                        if (writes(f, a, 3))
                            record.AddValue(f + a / 10f + n / 100f);
                        if (writes(f, a, 4))
                            record.AddFlagA(n % 2 == 0);
                        if (writes(f, a, 5))
                            record.AddNumber(f * n);
                        if (writes(f, a, 6))
                            record.AddFlagB(n % 3 == 0);
                    }
                    if (writes(f, a, 0))
                        record.AddTargets(targets);
                    if (writes(f, a, 1))
                        record.AddCodeList(codes);
                    if (writes(f, a, 2))
                        record.AddDebugList(rolls);
                    if (writes(f, a, 7))
                        record.AddSlotListA(targets);
                    if (writes(f, a, 8))
                    {
                        record.AddSlotListB(targets);
                        record.AddSideGroup(targets);
                    }
                    record.EndAction();
                }
                record.EndRecord();
            }
        }

        // The record's text and its roll lines, as the log gets them.
        private static string Written(BattleRecordManager record)
        {
            string text = record.WriteRecord();
            System.Text.StringBuilder rolls = new System.Text.StringBuilder();
            foreach (BattleRecord fight in record.records)
                foreach (BattleActionRecord action in fight.actions)
                    foreach (System.Collections.IList lines in action.debugLists)
                        foreach (object line in lines)
                            rolls.Append(line).Append(' ');
            return text + "\n" + rolls;
        }

        // A battle after InitBattle is recorded on the replaced fights'
        // actions and lists: it writes as the same battle on a fresh record,
        // and the replaced fights keep their entries until then.
        [Test]
        public void ABattleOnReusedFights_WritesAsOnAFreshRecord_AndTheReplacedFightsKeepTheirEntries()
        {
            RecordEveryList(m_Record, 3, 4);
            List<BattleRecord> replaced = m_Record.records;
            string replacedText = Written(m_Record);
            m_Record.InitBattle();
            List<BattleRecord> fresh = m_Record.records;
            m_Record.records = replaced;
            Assert.AreEqual(replacedText, Written(m_Record), "the replaced fights are as they were");
            m_Record.records = fresh;

            BattleRecordManager other = new BattleRecordManager();
            RecordEveryList(m_Record, 2, 3);
            RecordEveryList(other, 2, 3);
            Assert.AreEqual(Written(other), Written(m_Record));
            m_Record.InitBattle();
            RecordEveryList(m_Record, 4, 5);
            other.InitBattle();
            RecordEveryList(other, 4, 5);
            Assert.AreEqual(Written(other), Written(m_Record), "more fights than the spares");
            Assert.AreEqual(Written(new BattleRecordManager()), Written(ClearedAfterAFight()),
                            "a cleared record starts empty");
        }

        // Actions reused for actions that write other kinds of entry: each
        // kind is left empty by some actions and written by others, in
        // changing company, so that a list a reused action failed to empty
        // (or emptied into the wrong spares) shows in the text or its rolls.
        [TestCase(3, 4, 2)]
        [TestCase(7, 3, 1)]
        [TestCase(2, 5, 0)]
        public void ActionsWritingSomeOfTheLists_WriteOnReusedActionsAsOnAFreshRecord(int step, int kinds, int offset)
        {
            System.Func<int, int, int, bool> writes = (f, a, kind) => (f * step + a * kinds + kind + offset) % 3 != 0;
            System.Func<int, int, int, bool> others = (f, a, kind) => !writes(f, a, kind);
            foreach (System.Func<int, int, int, bool> choice in new[] { writes, others, writes })
            {
                m_Record.InitBattle();
                RecordLists(m_Record, 3, 4, choice);
                BattleRecordManager other = new BattleRecordManager();
                RecordLists(other, 3, 4, choice);
                Assert.AreEqual(Written(other), Written(m_Record));
            }
        }

        // The actions of the record's fights and their code lists and rolls.
        // The fights' actions (their code lists and roll lines are entries
        // of the action, no objects of their own).
        private static HashSet<object> ActionsAndLists(BattleRecordManager record)
        {
            HashSet<object> objects = new HashSet<object>();
            foreach (BattleRecord fight in record.records)
                foreach (BattleActionRecord action in fight.actions)
                    objects.Add(action);
            return objects;
        }

        // A fight that needs more actions than the replaced fights reused so
        // far gave back takes those of the replaced fights it has not reached
        // yet: a battle no larger than the one it replaces makes no action or
        // list, however its fights compare one by one, and writes as on a
        // fresh record. Before a fight of it is taken, a list taken leaves
        // the replaced fights their entries.
        [TestCase(new[] { 3, 1 }, new[] { 4 })]
        [TestCase(new[] { 1, 1, 2 }, new[] { 2, 2 })]
        [TestCase(new[] { 2, 1, 1 }, new[] { 1, 3 })]
        public void AFightBeyondTheSparesGivenBack_IsRecordedOnTheReplacedFightsNotYetReused(int[] replaced, int[] fights)
        {
            Record(m_Record, true, replaced);
            HashSet<object> made = ActionsAndLists(m_Record);
            List<BattleRecord> replacedFights = m_Record.records;
            string replacedText = Written(m_Record);
            m_Record.InitBattle();
            m_Record.NewList(1);
            List<BattleRecord> fresh = m_Record.records;
            m_Record.records = replacedFights;
            Assert.AreEqual(replacedText, Written(m_Record), "the replaced fights are as they were");
            m_Record.records = fresh;

            Record(m_Record, true, fights);
            HashSet<object> taken = ActionsAndLists(m_Record);
            taken.ExceptWith(made);
            Assert.AreEqual(0, taken.Count, "actions and lists made for the second battle");
            BattleRecordManager other = new BattleRecordManager();
            Record(other, true, fights);
            Assert.AreEqual(Written(other), Written(m_Record));
        }

        private BattleRecordManager ClearedAfterAFight()
        {
            RecordEveryList(m_Record, 1, 2);
            m_Record.ClearBattle();
            return m_Record;
        }

        // The unit snapshot: ints and floats apart, the rage as a float, an
        // empty slot as -1; a third side records nothing.
        [Test]
        public void AUnitsSnapshot_SeparatesItsPropertiesAndFillsFiveSlots()
        {
            Dictionary<int, PropertyItem> properties = new Dictionary<int, PropertyItem>
            {
                { 100108, new PropertyItem(100108, 250) },
                { 100201, new PropertyItem(100201, 7) },
                { 100012, new PropertyItem(100012, 95.5f) },
                { 100300, new PropertyItem(100300, "text") },
            };
            SkillPrototype skill = new SkillPrototype { Id = 1201 };
            List<SkillPrototype> slots = new List<SkillPrototype> { skill, skill, skill, null, skill, skill };
            m_Record.RecordUnit(properties, slots, null, 0);
            m_Record.RecordUnit(properties, slots, null, 2);
            Assert.IsEmpty(m_Record.GetUnits(1));
            Assert.AreEqual(1, m_Record.GetUnits(0).Count);
            Assert.IsNull(m_Record.GetUnits(2));
            BattleUnitSnapshot unit = m_Record.GetUnits(0)[0];
            Assert.AreEqual(250f, unit.floatProperties[100108].Value);
            Assert.IsFalse(unit.intProperties.ContainsKey(100108));
            Assert.AreEqual(7, unit.intProperties[100201].Value);
            Assert.AreEqual(95.5f, unit.floatProperties[100012].Value);
            Assert.AreEqual(3, unit.allProperties.Count, "a text property is left out");
            CollectionAssert.AreEqual(new[] { 1201, 1201, 1201, -1, 1201 }, unit.slotIds);
        }

        [Test]
        public void TheStatistics_CountOnlyComputedUnits_BySideAndPlace()
        {
            m_Record.AddDamageDealt(Unit(1, 4), 120f);
            m_Record.AddDamageDealt(Unit(1, 4), 5f);
            m_Record.AddDamageTaken(Unit(0, 2), 120f);
            m_Record.AddDamageDealt(new object(), 99f);
            m_Record.AddDamageTaken(new FightSprite(), 99f);
            Assert.AreEqual(125f, m_Record.totalDamage[1]);
            Assert.AreEqual(125f, m_Record.damageDealt[1][4]);
            CollectionAssert.AreEqual(new[] { 120f, 5f }, m_Record.damageEvents[1]);
            Assert.AreEqual(120f, m_Record.damageTaken[0][2]);
            Assert.AreEqual(0f, m_Record.totalDamage[0]);
        }

        [Test]
        public void TheResets_KeepTheHandOverValues_AndForgetTheFallenUnit()
        {
            Assert.AreEqual(-5, m_Record.lastFallenIndex);
            m_Record.replayText = "1$";
            m_Record.replayKind = 9;
            m_Record.replayFlag = true;
            m_Record.side1UnitsLost = 2;
            m_Record.SetBattleArgs(new object[] { 1, 0, 7 });
            Record(2);
            m_Record.lastFallenIndex = 8;
            m_Record.InitBattle();
            Assert.AreEqual(-5, m_Record.lastFallenIndex);
            Assert.AreEqual(0, m_Record.GetRecordCount());
            m_Record.lastFallenIndex = 8;
            m_Record.ClearBattle();
            Assert.AreEqual(-5, m_Record.lastFallenIndex);
            Assert.AreEqual(new object[] { "1$", 9, true, 2 }, new object[] { m_Record.replayText, m_Record.replayKind,
                                                                               m_Record.replayFlag, m_Record.side1UnitsLost });
            Assert.AreEqual(7, m_Record.battleArgs[2]);
            Assert.AreEqual(0, m_Record.GetRecordCount(), "after a clear the record starts empty");
        }

        // The battle window's speed table per account and its toggle, through
        // the preferences; a damaged item is skipped, not a failed start.
        [Test]
        public void TheSettings_SurviveARestart_AndADamagedItemIsSkipped()
        {
            PrefsKeys keys = PrefsKeys.Instance;
            try
            {
                PlayerPrefs.SetString(keys.PairListKey, "a:2,b:x,c,d:1,a:0");
                PlayerPrefs.SetInt(keys.PairFlagKey, 0);
                m_Record.Start();
                Assert.AreEqual(new Dictionary<string, int> { { "a", 0 }, { "d", 1 } },
                                BattleRecordManager.accountSettings);
                Assert.IsFalse(BattleRecordManager.savedToggle);
                Assert.IsTrue(BattleRecordManager.sessionToggle);
                CollectionAssert.AreEqual(new[] { 1.2f, 1.8f, 2.4f }, BattleRecordManager.speedScales);
                Assert.AreSame(m_Record, BattleFormula.StatsSink, "the damage formula counts into the record");

                BattleRecordManager.accountSettings["e"] = 2;
                BattleRecordManager.savedToggle = true;
                BattleRecordManager.SavePreferences();
                m_Record.Release();
                Assert.IsNull(BattleFormula.StatsSink);
                BattleRecordManager again = new BattleRecordManager();
                again.Start();
                Assert.AreEqual(new Dictionary<string, int> { { "a", 0 }, { "d", 1 }, { "e", 2 } },
                                BattleRecordManager.accountSettings);
                Assert.IsTrue(BattleRecordManager.savedToggle);
                again.Release();
            }
            finally
            {
                PlayerPrefs.DeleteKey(keys.PairListKey);
                PlayerPrefs.DeleteKey(keys.PairFlagKey);
            }
        }
    }
}
