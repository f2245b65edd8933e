using NexilEngine;
using NUnit.Framework;

namespace GameTests.Effects
{
    [TestFixture]
    public class SpawnerTests : EffectFixture
    {
        private GameObject m_Prefab;

        [SetUp]
        public void MakePrefab()
        {
            m_Prefab = NewObject("Spark");
            m_Prefab.SetActive(false);
        }

        private KxPrefabSpawner Spawner(string name)
        {
            KxPrefabSpawner spawner = NewObject(name).AddComponent<KxPrefabSpawner>();
            spawner.prefab = m_Prefab;
            return spawner;
        }

        private static int Copies(Transform under)
        {
            int found = 0;
            for (int i = 0; i < under.childCount; i++)
                if (under.GetChild(i).name.StartsWith("Spark(Clone)" + KxPrefabSpawner.NameSeparator))
                    found++;
            return found;
        }

        [Test]
        public void AWholeCount_ComesInOneFrameAfterTheDelay_ThenTheSpawnerStops()
        {
            KxPrefabSpawner spawner = Spawner("Spawner");
            spawner.count = 3;
            spawner.delay = 1f;
            TestFrames.Run(0.25f, 4);
            Assert.AreEqual(0, Copies(spawner.transform), "before the delay");
            Assert.AreEqual(1, spawner.GetPlayState());

            // The delay ends within the next two frames: all three come together.
            TestFrames.Run(0.25f);
            int first = Copies(spawner.transform);
            Assert.IsTrue(first == 0 || first == 3, first + " copies");
            TestFrames.Run(0.25f);

            Assert.AreEqual(3, Copies(spawner.transform));
            Assert.IsFalse(spawner.enabled);
            Assert.AreEqual(0, spawner.GetPlayState());
            Assert.IsTrue(spawner.lastInstance.activeSelf, "copies are switched on");
            Assert.AreEqual("Spark(Clone)_3", spawner.lastInstance.name);
        }

        [Test]
        public void AnIntervalWithoutACount_SpawnsForever()
        {
            KxPrefabSpawner spawner = Spawner("Spawner");
            spawner.interval = 2f;
            // The copies come at once and then every 2 s (within a frame): three
            // in the first 6 s, and a fourth after them.
            TestFrames.Run(0.25f, 24);
            Assert.AreEqual(3, Copies(spawner.transform));
            TestFrames.Run(0.25f, 2);
            Assert.AreEqual(4, Copies(spawner.transform));
            Assert.IsTrue(spawner.enabled);
            Assert.AreEqual(1, spawner.GetPlayState());
        }

        [Test]
        public void NoIntervalNorCount_SpawnsOnceAfterTheDelay()
        {
            KxPrefabSpawner spawner = Spawner("Spawner");
            spawner.delay = 0.5f;
            TestFrames.Run(0.25f, 8);
            Assert.AreEqual(1, Copies(spawner.transform));
            Assert.IsFalse(spawner.enabled);
        }

        [Test]
        public void EachCopy_TurnsByTheRotationStepTimesItsNumber_AndCarriesItsLifetime()
        {
            KxPrefabSpawner spawner = Spawner("Spawner");
            spawner.rotationStep = new Vector3(0f, 30f, 0f);
            spawner.count = 4;
            spawner.interval = 0.5f;
            spawner.lifetime = 9f;
            spawner.positionOffset = new Vector3(0f, 1f, 0f);
            TestFrames.Run(0.25f, 12);

            Assert.AreEqual(4, Copies(spawner.transform));
            for (int i = 0; i < 4; i++)
            {
                Transform copy = spawner.transform.GetChild(i);
                Assert.AreEqual(30f * (i + 1), copy.localEulerAngles.y, 1e-3f, copy.name);
                Assert.AreEqual(1f, copy.position.y, 1e-5f);
                Assert.AreEqual(9f, copy.GetComponent<KxAutoDestruct>().lifetime);
            }
        }

        [Test]
        public void ASpeedRate_ShortensTheTiming_AndReachesTheCopies()
        {
            KxPrefabSpawner spawner = Spawner("Spawner");
            m_Prefab.AddComponent<RateProbe>();
            spawner.delay = 1f;
            spawner.interval = 2f;
            spawner.lifetime = 4f;
            spawner.ApplySpeedRate(2f, true);
            Assert.AreEqual(new[] { 0.5f, 1f, 2f, 2f },
                            new[] { spawner.delay, spawner.interval, spawner.lifetime, spawner.speedRate });
            spawner.SpawnNow();
            CollectionAssert.AreEqual(new[] { 2f }, spawner.lastInstance.GetComponent<RateProbe>().rates);
            Assert.AreEqual(0, spawner.spawnCount, "outside the count");
        }

        [Test]
        public void OnDestroy_SpawnsTheCountUnderTheRoot_ButNotWhenDeactivatedFirst_NorWhileQuitting()
        {
            KxPrefabSpawner spawner = Spawner("Dying");
            spawner.mode = SpawnMode.OnDestroy;
            spawner.count = 2;
            spawner.transform.position = new Vector3(3f, 0f, 0f);
            Assert.AreEqual(1, spawner.GetPlayState());
            TestFrames.Run(Frame);

            Object.DestroyImmediate(spawner.gameObject);

            Transform root = KxEffectBase.GetRootObject().transform;
            Assert.AreEqual(2, Copies(root));
            Assert.AreEqual(3f, root.GetChild(0).position.x, 1e-5f, "at the dying object's place");

            KxPrefabSpawner hidden = Spawner("Hidden");
            hidden.mode = SpawnMode.OnDestroy;
            TestFrames.Run(Frame);
            hidden.gameObject.SetActive(false);
            TestFrames.Run(Frame);
            Object.DestroyImmediate(hidden.gameObject);
            Assert.AreEqual(2, Copies(root));

            KxPrefabSpawner quitting = Spawner("Quitting");
            quitting.mode = SpawnMode.OnDestroy;
            TestFrames.Run(Frame);
            quitting.OnApplicationQuit();
            Object.DestroyImmediate(quitting.gameObject);
            Assert.AreEqual(2, Copies(root));
        }

        [Test]
        public void AMarkedObject_SpawnsNothingWhenDestroyed()
        {
            KxPrefabSpawner spawner = Spawner("Marked");
            spawner.mode = SpawnMode.OnDestroy;
            spawner.gameObject.AddComponent<KxSpawnSuppressor>();
            TestFrames.Run(Frame);
            Object.DestroyImmediate(spawner.gameObject);
            Assert.AreEqual(0, Copies(KxEffectBase.GetRootObject().transform));
        }

        [Test]
        public void TextureCollection_FollowsASpawnersPrefab_AndBreaksItsSelfLoop()
        {
            Texture2D texture = new Texture2D(2, 2);
            Material material = TestRenderers.NewMaterial(Color.white);
            material.mainTexture = texture;
            m_Prefab.AddComponent<MeshRenderer>().sharedMaterial = material;
            KxPrefabSpawner loop = m_Prefab.AddComponent<KxPrefabSpawner>();
            loop.prefab = m_Prefab;
            KxPrefabSpawner spawner = Spawner("Effect");

            CollectionAssert.AreEqual(new Texture[] { texture }, KxEffectBase.CollectTextures(spawner.gameObject));
            Assert.IsNull(loop.prefab);
            Assert.AreSame(m_Prefab, spawner.prefab);
            Assert.AreEqual(1, TestLog.CountContaining("Effect > Spark > Spark", TestLog.Warning));
            Object.DestroyImmediate(material);
            Object.DestroyImmediate(texture);
        }

        [Test]
        public void SetLayerRecursively_ReachesEveryChild()
        {
            GameObject top = NewObject("Top");
            GameObject deep = NewChild(NewChild(top, "Mid"), "Deep");
            KxPrefabSpawner.SetLayerRecursively(top, 5);
            KxPrefabSpawner.SetLayerRecursively(null, 5);
            Assert.AreEqual(5, deep.layer);
        }

        [Test]
        public void ABurst_EmitsThroughThePoolsOneInstance_AtItsOffset()
        {
            GameObject sparks = NewObject("Sparks");
            sparks.AddComponent("EllipsoidParticleEmitter");
            sparks.particleEmitter.minEnergy = sparks.particleEmitter.maxEnergy = 5f;
            KxParticleBurst burst = NewObject("Burst").AddComponent<KxParticleBurst>();
            burst.particlePrefab = sparks;
            burst.count = 2;
            burst.interval = 0.5f;
            burst.emitCount = 4;
            burst.offset = new Vector3(0f, 2f, 0f);
            burst.transform.position = new Vector3(5f, 0f, 0f);

            TestFrames.Run(0.25f, 4);

            GameObject shared = burst.GetInstance();
            Assert.AreSame(KxEffectPool.GetInstance().GetPooledInstance(sparks), shared);
            Assert.AreEqual(new Vector3(5f, 2f, 0f), shared.transform.position);
            Assert.AreEqual(8, shared.particleEmitter.particleCount);
            Assert.IsFalse(burst.enabled);
            Assert.AreEqual(0, burst.GetPlayState());
        }
    }
}
