using System.Globalization;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Roads
{
    // The probe's answers to the road runner, on windows opened through the
    // window manager: where a finger goes, what keeps it from going there,
    // texts on the screen, and the tip's time between two checks.
    [TestFixture]
    public class RoadProbeTests
    {
        private ScreenFixture m_Screen;

        [SetUp]
        public void OpenAShop()
        {
            m_Screen = new ScreenFixture();
            GameObject root;
            OpenerWindow shop = m_Screen.NewWindow<OpenerWindow>(EnumUIType.Window169, 0, out root);
            m_Screen.Label(root, "Title", 0f, 300f, "The Shop");
            GameObject list = m_Screen.Bench.Build.Child(root, "List", 0f, 0f);
            for (int i = 0; i < 3; i++)
                m_Screen.Button(m_Screen.Bench.Build.Child(list, "Row", 0f, 100f - 100f * i), "Buy", 0f, 0f, 200f, 60f,
                                "Buy " + (i + 1));
            m_Screen.Open(shop);
            // The click throttle has let the last click pass long ago.
            m_Screen.Bench.Wait(0.5f);
        }

        [TearDown]
        public void CloseTheShop()
        {
            m_Screen.Dispose();
        }

        [Test]
        public void APlace_IsTheMiddleOfTheWidgetsBox_FoundByPathOrCaption()
        {
            // The second row stands in the middle of the 450 x 800 screen.
            Assert.AreEqual("yes\t225\t400\tRoot/List/Row/Buy", RoadProbe.Ask("place\tOpenerWindow\ttap\tpath:List/Row#2/Buy"));
            Assert.AreEqual("yes\t225\t400\tRoot/List/Row/Buy", RoadProbe.Ask("place\tOpenerWindow\ttap\tcaption:Buy 2"));
            StringAssert.StartsWith("no\tnothing that takes taps reads \"Sell\" (it has \"Buy 1\", \"Buy 2\", \"Buy 3\")",
                                    RoadProbe.Ask("place\tOpenerWindow\ttap\tcaption:Sell"));
            StringAssert.StartsWith("no\tnothing is at \"List/Row#4\" in it",
                                    RoadProbe.Ask("place\tOpenerWindow\ttap\tpath:List/Row#4/Buy"));
            StringAssert.StartsWith("no\tRoot/List takes no taps", RoadProbe.Ask("place\tOpenerWindow\ttap\tpath:Root/List"));
            // A drag starts where the object's widgets are drawn.
            StringAssert.StartsWith("yes\t225\t", RoadProbe.Ask("place\tOpenerWindow\tdrag\tpath:Root/List"));
            StringAssert.StartsWith("no\tno ChildWindow is open (up: OpenerWindow)", RoadProbe.Ask("open\tChildWindow"));
            Assert.AreEqual("yes", RoadProbe.Ask("open\tOpenerWindow"));
            Assert.AreEqual("yes", RoadProbe.Ask("closed\tChildWindow"));
            // A part of a window is gone once nothing of it is drawn.
            Assert.AreEqual("no\tRoot/List is still drawn", RoadProbe.Ask("closed\tOpenerWindow\tpath:Root/List"));
            UIManager.Instance.GetWindowObject(EnumUIType.Window169).transform.Find("Root/List").gameObject.SetActive(false);
            Assert.AreEqual("yes", RoadProbe.Ask("closed\tOpenerWindow\tpath:Root/List"));
        }

        // A finger is held back while a tap would be lost: a window over the
        // widget takes it, or the game holds its input.
        [Test]
        public void APlace_IsRefusedWhileATapWouldNotReachIt()
        {
            m_Screen.Bench.Main.inputLocked = true;
            Assert.AreEqual("no\tthe game holds its input", RoadProbe.Ask("place\tOpenerWindow\ttap\tcaption:Buy 2"));
            m_Screen.Bench.Main.inputLocked = false;

            GameObject root;
            ChildWindow cover = m_Screen.NewWindow<ChildWindow>(EnumUIType.Window38, 1, out root);
            m_Screen.Sprite(root, "Panel", 0f, 0f, 300f, 300f, 1f).gameObject.AddComponent<BoxCollider>().size = Vector3.one;
            m_Screen.Open(cover);
            Assert.AreEqual("no\tRoot/List/Row/Buy at (225, 400) is covered by ChildWindow/Root/Panel",
                            RoadProbe.Ask("place\tOpenerWindow\ttap\tcaption:Buy 2"));
            // A drag needs no free place.
            StringAssert.StartsWith("yes\t", RoadProbe.Ask("place\tOpenerWindow\tdrag\tcaption:Buy 2"));
        }

        [Test]
        public void Texts_AreFoundOnTheWindowsVisibleLabels()
        {
            Assert.AreEqual("yes", RoadProbe.Ask("texts\tOpenerWindow\tThe Shop\tBuy 3"));
            StringAssert.StartsWith("no\tno visible label of OpenerWindow shows \"Sell\" (it reads \"The Shop\", \"Buy 1\"",
                                    RoadProbe.Ask("texts\tOpenerWindow\tThe Shop\tSell"));
        }

        // A message wrapped over two lines of one label reads as the sentence
        // it is; two labels one under another do not.
        [Test]
        public void Texts_ReadOnAcrossALabelsWrappedLines()
        {
            GameObject root;
            ChildWindow note = m_Screen.NewWindow<ChildWindow>(EnumUIType.Window38, 1, out root);
            m_Screen.Label(root, "Message", 0f, -200f, "A stage has opened.\nEnter it?");
            m_Screen.Label(root, "Upper", 0f, -300f, "Buy");
            m_Screen.Label(root, "Lower", 0f, -340f, "now");
            m_Screen.Open(note);
            Assert.AreEqual("yes", RoadProbe.Ask("texts\tChildWindow\tA stage has opened. Enter it?"));
            StringAssert.StartsWith("no\t", RoadProbe.Ask("texts\tChildWindow\tBuy now"));
        }

        // A window writes one reading in several labels side by side (a count,
        // its slash and its target; a caption and a larger value): a text
        // reads across them, with a space or none where they meet, but never
        // across lines or windows.
        [Test]
        public void Texts_AreReadAcrossLabelsSideBySide_InOneLineOfOneWindow()
        {
            GameObject root;
            ChildWindow counts = m_Screen.NewWindow<ChildWindow>(EnumUIType.Window38, 1, out root);
            m_Screen.Label(root, "Count", -8f, -200f, "2").pivot = UIWidget.UIWidgetPivot.Right;
            m_Screen.Label(root, "Slash", 0f, -200f, "/");
            m_Screen.Label(root, "Target", 8f, -200f, "3").pivot = UIWidget.UIWidgetPivot.Left;
            m_Screen.Label(root, "AttemptsCaption", -60f, -260f, "Attempts").pivot = UIWidget.UIWidgetPivot.Right;
            m_Screen.Label(root, "Attempts", 0f, -260f, "5/5", 30f).pivot = UIWidget.UIWidgetPivot.Left;
            // Its middle below the taller value's lower edge: the next line.
            m_Screen.Label(root, "Below", 0f, -290f, "left").pivot = UIWidget.UIWidgetPivot.Left;
            // Level with the opener's last button caption, in another window.
            m_Screen.Label(root, "Beside", 150f, -100f, "more").pivot = UIWidget.UIWidgetPivot.Left;
            // A label of two lines reads each line beside what stands level with it.
            m_Screen.Label(root, "Stats", -60f, -360f, "Gold\nGems").pivot = UIWidget.UIWidgetPivot.Right;
            m_Screen.Label(root, "GemCount", 0f, -370f, "7").pivot = UIWidget.UIWidgetPivot.Left;
            m_Screen.Open(counts);

            string[] read = { "2/3", "2 / 3", "/3", "Attempts 5/5", "Attempts   5/5", "s 5", "Gems 7", "left", "more" };
            foreach (string text in read)
                Assert.AreEqual("yes", RoadProbe.Ask("texts\tChildWindow\t" + text), text);
            string[] notRead = { "23", "2/3 5", "5/5 left", "5/5left", "Attempts5 /5x", "Gold 7", "Buy 3 more" };
            foreach (string text in notRead)
                StringAssert.StartsWith("no\t", RoadProbe.Ask("texts\tChildWindow\t" + text), text);
            StringAssert.StartsWith("no\t", RoadProbe.Ask("texts\tOpenerWindow\tBuy 3 more"));
            StringAssert.Contains("\"2 / 3\", \"Attempts 5/5\", \"left\"",
                                  RoadProbe.Ask("texts\tChildWindow\tSell"));
        }

        // The runner hands the probe the tip it saw at the last check and
        // when it first saw it; the same tip up past its time is a fault.
        [Test]
        public void TheCheck_FindsATipUpTooLong_FromWhatTheLastCheckSaw()
        {
            UIManager.Instance.ShowTip("Saved");
            Assert.IsNotNull(UIManager.Instance.tip);
            string id = UIManager.Instance.tip.GetInstanceID().ToString(CultureInfo.InvariantCulture);
            float now = Time.realtimeSinceStartup;

            string first = RoadProbe.Ask("check\t0\t\t\t");
            string[] head = first.Split('\n')[0].Split('\t');
            Assert.AreEqual("ok", head[0], first);
            Assert.AreEqual(id, head[3], "the tip it saw");
            StringAssert.DoesNotContain("\ntip\t", first);

            string soon = RoadProbe.Ask("check\t0\t" + head[2] + "\t" + id + "\t" +
                                        (now - 1f).ToString("R", CultureInfo.InvariantCulture));
            StringAssert.DoesNotContain("\ntip\t", soon);
            string late = RoadProbe.Ask("check\t0\t" + head[2] + "\t" + id + "\t" +
                                        (now - 30f).ToString("R", CultureInfo.InvariantCulture));
            StringAssert.Contains("\ntip\tTip\t\tthe tip \"\" has been up 3", late);
            // Another tip starts its own clock.
            StringAssert.DoesNotContain("\ntip\t", RoadProbe.Ask("check\t0\t" + head[2] + "\t-1\t0"));
        }

        [Test]
        public void AQuestionTheProbeDoesNotKnow_IsAnError()
        {
            StringAssert.StartsWith("error\tthe probe has no question \"jump\"", RoadProbe.Ask("jump"));
            StringAssert.StartsWith("error\t", RoadProbe.Ask("raycast\tleft\tup"));
        }
    }
}
