using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class GameUtilObjectTests
    {
        private MainBehaviourScope m_Main;
        private GameObject m_Root;

        [SetUp]
        public void WakeTheMainBehaviour()
        {
            m_Main = new MainBehaviourScope(true);
            m_Root = new GameObject("root");
        }

        [TearDown]
        public void DestroyIt()
        {
            if (m_Root != null)
                Object.DestroyImmediate(m_Root);
            m_Main.Dispose();
        }

        private GameObject Child(string name, GameObject parent)
        {
            GameObject child = new GameObject(name);
            child.transform.parent = parent.transform;
            return child;
        }

        [Test]
        public void SetLayerRecursively_SetsTheActiveTreeAndLeavesInactiveBranches()
        {
            GameObject active = Child("active", m_Root);
            GameObject grandchild = Child("grandchild", active);
            GameObject inactive = Child("inactive", m_Root);
            GameObject belowInactive = Child("below", inactive);
            inactive.SetActive(false);

            GameUtil.SetLayerRecursively(m_Root, 8);

            Assert.AreEqual(8, m_Root.layer);
            Assert.AreEqual(8, active.layer);
            Assert.AreEqual(8, grandchild.layer);
            Assert.AreEqual(0, inactive.layer);
            Assert.AreEqual(0, belowInactive.layer);
            GameUtil.SetLayerRecursively(null, 8);
        }

        [Test]
        public void SetActive_SwitchesALiveObjectAndIgnoresADestroyedOne()
        {
            GameObject child = Child("child", m_Root);
            GameUtil.SetActive(child, false);
            Assert.IsFalse(child.activeSelf);
            GameUtil.SetActive(child, true);
            Assert.IsTrue(child.activeSelf);

            Object.DestroyImmediate(child);
            Assert.DoesNotThrow(() => GameUtil.SetActive(child, false));
            Assert.DoesNotThrow(() => GameUtil.SetActive(null, true));
        }
    }
}
