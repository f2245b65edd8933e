using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Effects
{
    // Engine frames on the test clock at time scale 1, objects made by the
    // test destroyed after it, the shared effect root gone, and the quitting
    // flag put back for a test that quits.
    public abstract class EffectFixture
    {
        protected const float Frame = 0.02f;
        private readonly List<GameObject> m_Made = new List<GameObject>();

        [SetUp]
        public void BeginEffects()
        {
            TestFrames.Begin();
            Time.timeScale = 1f;
            TestLog.Clear();
        }

        [TearDown]
        public void EndEffects()
        {
            KxEffectBase.ForgetQuitting();
            for (int i = 0; i < m_Made.Count; i++)
                if (m_Made[i] != null)
                    Object.DestroyImmediate(m_Made[i]);
            m_Made.Clear();
            GameObject root = GameObject.Find(KxEffectBase.RootObjectName);
            while (root != null)
            {
                Object.DestroyImmediate(root);
                root = GameObject.Find(KxEffectBase.RootObjectName);
            }
            Time.timeScale = 1f;
            TestFrames.End();
        }

        protected GameObject NewObject(string name)
        {
            return Keep(new GameObject(name));
        }

        protected GameObject NewChild(GameObject parent, string name)
        {
            GameObject child = new GameObject(name);
            child.transform.parent = parent.transform;
            return child;
        }

        protected GameObject Keep(GameObject made)
        {
            if (made != null)
                m_Made.Add(made);
            return made;
        }
    }

    // Counts the speed rates its effect receives.
    public class RateProbe : KxEffectBase
    {
        public readonly List<float> rates = new List<float>();
        public readonly List<bool> spawned = new List<bool>();

        public override void ApplySpeedRate(float rate, bool includeSpawned)
        {
            rates.Add(rate);
            spawned.Add(includeSpawned);
        }
    }

    // Writes the order in which objects are switched off.
    public class DisableOrder : MonoBehaviour
    {
        public static readonly List<string> Names = new List<string>();

        public void OnDisable()
        {
            Names.Add(gameObject.name);
        }
    }
}
