using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // Language tables over language assets that a test puts under resource
    // paths, no stored language, and the UI roots' broadcast recorded as
    // "message:language".
    public abstract class LocalizationFixture : ClockFixture
    {
        protected readonly List<string> broadcasts = new List<string>();

        [SetUp]
        public void StartWithoutTable()
        {
            DestroyEveryTable();
            TestResources.Clear();
            PlayerPrefs.DeleteKey(UILocalization.LanguageKey);
            broadcasts.Clear();
            UIKitHooks.broadcastToRoots = delegate(string message, object argument)
            {
                broadcasts.Add(message + ":" + ((UILocalization)argument).activeLanguage);
            };
        }

        [TearDown]
        public void ForgetTheTable()
        {
            UIKitHooks.broadcastToRoots = null;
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
