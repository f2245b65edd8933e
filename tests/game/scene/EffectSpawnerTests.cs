using NexilEngine;
using NUnit.Framework;

namespace GameTests.Scene
{
    [TestFixture]
    public class EffectSpawnerTests
    {
        private const string Spark = "Effects/Spark";
        private const string Glow = "Effects/Glow";
        private EffectScope m_Scope;

        [SetUp]
        public void Begin()
        {
            m_Scope = new EffectScope();
            m_Scope.Prefab(Spark, true);
            m_Scope.Prefab(Glow, true, "Inner");
        }

        [TearDown]
        public void End()
        {
            m_Scope.Dispose();
        }

        private static EffectSpawner Spawner
        {
            get { return EffectSpawner.Instance; }
        }

        private GameObject PlayAt(EffectParams effectParams)
        {
            return m_Scope.Keep(Spawner.PlayEffectAt(Spark, new Vector3(1f, 2f, 3f), new Vector3(0f, 90f, 0f),
                                                     effectParams, EffectSpawner.KeepLifetime));
        }

        [Test]
        public void Ids_CountFrom100001_AndAPresetIdIsKeptWithoutCounting()
        {
            EffectParams first = new EffectParams();
            EffectParams second = new EffectParams();
            EffectParams preset = new EffectParams();
            preset.id = 7;
            GameObject spawned = PlayAt(first);
            PlayAt(second);
            PlayAt(preset);
            int window = Spawner.PlayUIEffect(Glow, new EffectParams(), EffectSpawner.KeepLifetime, 0);
            m_Scope.Runner(window);

            Assert.AreEqual(new[] { 100001, 100002, 7, 100003 }, new[] { first.id, second.id, preset.id, window });
            Assert.AreEqual(new Vector3(1f, 2f, 3f), spawned.transform.position);
            Assert.AreSame(first, spawned.GetComponent<EffectAI>().effectParams,
                            "a world effect keeps the caller's object");
            Assert.AreSame(spawned.GetComponent<EffectAI>(), Spawner.GetRunner(100001));
        }

        [Test]
        public void NothingToPlay_StartsNothing_AndAnswersAsEachOperationDoes()
        {
            EffectParams missing = new EffectParams();
            Assert.AreEqual(-1, Spawner.PlayUIEffect("Effects/None", missing, EffectSpawner.KeepLifetime, 0));
            Assert.AreEqual(-1, missing.id, "fresh parameters stay unassigned");
            Assert.AreEqual(0, Spawner.PlayUIEffect("", new EffectParams(), EffectSpawner.KeepLifetime, 0));
            Assert.AreEqual(0, Spawner.PlayEffectOn(null, "", new EffectParams(), EffectSpawner.KeepLifetime, 0));
            Assert.IsNull(Spawner.PlayTouchUIEffect("Effects/None", new EffectParams(), EffectSpawner.KeepLifetime, 0));
            Assert.IsNull(Spawner.PlayEffectAt("", Vector3.zero, Vector3.zero, new EffectParams(), -1f));
            EffectParams pooled = new EffectParams();
            Assert.IsNull(Spawner.PlayEffectAt("Effects/None", Vector3.zero, Vector3.zero, pooled, -1f));
            Assert.AreEqual(-1, pooled.id);
            Assert.AreEqual(0, Spawner.RegisteredCount);
        }

        [Test]
        public void Destroy_StartsTheNextSpawnerAtTheFirstIdAgain()
        {
            PlayAt(new EffectParams());
            PlayAt(new EffectParams());
            EffectSpawner.Destroy();
            Assert.IsFalse(EffectSpawner.Exists);
            EffectParams next = new EffectParams();
            PlayAt(next);
            Assert.AreEqual(100001, next.id);
            Assert.AreEqual(1, Spawner.RegisteredCount);
        }

        [Test]
        public void Layers_WorldEffectsOnTheEffectLayerOrTheAlternate_WindowEffectsOnTheUILayer()
        {
            GameObject plain = PlayAt(new EffectParams());
            Spawner.useAlternateLayer = true;
            GameObject alternate = PlayAt(new EffectParams());
            GameObject window = m_Scope.Runner(Spawner.PlayUIEffect(Glow, new EffectParams(), -1f, 0));

            Assert.AreEqual(EffectScope.EffectLayer, plain.layer);
            Assert.AreEqual(EffectScope.AlternateLayer, alternate.layer);
            Assert.AreEqual(UIEffectAI.UILayer, window.layer);
            Assert.AreEqual(UIEffectAI.UILayer, window.transform.Find("Inner").gameObject.layer);
        }

        [Test]
        public void WindowEffects_TakeACopyOfTheParameters_AndTheirOwnRunnerKind()
        {
            GameObject parent = m_Scope.Keep(new GameObject("Parent"));
            parent.transform.position = new Vector3(100f, 0f, 0f);
            EffectParams effectParams = new EffectParams();
            effectParams.positionOffset = new Vector3(0f, 5f, 0f);
            int id = Spawner.PlayEffectOn(parent.transform, Glow, effectParams, 250f, 4);
            GameObject attached = m_Scope.Runner(id);
            effectParams.positionOffset = new Vector3(9f, 9f, 9f);

            UIEffectAI runner = attached.GetComponent<UIEffectAI>();
            Assert.AreNotSame(effectParams, runner.effectParams);
            Assert.AreEqual(new Vector3(0f, 5f, 0f), runner.effectParams.positionOffset);
            Assert.AreEqual(id, runner.effectParams.id);
            Assert.AreEqual(250f, runner.lifetime);
            Assert.AreEqual(4, runner.renderQueueOffset);
            Assert.AreSame(parent.transform, attached.transform.parent);
            Assert.AreEqual(new Vector3(0f, 5f, 0f), attached.transform.localPosition);

            int flying = Spawner.PlayFlyingUIEffect(Glow, new EffectParams(), -1f, 0, new Vector3(4f, 5f, 6f));
            Assert.AreEqual(new Vector3(4f, 5f, 6f),
                            m_Scope.Runner(flying).GetComponent<FlyingUIEffectAI>().targetPosition);
            GameObject touch = m_Scope.Keep(Spawner.PlayTouchUIEffect(Glow, new EffectParams(), -1f, 0));
            Assert.IsNotNull(touch.GetComponent<TouchUIEffectAI>());
            GameObject follow = m_Scope.Keep(Spawner.PlayFollowEffect(Spark, new EffectParams(), -1f));
            Assert.IsNotNull(follow.GetComponent<FollowEffectAI>());
        }

        [Test]
        public void StopEffect_DestroysAtOnceWithoutCallback_AndAnUnknownIdChangesNothing()
        {
            int called = 0;
            EffectParams effectParams = new EffectParams();
            effectParams.onFinished = delegate { called++; };
            GameObject spawned = PlayAt(effectParams);
            Spawner.StopEffect(12345);
            Assert.AreEqual(1, Spawner.RegisteredCount);

            Spawner.StopEffect(effectParams.id);
            Assert.IsTrue(spawned == null);
            Assert.AreEqual(0, called);
            Assert.AreEqual(0, Spawner.RegisteredCount);
        }

        private static int s_Pools;

        // A pool group goes at the end of its frame, so each test has its own.
        private static void WithPool(System.Action body)
        {
            string poolName = "EffectTestPool" + ++s_Pools;
            PoolGroup pool = ObjectPoolHelper.Instance.CreatePool(poolName);
            PoolGroup before = ObjectPoolHelper.Instance.CurrentPool;
            ObjectPoolHelper.Instance.SetCurrentPool(pool);
            try
            {
                ObjectPoolHelper.Instance.RegisterPrefab(pool, Spark, 1);
                body();
            }
            finally
            {
                ObjectPoolHelper.Instance.SetCurrentPool(before);
                ObjectPoolHelper.Instance.DestroyPool(poolName);
            }
        }

        [Test]
        public void APooledEffectThatEndedByItself_KeepsItsEntry_UntilStopEffectDestroysIt()
        {
            WithPool(delegate
            {
                EffectParams effectParams = new EffectParams();
                GameObject spawned = Spawner.PlayEffectAt(Spark, Vector3.zero, Vector3.zero, effectParams, 100f);
                ParticleSystem particles = spawned.GetComponent<ParticleSystem>();
                particles.Emit(2);
                m_Scope.Bench.Wait(0.5f);
                Assert.IsFalse(spawned.activeSelf, "back in the pool");
                Assert.AreEqual(0, particles.particleCount);
                Assert.IsFalse(particles.IsAlive(true), "cleared and stopped");
                Assert.AreEqual(1, Spawner.RegisteredCount);
                Spawner.StopEffect(effectParams.id);
                Assert.IsTrue(spawned == null);
                Assert.AreEqual(0, Spawner.RegisteredCount);
            });
        }

        // The pooled object of an ended effect serves the next one: stopping
        // the old id must not end the new effect.
        [Test]
        public void StopEffect_OfAnEndedEffectWhoseObjectWasReused_LeavesTheNewEffectRunning()
        {
            WithPool(delegate
            {
                EffectParams first = new EffectParams();
                GameObject spawned = Spawner.PlayEffectAt(Spark, Vector3.zero, Vector3.zero, first, 100f);
                m_Scope.Bench.Wait(0.5f);
                EffectParams second = new EffectParams();
                GameObject reused = Spawner.PlayEffectAt(Spark, Vector3.zero, Vector3.zero, second, -1f);
                Assert.AreSame(spawned, reused);
                Assert.AreEqual(1, reused.GetComponents<EffectAI>().Length, "the runner is reused, not added again");
                Assert.AreEqual(100f, reused.GetComponent<EffectAI>().lifetime, "-1 keeps the runner's lifetime");

                Spawner.StopEffect(first.id);
                Assert.IsFalse(reused == null);
                Assert.IsTrue(reused.activeSelf);
                Assert.IsNull(Spawner.GetRunner(first.id));
                Spawner.StopEffect(second.id);
                Assert.IsTrue(reused == null);
            });
        }

        [Test]
        public void AnIdStillRegistered_IsTakenOverByTheNewEffect()
        {
            EffectParams first = new EffectParams();
            GameObject old = PlayAt(first);
            EffectParams again = new EffectParams();
            again.id = first.id;
            GameObject replacement = PlayAt(again);
            Spawner.StopEffect(first.id);
            Assert.IsTrue(replacement == null, "the id stops the newest effect");
            Assert.IsFalse(old == null);
        }
    }
}
