using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // Localizers under a UI root, on labels and on sprites of the test atlas,
    // against a French and an English table under resource paths.
    [TestFixture]
    public class UILocalizerTests : WidgetFixture
    {
        private GameObject m_Root;

        [SetUp]
        public void StartWithTheLanguagesAndARoot()
        {
            ForgetTheTables();
            TestResources.AddText("French", "title = Jeu\nflag = framed\n");
            TestResources.AddText("English", "title = Game\nflag = white\n");
            m_Root = NewObject("ui root");
            m_Root.AddComponent<UIScaleRoot>();
        }

        [TearDown]
        public void ForgetTheLanguages()
        {
            ForgetTheTables();
        }

        private static void ForgetTheTables()
        {
            foreach (Object table in Resources.FindObjectsOfTypeAll(typeof(UILocalization)))
                Object.DestroyImmediate(((UILocalization)table).gameObject);
            TestResources.Clear();
            PlayerPrefs.DeleteKey(UILocalization.LanguageKey);
        }

        private static UILocalization TableIn(string language)
        {
            PlayerPrefs.SetString(UILocalization.LanguageKey, language);
            UILocalization table = UILocalization.instance;
            Assert.AreEqual(language, table.activeLanguage);
            return table;
        }

        private UITextWidget NewLabel(string text)
        {
            UITextWidget label = NewChild(m_Root, "label").AddComponent<UITextWidget>();
            label.text = text;
            return label;
        }

        [Test]
        public void AnEmptyKey_TakesThePrefabTextAsTheKey_AndKeepsItAcrossLanguages()
        {
            UILocalization table = TableIn("French");
            UITextWidget label = NewLabel("title");
            UILocalizer localizer = label.gameObject.AddComponent<UILocalizer>();

            RunFrames(1);
            Assert.AreEqual("Jeu", label.text);
            Assert.AreEqual("title", localizer.key);
            Assert.AreEqual("French", localizer.appliedLanguage);

            table.activeLanguage = "English";
            Assert.AreEqual("Game", label.text);

            table.activeLanguage = "French";
            Assert.AreEqual("Jeu", label.text);
            Assert.AreEqual("title", localizer.key);
        }

        [Test]
        public void ANoticeOfTheLanguageAlreadyApplied_ChangesNothing()
        {
            UILocalization table = TableIn("French");
            UITextWidget label = NewLabel("title");
            label.gameObject.AddComponent<UILocalizer>();
            RunFrames(1);
            label.text = "changed";

            UIScaleRoot.SendToAll(UILocalization.LanguageChangedMessage, table);

            Assert.AreEqual("changed", label.text);
        }

        [Test]
        public void OnATextInputsLabel_ThePlaceholderChanges_NotTheTypedText()
        {
            TableIn("French");
            UITextWidget label = NewLabel("placeholder");
            UITextInput input = label.gameObject.AddComponent<UITextInput>();
            input.label = label;
            input.text = "typed";
            label.gameObject.AddComponent<UILocalizer>().key = "title";

            RunFrames(1);

            Assert.AreEqual("Jeu", input.placeholder);
            Assert.AreEqual("typed", input.text);
            Assert.AreEqual("typed", label.text);
            input.text = "";
            Assert.AreEqual("Jeu", label.text, "an emptied field shows the localized placeholder");
        }

        [Test]
        public void OnASprite_TheValueNamesTheSprite_WhichTakesItsPixelSize()
        {
            UILocalization table = TableIn("French");
            UISpriteWidget sprite = NewSprite(m_Root, "white", 3f, 3f, Vector3.zero);
            sprite.gameObject.AddComponent<UILocalizer>().key = "flag";

            RunFrames(1);
            Assert.AreEqual("framed", sprite.spriteName);
            Assert.AreEqual(new Vector3(16f, 16f, 1f), sprite.transform.localScale);

            table.activeLanguage = "English";
            Assert.AreEqual("white", sprite.spriteName);
            Assert.AreEqual(new Vector3(8f, 8f, 1f), sprite.transform.localScale);
        }

        [Test]
        public void ALocalizerThatHasNotStarted_WaitsForItsStart()
        {
            TableIn("French");
            UITextWidget label = NewLabel("title");

            label.gameObject.AddComponent<UILocalizer>();
            Assert.AreEqual("title", label.text, "enabled, not started");

            RunFrames(1);
            Assert.AreEqual("Jeu", label.text);
        }

        [Test]
        public void WithoutATable_TheStartAppliesNothing_AndMakesNoTable()
        {
            UITextWidget label = NewLabel("title");
            UILocalizer localizer = label.gameObject.AddComponent<UILocalizer>();

            RunFrames(1);

            Assert.IsFalse(UILocalization.isActive);
            Assert.AreEqual("title", label.text);
            Assert.IsNull(localizer.appliedLanguage);
        }

        [Test]
        public void ALocalizerAwayDuringAChange_CatchesUpWhenItComesBack()
        {
            UILocalization table = TableIn("French");
            UITextWidget label = NewLabel("title");
            UILocalizer localizer = label.gameObject.AddComponent<UILocalizer>();
            RunFrames(1);

            // Out of the root's reach, the notice passes it by.
            label.transform.parent = null;
            localizer.enabled = false;
            table.activeLanguage = "English";
            Assert.AreEqual("Jeu", label.text);

            localizer.enabled = true;
            Assert.AreEqual("Game", label.text);
        }

        [Test]
        public void OnAnObjectWithoutLabelOrSprite_OnlyTheLanguageIsRecorded()
        {
            TableIn("French");
            UILocalizer localizer = NewChild(m_Root, "plain").AddComponent<UILocalizer>();
            localizer.key = "title";

            RunFrames(1);

            Assert.AreEqual("French", localizer.appliedLanguage);
            Assert.AreEqual(0, TestLog.Count());
        }
    }
}
