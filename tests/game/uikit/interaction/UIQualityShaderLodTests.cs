using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIQualityShaderLodTests : ClockFixture
    {
        private int m_Lod;

        [SetUp]
        public void KeepTheLevelOfDetail()
        {
            m_Lod = TestQuality.ShaderMaximumLOD();
        }

        [TearDown]
        public void PutItBack()
        {
            TestQuality.Remove();
            Shader.globalMaximumLOD = m_Lod;
        }

        [Test]
        public void TheShadersLevelOfDetail_Is100PerQualityLevel_SetOnlyWhenTheLevelChanges()
        {
            Assert.IsTrue(TestQuality.SetLevel(0));
            NewObject("quality").AddComponent<UIQualityShaderLod>();
            RunFrames(1);
            Assert.AreEqual(100, TestQuality.ShaderMaximumLOD());

            Shader.globalMaximumLOD = 250;
            RunFrames(1);
            Assert.AreEqual(250, TestQuality.ShaderMaximumLOD(), "an unchanged level sets nothing");

            Assert.IsTrue(TestQuality.SetLevel(2));
            RunFrames(1);
            Assert.AreEqual(300, TestQuality.ShaderMaximumLOD());

            Assert.IsTrue(TestQuality.SetLevel(5));
            RunFrames(1);
            Assert.AreEqual(600, TestQuality.ShaderMaximumLOD());
        }
    }
}
