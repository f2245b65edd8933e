using System;
using System.Collections.Generic;
using NexilEngine;

namespace GameTests.Scene
{
    // One effect test's world: the window bench's frames and prefabs, a
    // fresh spawner, the effect layers named, and every effect object it made
    // gone at the end.
    internal sealed class EffectScope : IDisposable
    {
        public const int EffectLayer = 20;
        public const int AlternateLayer = 21;

        public readonly WindowBench Bench = new WindowBench();
        private readonly List<GameObject> m_Made = new List<GameObject>();

        public EffectScope()
        {
            EffectSpawner.Destroy();
            TestLayers.Register(EffectLayer, EffectSpawner.EffectLayerName);
            TestLayers.Register(AlternateLayer, EffectSpawner.AlternateLayerName);
        }

        // An effect prefab under the path; its root (and each named child)
        // carries a particle system when asked.
        public GameObject Prefab(string path, bool particles, params string[] children)
        {
            GameObject root = Bench.Build.Root(path.Substring(path.LastIndexOf('/') + 1));
            if (particles)
                AddParticles(root);
            foreach (string child in children)
                AddParticles(Bench.Build.Child(root, child, 0f, 0f));
            Bench.Register(path, root);
            return root;
        }

        // A system that emits nothing of its own: the test decides what it holds.
        private static void AddParticles(GameObject target)
        {
            ParticleSystem system = target.AddComponent<ParticleSystem>();
            system.emissionRate = 0f;
            system.startLifetime = 10f;
        }

        public GameObject Keep(GameObject made)
        {
            if (made != null)
                m_Made.Add(made);
            return made;
        }

        public GameObject Runner(int id)
        {
            EffectAI runner = EffectSpawner.Instance.GetRunner(id);
            return Keep(runner != null ? runner.gameObject : null);
        }

        public void Dispose()
        {
            foreach (GameObject made in m_Made)
                if (made != null)
                    NexilEngine.Object.DestroyImmediate(made);
            EffectSpawner.Destroy();
            Bench.Dispose();
        }
    }
}
