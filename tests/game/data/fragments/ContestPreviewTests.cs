using System;
using NUnit.Framework;

namespace GameTests.Data.Fragments
{
    // The contest preview's set-up sees its own scene as the current scene
    // object, and the one before comes back whatever the set-up does.
    [TestFixture]
    public class ContestPreviewTests
    {
        private sealed class PreviewScene : BaseScene, IContestPreviewScene
        {
            public int value = -1;
            public BaseScene currentDuringSetUp;
            public bool fail;

            public void SetUpPreview(int previewValue)
            {
                value = previewValue;
                currentDuringSetUp = GameMain.Instance.SceneObject;
                if (fail)
                    throw new InvalidOperationException("set-up failed");
            }
        }

        private MainBehaviourScope m_Main;
        private BaseScene m_Before;

        [SetUp]
        public void WakeTheMainBehaviour()
        {
            m_Main = new MainBehaviourScope(false);
            Assert.AreSame(m_Main.Main, GameMain.Instance);
            m_Before = m_Main.Main.SceneObject;
        }

        [TearDown]
        public void DestroyTheMainBehaviour()
        {
            FeatureManager503.CreateContestPreview = null;
            m_Main.Dispose();
        }

        [Test]
        public void Preview_SetsUpAsTheCurrentSceneObject_ThenPutsThePreviousBack()
        {
            PreviewScene scene = new PreviewScene();
            FeatureManager503.CreateContestPreview = () => scene;

            FeatureManager503.PreviewContest(7);

            Assert.AreEqual(7, scene.value);
            Assert.AreSame(scene, scene.currentDuringSetUp);
            Assert.AreSame(m_Before, m_Main.Main.SceneObject);
        }

        [Test]
        public void Preview_WhoseSetUpThrows_StillPutsThePreviousBack()
        {
            PreviewScene scene = new PreviewScene { fail = true };
            FeatureManager503.CreateContestPreview = () => scene;

            Assert.Throws<InvalidOperationException>(() => FeatureManager503.PreviewContest(3));
            Assert.AreSame(m_Before, m_Main.Main.SceneObject);
        }

        [Test]
        public void Preview_WithoutAPreviewScene_LeavesTheSceneObject()
        {
            FeatureManager503.PreviewContest(1);
            FeatureManager503.CreateContestPreview = () => new BaseScene();
            FeatureManager503.PreviewContest(2);

            Assert.AreSame(m_Before, m_Main.Main.SceneObject);
        }
    }
}
