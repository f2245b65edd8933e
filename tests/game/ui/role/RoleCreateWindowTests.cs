using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Role
{
    // The role-creation window: the role choice and its notification, the
    // random names from the server's lists, the name rule before the
    // creation request, and the answer that starts entering the game.
    [TestFixture]
    public class RoleCreateWindowTests
    {
        private WindowBench m_Bench;
        private ServerManager m_Server;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            InputRulePrototype rule = m_Bench.Record<InputRulePrototype>(RoleCreateWindow.NameRule);
            rule.Kind = 3;
            rule.Minimum = 2;
            rule.Maximum = 12;
            m_Bench.Texts(TextValidator.TooShortText, TextValidator.TooLongText, RoleCreateWindow.NoNameText);
            m_Bench.Requests.Catch(RoleCreateWindow.CreateRequest, RewardCenterManager.TextListsRequest,
                                   HeroSkinManager.SkinDataRequest);
            m_Bench.Posted.Watch(RoleCreateWindow.RoleChosenNotification);
            m_Bench.Manager<RewardCenterManager>();
            m_Server = m_Bench.Manager<ServerManager>();
            ManagerRegistry.Instance.AddManager(m_Server);
        }

        [TearDown]
        public void StopBench()
        {
            ManagerRegistry.Instance.RemoveManager(m_Server);
            m_Server.Release();
            m_Bench.Dispose();
        }

        private RoleCreateWindow Open()
        {
            m_Bench.RegisterWindow(RoleCreateWindow.WindowType);
            RoleCreateWindow window = m_Bench.Open<RoleCreateWindow>(RoleCreateWindow.WindowType, new object[0]);
            m_Bench.Frame();
            return window;
        }

        private void Click(GameObject button)
        {
            m_Bench.Wait(0.3125f);
            m_Bench.Click(button);
        }

        private void AnswerNames(List<object> first, List<object> second)
        {
            m_Bench.Requests.Answer(m_Bench.Requests.Last(RewardCenterManager.TextListsRequest),
                                    new Dictionary<string, object> { { RewardCenterManager.FirstTextsKey, first },
                                                                     { RewardCenterManager.SecondTextsKey, second } });
            m_Bench.Frame();
        }

        [Test]
        public void Opening_StartsWithTheFirstRole_AndItsFirstRandomNameOnceTheListsArrive()
        {
            RoleCreateWindow.selectedRoleIndex = 1;
            RoleCreateWindow window = Open();
            Assert.AreEqual(1, m_Bench.Requests.Count(RewardCenterManager.TextListsRequest), "the name lists are asked for");
            CollectionAssert.AreEqual(new object[] { RoleCreateWindow.FirstRole },
                                      m_Bench.Posted.Of(RoleCreateWindow.RoleChosenNotification));
            Assert.AreEqual(0, RoleCreateWindow.selectedRoleIndex);

            AnswerNames(new List<object> { "Ann", "Bea" }, new List<object> { "Cy", "Dee" });

            Assert.AreEqual("Bea", window.nameInput.text, "the first list's next name");
            CollectionAssert.IsEmpty(m_Bench.Tips);
        }

        [Test]
        public void TheSecondRolePressedTwice_PostsOneNotification_AndDrawsFromItsOwnList()
        {
            RoleCreateWindow window = Open();
            AnswerNames(new List<object> { "Ann", "Bea" }, new List<object> { "Cy", "Dee" });
            m_Bench.Posted.Clear();

            Click(window.roleButton2);
            Click(window.roleButton2);

            CollectionAssert.AreEqual(new object[] { RoleCreateWindow.SecondRole },
                                      m_Bench.Posted.Of(RoleCreateWindow.RoleChosenNotification));
            Assert.AreEqual(RoleCreateWindow.SecondRole, window.role);
            Assert.AreEqual(1, RoleCreateWindow.selectedRoleIndex);
            Assert.AreEqual("Cy", window.nameInput.text, "the second list's name");

            Click(window.roleButton1);
            Assert.AreEqual(0, RoleCreateWindow.selectedRoleIndex);
            Assert.AreEqual(2, m_Bench.Posted.Count(RoleCreateWindow.RoleChosenNotification));
        }

        // An empty list: the button tips and keeps the typed name; the
        // lists' arrival clears the field without a tip.
        [Test]
        public void AnEmptyRandomName_TipsOnlyForTheButton_AndOtherwiseClearsTheField()
        {
            RoleCreateWindow window = Open();
            window.nameInput.text = "Typed";
            Click(window.randomNameButton);
            CollectionAssert.AreEqual(new[] { "T30085" }, m_Bench.Tips);
            Assert.AreEqual("Typed", window.nameInput.text);

            AnswerNames(new List<object>(), new List<object>());
            Assert.AreEqual(string.Empty, window.nameInput.text);
            Assert.AreEqual(1, m_Bench.Tips.Count, "the arrival never tips");
        }

        // name -> sent; the rule's own tip otherwise.
        [TestCase("Corwin", true, null)]
        [TestCase("x", false, "T30187")]
        [TestCase("", false, "T30187")]
        [TestCase("ThirteenChars", false, "T30181")]
        public void TheName_IsCheckedByTheNameRule_BeforeTheRequest(string name, bool sent, string tip)
        {
            RoleCreateWindow window = Open();
            Click(window.roleButton2);
            window.nameInput.text = name;

            Click(window.createButton);

            Assert.AreEqual(sent ? 1 : 0, m_Bench.Requests.Count(RoleCreateWindow.CreateRequest));
            if (sent)
            {
                Notification request = m_Bench.Requests.Last(RoleCreateWindow.CreateRequest);
                Assert.AreEqual(name, request.GetParam(RoleCreateWindow.NameParam));
                Assert.AreEqual(1, request.GetParam(RoleCreateWindow.RoleIndexParam));
                Assert.AreEqual(true, request.GetParam(Notification.WaitingKey));
                Assert.AreEqual(string.Empty, request.GetParam(RoleCreateWindow.ChannelParam), "no store channel here");
                CollectionAssert.IsEmpty(m_Bench.Tips);
            }
            else
            {
                CollectionAssert.AreEqual(new[] { tip }, m_Bench.Tips);
            }
        }

        // A name is data: quotes, separators and path characters go as they
        // were typed, and a missing rule record refuses rather than sends.
        [Test]
        public void AWeirdName_GoesAsTyped_AndWithoutTheRuleNothingIsSent()
        {
            RoleCreateWindow window = Open();
            window.nameInput.text = "a\"/..;'b";
            Click(window.createButton);
            Assert.AreEqual("a\"/..;'b", m_Bench.Requests.Last(RoleCreateWindow.CreateRequest).GetParam(RoleCreateWindow.NameParam));

            PrototypeManager.Instance.RecordsById.Remove(RoleCreateWindow.NameRule);
            Click(window.createButton);
            Assert.AreEqual(1, m_Bench.Requests.Count(RoleCreateWindow.CreateRequest));
        }

        [Test]
        public void TheAnswer_StartsEnteringTheGame_AndHidingRemovesTheStageAndObservers()
        {
            RoleCreateWindow window = Open();
            window.nameInput.text = "Corwin";
            Click(window.createButton);
            LoginData.Instance.roleState = 1;

            m_Bench.Requests.Answer(m_Bench.Requests.Last(RoleCreateWindow.CreateRequest), new Dictionary<string, object>());
            m_Bench.Frame();

            Assert.AreEqual(0, LoginData.Instance.roleState);
            Assert.IsFalse(m_Server.canSelect, "the enter-game sequence runs");
            Assert.AreEqual(1, m_Bench.Requests.Count(HeroSkinManager.SkinDataRequest), "its first step is sent");

            GameObject stage = new GameObject("Stage");
            window.stageObject = stage;
            window.Hide();
            m_Bench.Frame();
            Assert.IsNull(window.stageObject);
            Assert.IsTrue(stage == null, "the stage is destroyed with the window");
            LoginData.Instance.SetNoticeLists(new List<string> { "Ann", "Bea" }, new List<string>());
            window.nameInput.text = "kept";
            NotificationCenter.Instance.PostNotification(RewardCenterManager.TextListsNotification, null, null);
            Assert.AreEqual("kept", window.nameInput.text, "a hidden window hears no name lists");
        }
    }
}
