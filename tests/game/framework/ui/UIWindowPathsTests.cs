using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.UI
{
    [TestFixture]
    public class UIWindowPathsTests : WindowFixture
    {
        private static readonly int[] s_WithoutWindow = { 17, 39, 144, 165 };

        [Test]
        public void EveryTypeButFour_HasItsOwnPath()
        {
            Assert.AreEqual(210, UIWindowPaths.Paths.Length);
            HashSet<string> seen = new HashSet<string>();
            for (int type = 0; type < 210; type++)
            {
                string path = UIManager.Instance.GetWindowPath((EnumUIType)type);
                bool hasWindow = System.Array.IndexOf(s_WithoutWindow, type) < 0;
                Assert.AreEqual(hasWindow, path.Length > 0, "type " + type);
                if (hasWindow)
                    Assert.IsTrue(seen.Add(path.ToLowerInvariant()), "type " + type + " shares " + path);
            }
            Assert.AreEqual(206, seen.Count);
        }

        [TestCase(-1)]
        [TestCase(210)]
        [TestCase(int.MaxValue)]
        public void ValuesOutsideTheTable_HaveTheEmptyPath(int value)
        {
            Assert.AreEqual("", UIManager.Instance.GetWindowPath((EnumUIType)value));
        }

        // Each type opens the prefab of its own path, and nothing is left
        // behind once all are closed.
        [Test]
        public void EveryTypeWithAPath_OpensItsOwnPrefab()
        {
            UIManager manager = UIManager.Instance;
            List<EnumUIType> types = new List<EnumUIType>();
            for (int type = 0; type < 210; type++)
            {
                if (System.Array.IndexOf(s_WithoutWindow, type) < 0)
                {
                    RegisterWindow((EnumUIType)type);
                    types.Add((EnumUIType)type);
                }
            }
            manager.OpenWindows(types.ToArray());
            Assert.AreEqual(206, manager.loadedWindows.Count);
            foreach (EnumUIType type in types)
                Assert.AreEqual(type, manager.GetWindow<RecordingWindow>(type).GetUIType());
            manager.DestroyAllWindows();
            Frame();
            Assert.AreEqual(0, Object.FindObjectsOfType(typeof(RecordingWindow)).Length);
        }
    }
}
