using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class GameUtilObjectTests
    {
        private const string HeroPath = "Models/Hero";
        private const string WidePath = "Models/Wide";
        private const string BarePath = "Models/Bare";

        private MainBehaviourScope m_Main;
        private GameObject m_Root;
        private Texture2D m_Skin;
        private Texture2D m_Cloth;
        // The prefabs' own materials, which no copy may change.
        private Material[] m_PrefabMaterials;

        [SetUp]
        public void WakeTheMainBehaviour()
        {
            m_Main = new MainBehaviourScope(true);
            m_Root = new GameObject("root");
            TestLog.Clear();
        }

        [TearDown]
        public void DestroyIt()
        {
            if (m_Root != null)
                Object.DestroyImmediate(m_Root);
            ScreenHooks.Reset();
            TestPrefabs.Clear();
            m_Main.Dispose();
        }

        // "Models/Hero": a 1 x 2 x 1 box collider and a renderer of two
        // materials, its "Model" child's renderer showing the skin texture, a
        // "Weapon" child's renderer showing the cloth texture and an inactive
        // "Spare" child. "Models/Wide": a 4 x 1 x 1 box. "Models/Bare": no
        // collider, no renderer, no model child.
        private void RegisterModels()
        {
            m_Skin = new Texture2D(2, 2);
            m_Cloth = new Texture2D(2, 2);
            GameObject hero = TestPrefabs.New("Hero");
            hero.AddComponent<BoxCollider>().size = new Vector3(1f, 2f, 1f);
            MeshRenderer body = TestRenderers.Add(hero, Color.white, Color.white);
            body.sharedMaterials[0].mainTexture = m_Cloth;
            MeshRenderer skin = TestRenderers.Add(ChildOf(hero, "Model"), Color.white);
            skin.sharedMaterial.mainTexture = m_Skin;
            MeshRenderer weapon = TestRenderers.Add(ChildOf(hero, "Weapon"), Color.white);
            weapon.sharedMaterial.mainTexture = m_Cloth;
            ChildOf(hero, "Spare").SetActive(false);
            m_PrefabMaterials = new[] { body.sharedMaterials[0], body.sharedMaterials[1], skin.sharedMaterial,
                                        weapon.sharedMaterial };
            TestPrefabs.Register(HeroPath, hero);

            GameObject wide = TestPrefabs.New("Wide");
            wide.AddComponent<BoxCollider>().size = new Vector3(4f, 1f, 1f);
            TestPrefabs.Register(WidePath, wide);
            TestPrefabs.Register(BarePath, TestPrefabs.New("Bare"));
        }

        private static GameObject ChildOf(GameObject parent, string name)
        {
            GameObject child = new GameObject(name);
            child.transform.parent = parent.transform;
            return child;
        }

        private static string ShaderOf(Transform part, int slot)
        {
            return part.renderer.sharedMaterials[slot].shader.name;
        }

        private void AssertPrefabsUntouched()
        {
            foreach (Material material in m_PrefabMaterials)
                Assert.AreEqual(TestRenderers.ColorsShader, material.shader.name, "the prefab's materials stay");
        }

        private GameObject Child(string name, GameObject parent)
        {
            GameObject child = new GameObject(name);
            child.transform.parent = parent.transform;
            return child;
        }

        [Test]
        public void SetLayerRecursively_SetsTheActiveTreeAndLeavesInactiveBranches()
        {
            GameObject active = Child("active", m_Root);
            GameObject grandchild = Child("grandchild", active);
            GameObject inactive = Child("inactive", m_Root);
            GameObject belowInactive = Child("below", inactive);
            inactive.SetActive(false);

            GameUtil.SetLayerRecursively(m_Root, 8);

            Assert.AreEqual(8, m_Root.layer);
            Assert.AreEqual(8, active.layer);
            Assert.AreEqual(8, grandchild.layer);
            Assert.AreEqual(0, inactive.layer);
            Assert.AreEqual(0, belowInactive.layer);
            GameUtil.SetLayerRecursively(null, 8);
        }

        [Test]
        public void SetActive_SwitchesALiveObjectAndIgnoresADestroyedOne()
        {
            GameObject child = Child("child", m_Root);
            GameUtil.SetActive(child, false);
            Assert.IsFalse(child.activeSelf);
            GameUtil.SetActive(child, true);
            Assert.IsTrue(child.activeSelf);

            Object.DestroyImmediate(child);
            Assert.DoesNotThrow(() => GameUtil.SetActive(child, false));
            Assert.DoesNotThrow(() => GameUtil.SetActive(null, true));
        }

        [Test]
        public void AddChild_PlacesTheModelTurnsItsColliderOff_AndMovesOnlyTheModelChildToTheModelShader()
        {
            RegisterModels();
            TestRenderers.FindShader(GameUtil.ModelShaderName);
            // Under a grandparent the adapter asks whether the model is a unit
            // model: the moment it is adapted.
            GameObject holder = new GameObject("Holder");
            m_Root.transform.parent = holder.transform;
            List<int> adaptedOnLayer = new List<int>();
            ScreenHooks.IsUnitModel = delegate(GameObject adapted)
            {
                adaptedOnLayer.Add(adapted.layer);
                Transform child = adapted.transform.FindChild("Model");
                if (child != null)
                    adaptedOnLayer.Add(ShaderOf(child, 0) == GameUtil.ModelShaderName ? 1 : 0);
                return false;
            };
            m_Root.transform.position = new Vector3(5f, 0f, 0f);

            GameObject made = GameUtil.AddChild(9, m_Root, HeroPath, new Vector3(2f, 3f, 4f), false);

            Assert.AreSame(m_Root.transform, made.transform.parent);
            Assert.AreEqual(new Vector3(2f, 3f, 4f), made.transform.localScale);
            Assert.IsFalse(made.GetComponent<BoxCollider>().enabled, "the collider is off");
            Transform model = made.transform.FindChild("Model");
            Transform weapon = made.transform.FindChild("Weapon");
            Assert.AreEqual(9, made.layer);
            Assert.AreEqual(9, model.gameObject.layer);
            Assert.AreEqual(0, made.transform.FindChild("Spare").gameObject.layer, "an inactive child keeps its layer");
            Assert.AreEqual(GameUtil.ModelShaderName, ShaderOf(model, 0), "the model child's material");
            Assert.AreSame(m_Skin, model.renderer.sharedMaterial.mainTexture, "showing its texture");
            Assert.AreEqual(TestRenderers.ColorsShader, ShaderOf(made.transform, 0), "the others stay");
            Assert.AreEqual(TestRenderers.ColorsShader, ShaderOf(weapon, 0));
            CollectionAssert.AreEqual(new[] { 9, 1 }, adaptedOnLayer, "adapted once, after its layer and materials");
            AssertPrefabsUntouched();

            // A model without the child, a collider or a renderer is only placed.
            GameObject bare = GameUtil.AddChild(9, m_Root, BarePath, Vector3.one, false);
            Assert.AreSame(m_Root.transform, bare.transform.parent);
            Assert.AreEqual(9, bare.layer);
            CollectionAssert.AreEqual(new[] { 9, 1, 9 }, adaptedOnLayer, "every model is adapted");
            Assert.AreEqual(0, TestLog.Count(), "nothing to report");
            Assert.IsNotNull(bare.GetComponent<ScreenAdapter>(), "and marked");
            m_Root.transform.parent = null;
            Object.DestroyImmediate(holder);
        }

        [Test]
        public void AddChild_ForEveryRenderer_PutsAllTheirOwnMaterialsOnTheModelShader()
        {
            RegisterModels();
            TestRenderers.FindShader(GameUtil.ModelShaderName);
            GameObject made = GameUtil.AddChild(8, m_Root, HeroPath, Vector3.one, true);

            Renderer body = made.renderer;
            Assert.AreEqual(2, body.sharedMaterials.Length);
            Assert.AreEqual(GameUtil.ModelShaderName, ShaderOf(made.transform, 0));
            Assert.AreEqual(GameUtil.ModelShaderName, ShaderOf(made.transform, 1), "every material of a renderer");
            Assert.AreSame(m_Cloth, body.sharedMaterials[0].mainTexture, "keeping its values");
            Assert.AreEqual(GameUtil.ModelShaderName, ShaderOf(made.transform.FindChild("Weapon"), 0));
            Assert.AreEqual(GameUtil.ModelShaderName, ShaderOf(made.transform.FindChild("Model"), 0));
            AssertPrefabsUntouched();
        }

        [Test]
        public void LoadModel_FitsAModelOnTheFittedLayerByItsColliderBounds()
        {
            RegisterModels();
            // The parent's parent doubles the fit size and the parent's world scale. A copy parented
            // there keeps its world scale, so its local scale is 0.5 and its collider 1 x 2 high.
            GameObject parent = ChildOf(m_Root, "slot");
            m_Root.transform.localScale = new Vector3(2f, 2f, 2f);
            Vector3 angles = new Vector3(0f, 180f, 0f);
            object[][] cases =
            {
                // path, fit size, factors, expected local scale
                // 6 x 2 over the collider's 2: six times its local scale.
                new object[] { HeroPath, new Vector2(3f, 6f), Vector3.one, new Vector3(3f, 3f, 3f) },
                new object[] { HeroPath, new Vector2(3f, 6f), new Vector3(1f, 1f, 0.5f), new Vector3(3f, 3f, 0.5f) },
                // Wider than high: by the width, 4 x 2 over 4.
                new object[] { WidePath, new Vector2(4f, 100f), Vector3.one, new Vector3(1f, 1f, 1f) },
                new object[] { WidePath, new Vector2(2f, 100f), Vector3.one, new Vector3(0.5f, 0.5f, 0.5f) },
                // No collider: the scale it came with.
                new object[] { BarePath, new Vector2(3f, 6f), new Vector3(1f, 1f, 0.5f), new Vector3(0.5f, 0.5f, 0.5f) },
            };
            for (int i = 0; i < cases.Length; i++)
            {
                GameObject made = GameUtil.LoadModel(GameUtil.FittedModelLayer, parent, (string)cases[i][0],
                                                       new Vector3(1f, 2f, 3f), angles, (Vector2)cases[i][1],
                                                       (Vector3)cases[i][2], false);
                Vector3 scale = made.transform.localScale;
                Vector3 expected = (Vector3)cases[i][3];
                Assert.AreEqual(expected.x, scale.x, 1e-4f, "case " + i + " x");
                Assert.AreEqual(expected.y, scale.y, 1e-4f, "case " + i + " y");
                Assert.AreEqual(expected.z, scale.z, 1e-4f, "case " + i + " z");
                Assert.AreSame(parent.transform, made.transform.parent, "case " + i);
                Assert.AreEqual(new Vector3(1f, 2f, 3f), made.transform.localPosition, "case " + i);
                Assert.AreEqual(0f, Quaternion.Angle(Quaternion.Euler(angles), made.transform.rotation), 0.01f,
                                "case " + i + ": turned to the angles");
                Assert.AreEqual(GameUtil.FittedModelLayer, made.layer, "case " + i);
                BoxCollider box = made.GetComponent<BoxCollider>();
                Assert.IsTrue(box == null || !box.enabled, "case " + i + ": the collider is off");
            }
        }

        [Test]
        public void LoadModel_ScalesByTheFactorsOnOtherLayers_AndGivesEachRendererAModelMaterial()
        {
            RegisterModels();
            TestRenderers.FindShader(GameUtil.ModelShaderName);
            GameObject parent = ChildOf(m_Root, "slot");
            object[][] cases =
            {
                // factors, expected local scale
                new object[] { new Vector3(2f, 3f, 4f), new Vector3(2f, 3f, 4f) },
                new object[] { new Vector3(2f, 3f, 0.5f), new Vector3(2f, 3f, 0.5f) },
            };
            foreach (object[] c in cases)
            {
                GameObject made = GameUtil.LoadModel(9, parent, HeroPath, Vector3.zero, Vector3.zero,
                                                       new Vector2(100f, 100f), (Vector3)c[0], true);
                Assert.AreEqual((Vector3)c[1], made.transform.localScale, "factors " + c[0]);
                Assert.AreEqual(9, made.layer);
                Assert.IsFalse(made.GetComponent<BoxCollider>().enabled);
                Renderer body = made.renderer;
                Assert.AreEqual(GameUtil.ModelShaderName, ShaderOf(made.transform, 0), "a new model material");
                Assert.AreSame(m_Cloth, body.sharedMaterials[0].mainTexture, "with the old main texture");
                Assert.AreEqual(TestRenderers.ColorsShader, ShaderOf(made.transform, 1), "only the first slot");
                Transform model = made.transform.FindChild("Model");
                Assert.AreEqual(GameUtil.ModelShaderName, ShaderOf(model, 0));
                Assert.AreSame(m_Skin, model.renderer.sharedMaterial.mainTexture);
            }
            AssertPrefabsUntouched();

            // Only the model child, when not every renderer is asked for.
            GameObject one = GameUtil.LoadModel(9, parent, HeroPath, Vector3.zero, Vector3.zero, Vector2.one,
                                                  Vector3.one, false);
            Assert.AreEqual(TestRenderers.ColorsShader, ShaderOf(one.transform, 0));
            Assert.AreEqual(GameUtil.ModelShaderName, ShaderOf(one.transform.FindChild("Model"), 0));
        }

        [Test]
        public void LoadGameObjectAt_PlacesTheCopyAtThePositionTurnedToTheAngles()
        {
            RegisterModels();
            GameObject made = GameUtil.LoadGameObjectAt(HeroPath, new Vector3(1f, 2f, 3f), new Vector3(0f, 90f, 0f));
            try
            {
                Assert.AreEqual("Hero(Clone)", made.name);
                Assert.IsNull(made.transform.parent);
                Assert.AreEqual(new Vector3(1f, 2f, 3f), made.transform.position);
                Assert.AreEqual(0f, Quaternion.Angle(Quaternion.Euler(0f, 90f, 0f), made.transform.rotation), 0.01f);
                Assert.IsTrue(made.GetComponent<BoxCollider>().enabled, "nothing else changes");
            }
            finally
            {
                Object.DestroyImmediate(made);
            }
        }

        [Test]
        public void CreateLabel_PlacesALabelCopyUnderTheParentWithItsLinesAndDepth()
        {
            UITextWidget prefab = TestPrefabs.New<UITextWidget>("Label");
            prefab.depth = 9;
            TestPrefabs.Register(GameUtil.LabelPrefabPath, prefab.gameObject);

            UITextWidget deep = GameUtil.CreateLabel(m_Root, new Vector3(1f, 2f, 0f), new Vector3(20f, 20f, 1f),
                                                              300, 2, 7);
            UITextWidget plain = GameUtil.CreateLabel(m_Root, Vector3.zero, Vector3.one, 120, 0);

            Assert.AreSame(m_Root.transform, deep.transform.parent);
            Assert.AreEqual(new Vector3(1f, 2f, 0f), deep.transform.localPosition);
            Assert.AreEqual(new Vector3(20f, 20f, 1f), deep.transform.localScale);
            Assert.AreEqual(new[] { 300, 2, 7 }, new[] { deep.lineWidth, deep.maxLines, deep.depth });
            Assert.AreEqual(new[] { 120, 0, GameUtil.DefaultLabelDepth },
                            new[] { plain.lineWidth, plain.maxLines, plain.depth });
            Assert.AreEqual(9, prefab.depth, "the prefab itself is untouched");
        }

        [Test]
        public void CreateLabel_FromAPrefabWithoutALabel_GivesNull()
        {
            TestPrefabs.Register(GameUtil.LabelPrefabPath, TestPrefabs.New("NotALabel"));
            Assert.IsNull(GameUtil.CreateLabel(m_Root, Vector3.zero, Vector3.one, 100, 1));
        }
    }
}
