using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // Language tables over language assets that a test puts under resource
    // paths, no stored language, and what a label under a UI root hears of
    // the language changes recorded as "message:language".
    public abstract class LocalizationFixture : ClockFixture
    {
        protected readonly List<string> broadcasts = LanguageChangeRecorder.Journal;

        [SetUp]
        public void StartWithoutTable()
        {
            DestroyEveryTable();
            TestResources.Clear();
            PlayerPrefs.DeleteKey(UILocalization.LanguageKey);
            broadcasts.Clear();
            GameObject root = NewObject("ui root");
            root.AddComponent<UIScaleRoot>();
            NewChild(root, "label").AddComponent<LanguageChangeRecorder>();
        }

        [TearDown]
        public void ForgetTheTable()
        {
            DestroyEveryTable();
            TestResources.Clear();
            PlayerPrefs.DeleteKey(UILocalization.LanguageKey);
        }

        protected static void DestroyEveryTable()
        {
            foreach (Object table in Resources.FindObjectsOfTypeAll(typeof(UILocalization)))
                Object.DestroyImmediate(((UILocalization)table).gameObject);
        }

        protected static TextAsset AddLanguage(string path, string table)
        {
            TestResources.AddText(path, table);
            return (TextAsset)Resources.Load(path, typeof(TextAsset));
        }

        // A table component on an object that wakes after the languages are set.
        protected UILocalization NewTable(string initialLanguage, params TextAsset[] languages)
        {
            GameObject go = NewObject("table");
            go.SetActive(false);
            UILocalization table = go.AddComponent<UILocalization>();
            table.initialLanguage = initialLanguage;
            table.languages = languages;
            go.SetActive(true);
            return table;
        }
    }
}
