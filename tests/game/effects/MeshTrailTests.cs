using NexilEngine;
using NUnit.Framework;

namespace GameTests.Effects
{
    [TestFixture]
    public class MeshTrailTests : EffectFixture
    {
        private const float Step = 0.0625f;

        private KxMeshTrail Trail(string name)
        {
            GameObject blade = NewObject(name);
            TestRenderers.Add(blade, Color.white);
            return blade.AddComponent<KxMeshTrail>();
        }

        // Frames that move the object along a zigzag, so every frame turns
        // and takes a sample.
        private static void Swing(KxMeshTrail trail, int frames, ref int step)
        {
            for (int i = 0; i < frames; i++, step++)
            {
                trail.transform.position = new Vector3(step * 0.5f, (step % 2) * 0.5f, 0f);
                TestFrames.Run(Step);
            }
        }

        [Test]
        public void WithFewerThanTwoSamples_TheRibbonIsEmpty()
        {
            KxMeshTrail trail = Trail("Blade");
            TestFrames.Run(Step, 3);
            Assert.IsNotNull(trail.TrailObject);
            Assert.AreEqual(0, trail.TrailMesh.vertexCount, "standing still takes one sample at most");
            Assert.AreSame(trail.GetComponent<Renderer>().sharedMaterial,
                           trail.TrailObject.GetComponent<Renderer>().sharedMaterial, "the material is shared");
        }

        [Test]
        public void BothEndsFadeOut_Linearly_OverTheirSegments()
        {
            KxMeshTrail trail = Trail("Blade");
            trail.lifetime = 10f;
            int step = 1;
            Swing(trail, 8, ref step);

            Color[] colours = trail.TrailMesh.colors;
            int pairs = colours.Length / 2;
            Assert.GreaterOrEqual(pairs, 6);
            Assert.AreEqual(0f, colours[0].a, "the oldest pair");
            Assert.AreEqual(0f, colours[colours.Length - 1].a, "the latest pair");
            // One segment in of two: half the sample's own alpha, not nothing.
            float ownAlpha = colours[4].a;
            Assert.Greater(ownAlpha, 0.9f);
            Assert.AreEqual(ownAlpha / 2f, colours[2].a, 0.02f);
            Assert.AreEqual(colours[2 * (pairs - 2)].a, colours[2 * (pairs - 2) + 1].a);
            Assert.AreEqual(6 * (pairs - 1), trail.TrailMesh.triangles.Length);
        }

        [Test]
        public void AnEmitDurationWithFadeOut_StampsTheLaterSamplesWithTheStopTime_AndAllExpireTogether()
        {
            KxMeshTrail trail = Trail("Blade");
            trail.emitDuration = 0.5f;
            trail.lifetime = 0.5f;
            int step = 1;
            Swing(trail, 10, ref step);
            Assert.AreNotEqual(0f, trail.stopTime, "the emission ran out and fades");
            Assert.IsTrue(trail.emitting, "it still follows the object while fading");
            Swing(trail, 12, ref step);
            Assert.IsFalse(trail.emitting);
            Assert.AreEqual(0, trail.SampleCount, "the fading samples expired with the stop time's");
            Assert.AreEqual(0, trail.TrailMesh.vertexCount);
        }

        [Test]
        public void ALifetimeOfZero_AgesSamplesFully_WithoutNaN()
        {
            KxMeshTrail trail = Trail("Blade");
            trail.lifetime = 0f;
            trail.startFadeSegments = 0;
            trail.endFadeSegments = 0;
            int step = 1;
            Assert.DoesNotThrow(delegate { Swing(trail, 4, ref step); });
            foreach (Color c in trail.TrailMesh.colors)
                Assert.IsFalse(float.IsNaN(c.a));
        }

        [Test]
        public void DestroyingTheTrail_HandsTheRibbonToAFadingEnd()
        {
            KxMeshTrail trail = Trail("Blade");
            trail.lifetime = 0.5f;
            int step = 1;
            Swing(trail, 4, ref step);
            GameObject ribbon = Keep(trail.TrailObject);
            Mesh mesh = trail.TrailMesh;

            Object.DestroyImmediate(trail.gameObject);

            KxAutoDestruct ending = ribbon.GetComponent<KxAutoDestruct>();
            Assert.IsNotNull(ending);
            Assert.AreEqual(0.25f, ending.fadeTime);
            Assert.IsTrue(ending.fadeMeshColors);
            TestFrames.Run(Step, 8);
            Assert.IsTrue(ribbon == null, "faded and gone");
            Assert.IsTrue(mesh == null, "its mesh with it");
        }

        [Test]
        public void WithoutAMaterial_TheTrailSwitchesItselfOff()
        {
            KxMeshTrail trail = NewObject("Bare").AddComponent<KxMeshTrail>();
            TestFrames.Run(Step);
            Assert.IsFalse(trail.enabled);
            Assert.IsNull(trail.TrailObject);
        }
    }
}
