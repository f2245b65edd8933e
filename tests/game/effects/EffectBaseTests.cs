using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Effects
{
    // A spawning component of one prefab reference, as texture collection sees it.
    public class SpawnsPrefab : MonoBehaviour, IKxPrefabSource
    {
        public GameObject prefab;
        public bool warns = true;
        public int kind;
        public bool stopped;

        public int PrefabSourceKind { get { return kind; } }
        public bool WarnOnPrefabLoop { get { return warns; } }
        public int PrefabCount { get { return 1; } }
        public GameObject GetPrefab(int index) { return prefab; }
        public void ClearPrefab(int index) { prefab = null; }
        public void StopSpawning() { stopped = true; }
    }

    [TestFixture]
    public class EffectBaseTests : EffectFixture
    {
        [Test]
        public void EngineTime_IsNeverZero()
        {
            // A reset time manager reads 0 until its next frame.
            TestFrames.End();
            Assert.AreEqual(0f, Time.time);
            Assert.AreEqual(0.000001f, KxEffectBase.GetEngineTime());
            Assert.AreEqual(0.000001f, KxEffectTimer.GetEngineTime());
            TestFrames.Begin();
            TestFrames.Run(Frame);
            Assert.AreEqual(Time.time, KxEffectBase.GetEngineTime());
            Assert.AreEqual(Time.deltaTime, KxEffectBase.GetDeltaTime());
        }

        [Test]
        public void AfterQuitting_NothingIsCreated_ButDestructionStillWorks()
        {
            GameObject host = NewObject("Host");
            KxEffectBase effect = host.AddComponent<KxEffectBase>();
            GameObject prefab = NewObject("Prefab");
            GameObject root = KxEffectBase.GetRootObject();
            Assert.IsNotNull(root);

            effect.OnApplicationQuit();

            Assert.IsFalse(KxEffectBase.CanCreateObjects());
            Assert.IsNull(KxEffectBase.GetRootObject(), "even though a root exists");
            Assert.IsNull(effect.CreateChild(host, prefab));
            Assert.IsNull(effect.CreateGameObject("Made"));
            Assert.IsNull(effect.InstantiatePrefab(prefab, Vector3.one, Quaternion.identity));
            Assert.IsNull(KxEffectBase.CollectTexturesFrom(prefab, new List<GameObject>()));
            Assert.AreEqual(0, host.transform.childCount);
            Assert.IsNull(GameObject.Find("Made"));
            Assert.IsNull(GameObject.Find("Prefab(Clone)"));

            NewChild(host, "Child");
            KxEffectBase.DestroyChildren(host, true);
            Assert.AreEqual(0, host.transform.childCount);
        }

        [Test]
        public void TheRoot_IsFoundByName_MadeOnce_AndMadeAgainOnceDestroyed()
        {
            GameObject existing = NewObject(KxEffectBase.RootObjectName);
            Assert.AreSame(existing, KxEffectBase.GetRootObject());
            Assert.AreSame(existing, KxEffectBase.GetRootObject());

            Object.DestroyImmediate(existing);
            GameObject made = KxEffectBase.GetRootObject();
            Assert.IsTrue(made != null);
            Assert.AreEqual(KxEffectBase.RootObjectName, made.name);
            Assert.AreSame(made, GameObject.Find(KxEffectBase.RootObjectName));
        }

        [Test]
        public void SetActiveRecursively_SwitchesTheDeepestChildrenFirst_AndTheObjectLast()
        {
            GameObject top = NewObject("Top");
            GameObject a = NewChild(top, "A");
            GameObject a1 = NewChild(a, "A1");
            NewChild(top, "B");
            foreach (GameObject go in new[] { top, a, a1, top.transform.GetChild(1).gameObject })
                go.AddComponent<DisableOrder>();
            DisableOrder.Names.Clear();

            KxEffectBase.SetActiveRecursively(top, false);

            // Each object's own switch is what OnDisable reports; a child
            // already off does not report again when its parent goes.
            CollectionAssert.AreEqual(new[] { "B", "A1", "A", "Top" }, DisableOrder.Names);
            Assert.IsFalse(a1.activeSelf);
            Assert.IsFalse(KxEffectBase.IsActive(top));

            KxEffectBase.SetActiveRecursively(top, true);
            Assert.IsTrue(KxEffectBase.IsActive(a1));
        }

        [Test]
        public void AttachToParent_KeepsTheAuthoredLocalPose_OrElseTheWorldPose()
        {
            GameObject parent = NewObject("Parent");
            parent.transform.position = new Vector3(10f, 0f, 0f);
            parent.transform.rotation = Quaternion.Euler(0f, 90f, 0f);
            parent.transform.localScale = new Vector3(2f, 2f, 2f);
            KxEffectBase effect = parent.AddComponent<KxEffectBase>();

            Vector3 local = new Vector3(1f, 2f, 3f);
            Quaternion turn = Quaternion.Euler(10f, 0f, 0f);
            foreach (bool keep in new[] { true, false })
            {
                GameObject clone = Keep(new GameObject("Clone"));
                clone.transform.localPosition = local;
                clone.transform.localRotation = turn;
                clone.transform.localScale = new Vector3(0.5f, 1f, 1f);

                effect.AttachToParent(parent.transform, clone.transform, keep, null);

                Assert.AreSame(parent.transform, clone.transform.parent);
                Vector3 position = keep ? clone.transform.localPosition : clone.transform.position;
                Assert.AreEqual(0f, Vector3.Distance(local, position), 1e-4f, "keep " + keep);
                Quaternion rotation = keep ? clone.transform.localRotation : clone.transform.rotation;
                Assert.AreEqual(0f, Quaternion.Angle(turn, rotation), 0.01f, "keep " + keep);
            }
        }

        [Test]
        public void CreateChild_WithAReference_AddsTheReferencesWorldPose()
        {
            GameObject parent = NewObject("Parent");
            GameObject reference = NewObject("Reference");
            reference.transform.position = new Vector3(0f, 5f, 0f);
            GameObject prefab = NewObject("Prefab");
            prefab.transform.localPosition = new Vector3(1f, 0f, 0f);
            KxEffectBase effect = parent.AddComponent<KxEffectBase>();

            GameObject child = Keep(effect.CreateChild(parent, reference.transform, prefab));

            Assert.AreSame(parent.transform, child.transform.parent);
            Assert.AreEqual(new Vector3(1f, 5f, 0f), child.transform.localPosition);
        }

        [Test]
        public void CreatedObjects_AreKeptOnce_AndDestroyedWithTheComponent()
        {
            GameObject host = NewObject("Host");
            KxEffectBase effect = host.AddComponent<KxEffectBase>();
            Material copy = TestRenderers.NewMaterial(Color.white);
            GameObject helper = effect.CreateGameObject("Helper");
            effect.RegisterCreatedObject(copy);
            effect.RegisterCreatedObject(helper);
            effect.RegisterCreatedObject(helper);
            Assert.AreEqual(2, effect.CreatedObjectCount);

            Object.Destroy(effect);
            TestFrames.Run(Frame);

            Assert.IsTrue(copy == null);
            Assert.IsTrue(helper == null);
            Assert.IsTrue(host != null, "the host object stays");
        }

        [Test]
        public void AComponentWithNothingMade_IsDestroyedQuietly()
        {
            KxEffectBase effect = NewObject("Host").AddComponent<KxEffectBase>();
            Assert.DoesNotThrow(effect.OnDestroy);
            Assert.AreEqual(0, effect.CreatedObjectCount);
        }

        [Test]
        public void SetMeshColor_ColoursTheObjectsOwnMeshCopy_NotTheSharedMesh()
        {
            GameObject host = NewObject("Quad");
            KxEffectBase effect = host.AddComponent<KxEffectBase>();
            Assert.DoesNotThrow(delegate { effect.SetMeshColor(Color.red); }, "no mesh filter yet");

            Mesh shared = new Mesh();
            shared.vertices = new[] { Vector3.zero, Vector3.right, Vector3.up };
            shared.triangles = new[] { 0, 1, 2 };
            MeshFilter filter = host.AddComponent<MeshFilter>();
            filter.sharedMesh = shared;

            effect.SetMeshColor(Color.red);

            Color[] colours = filter.mesh.colors;
            Assert.AreEqual(3, colours.Length);
            foreach (Color c in colours)
                Assert.AreEqual(Color.red, c);
            Assert.AreNotSame(shared, filter.sharedMesh);
            Assert.AreEqual(0, shared.colors.Length, "the shared mesh keeps no colours");
            Object.DestroyImmediate(shared);
        }

        [Test]
        public void FindColorPropertyName_TriesTheEffectColoursInOrder()
        {
            Assert.IsNull(KxEffectBase.FindColorPropertyName(null));
            Material material = TestRenderers.NewMaterial(Color.white);
            Assert.AreEqual("_Color", KxEffectBase.FindColorPropertyName(material));
            Object.DestroyImmediate(material);
        }

        [Test]
        public void StopEmission_StopsEverySpawnerAndEmitterBelow_InactiveOnesIncluded()
        {
            GameObject top = NewObject("Effect");
            KxEffectBase effect = top.AddComponent<KxEffectBase>();
            GameObject sparks = NewChild(top, "Sparks");
            sparks.AddComponent("EllipsoidParticleEmitter");
            sparks.particleEmitter.emit = true;
            GameObject hidden = NewChild(top, "Hidden");
            SpawnsPrefab spawner = hidden.AddComponent<SpawnsPrefab>();
            hidden.SetActive(false);

            effect.StopEmission();

            Assert.IsTrue(spawner.stopped);
            Assert.IsFalse(sparks.particleEmitter.emit);
        }

        [Test]
        public void ASelfSpawningPrefab_WarnsOnce_LosesItsReference_AndKeepsTheTexturesFound()
        {
            GameObject prefab = NewObject("Loop");
            Material material = TestRenderers.NewMaterial(Color.white);
            Texture2D texture = new Texture2D(2, 2);
            material.mainTexture = texture;
            prefab.AddComponent<MeshRenderer>().sharedMaterials = new[] { material, null };
            SpawnsPrefab spawner = prefab.AddComponent<SpawnsPrefab>();
            spawner.prefab = prefab;

            Texture[] found = KxEffectBase.CollectTextures(prefab);

            CollectionAssert.AreEqual(new Texture[] { texture }, found);
            Assert.IsNull(spawner.prefab, "the loop is broken for good");
            Assert.AreEqual(1, TestLog.CountContaining(KxEffectBase.PrefabLoopWarning + "Loop > Loop", TestLog.Warning));
            Assert.AreEqual(0, KxEffectBase.CollectTextures(null).Length);
            Object.DestroyImmediate(material);
            Object.DestroyImmediate(texture);
        }

        [Test]
        public void TextureCollection_FollowsPrefabsThroughOtherEffects_DuplicatesKept()
        {
            Texture2D texture = new Texture2D(2, 2);
            Material material = TestRenderers.NewMaterial(Color.white);
            material.mainTexture = texture;
            GameObject leaf = NewObject("Leaf");
            leaf.AddComponent<MeshRenderer>().sharedMaterial = material;
            GameObject top = NewObject("Top");
            top.AddComponent<MeshRenderer>().sharedMaterial = material;
            // A quiet kind: its loop is skipped without a warning and kept.
            SpawnsPrefab quiet = top.AddComponent<SpawnsPrefab>();
            quiet.prefab = top;
            quiet.warns = false;
            quiet.kind = 2;
            NewChild(top, "Spawner").AddComponent<SpawnsPrefab>().prefab = leaf;

            Texture[] found = KxEffectBase.CollectTextures(top);

            Assert.AreEqual(2, found.Length);
            Assert.AreSame(quiet.prefab, top);
            Assert.AreEqual(0, TestLog.CountContaining(KxEffectBase.PrefabLoopWarning, TestLog.Warning));
            Object.DestroyImmediate(material);
            Object.DestroyImmediate(texture);
        }

        [Test]
        public void ApplySpeedRateToChildren_ReachesEveryEffect_InactiveOnesIncluded_AndRefusesBadRates()
        {
            GameObject top = NewObject("Top");
            RateProbe own = top.AddComponent<RateProbe>();
            GameObject hidden = NewChild(top, "Hidden");
            RateProbe below = hidden.AddComponent<RateProbe>();
            hidden.SetActive(false);

            KxEffectBase.ApplySpeedRateToChildren(top, 2f);
            KxEffectBase.ApplySpeedRateToChildren(top, -1f);
            KxEffectBase.ApplySpeedRateToChildren(top, float.NaN);

            CollectionAssert.AreEqual(new[] { 2f }, own.rates);
            CollectionAssert.AreEqual(new[] { 2f }, below.rates);
            CollectionAssert.AreEqual(new[] { true }, below.spawned);
            Assert.AreEqual(2, TestLog.CountContaining(KxSpeedRate.RefusedMessage, TestLog.Warning));
        }

        // duration, rate, scaled
        [TestCase(2f, 2f, 1f)]
        [TestCase(0f, 0f, 0f)]
        [TestCase(0f, 4f, 0f)]
        [TestCase(1f, 0f, float.PositiveInfinity)]
        public void ASpeedRate_DividesDurations_AndAZeroDurationStaysZero(float duration, float rate, float scaled)
        {
            Assert.AreEqual(scaled, KxSpeedRate.Duration(duration, rate));
            Assert.AreEqual(duration * rate, KxSpeedRate.Speed(duration, rate));
        }
    }
}
