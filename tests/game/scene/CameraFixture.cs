using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Scene
{
    // Cameras and objects made by a test, destroyed after it; engine frames
    // on the test clock at time scale 1; the shaker's and the camera
    // manager's statics put back.
    public abstract class CameraFixture
    {
        protected const float Frame = 0.02f;
        private readonly List<GameObject> m_Made = new List<GameObject>();

        [SetUp]
        public void BeginFrames()
        {
            TestFrames.Begin();
            Time.timeScale = 1f;
            CameraShaker.Instance = null;
            ResetSharedManager();
        }

        [TearDown]
        public void EndFrames()
        {
            ResetSharedManager();
            CameraShaker.Instance = null;
            for (int i = 0; i < m_Made.Count; i++)
            {
                if (m_Made[i] != null)
                    Object.DestroyImmediate(m_Made[i]);
            }
            m_Made.Clear();
            Time.timeScale = 1f;
            TestFrames.End();
        }

        private static void ResetSharedManager()
        {
            CameraManager shared = CameraManager.Existing;
            if (shared == null)
                return;
            CameraManager.Clear();
            shared.cameras.Clear();
            shared.cameraDatas.Clear();
            shared.mainCamera = null;
        }

        protected GameObject NewObject(string name, Vector3 position)
        {
            GameObject made = new GameObject(name);
            made.transform.position = position;
            m_Made.Add(made);
            return made;
        }

        protected Camera NewCamera(string name, Vector3 position)
        {
            return NewObject(name, position).AddComponent<Camera>();
        }

        protected CameraShaker NewShaker(Camera camera)
        {
            CameraShaker shaker = NewObject("Shaker", Vector3.zero).AddComponent<CameraShaker>();
            shaker.camera = camera;
            return shaker;
        }

        protected static void AssertNear(Vector3 expected, Vector3 actual, float tolerance, string what)
        {
            Assert.AreEqual(expected.x, actual.x, tolerance, what + " x");
            Assert.AreEqual(expected.y, actual.y, tolerance, what + " y");
            Assert.AreEqual(expected.z, actual.z, tolerance, what + " z");
        }

        // Frames until the condition holds; false after the limit.
        protected static bool RunUntil(System.Func<bool> condition, int limit)
        {
            for (int i = 0; i < limit; i++)
            {
                if (condition())
                    return true;
                TestFrames.Run(Frame);
            }
            return condition();
        }
    }
}
