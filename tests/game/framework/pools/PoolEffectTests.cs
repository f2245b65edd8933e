using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework.Pools
{
    // Sounds and particle effects spawned from a pool group: each plays on the
    // spawned copy and goes back to the pool once its watcher sees it end.
    [TestFixture]
    public class PoolEffectTests
    {
        private const float Frame = 0.1f;
        private PoolScope m_Scope;
        private PoolGroup m_Group;

        [SetUp]
        public void Begin()
        {
            m_Scope = new PoolScope();
            m_Group = m_Scope.Group("Effects");
            TestLog.Clear();
            TestFrames.Begin();
        }

        [TearDown]
        public void Finish()
        {
            TestFrames.End();
            PoolEffectHooks.Reset();
            m_Scope.Dispose();
        }

        private T Prefab<T>(string name) where T : Component
        {
            return m_Scope.Prefab(name).gameObject.AddComponent<T>();
        }

        private bool PutAway(Component effect)
        {
            PrefabInstancePool pool = m_Group.GetPrefabPool(m_Group.GetPrefab(effect.transform));
            return !m_Group.IsSpawned(effect.transform) && pool.despawned.Contains(effect.transform) &&
                   !effect.gameObject.activeSelf;
        }

        // An audio source on a prefab, silent itself; with a clip of the seconds, or none.
        private PooledAudioSource SoundPrefab(string name, float seconds)
        {
            AudioSource source = (AudioSource)m_Scope.Prefab(name).gameObject.AddComponent(typeof(AudioSource));
            source.playOnAwake = false;
            if (seconds > 0f)
                source.clip = TestAudio.NewTone(seconds);
            return new PooledAudioSource(source);
        }

        [Test]
        public void ASound_PlaysOnTheSpawnedCopy_AndGoesBackTheFrameAfterItStops()
        {
            PooledAudioSource prefab = SoundPrefab("Chime", 10f);
            GameObject holder = new GameObject("Holder");
            m_Scope.Track(holder);

            PooledAudioSource sound = (PooledAudioSource)m_Group.Spawn(prefab, new Vector3(1f, 2f, 3f),
                                                                       Quaternion.identity, holder.transform);

            Assert.AreNotSame(prefab.source, sound.source, "the copy plays, not the prefab");
            Assert.IsFalse(prefab.isPlaying);
            Assert.IsTrue(sound.isPlaying);
            Assert.AreSame(holder.transform, sound.transform.parent);
            Assert.AreEqual(new Vector3(1f, 2f, 3f), sound.transform.position);
            TestFrames.Run(Frame, 5);
            Assert.IsTrue(m_Group.IsSpawned(sound.transform), "handed out while it plays");
            Assert.Greater(TestAudio.MixPeak(512), 0.1f, "heard in the mix");

            sound.source.Stop();
            TestFrames.Run(Frame);
            Assert.IsTrue(PutAway(sound.source));
            Assert.AreEqual(0f, TestAudio.MixPeak(512), "silent once put back");
            Assert.AreEqual(0, TestLog.CountContaining("Effects", TestLog.Error));
        }

        [Test]
        public void ASoundThatEndsAtOnce_IsStillHandedOutUntilTheNextFrame()
        {
            // No clip: it never starts.
            IPooledSound sound = m_Group.Spawn(SoundPrefab("Click", 0f), Vector3.zero, Quaternion.identity);

            Assert.IsFalse(sound.isPlaying);
            Assert.IsTrue(m_Group.IsSpawned(sound.transform));
            TestFrames.Run(Frame);
            Assert.IsTrue(PutAway(sound.transform));
        }

        [Test]
        public void ASpawnThePoolRefuses_StartsNoSound()
        {
            PooledAudioSource prefab = SoundPrefab("Chime", 10f);
            m_Group.CreatePrefabPool(new PrefabInstancePool(prefab.transform) { limitInstances = true, limitAmount = 1 });
            IPooledSound first = m_Group.Spawn(prefab, m_Group.transform);

            Assert.IsNull(m_Group.Spawn(prefab, m_Group.transform), "the pool is at its cap");
            Assert.IsTrue(first.isPlaying);
            Assert.AreEqual(1, m_Group.Count);
            first.transform.GetComponent<AudioSource>().Stop();
        }

        // A burst prefab: it emits nothing of its own; the test emits.
        private ParticleSystem BurstPrefab(float lifetime)
        {
            ParticleSystem prefab = Prefab<ParticleSystem>("Burst");
            prefab.emissionRate = 0f;
            prefab.startLifetime = lifetime;
            return prefab;
        }

        [Test]
        public void AParticleSystem_IsWatchedFromAQuarterSecondPastItsStartDelay_AndGoesBackOnceDead()
        {
            ParticleSystem prefab = BurstPrefab(0.45f);
            ParticleSystem system = m_Group.Spawn(prefab, Vector3.zero, Quaternion.identity);
            Assert.AreNotSame(prefab, system, "the copy plays, not the prefab");
            // Nothing alive at all: still handed out until the watcher first looks.
            system.Stop();
            system.Clear();
            TestFrames.Run(Frame, 2);
            Assert.IsTrue(m_Group.IsSpawned(system.transform), "not before its start delay and a quarter second");
            TestFrames.Run(Frame, 2);
            Assert.IsTrue(PutAway(system));

            ParticleSystem again = m_Group.Spawn(prefab, Vector3.zero, Quaternion.identity);
            again.Emit(3);
            TestFrames.Run(Frame, 4);
            Assert.AreEqual(3, again.particleCount);
            Assert.IsTrue(m_Group.IsSpawned(again.transform), "alive, so still handed out");
            TestFrames.Run(Frame, 2);
            Assert.IsTrue(PutAway(again), "its particles died");
        }

        [Test]
        public void AParticleSystemSwitchedOffWhileAlive_IsClearedAndLeftWhereItIs()
        {
            ParticleSystem system = m_Group.Spawn(BurstPrefab(10f), Vector3.zero, Quaternion.identity, null);
            system.Emit(5);
            TestFrames.Run(Frame, 4);

            system.gameObject.SetActive(false);
            TestFrames.Run(Frame, 3);

            Assert.AreEqual(0, system.particleCount, "cleared");
            Assert.IsTrue(m_Group.IsSpawned(system.transform), "not despawned by the watcher");
        }

        // An older particle chain on a prefab, itself not emitting: an ellipsoid
        // emitter of particles of the given life, an animator that would destroy
        // its object once empty, and a particle renderer.
        private PooledParticleEmitter EmitterPrefab(string name, float life)
        {
            return AddChain(m_Scope.Prefab(name).gameObject, life);
        }

        private static PooledParticleEmitter AddChain(GameObject prefab, float life)
        {
            prefab.AddComponent("EllipsoidParticleEmitter");
            ParticleAnimator animator = (ParticleAnimator)prefab.AddComponent("ParticleAnimator");
            animator.autodestruct = true;
            prefab.AddComponent("ParticleRenderer");
            ParticleEmitter emitter = prefab.particleEmitter;
            emitter.emit = false;
            emitter.minEnergy = emitter.maxEnergy = life;
            // The rate is held to what the settings' reserve can hold (rate x life).
            emitter.minEmission = emitter.maxEmission = 200f;
            return new PooledParticleEmitter(emitter);
        }

        [Test]
        public void AnEmitter_IsKeptColouredAndStarted_AndStoppedAndPutBackOnceEmpty()
        {
            PooledParticleEmitter prefab = EmitterPrefab("Sparks", 0.25f);
            Renderer prefabRenderer = (Renderer)prefab.emitter.GetComponent(typeof(ParticleRenderer));
            prefabRenderer.sharedMaterial = TestRenderers.NewMaterial(Color.white);
            Color before = prefabRenderer.sharedMaterial.GetColor("_SpecColor");
            Color colour = new Color(1f, 0.5f, 0.25f, 1f);

            PooledParticleEmitter spawned = (PooledParticleEmitter)m_Group.Spawn(prefab, Vector3.zero,
                                                                                 Quaternion.identity, "_SpecColor",
                                                                                 colour);

            Assert.AreNotSame(prefab.emitter, spawned.emitter, "the copy emits, not the prefab");
            Assert.IsTrue(spawned.emit);
            Assert.IsFalse(prefab.emit);
            Renderer renderer = (Renderer)spawned.emitter.GetComponent(typeof(ParticleRenderer));
            Assert.AreEqual(colour, renderer.material.GetColor("_SpecColor"));
            Assert.AreEqual(before, prefabRenderer.sharedMaterial.GetColor("_SpecColor"), "the prefab's material");
            TestFrames.Run(Frame, 4);
            Assert.Greater(spawned.particleCount, 0);
            Assert.IsTrue(m_Group.IsSpawned(spawned.transform));

            // The effect ends: once its particles die the pool takes it back,
            // where its animator would have destroyed it.
            spawned.emitter.emit = false;
            TestFrames.Run(Frame, 5);
            Assert.IsTrue(spawned.emitter != null, "destroyed by its animator");
            Assert.AreEqual(0, spawned.particleCount);
            Assert.IsTrue(PutAway(spawned.emitter));
        }

        [Test]
        public void AnAutodestructingChainOutsideThePool_DestroysItsObjectOnceEmpty()
        {
            // What the pool switches off on its copies.
            GameObject loose = new GameObject("Loose");
            m_Scope.Track(loose);
            PooledParticleEmitter chain = AddChain(loose, 0.25f);
            chain.emit = true;
            TestFrames.Run(Frame, 2);
            Assert.Greater(chain.particleCount, 0);
            chain.emit = false;
            TestFrames.Run(Frame, 5);
            Assert.IsTrue(loose == null);
        }

        [Test]
        public void AnEmitterPastTheLongestLife_WarnsEveryFrameUntilItEmpties()
        {
            m_Group.maxParticleDespawnTime = 0.25f;
            PooledParticleEmitter prefab = EmitterPrefab("Sparks", 10f);
            PooledParticleEmitter emitter = (PooledParticleEmitter)m_Group.Spawn(prefab, Vector3.zero,
                                                                                 Quaternion.identity);

            TestFrames.Run(Frame, 3);
            int early = TestLog.CountContaining("still alive", TestLog.Warning);
            TestFrames.Run(Frame, 3);
            int later = TestLog.CountContaining("still alive", TestLog.Warning);

            Assert.AreEqual(3, later - early, "one warning a frame");
            emitter.emitter.emit = false;
            emitter.emitter.particles = new Particle[0];
            TestFrames.Run(Frame, 2);
            Assert.IsTrue(PutAway(emitter.emitter));
            Assert.AreEqual(later, TestLog.CountContaining("still alive", TestLog.Warning));
        }

        // An instance whose sound or emitter the hook does not find is put
        // back at once instead of staying handed out with nothing to watch it.
        [TestCase("sound")]
        [TestCase("particle emitter")]
        public void AnInstanceWithoutItsEffect_IsPutBackAndNothingIsReturned(string kind)
        {
            PoolEffectHooks.Reset();
            object spawned;
            if (kind == "sound")
            {
                PooledAudioSource prefab = SoundPrefab("Chime", 1f);
                PoolEffectHooks.FindSound = instance => null;
                spawned = m_Group.Spawn(prefab, Vector3.zero, Quaternion.identity);
            }
            else
            {
                PooledParticleEmitter prefab = EmitterPrefab("Sparks", 1f);
                PoolEffectHooks.FindEmitter = instance => null;
                spawned = m_Group.Spawn(prefab, Vector3.zero, Quaternion.identity);
            }

            Assert.IsNull(spawned);
            Assert.AreEqual(0, m_Group.Count);
            Assert.AreEqual(1, TestLog.CountContaining("carries no " + kind, TestLog.Error));
        }
    }
}
