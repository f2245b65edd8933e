using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class NotificationTests
    {
        private MainBehaviourScope m_Main;
        private List<string> m_Heard;

        [SetUp]
        public void WakeTheMainBehaviour()
        {
            m_Main = new MainBehaviourScope(true);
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
        public void SendWithRetry_KeepsACopyFirstOnlyWhenRoutedWithRetry()
        {
            RetryCancelHandler onCancel = delegate { };
            NotificationRetryStore.ResetInstance();
            foreach (bool routed in new[] { true, false })
            {
                foreach (bool retry in new[] { true, false })
                {
                    string name = "NotificationTests.Retry." + routed + "." + retry;
                    bool storedAtDelivery = false;
                    NotificationCenter.Instance.AddObserver(name, delegate(Notification n)
                    {
                        storedAtDelivery = NotificationRetryStore.Instance.Contains(n);
                    });
                    Notification request = new Notification(name, this, new Dictionary<string, object> { { "a", 1 } });
                    request.SetParam("p", 2);

                    request.SendWithRetry(routed, retry, onCancel);

                    bool kept = routed && retry;
                    string label = "routed " + routed + ", retry " + retry;
                    Assert.AreEqual(kept, NotificationRetryStore.Instance.Contains(request), label);
                    Assert.AreEqual(kept, storedAtDelivery, label);
                    if (kept)
                    {
                        RetryEntry entry = NotificationRetryStore.Instance.GetEntry(name);
                        Assert.AreNotSame(request, entry.request, label);
                        Assert.AreEqual(2, entry.request.GetParam("p"), label);
                        Assert.AreNotSame(request.Data, entry.request.Data, label);
                        CollectionAssert.AreEqual((Dictionary<string, object>)request.Data,
                                                  (Dictionary<string, object>)entry.request.Data, label);
                        Assert.AreSame(onCancel, entry.onCancel, label);
                    }
                }
            }
            NotificationRetryStore.ResetInstance();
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
