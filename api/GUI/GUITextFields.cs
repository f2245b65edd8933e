using System;

namespace NexilEngine
{
    // Text fields, text areas and password fields. Their text is typed on the
    // device's on-screen keyboard: a press opens it with the field's text,
    // every repaint shows what the keyboard holds, and when the keyboard is
    // done the field lets go of it and marks the GUI changed. A negative
    // maximum length is no limit.
    public partial class GUI
    {
        private const int kKeyboardFocus = 1;

        public static string TextField(Rect position, string text)
        {
            return TextField(position, text, -1, s_Skin.textFieldStyle);
        }

        public static string TextField(Rect position, string text, int maxLength)
        {
            return TextField(position, text, maxLength, s_Skin.textFieldStyle);
        }

        public static string TextField(Rect position, string text, GUIStyle style)
        {
            return TextField(position, text, -1, style);
        }

        public static string TextField(Rect position, string text, int maxLength, GUIStyle style)
        {
            return EditText(position, GUIContent.TempText(text), false, maxLength, style);
        }

        public static string TextField(Rect position, GUIContent content, int maxLength, GUIStyle style)
        {
            return EditText(position, GUIContent.TempTextImage(content.text, content.image), false, maxLength, style);
        }

        public static string TextArea(Rect position, string text)
        {
            return TextArea(position, text, -1, s_Skin.textAreaStyle);
        }

        public static string TextArea(Rect position, string text, int maxLength)
        {
            return TextArea(position, text, maxLength, s_Skin.textAreaStyle);
        }

        public static string TextArea(Rect position, string text, GUIStyle style)
        {
            return TextArea(position, text, -1, style);
        }

        public static string TextArea(Rect position, string text, int maxLength, GUIStyle style)
        {
            return EditText(position, GUIContent.TempText(text), true, maxLength, style);
        }

        private static string EditText(Rect position, GUIContent content, bool multiline, int maxLength, GUIStyle style)
        {
            int id = GUIUtility.GetControlID(kKeyboardFocus, position);
            TextFieldCore(position, id, content, multiline, maxLength, style, null, '\0');
            return content.text;
        }

        public static string PasswordField(Rect position, string password, char maskChar)
        {
            return PasswordField(position, password, maskChar, -1, s_Skin.textFieldStyle);
        }

        public static string PasswordField(Rect position, string password, char maskChar, int maxLength)
        {
            return PasswordField(position, password, maskChar, maxLength, s_Skin.textFieldStyle);
        }

        public static string PasswordField(Rect position, string password, char maskChar, GUIStyle style)
        {
            return PasswordField(position, password, maskChar, -1, style);
        }

        // The password is shown masked and taken from the keyboard only once it is done.
        public static string PasswordField(Rect position, string password, char maskChar, int maxLength,
                                           GUIStyle style)
        {
            GUIContent content = GUIContent.TempText(MaskedText(password, maskChar));
            bool wasChanged = changed;
            changed = false;
            int id = GUIUtility.GetControlID(kKeyboardFocus);
            TextFieldCore(position, id, content, false, maxLength, style, password, maskChar);
            if (changed)
                password = content.text;
            changed = changed || wasChanged;
            return password;
        }

        // The mask once per character in the events that show or press the
        // field; the text itself in the others.
        internal static string MaskedText(string text, char maskChar)
        {
            EventKind kind = Event.current.type;
            if (kind == EventKind.Paint || kind == EventKind.PointerDown)
                return new string(maskChar, text.Length);
            return text;
        }

        private static string Cut(string text, int maxLength)
        {
            if (maxLength >= 0 && text.Length > maxLength)
                return text.Substring(0, maxLength);
            return text;
        }

        // One field: the content's text is the field's text afterwards. A
        // secure text is what the keyboard opens with and what the drawn
        // field masks.
        internal static void TextFieldCore(Rect position, int id, GUIContent content, bool multiline, int maxLength,
                                           GUIStyle style, string secureText, char maskChar)
        {
            content.text = Cut(content.text, maxLength);
            GUIUtility.CheckOnGUI();
            TextEditor editor = (TextEditor)GUIUtility.GetControlState(typeof(TextEditor), id);
            editor.textContent.text = content.text;
            editor.Backup();
            editor.fieldRect = position;
            editor.textStyle = style;
            editor.isMultiline = multiline;
            editor.controlId = id;
            editor.SyncFocusAndClamp();
            Event current = Event.current;
            if (GUIUtility.keyboardControl == id && current.type != EventKind.LayoutPass)
                editor.ScrollToCaretIfDirty();
            switch (current.type)
            {
                case EventKind.PointerDown:
                    if (!position.Contains(current.mousePosition))
                        break;
                    GUIUtility.hotControl = id;
                    // The earlier field lets go of its keyboard without closing it.
                    if (activeTextFieldId != -1 && activeTextFieldId != id)
                        ((TextEditor)GUIUtility.GetControlState(typeof(TextEditor), activeTextFieldId)).keyboardRef = null;
                    activeTextFieldId = id;
                    if (GUIUtility.keyboardControl != id)
                        GUIUtility.keyboardControl = id;
                    editor.keyboardRef = TouchScreenKeyboard.Open(secureText ?? content.text,
                                                                  TouchScreenKeyboardType.Default, true, multiline,
                                                                  secureText != null);
                    current.Use();
                    break;
                case EventKind.Paint:
                    if (editor.keyboardRef != null)
                    {
                        content.text = Cut(editor.keyboardRef.text, maxLength);
                        if (editor.keyboardRef.done)
                        {
                            editor.keyboardRef = null;
                            changed = true;
                        }
                    }
                    string shown = content.text;
                    if (secureText != null)
                        content.text = MaskedText(shown, maskChar);
                    style.Draw(position, content, id, false);
                    content.text = shown;
                    break;
            }
        }
    }
}
