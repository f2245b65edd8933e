using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Roads
{
    // The screen as the explorer reads it, on windows opened through the
    // window manager: the window a person is in, what of it takes taps with
    // the paths a road names them by, its ways out in the order tried, its
    // state, what keeps the screen from standing still, the taps the rules
    // skip, the window catalog and the reset to the city.
    [TestFixture]
    public class ExploreScreenTests
    {
        private ScreenFixture m_Screen;
        private GameObject m_Root;
        private OpenerWindow m_Shop;

        [SetUp]
        public void OpenAShop()
        {
            m_Screen = new ScreenFixture();
            m_Shop = m_Screen.NewWindow<OpenerWindow>(EnumUIType.Window169, 0, out m_Root);
            m_Screen.Label(m_Root, "Title", 0f, 300f, "The Shop");
            GameObject list = m_Screen.Bench.Build.Child(m_Root, "List", 0f, 0f);
            for (int i = 0; i < 3; i++)
                m_Screen.Button(m_Screen.Bench.Build.Child(list, "Row", 0f, 100f - 100f * i), "Buy", 0f, 0f, 200f, 60f,
                                "Buy " + (i + 1));
            m_Screen.Button(m_Root, "Backdrop", 0f, -350f, 440f, 60f, null);
            m_Screen.Button(m_Root, "Close", 150f, 300f, 80f, 60f, "Close");
            // Two buttons on one place at one distance: which a tap reaches
            // is the physics' order.
            m_Screen.Button(m_Root, "Share", -150f, 300f, 80f, 60f, "Share");
            m_Screen.Button(m_Root, "Like", -150f, 300f, 80f, 60f, "Like");
        }

        [TearDown]
        public void CloseTheShop()
        {
            m_Screen.Dispose();
        }

        private static List<string> Lines(string answer, string kind)
        {
            List<string> lines = new List<string>();
            foreach (string line in answer.Split('\n'))
            {
                if (line.StartsWith(kind + "\t"))
                    lines.Add(line);
            }
            return lines;
        }

        [Test]
        public void TheScreen_NamesTheWindowItsTargetsByPathAndItsWaysOut()
        {
            m_Screen.Open(m_Shop);
            m_Screen.Bench.Wait(0.5f);
            string answer = RoadProbe.Ask("explore");
            string[] head = answer.Split('\n')[0].Split('\t');
            Assert.AreEqual(new[] { "screen", "", "OpenerWindow", "169", "OpenerWindow" }, new[] { head[0], head[1], head[2], head[3], head[4] },
                            answer);
            StringAssert.StartsWith("OpenerWindow:5:", head[5], "the window and its five things that take taps");
            List<string> targets = Lines(answer, "target");
            Assert.AreEqual(7, targets.Count, answer);
            StringAssert.Contains("\tShare\t75\t100\ttie OpenerWindow/Root/Like\t", targets[5]);
            StringAssert.Contains("\tLike\t75\t100\ttie OpenerWindow/Root/Share\t", targets[6]);
            // Rows by their number, as a road names them; their key is the
            // path without numbers and the caption.
            Assert.AreEqual("target\tRoot/List/Row#2/Buy\tRoot/List/Row/Buy|Buy 2\tBuy 2\t225\t400\ttap\t-\t-", targets[1]);
            // Close first, the backdrop last.
            List<string> backs = Lines(answer, "back");
            Assert.AreEqual(2, backs.Count, answer);
            StringAssert.StartsWith("back\tOpenerWindow\tRoot/Close\t", backs[0]);
            StringAssert.StartsWith("back\tOpenerWindow\tRoot/Backdrop\t", backs[1]);

            // A row more or less is the same state; a thing gone is another.
            Transform live = UIManager.Instance.GetWindowObject(EnumUIType.Window169).transform;
            live.Find("Root/List").GetChild(2).gameObject.SetActive(false);
            Assert.AreEqual(head[5], RoadProbe.Ask("explore").Split('\n')[0].Split('\t')[5]);
            live.Find("Root/Close").gameObject.SetActive(false);
            string without = RoadProbe.Ask("explore").Split('\n')[0].Split('\t')[5];
            StringAssert.StartsWith("OpenerWindow:4:", without);
            Assert.AreNotEqual(head[5], without);
        }

        [Test]
        public void TheScreen_SaysWhyItDoesNotStandStill_AndWhatTheRulesSkip()
        {
            m_Screen.Open(m_Shop);
            m_Screen.Bench.Wait(0.5f);
            m_Screen.Bench.Main.inputLocked = true;
            Assert.AreEqual(ExploreScreen.InputHeld, RoadProbe.Ask("explore").Split('\n')[0].Split('\t')[1]);
            m_Screen.Bench.Main.inputLocked = false;

            // A tap whose handler the rules name is skipped, with the reason.
            GameObject buy = UIManager.Instance.GetWindowObject(EnumUIType.Window169).transform.Find("Root/List/Row/Buy").gameObject;
            UIManager.Instance.AddButtonEvent(buy, ButtonEvent.Click, OnBuy, null, null);
            Assert.AreEqual("ExploreScreenTests.OnBuy", ExploreRules.Handler(buy));
            ExploreRules.SkippedHandlers["ExploreScreenTests.OnBuy"] = "pays real money";
            try
            {
                List<string> targets = Lines(RoadProbe.Ask("explore"), "target");
                Assert.AreEqual("target\tRoot/List/Row/Buy\tRoot/List/Row/Buy|Buy 1\tBuy 1\t225\t300\ttap\tExploreScreenTests.OnBuy\tpays real money",
                                targets[0]);
            }
            finally
            {
                ExploreRules.SkippedHandlers.Remove("ExploreScreenTests.OnBuy");
            }

            // A window that plays by itself holds the screen only while
            // nothing stands over it: its result over it waits for a tap.
            ExploreRules.PlaysByItself["OpenerWindow"] = "plays by itself";
            try
            {
                Assert.AreEqual("OpenerWindow is up: plays by itself", RoadProbe.Ask("explore").Split('\n')[0].Split('\t')[1]);
                GameObject resultRoot;
                ChildWindow result = m_Screen.NewWindow<ChildWindow>(EnumUIType.Window38, 1, out resultRoot);
                m_Screen.Button(resultRoot, "Back", 0f, -200f, 120f, 60f, "Back");
                m_Screen.Open(result);
                m_Screen.Bench.Wait(0.5f);
                string head = RoadProbe.Ask("explore").Split('\n')[0];
                Assert.AreEqual("", head.Split('\t')[1], head);
                UIManager.Instance.CloseWindow(EnumUIType.Window38);
                m_Screen.Bench.Frames(30);
            }
            finally
            {
                ExploreRules.PlaysByItself.Remove("OpenerWindow");
            }

            // Nothing up at all.
            UIManager.Instance.CloseWindow(EnumUIType.Window169);
            m_Screen.Bench.Frames(30);
            Assert.AreEqual("screen\t" + ExploreScreen.NoWindow + "\t\t\t\t", RoadProbe.Ask("explore"));
        }

        [Test]
        public void TheCatalogAndTheReset_NameTheWindowsAndLeaveTheCity()
        {
            StringAssert.Contains("169\tOpenerWindow", RoadProbe.Ask("catalog"));
            StringAssert.DoesNotContain("\tChildWindow", RoadProbe.Ask("catalog"));
            StringAssert.StartsWith("no\tno main city is open", RoadProbe.Ask("reset"));

            GameObject cityRoot;
            OpenerWindow city = m_Screen.NewWindow<OpenerWindow>(EnumUIType.Window8, 0, out cityRoot);
            m_Screen.Label(cityRoot, "Name", 0f, 0f, "City");
            m_Screen.Open(city);
            UIManager.Instance.OpenWindow(false, EnumUIType.Window169, null);
            m_Screen.Bench.Frames(4);
            Assert.IsNotNull(UIManager.Instance.GetWindowObject(EnumUIType.Window169));
            Assert.AreEqual("yes", RoadProbe.Ask("reset"));
            m_Screen.Bench.Frames(30);
            Assert.IsNull(UIManager.Instance.GetWindowObject(EnumUIType.Window169));
            Assert.IsNotNull(UIManager.Instance.GetWindowObject(EnumUIType.Window8));
        }

        public void OnBuy(ButtonScript sender, object value, object arg1, object arg2)
        {
        }
    }
}
