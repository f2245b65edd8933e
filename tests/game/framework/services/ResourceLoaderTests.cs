using System;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class ResourceLoaderTests
    {
        private MainBehaviourScope m_Main;
        private ResourceLoader m_Loader;
        private readonly List<string> m_Requested = new List<string>();
        private readonly List<GameObject> m_Made = new List<GameObject>();

        [SetUp]
        public void StartFresh()
        {
            m_Main = new MainBehaviourScope(true);
            SampleConfigSet.Install();
            m_Loader = new ResourceLoader();
            m_Loader.RequestBundle = delegate(string address, int version)
            {
                m_Requested.Add(address + "@" + version);
                return null;
            };
            TestLog.Clear();
        }

        [TearDown]
        public void DestroyIt()
        {
            foreach (GameObject made in m_Made)
            {
                if (made != null)
                    NexilEngine.Object.DestroyImmediate(made);
            }
            TestPrefabs.Clear();
            m_Main.Dispose();
        }

        private GameObject Keep(GameObject made)
        {
            m_Made.Add(made);
            return made;
        }

        // A hole in the list counts as done and fetches nothing; the update
        // window hears once, at the end.
        [Test]
        public void DownloadBundles_OfANullEntry_CountsItAndRequestsNothing()
        {
            int finished = 0;
            FrameworkHooks.UpdateDownloadsFinished = delegate { finished++; };
            try
            {
                m_Loader.BundlesToDownload.Add(null);
                m_Loader.BundlesToDownload.Add(null);
                System.Collections.IEnumerator routine = m_Loader.DownloadBundles();
                Assert.IsFalse(routine.MoveNext(), "nothing to wait for");
                Assert.AreEqual(2, m_Loader.DoneCount);
                Assert.IsEmpty(m_Requested);
                Assert.AreEqual(1, finished);
            }
            finally
            {
                FrameworkHooks.UpdateDownloadsFinished = null;
            }
        }

        [Test]
        public void Load_OfAMissingPathOrAFolder_GivesNullAndLogsEveryCall()
        {
            TestPrefabs.Register("prefabs/hero", TestPrefabs.New("Hero"));
            Assert.IsNull(m_Loader.Load("nope"));
            Assert.IsNull(m_Loader.Load("nope"));
            Assert.IsNull(m_Loader.Load("prefabs"));
            Assert.AreEqual(2, TestLog.CountContaining(ResourceLoader.MissingResourceMessage + "nope", TestLog.Plain));
            Assert.AreEqual(1, TestLog.CountContaining(ResourceLoader.MissingResourceMessage + "prefabs", TestLog.Plain));
        }

        [Test]
        public void LoadGameObject_GivesAnActiveCopyOfThePrefabNotThePrefab()
        {
            GameObject prefab = TestPrefabs.New("Hero");
            TestPrefabs.Register("prefabs/hero", prefab);

            Assert.AreSame(prefab, m_Loader.Load("prefabs/hero"));
            GameObject copy = Keep(m_Loader.LoadGameObject("prefabs/hero"));
            Assert.AreNotSame(prefab, copy);
            Assert.IsTrue(copy.activeInHierarchy);
            Assert.AreEqual(0, TestLog.Count());

            GameObject placed = Keep(m_Loader.LoadGameObjectAt("prefabs/hero", new Vector3(1f, 2f, 3f),
                                                               Quaternion.identity));
            Assert.AreEqual(new Vector3(1f, 2f, 3f), placed.transform.position);
        }

        [Test]
        public void LoadGameObject_OfAnAssetThatIsNotAGameObject_GivesNull()
        {
            TestResources.AddText("config/material", "not a prefab");
            Assert.IsNull(m_Loader.LoadGameObject("config/material"));
        }

        [Test]
        public void LoadGameObject_OfAMissingPath_ReachesTheCallerAsTheEnginesArgumentError()
        {
            Assert.Throws<ArgumentException>(delegate { m_Loader.LoadGameObject("nope"); });
        }

        [Test]
        public void LoadCurrentResourceVersions_ReadsEveryEntryByIdLaterEntriesWinning()
        {
            SampleConfigSet.Reset();
            SampleConfigSet.AddBuiltIn(ConfigVersionManager.ResourceVersionListName,
                                       SampleConfigSet.Table("ResourcesVersionPrototype",
                                                             "Id=\"1\" Name=\"heroes\" Type=\"bundle\" Folder=\"b\" " +
                                                             "Version=\"2\" FlagM=\"1\" AssetNames=\"a,b\"",
                                                             "Id=\"2\" Name=\"old\" Version=\"1\"",
                                                             "Id=\"2\" Name=\"effects\" Version=\"3\""));
            m_Loader.LoadCurrentResourceVersions();

            Assert.AreEqual(2, m_Loader.CurrentResourceVersions.Count);
            ResourcesVersionPrototype heroes = m_Loader.CurrentResourceVersions[1];
            Assert.AreEqual("bundle", heroes.Extension);
            Assert.AreEqual("b", heroes.Folder);
            Assert.AreEqual(2, heroes.Version);
            Assert.IsTrue(heroes.FlagM);
            Assert.AreEqual("a,b", heroes.AssetNames);
            Assert.AreEqual("effects", m_Loader.CurrentResourceVersions[2].Name);
            Assert.IsNull(m_Loader.CurrentResourceVersions[2].AssetNames);
            Assert.AreEqual(0, m_Loader.NewResourceVersions.Count);
        }

        [Test]
        public void ABadResourceVersionList_IsLoggedAndKeepsTheEntriesBeforeTheFault()
        {
            SampleConfigSet.Reset();
            SampleConfigSet.AddBuiltIn(ConfigVersionManager.ResourceVersionListName,
                                       SampleConfigSet.Table("ResourcesVersionPrototype", "Id=\"1\" Name=\"a\"",
                                                             "Id=\"x\" Name=\"b\""));
            m_Loader.LoadNewResourceVersions();
            Assert.AreEqual(new[] { 1 }, new List<int>(m_Loader.NewResourceVersions.Keys).ToArray());
            Assert.AreEqual(1, TestLog.CountContaining(ResourceLoader.BadVersionListMessage, TestLog.Error));

            SampleConfigSet.Reset();
            TestLog.Clear();
            m_Loader.LoadNewResourceVersions();
            Assert.AreEqual(1, m_Loader.NewResourceVersions.Count, "no text: the set keeps what it had");
            Assert.AreEqual(1, TestLog.CountContaining(PrototypeManager.EmptyTableMessage, TestLog.Plain));
        }

        private static ResourcesVersionPrototype Entry(int id, string name, int version, string assets)
        {
            ResourcesVersionPrototype entry = new ResourcesVersionPrototype();
            entry.Id = id;
            entry.Name = name;
            entry.Version = version;
            entry.Folder = "bundles";
            entry.Extension = "assetbundle";
            entry.AssetNames = assets;
            return entry;
        }

        [Test]
        public void PrepareBundles_QueuesNewAndChangedBundlesAndTakesTheUnchangedFromTheCache()
        {
            m_Loader.CurrentResourceVersions[1] = Entry(1, "same", 4, null);
            m_Loader.CurrentResourceVersions[2] = Entry(2, "bumped", 1, null);
            m_Loader.CurrentResourceVersions[3] = Entry(3, "renamed", 1, null);
            m_Loader.NewResourceVersions[1] = Entry(1, "same", 4, null);
            m_Loader.NewResourceVersions[2] = Entry(2, "bumped", 2, null);
            m_Loader.NewResourceVersions[3] = Entry(3, "other", 1, null);
            m_Loader.NewResourceVersions[4] = Entry(4, "fresh", 1, null);

            m_Loader.PrepareBundles();
            List<string> queued = m_Loader.BundlesToDownload.ConvertAll(entry => entry.Name);
            Assert.AreEqual(new[] { "bumped", "other", "fresh" }, queued.ToArray());
            Assert.AreEqual(3, m_Loader.TotalCount);
            Assert.AreEqual(new[] { 1 }, new List<int>(m_Loader.CurrentResourceVersions.Keys).ToArray());
            Assert.AreEqual(new[] { ServerConfig.Instance.BuildAddress(1) + "bundles/same.assetbundle@4" },
                            m_Requested.ToArray());
            Assert.IsTrue(m_Loader.BundleAssets.ContainsKey("same"), "a bundle without asset names goes by its name");
        }

        [Test]
        public void RegisterBundle_MapsTheAssetsTheBundleHoldsAndLogsEachMissingOne()
        {
            m_Loader.BundleHolds = delegate(WWW request, string asset) { return asset == "a"; };
            m_Loader.RegisterBundle(Entry(1, "heroes", 1, "a,b"), null);
            Assert.AreEqual(new[] { "a" }, new List<string>(m_Loader.BundleAssets.Keys).ToArray());
            Assert.AreEqual(1, TestLog.CountContaining("heroes" + ResourceLoader.MissingAssetMessage + "b",
                                                       TestLog.Error));
        }

        [Test]
        public void GetProgressText_GivesDoneOfTotalAndThePercent()
        {
            m_Loader.DoneCount = 2;
            m_Loader.TotalCount = 5;
            m_Loader.CurrentPercent = 45;
            Assert.AreEqual("2/5  45%", m_Loader.GetProgressText());
            m_Loader.ResetProgress();
            Assert.AreEqual("0/0  0%", m_Loader.GetProgressText());
        }
    }
}
