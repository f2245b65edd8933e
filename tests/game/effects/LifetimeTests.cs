using NexilEngine;
using NUnit.Framework;

namespace GameTests.Effects
{
    [TestFixture]
    public class LifetimeTests : EffectFixture
    {
        // An effect object drawn with its own colour material, with an older
        // emitter that emits.
        private GameObject Effect(string name, out Renderer renderer)
        {
            GameObject effect = NewObject(name);
            renderer = TestRenderers.Add(effect, Color.white);
            effect.AddComponent("EllipsoidParticleEmitter");
            effect.particleEmitter.emit = true;
            return effect;
        }

        [Test]
        public void ALifetimeWithAFade_StopsTheEmitters_FadesLinearly_ThenDestroys()
        {
            Renderer renderer;
            GameObject effect = Effect("Effect", out renderer);
            KxAutoDestruct ending = KxAutoDestruct.Create(effect, 2f, 1f, true, false);
            Material shared = renderer.sharedMaterial;

            // The engine's Start in the first frame sets the clock again: the
            // lifetime ends 2 s after it, within a frame for the float clock.
            TestFrames.Run(0.25f, 7);
            Assert.IsFalse(ending.IsFading, "1.5 s after the start");
            Assert.IsTrue(effect.particleEmitter.emit);

            TestFrames.Run(0.25f, 3);
            Assert.IsTrue(ending.IsFading);
            Assert.IsFalse(effect.particleEmitter.emit, "emitters stop when the fade begins");
            float early = renderer.material.color.a;
            TestFrames.Run(0.25f, 2);
            float later = renderer.material.color.a;
            Assert.Less(later, early);
            Assert.AreEqual(0.5f, early - later, 0.02f, "a quarter second is a quarter of the alpha");
            Assert.AreEqual(1f, shared.color.a, "the shared material is never written");

            TestFrames.Run(0.25f, 4);
            Assert.IsTrue(effect == null);
        }

        [Test]
        public void WithoutAFade_TheObjectEndsAtItsLifetime()
        {
            GameObject effect = NewObject("Short");
            KxAutoDestruct ending = effect.AddComponent<KxAutoDestruct>();
            ending.lifetime = 0.5f;
            TestFrames.Run(0.25f, 2);
            Assert.IsTrue(effect != null);
            TestFrames.Run(0.25f, 2);
            Assert.IsTrue(effect == null);
        }

        [Test]
        public void CancelDestroy_StopsTheLifetime()
        {
            GameObject effect = NewObject("Kept");
            KxAutoDestruct ending = KxAutoDestruct.Create(effect, 0.5f, 0f, true, false);
            // After the engine's own Start, which would set the clock again.
            TestFrames.Run(Frame);
            ending.CancelDestroy();
            TestFrames.Run(0.25f, 4);
            Assert.IsTrue(effect != null);
        }

        // height, ends
        [TestCase(0.2f, true)]
        [TestCase(0.21f, false)]
        [TestCase(-3f, true)]
        public void BelowTheHeightLimit_TheObjectEndsInTheNextFixedStep(float height, bool ends)
        {
            GameObject effect = NewObject("Falling");
            effect.transform.position = new Vector3(0f, height, 0f);
            KxAutoDestruct ending = effect.AddComponent<KxAutoDestruct>();
            ending.lifetime = 100f;
            ending.checkMode = DestroyCheckMode.BelowHeight;
            TestFrames.Run(0.25f, 2);
            Assert.AreEqual(ends, effect == null);
        }

        [Test]
        public void AMaterialWithoutAnEffectColour_IsLeftAlone()
        {
            GameObject effect = NewObject("Plain");
            Material plain = new Material(TestRenderers.FindShader("Hidden/UIKit/Depth"));
            MeshRenderer renderer = effect.AddComponent<MeshRenderer>();
            renderer.sharedMaterial = plain;
            KxAutoDestruct ending = KxAutoDestruct.Create(effect, 0f, 1f, true, false);
            TestFrames.Run(0.25f, 2);
            Assert.IsTrue(ending.IsFading);
            Assert.AreSame(plain, renderer.sharedMaterial, "no copy was made");
            Object.DestroyImmediate(plain);
        }

        [Test]
        public void TheFadesMaterialCopy_IsDestroyedWithTheComponent()
        {
            Renderer renderer;
            GameObject effect = Effect("Effect", out renderer);
            KxAlphaFade fade = KxAlphaFade.Create(effect, 0f, 1f, 1f, 0.5f);
            Material copy = renderer.material;
            Assert.AreEqual(1, fade.CreatedObjectCount);

            Object.Destroy(fade);
            TestFrames.Run(Frame);
            Assert.IsTrue(copy == null);
        }

        [Test]
        public void AnAlphaFadeToZero_EndsDeactivated_AndToOneStaysActive()
        {
            Renderer renderer;
            GameObject gone = Effect("Gone", out renderer);
            GameObject child = NewChild(gone, "Child");
            KxAlphaFade.Create(gone, 0.25f, 0.5f, 1f, 0f);
            Renderer shown;
            GameObject stays = Effect("Stays", out shown);
            KxAlphaFade.Create(stays, 0.25f, 0.5f, 0f, 1f);
            Assert.AreEqual(0f, shown.material.color.a, "the start alpha at once");

            TestFrames.Run(0.25f, 2);
            Assert.IsTrue(gone.activeSelf, "fading");
            TestFrames.Run(0.25f, 3);

            Assert.IsFalse(gone.activeSelf);
            Assert.IsFalse(child.activeSelf);
            Assert.AreEqual(0f, renderer.material.color.a);
            Assert.IsTrue(stays.activeSelf);
            Assert.AreEqual(1f, shown.material.color.a);
        }

        [Test]
        public void AnAlphaFadeNeverStarted_KeepsItsAlpha()
        {
            Renderer renderer;
            GameObject effect = Effect("Idle", out renderer);
            effect.SetActive(false);
            KxAlphaFade fade = KxAlphaFade.Create(effect, 0f, 0.5f, 1f, 0f);
            fade.Update();
            fade.StopFade();
            fade.Update();
            Assert.AreEqual(1f, renderer.sharedMaterial.color.a);
            Assert.AreEqual(0, fade.CreatedObjectCount);
        }

        [Test]
        public void ADetachedEffect_FollowsItsParentFromTheRoot_AndFadesOnceTheParentIsGone()
        {
            GameObject parent = NewObject("Parent");
            parent.transform.position = new Vector3(1f, 0f, 0f);
            Renderer renderer;
            GameObject effect = Effect("Trail", out renderer);
            effect.transform.parent = parent.transform;
            effect.transform.localPosition = new Vector3(0f, 2f, 0f);
            KxDetachFromParent detach = effect.AddComponent<KxDetachFromParent>();
            detach.fadeTime = 0.5f;
            RateProbe probe = effect.AddComponent<RateProbe>();

            TestFrames.Run(0.25f);
            Assert.AreSame(KxEffectBase.GetRootObject().transform, effect.transform.parent);
            Assert.AreSame(parent, detach.ParentObject);
            parent.transform.position = new Vector3(5f, 0f, 0f);
            TestFrames.Run(0.25f);
            Assert.AreEqual(new Vector3(5f, 2f, 0f), effect.transform.position, "first offsets on the parent's pose");
            KxEffectBase.ApplySpeedRateToChildren(parent, 2f);
            CollectionAssert.AreEqual(new[] { 2f }, probe.rates, "through the link on the parent");
            Assert.AreEqual(0.25f, detach.fadeTime);

            parent.SetActive(false);
            TestFrames.Run(0.25f);
            Assert.IsTrue(detach.IsFading);
            Assert.IsFalse(effect.particleEmitter.emit);
            TestFrames.Run(0.25f, 3);
            Assert.IsTrue(effect == null);
            TestFrames.Run(Frame);
            Assert.IsTrue(parent.GetComponent<KxLinkedEffect>() == null, "the link goes with the effect");
        }

        [Test]
        public void ADetachWithoutAFadeTime_NeverEnds()
        {
            GameObject parent = NewObject("Parent");
            GameObject effect = NewChild(parent, "Effect");
            KxDetachFromParent detach = effect.AddComponent<KxDetachFromParent>();
            detach.Setup(false, true, 0f, true, false);
            Keep(effect);
            TestFrames.Run(0.25f, 8);
            Assert.IsTrue(detach.IsFading);
            Assert.IsTrue(effect != null);
        }
    }
}
