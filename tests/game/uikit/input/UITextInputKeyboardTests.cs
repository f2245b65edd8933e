using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // A field on the player's own platform, where the on-screen keyboard is
    // the only source of text.
    [TestFixture]
    public class UITextInputKeyboardTests : TextFieldFixture
    {
        [TestCase(false)]
        [TestCase(true)]
        public void Selecting_OpensTheKeyboardWithTheText_SecureForAMaskedField(bool masked)
        {
            UITextInput input = NewField<UITextInput>(DevicePlatform, delegate(UITextInput f)
            {
                f.masked = masked;
                f.keepLabelText = true;
            });

            TapTheField();

            Assert.IsNotNull(input.keyboard);
            Assert.IsTrue(TestKeyboard.IsShown());
            Assert.AreEqual(masked, TestKeyboard.IsSecure());
            Assert.AreEqual(Placeholder, input.keyboard.text);
        }

        [Test]
        public void TheKeyboardsText_IsMirroredThroughTheFilterAndTheLimit_AndTheCutTextWrittenBack()
        {
            UITextInput input = NewField<UITextInput>(DevicePlatform, delegate(UITextInput f)
            {
                f.maxLength = 4;
                f.charFilter = delegate(string text, char ch) { return ch == '-' ? '\0' : ch; };
            });
            TapTheField();
            Heard();

            TestKeyboard.Type("ab-cdef");
            Frames(1);

            Assert.AreEqual("abcd", input.text);
            Assert.AreEqual("abcd", input.keyboard.text, "written back");
            Assert.AreEqual("abcd" + UITextInput.DefaultCaret, label.text);
            Assert.AreEqual(new[] { "field.OnInputChanged(abcd)" }, HeardWithout("OnHover"));

            Frames(1);
            Assert.IsEmpty(Heard(), "an unchanged keyboard sends nothing");
        }

        [Test]
        public void TypedText_IsIgnoredOnTheDevice()
        {
            UITextInput input = NewField(DevicePlatform);
            TapTheField();

            Type("xy");

            Assert.AreEqual("", input.text);
            Assert.AreEqual("", input.keyboard.text);
        }

        [Test]
        public void TheKeyboardsEnd_Submits_AndLetsGoOfTheField()
        {
            UITextInput input = NewField(DevicePlatform);
            TapTheField();
            TestKeyboard.Type("hi");
            Frames(1);
            Heard();

            TestKeyboard.PressDone();
            Frames(1);

            Assert.IsNull(input.keyboard);
            Assert.IsFalse(input.selected);
            Assert.AreEqual(new[] { "field.OnSubmit(hi)" }, HeardWithout("OnSelect"));
            Assert.AreEqual("hi", label.text);
        }

        [Test]
        public void Deselecting_HidesTheKeyboardButKeepsIt()
        {
            UITextInput input = NewField(DevicePlatform);
            TapTheField();
            TouchScreenKeyboard opened = input.keyboard;

            input.selected = false;

            Assert.IsFalse(TestKeyboard.IsShown());
            Assert.AreSame(opened, input.keyboard);
        }
    }
}
