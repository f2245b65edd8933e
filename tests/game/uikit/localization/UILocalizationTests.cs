using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UILocalizationTests : LocalizationFixture
    {
        [Test]
        public void Get_PrefersTheMobileVariant_ThenThePlainKey_ThenGivesTheKeyBack()
        {
            UILocalization table = NewTable("English", AddLanguage("English",
                "\uFEFFquit = Bye\ngreeting = Hello\ngreeting" + UILocalization.MobileSuffix + " = Hi\nsum==1\n"));

            Assert.AreEqual("English", table.activeLanguage);
            Assert.AreEqual("Hi", table.Get("greeting"));
            Assert.AreEqual("Bye", table.Get("quit"), "the table's first key follows its byte-order mark");
            Assert.AreEqual("=1", table.Get("sum"));
            Assert.AreEqual("missing", table.Get("missing"));
            Assert.AreEqual("Bye", UILocalization.Localize("quit"));
        }

        // Each row: the key asked for and its text, of a table with plain
        // keys and variants.
        [TestCase("a", "a on handhelds")]
        [TestCase("b", "b on handhelds")]
        [TestCase("c", "c on handhelds")]
        [TestCase("c_Mobile", "c twice")]
        [TestCase("d", "d")]
        [TestCase("b_Mobile", "b on handhelds")]
        [TestCase("_Mobile", "_Mobile")]
        [TestCase("", "")]
        public void Get_OfEveryKindOfKey(string key, string text)
        {
            UILocalization table = NewTable("English", AddLanguage("English",
                "a = a plain\na_Mobile = a on handhelds\nb_Mobile = b on handhelds\n" +
                "c_Mobile = c on handhelds\nc_Mobile_Mobile = c twice\n"));

            Assert.AreEqual(text, table.Get(key));
        }

        [Test]
        public void ALanguage_IsTakenFromTheComponentsListBeforeTheResources()
        {
            AddLanguage("German", "title = aus den Ressourcen");
            TextAsset listed = AddLanguage("shipped/German", "title = aus der Liste");
            UILocalization table = NewTable("English", listed);

            table.activeLanguage = "German";

            Assert.AreEqual("aus der Liste", table.Get("title"));
            Assert.AreEqual("German", PlayerPrefs.GetString(UILocalization.LanguageKey));
            Assert.AreEqual("German", table.initialLanguage);
        }

        [Test]
        public void TheLanguageShownAlready_IsNotLoadedOrAnnouncedAgain()
        {
            AddLanguage("French", "title = Jeu");
            UILocalization table = NewTable("English", AddLanguage("English", "title = Game"));
            CollectionAssert.AreEqual(new[] { UILocalization.LanguageChangedMessage + ":English" }, broadcasts);

            table.activeLanguage = "English";
            table.activeLanguage = "French";
            table.activeLanguage = "French";

            CollectionAssert.AreEqual(new[] { UILocalization.LanguageChangedMessage + ":English",
                                              UILocalization.LanguageChangedMessage + ":French" }, broadcasts);
            Assert.AreEqual("Jeu", table.Get("title"));
        }

        // An empty name, and a language without a table, clear the table and
        // forget the stored choice; the name of the old language stays.
        [TestCase("")]
        [TestCase(null)]
        [TestCase("Klingon")]
        public void ALanguageWithoutTable_ClearsTheTableAndDeletesThePreference(string name)
        {
            UILocalization table = NewTable("English", AddLanguage("English", "title = Game"));
            Assert.IsTrue(PlayerPrefs.HasKey(UILocalization.LanguageKey));

            table.activeLanguage = name;

            Assert.AreEqual("title", table.Get("title"));
            Assert.IsFalse(PlayerPrefs.HasKey(UILocalization.LanguageKey));
            Assert.AreEqual("English", table.activeLanguage);
            Assert.AreEqual(1, broadcasts.Count, "clearing announces nothing");
        }

        [Test]
        public void AfterALanguageWithoutTable_TheOldLanguageCanBeChosenAgain()
        {
            UILocalization table = NewTable("English", AddLanguage("English", "title = Game"));
            table.activeLanguage = "Klingon";

            table.activeLanguage = "English";

            Assert.AreEqual("Game", table.Get("title"));
            Assert.AreEqual("English", PlayerPrefs.GetString(UILocalization.LanguageKey));
            Assert.AreEqual(2, broadcasts.Count);
        }

        [Test]
        public void Waking_LoadsTheStoredLanguage_ElseTheInitialOne_ElseTheFirstListed()
        {
            TextAsset english = AddLanguage("English", "title = Game");
            TextAsset french = AddLanguage("French", "title = Jeu");

            PlayerPrefs.SetString(UILocalization.LanguageKey, "French");
            Assert.AreEqual("Jeu", NewTable("English", english).Get("title"), "the stored language");
            DestroyEveryTable();

            PlayerPrefs.DeleteKey(UILocalization.LanguageKey);
            Assert.AreEqual("Game", NewTable("English", french).Get("title"), "the initial language");
            DestroyEveryTable();

            PlayerPrefs.DeleteKey(UILocalization.LanguageKey);
            UILocalization table = NewTable("Klingon", french, english);
            Assert.AreEqual("French", table.activeLanguage, "the first listed language");
            Assert.AreEqual("Jeu", table.Get("title"));
        }

        [Test]
        public void Localize_WithoutTable_MakesOne_AndALaterOneDestroysItself()
        {
            AddLanguage(UILocalization.DefaultLanguage, "title = Game");
            Assert.IsFalse(UILocalization.isActive);

            Assert.AreEqual("Game", UILocalization.Localize("title"));
            Assert.IsTrue(UILocalization.isActive);
            UILocalization first = UILocalization.instance;
            Assert.AreEqual(UILocalization.ObjectName, first.gameObject.name);

            GameObject later = new GameObject("later table");
            later.AddComponent<UILocalization>();
            RunFrames(1);

            Assert.IsTrue(later == null, "a second table destroys its own object");
            Assert.AreSame(first, UILocalization.instance);
            Assert.AreEqual(1, broadcasts.Count);
        }

        [Test]
        public void TheInstance_IsAnExistingTableWhenThereIsOne_AndNoneAfterItIsDestroyed()
        {
            UILocalization table = NewTable("English");

            Assert.AreSame(table, UILocalization.instance);
            Object.DestroyImmediate(table.gameObject);
            Assert.IsFalse(UILocalization.isActive);
            Assert.AreEqual("title", UILocalization.Localize("title"), "no language tables at all");
            Assert.AreNotSame(table, UILocalization.instance);
        }
    }
}
