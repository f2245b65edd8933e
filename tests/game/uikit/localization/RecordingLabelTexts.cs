using System.Collections.Generic;

namespace GameTests.UIKit
{
    // Labels' texts and the placeholders of text input fields, kept by label,
    // with the number of text writes.
    public sealed class RecordingLabelTexts : IUILabelTexts
    {
        public readonly Dictionary<UITextWidget, string> texts = new Dictionary<UITextWidget, string>();
        // The labels of text input fields, with each field's placeholder.
        public readonly Dictionary<UITextWidget, string> placeholders = new Dictionary<UITextWidget, string>();
        public int textWrites;

        public string GetText(UITextWidget label)
        {
            string text;
            return texts.TryGetValue(label, out text) ? text : string.Empty;
        }

        public void SetText(UITextWidget label, string text)
        {
            texts[label] = text;
            textWrites++;
        }

        public bool SetInputPlaceholder(UITextWidget label, string text)
        {
            if (!placeholders.ContainsKey(label))
                return false;
            placeholders[label] = text;
            return true;
        }
    }
}
