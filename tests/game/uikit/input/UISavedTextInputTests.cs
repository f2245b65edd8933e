using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // A field that keeps its text in the player preferences.
    [TestFixture]
    public class UISavedTextInputTests : TextFieldFixture
    {
        private const string kKey = "uikit tests saved field";
        private const string kOtherKey = "uikit tests other field";

        [SetUp]
        public void ForgetTheSavedTexts()
        {
            PlayerPrefs.DeleteKey(kKey);
            PlayerPrefs.DeleteKey(kOtherKey);
        }

        [TearDown]
        public void DropTheSavedTexts()
        {
            PlayerPrefs.DeleteKey(kKey);
            PlayerPrefs.DeleteKey(kOtherKey);
        }

        private UISavedTextInput NewSavedField(string key, bool masked)
        {
            return NewField<UISavedTextInput>(DesktopPlatform, delegate(UISavedTextInput f)
            {
                f.prefsKey = key;
                f.masked = masked;
            });
        }

        [Test]
        public void TheSavedText_IsShownAtStart_AndEveryNewTextIsSaved()
        {
            PlayerPrefs.SetString(kKey, "Alice");

            UISavedTextInput input = NewSavedField(kKey, false);
            Assert.AreEqual("Alice", input.text);
            Assert.AreEqual("Alice", label.text);

            input.text = "Bob";
            Assert.AreEqual("Bob", PlayerPrefs.GetString(kKey));

            TapTheField();
            Type("by\r");
            Assert.AreEqual("Bobby", PlayerPrefs.GetString(kKey), "saved on submit, typed on to the text");
        }

        [Test]
        public void AnEmptyKey_NeitherLoadsNorSaves()
        {
            PlayerPrefs.SetString(kOtherKey, "Alice");

            UISavedTextInput input = NewSavedField("", false);
            Assert.AreEqual("", input.text);
            input.text = "Bob";
            TapTheField();
            Type("x\r");
            input.SaveText();

            Assert.IsFalse(PlayerPrefs.HasKey(""));
            Assert.AreEqual("Alice", PlayerPrefs.GetString(kOtherKey));
        }

        [Test]
        public void AMaskedField_NeverSavesItsText_AndWarnsOnce()
        {
            UISavedTextInput input = NewSavedField(kKey, true);

            input.text = "secret";
            TapTheField();
            Type("pw\r");
            input.SaveText();
            input.SendMessage("OnApplicationQuit");

            Assert.IsFalse(PlayerPrefs.HasKey(kKey));
            Assert.AreEqual(1, TestLog.CountContaining(UISavedTextInput.MaskedNotSavedWarning, TestLog.Warning));
        }
    }
}
