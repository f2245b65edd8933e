using System;
using System.Collections.Generic;
using NexilEngine;

namespace GUIScenarios
{
    // Checks of the managed GUI classes outside a GUI pass; each answers a
    // text the test compares.
    public static class EventCalls
    {
        static string Describe(Event e)
        {
            return e.type + " " + ((int)e.modifiers).ToString("X2") + " " + ((int)e.keyCode) + " " + ((int)e.character);
        }

        public static string KeyDescriptions()
        {
            string[] descriptions = { "#a", "a", "A", "&^%#up", "[5]", "#[enter]", "return", "^c", "f3", "space" };
            List<string> lines = new List<string>();
            foreach (string d in descriptions)
                lines.Add(d + " -> " + Describe(Event.EventFromKeyDescription(d)));
            try
            {
                Event.EventFromKeyDescription("^%");
                lines.Add("prefixes alone: no error");
            }
            catch (ArgumentException)
            {
                lines.Add("prefixes alone: ArgumentException");
            }
            return string.Join("\n", lines.ToArray());
        }

        // A new event, its use, its key code's 16 bits, its command name, and
        // what the queue gives: the test queued one event with a command name.
        public static string Records()
        {
            Event fresh = new Event();
            string made = fresh.rawType + " '" + fresh.commandName + "'";
            Event pressed = new Event();
            pressed.type = EventKind.PointerDown;
            pressed.Use();
            Event key = new Event();
            key.keyCode = (KeyCode)70000;
            key.commandName = "first";
            key.commandName = "second";
            Event popped = new Event();
            popped.type = EventKind.Paint;
            bool first = Event.PopEvent(popped);
            string took = popped.rawType + " " + popped.mousePosition + " '" + popped.commandName + "'";
            bool second = Event.PopEvent(popped);
            string error = "none";
            try
            {
                Event.PopEvent(null);
            }
            catch (NullReferenceException e)
            {
                error = e.Message;
            }
            return made + "; used " + pressed.rawType + "/" + pressed.type + "; key " + (int)key.keyCode + " '" +
                   key.commandName + "'; popped " + first + " " + took + ", then " + second + " " + popped.rawType +
                   "; null " + error;
        }

        // The kinds a disabled GUI lets through, seen inside a GUI pass.
        public static void DisabledKinds()
        {
            ControlProbe.gui = () =>
            {
                if (Event.current.type != EventKind.Paint)
                    return;
                GUI.enabled = false;
                Event key = new Event();
                key.type = EventKind.KeyPress;
                Event paint = new Event();
                paint.type = EventKind.Paint;
                Event layout = new Event();
                layout.type = EventKind.LayoutPass;
                s_Disabled = key.rawType + " reads " + key.type + ", " + paint.type + ", " + layout.type;
                GUI.enabled = true;
                ControlProbe.gui = null;
            };
        }

        static string s_Disabled;

        public static string Disabled()
        {
            return s_Disabled;
        }

        public static string EqualityAndFlags()
        {
            Event a = Event.EventFromKeyDescription("#x");
            Event b = Event.EventFromKeyDescription("#x");
            a.mousePosition = new Vector2(1, 2);
            b.mousePosition = new Vector2(30, 40);
            Event paint1 = new Event();
            paint1.type = EventKind.Paint;
            Event paint2 = new Event(paint1);
            Event caps = new Event();
            caps.modifiers = EventModifierFlags.ModShift;
            caps.hasCapsLock = true;
            int withCaps = (int)caps.modifiers;
            caps.hasCapsLock = false;
            Ray ray = new Event().pointerRay;
            return "keys equal " + a.Equals(b) + ", hashes equal " + (a.GetHashCode() == b.GetHashCode()) +
                   ", paint equal " + paint1.Equals(paint2) + ", paint self " + paint1.Equals(paint1) +
                   ", caps " + withCaps + "/" + (int)caps.modifiers + ", ray " + ray.origin + " " + ray.direction;
        }

        public static string CurrentAndNullRecord()
        {
            Event mine = new Event();
            Event.current = mine;
            bool mineCurrent = ReferenceEquals(Event.current, mine);
            Event.current = null;
            bool master = Event.current != null && !ReferenceEquals(Event.current, mine);
            Event broken = new Event();
            IntPtr kept = broken.m_Ptr;
            broken.m_Ptr = IntPtr.Zero;
            string error = "no error";
            try
            {
                EventKind unused = broken.rawType;
                error = "read " + unused;
            }
            catch (NullReferenceException e)
            {
                error = e.Message;
            }
            broken.m_Ptr = kept;
            return "mine " + mineCurrent + ", null gives the master " + master + ", null record: " + error;
        }

    }

    public static class ContentCallsManaged
    {
        class A
        {
        }

        class B : A
        {
        }

        class C
        {
        }

        public static string Contents()
        {
            GUIContent t1 = GUIContent.TempText("a");
            GUIContent t2 = GUIContent.TempText("b");
            bool shared = ReferenceEquals(t1, t2) && t1.text == "b";
            GUIContent source = new GUIContent("copied");
            GUIContent copy = new GUIContent(source);
            source.text = "changed";
            GUIContent.ClearTemps();
            return "abc " + new GUIContent("abc").hash + ", empty " + new GUIContent("").hash + ", null " +
                   new GUIContent((string)null).hash + ", shared " + shared + ", cleared " + (t1.text == null) +
                   ", none '" + GUIContent.none.text + "', copy " + copy.text;
        }

        public static string StateObjects()
        {
            const int id = 915005;
            object a1 = GUIUtility.GetControlState(typeof(A), id);
            object b = GUIUtility.GetControlState(typeof(B), id);
            object a2 = GUIUtility.GetControlState(typeof(A), id);
            bool three = !ReferenceEquals(a1, b) && !ReferenceEquals(b, a2) && !ReferenceEquals(a1, a2);
            GUIUtility.GetControlState(typeof(B), id);
            bool baseFound = GUIUtility.FindControlState(typeof(A), id) is B;
            bool unrelated = GUIUtility.FindControlState(typeof(C), id) == null;
            string missing = "no error";
            try
            {
                GUIUtility.FindControlState(typeof(A), id + 1);
            }
            catch (KeyNotFoundException)
            {
                missing = "KeyNotFoundException";
            }
            return "three " + three + ", base " + baseFound + ", unrelated null " + unrelated + ", missing " + missing;
        }
    }

    public static class SkinCalls
    {
        public static string Lookups()
        {
            GUISkin skin = new GUISkin();
            GUIStyle custom = new GUIStyle();
            custom.name = "BUTTON";
            GUIStyle first = new GUIStyle();
            first.name = "Fancy";
            GUIStyle second = new GUIStyle();
            second.name = "fancy";
            skin.customStyles = new GUIStyle[] { custom, null, first, second };
            GUIStyle error1 = skin.FindStyle("missing");
            GUIStyle e1 = skin.GetStyle("nothing here");
            GUIStyle e2 = skin.GetStyle("nor here");
            return "lookup replaced " + ReferenceEquals(skin.FindStyle("button"), custom) + ", slot kept " +
                   !ReferenceEquals(skin.buttonStyle, custom) + ", slot named " + skin.buttonStyle.name +
                   ", later wins " + ReferenceEquals(skin.FindStyle("FANCY"), second) + ", missing " +
                   (error1 == null) + ", error shared " + ReferenceEquals(e1, e2) + ", stretches " +
                   e1.stretchHeight + ", flash " + skin.settings.cursorFlashSpeed.ToString("0.0");
        }
    }

    public static class LayoutCalls
    {
        static GUILayoutOption Option(int kind, object value)
        {
            return new GUILayoutOption((GUILayoutOptionKind)kind, value);
        }

        static string Size(GUIAutoLayoutEntry e)
        {
            return e.minWidth + "/" + e.maxWidth + " stretch " + e.stretchWidth;
        }

        public static string Options()
        {
            GUIAutoLayoutEntry a = new GUIAutoLayoutEntry(10, 30, 0, 0, GUIStyle.none);
            a.TakeLayoutOptions(new GUILayoutOption[] { Option(2, 50f) });
            GUIAutoLayoutEntry b = new GUIAutoLayoutEntry(40, 60, 0, 0, GUIStyle.none);
            b.TakeLayoutOptions(new GUILayoutOption[] { Option(3, 20f) });
            GUIAutoLayoutEntry c = new GUIAutoLayoutEntry(0, 0, 0, 0, GUIStyle.none);
            c.TakeLayoutOptions(new GUILayoutOption[] { Option(3, 10f), Option(2, 30f) });
            string cast = "no error";
            try
            {
                c.TakeLayoutOptions(new GUILayoutOption[] { Option(6, 1.5f) });
            }
            catch (InvalidCastException)
            {
                cast = "InvalidCastException";
            }
            return Size(a) + "; " + Size(b) + "; " + Size(c) + "; " + cast;
        }

        // The layout's side reads: each side of an owned offset and of a
        // style's margin as the properties answer it, and an offset without
        // its record raises the properties' error.
        public static string OffsetSides()
        {
            RectOffset owned = new RectOffset();
            owned.left = 1;
            owned.right = 2;
            owned.top = 3;
            owned.bottom = 4;
            GUIStyle style = new GUIStyle();
            style.margin.left = 7;
            style.margin.bottom = 9;
            string sides = owned.Side(0) + "," + owned.Side(1) + "," + owned.Side(2) + "," + owned.Side(3) + " margin " +
                           style.margin.Side(0) + "," + style.margin.Side(1) + "," + style.margin.Side(2) + "," +
                           style.margin.Side(3);
            IntPtr kept = owned.m_Ptr;
            owned.m_Ptr = IntPtr.Zero;
            string error = "no error";
            try
            {
                error = "read " + owned.Side(2);
            }
            catch (NullReferenceException e)
            {
                error = e.Message;
            }
            owned.m_Ptr = kept;
            return sides + ", null record: " + error;
        }

        static GUIStyle Margins(int left, int right)
        {
            GUIStyle style = new GUIStyle();
            style.margin.left = left;
            style.margin.right = right;
            style.stretchWidth = false;
            return style;
        }

        public static string Groups()
        {
            GUIAutoLayoutGroup row = new GUIAutoLayoutGroup();
            row.isVertical = false;
            row.Add(new GUIAutoLayoutEntry(10, 10, 5, 5, Margins(0, 4)));
            row.Add(new GUIAutoLayoutEntry(10, 10, 5, 5, Margins(6, 0)));
            row.CalcWidth();
            float gap = row.minWidth - 20;

            GUIAutoLayoutGroup spaced = new GUIAutoLayoutGroup();
            spaced.isVertical = false;
            spaced.TakeLayoutOptions(new GUILayoutOption[] { Option(13, 5) });
            for (int i = 0; i < 3; ++i)
                spaced.Add(new GUIAutoLayoutEntry(10, 10, 5, 5, Margins(0, 0)));
            spaced.CalcWidth();

            GUIAutoLayoutGroup stack = new GUIAutoLayoutGroup();
            stack.Add(new GUIAutoLayoutEntry(10, 10, 5, 5, Margins(3, 7)));
            stack.Add(new GUIAutoLayoutEntry(10, 10, 5, 5, Margins(5, 2)));
            stack.CalcWidth();

            GUIAutoLayoutGroup empty = new GUIAutoLayoutGroup();
            GUIStyle padded = new GUIStyle();
            padded.padding.left = 3;
            padded.padding.right = 4;
            empty.style = padded;
            empty.CalcWidth();

            GUIAutoLayoutScrollGroup scroll = new GUIAutoLayoutScrollGroup();
            scroll.Add(new GUIAutoLayoutEntry(400, 400, 20, 20, Margins(0, 0)));
            scroll.CalcWidth();
            float measuredMin = scroll.minWidth;
            scroll.SetHorizontal(0, 300);
            return "gap " + gap + ", spaced " + spaced.minWidth + ", stacked margins " + stack.margin.left + "/" +
                   stack.margin.right + " min " + stack.minWidth + ", empty " + empty.minWidth + ", scroll bar " +
                   scroll.needsHorizontalScrollbar + " content " + scroll.clientWidth + " width " + scroll.rect.width +
                   " min " + measuredMin;
        }

        public static string Placement()
        {
            GUIAutoLayoutGroup row = new GUIAutoLayoutGroup();
            row.isVertical = false;
            GUIAutoLayoutEntry fixedOne = new GUIAutoLayoutEntry(20, 40, 5, 5, Margins(0, 0));
            GUIAutoLayoutEntry stretching = new GUIAutoLayoutEntry(20, 40, 5, 5, Margins(0, 0));
            stretching.stretchWidth = 1;
            row.Add(fixedOne);
            row.Add(stretching);
            row.CalcWidth();
            row.SetHorizontal(0, 60);
            string between = fixedOne.rect.width + "+" + stretching.rect.width;
            row.SetHorizontal(0, 100);
            return "between " + between + ", beyond " + fixedOne.rect.width + "+" + stretching.rect.width + " at " +
                   stretching.rect.x;
        }

        public static string Exits()
        {
            Exception once = new Exception("wrapped", new GUIExitException());
            Exception twice = new Exception("outer", once);
            return "plain " + GUIUtility.EndGUIFromException(new GUIExitException()) + ", once " +
                   GUIUtility.EndGUIFromException(once) + ", twice " + GUIUtility.EndGUIFromException(twice) +
                   ", other " + GUIUtility.EndGUIFromException(new InvalidOperationException()) + ", null " +
                   GUIUtility.EndGUIFromException(null);
        }

        public static string Caches()
        {
            GUILayoutUtility.LayoutCache owner = GUILayoutUtility.SelectLayoutCache(4242, false);
            GUILayoutUtility.LayoutCache window = GUILayoutUtility.SelectLayoutCache(4242, true);
            GUILayoutUtility.LayoutCache again = GUILayoutUtility.SelectLayoutCache(4242, false);
            return "apart " + !ReferenceEquals(owner, window) + ", kept " + ReferenceEquals(owner, again);
        }

        public static string Utility()
        {
            string before = GUIUtility.systemCopyBuffer;
            GUIUtility.systemCopyBuffer = "copied text";
            int first = GUIUtility.GetPermanentControlID();
            int second = GUIUtility.GetPermanentControlID();
            RectOffset offset = new RectOffset();
            offset.left = 1;
            offset.right = 2;
            offset.top = 3;
            offset.bottom = 4;
            return "buffer '" + before + "' -> '" + GUIUtility.systemCopyBuffer + "', permanent +" + (second - first) +
                   ", pages " + GUI.usePageScrollbars + ", builtin 1 null " + (GUIUtility.GetBuiltinSkin(1) == null) +
                   ", add " + offset.Add(new Rect(10, 10, 10, 10)) + ", remove " + offset.Remove(new Rect(10, 10, 10, 10));
        }
    }

    // A label and a button through the managed GUI, with automatic layout for the label.
    public class ManagedButton : MonoBehaviour
    {
        public static Rect lastLabelRect;

        void OnGUI()
        {
            Journal.Write("managed " + Event.current.type);
            lastLabelRect = GUILayoutUtility.GetRect(GUIContent.TempText("hello"), GUI.skin.labelStyle);
            GUI.Label(lastLabelRect, "hello");
            if (GUI.Button(new Rect(10, 40, 50, 20), "ok"))
                Journal.Write("clicked");
        }
    }

    // Asks for two controls in the Layout pass and three in the others.
    public class ChangingGUI : MonoBehaviour
    {
        void OnGUI()
        {
            int count = Event.current.type == EventKind.LayoutPass ? 2 : 3;
            try
            {
                for (int i = 0; i < count; ++i)
                    GUILayoutUtility.GetRect(GUIContent.TempText("x"), GUI.skin.labelStyle);
            }
            catch (ArgumentException)
            {
                Journal.Write("ArgumentException in " + Event.current.type);
            }
        }
    }

    // Ends its pass through GUIUtility.ExitGUI: nothing is logged.
    public class ExitingGUI : MonoBehaviour
    {
        void OnGUI()
        {
            GUIUtility.ExitGUI();
        }
    }

    // A behaviour above depth 0 that shows a window; both journal their events.
    public class WindowAboveDepthZero : MonoBehaviour
    {
        void OnGUI()
        {
            GUI.depth = 1;
            Journal.Write("above " + Event.current.type);
            GUI.Window(3, new Rect(0, 0, 50, 50), DrawWindow, "over");
        }

        void DrawWindow(int id)
        {
            Journal.Write("window " + Event.current.type);
        }
    }

    // A behaviour at depth 0, journaling its events.
    public class AtDepthZero : MonoBehaviour
    {
        void OnGUI()
        {
            GUI.depth = 0;
            Journal.Write("at zero " + Event.current.type);
        }
    }

    // A window whose function journals and throws in the repaint.
    public class WindowGUI : MonoBehaviour
    {
        public static Rect shown;

        void OnGUI()
        {
            shown = GUI.Window(7, new Rect(20, 20, 100, 60), DrawWindow, "title");
        }

        void DrawWindow(int id)
        {
            Journal.Write("window " + id + " " + Event.current.type);
            if (Event.current.type == EventKind.Paint)
                throw new InvalidOperationException("window failed");
        }
    }
}

namespace GUIScenarios
{
    public static class ManagedButtonProbe
    {
        public static string LabelRect()
        {
            return ManagedButton.lastLabelRect.ToString();
        }
    }
}
