using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

namespace GameTests.UIKit
{
    // Writes every event message of the UI camera that its object receives
    // into one journal shared by all recorders, as "object.Message(argument)",
    // followed by "@" and the UI camera's active pointer id while
    // WritePointerId is set.
    public class InputRecorder : MonoBehaviour
    {
        public static readonly List<string> Journal = new List<string>();
        public static bool WritePointerId;

        // Called with the recorder after it wrote a drag message down.
        public System.Action<InputRecorder> onDrag;

        private void Write(string message, string argument)
        {
            string entry = name + "." + message + "(" + argument + ")";
            if (WritePointerId)
                entry += "@" + UICamera.pointerId.ToString(CultureInfo.InvariantCulture);
            Journal.Add(entry);
        }

        void OnPress(bool pressed)
        {
            Write("OnPress", pressed.ToString());
        }

        void OnSelect(bool selected)
        {
            Write("OnSelect", selected.ToString());
        }

        void OnHover(bool over)
        {
            Write("OnHover", over.ToString());
        }

        void OnClick()
        {
            Write("OnClick", "");
        }

        void OnDoubleClick()
        {
            Write("OnDoubleClick", "");
        }

        void OnDrag(Vector2 delta)
        {
            Write("OnDrag", delta.x.ToString(CultureInfo.InvariantCulture) + "," +
                                delta.y.ToString(CultureInfo.InvariantCulture));
            if (onDrag != null)
                onDrag(this);
        }

        void OnDrop(GameObject dropped)
        {
            Write("OnDrop", dropped != null ? dropped.name : "none");
        }

        void OnInput(string text)
        {
            Write("OnInput", text.Replace("\b", "\\b"));
        }

        void OnScroll(float amount)
        {
            Write("OnScroll", amount.ToString(CultureInfo.InvariantCulture));
        }

        void OnKey(KeyCode key)
        {
            Write("OnKey", key.ToString());
        }

        void OnTooltip(bool show)
        {
            Write("OnTooltip", show.ToString());
        }
    }
}
