using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class LoadReceiversTests
    {
        private const string kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

        // Receivers stay for the whole run: each load names its own.
        private static int s_Loads;

        private MainBehaviourScope m_Main;
        private List<ExtEventArgs> m_Loaded;

        private static NotificationCenter Center
        {
            get { return NotificationCenter.Instance; }
        }

        [TestFixtureSetUp]
        public void RegisterTheCommandElement()
        {
            // Receiver types stay for the whole run, like the start-up's registration.
            if (Center.GetReceiverType("Cmd") == null)
                Center.RegisterReceiverType("Cmd", typeof(RecordingCommand));
        }

        [SetUp]
        public void WakeTheMainBehaviour()
        {
            m_Main = new MainBehaviourScope(true);
            SampleConfigSet.Reset();
            m_Loaded = new List<ExtEventArgs>();
            Center.ReceiversLoaded += OnReceiversLoaded;
            TestLog.Clear();
        }

        [TearDown]
        public void DestroyIt()
        {
            Center.ReceiversLoaded -= OnReceiversLoaded;
            m_Main.Dispose();
        }

        private void OnReceiversLoaded(object sender, ExtEventArgs args)
        {
            Assert.AreSame(Center, sender);
            m_Loaded.Add(args);
        }

        private const string kFileName = ConfigVersionManager.ConfigPrefix + NotificationCenter.ReceiverFileName;

        // The text as the file's only built-in copy.
        private void Load(string text)
        {
            TestResources.Clear();
            SampleConfigSet.AddBuiltIn(kFileName, text);
            Center.LoadReceivers();
        }

        private static RecordingCommand Receiver(string name)
        {
            return (RecordingCommand)Center.GetReceiver(name);
        }

        [Test]
        public void LoadReceivers_StopsAtAnElementThatFailsAndKeepsTheOnesBefore()
        {
            Load(kDeclaration + "<Receivers><Cmd name=\"n1\" code=\"1001\"/><Cmd name=\"n2\"/>" +
                 "<Cmd name=\"n3\" code=\"3\"/></Receivers>");

            Assert.AreEqual(1001, Receiver("n1").code);
            Assert.AreEqual("n1", Receiver("n1").Name);
            Assert.IsNull(Center.GetReceiver("n2"));
            Assert.IsNull(Center.GetReceiver("n3"));
            Assert.AreEqual(1, TestLog.CountContaining(NotificationCenter.ReceiverFileName, TestLog.Error));
            Assert.IsEmpty(m_Loaded);
        }

        // Each row: the configuration's text around one list element.
        [TestCase(kDeclaration + "<Receivers>{0}</Receivers>")]
        [TestCase("<Receivers>{0}</Receivers>")]
        [TestCase(kDeclaration + "<!-- the protocol -->\n<Receivers>\n  <!-- commands -->\n  {0}\n</Receivers>\n")]
        public void LoadReceivers_RegistersEveryElementUnderItsNameAndSaysSo(string layout)
        {
            string suffix = "." + (++s_Loads);
            string elements = string.Format(
                "<Cmd name=\"a{0}\" code=\"1\" value1=\"10\" value2=\"x\"/><Cmd name=\"b{0}\" code=\"2\"/>", suffix);

            Load(string.Format(layout, elements));

            RecordingCommand a = Receiver("a" + suffix);
            RecordingCommand b = Receiver("b" + suffix);
            Assert.AreEqual(1, a.code);
            Assert.AreEqual(10, a.FirstValue);
            Assert.AreEqual(0, a.SecondValue);
            Assert.AreEqual(1, a.parses);
            Assert.AreEqual(2, b.code);
            Assert.AreEqual(1, m_Loaded.Count);
            Assert.IsNull(m_Loaded[0].FirstValue);
            Assert.IsNull(m_Loaded[0].SecondValue);
            Assert.AreEqual(0, TestLog.CountContaining(NotificationCenter.ReceiverFileName, TestLog.Error));
        }

        // Each row: a configuration whose second element, or the whole text, is faulty.
        [TestCase(kDeclaration + "<Receivers><Cmd name=\"ok{0}\" code=\"1\"/><Unknown name=\"x{0}\" code=\"2\"/></Receivers>")]
        [TestCase(kDeclaration + "<Receivers><Cmd name=\"ok{0}\" code=\"1\"/><Cmd code=\"2\"/></Receivers>")]
        [TestCase(kDeclaration + "<Receivers><Cmd name=\"ok{0}\" code=\"1\"/><Cmd name=\"x{0}\" code=\"2\">")]
        [TestCase("<Receivers>")]
        public void LoadReceivers_OfAFaultyConfiguration_LogsItAndRaisesNothing(string layout)
        {
            string suffix = "." + (++s_Loads);
            bool readable = layout.EndsWith("</Receivers>");

            Load(string.Format(layout, suffix));

            Assert.AreEqual(readable, Center.GetReceiver("ok" + suffix) != null);
            Assert.IsNull(Center.GetReceiver("x" + suffix));
            Assert.AreEqual(1, TestLog.CountContaining(NotificationCenter.ReceiverFileName, TestLog.Error));
            Assert.IsEmpty(m_Loaded);
        }

        // Without a text the load says so once and stops there: no parse of
        // nothing, no second error about a text that could not be read.
        [Test]
        public void LoadReceivers_WithoutAnyCopyOfTheFile_SaysSoOnceAndStops()
        {
            TestResources.Clear();

            Center.LoadReceivers();

            Assert.AreEqual(1, TestLog.CountContaining(NotificationCenter.NoReceiverTextMessage, TestLog.Plain));
            // The missing built-in copy only.
            Assert.AreEqual(1, TestLog.CountContaining(NotificationCenter.ReceiverFileName, TestLog.Error));
            Assert.AreEqual(0, TestLog.CountContaining("could not be read", TestLog.Error));
            Assert.IsEmpty(m_Loaded);
        }

        [Test]
        public void LoadReceivers_OfAnEmptyFile_SaysSoOnceAndStops()
        {
            Load(string.Empty);

            Assert.AreEqual(1, TestLog.CountContaining(NotificationCenter.NoReceiverTextMessage, TestLog.Plain));
            Assert.AreEqual(0, TestLog.CountContaining(NotificationCenter.ReceiverFileName, TestLog.Error));
            Assert.IsEmpty(m_Loaded);
        }

        [Test]
        public void LoadReceivers_PrefersTheLocalCopyOverTheBuiltInOne()
        {
            string suffix = "." + (++s_Loads);
            SampleConfigSet.AddBuiltIn(kFileName, kDeclaration + "<Receivers><Cmd name=\"builtin" + suffix +
                                                       "\" code=\"1\"/></Receivers>");
            ConfigVersionManager.Instance.WriteLocalCopy(
                kFileName, kDeclaration + "<Receivers><Cmd name=\"local" + suffix + "\" code=\"2\"/></Receivers>");

            Center.LoadReceivers();

            Assert.AreEqual(2, Receiver("local" + suffix).code);
            Assert.IsNull(Center.GetReceiver("builtin" + suffix));
            Assert.AreEqual(1, m_Loaded.Count);
        }
    }
}
