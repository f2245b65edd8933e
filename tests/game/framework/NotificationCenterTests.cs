using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class NotificationCenterTests
    {
        private MainBehaviourScope m_Main;
        private List<string> m_Heard;

        private static NotificationCenter Center
        {
            get { return NotificationCenter.Instance; }
        }

        [SetUp]
        public void WakeTheMainBehaviour()
        {
            m_Main = new MainBehaviourScope(true);
            m_Heard = new List<string>();
            TestLog.Clear();
        }

        [TearDown]
        public void ForgetTheObservers()
        {
            Center.RemoveAllObservers();
            m_Main.Dispose();
        }

        private NotificationHandler Hear(string label)
        {
            return delegate(Notification notification) { m_Heard.Add(label + ":" + notification.Name); };
        }

        [Test]
        public void Instance_IsOneCenterForTheWholeRun()
        {
            Assert.AreSame(Center, NotificationCenter.Instance);
            Assert.AreEqual(1, NotificationCenter.CompressionSwitch);
        }

        [Test]
        public void AddObserver_TheSameHandlerTwice_IsCalledTwiceUntilOneIsRemoved()
        {
            const string name = "CenterTests.Twice";
            NotificationHandler handler = Hear("h");
            Center.AddObserver(name, handler);
            Center.AddObserver(name, Hear("other"));
            Center.AddObserver(name, handler);

            Center.PostNotification(name, this, null);
            CollectionAssert.AreEqual(new[] { "h:" + name, "other:" + name, "h:" + name }, m_Heard);

            m_Heard.Clear();
            Center.RemoveObserver(name, handler);
            Center.PostNotification(name, this, null);
            CollectionAssert.AreEqual(new[] { "other:" + name, "h:" + name }, m_Heard);
        }

        [Test]
        public void RemoveObserver_OfTheLast_LeavesTheNameWithoutObservers()
        {
            const string name = "CenterTests.Last";
            NotificationHandler handler = Hear("h");
            Center.AddObserver(name, handler);
            Assert.IsTrue(Center.HasObserver(name, false));

            Center.RemoveObserver(name, Hear("never added"));
            Assert.IsTrue(Center.HasObserver(name, false));
            Center.RemoveObserver(name, handler);
            Assert.IsFalse(Center.HasObserver(name, false));
            Center.RemoveObserver(name, handler);
            Center.RemoveObserver("CenterTests.NeverObserved", handler);

            Center.PostNotification(name, this, null);
            Assert.IsEmpty(m_Heard);
        }

        [Test]
        public void HasObserver_AsksForReceiversOrObserversApart()
        {
            const string both = "CenterTests.Both";
            const string receiverOnly = "CenterTests.ReceiverOnly";
            const string observerOnly = "CenterTests.ObserverOnly";
            Center.SetReceiver(both, new RecordingCommand());
            Center.AddObserver(both, Hear("h"));
            Center.SetReceiver(receiverOnly, new RecordingCommand());
            Center.AddObserver(observerOnly, Hear("h"));

            Assert.IsTrue(Center.HasObserver(both, true));
            Assert.IsTrue(Center.HasObserver(both, false));
            Assert.IsTrue(Center.HasObserver(receiverOnly, true));
            Assert.IsFalse(Center.HasObserver(receiverOnly, false));
            Assert.IsFalse(Center.HasObserver(observerOnly, true));
            Assert.IsTrue(Center.HasObserver(observerOnly, false));
        }

        [Test]
        public void SetReceiver_Twice_KeepsTheSecondAndRoutesToItAlone()
        {
            const string name = "CenterTests.Receiver";
            RecordingCommand first = new RecordingCommand();
            RecordingCommand second = new RecordingCommand();
            Center.SetReceiver(name, first);
            Center.SetReceiver(name, second);
            Center.AddObserver(name, Hear("observer"));
            Dictionary<string, object> parameters = new Dictionary<string, object> { { "k", 7 } };

            Center.PostNotification(name, this, "data", true, new[] { parameters });

            Assert.AreSame(second, Center.GetReceiver(name));
            Assert.IsEmpty(first.executed);
            Assert.AreEqual(1, second.executed.Count);
            Notification routed = second.executed[0];
            Assert.AreEqual(name, routed.Name);
            Assert.AreSame(this, routed.Sender);
            Assert.AreEqual("data", routed.Data);
            Assert.AreEqual(7, routed.GetParam("k"));
            Assert.AreEqual(name, Center.LastRoutedName);
            Assert.IsEmpty(m_Heard);
            Assert.IsNull(Center.GetReceiver("CenterTests.NoReceiver"));
        }

        [Test]
        public void Routed_WithoutAReceiver_LogsAnErrorAndGoesToTheObservers()
        {
            const string name = "CenterTests.Unrouted";
            Center.AddObserver(name, Hear("observer"));
            string lastRouted = Center.LastRoutedName;
            string errors = LogUtil.ErrorLog;

            Center.PostNotification(name, this, null, true);

            CollectionAssert.AreEqual(new[] { "observer:" + name }, m_Heard);
            Assert.AreEqual(1, TestLog.CountContaining(name, TestLog.Error));
            StringAssert.StartsWith(errors + name, LogUtil.ErrorLog);
            Assert.AreEqual(lastRouted, Center.LastRoutedName);
        }

        [Test]
        public void NotifyObservers_CallsAHandlerAddedDuringTheWalkInTheSameWalk()
        {
            const string name = "CenterTests.Walk";
            NotificationHandler late = Hear("late");
            Center.AddObserver(name, delegate(Notification notification)
            {
                m_Heard.Add("adder:" + notification.Name);
                Center.AddObserver(name, late);
            });
            Center.AddObserver(name, null);

            Center.PostNotification(name, this, null, false);

            CollectionAssert.AreEqual(new[] { "adder:" + name, "late:" + name }, m_Heard);
        }

        // A handler that stops listening once it has heard must not make the
        // walk skip the observer after it; one removed before its turn is not
        // called, and the name has no observers once the last one left.
        [Test]
        public void NotifyObservers_RemovalsDuringTheWalk_SkipNoOtherObserver()
        {
            const string name = "CenterTests.Leave";
            NotificationHandler second = Hear("second");
            NotificationHandler dropped = Hear("dropped");
            NotificationHandler first = null;
            first = delegate(Notification notification)
            {
                m_Heard.Add("first:" + notification.Name);
                Center.RemoveObserver(name, first);
                Center.RemoveObserver(name, dropped);
            };
            Center.AddObserver(name, first);
            Center.AddObserver(name, second);
            Center.AddObserver(name, dropped);

            Center.PostNotification(name, this, null, false);
            CollectionAssert.AreEqual(new[] { "first:" + name, "second:" + name }, m_Heard);

            m_Heard.Clear();
            Center.PostNotification(name, this, null, false);
            CollectionAssert.AreEqual(new[] { "second:" + name }, m_Heard);

            NotificationHandler last = null;
            last = delegate(Notification notification)
            {
                Center.RemoveObserver(name, second);
                Center.RemoveObserver(name, last);
                Assert.IsFalse(Center.HasObserver(name, false));
            };
            Center.AddObserver(name, last);
            Center.PostNotification(name, this, null, false);
            Assert.IsFalse(Center.HasObserver(name, false));
        }

        [Test]
        public void RemoveAllObservers_ForgetsEveryObserverButKeepsTheReceivers()
        {
            const string name = "CenterTests.RemoveAll";
            RecordingCommand receiver = new RecordingCommand();
            Center.SetReceiver(name, receiver);
            Center.AddObserver(name, Hear("h"));
            Center.AddObserver("CenterTests.RemoveAll.Other", Hear("h"));

            Center.RemoveAllObservers();

            Assert.IsFalse(Center.HasObserver(name, false));
            Assert.IsFalse(Center.HasObserver("CenterTests.RemoveAll.Other", false));
            Assert.IsTrue(Center.HasObserver(name, true));
            Center.PostNotification(name, this, null, true);
            Assert.AreEqual(1, receiver.executed.Count);
        }

        [Test]
        public void RegisterReceiverType_AnotherClassForOneElement_IsRefusedAndKeepsTheFirst_TheSameOneAgainIsNothing()
        {
            const string element = "CenterTests.TwiceRegistered";
            Assert.IsNull(Center.GetReceiverType(element));
            Center.RegisterReceiverType(element, typeof(RecordingCommand));

            Assert.DoesNotThrow(delegate { Center.RegisterReceiverType(element, typeof(RecordingCommand)); },
                                "a second start-up registers its class again");
            Assert.Throws<ArgumentException>(delegate { Center.RegisterReceiverType(element, typeof(CommandBase)); });
            Assert.AreEqual(typeof(RecordingCommand), Center.GetReceiverType(element));
        }
    }
}
