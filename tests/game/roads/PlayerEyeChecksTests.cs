using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Roads
{
    // The player's-eye checks on windows built for each case and opened
    // through the window manager on a 450 x 800 screen: each check finds the
    // fault a person would see, and stays quiet on the same window without it.
    [TestFixture]
    public class PlayerEyeChecksTests
    {
        private const EnumUIType OpenerType = EnumUIType.Window169;
        private const EnumUIType ChildType = EnumUIType.Window38;
        private const EnumUIType CoverType = EnumUIType.Window175;

        private ScreenFixture m_Screen;

        [SetUp]
        public void MakeTheScreen()
        {
            m_Screen = new ScreenFixture();
        }

        [TearDown]
        public void ClearTheScreen()
        {
            m_Screen.Dispose();
        }

        private static List<EyeFault> Of(List<EyeFault> faults, string check)
        {
            return faults.FindAll(delegate(EyeFault fault) { return fault.Check == check; });
        }

        private static List<string> Wheres(List<EyeFault> faults)
        {
            List<string> wheres = new List<string>();
            foreach (EyeFault fault in faults)
                wheres.Add(fault.Where);
            wheres.Sort(System.StringComparer.Ordinal);
            return wheres;
        }

        [Test]
        public void TwoLabelsOnOnePlace_Overlap_AndLabelsApartDoNot()
        {
            GameObject root;
            OpenerWindow window = m_Screen.NewWindow<OpenerWindow>(OpenerType, 0, out root);
            m_Screen.Label(root, "Gold", 0f, 200f, "Gold 100");
            m_Screen.Label(root, "Experience", 20f, 206f, "Experience 20");
            m_Screen.Label(root, "Stamina", 0f, -200f, "Stamina 5");
            m_Screen.Open(window);

            List<EyeFault> overlaps = Of(PlayerEyeChecks.CheckLabels(ScreenReading.Take()), PlayerEyeChecks.Overlap);
            Assert.AreEqual(1, overlaps.Count, string.Join("\n", overlaps.ConvertAll(f => f.ToString()).ToArray()));
            Assert.AreEqual("OpenerWindow", overlaps[0].Window);
            StringAssert.StartsWith("Root/", overlaps[0].Where);
            StringAssert.Contains("overlaps OpenerWindow/Root/", overlaps[0].Text);
            StringAssert.Contains("\"Gold 100\"", overlaps[0].Text);
            StringAssert.Contains("\"Experience 20\"", overlaps[0].Text);
        }

        // A message's plate over a row whose caption it half covers: the
        // message's text meets the caption only under the plate, where the
        // caption is not seen; a plate seen through shows both.
        [Test]
        public void ALabelHalfUnderAnotherWindowsPlate_IsOverlappedOnlyWhereItIsSeen()
        {
            float[] alphas = { 1f, 0.3f };
            int[] expected = { 0, 1 };
            for (int c = 0; c < alphas.Length; c++)
            {
                if (c > 0)
                {
                    m_Screen.Dispose();
                    m_Screen = new ScreenFixture();
                }
                GameObject root;
                OpenerWindow bag = m_Screen.NewWindow<OpenerWindow>(OpenerType, 0, out root);
                m_Screen.Label(root, "Caption", -150f, 0f, "Enhance");
                m_Screen.Open(bag);
                GameObject boxRoot;
                ChildWindow box = m_Screen.NewWindow<ChildWindow>(ChildType, 1, out boxRoot);
                m_Screen.Sprite(boxRoot, "Plate", 0f, 0f, 300f, 200f, alphas[c]);
                m_Screen.Label(boxRoot, "Message", -60f, 0f, "A long message");
                m_Screen.Open(box);

                List<EyeFault> overlaps = Of(PlayerEyeChecks.CheckLabels(ScreenReading.Take()), PlayerEyeChecks.Overlap);
                Assert.AreEqual(expected[c], overlaps.Count,
                                "plate alpha " + alphas[c] + ": " + string.Join("\n", overlaps.ConvertAll(f => f.ToString()).ToArray()));
            }
        }

        // Labels of no window (names over a fight's units) are the scene's,
        // read for a check but not for a wait.
        [Test]
        public void LabelsOfNoWindow_AreTheScenes_AndCheckedToo()
        {
            GameObject bars = new GameObject("HeadBars");
            bars.layer = ScreenFixture.Layer;
            try
            {
                m_Screen.Label(bars, "Name", 0f, 0f, "[c47aff]Mage").interpretCodes = true;
                m_Screen.Label(bars, "Name", 4f, 2f, "Archer");
                m_Screen.Bench.Frames(2);

                List<EyeFault> overlaps = Of(PlayerEyeChecks.CheckLabels(ScreenReading.TakeWithScene()), PlayerEyeChecks.Overlap);
                Assert.AreEqual(1, overlaps.Count);
                Assert.AreEqual(ScreenReading.SceneName, overlaps[0].Window);
                Assert.AreEqual("HeadBars/Name", overlaps[0].Where);
                // A colour code is drawn as a colour, not read.
                StringAssert.Contains("\"Mage\"", overlaps[0].Text);
                StringAssert.Contains("\"Archer\"", overlaps[0].Text);
                StringAssert.Contains(" overlaps Scene/HeadBars/Name ", overlaps[0].Text);
                CollectionAssert.IsEmpty(PlayerEyeChecks.CheckLabels(ScreenReading.Take()));
            }
            finally
            {
                Object.DestroyImmediate(bars);
            }
        }

        // Each label stands apart from the others; the ones named in the
        // case's check are its faults, and no other label has one.
        [Test]
        public void EachLabelsText_IsCheckedForPlaceholdersNamesNegativeNumbersAndSize()
        {
            GameObject root;
            OpenerWindow window = m_Screen.NewWindow<OpenerWindow>(OpenerType, 0, out root);
            string[,] labels =
            {
                { "Missing", "Text#30076" }, { "Spelt", "Text 1" }, { "Mode1Label", "Mode1" }, { "Plain", "Button" },
                { "Exp", "-1000/500" }, { "Energy", "60/60" }, { "Odd", "3/-1" }, { "Date", "Stage 2/5" },
            };
            for (int i = 0; i < labels.GetLength(0); i++)
                m_Screen.Label(root, labels[i, 0], -100f, 360f - 40f * i, labels[i, 1]);
            m_Screen.Button(root, "OkPair", 100f, 360f, 160f, 36f, "Ok Pair");
            m_Screen.Button(root, "Tab0", 100f, 300f, 160f, 36f, "Tab0");
            m_Screen.Button(root, "Stages", 100f, 240f, 160f, 36f, "Stages");
            m_Screen.Button(root, "PlayerInfo", 100f, 180f, 160f, 36f, "Player Info");
            m_Screen.Label(root, "Small", -100f, -100f, "Small print", 8f);
            m_Screen.Label(root, "Readable", -100f, -160f, "Readable print", 12f);
            m_Screen.Open(window);

            List<EyeFault> faults = PlayerEyeChecks.CheckLabels(ScreenReading.Take());
            CollectionAssert.AreEqual(new[] { "Root/Missing" }, Wheres(Of(faults, PlayerEyeChecks.Placeholder)));
            CollectionAssert.AreEqual(new[] { "Root/Mode1Label", "Root/OkPair/Caption", "Root/Plain", "Root/Tab0/Caption" },
                                      Wheres(Of(faults, PlayerEyeChecks.ObjectName)));
            CollectionAssert.AreEqual(new[] { "Root/Exp", "Root/Odd" }, Wheres(Of(faults, PlayerEyeChecks.Fraction)));
            CollectionAssert.AreEqual(new[] { "Root/Small" }, Wheres(Of(faults, PlayerEyeChecks.Size)));
            CollectionAssert.IsEmpty(Of(faults, PlayerEyeChecks.Overlap));
            CollectionAssert.IsEmpty(Of(faults, PlayerEyeChecks.Fit));
        }

        [Test]
        public void ALabelPastTheScreenOrItsButton_DoesNotFit()
        {
            GameObject root;
            OpenerWindow window = m_Screen.NewWindow<OpenerWindow>(OpenerType, 0, out root);
            m_Screen.Label(root, "Edge", 210f, 0f, "Beyond the edge");
            m_Screen.Button(root, "Narrow", 0f, 200f, 40f, 36f, "Equipment");
            m_Screen.Button(root, "Wide", 0f, -200f, 200f, 36f, "Equipment");
            m_Screen.Open(window);

            List<EyeFault> fits = Of(PlayerEyeChecks.CheckLabels(ScreenReading.Take()), PlayerEyeChecks.Fit);
            CollectionAssert.AreEqual(new[] { "Root/Edge", "Root/Narrow/Caption" }, Wheres(fits));
            StringAssert.Contains("reaches past the screen's edge", fits.Find(f => f.Where == "Root/Edge").Text);
            StringAssert.Contains("runs out of its button Root/Narrow", fits.Find(f => f.Where == "Root/Narrow/Caption").Text);
        }

        // A window sliding in shows its labels in passing, past the edge and
        // over others: they are checked where they come to rest.
        [Test]
        public void ALabelOfAWindowOnItsWayIn_IsCheckedWhereItComesToRest()
        {
            GameObject root;
            OpenerWindow window = m_Screen.NewWindow<OpenerWindow>(OpenerType, 0, out root);
            m_Screen.Label(root, "Caption", 0f, 0f, "Packs");
            m_Screen.Label(root, "Other", 0f, 0f, "Packs too");
            m_Screen.Open(window);
            GameObject live = UIManager.Instance.GetWindowObject(OpenerType);
            Transform caption = live.transform.Find("Root/Caption");
            Transform other = live.transform.Find("Root/Other");
            // Both across the screen's right edge, one of them on its way home.
            caption.localPosition = new Vector3(210f, 0f, 0f);
            other.localPosition = new Vector3(210f, 0f, 0f);
            Tweener.MoveTo(caption.gameObject, Tweener.MakeArgs(Tweener.Key.Position, new Vector3(0f, 100f, 0f),
                                                                 Tweener.Key.Local, true, Tweener.Key.Duration, 0.5f));
            List<EyeFault> moving = PlayerEyeChecks.CheckLabels(ScreenReading.Take());
            CollectionAssert.IsEmpty(Of(moving, PlayerEyeChecks.Fit));
            CollectionAssert.IsEmpty(Of(moving, PlayerEyeChecks.Overlap));

            m_Screen.Bench.Wait(1f);
            List<EyeFault> resting = PlayerEyeChecks.CheckLabels(ScreenReading.Take());
            CollectionAssert.AreEqual(new[] { "Root/Other" }, Wheres(Of(resting, PlayerEyeChecks.Fit)));
        }

        // A label a window above covers with an opaque sprite is not seen,
        // so none of its faults is; under a dimmed backdrop it still is.
        [Test]
        public void ALabelCoveredByAWindowAbove_IsNotChecked_ButOneUnderADimmedBackdropIs()
        {
            foreach (float alpha in new[] { 1f, 0.3f })
            {
                using (ScreenFixture screen = new ScreenFixture())
                {
                    GameObject root;
                    OpenerWindow opener = screen.NewWindow<OpenerWindow>(OpenerType, 0, out root);
                    screen.Label(root, "Missing", 0f, 0f, "Text#2");
                    screen.Open(opener);
                    CoverWindow cover = screen.NewWindow<CoverWindow>(CoverType, 1, out root);
                    screen.Backdrop(root, alpha);
                    screen.Button(root, "Close", 180f, 360f, 60f, 60f, "X");
                    screen.Open(cover);

                    List<EyeFault> placeholders =
                        Of(PlayerEyeChecks.CheckLabels(ScreenReading.Take()), PlayerEyeChecks.Placeholder);
                    Assert.AreEqual(alpha < 0.5f ? 1 : 0, placeholders.Count, "under a backdrop of alpha " + alpha);
                }
            }
        }

        // The opener at one level and the child it opens at another: a child
        // at the same level draws in no decided order with it, one below it
        // under it, and one above it over it.
        [Test]
        public void AChildWindow_DrawsAboveItsOpener_OrTheOrderIsAFault()
        {
            object[,] cases =
            {
                { 0, 1, null }, { 0, 0, "in no decided order with OpenerWindow/" }, { 1, 0, "drawn under OpenerWindow/" },
            };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                int openerLevel = (int)cases[i, 0];
                int childLevel = (int)cases[i, 1];
                string expected = (string)cases[i, 2];
                using (ScreenFixture screen = new ScreenFixture())
                {
                    GameObject root;
                    OpenerWindow opener = screen.NewWindow<OpenerWindow>(OpenerType, openerLevel, out root);
                    screen.Button(root, "Rename", 0f, 0f, 200f, 80f, null);
                    screen.Open(opener);
                    ChildWindow child = screen.NewWindow<ChildWindow>(ChildType, childLevel, out root);
                    // At the depth a button's face has within its level.
                    screen.Sprite(root, "Panel", 0f, 0f, 300f, 200f, 1f).depth = ScreenFixture.FaceDepth;
                    screen.Open(child);

                    List<EyeFault> order = Of(PlayerEyeChecks.CheckOpened(ScreenReading.Take(), new[] { "ChildWindow" }),
                                              PlayerEyeChecks.DrawOrder);
                    string name = "opener at " + openerLevel + ", child at " + childLevel;
                    if (expected == null)
                    {
                        CollectionAssert.IsEmpty(order, name);
                        continue;
                    }
                    Assert.AreEqual(1, order.Count, name);
                    Assert.AreEqual("ChildWindow", order[0].Window, name);
                    StringAssert.Contains("draws under OpenerWindow", order[0].Text, name);
                    StringAssert.Contains(expected, order[0].Text, name);
                }
            }
        }

        // A dimmed backdrop that takes no taps lets a tap beside the child's
        // panel through to the opener's button under it; a backdrop that
        // blocks takes it.
        [Test]
        public void ATapInsideAWindow_ReachingTheWindowBelow_IsAFault()
        {
            foreach (bool blocks in new[] { false, true })
            {
                using (ScreenFixture screen = new ScreenFixture())
                {
                    GameObject root;
                    OpenerWindow opener = screen.NewWindow<OpenerWindow>(OpenerType, 0, out root);
                    screen.Button(root, "Buy", 0f, -300f, 200f, 80f, "Buy");
                    screen.Open(opener);
                    ChildWindow child = screen.NewWindow<ChildWindow>(ChildType, 1, out root);
                    UISpriteWidget backdrop = screen.Backdrop(root, 0.5f);
                    if (blocks)
                        backdrop.gameObject.AddComponent<BoxCollider>().size = Vector3.one;
                    screen.Button(root, "Close", 180f, 360f, 60f, 60f, "X");
                    screen.Open(child);

                    List<EyeFault> through = Of(PlayerEyeChecks.CheckOpened(ScreenReading.Take(), new[] { "ChildWindow" }),
                                                PlayerEyeChecks.TapThrough);
                    if (blocks)
                    {
                        CollectionAssert.IsEmpty(through);
                        continue;
                    }
                    Assert.AreEqual(1, through.Count);
                    Assert.AreEqual("ChildWindow", through[0].Window);
                    StringAssert.Contains("reaches OpenerWindow/Root/Buy under it", through[0].Text);
                }
            }
        }

        // A window over the whole screen needs something drawn that takes a
        // tap and reads or is named as a way back.
        [Test]
        public void AWindowCoveringTheScreen_NeedsAWayBack()
        {
            object[,] cases =
            {
                { "Help", "Help", false, "has no way back" }, { "Close", "X", false, null },
                { "Shut", "Back", false, null }, { "Corner", "X", true, null },
            };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                string name = (string)cases[i, 0];
                string caption = (string)cases[i, 1];
                bool held = (bool)cases[i, 2];
                string expected = (string)cases[i, 3];
                using (ScreenFixture screen = new ScreenFixture())
                {
                    GameObject root;
                    CoverWindow cover = screen.NewWindow<CoverWindow>(CoverType, 1, out root);
                    screen.Backdrop(root, 1f).gameObject.AddComponent<BoxCollider>().size = Vector3.one;
                    GameObject button = screen.Button(root, name, 180f, 360f, 60f, 60f, caption);
                    // The window's own field for its way back names it so.
                    if (held)
                        cover.closeButton = button;
                    screen.Open(cover);

                    List<EyeFault> faults = PlayerEyeChecks.CheckWayBack(ScreenReading.Take());
                    string what = name + " reading " + caption;
                    if (expected == null)
                    {
                        CollectionAssert.IsEmpty(faults, what);
                        continue;
                    }
                    Assert.AreEqual(1, faults.Count, what);
                    Assert.AreEqual("CoverWindow", faults[0].Window, what);
                    StringAssert.Contains(expected, faults[0].Text, what);
                }
            }
        }

        [Test]
        public void ATipUpPastItsTime_IsAFault()
        {
            Assert.IsNull(PlayerEyeChecks.CheckTip("Saved", PlayerEyeChecks.TipMostSeconds - 1f));
            EyeFault fault = PlayerEyeChecks.CheckTip("Saved", PlayerEyeChecks.TipMostSeconds + 60f);
            Assert.IsNotNull(fault);
            Assert.AreEqual(PlayerEyeChecks.TipTime, fault.Check);
            StringAssert.Contains("\"Saved\" has been up 64 s", fault.Text);
        }
    }
}
