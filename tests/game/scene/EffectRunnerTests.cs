using NexilEngine;
using NUnit.Framework;

namespace GameTests.Scene
{
    [TestFixture]
    public class EffectRunnerTests
    {
        private const string Spark = "Effects/Spark";
        private const string Glow = "Effects/Glow";
        private EffectScope m_Scope;
        private GameObject m_Glow;

        [SetUp]
        public void Begin()
        {
            m_Scope = new EffectScope();
            m_Scope.Prefab(Spark, true);
            m_Glow = m_Scope.Prefab(Glow, true, "Inner", "Outer");
        }

        [TearDown]
        public void End()
        {
            m_Scope.Dispose();
        }

        private static EffectParams Counting(int[] calls)
        {
            EffectParams effectParams = new EffectParams();
            effectParams.onFinished = delegate { calls[0]++; };
            return effectParams;
        }

        [Test]
        public void Lifetime_EndsTheEffect100msAfterIt_AndNoneOrBelowNeverEnds()
        {
            float[] lifetimes = { 900f, 0f, -1f };
            int[][] calls = { new int[1], new int[1], new int[1] };
            for (int i = 0; i < lifetimes.Length; i++)
                m_Scope.Keep(EffectSpawner.Instance.PlayEffectAt(Spark, Vector3.zero, Vector3.zero, Counting(calls[i]),
                                                                 lifetimes[i]));
            m_Scope.Bench.Frames(31);
            Assert.AreEqual(0, calls[0][0], "0.97 s: the 900 ms effect still runs");
            m_Scope.Bench.Frames(2);
            Assert.AreEqual(1, calls[0][0], "1.03 s: it has ended");
            m_Scope.Bench.Wait(2f);
            Assert.AreEqual(new[] { 1, 0, 0 }, new[] { calls[0][0], calls[1][0], calls[2][0] });
        }

        [Test]
        public void Finish_CallsBackOnceBeforeTheParticlesAreClearedAndStopped()
        {
            int[] calls = new int[1];
            int[] heldAtCallback = { -1 };
            ParticleSystem particles = null;
            EffectParams effectParams = new EffectParams();
            effectParams.onFinished = delegate
            {
                calls[0]++;
                heldAtCallback[0] = particles.particleCount;
            };
            GameObject spawned = m_Scope.Keep(EffectSpawner.Instance.PlayEffectAt(Spark, Vector3.zero, Vector3.zero,
                                                                                   effectParams, 50f));
            particles = spawned.GetComponent<ParticleSystem>();
            particles.Emit(3);
            for (int frame = 0; frame < 20 && calls[0] == 0; frame++)
                m_Scope.Bench.Frame();
            Assert.AreEqual(1, calls[0]);
            Assert.AreEqual(3, heldAtCallback[0], "the requester hears while the particles are still there");
            Assert.IsFalse(spawned == null, "the object goes a little later");
            Assert.AreEqual(0, particles.particleCount);
            Assert.IsFalse(particles.IsAlive(true), "cleared and stopped");
            m_Scope.Bench.Wait(0.25f);
            Assert.AreEqual(1, calls[0]);
            Assert.IsTrue(spawned == null, "an object no pool holds is destroyed");
        }

        [Test]
        public void AnEffectSwitchedOffBeforeItsLifetime_DoesNotEndLater()
        {
            int[] calls = new int[1];
            GameObject spawned = m_Scope.Keep(EffectSpawner.Instance.PlayEffectAt(Spark, Vector3.zero, Vector3.zero,
                                                                                   Counting(calls), 200f));
            m_Scope.Bench.Frame();
            spawned.SetActive(false);
            spawned.SetActive(true);
            m_Scope.Bench.Wait(0.5f);
            Assert.AreEqual(0, calls[0]);
        }

        [Test]
        public void Follow_CopiesOnlyWhatItsFlagsSay_WithOffsetsInWorldAxes()
        {
            GameObject target = m_Scope.Keep(new GameObject("Target"));
            target.transform.position = new Vector3(10f, 0f, 0f);
            target.transform.rotation = Quaternion.Euler(0f, 90f, 0f);
            bool[,] flags = { { false, false }, { true, false }, { false, true }, { true, true } };
            GameObject[] effects = new GameObject[4];
            for (int i = 0; i < 4; i++)
            {
                EffectParams effectParams = new EffectParams();
                effectParams.followTarget = target;
                effectParams.followPosition = flags[i, 0];
                effectParams.followRotation = flags[i, 1];
                effectParams.positionOffset = new Vector3(0f, 2f, 0f);
                effectParams.rotationOffset = new Vector3(0f, 0f, 30f);
                effects[i] = m_Scope.Keep(EffectSpawner.Instance.PlayFollowEffect(Spark, effectParams, -1f));
            }
            m_Scope.Bench.Frame();
            for (int i = 0; i < 4; i++)
            {
                Vector3 expectedAt = flags[i, 0] ? new Vector3(10f, 2f, 0f) : Vector3.zero;
                Assert.AreEqual(expectedAt, effects[i].transform.position, "case " + i);
                Quaternion expectedTurn = flags[i, 1] ? Quaternion.Euler(0f, 90f, 30f) : Quaternion.identity;
                Assert.Less(Quaternion.Angle(expectedTurn, effects[i].transform.rotation), 0.01f, "case " + i);
            }
            Object.DestroyImmediate(target);
            m_Scope.Bench.Frame();
            Assert.AreEqual(new Vector3(10f, 2f, 0f), effects[3].transform.position, "stays where it was");
        }

        [Test]
        public void WindowEffect_OrdersEveryParticleSystemAfterTheWidgets_AndPlacesItselfByItsOffsets()
        {
            // Each particle system's renderer, a mesh renderer standing in for the particle one.
            foreach (ParticleSystem particles in m_Glow.GetComponentsInChildren<ParticleSystem>(true))
                TestRenderers.Add(particles.gameObject, Color.white);
            EffectParams effectParams = new EffectParams();
            effectParams.positionOffset = new Vector3(3f, 4f, 0f);
            effectParams.rotationOffset = new Vector3(0f, 0f, 90f);
            GameObject window = m_Scope.Runner(EffectSpawner.Instance.PlayUIEffect(Glow, effectParams, -1f, 5));
            foreach (ParticleSystem particles in window.GetComponentsInChildren<ParticleSystem>())
                Assert.AreEqual(3005, particles.renderer.material.renderQueue, particles.name);
            Assert.AreEqual(3, window.GetComponentsInChildren<ParticleSystem>().Length);
            Assert.AreNotEqual(3005, m_Glow.GetComponent<Renderer>().sharedMaterial.renderQueue,
                               "the prefab's material is left as it was");
            Assert.AreEqual(new Vector3(3f, 4f, 0f), window.transform.localPosition);
            Assert.Less(Quaternion.Angle(Quaternion.Euler(0f, 0f, 90f), window.transform.localRotation), 0.01f);
        }

        [Test]
        public void WindowEffect_KeptOnFinish_StaysWithItsParticlesPaused_ElseGoes()
        {
            int[] calls = new int[1];
            EffectParams kept = Counting(calls);
            kept.keepOnFinish = true;
            GameObject keptEffect = m_Scope.Runner(EffectSpawner.Instance.PlayUIEffect(Glow, kept, 50f, 0));
            GameObject goneEffect = m_Scope.Runner(EffectSpawner.Instance.PlayUIEffect(Glow, Counting(calls), 50f, 0));
            ParticleSystem[] frozen = keptEffect.GetComponentsInChildren<ParticleSystem>();
            foreach (ParticleSystem particles in frozen)
                particles.Emit(2);
            m_Scope.Bench.Wait(0.5f);

            Assert.AreEqual(2, calls[0]);
            Assert.IsFalse(keptEffect == null);
            Assert.IsTrue(keptEffect.activeSelf);
            Assert.IsTrue(goneEffect == null);
            // Frozen: alive, with the particles exactly as they were.
            Assert.AreEqual(3, frozen.Length);
            float[] before = Lifetimes(frozen);
            Assert.AreEqual(6, before.Length);
            m_Scope.Bench.Wait(0.5f);
            Assert.AreEqual(before, Lifetimes(frozen));
            foreach (ParticleSystem particles in frozen)
                Assert.IsTrue(particles.IsAlive(false), particles.name);
        }

        private static float[] Lifetimes(ParticleSystem[] systems)
        {
            System.Collections.Generic.List<float> lifetimes = new System.Collections.Generic.List<float>();
            foreach (ParticleSystem particles in systems)
            {
                ParticleSystem.Particle[] records = new ParticleSystem.Particle[particles.particleCount];
                particles.GetParticles(records);
                foreach (ParticleSystem.Particle record in records)
                    lifetimes.Add(record.lifetime);
            }
            return lifetimes.ToArray();
        }

        [Test]
        public void ParametersCopy_SharesTargetAndCallback_AndResetRestoresTheDefaults()
        {
            GameObject target = m_Scope.Keep(new GameObject("Target"));
            EffectParams source = new EffectParams();
            source.id = 9;
            source.followPosition = true;
            source.followRotation = true;
            source.followTarget = target;
            source.keepOnFinish = true;
            source.positionOffset = Vector3.one;
            source.rotationOffset = Vector3.up;
            source.onFinished = delegate { };
            EffectParams copy = new EffectParams(source);
            Assert.AreEqual(new object[] { 9, true, true, target, true, Vector3.one, Vector3.up, source.onFinished },
                            new object[] { copy.id, copy.followPosition, copy.followRotation, copy.followTarget,
                                           copy.keepOnFinish, copy.positionOffset, copy.rotationOffset,
                                           copy.onFinished });
            source.Reset();
            Assert.AreEqual(new object[] { -1, false, false, null, false, Vector3.zero, Vector3.zero, null },
                            new object[] { source.id, source.followPosition, source.followRotation,
                                           source.followTarget, source.keepOnFinish, source.positionOffset,
                                           source.rotationOffset, source.onFinished });
        }
    }
}
