using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // Scene objects made by a test and destroyed after it, with the engine's
    // log cleared before it.
    public abstract class SceneFixture
    {
        private readonly List<GameObject> m_Objects = new List<GameObject>();

        [SetUp]
        public void ClearTheLog()
        {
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
        }

        protected GameObject NewObject(string name)
        {
            return Keep(new GameObject(name));
        }

        protected GameObject NewChild(GameObject parent, string name)
        {
            GameObject child = NewObject(name);
            child.transform.parent = parent.transform;
            return child;
        }

        protected GameObject Keep(GameObject made)
        {
            m_Objects.Add(made);
            return made;
        }

        // A widget of the size on a new object at the position.
        protected SizedWidget NewWidget(GameObject parent, string name, Vector2 size, Vector3 position)
        {
            GameObject go = parent != null ? NewChild(parent, name) : NewObject(name);
            go.transform.localPosition = position;
            SizedWidget widget = go.AddComponent<SizedWidget>();
            widget.size = size;
            return widget;
        }
    }
}
