using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKitScenes
{
    // The language table across a real scene load. Kept apart from the
    // toolkit's other tests: a scene load unloads the loose shaders they draw
    // with.
    [TestFixture]
    public class UILocalizationSceneTests
    {
        private const string kNextLevel = "LocalizationNextLevel";
        private const int kFrameLimit = 10;

        [SetUp]
        public void StartWithoutTable()
        {
            TestFrames.Begin();
            TestResources.Clear();
            PlayerPrefs.DeleteKey(UILocalization.LanguageKey);
        }

        [TearDown]
        public void ForgetTheTable()
        {
            foreach (Object table in Resources.FindObjectsOfTypeAll(typeof(UILocalization)))
                Object.DestroyImmediate(((UILocalization)table).gameObject);
            TestResources.Clear();
            TestLevels.RemoveAll();
            PlayerPrefs.DeleteKey(UILocalization.LanguageKey);
            TestFrames.End();
        }

        [Test]
        public void TheTableThatLocalizeMakes_SurvivesASceneLoad_WhereALaterTableDestroysItself()
        {
            TestResources.AddText("French", "title = Jeu");
            PlayerPrefs.SetString(UILocalization.LanguageKey, "French");
            Assert.AreEqual("Jeu", UILocalization.Localize("title"), "the stored language");
            UILocalization first = UILocalization.instance;
            GameObject stays = new GameObject("scene object");

            Assert.IsTrue(TestLevels.Write(kNextLevel, "next root"));
            Application.LoadLevel(kNextLevel);
            for (int frame = 0; frame < kFrameLimit && GameObject.Find("next root") == null; ++frame)
                TestFrames.Run(0.02f);
            Assert.IsNotNull(GameObject.Find("next root"));
            // The load takes each global manager the process has: one of each.
            Assert.AreEqual(0, TestLog.CountContaining("Multiple managers are loaded", TestLog.Error));
            Assert.IsTrue(stays == null, "the old scene's objects go with it");
            Assert.IsTrue(first != null, "the table survives");

            GameObject later = new GameObject("later table");
            later.AddComponent<UILocalization>();
            TestFrames.Run(0.02f);

            Assert.IsTrue(later == null, "a second table destroys its own object");
            Assert.AreSame(first, UILocalization.instance);
            Assert.AreEqual("Jeu", UILocalization.Localize("title"));
        }
    }
}
