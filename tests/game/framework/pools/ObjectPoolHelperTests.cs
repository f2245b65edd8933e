using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.Pools
{
    [TestFixture]
    public class ObjectPoolHelperTests
    {
        private PoolScope m_Scope;
        private PoolGroup m_Pool;
        private ObjectPoolHelper m_Helper;

        [SetUp]
        public void Begin()
        {
            m_Scope = new PoolScope();
            m_Helper = ObjectPoolHelper.Instance;
            m_Pool = m_Scope.Group("HelperFx");
            m_Helper.SetCurrentPool(m_Pool);
            TestLog.Clear();
            TestFrames.Begin();
        }

        [TearDown]
        public void Finish()
        {
            TestFrames.End();
            m_Helper.DestroyPool("HelperFx");
            m_Scope.Dispose();
        }

        [Test]
        public void ARegisteredResource_SpawnsFromThePoolUnderItsLastNamePart_Marked()
        {
            m_Scope.Prefab("Flash");
            m_Helper.RegisterPrefab("Pooled/Flash", 2);
            m_Helper.RegisterPrefab("Pooled/Flash", 2);
            Assert.AreEqual(1, m_Pool.configuredPools.Count, "a second registration adds no second pool");

            GameObject spawned = m_Helper.SpawnAt("Pooled/Flash", new Vector3(1f, 2f, 3f), Quaternion.identity);
            Assert.IsTrue(m_Pool.IsSpawned(spawned.transform));
            Assert.AreEqual("HelperFx", spawned.GetComponent<PoolMarker>().poolName);
            Assert.AreEqual(new Vector3(1f, 2f, 3f), spawned.transform.position);
            Assert.AreEqual(2, m_Pool.prefabPools["Flash"].totalCount, "registering twice keeps one pool");

            m_Helper.Despawn(spawned);
            Assert.IsFalse(m_Pool.IsSpawned(spawned.transform));
            m_Helper.Despawn(spawned);
            Assert.AreEqual(0, TestLog.CountContaining("despawned", TestLog.Error), "a second despawn is harmless");

            GameObject again = m_Helper.SpawnAt("Pooled/Flash", Vector3.zero, Quaternion.identity);
            Assert.AreEqual(1, again.GetComponents<PoolMarker>().Length, "a reused instance keeps its one marker");
        }

        [Test]
        public void AnUnregisteredResource_IsAPlainCopy_ThatDespawningDestroys()
        {
            m_Scope.Prefab("Loose");
            GameObject copy = m_Helper.SpawnAt("Pooled/Loose", Vector3.zero, Quaternion.identity);
            Assert.IsNotNull(copy);
            Assert.IsNull(copy.GetComponent<PoolMarker>());
            Assert.AreEqual(0, m_Pool.Count);
            m_Helper.Despawn(copy, 0.3f);
            TestFrames.Run(0.2f);
            Assert.IsTrue(copy != null, "not before its delay");
            TestFrames.Run(0.2f, 2);
            Assert.IsTrue(copy == null);
        }

        [Test]
        public void AMissingResource_RegistersNothing()
        {
            m_Helper.RegisterPrefab("Pooled/Absent", 3);
            CollectionAssert.IsEmpty(m_Pool.configuredPools);
        }

        [Test]
        public void APooledDespawnWithADelay_PutsTheInstanceAwayAfterIt()
        {
            m_Scope.Prefab("Trail");
            m_Helper.RegisterPrefab(m_Pool, "Pooled/Trail", 1);
            GameObject spawned = m_Helper.SpawnAt(m_Pool, "Pooled/Trail", Vector3.zero, Quaternion.identity);
            m_Helper.Despawn(spawned, 0.3f);
            TestFrames.Run(0.2f);
            Assert.IsTrue(m_Pool.IsSpawned(spawned.transform));
            TestFrames.Run(0.2f, 2);
            Assert.IsFalse(m_Pool.IsSpawned(spawned.transform));
            Assert.IsTrue(spawned != null, "put away, not destroyed");
        }

        [Test]
        public void TheDefaultPool_IsMadeOnce_AndDestroyingTheCurrentPoolMakesItCurrentAgain()
        {
            GameObject owner = new GameObject("HelperOwner");
            m_Scope.Track(owner);
            PoolGroup defaultPool = m_Helper.GetDefaultPool("HelperDefault", owner);
            Assert.AreSame(defaultPool, m_Helper.GetDefaultPool("HelperDefault", owner));
            Assert.IsNotNull(defaultPool);

            PoolGroup scenePool = m_Helper.CreatePool("HelperScene");
            m_Scope.Track(scenePool.gameObject);
            m_Helper.SetCurrentPool(scenePool);
            m_Helper.DestroyPool("HelperScene");
            Assert.AreSame(defaultPool, m_Helper.CurrentPool);
            TestFrames.Run(0.02f);
            Assert.IsFalse(PoolRegistry.Groups.Contains("HelperScene"));
        }
    }
}
