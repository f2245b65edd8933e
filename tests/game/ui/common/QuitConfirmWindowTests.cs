using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Common
{
    // The quit question: OK closes it and leaves the game, cancel only
    // closes it and leaves every other window as it was.
    [TestFixture]
    public class QuitConfirmWindowTests
    {
        private WindowBench m_Bench;
        private int m_Quits;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_Bench.Texts(QuitConfirmWindow.MessageText);
            m_Bench.RegisterWindow(QuitConfirmWindow.WindowType);
            m_Bench.RegisterRecording(EnumUIType.Window129);
            m_Quits = 0;
            QuitConfirmWindow.Quit = delegate
            {
                Assert.IsFalse(m_Bench.IsOpen(QuitConfirmWindow.WindowType), "the question closes before the quit");
                m_Quits++;
            };
        }

        [TearDown]
        public void StopBench()
        {
            QuitConfirmWindow.Quit = QuitConfirmWindow.QuitThroughHost;
            m_Bench.Dispose();
        }

        private QuitConfirmWindow Open()
        {
            m_Bench.Open<RecordingWindow>(EnumUIType.Window129, new object[0]);
            QuitConfirmWindow window = m_Bench.Open<QuitConfirmWindow>(QuitConfirmWindow.WindowType, new object[0]);
            m_Bench.Frame();
            return window;
        }

        [TestCase(true, 1)]
        [TestCase(false, 0)]
        public void OkQuits_CancelOnlyCloses(bool ok, int quits)
        {
            QuitConfirmWindow window = Open();
            Assert.AreEqual("T" + QuitConfirmWindow.MessageText, window.messageLabel.text);

            m_Bench.Tap(ok ? window.okButton : window.cancelButton);

            Assert.AreEqual(quits, m_Quits);
            Assert.IsFalse(m_Bench.IsOpen(QuitConfirmWindow.WindowType));
            Assert.IsTrue(m_Bench.IsOpen(EnumUIType.Window129));
        }
    }
}
