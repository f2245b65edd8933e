using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Effects
{
    public class RelayListener : MonoBehaviour
    {
        public int before;
        public int after;

        public void BeforeDraw()
        {
            before++;
        }

        public void AfterDraw()
        {
            after++;
        }
    }

    [TestFixture]
    public class EffectPoolTests : EffectFixture
    {
        // An older particle chain that emits nothing of its own and whose
        // animator would destroy it once empty.
        private GameObject SparksPrefab()
        {
            GameObject prefab = NewObject("Sparks");
            prefab.AddComponent("EllipsoidParticleEmitter");
            ParticleAnimator animator = (ParticleAnimator)prefab.AddComponent("ParticleAnimator");
            animator.autodestruct = true;
            ParticleEmitter emitter = prefab.particleEmitter;
            emitter.emit = true;
            emitter.useWorldSpace = false;
            emitter.minEnergy = emitter.maxEnergy = 5f;
            emitter.minEmission = emitter.maxEmission = 10f;
            return prefab;
        }

        [Test]
        public void TwoBurstsInOneFrame_ComeFromOneInstance_AndStayWhereEmitted()
        {
            GameObject prefab = SparksPrefab();
            KxEffectPool pool = KxEffectPool.GetInstance();
            Assert.AreSame(KxEffectBase.GetRootObject(), pool.gameObject);

            pool.EmitAt(prefab, 3, new Vector3(10f, 0f, 0f));
            pool.EmitAt(prefab, 2, new Vector3(-10f, 0f, 0f));

            GameObject pooled = pool.GetPooledInstance(prefab);
            Assert.AreNotSame(prefab, pooled);
            Assert.AreSame(KxEffectBase.GetRootObject().transform, pooled.transform.parent);
            Assert.AreEqual(1, KxEffectBase.GetRootObject().transform.childCount);
            ParticleEmitter emitter = pooled.particleEmitter;
            Assert.IsFalse(emitter.emit, "emits only on request");
            Assert.IsTrue(emitter.useWorldSpace);
            Particle[] particles = emitter.particles;
            Assert.AreEqual(5, particles.Length);
            int right = 0;
            foreach (Particle p in particles)
                if (p.position.x > 5f)
                    right++;
            Assert.AreEqual(3, right, "the first burst stays at its own place");

            TestFrames.Run(Frame, 3);
            Assert.AreEqual(5, emitter.particleCount, "no emission of its own");
        }

        [Test]
        public void ADestroyedInstance_IsMadeAgain_AndNothingIsMadeWhileQuitting()
        {
            GameObject prefab = SparksPrefab();
            KxEffectPool pool = KxEffectPool.GetInstance();
            GameObject first = pool.GetPooledInstance(prefab);
            Object.DestroyImmediate(first);
            GameObject second = pool.GetPooledInstance(prefab);
            Assert.IsTrue(second != null);
            Assert.AreSame(second, pool.GetPooledInstance(prefab));

            GameObject other = NewObject("Other");
            prefab.AddComponent<KxEffectBase>().OnApplicationQuit();
            Assert.IsNull(pool.GetPooledInstance(other));
            Assert.IsNull(pool.GetAudioSource(TestAudio.NewTone(0.1f), 128, false, 1f, 1f));
            Assert.AreSame(second, pool.GetPooledInstance(prefab), "what exists is still handed out");
        }

        [Test]
        public void AParticleSystemInstance_HasItsEmissionOff_AndEmitsTheBurst()
        {
            GameObject prefab = NewObject("System");
            ParticleSystem system = prefab.AddComponent<ParticleSystem>();
            system.emissionRate = 50f;
            system.startLifetime = 10f;
            KxEffectPool pool = KxEffectPool.GetInstance();

            pool.EmitAt(prefab, 4, Vector3.zero);
            TestFrames.Run(Frame, 3);

            Assert.AreEqual(4, pool.GetPooledInstance(prefab).GetComponent<ParticleSystem>().particleCount);
        }

        [Test]
        public void SoundSources_AreSharedBySetting()
        {
            AudioClip clip = TestAudio.NewTone(0.1f);
            KxEffectPool pool = KxEffectPool.GetInstance();

            AudioSource loud = pool.GetAudioSource(clip, 128, false, 1f, 1f);
            AudioSource quiet = pool.GetAudioSource(clip, 128, false, 0.5f, 1f);
            AudioSource again = pool.GetAudioSource(clip, 128, false, 1f, 1f);

            Assert.AreNotSame(loud, quiet);
            Assert.AreSame(loud, again);
            Assert.AreEqual(0.5f, quiet.volume);
            Assert.AreSame(clip, quiet.clip);
            Assert.AreEqual(2, pool.GetComponents<AudioSource>().Length);
            Assert.AreNotSame(loud, pool.GetAudioSource(clip, 64, false, 1f, 1f), "another priority");
            Assert.AreNotSame(loud, pool.GetAudioSource(TestAudio.NewTone(0.1f), 128, false, 1f, 1f), "another clip");
        }

        [TestCase(true, false)]
        [TestCase(false, true)]
        public void PlayingAPlayingSound_RestartsItUnlessSkipped(bool skipIfPlaying, bool playingPastItsEnd)
        {
            // 0.1 s of tone: 4,410 frames of the mix.
            AudioClip clip = TestAudio.NewTone(0.1f);
            KxEffectPool pool = KxEffectPool.GetInstance();
            pool.PlaySound(false, clip, 128, false, 1f, 1f);
            AudioSource source = pool.GetAudioSource(clip, 128, false, 1f, 1f);
            Assert.Greater(TestAudio.MixPeak(3000), 0.1f);
            Assert.IsTrue(source.isPlaying);

            pool.PlaySound(skipIfPlaying, clip, 128, false, 1f, 1f);
            TestAudio.MixPeak(2500);

            Assert.AreEqual(playingPastItsEnd, source.isPlaying);
        }

        [Test]
        public void TheRelay_ForwardsTheCamerasDrawing_AndDropsDestroyedListeners()
        {
            GameObject eye = NewObject("Eye");
            eye.AddComponent<Camera>();
            RelayListener kept = NewObject("Kept").AddComponent<RelayListener>();
            RelayListener gone = NewObject("Gone").AddComponent<RelayListener>();
            KxCameraEventRelay.RegisterWithAllCameras(kept);
            KxCameraEventRelay.RegisterWithAllCameras(kept);
            KxCameraEventRelay.RegisterWithAllCameras(gone);
            KxCameraEventRelay relay = eye.GetComponent<KxCameraEventRelay>();
            Assert.IsNotNull(relay, "added on demand");
            Assert.AreEqual(2, relay.ListenerCount);

            relay.OnPreRender();
            relay.OnPostRender();
            Assert.AreEqual(1, kept.before);
            Assert.AreEqual(1, kept.after);

            Object.DestroyImmediate(gone.gameObject);
            relay.OnPostRender();
            Assert.AreEqual(2, relay.ListenerCount, "the after-draw event removes nothing");
            relay.OnPreRender();
            Assert.AreEqual(1, relay.ListenerCount);

            KxCameraEventRelay.UnregisterFromAllCameras(kept);
            relay.OnPreRender();
            Assert.AreEqual(2, kept.before);
            Assert.AreEqual(0, relay.ListenerCount);
        }

        [Test]
        public void ALink_ForwardsASpeedRateToTheDetachedEffect_OnlyForSpawnedRates()
        {
            GameObject parent = NewObject("Parent");
            GameObject detached = NewObject("Detached");
            RateProbe probe = NewChild(detached, "Inner").AddComponent<RateProbe>();
            KxLinkedEffect link = KxLinkedEffect.SetLinkedObject(parent, detached);
            Assert.AreSame(detached, link.linkedObject);

            link.ApplySpeedRate(3f, false);
            CollectionAssert.IsEmpty(probe.rates);

            KxEffectBase.ApplySpeedRateToChildren(parent, 2f);
            CollectionAssert.AreEqual(new[] { 2f }, probe.rates, "once per link");
        }

        [Test]
        public void SelfDestroy_EndsItsObjectAtTheEndOfTheFrame()
        {
            GameObject effect = NewObject("Effect");
            effect.AddComponent<KxSelfDestroy>();
            effect.SendMessage(KxSelfDestroy.DestroyMessage);
            Assert.IsTrue(effect != null, "not at once");
            TestFrames.Run(Frame);
            Assert.IsTrue(effect == null);
        }
    }
}
