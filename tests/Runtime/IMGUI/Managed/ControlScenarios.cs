using System;
using System.Collections.Generic;
using System.Globalization;
using System.Runtime.CompilerServices;
using NexilEngine;

namespace GUIScenarios
{
    // Runs the scenario its test chose in every GUI event it gets.
    public class ControlProbe : MonoBehaviour
    {
        public static Action gui;

        void OnGUI()
        {
            if (gui != null)
                gui();
        }
    }

    // Style fields scripts cannot set, written into the style's record by the test's natives.
    public static class StyleNatives
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetFixedSize(GUIStyle style, float width, float height);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetWrapAndImage(GUIStyle style, bool wordWrap, int imagePosition);

        // The style's font: a font of its own whose lines are that high.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetLineSpacingFont(GUIStyle style, float lineSpacing);

        // The style's font: 10 pixels a character on lines 20 high.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetCodeFont(GUIStyle style);
    }

    // The controls' scenarios: each starts a GUI for the probe (or answers
    // at once); Lines() answers what the scenario noted, one line each,
    // through the events the test sent.
    public static class ControlScenarios
    {
        static readonly List<string> s_Lines = new List<string>();
        static float s_Value;
        static Vector2 s_Scroll;
        static int s_Selected;
        static DateTime s_Clock = new DateTime(2026, 1, 1, 0, 0, 0, DateTimeKind.Utc);

        static void Begin(Action gui)
        {
            s_Lines.Clear();
            s_Value = 0f;
            s_Scroll = Vector2.zero;
            s_Selected = 0;
            ControlProbe.gui = gui;
        }

        static void Note(string line)
        {
            s_Lines.Add(line);
        }

        static string F(float value)
        {
            return value.ToString("0.##", CultureInfo.InvariantCulture);
        }

        static string R(Rect r)
        {
            return "(" + F(r.x) + "," + F(r.y) + "," + F(r.width) + "," + F(r.height) + ")";
        }

        static string V(Vector2 v)
        {
            return "(" + F(v.x) + "," + F(v.y) + ")";
        }

        // The events that are not the Layout passes before every other one.
        static bool Noted(EventKind kind)
        {
            return kind != EventKind.LayoutPass;
        }

        public static string Lines()
        {
            ControlProbe.gui = null;
            GUI.clock = () => DateTime.UtcNow;
            return string.Join("\n", s_Lines.ToArray());
        }

        // The repeat timers' clock, that many milliseconds after its start.
        public static void SetClock(int milliseconds)
        {
            DateTime at = s_Clock.AddMilliseconds(milliseconds);
            GUI.clock = () => at;
        }

        static GUIStyle Plain()
        {
            return new GUIStyle();
        }

        static GUIStyle Padded(int horizontal)
        {
            GUIStyle style = new GUIStyle();
            style.padding.left = horizontal;
            style.padding.right = horizontal;
            return style;
        }

        static GUIStyle Fixed(string name, float width, float height)
        {
            GUIStyle style = new GUIStyle();
            style.name = name;
            StyleNatives.SetFixedSize(style, width, height);
            return style;
        }

        // --- Simple controls

        public static void RepeatButton()
        {
            Begin(() =>
            {
                EventKind kind = Event.current.type;
                bool answer = GUI.RepeatButton(new Rect(0, 0, 50, 20), "r", Plain());
                if (Noted(kind))
                    Note(kind + " " + answer + (GUIUtility.hotControl != 0 ? " hot" : ""));
            });
        }

        public static void NullTexture()
        {
            Begin(() => GUI.DrawTexture(new Rect(0, 0, 10, 10), null));
        }

        public static string TextureFits()
        {
            List<string> lines = new List<string>();
            foreach (ScaleMode mode in new[] { ScaleMode.StretchToFill, ScaleMode.ScaleAndCrop, ScaleMode.ScaleToFit,
                                               (ScaleMode)7 })
            {
                Rect screen = new Rect(-1, -1, -1, -1);
                Rect source = new Rect(-1, -1, -1, -1);
                bool fits = GUI.FitTextureRects(new Rect(0, 0, 100, 100), mode, 2f, ref screen, ref source);
                lines.Add((int)mode + " " + fits + " " + R(screen) + " " + R(source));
            }
            return string.Join("\n", lines.ToArray());
        }

        public static void SkinAndTooltip()
        {
            Begin(() =>
            {
                GUISkin mine = new GUISkin();
                GUI.skin = mine;
                bool set = ReferenceEquals(GUI.skin, mine);
                GUI.skin = null;
                GUISkin first = GUI.skin;
                GUI.skin = null;
                GUI.tooltip = null;
                if (Event.current.type == EventKind.Paint)
                    Note("set " + set + ", null gives one default " + (first != null && ReferenceEquals(GUI.skin, first)) +
                         ", not mine " + !ReferenceEquals(first, mine) + ", tooltip '" + GUI.tooltip + "'");
            });
        }

        // --- Sliders and scrollbars

        // A 10-pixel thumb (padding 5 and 5) on a track without padding.
        public static void Slider()
        {
            Begin(() =>
            {
                EventKind kind = Event.current.type;
                s_Value = GUI.HorizontalSlider(new Rect(0, 0, 100, 20), s_Value, 0f, 10f, Plain(), Padded(5));
                if (Noted(kind))
                    Note(kind + " " + F(s_Value) + (GUI.changed ? " changed" : ""));
            });
        }

        // A 4-pixel thumb is grabbed 4 pixels beside it, where the hit area ends.
        public static void NarrowThumb()
        {
            Begin(() =>
            {
                EventKind kind = Event.current.type;
                s_Value = GUI.HorizontalSlider(new Rect(0, 0, 100, 20), s_Value, 0f, 10f, Plain(), Padded(2));
                if (kind == EventKind.PointerDown || kind == EventKind.PointerDrag)
                    Note(kind + " " + F(s_Value));
            });
        }

        public static void EmptyRange()
        {
            Begin(() =>
            {
                EventKind kind = Event.current.type;
                s_Value = GUI.HorizontalSlider(new Rect(0, 0, 100, 20), 5f, 5f, 5f, Plain(), Padded(5));
                if (kind == EventKind.PointerDown)
                    Note("value " + F(s_Value) + ", hot " + (GUIUtility.hotControl != 0));
            });
        }

        public static string Thumbs()
        {
            List<string> lines = new List<string>();
            foreach (float value in new[] { -5f, 0f, 10f, 15f })
            {
                SliderHandler mirrored = new SliderHandler(new Rect(0, 0, 100, 20), value, 0f, 10f, 0f, Plain(),
                                                           Padded(5), true, 0);
                lines.Add(F(value) + " " + R(mirrored.ThumbRect()) + " " + F(mirrored.PixelsPerValue()));
            }
            SliderHandler paged = new SliderHandler(new Rect(0, 0, 100, 20), 30f, 20f, 0f, 100f, Plain(), Padded(5),
                                                    true, 0);
            lines.Add("size 20 " + R(paged.ThumbRect()));
            return string.Join("\n", lines.ToArray());
        }

        // A scrollbar over 0 to 100 showing 20, with 10-pixel step buttons;
        // its value starts at 95, past what it may show.
        public static void Scrollbar()
        {
            Begin(() =>
            {
                EventKind kind = Event.current.type;
                s_Value = GUI.ScrollbarCore(new Rect(0, 0, 100, 20), s_Value, 20f, 0f, 100f, Plain(), Padded(5),
                                            Fixed("left", 10, 0), Fixed("right", 10, 0), true);
                if (kind == EventKind.Paint || kind == EventKind.PointerUp)
                    Note(kind + " " + F(s_Value));
            });
            s_Value = 95f;
        }

        // --- Grids

        public static void Toolbar()
        {
            Begin(() =>
            {
                EventKind kind = Event.current.type;
                GUI.changed = false;
                s_Selected = GUI.Toolbar(new Rect(0, 0, 300, 30), s_Selected, new[] { "a", "b", "c" }, Plain());
                if (kind == EventKind.PointerUp)
                    Note("up " + s_Selected + (GUI.changed ? " changed" : ""));
            });
        }

        public static string GridRects()
        {
            GUIStyle style = Plain();
            Rect[] row = GUI.ButtonGridRects(new Rect(0, 0, 300, 30), 3, 3, 100f, 30f, style, style, style, style);
            Rect[] table = GUI.ButtonGridRects(new Rect(10, 0, 200, 90), 5, 2, 100f, 30f, style, style, style, style);
            Rect[] thirds = GUI.ButtonGridRects(new Rect(0, 0, 100, 30), 3, 3, 100f / 3f, 30f, style, style, style,
                                                style);
            return "row " + R(row[0]) + R(row[1]) + R(row[2]) + "\ntable " + table.Length + " " + R(table[3]) + " " +
                   R(table[4]) + "\nthirds " + R(thirds[0]) + R(thirds[1]) + R(thirds[2]) + "\nnearest " +
                   GUI.ButtonGridHit(row, new Vector2(150, 3000), true) + " far " +
                   GUI.ButtonGridHit(row, new Vector2(150, 3200), true) + " not asked " +
                   GUI.ButtonGridHit(row, new Vector2(150, 40), false);
        }

        // Three texts of a 40 x 20 style with margins 4.
        public static void LayoutToolbar()
        {
            Begin(() =>
            {
                GUIStyle style = Fixed("button", 40, 20);
                style.margin.left = style.margin.right = style.margin.top = style.margin.bottom = 4;
                GUILayout.Toolbar(0, new GUIContent[] { new GUIContent("a"), new GUIContent("b"), new GUIContent("c") },
                                  style);
                if (Event.current.type == EventKind.Paint)
                    Note("toolbar " + R(GUILayoutUtility.current.rootGroup.entries[0].rect));
            });
        }

        // --- Groups and scroll views

        static GUIStyle HorizontalBar()
        {
            return Fixed("horizontalscrollbar", 0, 10);
        }

        static GUIStyle VerticalBar()
        {
            return Fixed("verticalscrollbar", 10, 0);
        }

        // The IDs the view takes, whether or not its bars show (the content
        // fits in the first frame, not in the second).
        public static void ScrollViewIDs()
        {
            int frame = 0;
            int layoutAfter = 0;
            Begin(() =>
            {
                EventKind kind = Event.current.type;
                Rect content = frame == 0 ? new Rect(0, 0, 50, 50) : new Rect(0, 0, 300, 300);
                int before = GUIUtility.GetControlID(0, 2);
                GUI.BeginScrollView(new Rect(0, 0, 100, 100), Vector2.zero, content, HorizontalBar(), VerticalBar());
                int inside = GUIUtility.GetControlID(1, 2);
                GUI.EndScrollView();
                if (kind == EventKind.LayoutPass)
                    layoutAfter = inside;
                else if (kind == EventKind.Paint)
                {
                    Note("frame " + frame + ": ids before the inside " + (inside - before) + ", as in the layout " +
                         (inside == layoutAfter));
                    ++frame;
                }
            });
        }

        public static void ScrollViewBars()
        {
            Begin(() =>
            {
                if (Event.current.type != EventKind.Paint)
                    return;
                foreach (Rect content in new[] { new Rect(0, 0, 150, 95), new Rect(0, 0, 95, 150),
                                                 new Rect(0, 0, 95, 95) })
                {
                    GUI.BeginScrollView(new Rect(0, 0, 100, 100), Vector2.zero, content, HorizontalBar(),
                                        VerticalBar());
                    Note(R(content) + " shows " + R(GUI.TopScrollView().visibleArea));
                    GUI.EndScrollView();
                }
            });
        }

        // A view of narrow, tall content, its scroll position kept as a script
        // keeps it; the Layout passes answer it before any bar clamps it.
        public static void ScrollViewWheel()
        {
            Begin(() =>
            {
                EventKind kind = Event.current.type;
                s_Scroll = GUI.BeginScrollView(new Rect(0, 0, 100, 100), s_Scroll, new Rect(0, 0, 50, 300),
                                               HorizontalBar(), VerticalBar());
                GUI.EndScrollView();
                Note(kind + " " + V(s_Scroll) + (Event.current.type == EventKind.Consumed ? " used" : ""));
            });
        }

        public static string ScrollSteps()
        {
            ScrollViewData view = new ScrollViewData();
            view.visibleArea = new Rect(0, 0, 100, 100);
            view.contentRect = new Rect(0, 0, 100, 500);
            bool visible = view.StepScrollTowards(new Rect(0, 10, 10, 10), 50f);
            bool zero = view.StepScrollTowards(new Rect(0, 200, 10, 10), 0f);
            string unmoved = V(view.scrollPosition) + " " + view.hasPendingScroll;
            view.StepScrollTowards(new Rect(0, 200, 10, 10), 50f);
            string stepped = V(view.scrollPosition);
            view.ScrollTo(new Rect(0, 200, 10, 10));
            string shown = V(view.scrollPosition);
            view.scrollPosition = Vector2.zero;
            view.ScrollTo(new Rect(0, 200, 100, 300));
            return "visible " + visible + ", zero " + zero + " " + unmoved + ", stepped " + stepped + ", shown " +
                   shown + ", larger " + V(view.scrollPosition) + " " + view.hasPendingScroll;
        }

        // An area of 100 x 50 holding something larger.
        public static void Area()
        {
            Begin(() =>
            {
                GUILayout.BeginArea(new Rect(10, 20, 100, 50));
                Rect inner = GUILayoutUtility.GetRect(300, 300, GUIStyle.none);
                Vector2 origin = GUIUtility.GUIToScreenPoint(Vector2.zero);
                GUILayout.EndArea();
                if (Event.current.type == EventKind.Paint)
                    Note("area " + R(GUILayoutUtility.current.freeGroups.entries[0].rect) + " origin " + V(origin) +
                         " inner " + R(inner));
            });
        }

        // A vertical group takes a box's ID only with a style.
        public static void Verticals()
        {
            Begin(() =>
            {
                int first = GUIUtility.GetControlID(0, 2);
                GUILayout.BeginVertical(new GUIContent("x"), GUIStyle.none);
                GUILayout.EndVertical();
                int second = GUIUtility.GetControlID(0, 2);
                GUILayout.BeginVertical(new GUIContent("x"), Plain());
                GUILayout.EndVertical();
                int third = GUIUtility.GetControlID(0, 2);
                if (Event.current.type == EventKind.Paint)
                    Note("empty style " + (second - first) + ", styled " + (third - second));
            });
        }

        // Scroll views beside a 300-wide control on the test's 320 x 240 screen.
        public static void LayoutSizes()
        {
            Begin(() =>
            {
                GUIStyle fixedWidth = Plain();
                fixedWidth.stretchWidth = false;
                GUILayoutUtility.GetRect(300, 10, fixedWidth);
                GUILayout.BeginScrollView(Vector2.zero);
                GUILayout.EndScrollView();
                GUILayout.BeginScrollView(Vector2.zero, GUILayout.FixedWidth(100));
                GUILayout.EndScrollView();
                if (Event.current.type == EventKind.Paint)
                {
                    List<GUIAutoLayoutEntry> entries = GUILayoutUtility.current.rootGroup.entries;
                    Note("stretched " + R(entries[1].rect) + ", fixed " + R(entries[2].rect));
                }
            });
        }

        // Styles stretching or not, with fixed sizes or not: a content's
        // entry takes the style's stretch unless that side has a fixed size,
        // read once for the entry as an entry made from the style reads it.
        // Cases: stretch width, stretch height, fixed width, fixed height.
        static readonly int[][] s_StretchCases = { new[] { 1, 1, 0, 0 }, new[] { 1, 1, 40, 0 }, new[] { 1, 1, 0, 30 },
                                                   new[] { 0, 1, 0, 0 }, new[] { 1, 0, 40, 30 } };

        static GUIStyle StretchStyle(int[] c)
        {
            GUIStyle style = Plain();
            style.stretchWidth = c[0] != 0;
            style.stretchHeight = c[1] != 0;
            StyleNatives.SetFixedSize(style, c[2], c[3]);
            return style;
        }

        public static void LayoutStretches()
        {
            GUIStyle[] styles = new GUIStyle[s_StretchCases.Length];
            for (int i = 0; i < styles.Length; ++i)
                styles[i] = StretchStyle(s_StretchCases[i]);
            GUIContent content = new GUIContent("ab");
            Begin(() =>
            {
                foreach (GUIStyle style in styles)
                    GUILayoutUtility.GetRect(content, style);
                if (Event.current.type != EventKind.Paint)
                    return;
                List<GUIAutoLayoutEntry> entries = GUILayoutUtility.current.rootGroup.entries;
                string laid = "";
                string made = "";
                for (int i = 0; i < styles.Length; ++i)
                {
                    laid += entries[i].stretchWidth + "" + entries[i].stretchHeight + " ";
                    GUIAutoLayoutEntry plain = new GUIAutoLayoutEntry(0, 0, 0, 0, styles[i]);
                    made += plain.stretchWidth + "" + plain.stretchHeight + " ";
                }
                Note("laid out " + laid + "| made " + made);
            });
        }

        public static string RootWidths()
        {
            Event.current = new Event();
            Event.current.type = EventKind.LayoutPass;
            GUILayoutUtility.Begin(915100);
            GUIStyle style = Plain();
            style.stretchWidth = false;
            GUILayoutUtility.RequestRect(200, 10, style, null);
            GUILayoutUtility.Layout();
            string layout = R(GUILayoutUtility.current.rootGroup.rect);
            GUILayoutUtility.Begin(915100);
            GUILayoutUtility.RequestRect(200, 10, style, null);
            GUILayoutUtility.LayoutToScreen();
            string screen = R(GUILayoutUtility.current.rootGroup.rect);
            Event.current = null;
            return "Layout " + layout + ", LayoutToScreen " + screen;
        }

        // --- Styles

        public static string StyleMeasures()
        {
            GUISettings settings = new GUISettings();
            settings.cursorFlashSpeed = 2f;
            string phases = "";
            foreach (double at in new[] { 0.9, 1.1, 2.5, 3.9 })
                phases += F((float)at) + " " + (GUIStyle.CursorColorAt(settings, at).a != 0f ? "shown" : "hidden") + ", ";
            settings.cursorFlashSpeed = 0f;
            phases += "speed 0 at 1.1 " + (GUIStyle.CursorColorAt(settings, 1.1).a != 0f ? "shown" : "hidden");

            GUIStyle style = Plain();
            string lineHeights = "";
            foreach (float spacing in new[] { 12.5f, 13.5f, 12.4f })
            {
                StyleNatives.SetLineSpacingFont(style, spacing);
                lineHeights += F(spacing) + " -> " + F(style.lineHeight) + ", ";
            }

            string dependent = "";
            foreach (int[] c in new[] { new[] { 1, 0, 0 }, new[] { 1, 2, 0 }, new[] { 1, 0, 30 }, new[] { 0, 0, 0 },
                                         new[] { 1, 1, 0 } })
            {
                GUIStyle s = Plain();
                StyleNatives.SetWrapAndImage(s, c[0] != 0, c[1]);
                StyleNatives.SetFixedSize(s, 0, c[2]);
                dependent += (s.isHeightDependantOnWidth ? "1" : "0");
            }
            return phases + "\n" + lineHeights + "\nheight-dependent " + dependent;
        }
    }
}
