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
    }
}
