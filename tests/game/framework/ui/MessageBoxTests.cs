using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.UI
{
    // The message box and tip prefabs are plain objects here; the hooks write
    // down what the manager hands the box and the tips.
    [TestFixture]
    public class MessageBoxTests : WindowFixture
    {
        private readonly List<string> m_Answers = new List<string>();
        private readonly List<string> m_BoxSetUps = new List<string>();
        private ButtonHandler m_BoxOk;
        private ButtonHandler m_BoxCancel;
        private readonly List<string> m_Tips = new List<string>();

        [SetUp]
        public void RegisterBoxAndTips()
        {
            m_Answers.Clear();
            m_BoxSetUps.Clear();
            m_Tips.Clear();
            TestPrefabs.Register(UIManager.MessageBoxPath, TestPrefabs.New("MessageBox"));
            TestPrefabs.Register(UIManager.TipPath, TestPrefabs.New("Tip"));
            TestPrefabs.Register(UIManager.ItemsTipPath, TestPrefabs.New("ItemsTip"));
            UIManager.Instance.setUpMessageBox = delegate(GameObject box, int kind, string text, ButtonHandler ok,
                                               ButtonHandler cancel, object extra)
            {
                m_BoxSetUps.Add(box.name + " " + kind + " " + text + " " + extra);
                m_BoxOk = ok;
                m_BoxCancel = cancel;
            };
            UIManager.Instance.showTipText = delegate(GameObject tip, string text) { m_Tips.Add(text); };
            UIManager.Instance.showTipItems = delegate(GameObject tip, object first, object second)
            {
                m_Tips.Add(first + "+" + second);
            };
        }

        [TearDown]
        public void ForgetTheHooks()
        {
            UIManager.Instance.setUpMessageBox = null;
            UIManager.Instance.showTipText = null;
            UIManager.Instance.showTipItems = null;
        }

        private ButtonHandler Answer(string label)
        {
            return delegate(ButtonScript sender, object value, object arg1, object arg2)
            {
                m_Answers.Add(label + " " + arg1 + " " + arg2);
            };
        }

        // The box's OK button as the box wires it: the extra first, a boxed 0 second.
        private void PressOk(object extra)
        {
            m_BoxOk(null, null, extra, 0);
        }

        [Test]
        public void ShowMessageBox_SetsUpTheBoxAndAnnouncesIt()
        {
            UIManager.Instance.ShowConfirmBox("Sure?", Answer("ok"), Answer("cancel"), "x");
            Assert.AreEqual(new[] { "MessageBox(Clone) 1 Sure? x" }, m_BoxSetUps.ToArray());
            Assert.IsNotNull(UIManager.Instance.messageBox);
            Assert.AreEqual(UIManager.MessageBoxShown, posted[posted.Count - 1].Key);
            Assert.AreSame(UIManager.Instance.openTypes, posted[posted.Count - 1].Value);

            m_BoxCancel(null, null, "x", 0);
            Assert.AreEqual(new[] { "cancel x 0" }, m_Answers.ToArray());
            Assert.IsNull(UIManager.Instance.messageBox);
            Assert.IsFalse(UIManager.Instance.HasMessageBoxCallbacks);
        }

        // The network layer's box: a confirm box when it has a cancel, whose
        // buttons run the network's own handlers; its tip is the manager's.
        [Test]
        public void NetworkUi_ShowsItsBoxesAndTipsThroughTheManager()
        {
            Assert.IsInstanceOf<WindowNetworkUi>(NetworkHooks.Ui);
            NetworkHooks.Ui.ShowMessageBox("Resend?", delegate { m_Answers.Add("resend"); }, delegate { m_Answers.Add("drop"); });
            NetworkHooks.Ui.ShowTip("Timed out");
            Assert.AreEqual(new[] { "MessageBox(Clone) 1 Resend? " }, m_BoxSetUps.ToArray());
            Assert.AreEqual(new[] { "Timed out" }, m_Tips.ToArray());
            m_BoxCancel(null, null, null, 0);
            Assert.AreEqual(new[] { "drop" }, m_Answers.ToArray());

            NetworkHooks.Ui.ShowMessageBox("Empty answer", null, null);
            Assert.AreEqual("MessageBox(Clone) 0 Empty answer ", m_BoxSetUps[1]);
            PressOk(null);
            Assert.AreEqual(new[] { "drop" }, m_Answers.ToArray());
            Assert.IsNull(UIManager.Instance.messageBox);
        }

        [Test]
        public void TwoUnansweredBoxes_OneOnScreenWhoseOkRunsBothOkCallbacks()
        {
            UIManager.Instance.ShowMessageBox("first", Answer("ok1"));
            GameObject firstBox = UIManager.Instance.messageBox;
            UIManager.Instance.ShowMessageBox("second", Answer("ok2"));
            Assert.AreEqual(UIManager.MessageBoxClosed, posted[posted.Count - 2].Key);
            Frame();
            Assert.IsTrue(firstBox == null);

            PressOk(null);
            Assert.AreEqual(new[] { "ok1  0", "ok2  0" }, m_Answers.ToArray());
            Assert.IsFalse(UIManager.Instance.HasMessageBoxCallbacks);
        }

        [Test]
        public void AnOkCallbackThatShowsANewBox_LeavesOnlyTheNewBoxsCallbacks()
        {
            ButtonHandler chained = delegate
            {
                m_Answers.Add("first");
                UIManager.Instance.ShowMessageBox("next", Answer("next"), Answer("next cancel"));
            };
            UIManager.Instance.ShowMessageBox("first", chained, Answer("first cancel"));

            PressOk(null);
            Assert.IsNotNull(UIManager.Instance.messageBox);
            m_Answers.Clear();
            m_BoxCancel(null, null, null, 0);
            Assert.AreEqual(new[] { "next cancel  0" }, m_Answers.ToArray());
        }

        [Test]
        public void ShowTipTwice_LeavesTheSecondTipAlone()
        {
            UIManager.Instance.ShowTip("one");
            GameObject first = UIManager.Instance.tip;
            UIManager.Instance.ShowTip("two");
            UIManager.Instance.ShowItemsTip("a", "b");
            Frame();
            Assert.IsTrue(first == null);
            Assert.IsTrue(UIManager.Instance.tip != null);
            Assert.IsTrue(UIManager.Instance.secondTip != null);
            Assert.AreEqual(new[] { "one", "two", "a+b" }, m_Tips.ToArray());
            Keep(UIManager.Instance.tip);
            Keep(UIManager.Instance.secondTip);
        }
    }
}
