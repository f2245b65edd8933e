using System.Collections.Generic;
using NexilEngine;

namespace GUILayoutBenchmarks
{
    // The one behaviour whose GUI the benchmark chose; counts its GUI calls.
    public class BenchGUI : MonoBehaviour
    {
        public static System.Action scenario;
        public static int calls;

        void OnGUI()
        {
            ++calls;
            if (scenario != null)
                scenario();
        }
    }

    // What each benchmark draws, with one skin over a font built in code.
    public static class Scenarios
    {
        const int kLabels = 100;
        const int kGridSide = 20;
        const int kScrolledLabels = 500;
        const float kLine = 20f;
        const int kWindows = 20;

        static GUISkin s_Skin;
        static readonly string[] s_Texts = MakeTexts(kScrolledLabels);
        static readonly GUIContent[] s_GridContents = MakeContents(kGridSide * kGridSide);
        static readonly GUI.WindowFunction s_WindowFunction = DrawWindow;
        static int s_Selected;
        static Vector2 s_Scroll;

        static string[] MakeTexts(int count)
        {
            string[] texts = new string[count];
            for (int i = 0; i < count; ++i)
                texts[i] = "label number " + i;
            return texts;
        }

        static GUIContent[] MakeContents(int count)
        {
            GUIContent[] contents = new GUIContent[count];
            for (int i = 0; i < count; ++i)
                contents[i] = new GUIContent(s_Texts[i]);
            return contents;
        }

        public static void UseFont(Font font)
        {
            s_Skin = new GUISkin();
            s_Skin.font = font;
        }

        public static int TakeCalls()
        {
            int calls = BenchGUI.calls;
            BenchGUI.calls = 0;
            return calls;
        }

        public static void Select(string name)
        {
            switch (name)
            {
                case "LayoutLabels": BenchGUI.scenario = LayoutLabels; break;
                case "FixedLabels": BenchGUI.scenario = () => FixedLabels(kLabels); break;
                case "Grid": BenchGUI.scenario = Grid; break;
                case "GridLabels": BenchGUI.scenario = () => FixedLabels(kGridSide * kGridSide); break;
                case "ScrollView": BenchGUI.scenario = ScrollView; break;
                case "ScrollLabels": BenchGUI.scenario = () => FixedLabels(kScrolledLabels); break;
                case "Windows": BenchGUI.scenario = Windows; break;
                case "Groups": BenchGUI.scenario = Groups; break;
                default: BenchGUI.scenario = null; break;
            }
        }

        static void LayoutLabels()
        {
            GUI.skin = s_Skin;
            for (int i = 0; i < kLabels; ++i)
                GUILayout.Label(s_Texts[i]);
        }

        static void FixedLabels(int count)
        {
            GUI.skin = s_Skin;
            for (int i = 0; i < count; ++i)
                GUI.Label(new Rect(0f, kLine * i, 300f, kLine), s_Texts[i]);
        }

        static void Grid()
        {
            GUI.skin = s_Skin;
            s_Selected = GUI.ChoiceGrid(new Rect(0f, 0f, 800f, kLine * kGridSide), s_Selected, s_GridContents, kGridSide);
        }

        // 500 labels in a view 20 lines high.
        static void ScrollView()
        {
            GUI.skin = s_Skin;
            s_Scroll = GUI.BeginScrollView(new Rect(0f, 0f, 300f, kLine * 20), s_Scroll,
                                           new Rect(0f, 0f, 280f, kLine * kScrolledLabels));
            for (int i = 0; i < kScrolledLabels; ++i)
                GUI.Label(new Rect(0f, kLine * i, 280f, kLine), s_Texts[i]);
            GUI.EndScrollView();
        }

        static Rect WindowRect(int i)
        {
            return new Rect(10f * i, 10f * i, 200f, 100f);
        }

        static void DrawWindow(int id)
        {
            GUI.Label(new Rect(4f, 20f, 190f, kLine), s_Texts[id]);
        }

        static void Windows()
        {
            GUI.skin = s_Skin;
            for (int i = 0; i < kWindows; ++i)
                GUI.Window(i, WindowRect(i), s_WindowFunction, s_Texts[i]);
        }

        // The baseline of the windows: the same functions in plain groups.
        static void Groups()
        {
            GUI.skin = s_Skin;
            for (int i = 0; i < kWindows; ++i)
            {
                GUI.BeginGroup(WindowRect(i));
                DrawWindow(i);
                GUI.EndGroup();
            }
        }
    }

    // A thousand controls' state objects, against a dictionary of them.
    public static class ControlStates
    {
        public const int Count = 1000;
        const int kFirstID = 900000;

        // What a slider keeps of its drag.
        sealed class Drag
        {
            public float start = 1f;
        }

        static readonly Dictionary<int, object> s_Plain = MakePlain();

        static Dictionary<int, object> MakePlain()
        {
            Dictionary<int, object> plain = new Dictionary<int, object>();
            for (int i = 0; i < Count; ++i)
                plain[kFirstID + i] = new Drag();
            return plain;
        }

        // Steps of the Count controls, each answering whether its state was found.
        public static float GetControlStates(int steps)
        {
            int found = 0;
            for (int i = 0; i < steps; ++i)
                if (GUIUtility.GetControlState(typeof(Drag), kFirstID + i) != null)
                    ++found;
            return found;
        }

        public static float DictionaryLookups(int steps)
        {
            int found = 0;
            for (int i = 0; i < steps; ++i)
            {
                object state;
                if (s_Plain.TryGetValue(kFirstID + i, out state) && state is Drag)
                    ++found;
            }
            return found;
        }
    }
}

namespace GUILayoutBenchmarks
{
    // A text editor's keys: HandleKey (the table look-up and the bound
    // operation with the caret kept in view) against the same look-ups in a
    // plain Dictionary of the same events.
    public static class EditorKeys
    {
        static readonly string[] kKeys = { "^a", "#left", "right", "^left", "^right", "left" };
        static Event[] s_Events;
        static Dictionary<Event, TextEditOp> s_Plain;
        static TextEditor s_Editor;

        static void Prepare()
        {
            if (s_Events != null)
                return;
            s_Events = new Event[kKeys.Length];
            s_Plain = new Dictionary<Event, TextEditOp>();
            for (int i = 0; i < kKeys.Length; ++i)
            {
                s_Events[i] = Event.EventFromKeyDescription(kKeys[i]);
                s_Plain[Event.EventFromKeyDescription(kKeys[i])] = (TextEditOp)i;
            }
            s_Editor = new TextEditor();
            s_Editor.textStyle = new GUIStyle();
            s_Editor.fieldRect = new Rect(0, 0, 200, 20);
            s_Editor.controlId = -1;
            s_Editor.textContent.text = "one two three four";
        }

        public static float HandleKeys(int steps)
        {
            Prepare();
            int handled = 0;
            for (int i = 0; i < steps; ++i)
                if (s_Editor.HandleKey(s_Events[i % s_Events.Length]))
                    ++handled;
            return handled;
        }

        public static float DictionaryLookups(int steps)
        {
            Prepare();
            int found = 0;
            for (int i = 0; i < steps; ++i)
            {
                TextEditOp op;
                if (s_Plain.TryGetValue(s_Events[i % s_Events.Length], out op))
                    ++found;
            }
            return found;
        }
    }
}
