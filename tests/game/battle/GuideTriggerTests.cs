using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Battle
{
    // The guide step conditions that test one scene notification, loaded by
    // their kind names through a step, and a step record with a condition
    // run by the tutorial manager.
    [TestFixture]
    public class GuideTriggerTests
    {
        private GuideScriptKit m_Kit;

        [SetUp]
        public void SetUp()
        {
            m_Kit = new GuideScriptKit();
            TestAction.Started.Clear();
            GuideKindRegistry.GetInstance().actionTable["TestAction"] = typeof(TestAction);
            TutorialManager.Release();
        }

        [TearDown]
        public void TearDown()
        {
            m_Heroes = null;
            TutorialManager.Release();
            GuideKindRegistry.GetInstance().actionTable.Remove("TestAction");
            m_Kit.Dispose();
        }

        private static GuideCondition Condition(string kind, string attributes)
        {
            GuideStep step = new GuideStep();
            step.Load(GuideScriptKit.Element("<S><Condition Kind=\"" + kind + "\" " + attributes + "/></S>"));
            Assert.AreEqual(1, step.conditions.Count);
            Assert.AreEqual(kind, step.conditions[0].GetType().Name, "the kind name is the class");
            return step.conditions[0];
        }

        private static BaseSprite Sprite(int id)
        {
            BaseSprite sprite = new BaseSprite();
            sprite.SpriteId = id;
            return sprite;
        }

        // kind, its settings, the notification, its parameter, whether it fires.
        public static readonly object[] Cases =
        {
            new object[] { "GuideTriggerValueA", "ValueA=\"3\"", 0, 3, true },
            new object[] { "GuideTriggerValueA", "ValueA=\"3\"", 0, 4, false },
            new object[] { "GuideTriggerValueA", "ValueA=\"3\"", 1, 3, false },
            new object[] { "GuideTriggerValueB", "ValueB=\"5\"", 1, 5, true },
            new object[] { "GuideTriggerIndex", "First=\"3\"", 4, 2, true },
            new object[] { "GuideTriggerIndex", "First=\"3\"", 4, 3, false },
            new object[] { "GuideTriggerPair", "First=\"1\" Second=\"2\"", 5, "0,1", true },
            new object[] { "GuideTriggerPair", "First=\"1\" Second=\"2\"", 5, "1,0", false },
            new object[] { "GuideTriggerTextA", "Id=\"42\"", 8, "42", true },
            new object[] { "GuideTriggerTextA", "Id=\"42\"", 8, 42, true },
            new object[] { "GuideTriggerTextB", "Id=\"42\"", 9, " 41", false },
            new object[] { "GuideTriggerNoticeA", "", 7, null, true },
            new object[] { "GuideTriggerNoticeB", "", 2, "anything", true },
            new object[] { "GuideTriggerNoticeB", "", 7, null, false },
            new object[] { "GuideTriggerSpriteEvent", "Id=\"9\"", 13, Sprite(9), true },
            new object[] { "GuideTriggerSpriteEvent", "Id=\"9\"", 13, Sprite(8), false },
        };

        [TestCaseSource("Cases")]
        public void AConditionFires_OnItsNotificationWithAMatchingParameter(string kind, string settings, int notice,
                                                                            object data, bool fires)
        {
            GuideCondition condition = Condition(kind, settings);
            Assert.IsFalse(condition.satisfied);
            condition.OnEvent(null, (EnumSceneNotifyType)notice, data);
            Assert.AreEqual(fires, condition.satisfied);
        }

        [TestCase("GuideTriggerValueA", "ValueA=\"3\"", 0, "3")]
        [TestCase("GuideTriggerIndex", "First=\"3\"", 4, null)]
        [TestCase("GuideTriggerPair", "First=\"1\" Second=\"2\"", 5, "0")]
        [TestCase("GuideTriggerPair", "First=\"1\" Second=\"2\"", 5, "0,x")]
        [TestCase("GuideTriggerTextA", "Id=\"1\"", 8, "one")]
        [TestCase("GuideTriggerSpriteEvent", "Id=\"1\"", 13, "sprite")]
        public void AParameterOfTheWrongForm_IsLoggedAndKeepsTheFlag(string kind, string settings, int notice,
                                                                    object data)
        {
            m_Kit.Main.Main.debugLog = true;
            GuideCondition condition = Condition(kind, settings);
            TestLog.Clear();
            condition.OnEvent(null, (EnumSceneNotifyType)notice, data);
            Assert.IsFalse(condition.satisfied);
            Assert.AreEqual(1, TestLog.CountContaining(GuideNotifyCondition.WrongParameterText + kind, TestLog.Warning));
        }

        [Test]
        public void AFiredCondition_StaysFiredUntilReset()
        {
            GuideCondition condition = Condition("GuideTriggerValueA", "ValueA=\"3\"");
            condition.OnEvent(null, (EnumSceneNotifyType)0, 3);
            condition.OnEvent(null, (EnumSceneNotifyType)0, 4);
            Assert.IsTrue(condition.satisfied);
            condition.Reset();
            Assert.IsFalse(condition.satisfied);
        }

        // A record whose step waits for notification 4 of the stage index 2:
        // the scene's notification makes it ready, the scene's tick runs it.
        [Test]
        public void AStepRecordWithACondition_RunsWhenItsSceneDeliversTheNotification()
        {
            TriggerPrototype record = new TriggerPrototype();
            record.Id = 10759804;
            record.Parse(GuideScriptKit.Element(
                "<R><Condition Kind=\"GuideTriggerIndex\" First=\"3\"/><Do Kind=\"TestAction\" Name=\"run\"/></R>"));
            PrototypeManager.Instance.RecordsById[record.Id] = record;
            try
            {
                TutorialManager.Install();
                BaseScene scene = new BaseScene();
                IGuideStep step = TutorialManager.Instance.CreateStep(record.Id, scene, null);
                Assert.IsNotNull(step);
                scene.StepTutorial(0f);
                CollectionAssert.IsEmpty(TestAction.Started, "nothing delivered yet");
                CollectionAssert.IsEmpty(TutorialManager.Instance.NotifyScene(scene, (EnumSceneNotifyType)4, 1));
                List<int> ready = TutorialManager.Instance.NotifyScene(scene, (EnumSceneNotifyType)4, 2);
                CollectionAssert.AreEqual(new[] { step.GetLinkValue() }, ready);
                scene.StepTutorial(0.02f);
                CollectionAssert.AreEqual(new[] { "run" }, TestAction.Started);
                Assert.IsTrue(step.IsConsumed());
                CollectionAssert.Contains(TutorialManager.Instance.RetiredSteps, step);
            }
            finally
            {
                PrototypeManager.Instance.RecordsById.Remove(record.Id);
            }
        }

        // ---- the battle's last wave, round and step ----

        // wave count 2, the record of 2 rounds, its current round of 3 steps.
        public static readonly object[] BattleCases =
        {
            new object[] { "GuideTriggerStageCount", 4, 1, true, true },
            new object[] { "GuideTriggerStageCount", 4, 0, true, false },
            new object[] { "GuideTriggerStagePair", 5, "7,1", true, true },
            new object[] { "GuideTriggerStagePair", 5, "0,0", true, false },
            new object[] { "GuideTriggerStageTriple", 14, "1,1,2", true, true },
            new object[] { "GuideTriggerStageTriple", 14, "1,1,2", false, false },
            new object[] { "GuideTriggerStageTriple", 14, "1,1,1", true, false },
            new object[] { "GuideTriggerStageTriple", 14, "0,1,2", true, false },
        };

        [TestCaseSource("BattleCases")]
        public void TheBattleConditions_FireAtTheLastWaveRoundOrStep(string kind, int notice, object data, bool flag,
                                                                    bool fires)
        {
            using (BattleSceneWorld world = new BattleSceneWorld())
            {
                world.AddWave(BattleSceneWorld.Idler(0, 0));
                world.AddWave(BattleSceneWorld.Idler(0, 1));
                world.Source.SideOne.Add(BattleSceneWorld.Idler(1, 0));
                BattleScene scene = world.Start(new BattleScene());
                BattleRecordManager record = BattleRecordManager.Find();
                Assert.IsNotNull(record, "the game's battle record is registered");
                record.records = new List<BattleRecord> { Round(3), Round(1) };
                scene.scriptFlag = flag;
                GuideCondition condition = Condition(kind, string.Empty);

                condition.OnEvent(scene, (EnumSceneNotifyType)notice, data);

                Assert.AreEqual(fires, condition.satisfied);
            }
        }

        private static BattleRecord Round(int steps)
        {
            BattleRecord round = new BattleRecord();
            for (int i = 0; i < steps; i++)
                round.actions.Add(new BattleActionRecord());
            return round;
        }

        [TestCase("GuideTriggerStagePair", 5, "x,1")]
        [TestCase("GuideTriggerStageTriple", 14, "1,1")]
        [TestCase("GuideTriggerStageCount", 4, "1")]
        public void ABattleConditionsParameterOfTheWrongForm_IsLogged(string kind, int notice, object data)
        {
            m_Kit.Main.Main.debugLog = true;
            GuideCondition condition = Condition(kind, string.Empty);
            TestLog.Clear();
            condition.OnEvent(new BattleScene(), (EnumSceneNotifyType)notice, data);
            Assert.IsFalse(condition.satisfied);
            Assert.AreEqual(1, TestLog.CountContaining(GuideNotifyCondition.WrongParameterText + kind, TestLog.Warning));
        }

        // The battle's round and step notifications are read as the
        // conditions read them.
        [Test]
        public void TheBattlesRoundNotification_ReachesThePairCondition()
        {
            using (BattleSceneWorld world = new BattleSceneWorld())
            {
                world.AddWave(BattleSceneWorld.Idler(0, 0));
                world.Source.SideOne.Add(BattleSceneWorld.Idler(1, 0));
                BattleScene scene = world.Start(new BattleScene());
                List<string> rounds = new List<string>();
                GuideCondition pair = Condition("GuideTriggerPair", "First=\"1\" Second=\"2\"");
                scene.SceneNotify += (source, kind, data) =>
                {
                    if (kind == EnumSceneNotifyType.RoundBegins)
                    {
                        rounds.Add((string)data);
                        pair.OnEvent(source, kind, data);
                    }
                };
                world.GoAhead();
                scene.StartPlayback();
                world.RunUntil(() => rounds.Count > 0, 2000);
                Assert.IsNotEmpty(rounds, "the playback began its first round");
                Assert.AreEqual("0,1", rounds[0], "wave 0, its round 1");
                Assert.IsTrue(pair.satisfied, "the pair (1, 2)");
            }
        }

        // ---- the level-ups in town ----

        // The scene the conditions' step listens to, recording what it hears.
        private sealed class HeardScene : BaseScene
        {
            public readonly List<int> heard = new List<int>();

            protected override void OnAfterNotify(EnumSceneNotifyType type, object data)
            {
                heard.Add((int)type);
                base.OnAfterNotify(type, data);
            }
        }

        private HeroManager m_Heroes;

        private GuideCondition LevelCondition(string kind, string settings, HeardScene scene)
        {
            if (m_Heroes == null)
            {
                m_Heroes = new HeroManager();
                m_Heroes.Start();
            }
            GuideCondition condition = Condition(kind, settings);
            condition.SetScene(scene);
            return condition;
        }

        private static void PlayerLevel(string level)
        {
            PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Level, level);
        }

        private static void LevelUp()
        {
            NotificationCenter.Instance.PostNotification(RewardCenterManager.LevelUpNotification, null, null);
        }

        // enabled, the progress's second, third and fourth flags (Q, P, R),
        // the hero manager's level-up flag (S), the player's level, fires.
        [TestCase(false, 0, 1, 1, false, "5", true, TestName = "P and R: at or above, even when not enabled")]
        [TestCase(true, 0, 1, 1, false, "4", false, TestName = "P and R: below")]
        [TestCase(false, 0, 0, 1, true, "6", false, TestName = "S without Q: above is not enough")]
        [TestCase(false, 0, 0, 1, true, "5", true, TestName = "S without Q: the level itself")]
        [TestCase(false, 1, 0, 1, true, "5", false, TestName = "S with Q: nothing")]
        [TestCase(true, 0, 1, 1, false, "five", false, TestName = "a level that does not read")]
        public void TheLevelCondition_FiresInTheFrame_ItsSwitchesAndTheLevelAllow(bool enabled, int q, int p, int r,
                                                                                 bool levelled, string level, bool fires)
        {
            HeardScene scene = new HeardScene();
            m_Kit.Guide.Flag2 = (byte)q;
            m_Kit.Guide.Flag3 = (byte)p;
            m_Kit.Guide.Flag4 = (byte)r;
            GuideTriggerAttributeLevel condition = (GuideTriggerAttributeLevel)LevelCondition(
                "GuideTriggerAttributeLevel", "Level=\"5\" Enabled=\"" + (enabled ? "true" : "false") + "\"", scene);
            m_Heroes.levelUpFlag = levelled;
            PlayerLevel(level);
            Assert.IsTrue(GameMain.Instance.IsUpdating(condition), "polled from its making on");

            m_Kit.Frame(0.05f);

            Assert.AreEqual(fires, condition.satisfied);
            Assert.AreEqual(fires ? new[] { 11 } : new int[0], scene.heard.ToArray());
            condition.Unregister();
        }

        [Test]
        public void AnAnnouncedLevelCondition_PollsNoMore_AndALevelUpInTownWeighsItAgain()
        {
            HeardScene scene = new HeardScene();
            GuideTriggerAttributeLevel condition = (GuideTriggerAttributeLevel)LevelCondition(
                "GuideTriggerAttributeLevel", "Level=\"5\"", scene);
            PlayerLevel("5");
            m_Kit.Frame(0.05f);
            Assert.IsTrue(condition.notified);
            condition.Reset();
            m_Kit.Frame(0.05f);
            Assert.IsFalse(condition.satisfied, "announced once: the frames leave it");
            Assert.AreEqual(1, scene.heard.Count);

            LevelUp();
            Assert.IsFalse(condition.satisfied, "not in town");
            m_Kit.Main.Main.ChangeSceneByState(SceneRegistry.TownScene);
            LevelUp();
            LevelUp();
            Assert.IsTrue(condition.satisfied);
            Assert.AreEqual(new[] { 11, 11, 11 }, scene.heard.ToArray(), "each level-up in town announces it again");
            PlayerLevel("4");
            LevelUp();
            Assert.IsFalse(condition.satisfied, "weighed afresh: the level fell below");

            condition.Unregister();
            condition.Unregister();
            LevelUp();
            Assert.AreEqual(3, scene.heard.Count, "stopped: it no longer listens");
            Assert.IsFalse(GameMain.Instance.IsUpdating(condition));
        }

        [Test]
        public void TheGroupCondition_FiresOnALevelUpInTown_WhileTheTutorialIsInItsGroup()
        {
            HeardScene scene = new HeardScene();
            GuideCondition condition = LevelCondition("GuideTriggerManagerValue",
                                                      "Value=\"" + m_Kit.Guide.GroupId + "\"", scene);
            GuideCondition other = LevelCondition("GuideTriggerManagerValue", "Value=\"1\"", scene);
            LevelUp();
            Assert.IsFalse(condition.satisfied, "not in town");

            m_Kit.Main.Main.ChangeSceneByState(SceneRegistry.TownScene);
            scene.heard.Clear();
            LevelUp();
            Assert.IsTrue(condition.satisfied);
            Assert.IsFalse(other.satisfied);
            LevelUp();
            Assert.AreEqual(new[] { 11, 11 }, scene.heard.ToArray(), "a fired one announces itself at every level-up");

            condition.Unregister();
            other.Unregister();
            LevelUp();
            Assert.AreEqual(2, scene.heard.Count);
        }

        // A town step waiting for level 5: the level-up that reaches it makes
        // the step ready through its announcement, and the scene's tick runs it.
        [Test]
        public void ATownStepWaitingForALevel_RunsWhenTheLevelUpReachesIt()
        {
            TriggerPrototype record = new TriggerPrototype();
            record.Id = 10759805;
            record.Parse(GuideScriptKit.Element(
                "<R><Condition Kind=\"GuideTriggerAttributeLevel\" Level=\"5\"/><Do Kind=\"TestAction\" Name=\"open\"/></R>"));
            PrototypeManager.Instance.RecordsById[record.Id] = record;
            m_Kit.Guide.Flag3 = 0;
            try
            {
                TutorialManager.Install();
                m_Kit.Main.Main.ChangeSceneByState(SceneRegistry.TownScene);
                BaseScene scene = new BaseScene();
                IGuideStep step = TutorialManager.Instance.CreateStep(record.Id, scene, null);
                PlayerLevel("4");
                m_Kit.Frame(0.05f);
                scene.StepTutorial(0.02f);
                CollectionAssert.IsEmpty(TestAction.Started);

                PlayerLevel("5");
                LevelUp();
                scene.StepTutorial(0.02f);
                CollectionAssert.AreEqual(new[] { "open" }, TestAction.Started);
                Assert.IsTrue(step.IsConsumed());
            }
            finally
            {
                PrototypeManager.Instance.RecordsById.Remove(record.Id);
            }
        }

        // A level condition listens from its making; a record whose level
        // does not read builds no step, and the condition it made is let go.
        [Test]
        public void ALevelConditionWhoseElementDoesNotRead_IsLetGoWithItsStep()
        {
            TriggerPrototype record = new TriggerPrototype();
            record.Id = 10759806;
            record.Parse(GuideScriptKit.Element(
                "<R><Condition Kind=\"GuideTriggerAttributeLevel\" Level=\"five\"/><Do Kind=\"TestAction\" Name=\"x\"/></R>"));
            PrototypeManager.Instance.RecordsById[record.Id] = record;
            try
            {
                TutorialManager.Install();
                m_Kit.Main.Main.ChangeSceneByState(SceneRegistry.TownScene);
                HeardScene scene = new HeardScene();
                GameMain.Instance.SceneObject = scene;
                Assert.IsNull(TutorialManager.Instance.CreateStep(record.Id, scene, null));
                PlayerAttributeStore.Instance.SetValue(PlayerAttributeStore.Level, "9");

                LevelUp();
                m_Kit.Frame(0.05f);

                CollectionAssert.IsEmpty(scene.heard, "nothing of the broken step listens any more");
            }
            finally
            {
                GameMain.Instance.SceneObject = null;
                PrototypeManager.Instance.RecordsById.Remove(record.Id);
            }
        }
    }
}
