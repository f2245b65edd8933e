using System;
using System.Collections.Generic;
using System.Globalization;
using System.Reflection;
using NexilEngine;

namespace GUIScenarios
{
    // The text editor on its own, over a style whose font advances every
    // printable character 10 pixels on lines 20 high. Each method answers
    // what it saw, one line per case.
    public static class EditorCalls
    {
        static string F(float value)
        {
            return value.ToString("0.##", CultureInfo.InvariantCulture);
        }

        static string V(Vector2 v)
        {
            return "(" + F(v.x) + "," + F(v.y) + ")";
        }

        static string s_Answer;

        // The scenario of that name inside the probe's next repaint.
        public static void InPaint(string method)
        {
            MethodInfo scenario = typeof(EditorCalls).GetMethod(method);
            s_Answer = null;
            ControlProbe.gui = () =>
            {
                if (Event.current.type == EventKind.Paint)
                    s_Answer = (string)scenario.Invoke(null, null);
            };
        }

        public static string Answer()
        {
            ControlProbe.gui = null;
            return s_Answer;
        }

        internal static GUIStyle CodeStyle()
        {
            GUIStyle style = new GUIStyle();
            StyleNatives.SetCodeFont(style);
            return style;
        }

        static TextEditor Editor(string text, int cursor, int select)
        {
            TextEditor editor = new TextEditor();
            editor.textStyle = CodeStyle();
            editor.fieldRect = new Rect(0, 0, 200, 40);
            // Not the keyboard control, so that no clamp gives it the focus.
            editor.controlId = 999;
            editor.textContent.text = text;
            editor.cursorIndex = cursor;
            editor.selectIndex = select;
            return editor;
        }

        static string State(TextEditor editor)
        {
            return "'" + editor.textContent.text.Replace("\n", "|") + "' " + editor.cursorIndex + "/" + editor.selectIndex;
        }

        // One operation per line: the text ('|' a line feed), cursor/select
        // before, the operation, then the text, cursor/select and the answer after.
        public static string Operations()
        {
            object[][] cases = {
                new object[] { "abcdef", 2, 5, TextEditOp.CaretLeft },
                new object[] { "abcdef", 5, 2, TextEditOp.CaretLeft },
                new object[] { "abcdef", 2, 5, TextEditOp.CaretRight },
                new object[] { "abcdef", 0, 0, TextEditOp.CaretLeft },
                new object[] { "abcdef", 6, 6, TextEditOp.CaretRight },
                new object[] { "ab\ncd\nef", 4, 4, TextEditOp.CaretLineHome },
                new object[] { "ab\ncd\nef", 3, 3, TextEditOp.CaretLineHome },
                new object[] { "ab\ncd\nef", 3, 3, TextEditOp.CaretLineEnd },
                new object[] { "ab\ncd\nef", 6, 7, TextEditOp.CaretTextHome },
                new object[] { "ab\ncd\nef", 1, 1, TextEditOp.CaretTextEnd },
                new object[] { "one two", 5, 5, TextEditOp.CaretWordBack },
                new object[] { "one two", 4, 4, TextEditOp.CaretWordBack },
                new object[] { "one two", 1, 1, TextEditOp.CaretWordAhead },
                new object[] { "one two", 3, 3, TextEditOp.CaretWordAhead },
                new object[] { "ab\ncd\nef", 1, 1, TextEditOp.CaretParagraphAhead },
                new object[] { "ab\ncd\nef", 7, 7, TextEditOp.CaretParagraphBack },
                new object[] { "ab\ncd\nef", 6, 6, TextEditOp.CaretParagraphBack },
                new object[] { "ab\ncd\nef", 1, 1, TextEditOp.CaretParagraphBack },
                new object[] { "ab  cd", 6, 6, TextEditOp.CaretPrevWordEnd },
                new object[] { "ab  cd", 0, 0, TextEditOp.CaretNextWordStart },
                new object[] { "ab  cd", 1, 3, TextEditOp.CaretNextWordStart },
                new object[] { "abc", 1, 1, TextEditOp.ExtendRight },
                new object[] { "abc", 0, 2, TextEditOp.ExtendLeft },
                new object[] { "abc", 1, 1, TextEditOp.ExtendTextEnd },
                new object[] { "one two", 7, 4, TextEditOp.ExtendWordBack },
                new object[] { "one two", 7, 5, TextEditOp.ExtendWordBack },
                new object[] { "one two", 0, 2, TextEditOp.ExtendWordAhead },
                new object[] { "one two", 3, 3, TextEditOp.ExtendNextWordStart },
                new object[] { "ab\ncd", 5, 5, TextEditOp.ExtendParagraphBack },
                new object[] { "ab\ncd", 5, 4, TextEditOp.ExtendParagraphBack },
                new object[] { "ab\ncd", 0, 1, TextEditOp.ExtendParagraphAhead },
                new object[] { "abc", 1, 1, TextEditOp.EraseAhead },
                new object[] { "abc", 3, 3, TextEditOp.EraseAhead },
                new object[] { "abc", 2, 2, TextEditOp.EraseBack },
                new object[] { "abc", 0, 0, TextEditOp.EraseBack },
                new object[] { "abcdef", 4, 1, TextEditOp.EraseBack },
                new object[] { "one two", 7, 7, TextEditOp.EraseWordBack },
                new object[] { "one two", 0, 0, TextEditOp.EraseWordBack },
                new object[] { "one two", 0, 0, TextEditOp.EraseWordAhead },
                new object[] { "one two", 7, 7, TextEditOp.EraseWordAhead },
                new object[] { "ab\ncd", 5, 5, TextEditOp.EraseLineBack },
                new object[] { "ab\ncd", 3, 3, TextEditOp.EraseLineBack },
                new object[] { "abc", 1, 1, TextEditOp.SelectEverything },
                new object[] { "abc", 0, 3, TextEditOp.SelectNothing },
            };
            List<string> lines = new List<string>();
            foreach (object[] c in cases)
            {
                TextEditor editor = Editor((string)c[0], (int)c[1], (int)c[2]);
                string before = State(editor);
                bool answer = editor.RunOp((TextEditOp)c[3]);
                lines.Add(before + " " + c[3] + " -> " + State(editor) + " " + answer);
            }
            return string.Join("\n", lines.ToArray());
        }

        public static string Words()
        {
            TextEditor spaced = Editor("ab  cd", 0, 0);
            TextEditor tab = Editor("a\tb", 0, 0);
            TextEditor cr = Editor("a\rb", 0, 0);
            TextEditor punct = Editor("a.,b", 0, 0);
            return "next start 0->" + spaced.NextWordStart(0) + " 2->" + spaced.NextWordStart(2) + " 6->" +
                   spaced.NextWordStart(6) + ", after a tab " + tab.NextWordStart(1) + ", on a CR " + cr.NextWordStart(1) +
                   ", punctuation " + punct.NextWordStart(1) + "\n" +
                   "prev end 6->" + spaced.PrevWordEnd(6) + " 4->" + spaced.PrevWordEnd(4) + " 0->" + spaced.PrevWordEnd(0) +
                   "\n" + "breaks " + spaced.NextWordBreak(0) + " " + spaced.NextWordBreak(2) + " " + spaced.PrevWordBreak(6) +
                   " " + spaced.PrevWordBreak(3) + " " + Editor("it's", 0, 0).NextWordBreak(0);
        }

        // Word and paragraph selection, and extending right after a word was selected.
        public static string Selections()
        {
            TextEditor empty = Editor("", 0, 0);
            empty.SelectWordAtCaret();
            TextEditor word = Editor("one two", 5, 5);
            word.SelectWordAtCaret();
            string selected = State(word) + " " + word.justSelectedWord;
            word.RunOp(TextEditOp.ExtendLeft);
            TextEditor end = Editor("one two", 7, 7);
            end.SelectWordAtCaret();
            TextEditor paragraph = Editor("ab\ncd\nef", 4, 4);
            paragraph.SelectParagraphAtCaret();
            return "empty " + State(empty) + " " + empty.justSelectedWord + ", word " + selected + ", then left " +
                   State(word) + " " + word.justSelectedWord + ", at the end " + State(end) + ", paragraph " +
                   State(paragraph) + ", range '" + paragraph.RangeText().Replace("\n", "|") + "'";
        }

        public static string Clipboard()
        {
            GUIUtility.systemCopyBuffer = "";
            TextEditor editor = Editor("abcdef", 1, 4);
            bool pastedEmpty = Editor("abc", 1, 1).RunOp(TextEditOp.ClipPaste);
            bool copied = editor.RunOp(TextEditOp.ClipCopy);
            string buffer = GUIUtility.systemCopyBuffer;
            TextEditor secret = Editor("secret", 0, 6);
            secret.isPassword = true;
            secret.RunOp(TextEditOp.ClipCopy);
            bool secretCut = secret.RunOp(TextEditOp.ClipCut);
            string afterSecret = GUIUtility.systemCopyBuffer;
            bool cut = editor.RunOp(TextEditOp.ClipCut);
            TextEditor target = Editor("xyz", 1, 2);
            bool pasted = target.RunOp(TextEditOp.ClipPaste);
            return "paste empty " + pastedEmpty + ", copy " + copied + " '" + buffer + "', password copy leaves '" +
                   afterSecret + "' cut " + secretCut + " " + State(secret) + ", cut " + cut + " " + State(editor) +
                   ", paste " + pasted + " " + State(target) + " dirty " + target.heightDirty;
        }

        // Keys of this device's set; the numeric-pad bit does not count and stays on the event.
        public static string Keys()
        {
            List<string> lines = new List<string>();
            foreach (string key in new[] { "^a", "^left", "#^right", "^backspace", "%backspace", "#insert", "^q" })
            {
                GUIUtility.systemCopyBuffer = "P";
                TextEditor editor = Editor("one two", 5, 5);
                bool handled = editor.HandleKey(Event.EventFromKeyDescription(key));
                lines.Add(key + " " + handled + " " + State(editor));
            }
            TextEditor pad = Editor("one two", 5, 5);
            Event e = Event.EventFromKeyDescription("^a");
            e.modifiers |= EventModifierFlags.ModNumericPad;
            bool padHandled = pad.HandleKey(e);
            lines.Add("numeric pad " + padHandled + " " + State(pad) + " modifiers " + e.modifiers);
            return string.Join("\n", lines.ToArray());
        }

        public static string Unimplemented()
        {
            List<string> answers = new List<string>();
            foreach (int op in new[] { 8, 9, 24, 25, 46 })
                answers.Add(op + " " + Editor("abc", 1, 1).RunOp((TextEditOp)op));
            return string.Join(", ", answers.ToArray());
        }

        // The moves that measure: up and down, visual lines, the pointer.
        public static string Pixels()
        {
            TextEditor up = Editor("abc", 0, 0);
            up.dropIndex = 2;
            up.caretPixelsValid = true;
            up.RunOp(TextEditOp.CaretUp);
            TextEditor down = Editor("abc", 3, 3);
            down.dropIndex = 1;
            down.caretPixelsValid = true;
            down.RunOp(TextEditOp.CaretDown);
            TextEditor lines = Editor("abc\ndef", 1, 1);
            lines.RunOp(TextEditOp.CaretDown);
            string downOne = State(lines);
            lines.RunOp(TextEditOp.CaretUp);
            string upAgain = State(lines);
            TextEditor visual = Editor("abc\ndef", 5, 5);
            int home = visual.VisualLineHome(5);
            int end = visual.VisualLineEnd(5);
            visual.RunOp(TextEditOp.GrowToVisualLineEnd);
            string grown = State(visual);
            TextEditor pointer = Editor("abcdef", 0, 0);
            pointer.scrollPos = new Vector2(20, 0);
            pointer.PlaceCaretAt(new Vector2(12, 5));
            string placed = State(pointer);
            bool inside = Editor("abcdef", 1, 5).IsPointInRange(new Vector2(31, 5));
            bool atEdge = Editor("abcdef", 1, 5).IsPointInRange(new Vector2(11, 5));
            return "up from 0 " + State(up) + " marker " + up.dropIndex + " valid " + up.caretPixelsValid +
                   ", down from the end " + State(down) + " marker " + down.dropIndex + " valid " +
                   down.caretPixelsValid + "\n" + "down a line " + downOne + ", up again " + upAgain + "\n" +
                   "visual line " + home + "-" + end + ", grown " + grown + "\n" + "placed " + placed + ", in range " +
                   inside + " at its end " + atEdge;
        }

        // Drags by unit, and a drop of the selection at the marker.
        public static string Drags()
        {
            TextEditor words = Editor("one two three", 5, 5);
            words.SelectWordAtCaret();
            words.BeginUnitDrag(true);
            words.SetDragUnit(DragUnit.ByWord);
            words.DragSelectTo(new Vector2(105, 5));
            string ahead = State(words);
            words.DragSelectTo(new Vector2(5, 5));
            string back = State(words);
            TextEditor paragraphs = Editor("ab\ncd", 0, 0);
            paragraphs.SelectParagraphAtCaret();
            paragraphs.BeginUnitDrag(true);
            paragraphs.SetDragUnit(DragUnit.ByParagraph);
            paragraphs.DragSelectTo(new Vector2(5, 25));
            string paragraphAhead = State(paragraphs);
            TextEditor single = Editor("abc", 3, 3);
            single.BeginUnitDrag(true);
            single.SetDragUnit(DragUnit.ByParagraph);
            single.DragSelectTo(new Vector2(5, 5));
            TextEditor drop = Editor("abcdef", 4, 2);
            drop.PlaceDropMarkerAt(new Vector2(1, 5));
            int marker = drop.dropIndex;
            drop.DropSelectionAtMarker();
            TextEditor after = Editor("abcdef", 0, 2);
            after.dropIndex = 5;
            after.DropSelectionAtMarker();
            return "by word ahead " + ahead + ", back " + back + "\n" + "by paragraph ahead " + paragraphAhead +
                   ", back in one paragraph " + State(single) + "\n" + "dropped at " + marker + ": " + State(drop) +
                   " marker " + drop.dropIndex + ", dropped after: " + State(after);
        }

        // The scroll keeps the caret in the field: none while the text fits,
        // never above the text's top.
        public static string Scrolls()
        {
            TextEditor narrow = Editor("abc", 3, 3);
            narrow.scrollPos = new Vector2(50, -25);
            narrow.ScrollToCaret();
            TextEditor wide = Editor("abcdefghijklmnopqrstuvwxyz0123", 30, 30);
            wide.fieldRect = new Rect(0, 0, 100, 20);
            wide.ScrollToCaret();
            string wideEnd = V(wide.scrollPos);
            wide.cursorIndex = 2;
            wide.ScrollToCaret();
            TextEditor tall = Editor("a\nb\nc\nd\ne", 8, 8);
            tall.ScrollToCaret();
            string tallEnd = V(tall.scrollPos);
            tall.cursorIndex = 0;
            tall.ScrollToCaret();
            TextEditor dirty = Editor("abcdefghijklmnopqrstuvwxyz0123", 30, 30);
            dirty.fieldRect = new Rect(0, 0, 100, 20);
            bool clean = dirty.ScrollToCaretIfDirty();
            string untouched = V(dirty.scrollPos);
            dirty.heightDirty = true;
            dirty.ScrollToCaretIfDirty();
            return "narrow " + V(narrow.scrollPos) + ", wide at the end " + wideEnd + " at 2 " + V(wide.scrollPos) +
                   ", tall at the end " + tallEnd + " at the top " + V(tall.scrollPos) + ", clean " + clean + " " +
                   untouched + ", dirty " + V(dirty.scrollPos) + " " + dirty.heightDirty;
        }

        // Focus follows the keyboard control; a single line selects its text on focus.
        public static string Focus()
        {
            TextEditor line = Editor("abc", 1, 1);
            line.controlId = 77;
            line.scrollPos = new Vector2(5, 5);
            TextEditor area = Editor("abc", 2, 2);
            area.isMultiline = true;
            area.controlId = 78;
            int kept = GUIUtility.keyboardControl;
            GUIUtility.keyboardControl = 77;
            line.SyncFocusAndClamp();
            area.SyncFocusAndClamp();
            string gained = State(line) + " " + line.hasFocus + ", area " + State(area) + " " + area.hasFocus;
            GUIUtility.keyboardControl = 78;
            line.SyncFocusAndClamp();
            area.SyncFocusAndClamp();
            string moved = line.hasFocus + " " + V(line.scrollPos) + ", area " + State(area) + " " + area.hasFocus;
            line.textContent.text = "a";
            line.cursorIndex = 9;
            line.selectIndex = -3;
            line.dropIndex = 4;
            line.SyncFocusAndClamp();
            GUIUtility.keyboardControl = kept;
            return "gained " + gained + "; moved " + moved + "; clamped " + State(line) + " marker " + line.dropIndex;
        }

        // Drawing restores what it borrows from the style and the content.
        public static string Drawing()
        {
            TextEditor editor = Editor("abcdef", 2, 4);
            editor.textStyle.contentOffset = new Vector2(3, 4);
            editor.scrollPos = new Vector2(10, 0);
            editor.DrawWithCaret("******");
            return "offset " + V(editor.textStyle.contentOffset) + ", text '" + editor.textContent.text + "', caret " +
                   V(editor.caretPixel);
        }
    }

    // The text fields in GUI passes of the probe behaviour; the test types on
    // the keyboard between frames.
    public static class FieldScenarios
    {
        static readonly List<string> s_Lines = new List<string>();
        static string s_Text;
        static string s_Second;

        static int s_Paints;

        static void Begin(Action gui)
        {
            s_Lines.Clear();
            s_Paints = 0;
            GUI.activeTextFieldId = -1;
            ControlProbe.gui = gui;
        }

        public static string Lines()
        {
            ControlProbe.gui = null;
            return string.Join("\n", s_Lines.ToArray());
        }

        static bool Noted(EventKind kind)
        {
            return kind != EventKind.LayoutPass;
        }

        // A field of at most 4 characters that starts longer.
        public static void MaximumLength()
        {
            s_Text = "abcdefg";
            Begin(() =>
            {
                EventKind kind = Event.current.type;
                s_Text = GUI.TextField(new Rect(0, 0, 100, 20), s_Text, 4, EditorCalls.CodeStyle());
                if (Noted(kind))
                    Note(kind + " '" + s_Text + "'" + (GUI.changed ? " changed" : ""));
            });
        }

        // Two fields side by side; the second shows its editor's keyboard link.
        public static void TwoFields()
        {
            s_Text = "first";
            s_Second = "second";
            Begin(() =>
            {
                EventKind kind = Event.current.type;
                bool used = false;
                s_Text = GUI.TextField(new Rect(0, 0, 100, 20), s_Text, EditorCalls.CodeStyle());
                used = Event.current.type == EventKind.Consumed;
                s_Second = GUI.TextArea(new Rect(0, 30, 100, 40), s_Second, EditorCalls.CodeStyle());
                if (Noted(kind))
                    Note(kind + (used ? " used" : "") + " '" + s_Text + "' '" + s_Second + "' active " +
                         (GUI.activeTextFieldId != -1) + " keyboard " + (GUIUtility.keyboardControl != 0));
            });
        }

        // A password field; in the second repaint a control before it has
        // changed the GUI already.
        public static void Password()
        {
            s_Text = "pass";
            Begin(() =>
            {
                EventKind kind = Event.current.type;
                if (kind == EventKind.Paint)
                    ++s_Paints;
                GUI.changed = kind == EventKind.Paint && s_Paints == 2;
                string before = s_Text;
                s_Text = GUI.PasswordField(new Rect(0, 0, 100, 20), s_Text, '*', EditorCalls.CodeStyle());
                if (kind == EventKind.Paint || kind == EventKind.PointerDown)
                    Note(kind + " '" + before + "' -> '" + s_Text + "'" + (GUI.changed ? " changed" : ""));
            });
        }

        // What the password field's content holds in each kind of event.
        public static void Masks()
        {
            Begin(() =>
            {
                EventKind kind = Event.current.type;
                string masked = GUI.MaskedText("abc", '#');
                if (kind == EventKind.LayoutPass || kind == EventKind.Paint || kind == EventKind.PointerDown ||
                    kind == EventKind.PointerUp)
                    Note(kind + " '" + masked + "' empty '" + GUI.MaskedText("", '#') + "'");
            });
        }

        static void Note(string line)
        {
            s_Lines.Add(line);
        }
    }

    // Windows from the managed side: dragging, forced sizes and the skin.
    public static class WindowScenarios
    {
        static readonly List<string> s_Lines = new List<string>();
        static Rect s_Window;
        static GUISkin s_WindowSkin;

        static void Begin(Action gui)
        {
            s_Lines.Clear();
            ControlProbe.gui = gui;
        }

        public static string Lines()
        {
            ControlProbe.gui = null;
            return string.Join("\n", s_Lines.ToArray());
        }

        static string R(Rect r)
        {
            return "(" + r.x.ToString(CultureInfo.InvariantCulture) + "," + r.y.ToString(CultureInfo.InvariantCulture) +
                   "," + r.width.ToString(CultureInfo.InvariantCulture) + "," +
                   r.height.ToString(CultureInfo.InvariantCulture) + ")";
        }

        // A window as large as a handle can be, dragged by its far corner.
        public static void Dragged()
        {
            s_Window = new Rect(10, 10, 300, 200);
            Begin(() =>
            {
                EventKind kind = Event.current.type;
                s_Window = GUI.Window(3, s_Window, id => GUI.DragWindow(), "drag", GUIStyle.none);
                if (kind == EventKind.Paint)
                    s_Lines.Add(R(s_Window));
            });
        }

        // A stretching label fills the window's forced size, and the skin
        // current when the window was asked for is the one inside it.
        public static void Sized()
        {
            s_WindowSkin = new GUISkin();
            Begin(() =>
            {
                GUISkin inside = null;
                Rect label = new Rect();
                GUISkin mine = GUI.skin;
                GUI.skin = s_WindowSkin;
                GUI.Window(4, new Rect(20, 30, 120, 70), id =>
                {
                    inside = GUI.skin;
                    label = GUILayoutUtility.GetRect(new GUIContent("x"), GUIStyle.none);
                    if (Event.current.type == EventKind.Paint)
                        s_Lines.Add("label " + R(label) + ", the window's skin " + ReferenceEquals(inside, s_WindowSkin));
                }, "sized", GUIStyle.none);
                GUI.skin = mine;
            });
        }

        // The engine's entry into a window function, as the native window code
        // calls it: the skin current before comes back after a normal return.
        public static void Restored()
        {
            Begin(() =>
            {
                if (Event.current.type != EventKind.Paint)
                    return;
                GUISkin before = GUI.skin;
                GUISkin windowSkin = new GUISkin();
                GUISkin inside = null;
                GUI.WindowFunction function = id => inside = GUI.skin;
                typeof(GUI).GetMethod("CallWindowDelegate", BindingFlags.NonPublic | BindingFlags.Static)
                    .Invoke(null, new object[] { function, 5, windowSkin, 1, 50f, 40f, GUIStyle.none });
                s_Lines.Add("inside " + ReferenceEquals(inside, windowSkin) + ", after " + ReferenceEquals(GUI.skin, before));
            });
        }
    }
}
