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
            PoolEffectStandIns.Install();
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

        [Test]
        public void ASound_PlaysOnTheSpawnedCopy_AndGoesBackTheFrameAfterItStops()
        {
            RecordingSound prefab = Prefab<RecordingSound>("Chime");
            GameObject holder = new GameObject("Holder");
            m_Scope.Track(holder);

            RecordingSound sound = (RecordingSound)m_Group.Spawn(prefab, new Vector3(1f, 2f, 3f), Quaternion.identity,
                                                                 holder.transform);

            Assert.AreNotSame(prefab, sound, "the copy plays, not the prefab");
            Assert.AreEqual(0, prefab.plays);
            Assert.AreEqual(1, sound.plays);
            Assert.AreSame(holder.transform, sound.transform.parent);
            Assert.AreEqual(new Vector3(1f, 2f, 3f), sound.transform.position);
            TestFrames.Run(Frame, 5);
            Assert.IsTrue(m_Group.IsSpawned(sound.transform), "handed out while it plays");

            sound.playing = false;
            TestFrames.Run(Frame);
            Assert.IsTrue(PutAway(sound));
            Assert.AreEqual(0, TestLog.CountContaining("Effects", TestLog.Error));
        }

        [Test]
        public void ASoundThatEndsAtOnce_IsStillHandedOutUntilTheNextFrame()
        {
            RecordingSound prefab = Prefab<RecordingSound>("Click");
            prefab.stopsAtOnce = true;

            IPooledSound sound = m_Group.Spawn(prefab, Vector3.zero, Quaternion.identity);

            Assert.IsTrue(m_Group.IsSpawned(sound.transform));
            TestFrames.Run(Frame);
            Assert.IsTrue(PutAway((Component)sound));
        }

        [Test]
        public void ASpawnThePoolRefuses_StartsNoSound()
        {
            RecordingSound prefab = Prefab<RecordingSound>("Chime");
            m_Group.CreatePrefabPool(new PrefabInstancePool(prefab.transform) { limitInstances = true, limitAmount = 1 });
            RecordingSound first = (RecordingSound)m_Group.Spawn(prefab, m_Group.transform);

            Assert.IsNull(m_Group.Spawn(prefab, m_Group.transform), "the pool is at its cap");
            Assert.AreEqual(1, first.plays);
            Assert.AreEqual(1, m_Group.Count);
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

        [Test]
        public void AnEmitter_IsKeptColouredAndStarted_AndStoppedAndPutBackOnceEmpty()
        {
            RecordingEmitter prefab = Prefab<RecordingEmitter>("Sparks");
            prefab.particles = 3;

            RecordingEmitter emitter = (RecordingEmitter)m_Group.Spawn(prefab, Vector3.zero, Quaternion.identity,
                                                                       "_TintColor", new Color(1f, 0.5f, 0.25f, 1f));

            CollectionAssert.AreEqual(new[] { "keep", "colour _TintColor 1,0.5,0.25,1", "emit True" }, emitter.calls);
            CollectionAssert.IsEmpty(prefab.calls);
            TestFrames.Run(Frame, 4);
            Assert.IsTrue(m_Group.IsSpawned(emitter.transform));

            emitter.particles = 0;
            TestFrames.Run(Frame);
            Assert.AreEqual("emit False", emitter.calls[emitter.calls.Count - 1]);
            Assert.IsTrue(PutAway(emitter));
        }

        [Test]
        public void AnEmitterPastTheLongestLife_WarnsEveryFrameUntilItEmpties()
        {
            m_Group.maxParticleDespawnTime = 0.25f;
            RecordingEmitter prefab = Prefab<RecordingEmitter>("Sparks");
            prefab.particles = 1;
            RecordingEmitter emitter = (RecordingEmitter)m_Group.Spawn(prefab, Vector3.zero, Quaternion.identity);
            CollectionAssert.AreEqual(new[] { "keep", "emit True" }, emitter.calls, "no colour asked");

            TestFrames.Run(Frame, 3);
            int early = TestLog.CountContaining("still alive", TestLog.Warning);
            TestFrames.Run(Frame, 3);
            int later = TestLog.CountContaining("still alive", TestLog.Warning);

            Assert.AreEqual(3, later - early, "one warning a frame");
            emitter.particles = 0;
            TestFrames.Run(Frame, 2);
            Assert.IsTrue(PutAway(emitter));
            Assert.AreEqual(later, TestLog.CountContaining("still alive", TestLog.Warning));
        }

        // Until the audio subsystem and the older particle components connect
        // theirs, an instance carries no effect: it is put back at once
        // instead of staying handed out with nothing to watch it.
        [TestCase("sound")]
        [TestCase("particle emitter")]
        public void AnInstanceWithoutItsEffect_IsPutBackAndNothingIsReturned(string kind)
        {
            PoolEffectHooks.Reset();
            object spawned;
            if (kind == "sound")
                spawned = m_Group.Spawn(Prefab<RecordingSound>("Chime"), Vector3.zero, Quaternion.identity);
            else
                spawned = m_Group.Spawn(Prefab<RecordingEmitter>("Sparks"), Vector3.zero, Quaternion.identity);

            Assert.IsNull(spawned);
            Assert.AreEqual(0, m_Group.Count);
            Assert.AreEqual(1, TestLog.CountContaining("carries no " + kind, TestLog.Error));
        }
    }
}
