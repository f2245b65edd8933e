using System.Collections.Generic;
using NexilEngine;

namespace GameTests.UIKit
{
    // A bitmap font of the tests: its line size and pixel size only.
    public class LineFont : MonoBehaviour
    {
        public int lineSize = 20;
        public float pixelSize = 1f;
    }

    // The label hook over LineFont: it keeps each label's text and font, and
    // sizes a label to one line of its font.
    internal sealed class LineLabels : IUILabels
    {
        public readonly Dictionary<UITextWidget, string> texts = new Dictionary<UITextWidget, string>();
        public readonly Dictionary<UITextWidget, MonoBehaviour> fonts = new Dictionary<UITextWidget, MonoBehaviour>();

        public string TextOf(UITextWidget label)
        {
            string text;
            return texts.TryGetValue(label, out text) ? text : null;
        }

        public void SetText(UITextWidget label, string text)
        {
            texts[label] = text;
        }

        public void SetFont(UITextWidget label, MonoBehaviour font)
        {
            fonts[label] = font;
        }

        public void MakePixelPerfect(UITextWidget label)
        {
            LineFont font = (LineFont)fonts[label];
            float size = font.lineSize * font.pixelSize;
            label.transform.localScale = new Vector3(size, size, 1f);
        }

        public int LineSize(MonoBehaviour font)
        {
            return ((LineFont)font).lineSize;
        }

        public float PixelSize(MonoBehaviour font)
        {
            return ((LineFont)font).pixelSize;
        }
    }
}
