using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Tutorial
{
    [TestFixture]
    public class TutorialProgressTests
    {
        private PlayerModelWorld m_World;
        private MainBehaviourScope m_Main;
        private RecordingReceiver m_Saves;
        private List<int> m_Ended;
        private FeatureManager420 m_Manager;

        [SetUp]
        public void StartTheManager()
        {
            m_World = new PlayerModelWorld();
            m_Main = new MainBehaviourScope(true);
            TutorialProgressHooks.Reset();
            m_Ended = new List<int>();
            TutorialProgressHooks.StepEnded = m_Ended.Add;
            m_Saves = new RecordingReceiver();
            NotificationCenter.Instance.SetReceiver(FeatureManager420.SaveRequest, m_Saves);
            NotificationCenter.Instance.SetReceiver(FeatureManager420.ReportRequest, m_Saves);
            m_Manager = new FeatureManager420();
            m_Manager.Start();
        }

        [TearDown]
        public void StopTheManager()
        {
            NotificationCenter.Instance.RemoveReceiver(FeatureManager420.SaveRequest);
            NotificationCenter.Instance.RemoveReceiver(FeatureManager420.ReportRequest);
            UIManager.Instance.CloseWaitingWindow();
            NotificationRetryStore.ResetInstance();
            TutorialProgressHooks.Reset();
            LoginData.Instance.endMarkerText = string.Empty;
            ManagerRegistry.Instance.RemoveAll();
            m_Main.Dispose();
            m_World.Dispose();
        }

        // Two chained groups, 10741 -> 10742, and a lone closing group 10743;
        // the step records have ids of their own table.
        private static void LoadGroups(bool withClosingGroup)
        {
            List<string> groups = new List<string>
            {
                "Id=\"10741\" StepIds=\"3000101,3000102\" NextTutorialId=\"10742\"",
                "Id=\"10742\" StepIds=\"3000201\" NextTutorialId=\"0\"",
            };
            if (!withClosingGroup)
                groups[1] = "Id=\"10742\" StepIds=\"3000201\" NextTutorialId=\"10743\"";
            PlayerModelWorld.LoadTable("TutorialPrototype", groups.ToArray());
            PlayerModelWorld.LoadTable("TutorialPrototype", "Id=\"3000101\"", "Id=\"3000102\"", "Id=\"3000201\"");
        }

        private void LogIn(string group, string step, string finished, string server)
        {
            Dictionary<string, object> container = new Dictionary<string, object>();
            if (group != null) container[FeatureManager420.GroupKey] = group;
            if (step != null) container[FeatureManager420.StepKey] = step;
            if (finished != null) container[FeatureManager420.FinishedKey] = finished;
            if (server != null) container[FeatureManager420.ServerValueKey] = server;
            m_Manager.OnLoginData(new Dictionary<string, object> { { FeatureManager420.LoginKey, container } });
        }

        private string Saved(int index)
        {
            Notification save = m_Saves.executed[index];
            return save.GetParam(FeatureManager420.GroupKey) + "/" + save.GetParam(FeatureManager420.StepKey) + "/" +
                   save.GetParam(FeatureManager420.FinishedKey);
        }

        [Test]
        public void AFreshManagerIsAtTheFirstGroup()
        {
            Assert.AreEqual(FeatureManager420.FirstGroup, m_Manager.GroupId);
            Assert.AreEqual(FeatureManager420.FirstStep, m_Manager.Step);
            Assert.IsFalse(m_Manager.Finished);
            Assert.AreEqual(new byte[] { 0, 0, 1, 1 }, new[] { m_Manager.Flag1, m_Manager.Flag2, m_Manager.Flag3, m_Manager.Flag4 });
        }

        [Test]
        public void TheLoginDataSetsThePositionAndIgnoresServerValue10101()
        {
            LogIn("10742", "3000201", "true", "10102");
            LogIn(null, null, null, "10101");

            Assert.AreEqual(10742, m_Manager.GroupId);
            Assert.AreEqual("3000201", m_Manager.Step);
            Assert.IsTrue(m_Manager.Finished);
            Assert.AreEqual(10102, m_Manager.ServerValue);
            Assert.AreEqual(10102, ((IGameProgress)m_Manager).Progress);
            Assert.Throws<KeyNotFoundException>(() => m_Manager.OnLoginData(new Dictionary<string, object>()));
        }

        [Test]
        public void AdvancingWalksTheGroupsAndEndsWithOneSave()
        {
            LoadGroups(true);
            LogIn("10741", "3000101", "false", null);

            Assert.IsTrue(m_Manager.Advance());
            Assert.AreEqual("10741/3000102", m_Manager.GroupId + "/" + m_Manager.Step);
            Assert.IsTrue(m_Manager.Advance());
            Assert.AreEqual("10742/3000201", m_Manager.GroupId + "/" + m_Manager.Step);
            Assert.IsEmpty(m_Saves.executed, "a step forward sends nothing");

            Assert.IsFalse(m_Manager.Advance());
            Assert.IsTrue(m_Manager.Finished);
            Assert.AreEqual(FeatureManager420.EndMarker, m_Manager.Step);
            Assert.IsFalse(m_Manager.Advance(), "finished");
            Assert.AreEqual(1, m_Saves.executed.Count);
            Assert.AreEqual("10742/" + FeatureManager420.EndMarker + "/True", Saved(0));
            Assert.AreEqual(true, m_Saves.executed[0].GetParam(Notification.WaitingKey));
        }

        [Test]
        public void AMissingFollowingGroupEndsTheTutorialAndIsLogged()
        {
            LoadGroups(false);
            LogIn("10742", "3000201", "false", null);
            TestLog.Clear();

            m_Manager.SaveNextProgress();
            Assert.IsFalse(m_Manager.Advance());

            Assert.IsTrue(m_Manager.Finished);
            CollectionAssert.AreEqual(new[] { "10742/end/True", "10742/end/True" }, new[] { Saved(0), Saved(1) });
            Assert.AreEqual(0, TestLog.CountContaining("No tutorial group record", TestLog.Error),
                            "the following group is looked up quietly");
            LogIn("99999", "1", "false", null);
            Assert.IsFalse(m_Manager.Advance());
            Assert.AreEqual(1, TestLog.CountContaining("No tutorial group record: 99999", TestLog.Error));
        }

        [Test]
        public void SaveNextProgressLeavesThePositionAlone()
        {
            LoadGroups(true);
            LogIn("10741", "3000102", "false", null);

            m_Manager.SaveNextProgress();

            Assert.AreEqual("10742/3000201/False", Saved(0));
            Assert.AreEqual("3000102", m_Manager.Step);
        }

        [TestCase(true)]
        [TestCase(false)]
        public void SkippingFinishesWithOneSave(bool closingGroupExists)
        {
            LoadGroups(closingGroupExists);
            LogIn("10741", "3000101", "false", null);

            Assert.IsFalse(m_Manager.JumpTo(FeatureManager420.SkipStep));

            Assert.IsTrue(m_Manager.Finished);
            Assert.AreEqual(1, m_Saves.executed.Count);
            if (closingGroupExists)
            {
                Assert.AreEqual("10742/3000201/True", Saved(0));
                CollectionAssert.AreEqual(new[] { 3000201 }, m_Ended);
            }
            else
            {
                Assert.AreEqual("10741/3000101/True", Saved(0));
                CollectionAssert.IsEmpty(m_Ended);
            }
        }

        [Test]
        public void JumpingToAStepEndsTheCurrentOneAndSendsNothing()
        {
            LoadGroups(true);
            LogIn("10741", "3000101", "false", null);

            Assert.IsFalse(m_Manager.JumpTo(3000999), "no such record");
            Assert.IsTrue(m_Manager.JumpTo(3000201));

            Assert.AreEqual("10742/3000201", m_Manager.GroupId + "/" + m_Manager.Step);
            CollectionAssert.AreEqual(new[] { 3000101 }, m_Ended);
            Assert.IsEmpty(m_Saves.executed);
        }

        [Test]
        public void TheStepReportIsSentUnlessTheSessionEnded()
        {
            m_Manager.ReportStep(7);
            LoginData.Instance.endMarkerText = FeatureManager420.EndMarker;
            m_Manager.ReportStep(8);

            Assert.AreEqual(1, m_Saves.executed.Count);
            Notification report = m_Saves.executed[0];
            Assert.AreEqual(FeatureManager420.ReportKind, report.GetParam(FeatureManager420.ReportKindParam));
            Dictionary<string, object> data = (Dictionary<string, object>)report.GetParam(FeatureManager420.ReportDataParam);
            Assert.AreEqual(7, data[FeatureManager420.ReportValueKey]);
            Assert.AreEqual(FeatureManager420.FirstStep, data[FeatureManager420.StepKey]);
        }

        [TestCase(FeatureManager420.FirstSpecialStep, 1, "0,1")]
        [TestCase(FeatureManager420.SecondSpecialStep, 2, "")]
        [TestCase("3000101", 0, "")]
        public void SpecialSteps(string step, int code, string windowValues)
        {
            List<string> window = new List<string>();
            TutorialProgressHooks.SetGuideWindowValues = (a, b) => window.Add(a + "," + b);
            LogIn(null, step, null, null);

            Assert.AreEqual(code, m_Manager.GetSpecialStep());
            Assert.AreEqual(windowValues, string.Join(";", window.ToArray()));
        }

        [Test]
        public void TriggersAreKeptPerSceneAndASecondEntryIsRefused()
        {
            int scene = GameMain.Instance.SceneId;
            m_Manager.AddTriggers(scene, 0, new List<string> { "ignored" });
            List<string> texts = new List<string> { "a", "b" };
            m_Manager.AddTriggers(scene, 4, texts);
            texts.Add("c");
            m_Manager.AddTriggers(scene, 5, new List<string> { "x" });

            CollectionAssert.AreEqual(new[] { "a", "b" }, m_Manager.GetFlagEntry(4));
            Assert.IsNull(m_Manager.GetFlagEntry(5), "the second entry for the scene was refused");
            Assert.IsNull(m_Manager.GetFlagEntry(0));
            m_Manager.ClearTriggers();
            Assert.IsNull(m_Manager.GetFlagEntry(4));
        }
    }
}
