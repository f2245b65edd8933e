using System;
using System.Collections.Generic;
using System.IO;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Gallery
{
    // Every window type of the catalog opened alone through the window
    // manager, drawn at each gallery size and checked (WindowGallery); the
    // images, index.html and report.txt go to NEXIL_GALLERY_OUT when it is
    // set. NEXIL_GALLERY_SIZES lists the sizes ("450x800,640x960,768x1024", the
    // default).
    [TestFixture]
    public partial class WindowGalleryTests
    {
        public const string DefaultSizes = "450x800,640x960,768x1024";

        private WindowGallery m_Gallery;
        private GalleryReport m_Report;
        private List<int[]> m_Sizes;
        private string m_Folder;

        [TestFixtureSetUp]
        public void OpenTheGallery()
        {
            m_Sizes = ReadSizes(Environment.GetEnvironmentVariable("NEXIL_GALLERY_SIZES") ?? DefaultSizes);
            m_Folder = Environment.GetEnvironmentVariable("NEXIL_GALLERY_OUT");
            m_Gallery = new WindowGallery();
            m_Report = new GalleryReport();
            foreach (int[] size in m_Sizes)
                m_Report.Sizes.Add(size[0] + "x" + size[1]);
            foreach (KeyValuePair<EnumUIType, string> skip in WindowGallery.CannotOpenAlone)
                m_Report.Skipped[m_Gallery.NameOf(skip.Key)] = skip.Value;
            foreach (KeyValuePair<EnumUIType, string> none in WindowGallery.NotDescribed)
                m_Report.Skipped["Window" + (int)none.Key] = "no window: " + none.Value;
            MeasureTheEmptyWindow();
        }

        [TestFixtureTearDown]
        public void WriteTheReport()
        {
            foreach (KeyValuePair<int, string> path in m_TakenPaths)
                UIWindowPaths.Paths[path.Key] = path.Value;
            if (m_Gallery == null)
                return;
            m_Gallery.Dispose();
            if (!string.IsNullOrEmpty(m_Folder))
                m_Report.Write(m_Folder);
        }

        public static List<int[]> ReadSizes(string text)
        {
            List<int[]> sizes = new List<int[]>();
            foreach (string entry in text.Split(new[] { ',' }, StringSplitOptions.RemoveEmptyEntries))
            {
                string[] sides = entry.Trim().Split('x');
                int width, height;
                if (sides.Length != 2 || !int.TryParse(sides[0], out width) || !int.TryParse(sides[1], out height) ||
                    width <= 0 || height <= 0 || width > 2048 || height > 2048)
                    throw new ArgumentException("A gallery size is not \"<width>x<height>\" up to 2048: " + entry);
                sizes.Add(new[] { width, height });
            }
            if (sizes.Count == 0)
                throw new ArgumentException("No gallery size in \"" + text + "\"");
            return sizes;
        }

        private static IEnumerable<EnumUIType> Windows()
        {
            return WindowGallery.WindowTypes();
        }

        [TestCaseSource("Windows")]
        public void EveryWindowOpensAloneAndDrawsOnTheScreen(EnumUIType type)
        {
            string reason;
            if (WindowGallery.CannotOpenAlone.TryGetValue(type, out reason))
                Assert.Ignore(reason);
            string[] known;
            if (!WindowGallery.KnownFaults.TryGetValue(type, out known))
                known = new string[0];
            bool[] seen = new bool[known.Length];
            List<string> faults = new List<string>();
            foreach (int[] size in m_Sizes)
            {
                WindowGallery.Result drawn = m_Gallery.Draw(type, size[0], size[1]);
                if (!string.IsNullOrEmpty(m_Folder))
                    m_Gallery.Save(drawn, m_Folder);
                foreach (string fault in drawn.Faults)
                {
                    string sized = drawn.Size + ": " + fault;
                    int match = Array.FindIndex(known, k => fault.StartsWith(k, StringComparison.Ordinal) ||
                                                            sized.StartsWith(k, StringComparison.Ordinal));
                    if (match >= 0)
                        seen[match] = true;
                    else
                        faults.Add(drawn.Name + " at " + drawn.Size + ": " + fault);
                }
                m_Report.Add(drawn);
            }
            for (int i = 0; i < known.Length; i++)
            {
                if (!seen[i] && DrawsSizeOf(known[i]))
                    faults.Add((int)type + ": the known fault is gone, take it off the list: " + known[i]);
            }
            Assert.IsEmpty(faults, string.Join("\n", faults.ToArray()));
        }

        // A known fault of one size ("768x1024: ...") is looked for only
        // when that size is drawn.
        private bool DrawsSizeOf(string known)
        {
            int colon = known.IndexOf(": ", StringComparison.Ordinal);
            string size = colon > 0 ? known.Substring(0, colon) : "";
            return !char.IsDigit(known[0]) || m_Report.Sizes.Contains(size);
        }

        // Every type the window manager can open is drawn, skipped or listed
        // as having no window, each with its reason.
        [Test]
        public void EveryTypeWithAPath_IsDrawnOrListed()
        {
            for (int type = 0; type < UIWindowPaths.Paths.Length; type++)
            {
                if (string.IsNullOrEmpty(UIWindowPaths.Paths[type]))
                    continue;
                bool window = WindowPrefabCatalog.HasWindow((EnumUIType)type);
                Assert.AreNotEqual(window, WindowGallery.NotDescribed.ContainsKey((EnumUIType)type),
                                   window ? "a window listed as having none: " + type
                                          : "neither a window of the catalog nor listed: " + type);
            }
        }

        [Test]
        public void OnlyCatalogWindowsAreSkippedOrListed()
        {
            foreach (EnumUIType type in WindowGallery.CannotOpenAlone.Keys)
                Assert.IsTrue(WindowPrefabCatalog.HasWindow(type), "skipped, but not a window: " + (int)type);
            foreach (EnumUIType type in WindowGallery.KnownFaults.Keys)
            {
                Assert.IsTrue(WindowPrefabCatalog.HasWindow(type), "listed, but not a window: " + (int)type);
                Assert.IsFalse(WindowGallery.CannotOpenAlone.ContainsKey(type), "listed and skipped: " + (int)type);
            }
        }

        // Caches a window fills once (fonts' glyphs, pools) are filled by the
        // first round; the second must give everything back.
        [Test]
        public void OpeningAndClosingEveryWindowOnceLeavesNothingBehind()
        {
            List<EnumUIType> types = WindowGallery.WindowTypes().FindAll(t => !WindowGallery.CannotOpenAlone.ContainsKey(t));
            OpenAndCloseEach(types);
            int[] before = TestObjects.Counts();
            OpenAndCloseEach(types);
            int[] after = TestObjects.Counts();
            m_Report.Leaks = Describe(before) + " / " + Describe(after);
            Assert.AreEqual(Describe(before), Describe(after));
        }

        private void OpenAndCloseEach(List<EnumUIType> types)
        {
            foreach (EnumUIType type in types)
            {
                UIManager.Instance.OpenWindow(false, type, GalleryFixture.OpenData(type));
                m_Gallery.Bench.Frames(2);
                m_Gallery.Close(type, UIManager.Instance.GetWindowObject(type));
            }
        }

        private static string Describe(int[] counts)
        {
            List<string> parts = new List<string>();
            for (int kind = 0; kind < counts.Length; kind++)
                parts.Add(counts[kind] + " " + TestObjects.KindNames[kind]);
            return string.Join(", ", parts.ToArray());
        }

        // ---- The checks themselves, on windows of this test that do one
        // thing wrong each.

        // The index-th type with a path and no game window, counted round
        // the free ones after the first (the empty window's): fewer stay
        // free as the game's windows are built, so a faulty window takes a
        // path of its own under its type (loaded templates are kept by path).
        private EnumUIType FreeType(int index)
        {
            List<EnumUIType> free = new List<EnumUIType>();
            for (int type = 0; type < UIWindowPaths.Paths.Length; type++)
            {
                if (!string.IsNullOrEmpty(UIWindowPaths.Paths[type]) && !WindowPrefabCatalog.HasWindow((EnumUIType)type))
                    free.Add((EnumUIType)type);
            }
            if (free.Count < 2)
                throw new InvalidOperationException("no free window type");
            return index == 0 ? free[0] : free[1 + (index - 1) % (free.Count - 1)];
        }

        // An empty window, as a test window of the bench is: its frames and
        // milliseconds are what every other window's are measured against.
        private void MeasureTheEmptyWindow()
        {
            EnumUIType type = FreeType(0);
            m_Gallery.Bench.RegisterRecording(type);
            List<double> times = new List<double>();
            for (int run = 0; run < 3; run++)
            {
                WindowGallery.Result drawn = m_Gallery.Draw(type, m_Sizes[0][0], m_Sizes[0][1]);
                times.Add(drawn.Milliseconds);
                m_Report.EmptyFrames = drawn.Frames;
            }
            times.Sort();
            m_Report.EmptyMilliseconds = times[1];
        }

        private const string FaultyPathPrefix = "UI/Windows/GalleryFaulty";
        // The types' own paths, given back when the gallery ends.
        private readonly Dictionary<int, string> m_TakenPaths = new Dictionary<int, string>();

        private FaultyWindow Faulty(EnumUIType type, FaultyWindow.Fault fault)
        {
            FaultyWindow window = m_Gallery.Bench.Build.Window<FaultyWindow>("Faulty" + fault);
            window.type = type;
            window.fault = fault;
            window.atlas = m_Gallery.Atlas;
            SampleResources.SetLayer(window.gameObject, WindowGallery.Layer);
            if (!m_TakenPaths.ContainsKey((int)type))
                m_TakenPaths[(int)type] = UIWindowPaths.Paths[(int)type];
            UIWindowPaths.Paths[(int)type] = FaultyPathPrefix + fault;
            m_Gallery.Bench.Register(UIManager.Instance.GetWindowPath(type), window.gameObject);
            return window;
        }

        // Each row: the window's fault and the starts of the faults the
        // gallery must find in it, in order, '|' between (null: it passes).
        [TestCase(FaultyWindow.Fault.None, null)]
        [TestCase(FaultyWindow.Fault.Clipped, null)]
        [TestCase(FaultyWindow.Fault.DrawsNothing, "it draws no widget pixels")]
        [TestCase(FaultyWindow.Fault.OffScreen, "a widget lies outside the screen: Root/Mark")]
        [TestCase(FaultyWindow.Fault.LostBesideTheScreen, "a widget lies outside the screen: Root/Mark")]
        [TestCase(FaultyWindow.Fault.PageBesideTheScreen, null)]
        [TestCase(FaultyWindow.Fault.PageAcrossTheEdge,
                  "a widget lies outside the screen: Root/Page/Mark|a widget lies outside the screen: Root/Page/Mark")]
        [TestCase(FaultyWindow.Fault.LogsError, "it logged: " + FaultyWindow.ErrorText)]
        [TestCase(FaultyWindow.Fault.LosesTheStretch, "its root is scaled (1, 1.5) where the screen stretches it to (")]
        [TestCase(FaultyWindow.Fault.ThrowsWhenShown,
                  "the window manager opened no window|it logged: InvalidOperationException: the faulty window throws")]
        public void TheGalleryFindsWhatAWindowDoesWrong(FaultyWindow.Fault fault, string found)
        {
            EnumUIType type = FreeType(1 + (int)fault);
            Faulty(type, fault);
            foreach (int[] size in new[] { new[] { 640, 960 }, new[] { 768, 1024 } })
            {
                WindowGallery.Result drawn = m_Gallery.Draw(type, size[0], size[1]);
                string faults = string.Join("\n", drawn.Faults.ToArray());
                if (found == null)
                {
                    Assert.IsEmpty(drawn.Faults, faults);
                    // The mark, 100 design pixels square, stretched onto the screen.
                    Assert.Greater(drawn.WidgetPixels, 50 * 50, faults);
                }
                else
                {
                    string[] expected = found.Split('|');
                    Assert.AreEqual(expected.Length, drawn.Faults.Count, faults);
                    for (int i = 0; i < expected.Length; i++)
                        StringAssert.StartsWith(expected[i], drawn.Faults[i]);
                }
                Assert.IsNull(UIManager.Instance.GetWindowObject(type), "the gallery closed the window");
            }
        }

        // The marks a window switches on to say a state (a reward claimed, a
        // task done, an option ticked, a tier locked, a server's state) show a
        // picture of the atlas or a text once dressed: an unnamed mark drew
        // nothing where the button it replaces had been.
        private static readonly System.Text.RegularExpressions.Regex s_StateMarkField =
            new System.Text.RegularExpressions.Regex(
                "^((claimed|locked|done|bought|redeemed|taken|visited|below|check|option)Marks?|claimedMarker|takenMarker|" +
                "lockedWidget|usedUp[AB]|stateMark[0-3])$");

        [Test]
        public void EveryStateMarkAWindowSwitches_ShowsAPictureOrAText()
        {
            UIAtlas atlas = m_Gallery.Atlas;
            UIAtlasSprite clear = atlas.GetSprite(SampleIconPlaces.EmptyIcon);
            List<string> blank = new List<string>();
            int marks = 0;
            foreach (GameObject template in m_Gallery.Templates())
            {
                foreach (MonoBehaviour script in template.GetComponentsInChildren<MonoBehaviour>(true))
                {
                    foreach (System.Reflection.FieldInfo field in script.GetType().GetFields())
                    {
                        if (!s_StateMarkField.IsMatch(field.Name))
                            continue;
                        object value = field.GetValue(script);
                        object[] values = value is Array ? (object[])value : new[] { value };
                        for (int i = 0; i < values.Length; i++)
                        {
                            GameObject mark = values[i] is Component ? ((Component)values[i]).gameObject : values[i] as GameObject;
                            if (mark == null)
                                continue;
                            marks++;
                            if (!ShowsSomething(mark, atlas, clear))
                                blank.Add(template.name + "." + field.Name + (values.Length > 1 ? "[" + i + "]" : string.Empty));
                        }
                    }
                }
            }
            Assert.Greater(marks, 20, "the catalog's state marks were found");
            CollectionAssert.IsEmpty(blank, "marks that show nothing");
        }

        private static bool ShowsSomething(GameObject mark, UIAtlas atlas, UIAtlasSprite clear)
        {
            foreach (UITextWidget label in mark.GetComponentsInChildren<UITextWidget>(true))
            {
                if (label.GetComponent<TextIdLabel>() != null || !string.IsNullOrEmpty(label.text))
                    return true;
            }
            foreach (UISpriteWidget sprite in mark.GetComponentsInChildren<UISpriteWidget>(true))
            {
                UIAtlasSprite shown = atlas.GetSprite(sprite.spriteName);
                if (shown != null && shown.outer != clear.outer && sprite.spriteName != SampleResources.PanelSprite &&
                    sprite.color.a > 0f && sprite.transform.lossyScale.x >= 10f)
                    return true;
            }
            return false;
        }

        [Test]
        public void SizesAreReadFromTheSetting()
        {
            List<int[]> sizes = ReadSizes(" 640x960, 768x1024 ");
            Assert.AreEqual(2, sizes.Count);
            CollectionAssert.AreEqual(new[] { 768, 1024 }, sizes[1]);
            foreach (string wrong in new[] { "", "640", "640x", "0x960", "640x4096", "axb" })
                Assert.Throws<ArgumentException>(() => ReadSizes(wrong), wrong);
        }
    }

    // A window that does one thing wrong: a white mark of 100 x 100 design
    // pixels in the middle of the screen, or none, or a button across the
    // right edge, or one scrolled out of its clipped list (which draws nothing
    // there and is no fault); an error logged or an exception thrown while
    // it shows; a root that lost the screen's stretch.
    public class FaultyWindow : BaseWindow
    {
        public enum Fault
        {
            None,
            Clipped,
            DrawsNothing,
            OffScreen,
            LostBesideTheScreen,
            PageBesideTheScreen,
            PageAcrossTheEdge,
            LogsError,
            ThrowsWhenShown,
            LosesTheStretch,
        }

        public const string ErrorText = "the faulty window's error";

        public EnumUIType type;
        public Fault fault;
        public UIAtlas atlas;

        public override EnumUIType GetUIType()
        {
            return type;
        }

        protected override void Awake()
        {
            base.Awake();
            // As a list fitted with the root for its container would leave it.
            if (fault == Fault.LosesTheStretch)
                rootWidget.transform.localScale = new Vector3(1f, 1.5f, 1f);
            if (fault == Fault.DrawsNothing)
                return;
            // Off screen: a button across the right edge of the design screen (360).
            GameObject mark = Mark(rootWidget.gameObject, fault == Fault.OffScreen ? 380f : 0f, 0f);
            if (fault == Fault.OffScreen)
                mark.AddComponent<BoxCollider>();
            // A page of two buttons wholly beyond the right edge waits there,
            // unseen; moved onto the edge, its first button is cut off and
            // its second is lost beyond it.
            if (fault == Fault.PageBesideTheScreen || fault == Fault.PageAcrossTheEdge)
            {
                GameObject page = new GameObject("Page");
                page.layer = gameObject.layer;
                page.transform.parent = rootWidget.transform;
                page.transform.localPosition = new Vector3(fault == Fault.PageBesideTheScreen ? 600f : 380f, 0f, 0f);
                page.transform.localScale = Vector3.one;
                Mark(page, 0f, 0f).AddComponent<BoxCollider>();
                Mark(page, 150f, 0f).AddComponent<BoxCollider>();
            }
            // A button alone wholly beyond the right edge is lost there.
            if (fault == Fault.LostBesideTheScreen)
                Mark(rootWidget.gameObject, 600f, 0f).AddComponent<BoxCollider>();
            if (fault != Fault.Clipped)
                return;
            GameObject list = new GameObject("List");
            list.layer = gameObject.layer;
            list.transform.parent = rootWidget.transform;
            list.transform.localPosition = Vector3.zero;
            list.transform.localScale = Vector3.one;
            UIWidgetPanel clip = list.AddComponent<UIWidgetPanel>();
            clip.clipMode = UIClipMode.ClipAlpha;
            clip.clipRange = new Vector4(0f, 0f, 200f, 200f);
            // Far down the list, outside the clip area and the screen.
            Mark(list, 0f, -2000f);
        }

        private GameObject Mark(GameObject parent, float x, float y)
        {
            GameObject mark = new GameObject("Mark");
            mark.layer = gameObject.layer;
            mark.transform.parent = parent.transform;
            mark.transform.localPosition = new Vector3(x, y, 0f);
            mark.transform.localScale = new Vector3(100f, 100f, 1f);
            UISpriteWidget sprite = mark.AddComponent<UISpriteWidget>();
            sprite.pivot = UIWidget.UIWidgetPivot.Center;
            sprite.atlas = atlas;
            sprite.spriteName = SampleResources.MarkSprite;
            return mark;
        }

        public override void SetShown(object data)
        {
            base.SetShown(data);
            if (fault == Fault.LogsError)
                Debug.LogError(ErrorText);
            if (fault == Fault.ThrowsWhenShown)
                throw new InvalidOperationException("the faulty window throws");
        }
    }
}
