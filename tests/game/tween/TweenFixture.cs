using System.Collections;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Tween
{
    // Tweens on game objects made for the test, driven by engine frames on the
    // test's clock. Every frame here is a quarter or an eighth of a second, so
    // that progress and delays add up exactly in floats.
    public abstract class TweenFixture
    {
        protected const float Quarter = 0.25f;
        protected const float Eighth = 0.125f;

        private readonly List<GameObject> m_Objects = new List<GameObject>();
        private MainBehaviourScope m_Main;

        [SetUp]
        public void StartTheClock()
        {
            TestFrames.Begin();
            Tweener.runningTweens.Clear();
            // Warnings and errors of the game's logging front reach the engine's log.
            m_Main = new MainBehaviourScope(true);
            TestLog.Clear();
        }

        [TearDown]
        public void DestroyTheObjects()
        {
            foreach (GameObject made in m_Objects)
            {
                if (made != null)
                    Object.DestroyImmediate(made);
            }
            m_Objects.Clear();
            m_Main.Dispose();
            Tweener.runningTweens.Clear();
            Time.timeScale = 1f;
            TestFrames.End();
        }

        protected GameObject NewObject(string name)
        {
            GameObject made = new GameObject(name);
            m_Objects.Add(made);
            return made;
        }

        protected GameObject NewChild(string name, GameObject parent)
        {
            GameObject child = NewObject(name);
            child.transform.parent = parent.transform;
            return child;
        }

        // A normalised table of the kind and method with the given items.
        protected static Hashtable Args(string kind, string method, params object[] items)
        {
            Hashtable table = Tweener.NormalizeArgs(Tweener.MakeArgs(items));
            table[Tweener.Key.Kind] = kind;
            if (method != null)
                table[Tweener.Key.Method] = method;
            return table;
        }

        // Launches the table on the object and returns the new component.
        protected static Tweener Launch(GameObject target, Hashtable table)
        {
            Tweener.Launch(target, table);
            Tweener[] tweens = target.GetComponents<Tweener>();
            return tweens[tweens.Length - 1];
        }

        // A value tween of numbers, linear unless the items say otherwise.
        protected Tweener LaunchNumber(GameObject target, float from, float to, params object[] items)
        {
            List<object> all = new List<object> { Tweener.Key.From, from, Tweener.Key.To, to };
            if (System.Array.IndexOf(items, Tweener.Key.Easing) < 0)
                all.AddRange(new object[] { Tweener.Key.Easing, Tweener.EaseKind.Linear });
            all.AddRange(items);
            return Launch(target, Args(Tweener.Kind.Value, Tweener.Method.Float, all.ToArray()));
        }

        protected static object Current(Tweener tween)
        {
            return tween.argTable[Tweener.Key.CurrentValue];
        }

        protected static int Logged(int type)
        {
            int found = 0;
            for (int i = 0; i < TestLog.Count(); i++)
            {
                if (TestLog.Type(i) == type)
                    found++;
            }
            return found;
        }
    }
}
