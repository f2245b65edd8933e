using NexilEngine;

namespace GameTests.UIKit
{
    // Writes a text field's change and submit messages into the input
    // recorders' journal, as "object.Message(text)"; a submit also notes
    // whether the field called itself the submitting one.
    public class FieldListener : MonoBehaviour
    {
        public static UITextInput submittingSeen;

        void OnInputChanged(UITextInput field)
        {
            InputRecorder.Journal.Add(name + ".OnInputChanged(" + field.value + ")");
        }

        void OnSubmit(string text)
        {
            submittingSeen = UITextInput.submitting;
            InputRecorder.Journal.Add(name + ".OnSubmit(" + text + ")");
        }
    }
}
