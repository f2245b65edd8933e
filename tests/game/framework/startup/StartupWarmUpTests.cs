using System;
using System.Collections.Generic;
using System.Reflection;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.Startup
{
    public class WarmUpSceneBase : MonoBehaviour
    {
        private void Start()
        {
        }
    }

    // A script whose start is its base's and whose update is its own.
    public class WarmUpSceneScript : WarmUpSceneBase
    {
        private void Update()
        {
        }
    }

    [TestFixture]
    public class StartupWarmUpTests
    {
        private static bool Holds(IEnumerable<MethodBase> methods, Type type, string name)
        {
            foreach (MethodBase method in methods)
            {
                if (method.DeclaringType == type && method.Name == name)
                    return true;
            }
            return false;
        }

        // The roots: the loader's frame and version lists, the device's report,
        // and each scene class's script methods, found on the class or a base
        // of it below the engine's behaviour; a method a class lacks is no
        // root.
        [Test]
        public void Roots_HoldTheLoaderTheReportAndTheSceneScriptsOwnOrInheritedMethods()
        {
            List<MethodBase> roots = StartupWarmUp.Roots(new[] { typeof(WarmUpSceneScript) });

            Assert.IsTrue(Holds(roots, typeof(StartupLoader), "Update"));
            Assert.IsTrue(Holds(roots, typeof(StartupLoader), "ReadVersionLists"));
            Assert.IsTrue(Holds(roots, typeof(LocalPushScheduler), "ReportDevice"));
            Assert.IsTrue(Holds(roots, typeof(WarmUpSceneScript), "Update"));
            Assert.IsTrue(Holds(roots, typeof(WarmUpSceneBase), "Start"));
            Assert.IsFalse(Holds(roots, typeof(WarmUpSceneScript), "LateUpdate"));
            CollectionAssert.AllItemsAreNotNull(roots);
            Assert.AreEqual(StartupWarmUp.Roots(null).Count + 2, roots.Count);
        }

        // The loader's version lists (its first heavy step) reach the
        // configuration manager's reading and its tables keyed by id, which
        // the runtime compiles on their first call.
        [Test]
        public void Run_ReadiesTheVersionListsReadingAndItsValueTypeTables()
        {
            LoginDataWarmUp walk = StartupWarmUp.Run(StartupWarmUp.Roots(null), double.PositiveInfinity);

            Assert.IsTrue(walk.Done);
            Assert.IsTrue(Holds(walk.Readied, typeof(ConfigVersionManager), "LoadVersionList"));
            Assert.IsTrue(Holds(walk.Readied, typeof(ResourceLoader), "LoadCurrentResourceVersions"));
            Assert.IsTrue(Holds(walk.Readied, typeof(Dictionary<int, ConfigVersionData>), "TryInsert"));
            Assert.IsTrue(Holds(walk.Readied, typeof(LocalPushScheduler), "ReportDevice"));
        }

        // A bound of no time still readies one method and leaves the rest.
        [Test]
        public void Run_WithNoTimeLeavesTheRestToTheFirstCalls()
        {
            LoginDataWarmUp walk = StartupWarmUp.Run(StartupWarmUp.Roots(null), 0);

            Assert.IsFalse(walk.Done);
            Assert.AreEqual(1, walk.Readied.Count);
        }

        // The sample list reads through the game's own reading into one whole
        // entry (a sample the reader refused would throw in the wake-up).
        [Test]
        public void SampleVersionList_ReadsAsTheGamesListDoes()
        {
            Dictionary<int, ConfigVersionData> entries = StartupWarmUp.ReadSampleVersionList();

            Assert.AreEqual(1, entries.Count);
            Assert.AreEqual(1, entries[1].Id);
            Assert.AreEqual("Sample", entries[1].Name);
            Assert.AreEqual(2, entries[1].Version);
            Assert.AreEqual(3f, entries[1].Size);
        }

        // The game's wake-up readies the start-up's code once a process: a
        // later wake-up finds it done and walks nothing.
        [Test]
        public void WakingTheGame_ReadiesTheStartupCodeOncePerProcess()
        {
            using (new MainBehaviourScope(false))
            {
            }
            Assert.IsTrue(StartupWarmUp.Ran);
            Assert.IsFalse(StartupWarmUp.RunOnce(new[] { typeof(WarmUpSceneScript) }));
        }
    }
}
