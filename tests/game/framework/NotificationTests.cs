using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class NotificationTests
    {
        private MainBehaviourScope m_Main;
        private FrameworkHookScope m_Hooks;
        private List<string> m_Heard;

        [SetUp]
        public void WakeTheMainBehaviour()
        {
            m_Main = new MainBehaviourScope(true);
            m_Hooks = new FrameworkHookScope();
            m_Heard = new List<string>();
            // The network waiting window, as a plain prefab.
            TestPrefabs.Register(UIManager.Instance.GetWindowPath(EnumUIType.NetWaiting), TestPrefabs.New("Waiting"));
            TestLog.Clear();
        }

        [TearDown]
        public void ForgetTheObservers()
        {
            NotificationCenter.Instance.RemoveAllObservers();
            UIManager.Instance.DestroyAllWindows();
            UIManager.ReleaseInstance();
            TestPrefabs.Clear();
            m_Hooks.Dispose();
            m_Main.Dispose();
        }

        private static bool WaitingWindowIsOpen()
        {
            return UIManager.Instance.GetWindowObject(EnumUIType.NetWaiting) != null;
        }

        private static List<string> ParamsOf(Notification notification)
        {
            List<string> entries = new List<string>();
            foreach (KeyValuePair<string, object> entry in notification)
                entries.Add(entry.Key + "=" + entry.Value);
            return entries;
        }

        [Test]
        public void Params_AreNoneUntilTheFirstSetAndThenReplacedByKey()
        {
            Notification notification = new Notification("n", this, null);
            Assert.IsNull(notification.GetParam("k"));
            Assert.IsFalse(notification.RemoveParam("k"));
            Assert.IsEmpty(ParamsOf(notification));

            notification.SetParam("k", 1);
            notification.SetParam("k", 2);
            notification.SetParam("other", "x");
            Assert.AreEqual(2, notification.GetParam("k"));
            CollectionAssert.AreEquivalent(new[] { "k=2", "other=x" }, ParamsOf(notification));

            Assert.IsTrue(notification.RemoveParam("k"));
            Assert.IsNull(notification.GetParam("k"));
            Assert.IsFalse(notification.RemoveParam("k"));
        }

        [Test]
        public void Constructor_WithParameterDictionaries_SetsEveryEntryAndALaterKeyWins()
        {
            Dictionary<string, object> first = new Dictionary<string, object> { { "a", 1 }, { "b", 2 } };
            Dictionary<string, object> second = new Dictionary<string, object> { { "b", 3 } };

            Notification notification = new Notification("n", this, "data", new[] { first, null, second });

            CollectionAssert.AreEquivalent(new[] { "a=1", "b=3" }, ParamsOf(notification));
            Assert.AreEqual("data", notification.Data);
            Assert.AreSame(this, notification.Sender);
        }

        [Test]
        public void Copy_SharesSenderAndDataButNotTheParameters()
        {
            List<int> data = new List<int>();
            Notification source = new Notification("n", this, data);
            source.SetParam("k", 1);

            Notification copy = new Notification(source);
            source.SetParam("k", 2);
            source.SetParam("later", 3);
            copy.SetParam("own", 4);

            Assert.AreEqual("n", copy.Name);
            Assert.AreSame(this, copy.Sender);
            Assert.AreSame(data, copy.Data);
            CollectionAssert.AreEquivalent(new[] { "k=1", "own=4" }, ParamsOf(copy));
            CollectionAssert.AreEquivalent(new[] { "k=2", "later=3" }, ParamsOf(source));
            Assert.IsNull(new Notification(new Notification("bare", null, null)).GetParam("k"));
        }

        // Each row: routed or not, the waiting parameter (null: none), and
        // whether the waiting window opens.
        [TestCase(true, true, true)]
        [TestCase(true, "True", true)]
        [TestCase(true, false, false)]
        [TestCase(true, null, false)]
        [TestCase(true, "1", false)]
        [TestCase(false, true, false)]
        public void Send_OpensTheWaitingWindowOnlyForARoutedWaitingRequest(bool routed, object waiting, bool opens)
        {
            string name = "NotificationTests.Send." + routed + "." + waiting;
            NotificationCenter.Instance.AddObserver(name, delegate
            {
                m_Heard.Add(WaitingWindowIsOpen() ? "observer after the window" : "observer");
            });
            Notification notification = new Notification(name, this, null);
            if (waiting != null)
                notification.SetParam(Notification.WaitingKey, waiting);

            notification.Send(routed);

            // A routed name without a receiver falls back to its observers, and
            // the waiting window opens after them.
            CollectionAssert.AreEqual(new[] { "observer" }, m_Heard);
            Assert.AreEqual(opens, WaitingWindowIsOpen());
        }

        [Test]
        public void SendWithRetry_KeepsTheRequestFirstOnlyWhenRoutedWithRetry()
        {
            RetryCancelHandler onCancel = delegate { };
            foreach (bool routed in new[] { true, false })
            {
                foreach (bool retry in new[] { true, false })
                {
                    string name = "NotificationTests.Retry." + routed + "." + retry;
                    int storedBefore = m_Hooks.retryStored.Count;
                    int storedAtDelivery = -1;
                    NotificationCenter.Instance.AddObserver(name, delegate { storedAtDelivery = m_Hooks.retryStored.Count; });
                    Notification request = new Notification(name, this, null);

                    request.SendWithRetry(routed, retry, onCancel);

                    int kept = routed && retry ? 1 : 0;
                    string label = "routed " + routed + ", retry " + retry;
                    Assert.AreEqual(storedBefore + kept, m_Hooks.retryStored.Count, label);
                    Assert.AreEqual(storedBefore + kept, storedAtDelivery, label);
                    if (kept == 1)
                    {
                        Assert.AreSame(request, m_Hooks.retryStored[storedBefore].Key, label);
                        Assert.AreSame(onCancel, m_Hooks.retryStored[storedBefore].Value, label);
                    }
                }
            }
        }

        [Test]
        public void Post_GoesToTheObserversOnly()
        {
            string name = "NotificationTests.Post";
            RecordingCommand receiver = new RecordingCommand();
            NotificationCenter.Instance.SetReceiver(name, receiver);
            NotificationCenter.Instance.AddObserver(name, delegate { m_Heard.Add("observer"); });
            Notification notification = new Notification(name, this, null);
            notification.SetParam(Notification.WaitingKey, true);

            notification.Post();

            CollectionAssert.AreEqual(new[] { "observer" }, m_Heard);
            Assert.IsEmpty(receiver.executed);
            Assert.IsFalse(WaitingWindowIsOpen());
        }
    }
}
