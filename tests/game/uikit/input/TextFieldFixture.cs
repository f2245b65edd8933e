using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // A text field on the UI camera: a 200 x 40 target at the origin whose
    // label (the text tests' monospace font, lines 10 units high and 50
    // wide, so 5 characters to a line) sits at x -100 with its pivot on the
    // left and shows the placeholder "Name" in grey. The field's own object
    // hears its change and submit messages.
    public abstract class TextFieldFixture : InputFixture
    {
        protected const int DesktopPlatform = 2;
        protected const int DevicePlatform = 8;
        protected const string Placeholder = "Name";
        protected const float LabelX = -100f;
        protected const int LabelWidth = 50;
        protected static readonly Color Grey = new Color(0.5f, 0.5f, 0.5f, 1f);
        protected static readonly Color Typing = new Color(0f, 0f, 1f, 1f);

        protected GameObject field;
        protected UITextWidget label;

        [SetUp]
        public void ForgetTheSubmits()
        {
            FieldListener.submittingSeen = null;
        }

        [TearDown]
        public void ForgetTheSubmitting()
        {
            UITextInput.submitting = null;
        }

        // The field of the kind on the platform; configure runs before the
        // field's first frame.
        protected T NewField<T>(int platform, System.Action<T> configure) where T : UITextInput
        {
            TestPlatform.Set(platform);
            NewUICamera();
            field = NewTarget("field", 0f, 0f, 200f, 40f);
            field.AddComponent<FieldListener>();
            GameObject text = NewChild(field, "label");
            label = text.AddComponent<UITextWidget>();
            UIBitmapFont font = NewObject("font").AddComponent<UIBitmapFont>();
            TextFixture.FillGlyphs(font.fontData, TextFixture.LineSize);
            label.font = font;
            label.pivot = UIWidget.UIWidgetPivot.Left;
            text.transform.localPosition = new Vector3(LabelX, 0f, 0f);
            text.transform.localScale = new Vector3(TextFixture.LineSize, TextFixture.LineSize, 1f);
            label.text = Placeholder;
            label.color = Grey;
            label.lineWidth = LabelWidth;
            label.maxLines = 1;
            T input = field.AddComponent<T>();
            input.typingColor = Typing;
            if (configure != null)
                configure(input);
            Frames(1);
            Heard();
            return input;
        }

        protected UITextInput NewField(int platform)
        {
            return NewField<UITextInput>(platform, null);
        }

        // A tap on the field, which selects it.
        protected static void TapTheField()
        {
            Tap(0, 0f, 0f, 1);
        }

        // Text typed on the keyboard, one frame.
        protected static void Type(string text)
        {
            TestInput.Type(text);
            Frames(1);
        }
    }
}
