using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI
{
    // Every prefab description of the game builds a template that never
    // wakes, and a copy of it, loaded by its path as the game loads it, that
    // runs as the game runs it.
    [TestFixture]
    public class WindowCatalogTests
    {
        private WindowBench m_Bench;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private static IEnumerable<EnumUIType> WindowTypes()
        {
            return WindowPrefabCatalog.WindowTypes;
        }

        private static IEnumerable<string> PartPaths()
        {
            foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
            {
                if (!entry.Path.StartsWith("UI/Windows/"))
                    yield return entry.Path;
            }
        }

        [TestCaseSource("WindowTypes")]
        public void EveryWindowOpensThroughTheManagerFromItsPath(EnumUIType type)
        {
            GameObject template = m_Bench.RegisterWindow(type);
            BaseWindow templateWindow = template.GetComponent<BaseWindow>();
            Assert.IsNotNull(templateWindow);
            Assert.AreEqual(type, templateWindow.GetUIType());
            Assert.AreEqual(BaseWindow.Created, templateWindow.State, "the template never woke");
            Assert.IsFalse(template.activeInHierarchy);
            Assert.AreEqual(PrefabBuilder.WindowRootName, templateWindow.rootWidget.name);

            BaseWindow window = m_Bench.Open<BaseWindow>(type, new object[0]);
            Assert.IsNotNull(window);
            Assert.IsTrue(window.gameObject.activeInHierarchy);
            Assert.AreEqual(BaseWindow.Showing, window.State);
            m_Bench.Frame();
            Assert.AreEqual(BaseWindow.Shown, window.State);
            m_Bench.Close(type);
            m_Bench.Frame();
            Assert.IsTrue(window == null);
        }

        [TestCaseSource("PartPaths")]
        public void EveryPartLoadsByItsPath(string path)
        {
            GameObject template = m_Bench.RegisterPart(path);
            Assert.IsFalse(template.activeInHierarchy);

            Transform copy = m_Bench.Instantiate<Transform>(path);
            Assert.IsNotNull(copy);
            Assert.IsTrue(copy.gameObject.activeInHierarchy);
            Assert.AreEqual(template.name, copy.name.Replace("(Clone)", ""));
            m_Bench.Frame();
        }

        [Test]
        public void EveryEntryHasItsOwnPathAndTheWindowsTheirTypesPaths()
        {
            List<string> paths = new List<string>();
            foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
            {
                CollectionAssert.DoesNotContain(paths, entry.Path);
                paths.Add(entry.Path);
            }
            foreach (EnumUIType type in WindowPrefabCatalog.WindowTypes)
            {
                Assert.IsTrue(WindowPrefabCatalog.HasWindow(type));
                CollectionAssert.Contains(paths, UIWindowPaths.Get(type));
            }
            Assert.IsNull(WindowPrefabCatalog.BuildWindow(m_Bench.Build, EnumUIType.Window17));
            Assert.IsNull(WindowPrefabCatalog.BuildPart(m_Bench.Build, "UI/None"));
        }

        // Every template goes under the builder's one inactive holder.
        [Test]
        public void TheBuilderKeepsItsTemplatesUnderItsInactiveHolder()
        {
            PrefabBuilder build = new PrefabBuilder();
            try
            {
                foreach (WindowPrefabCatalog.Entry entry in WindowPrefabCatalog.Entries)
                    entry.Build(build);
                Assert.IsFalse(build.Holder.activeSelf);
                Assert.AreEqual(WindowPrefabCatalog.Entries.Count, build.Templates.Count);
                foreach (GameObject template in build.Templates)
                {
                    Assert.AreSame(build.Holder.transform, template.transform.parent);
                    Assert.IsTrue(template.activeSelf);
                }
            }
            finally
            {
                NexilEngine.Object.DestroyImmediate(build.Holder);
            }
        }

        [Test]
        public void AScrollAreaClipsItsContent()
        {
            ScrollArea area = m_Bench.Build.Scroll(m_Bench.Build.Root("List"), "Items", 5f, 6f,
                                                   new Vector4(0f, 0f, 300f, 200f));
            Assert.AreEqual(new Vector4(0f, 0f, 300f, 200f), area.clip.clipRange);
            Assert.AreSame(area.clip.gameObject, area.scroll.gameObject);
            Assert.AreSame(area.clip.transform, area.content.transform.parent);
            Assert.AreEqual(new Vector3(5f, 6f, 0f), area.clip.transform.localPosition);
        }
    }
}
