using System.Collections.Generic;
using NexilEngine;

namespace GameTests.Framework.Pools
{
    // Counts the pool messages its object receives.
    public class PoolMessageRecorder : MonoBehaviour
    {
        public int spawned;
        public int despawned;
        public PoolGroup lastGroup;

        private void OnSpawned(PoolGroup group)
        {
            spawned++;
            lastGroup = group;
        }

        private void OnDespawned(PoolGroup group)
        {
            despawned++;
            lastGroup = group;
        }
    }

    // Pool groups and prefabs a test makes, all gone at its end.
    internal sealed class PoolScope
    {
        private readonly List<GameObject> m_Made = new List<GameObject>();

        public PoolGroup Group(string name)
        {
            PoolGroup group = PoolRegistry.Groups.Create(name);
            m_Made.Add(group.gameObject);
            return group;
        }

        // A group with switches set before it wakes.
        public PoolGroup InactiveGroup(string name, System.Action<PoolGroup> setUp)
        {
            GameObject owner = new GameObject(name + "Pool");
            owner.SetActive(false);
            PoolGroup group = owner.AddComponent<PoolGroup>();
            setUp(group);
            m_Made.Add(owner);
            owner.SetActive(true);
            return group;
        }

        public Transform Prefab(string name)
        {
            GameObject prefab = TestPrefabs.New(name);
            prefab.AddComponent<PoolMessageRecorder>();
            TestPrefabs.Register("Pooled/" + name, prefab);
            m_Made.Add(prefab);
            return prefab.transform;
        }

        public void Track(GameObject made)
        {
            m_Made.Add(made);
        }

        public void Dispose()
        {
            for (int i = m_Made.Count - 1; i >= 0; i--)
                if (m_Made[i] != null)
                    Object.DestroyImmediate(m_Made[i]);
            m_Made.Clear();
            TestPrefabs.Clear();
        }
    }
}
