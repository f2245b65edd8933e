using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UILanguageDropdownTests : LocalizationFixture
    {
        private UIDropdownList NewLanguageList(params string[] options)
        {
            GameObject go = NewObject("languages");
            UIDropdownList list = go.AddComponent<UIDropdownList>();
            list.options.AddRange(options);
            go.AddComponent<UILanguageDropdown>();
            return list;
        }

        [Test]
        public void TheListOffersTheTablesLanguages_ShowsTheCurrentOne_AndAPickSwitchesTheTable()
        {
            UILocalization table = NewTable("French", AddLanguage("English", "title = Game"), null,
                                            AddLanguage("French", "title = Jeu"));
            UIDropdownList list = NewLanguageList("stale");

            RunFrames(1);

            CollectionAssert.AreEqual(new[] { "English", "French" }, list.options);
            Assert.AreEqual("French", list.selectedOption);
            Assert.AreSame(list.gameObject, list.notifyTarget);

            list.selectedOption = "English";

            Assert.AreEqual("English", table.activeLanguage);
            Assert.AreEqual("Game", table.Get("title"));
            Assert.AreEqual("English", PlayerPrefs.GetString(UILocalization.LanguageKey));
        }

        [Test]
        public void WithoutLanguageTables_TheListKeepsItsOptions()
        {
            AddLanguage(UILocalization.DefaultLanguage, "title = Game");
            UIDropdownList list = NewLanguageList("one", "two");

            RunFrames(1);

            CollectionAssert.AreEqual(new[] { "one", "two" }, list.options);
            Assert.AreEqual("one", list.selectedOption);
            Assert.IsTrue(UILocalization.isActive, "the language table was made for the list");
        }
    }
}
