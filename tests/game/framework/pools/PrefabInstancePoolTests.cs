using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.Pools
{
    [TestFixture]
    public class PrefabInstancePoolTests
    {
        private PoolScope m_Scope;
        private PoolGroup m_Group;
        private Transform m_Prefab;

        [SetUp]
        public void Begin()
        {
            m_Scope = new PoolScope();
            m_Group = m_Scope.Group("Pooled");
            m_Prefab = m_Scope.Prefab("Shard");
            TestLog.Clear();
            TestFrames.Begin();
        }

        [TearDown]
        public void Finish()
        {
            TestFrames.End();
            m_Scope.Dispose();
        }

        private PrefabInstancePool Register(PrefabInstancePool pool)
        {
            m_Group.CreatePrefabPool(pool);
            return pool;
        }

        [Test]
        public void ADefaultPool_PreloadsOneInactiveInstance_Silently()
        {
            PrefabInstancePool pool = new PrefabInstancePool(m_Prefab);
            pool.ownLogMessages = true;
            Register(pool);
            Assert.AreEqual(1, pool.despawned.Count);
            Assert.AreEqual(0, pool.spawned.Count);
            Assert.IsFalse(pool.despawned[0].gameObject.activeSelf);
            Assert.AreEqual(0, TestLog.CountContaining("Shard", TestLog.Plain), "preloading is silent");
            Assert.AreEqual(0, pool.despawned[0].GetComponent<PoolMessageRecorder>().despawned,
                            "preloading sends no despawned message");
        }

        [TestCase(false, TestName = "AtTheCapWithoutFifo_NothingIsHandedOut")]
        [TestCase(true, TestName = "AtTheCapWithFifo_TheOldestIsRecycled")]
        public void TheCap(bool fifo)
        {
            PrefabInstancePool pool = Register(new PrefabInstancePool(m_Prefab)
            {
                limitInstances = true, limitAmount = 2, limitFIFO = fifo, preloadAmount = 0
            });
            Transform oldest = m_Group.Spawn(m_Prefab);
            Transform newer = m_Group.Spawn(m_Prefab);
            Transform third = m_Group.Spawn(m_Prefab);

            Assert.AreEqual(2, pool.totalCount);
            if (!fifo)
            {
                Assert.IsNull(third);
                Assert.IsTrue(m_Group.IsSpawned(oldest));
                return;
            }
            Assert.AreSame(oldest, third);
            Assert.IsTrue(third.gameObject.activeSelf);
            CollectionAssert.AreEqual(new[] { newer, oldest }, pool.spawned);
            CollectionAssert.AreEqual(new[] { newer, oldest }, new System.Collections.Generic.List<Transform>(m_Group));
        }

        [Test]
        public void AnOversizedPreload_IsCutToTheCap_WithAWarning()
        {
            PrefabInstancePool pool = Register(new PrefabInstancePool(m_Prefab)
            {
                limitInstances = true, limitAmount = 3, preloadAmount = 10
            });
            Assert.AreEqual(3, pool.preloadAmount);
            Assert.AreEqual(3, pool.despawned.Count);
            Assert.AreEqual(1, TestLog.CountContaining("above the limit", TestLog.Warning));
        }

        [Test]
        public void ATimedPreload_WaitsItsDelay_ThenMakesOneInstancePerFrame()
        {
            PrefabInstancePool pool = Register(new PrefabInstancePool(m_Prefab)
            {
                preloadAmount = 5, preloadTime = true, preloadFrames = 2, preloadDelay = 1f
            });
            Assert.AreEqual(0, pool.totalCount);
            TestFrames.Run(0.25f, 3);
            Assert.AreEqual(0, pool.totalCount, "still in its delay");
            int[] counts = new int[7];
            for (int i = 0; i < counts.Length; i++)
            {
                TestFrames.Run(0.25f);
                counts[i] = pool.totalCount;
            }
            // The delay ends in the fourth frame, which makes the first instance.
            CollectionAssert.AreEqual(new[] { 1, 2, 3, 4, 5, 5, 5 }, counts);
            Assert.AreEqual(5, pool.despawned.Count);
        }

        [Test]
        public void ATimedPreloadWithMoreFramesThanInstances_UsesOneFramePerInstance()
        {
            PrefabInstancePool pool = Register(new PrefabInstancePool(m_Prefab)
            {
                preloadAmount = 2, preloadTime = true, preloadFrames = 6
            });
            Assert.AreEqual(2, pool.preloadFrames);
            Assert.AreEqual(1, TestLog.CountContaining("preload frames", TestLog.Warning));
            TestFrames.Run(0.02f, 4);
            Assert.AreEqual(2, pool.despawned.Count);
        }

        [Test]
        public void Culling_DestroysTheOldestSurplusAfterItsDelay_ThenEnds()
        {
            PrefabInstancePool pool = Register(new PrefabInstancePool(m_Prefab)
            {
                preloadAmount = 0, cullDespawned = true, cullAbove = 3, cullDelay = 1, cullMaxPerPass = 2
            });
            Transform[] made = new Transform[6];
            for (int i = 0; i < made.Length; i++)
                made[i] = m_Group.Spawn(m_Prefab);
            m_Group.DespawnAll();
            Assert.IsTrue(pool.cullingActive);

            TestFrames.Run(0.25f, 5);
            Assert.AreEqual(4, pool.totalCount, "one pass of at most two");
            Assert.IsTrue(made[0] == null && made[1] == null, "the oldest go first");
            TestFrames.Run(0.25f, 4);
            Assert.AreEqual(3, pool.totalCount);
            CollectionAssert.AreEqual(new[] { made[3], made[4], made[5] }, pool.despawned);
            Assert.IsTrue(pool.cullingActive, "one more delay before it ends");
            TestFrames.Run(0.25f, 6);
            Assert.IsFalse(pool.cullingActive);
        }

        [Test]
        public void Release_DestroysEveryInstance()
        {
            PrefabInstancePool pool = Register(new PrefabInstancePool(m_Prefab) { preloadAmount = 2 });
            Transform handedOut = m_Group.Spawn(m_Prefab);
            Transform kept = pool.despawned[0];
            pool.Release();
            TestFrames.Run(0.02f);
            Assert.IsTrue(handedOut == null && kept == null);
            Assert.AreEqual(0, pool.totalCount);
            Assert.IsNull(pool.prefab);
        }
    }
}
