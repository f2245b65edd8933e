using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class SceneWaterAnimatorTests : ClockFixture
    {
        [Test]
        public void TheWaveOffsets_MoveWithSpeedTimesScale_AUnitEveryTwentySeconds_WrappedIntoOne()
        {
            StartClock();
            GameObject water = NewObject("water");
            MeshRenderer renderer = water.AddComponent<MeshRenderer>();
            Material material = new Material(Shader.Find(WidgetFixture.TransparentShader));
            try
            {
                material.SetVector(SceneWaterAnimator.WaveSpeedProperty, new Vector4(4f, 2f, 1f, 0.5f));
                material.SetFloat(SceneWaterAnimator.WaveScaleProperty, 1f);
                renderer.sharedMaterial = material;
                water.AddComponent<SceneWaterAnimator>();

                for (int i = 0; i < 20; ++i)
                    RunFrame(0.3125f);

                // Over six seconds: the speed-1 offset is a twentieth of the
                // time; the speed-4 one went past 1 and wrapped.
                Vector4 o = material.GetVector(SceneWaterAnimator.WaveOffsetProperty);
                Assert.Greater(Time.time, 6.25f);
                Assert.AreEqual(Time.time / 20f, o.z, 1e-5f);
                Assert.AreEqual(4f * o.z - 1f, o.x, 1e-4f);
                Assert.AreEqual(2f * o.z, o.y, 1e-4f);
                Assert.AreEqual(0.5f * o.z, o.w, 1e-5f);
            }
            finally
            {
                Object.DestroyImmediate(material);
            }
        }

        [Test]
        public void WithoutARendererOrMaterial_NothingHappens()
        {
            StartClock();
            NewObject("bare").AddComponent<SceneWaterAnimator>();
            NewObject("plain").AddComponent<MeshRenderer>().gameObject.AddComponent<SceneWaterAnimator>();

            RunFrames(2);

            Assert.AreEqual(0, TestLog.CountContaining(string.Empty, TestLog.Error));
            Assert.AreEqual(0, TestLog.CountContaining(string.Empty, TestLog.Exception));
        }
    }
}
