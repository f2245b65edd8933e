using System;
using System.Collections.Generic;
using System.Xml;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // A condition that logs each check and answers as told.
    public class CountingCondition : BattleScriptCondition
    {
        public bool Answer;
        public int Checks;

        public override bool Check(BaseScene scene, EnumSceneNotifyType kind, object param)
        {
            Checks++;
            return Answer;
        }
    }

    public class CountingAction : BattleScriptAction
    {
        public int Runs;

        public override void Execute()
        {
            Runs++;
        }
    }

    // A battle scene whose unit lookup answers one unit for one id.
    internal class OneUnitBattleScene : BattleScene
    {
        public FightSprite Unit;
        public int UnitId;

        public override FightSprite FindUnit(int id)
        {
            return id == UnitId ? Unit : null;
        }
    }

    // The battle scripts: how an element loads into conditions and actions,
    // which notifications they weigh, each kind's test and effect, and the
    // scripts a battle scene makes from its trigger records.
    [TestFixture]
    public class BattleScriptTests
    {
        private const int ScriptRecord = 10759901;

        private static XmlElement Element(string children)
        {
            XmlDocument document = new XmlDocument();
            document.LoadXml("<R>" + children + "</R>");
            return document.DocumentElement;
        }

        private static BattleScript Loaded(string children, object owner)
        {
            BattleScript script = new BattleScript();
            script.SetOwner(owner);
            script.Load(Element(children));
            return script;
        }

        [TearDown]
        public void DropRecords()
        {
            PrototypeManager.Instance.RecordsById.Remove(ScriptRecord);
            BattleSettings.ResetInstance();
        }

        // ---- the registry and the load ----

        [Test]
        public void TheRegistry_FilesTwoConditionsAndFiveActions_ByTheirClassNames()
        {
            BattleScriptRegistry registry = BattleScriptRegistry.Instance;

            Assert.AreSame(registry, BattleScriptRegistry.Instance);
            Assert.AreEqual(typeof(BattleScriptIndexCondition), registry.GetConditionType("BattleScriptIndexCondition"));
            Assert.AreEqual(typeof(BattleScriptPairCondition), registry.GetConditionType("BattleScriptPairCondition"));
            Assert.IsNull(registry.GetConditionType("BattleScriptNoticeCondition"), "the notice condition is not filed");
            Assert.AreEqual(2, registry.conditionKinds.Count);
            Assert.AreEqual(5, registry.actionKinds.Count);
            foreach (KeyValuePair<string, Type> kind in registry.actionKinds)
                Assert.AreEqual(kind.Key, kind.Value.Name);
            Assert.IsNull(registry.GetActionType(null));
            Assert.Throws<ArgumentException>(() => registry.Register(), "a second fill files every name again");
        }

        [Test]
        public void TheLoad_MakesTheFiledKindsInOrder_SkipsTheRest_AndAppendsOnASecondLoad()
        {
            object owner = new object();
            BattleScript script = new BattleScript();
            script.SetOwner(owner);

            bool conditions = script.Load(Element(
                "<Condition Kind=\"IndexCondition\" First=\"3\"/>" +
                "<Condition Kind=\"NoticeCondition\"/>" +
                "<Condition First=\"9\"/>" +
                "<Do Kind=\"SettingsAction\"/>" +
                "<Do Kind=\"LineupAction\" SideA=\"501,1;502,3\" SideB=\"3001,0\"/>" +
                "<Do Kind=\"NoSuchAction\"/>"));

            Assert.IsTrue(conditions);
            Assert.IsTrue(script.complete);
            Assert.AreEqual(1, script.conditions.Count, "the unfiled and the kindless are skipped");
            Assert.AreEqual(3, ((BattleScriptIndexCondition)script.conditions[0]).index);
            Assert.AreSame(owner, script.conditions[0].owner);
            Assert.IsInstanceOf<BattleScriptSettingsAction>(script.actions[0]);
            BattleScriptLineupAction lineup = (BattleScriptLineupAction)script.actions[1];
            CollectionAssert.AreEqual(new[] { 501, 502 }, lineup.sideAIds);
            CollectionAssert.AreEqual(new[] { 1, 3 }, lineup.sideASlots);
            CollectionAssert.AreEqual(new[] { 3001 }, lineup.sideBIds);
            CollectionAssert.AreEqual(new[] { 0 }, lineup.sideBSlots);
            Assert.AreSame(owner, lineup.owner);
            Assert.AreEqual(-1, script.RecordId);

            Assert.IsFalse(script.Load(Element("<Do Kind=\"FlagsActionAlt\" FlagA=\"1\" FlagB=\"2\"/>")));
            Assert.IsFalse(script.complete, "the last load had no condition");
            Assert.AreEqual(3, script.actions.Count, "a second load appends");
            Assert.IsTrue(((BattleScriptFlagsActionAlt)script.actions[2]).flagB);
        }

        [TestCase("<Condition Kind=\"IndexCondition\" First=\"x\"/>", typeof(FormatException))]
        [TestCase("<Do Kind=\"LineupAction\" SideA=\"501\"/>", typeof(IndexOutOfRangeException))]
        [TestCase("<Do Kind=\"LineupAction\" SideA=\"501,one\"/>", typeof(FormatException))]
        [TestCase("<!-- a note -->", typeof(FormatException))]
        [TestCase("text", typeof(FormatException))]
        public void AMalformedSettingOrAChildThatIsNoElement_EndsTheLoad_KeepingWhatCameBefore(string bad, Type error)
        {
            BattleScript script = new BattleScript();

            Assert.Throws(error, () => script.Load(Element("<Do Kind=\"SettingsAction\"/>" + bad + "<Do Kind=\"SettingsAction\"/>")));
            Assert.AreEqual(1, script.actions.Count);
        }

        // ---- the notifications ----

        [TestCase(0, false)]
        [TestCase(1, false)]
        [TestCase(2, true)]
        [TestCase(3, false)]
        [TestCase(4, true)]
        [TestCase(5, true)]
        [TestCase(6, false)]
        [TestCase(7, true)]
        [TestCase(8, false)]
        [TestCase(14, false)]
        public void AScriptOfActionsAlone_RunsOnTheFirstWeighedKind(int kind, bool runs)
        {
            BattleScript script = new BattleScript();
            CountingAction action = new CountingAction();
            script.actions.Add(action);
            CountingCondition condition = new CountingCondition { Answer = true };
            BattleScript guarded = new BattleScript();
            guarded.conditions.Add(condition);

            script.OnSceneNotify(null, (EnumSceneNotifyType)kind, null);
            guarded.OnSceneNotify(null, (EnumSceneNotifyType)kind, null);

            Assert.AreEqual(runs ? 1 : 0, action.Runs);
            Assert.AreEqual(runs, script.IsDone);
            Assert.AreEqual(runs ? 1 : 0, condition.Checks, "other kinds are not even weighed");
        }

        [Test]
        public void TheFirstFailingCondition_EndsTheWeighing_AndOnlyAllPassingRunTheActionsInOrder()
        {
            BattleScript script = new BattleScript();
            CountingCondition first = new CountingCondition();
            CountingCondition second = new CountingCondition { Answer = true };
            script.conditions.Add(first);
            script.conditions.Add(second);
            CountingAction a = new CountingAction();
            script.actions.Add(a);
            script.actions.Add(new CountingAction());

            script.OnSceneNotify(null, (EnumSceneNotifyType)2, null);
            Assert.AreEqual(1, first.Checks);
            Assert.AreEqual(0, second.Checks, "not asked after the first failed");
            Assert.IsFalse(script.IsDone);

            first.Answer = true;
            script.OnSceneNotify(null, (EnumSceneNotifyType)2, null);
            Assert.AreEqual(1, second.Checks);
            Assert.AreEqual(1, a.Runs);
            Assert.AreEqual(1, ((CountingAction)script.actions[1]).Runs);
            Assert.IsTrue(script.IsDone);
        }

        [TestCase("<Condition Kind=\"IndexCondition\" First=\"3\"/>", 4, 2, true)]
        [TestCase("<Condition Kind=\"IndexCondition\" First=\"3\"/>", 4, 3, false)]
        [TestCase("<Condition Kind=\"IndexCondition\" First=\"3\"/>", 5, 2, false)]
        [TestCase("<Condition Kind=\"PairCondition\" First=\"2\" Second=\"5\"/>", 5, "1,4", true)]
        [TestCase("<Condition Kind=\"PairCondition\" First=\"2\" Second=\"5\"/>", 5, "4,1", false)]
        [TestCase("<Condition Kind=\"PairCondition\" First=\"2\" Second=\"5\"/>", 4, "1,4", false)]
        [TestCase("<Condition Kind=\"PairCondition\"/>", 5, "-2,-2", true)]
        public void TheConditions_TestTheirKindAndParameter(string condition, int kind, object param, bool passes)
        {
            BattleScript script = Loaded(condition, null);

            script.OnSceneNotify(null, (EnumSceneNotifyType)kind, param);

            Assert.AreEqual(passes, script.IsDone);
        }

        [TestCase("<Condition Kind=\"IndexCondition\"/>", 4, "2", typeof(InvalidCastException))]
        [TestCase("<Condition Kind=\"PairCondition\"/>", 5, 3, typeof(InvalidCastException))]
        [TestCase("<Condition Kind=\"PairCondition\"/>", 5, "1", typeof(IndexOutOfRangeException))]
        [TestCase("<Condition Kind=\"PairCondition\"/>", 5, "1,b", typeof(FormatException))]
        public void AParameterOfTheWrongForm_Throws_AndTheScriptStaysUndone(string condition, int kind, object param,
                                                                          Type error)
        {
            BattleScript script = Loaded(condition + "<Do Kind=\"SettingsAction\"/>", null);

            Assert.Throws(error, () => script.OnSceneNotify(null, (EnumSceneNotifyType)kind, param));
            Assert.IsFalse(script.IsDone);
            Assert.AreEqual(1, BattleSettings.Instance.DodgeThreshold(0, 0), "the actions did not run");
        }

        // ---- the actions ----

        [TestCase("FlagA=\"1\"", false, false, false)]
        [TestCase("FlagA=\"1\" FlagB=\"1\"", true, true, true)]
        [TestCase("FlagB=\"1\"", true, false, false)]
        public void TheFlagsActions_ForceTheCurrentBattlesOutcome_OnlyWithFlagB(string flags, bool forced, bool won,
                                                                              bool scripted)
        {
            using (MainBehaviourScope main = new MainBehaviourScope(false))
            {
                foreach (string kind in new[] { "FlagsAction", "FlagsActionAlt" })
                {
                    BattleScene battle = new BattleScene();
                    main.Main.SceneObject = battle;
                    BattleScript script = Loaded("<Do Kind=\"" + kind + "\" " + flags + "/>", new BattleScene());

                    script.OnSceneNotify(null, (EnumSceneNotifyType)2, null);

                    Assert.AreEqual(forced, battle.resultForced, kind);
                    Assert.AreEqual(won, battle.forcedVictory, kind);
                    Assert.AreEqual(scripted, battle.scriptFlag, kind);
                }
                main.Main.SceneObject = null;
            }
        }

        [Test]
        public void TheSettingsAction_TakesChanceOutOfTheStrikes()
        {
            Loaded("<Do Kind=\"SettingsAction\"/>", null).OnSceneNotify(null, (EnumSceneNotifyType)7, null);

            Assert.AreEqual(0, BattleSettings.Instance.DodgeThreshold(0, 0));
            Assert.AreEqual(0, BattleSettings.Instance.BlockThreshold(0, 0));
            Assert.AreEqual(0, BattleSettings.Instance.CriticalThreshold(0, 0));
        }

        [Test]
        public void TheUnitAction_PlaysTheRecordsScriptOnTheUnit_OutsideItsTurn()
        {
            using (SkillTestKit kit = new SkillTestKit())
            {
                StrikeProbeAction.Running.Clear();
                // The test's own action class, which no table can name.
                kit.Script(ScriptRecord, SkillRunner.EndAdvanceCaster, "<A ClassType=\"WaitAction\"/>").Entries[0].ClassType =
                    typeof(StrikeProbeAction);
                FightSprite unit = kit.Unit(1, 2);
                List<EnumSpriteNotifyType> notices = new List<EnumSpriteNotifyType>();
                unit.SpriteNotify += (sender, type, data) => notices.Add(type);
                OneUnitBattleScene battle = new OneUnitBattleScene { Unit = unit, UnitId = -2 };
                BattleScript script = Loaded("<Do Kind=\"UnitAction\" Id=\"-2\" ActionRecord=\"" + ScriptRecord + "\"/>" +
                                             "<Do Kind=\"UnitAction\" Id=\"77\" ActionRecord=\"" + ScriptRecord + "\"/>",
                                             battle);

                script.OnSceneNotify(battle, (EnumSceneNotifyType)2, null);

                Assert.IsTrue(script.IsDone, "a unit that is not found is passed over");
                Assert.AreEqual(1, StrikeProbeAction.Running.Count);
                StrikeProbeAction played = StrikeProbeAction.Running[0];
                Assert.AreSame(unit, played.caster);
                CollectionAssert.AreEqual(new[] { unit }, played.targets);
                SkillRunner runner = kit.Manager.runners.Find(r => r.caster == unit);
                played.End();
                Assert.IsTrue(runner.done);
                CollectionAssert.DoesNotContain(notices, EnumSpriteNotifyType.TurnOver, "the script's end ends no turn");
                unit.Release();
            }
        }

        [Test]
        public void TheLineupAction_RebuildsTheSimulatedLineupsFromItsPairs()
        {
            const int Record = 10431;
            BattleSceneWorld world = new BattleSceneWorld();
            PrototypeManager.Instance.RecordsById[Record] = BattleTestScope.Hero(Record);
            try
            {
                world.AddWave(BattleSceneWorld.Idler(0, 0), BattleSceneWorld.Idler(0, 3));
                world.Source.SideOne.Add(BattleSceneWorld.Idler(1, 1));
                BattleScene battle = world.Start();
                BattleScript script = Loaded("<Do Kind=\"LineupAction\" SideA=\"0,1;" + Record + ",4\" SideB=\"0,3\"/>",
                                             battle);

                script.OnSceneNotify(battle, (EnumSceneNotifyType)5, "0,1");

                SpriteBattleData[][] grid = battle.GetSimGrid();
                Assert.IsNull(grid[1][1], "id 0 empties the player's place 1");
                Assert.AreEqual(Record, grid[1][4].configId, "the unit of that record now stands in place 4");
                Assert.AreEqual(5, grid[1][4].slot);
                Assert.IsNull(grid[0][3], "the enemies' place 3 is emptied");
                Assert.IsNotNull(grid[0][0]);
                Assert.IsFalse(world.Source.SideOne.Exists(p => p.index == 1), "the placements follow");
                Assert.IsNotNull(battle.GetUnit(1, 1), "the scripts change no unit on the ground");

                FightSprite shown = battle.GetUnit(1, 1);
                battle.SetupLineups(new List<int> { 0 }, new List<int> { 1 }, new List<int>(), new List<int>(), true);
                Assert.IsNull(battle.GetUnit(1, 1), "asked to, the ground's lineup changes as well");
                Assert.AreEqual(-1, shown.configId);
            }
            finally
            {
                world.Dispose();
                PrototypeManager.Instance.RecordsById.Remove(Record);
            }
        }

        // ---- the scene's scripts ----

        private static TriggerPrototype ScriptRecordOf(string children)
        {
            XmlDocument document = new XmlDocument();
            document.LoadXml("<R Id=\"" + ScriptRecord + "\" ClassType=\"BattleScript\">" + children + "</R>");
            TriggerPrototype record = new TriggerPrototype();
            record.Id = ScriptRecord;
            record.Parse(document.DocumentElement);
            PrototypeManager.Instance.RecordsById[ScriptRecord] = record;
            return record;
        }

        [Test]
        public void ATriggerRecordOfTheBattleScript_IsTheScenesScript_AndNoGuideStep()
        {
            ScriptRecordOf("<Condition Kind=\"IndexCondition\" First=\"1\"/><Do Kind=\"SettingsAction\"/>");
            BattleScene battle = new BattleScene();

            battle.AddTriggers(ScriptRecord.ToString());

            Assert.AreEqual(1, battle.GetTriggers().Count);
            BattleScript script = (BattleScript)battle.GetTriggers()[0];
            Assert.AreEqual(ScriptRecord, script.RecordId);
            Assert.AreSame(battle, script.owner);
            using (new MainBehaviourScope(true))
            {
                TestLog.Clear();
                Assert.IsNull(TutorialManager.Instance.CreateStep(ScriptRecord, battle, null));
                Assert.AreEqual(0, TestLog.CountContaining("", TestLog.Error), "the tutorial leaves it alone, quietly");
            }

            battle.NotifyTriggers(4, 1);
            Assert.AreEqual(1, battle.GetTriggers().Count, "wave 1 is not the first");
            battle.NotifyTriggers(4, 0);
            CollectionAssert.IsEmpty(battle.GetTriggers(), "done, it leaves");
            Assert.AreEqual(0, BattleSettings.Instance.DodgeThreshold(0, 0));
        }

        [Test]
        public void AScriptThatCannotReadAnEvent_IsLogged_AndTheBattleAndTheOtherTriggersGoOn()
        {
            ScriptRecordOf("<Condition Kind=\"PairCondition\" First=\"1\" Second=\"1\"/><Do Kind=\"SettingsAction\"/>");
            BattleScene battle = new BattleScene();
            battle.AddTriggers(ScriptRecord.ToString());
            List<string> heard = new List<string>();
            battle.GetTriggers().Add(new CodeTrigger(2, heard));

            using (new MainBehaviourScope(true))
            {
                TestLog.Clear();
                battle.NotifyTriggers(5, "0");
                Assert.AreEqual(1, TestLog.CountContaining(BattleScene.TriggerFaultText, TestLog.Error));
            }

            CollectionAssert.AreEqual(new[] { "2:5" }, heard);
            Assert.AreEqual(2, battle.GetTriggers().Count);
            battle.NotifyTriggers(5, "0,0");
            Assert.AreEqual(1, battle.GetTriggers().Count, "it still runs once an event it can read passes");
        }

        [Test]
        public void ARecordWhoseScriptCannotBeRead_IsLogged_AndMakesNoTrigger()
        {
            ScriptRecordOf("<Do Kind=\"SettingsAction\"/><!-- stray -->");
            BattleScene battle = new BattleScene();

            using (new MainBehaviourScope(true))
            {
                TestLog.Clear();
                battle.AddTriggers(ScriptRecord.ToString());
                Assert.AreEqual(1, TestLog.CountContaining(BattleScene.TriggerFaultText, TestLog.Error));
            }

            CollectionAssert.IsEmpty(battle.GetTriggers());
        }
    }
}
