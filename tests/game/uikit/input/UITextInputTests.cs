using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // Selecting, typing, submitting and showing the text of a field.
    [TestFixture]
    public class UITextInputTests : TextFieldFixture
    {
        private const int kCompositionOn = 1;
        private const int kCompositionOff = 2;

        [TestCase(false, "")]
        [TestCase(true, Placeholder)]
        public void Selecting_StartsFromAnEmptyText_OrFromThePlaceholderWhenKeepingTheLabelsText(bool keep,
                                                                                             string expected)
        {
            UITextInput input =
                NewField<UITextInput>(DesktopPlatform, delegate(UITextInput f) { f.keepLabelText = keep; });

            TapTheField();

            Assert.IsTrue(input.selected);
            Assert.AreEqual(expected, input.text);
            Assert.AreEqual(expected + UITextInput.DefaultCaret, label.text);
            Assert.AreEqual(Typing, label.color);
            Assert.IsTrue(label.revealLastChar);
            Assert.IsFalse(label.interpretCodes, "typed text shows codes as they are");
            Assert.AreEqual(kCompositionOn, TestInput.CompositionMode());
            // The label's left edge, a line above its centre line's top.
            Assert.AreEqual(ScreenX(LabelX), TestInput.CompositionCursorX(), 1e-3f);
            Assert.AreEqual(ScreenY(15f), TestInput.CompositionCursorY(), 1e-3f);
        }

        // Each row: what is typed before the field lets go of the selection,
        // and what its label shows then, in which colour.
        [TestCase("", Placeholder, true)]
        [TestCase("abc", "abc", false)]
        public void Deselecting_ShowsThePlaceholderUnmaskedWhenEmpty_OrTheText(string typed, string shown,
                                                                             bool placeholderColor)
        {
            UITextInput input = NewField<UITextInput>(DesktopPlatform, delegate(UITextInput f) { f.masked = true; });
            TapTheField();
            Assert.IsTrue(label.masked, "masked while typing");
            if (typed.Length > 0)
                Type(typed);

            input.selected = false;

            Assert.IsFalse(input.selected);
            Assert.AreEqual(shown, label.text);
            Assert.AreEqual(placeholderColor ? Grey : Typing, label.color);
            Assert.AreEqual(typed.Length > 0, label.masked, "the placeholder is shown as it is");
            Assert.IsFalse(label.revealLastChar);
            Assert.AreEqual(kCompositionOff, TestInput.CompositionMode());
        }

        public static readonly object[] TypingCases =
        {
            new object[] { "letters are added", new[] { "ab" }, false, 0, "ab", 2 },
            new object[] { "backspace drops the last", new[] { "ab", "\b" }, false, 0, "a", 3 },
            new object[] { "backspace on nothing does nothing", new[] { "\b" }, false, 0, "", 0 },
            new object[] { "other control characters are ignored", new[] { "a\tb\u0001" }, false, 0, "ab", 2 },
            new object[] { "the filter's 0 drops a character", new[] { "a1b2" }, true, 0, "ab", 2 },
            new object[] { "the length is cut to the limit", new[] { "abcde" }, false, 3, "abc", 5 },
            new object[] { "a limit of one keeps one character", new[] { "ab" }, false, 1, "a", 2 },
        };

        [TestCaseSource("TypingCases")]
        public void TypedText_EditsTheTextAndSendsAChangePerEdit(string what, string[] frames, bool noDigits,
                                                               int maxLength, string expected, int changes)
        {
            UITextInput input = NewField<UITextInput>(DesktopPlatform, delegate(UITextInput f)
            {
                f.maxLength = maxLength;
                if (noDigits)
                    f.charFilter = delegate(string text, char ch) { return char.IsDigit(ch) ? '\0' : ch; };
            });
            TapTheField();
            Heard();

            foreach (string typed in frames)
                Type(typed);

            Assert.AreEqual(expected, input.text, what);
            Assert.AreEqual(expected + UITextInput.DefaultCaret, label.text, what);
            Assert.AreEqual(changes, CountHeard("field.OnInputChanged("), what);
        }

        // Each row: the label's line limit, whether Control is held, whether
        // the UI camera submits with Return, what is typed after "ab", and
        // the text after it (null: submitted with "ab").
        [TestCase(1, false, true, "\rcd", null)]
        [TestCase(1, true, true, "\r", null)]
        [TestCase(0, false, true, "\n", null)]
        [TestCase(0, true, true, "\r", "ab\n")]
        [TestCase(0, false, false, "\r", "ab\n")]
        [TestCase(1, false, false, "\r", "ab")]
        public void Return_SubmitsASingleLineAlways_AndSeveralLinesWithoutControl(int maxLines, bool control,
                                                                                bool returnSubmits, string typed,
                                                                                string expected)
        {
            string handled = null;
            UITextInput input = NewField<UITextInput>(DesktopPlatform, delegate(UITextInput f)
            {
                f.submitHandler = delegate(string text) { handled = text; };
            });
            label.maxLines = maxLines;
            label.maxHeight = 30;
            if (!returnSubmits)
                UICamera.uiCameras[0].submitKey = KeyCode.None;
            TapTheField();
            Type("ab");
            Heard();

            TestInput.SetKey((int)KeyCode.LeftControl, control);
            Type(typed);

            if (expected == null)
            {
                Assert.AreEqual("ab", handled);
                Assert.AreEqual(new[] { "field.OnSubmit(ab)" }, HeardWithout("OnSelect", "OnInput", "OnHover"));
                Assert.AreSame(input, FieldListener.submittingSeen, "the submitting field while its message is sent");
                Assert.IsNull(UITextInput.submitting);
                Assert.IsFalse(input.selected, "a submit lets go of the field");
                Assert.AreEqual("ab", input.text, "nothing typed after the submit is taken");
            }
            else
            {
                Assert.IsNull(handled);
                Assert.IsTrue(input.selected);
                Assert.AreEqual(expected, input.text);
            }
        }

        [Test]
        public void TheSubmitMessage_GoesToTheEventTarget()
        {
            GameObject target = NewObject("target");
            target.AddComponent<FieldListener>();
            UITextInput input = NewField<UITextInput>(DesktopPlatform, delegate(UITextInput f)
            {
                f.eventTarget = target;
                f.submitMessage = "OnSubmit";
            });
            TapTheField();
            Type("ok");
            Heard();

            Type("\r");

            Assert.AreEqual(new[] { "target.OnSubmit(ok)" }, HeardWithout("OnSelect", "OnInput", "OnHover"));
            Assert.AreSame(target, input.eventTarget);
        }

        [Test]
        public void ASingleLineTooLong_ShowsItsEndAnchoredRight_AndComesBackWhenItFits()
        {
            UITextInput input = NewField(DesktopPlatform);
            TapTheField();

            Type("abcdef");

            Assert.AreEqual("cdef" + UITextInput.DefaultCaret, label.text, "the end, where the caret is");
            Assert.AreEqual(UIWidget.UIWidgetPivot.Right, label.pivot);
            Assert.AreEqual(LabelX + LabelWidth, label.cachedTransform.localPosition.x);
            Assert.AreEqual("abcdef", input.text);

            Type("\b\b\b");

            Assert.AreEqual("abc" + UITextInput.DefaultCaret, label.text);
            Assert.AreEqual(UIWidget.UIWidgetPivot.Left, label.pivot);
            Assert.AreEqual(LabelX, label.cachedTransform.localPosition.x);
        }

        [Test]
        public void SeveralLines_WrapIntoTheLabelsBox()
        {
            UITextInput input = NewField(DesktopPlatform);
            label.maxLines = 0;
            label.maxHeight = 20;
            TapTheField();

            Type("abcdefghijklm");

            Assert.AreEqual("abcde\nfghij", label.text, "two lines of five");
            Assert.AreEqual("abcdefghijklm", input.text);
            Assert.AreEqual(UIWidget.UIWidgetPivot.Left, label.pivot);
        }

        [Test]
        public void AMaskedField_ShowsAMaskPerCharacterAndTheComposition()
        {
            UITextInput input = NewField<UITextInput>(DesktopPlatform, delegate(UITextInput f) { f.masked = true; });
            TapTheField();
            TestInput.SetComposition("k");

            Type("ab");

            Assert.AreEqual("ab", input.text);
            Assert.AreEqual("**k" + UITextInput.DefaultCaret, label.text);
            Assert.IsTrue(label.masked);
            Assert.IsTrue(label.revealLastChar);
        }

        [Test]
        public void SettingTheText_ShowsItOrThePlaceholder_WithTheCaretWhileSelected()
        {
            UITextInput input = NewField(DesktopPlatform);
            Assert.AreEqual("", input.value, "not set up before the first text access");
            Assert.AreEqual("", input.placeholder);

            input.text = "Bob";
            Assert.AreEqual(Placeholder, input.placeholder, "taken from the label");
            Assert.AreEqual("Bob", label.text);
            Assert.AreEqual(Typing, label.color);

            input.text = null;
            Assert.AreEqual(Placeholder, label.text);
            Assert.AreEqual(Grey, label.color);

            input.placeholder = "Your name";
            Assert.AreEqual("Your name", label.text, "a label showing the placeholder shows the new one");

            TapTheField();
            input.value = "Ann";
            Assert.AreEqual("Ann" + UITextInput.DefaultCaret, label.text);
            Assert.IsTrue(label.revealLastChar);

            input.placeholder = "Nickname";
            Assert.AreEqual("Ann" + UITextInput.DefaultCaret, label.text, "a label showing text keeps it");

            input.text = null;
            Assert.AreEqual("", input.text);
            Type("x\b\by");
            Assert.AreEqual("y", input.text, "typing goes on from a text set to null");
        }

        [Test]
        public void WithoutALabel_TheFieldSwitchesItselfOff()
        {
            TestPlatform.Set(DesktopPlatform);
            NewUICamera();
            GameObject bare = NewTarget("bare", 0f, 0f, 200f, 40f);
            UITextInput input = bare.AddComponent<UITextInput>();

            Assert.AreEqual("", input.text);

            Assert.IsFalse(input.enabled);
            Assert.IsNull(input.label);
        }

        [Test]
        public void ADisabledField_IgnoresTheNotices()
        {
            UITextInput input = NewField(DesktopPlatform);
            input.enabled = false;

            TapTheField();
            Type("ab");

            Assert.IsTrue(input.selected, "the UI camera still selects the object");
            Assert.AreEqual("", input.text);
            Assert.AreEqual(Placeholder, label.text);
        }

        [Test]
        public void AHighlightedField_IsDeselectedWhenDisabled_AndSelectedAgainWhenEnabled()
        {
            UITextInput input = NewField(DesktopPlatform);
            UICamera.selectedObject = field;
            Assert.IsTrue(UICamera.IsHighlighted(field), "keyboard selection highlights");
            Type("ab");

            input.enabled = false;
            Assert.AreEqual("ab", label.text);
            Assert.IsFalse(label.revealLastChar);

            input.enabled = true;
            Assert.AreEqual("ab" + UITextInput.DefaultCaret, label.text);
        }

        private static int CountHeard(string prefix)
        {
            int count = 0;
            foreach (string entry in Heard())
            {
                if (entry.StartsWith(prefix, System.StringComparison.Ordinal))
                    ++count;
            }
            return count;
        }
    }
}
