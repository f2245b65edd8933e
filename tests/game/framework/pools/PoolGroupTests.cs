using System;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.Pools
{
    [TestFixture]
    public class PoolGroupTests
    {
        private PoolScope m_Scope;

        [SetUp]
        public void Begin()
        {
            m_Scope = new PoolScope();
            TestLog.Clear();
            TestFrames.Begin();
        }

        [TearDown]
        public void Finish()
        {
            TestFrames.End();
            m_Scope.Dispose();
        }

        [Test]
        public void AnUnseenPrefab_GetsAPoolThatPreloadsOne_AndHandsThatInstanceOutUnderTheGroup()
        {
            PoolGroup group = m_Scope.InactiveGroup("Effects", g => g.dontReparent = true);
            Transform prefab = m_Scope.Prefab("Spark");

            Transform instance = group.Spawn(prefab);

            PrefabInstancePool pool = group.GetPrefabPool(prefab);
            Assert.IsNotNull(pool);
            Assert.AreEqual(1, pool.totalCount, "the preloaded instance is the one handed out");
            CollectionAssert.AreEqual(new[] { instance }, pool.spawned);
            Assert.AreSame(group.transform, instance.parent, "parented even though the group does not reparent");
            Assert.AreEqual("Spark001", instance.name.Replace("(Clone)", ""));
            Assert.IsTrue(group.IsSpawned(instance));
            Assert.IsTrue(instance.gameObject.activeSelf);
            PoolMessageRecorder recorder = instance.GetComponent<PoolMessageRecorder>();
            Assert.AreEqual(1, recorder.spawned);
            Assert.AreSame(group, recorder.lastGroup);
            Assert.AreSame(prefab, group.prefabs["Spark"]);
        }

        [Test]
        public void Despawning_PutsTheInstanceAway_AndASecondDespawnOnlyLogs()
        {
            PoolGroup group = m_Scope.Group("Effects");
            Transform prefab = m_Scope.Prefab("Spark");
            Transform instance = group.Spawn(prefab);
            PrefabInstancePool pool = group.GetPrefabPool(prefab);

            group.Despawn(instance);
            Assert.IsFalse(instance.gameObject.activeSelf);
            Assert.IsFalse(group.IsSpawned(instance));
            CollectionAssert.AreEqual(new[] { instance }, pool.despawned);
            Assert.AreEqual(1, instance.GetComponent<PoolMessageRecorder>().despawned);

            TestLog.Clear();
            group.Despawn(instance);
            Assert.AreEqual(1, TestLog.CountContaining("already been despawned", TestLog.Error));
            CollectionAssert.AreEqual(new[] { instance }, pool.despawned);
            CollectionAssert.IsEmpty(pool.spawned);

            GameObject stranger = new GameObject("Stranger");
            m_Scope.Track(stranger);
            group.Despawn(stranger.transform);
            Assert.AreEqual(1, TestLog.CountContaining("was not spawned by this group", TestLog.Error));
        }

        [Test]
        public void AReusedInstance_IsReactivatedWhereAsked_AndANewOneAtTheOriginTakesTheGroupsPlace()
        {
            PoolGroup group = m_Scope.Group("Effects");
            group.transform.position = new Vector3(5f, 6f, 7f);
            Transform prefab = m_Scope.Prefab("Spark");

            Transform first = group.Spawn(prefab);
            Assert.AreEqual(Vector3.zero, first.position, "the preloaded instance is reused where asked");
            Transform second = group.Spawn(prefab);
            Assert.AreEqual(new Vector3(5f, 6f, 7f), second.position, "a new instance at the origin sits on the group");
            group.Despawn(first);

            Transform again = group.Spawn(prefab, Vector3.zero, Quaternion.identity);
            Assert.AreSame(first, again);
            Assert.AreEqual(Vector3.zero, again.position, "a reused instance goes where it is asked");
            Assert.IsTrue(again.gameObject.activeSelf);
            Assert.AreEqual(2, again.GetComponent<PoolMessageRecorder>().spawned);
        }

        [Test]
        public void SpawningByName_UsesTheRegisteredPrefab_AndAnUnknownNameFails()
        {
            PoolGroup group = m_Scope.Group("Effects");
            Transform prefab = m_Scope.Prefab("Spark");
            group.CreatePrefabPool(new PrefabInstancePool(prefab));
            Transform instance = group.Spawn("Spark", new Vector3(1f, 0f, 0f), Quaternion.identity);
            Assert.AreSame(prefab, group.GetPrefab(instance));
            Assert.Throws<KeyNotFoundException>(() => group.Spawn("NoSuch"));
        }

        [Test]
        public void TheSpawnedListView_IsReadOnly_AndDespawnAllEmptiesIt()
        {
            PoolGroup group = m_Scope.Group("Effects");
            Transform prefab = m_Scope.Prefab("Spark");
            Transform a = group.Spawn(prefab);
            Transform b = group.Spawn(prefab);
            CollectionAssert.AreEqual(new[] { a, b }, new List<Transform>(group));
            IList<Transform> view = group;
            Assert.Throws<NotImplementedException>(() => view.Add(a));
            Assert.Throws<NotImplementedException>(() => view.RemoveAt(0));

            group.DespawnAll();
            Assert.AreEqual(0, group.Count);
            Assert.AreEqual(2, group.GetPrefabPool(prefab).despawned.Count);
        }

        [Test]
        public void ADelayedDespawn_WaitsItsTime_AndEndsSilentlyWhenTheInstanceWasPutAwayMeanwhile()
        {
            PoolGroup group = m_Scope.Group("Effects");
            Transform prefab = m_Scope.Prefab("Spark");
            Transform late = group.Spawn(prefab);
            Transform early = group.Spawn(prefab);

            group.Despawn(late, 0.5f);
            group.Despawn(early, 0.5f);
            group.Despawn(early);
            TestLog.Clear();
            TestFrames.Run(0.2f, 2);
            Assert.IsTrue(group.IsSpawned(late), "not before its time");
            TestFrames.Run(0.2f, 2);
            Assert.IsFalse(group.IsSpawned(late));
            Assert.AreEqual(0, TestLog.CountContaining("despawned", TestLog.Error), "the put-away instance is left alone");
        }

        [Test]
        public void ASceneItem_IsAdoptedByItsGroup_OrLogsWhenTheGroupIsMissing()
        {
            PoolGroup group = m_Scope.Group("Effects");
            Transform prefab = m_Scope.Prefab("Spark");
            group.CreatePrefabPool(new PrefabInstancePool(prefab));

            GameObject placed = new GameObject("Placed");
            m_Scope.Track(placed);
            ScenePoolItem item = placed.AddComponent<ScenePoolItem>();
            item.poolName = "Effects";
            item.prefabName = "Spark";
            GameObject orphan = new GameObject("Orphan");
            m_Scope.Track(orphan);
            ScenePoolItem lost = orphan.AddComponent<ScenePoolItem>();
            lost.poolName = "Nowhere";
            TestFrames.Run(0.02f);

            PrefabInstancePool pool = group.GetPrefabPool(prefab);
            CollectionAssert.Contains(pool.despawned, placed.transform);
            Assert.IsFalse(placed.activeSelf);
            Assert.AreSame(group.transform, placed.transform.parent);
            Assert.AreEqual(1, TestLog.CountContaining("Nowhere", TestLog.Error));
        }
    }
}
