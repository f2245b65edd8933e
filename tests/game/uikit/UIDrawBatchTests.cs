using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIDrawBatchTests : SceneFixture
    {
        private const string TransparentShader = "UIKit/Transparent Colored";
        private const string SharpnessProperty = "_ClipSharpness";

        private Material m_Base;

        [SetUp]
        public void MakeTheBaseMaterial()
        {
            Shader shader = Shader.Find(TransparentShader);
            Assert.IsNotNull(shader, "the toolkit's shaders are findable by name");
            m_Base = new Material(shader);
            m_Base.name = "Atlas";
            m_Base.mainTexture = new Texture2D(2, 2);
        }

        [TearDown]
        public void DropTheBaseMaterial()
        {
            Object.DestroyImmediate(m_Base.mainTexture);
            Object.DestroyImmediate(m_Base);
        }

        private UIDrawBatch NewBatch()
        {
            UIDrawBatch batch = NewObject("batch").AddComponent<UIDrawBatch>();
            batch.baseMaterial = m_Base;
            return batch;
        }

        // Buffers of the given counts: vertex i at (i, i mod 4, 0).
        private static void Fill(int vertices, int uvs, int colors, out UIList<Vector3> v, out UIList<Vector2> u,
                                 out UIList<Color32> c)
        {
            v = new UIList<Vector3>();
            u = new UIList<Vector2>();
            c = new UIList<Color32>();
            for (int i = 0; i < vertices; ++i)
                v.Add(new Vector3(i, i % 4, 0f));
            for (int i = 0; i < uvs; ++i)
                u.Add(new Vector2(0.5f, 0.25f));
            for (int i = 0; i < colors; ++i)
                c.Add(new Color32(10, 20, 30, 40));
        }

        private static void Upload(UIDrawBatch batch, int vertices)
        {
            UIList<Vector3> v;
            UIList<Vector2> u;
            UIList<Color32> c;
            Fill(vertices, vertices, vertices, out v, out u, out c);
            batch.SetGeometry(v, null, null, u, c);
        }

        private static Mesh FilterMesh(UIDrawBatch batch)
        {
            return batch.GetComponent<MeshFilter>().sharedMesh;
        }

        private static void Render(UIDrawBatch batch)
        {
            batch.SendMessage("OnWillRenderObject");
        }

        [TestCase(4, new[] { 0, 1, 2, 2, 3, 0 })]
        [TestCase(8, new[] { 0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4 })]
        public void SetGeometry_UploadsTheBuffersWithTwoTrianglesPerQuad(int vertices, int[] triangles)
        {
            UIDrawBatch batch = NewBatch();

            Upload(batch, vertices);

            Mesh mesh = FilterMesh(batch);
            Assert.AreEqual(triangles, mesh.triangles);
            Assert.AreEqual(vertices >> 1, batch.triangleCount);
            Assert.AreEqual(vertices, mesh.vertices.Length);
            Assert.AreEqual(new Vector3(vertices - 1, (vertices - 1) % 4, 0f), mesh.vertices[vertices - 1]);
            Assert.AreEqual(new Vector2(0.5f, 0.25f), mesh.uv[0]);
            Assert.AreEqual(new Color32(10, 20, 30, 40), mesh.colors32[vertices - 1]);
            Assert.AreEqual(0, mesh.normals.Length);
            Assert.AreEqual(new Vector3(0f, 0f, 0f), mesh.bounds.min);
            Assert.AreEqual(new Vector3(vertices - 1, 3f, 0f), mesh.bounds.max);
        }

        [Test]
        public void SetGeometry_TakesNormalsAndTangentsWhenGiven()
        {
            UIDrawBatch batch = NewBatch();
            UIList<Vector3> v;
            UIList<Vector2> u;
            UIList<Color32> c;
            Fill(4, 4, 4, out v, out u, out c);
            UIList<Vector3> normals = new UIList<Vector3>();
            UIList<Vector4> tangents = new UIList<Vector4>();
            for (int i = 0; i < 4; ++i)
            {
                normals.Add(new Vector3(0f, 0f, -1f));
                tangents.Add(new Vector4(1f, 0f, 0f, -1f));
            }

            batch.SetGeometry(v, normals, tangents, u, c);

            Mesh mesh = FilterMesh(batch);
            Assert.AreEqual(new Vector3(0f, 0f, -1f), mesh.normals[3]);
            Assert.AreEqual(new Vector4(1f, 0f, 0f, -1f), mesh.tangents[3]);
        }

        // Each row: vertex, uv and colour counts that are not whole quads
        // with one uv and one colour per vertex.
        [TestCase(6, 6, 6)]
        [TestCase(4, 4, 3)]
        [TestCase(4, 3, 4)]
        [TestCase(0, 0, 0)]
        public void SetGeometry_OfBuffersThatAreNotWholeQuads_EmptiesTheMeshAndLogsTheCount(int vertices, int uvs,
                                                                                              int colors)
        {
            UIDrawBatch batch = NewBatch();
            Upload(batch, 8);
            TestLog.Clear();
            UIList<Vector3> v;
            UIList<Vector2> u;
            UIList<Color32> c;
            Fill(vertices, uvs, colors, out v, out u, out c);

            batch.SetGeometry(v, null, null, u, c);

            Assert.AreEqual(1, TestLog.CountContaining(UIDrawBatch.MalformedBuffersError + vertices, TestLog.Error));
            Assert.AreEqual(0, FilterMesh(batch).vertexCount);
        }

        [Test]
        public void SetGeometry_Of65000Vertices_EmptiesTheMeshAndLogs_While64996Upload()
        {
            UIDrawBatch batch = NewBatch();

            Upload(batch, 64996);
            Assert.AreEqual(64996, FilterMesh(batch).vertexCount);
            Assert.AreEqual(0, TestLog.CountContaining("", TestLog.Error));

            Upload(batch, 65000);
            Assert.AreEqual(1, TestLog.CountContaining(UIDrawBatch.TooManyVerticesError + 65000, TestLog.Error));
            Assert.AreEqual(0, FilterMesh(batch).vertexCount);
        }

        [Test]
        public void SetGeometry_AlternatesBetweenTwoDynamicMeshesThatKeepTheirSize()
        {
            UIDrawBatch batch = NewBatch();

            Upload(batch, 8);
            Mesh first = FilterMesh(batch);
            Upload(batch, 8);
            Mesh second = FilterMesh(batch);
            Upload(batch, 8);
            Mesh third = FilterMesh(batch);

            Assert.AreEqual(UIDrawBatch.MeshBPrefix + "Atlas", first.name);
            Assert.AreEqual(UIDrawBatch.MeshAPrefix + "Atlas", second.name);
            Assert.AreSame(first, third);
            Assert.AreEqual(new[] { 0, 1, 2, 2, 3, 0, 4, 5, 6, 6, 7, 4 }, third.triangles);
            Assert.AreEqual(4, batch.triangleCount);
        }

        [Test]
        public void SetGeometry_OfAnotherSize_RebuildsTheIndicesOfTheReusedMesh()
        {
            UIDrawBatch batch = NewBatch();
            Upload(batch, 8);
            Upload(batch, 8);

            Upload(batch, 4);

            Assert.AreEqual(new[] { 0, 1, 2, 2, 3, 0 }, FilterMesh(batch).triangles);
            Upload(batch, 4);
            Assert.AreEqual(new[] { 0, 1, 2, 2, 3, 0 }, FilterMesh(batch).triangles);
            Assert.AreEqual(4, FilterMesh(batch).vertexCount);
        }

        [Test]
        public void TheFirstUpload_GivesTheRendererTheBatchsOwnCopyOfTheMaterial()
        {
            UIDrawBatch batch = NewBatch();
            batch.renderQueueOffset = 3;

            Upload(batch, 4);

            Material[] materials = batch.GetComponent<MeshRenderer>().sharedMaterials;
            Assert.AreEqual(1, materials.Length);
            Assert.AreNotSame(m_Base, materials[0]);
            Assert.AreEqual(TransparentShader, materials[0].shader.name);
            Assert.AreSame(m_Base.mainTexture, materials[0].mainTexture);
            Assert.AreSame(m_Base.mainTexture, batch.mainTexture);
            Assert.AreEqual(3003, materials[0].renderQueue);
        }

        [Test]
        public void RenderQueueOffset_ReachesTheBatchsMaterialAtOnce()
        {
            UIDrawBatch batch = NewBatch();
            Upload(batch, 4);

            batch.renderQueueOffset = 7;

            Assert.AreEqual(3007, batch.GetComponent<MeshRenderer>().sharedMaterial.renderQueue);
        }

        [Test]
        public void TheBatchsMaterial_IsMadeOnceAndTakesTheMainTextureItIsGiven()
        {
            UIDrawBatch batch = NewBatch();
            Upload(batch, 4);
            Material own = batch.GetComponent<MeshRenderer>().sharedMaterial;
            Material other = new Material(Shader.Find("UIKit/Premultiplied Colored"));
            Texture2D texture = new Texture2D(4, 4);
            try
            {
                batch.baseMaterial = other;
                batch.mainTexture = texture;
                Upload(batch, 4);

                Assert.AreSame(own, batch.GetComponent<MeshRenderer>().sharedMaterial);
                Assert.AreEqual(TransparentShader, own.shader.name);
                Assert.AreSame(texture, own.mainTexture);
            }
            finally
            {
                Object.DestroyImmediate(texture);
                Object.DestroyImmediate(other);
            }
        }

        // Each row: the clip mode, the base shader's name and the shader the
        // batch draws with.
        [TestCase(UIClipMode.ClipHard, TransparentShader, TransparentShader + " (HardClip)")]
        [TestCase(UIClipMode.ClipAlpha, TransparentShader, TransparentShader + " (HardClip)")]
        [TestCase(UIClipMode.ClipSoft, TransparentShader, TransparentShader + " (SoftClip)")]
        [TestCase(UIClipMode.ClipSoft, TransparentShader + " (HardClip)", TransparentShader + " (SoftClip)")]
        [TestCase(UIClipMode.ClipHard, "UIKit/Premultiplied Colored (SoftClip)", "UIKit/Premultiplied Colored (HardClip)")]
        public void Clipping_SwapsInTheVariantOfThePlainShaderBeforeTheNextRender(UIClipMode mode, string baseShader,
                                                                                 string drawn)
        {
            m_Base.shader = Shader.Find(baseShader);
            UIDrawBatch batch = NewBatch();
            Upload(batch, 4);

            batch.clipMode = mode;
            Assert.AreEqual(baseShader, batch.GetComponent<MeshRenderer>().sharedMaterial.shader.name);
            Render(batch);

            Assert.AreEqual(drawn, batch.GetComponent<MeshRenderer>().sharedMaterial.shader.name);
            Assert.IsTrue(batch.isClipped);
        }

        [Test]
        public void Rendering_WritesTheClipRectangleIntoTheMaterial()
        {
            UIDrawBatch batch = NewBatch();
            batch.clipMode = UIClipMode.ClipSoft;
            batch.clipRange = new Vector4(50f, -20f, 200f, 100f);
            batch.clipSoftness = new Vector2(0f, 10f);
            Upload(batch, 4);

            Render(batch);

            Material drawn = batch.GetComponent<MeshRenderer>().sharedMaterial;
            // The scale (1 / 200, 1 / 100) has no getter; the pixel tests see it.
            Assert.AreEqual(new Vector2(-0.25f, 0.2f), drawn.GetTextureOffset("_MainTex"));
            Assert.AreEqual(new Vector4(1000f, 10f, 0f, 0f), drawn.GetVector(SharpnessProperty));
        }

        [Test]
        public void AClipRectangleWithoutSize_IsNotWritten()
        {
            UIDrawBatch batch = NewBatch();
            batch.clipMode = UIClipMode.ClipHard;
            batch.clipRange = new Vector4(5f, 5f, 0f, 10f);
            Upload(batch, 4);

            Render(batch);

            Material drawn = batch.GetComponent<MeshRenderer>().sharedMaterial;
            Assert.AreEqual(new Vector2(0f, 0f), drawn.GetTextureOffset("_MainTex"));
            Assert.AreEqual(new Vector4(0f, 0f, 0f, 0f), drawn.GetVector(SharpnessProperty));
        }

        [Test]
        public void AShaderWithoutClippingVariants_DrawsUnclippedAndLogsOnce()
        {
            m_Base.shader = Shader.Find("Hidden/UIKit/Depth");
            UIDrawBatch batch = NewBatch();
            Upload(batch, 4);
            batch.clipMode = UIClipMode.ClipSoft;

            Render(batch);
            Render(batch);

            Assert.AreEqual(UIClipMode.ClipNone, batch.clipMode);
            Assert.IsFalse(batch.isClipped);
            Assert.AreEqual(1, TestLog.CountContaining("Hidden/UIKit/Depth" + UIDrawBatch.MissingClipShaderError + "ClipSoft",
                                                       TestLog.Error));
            Assert.AreEqual("Hidden/UIKit/Depth", batch.GetComponent<MeshRenderer>().sharedMaterial.shader.name);
        }

        [Test]
        public void TheDepthPass_DrawsFirstWithTheDepthOnlyShaderAndGoesAgainWhenSwitchedOff()
        {
            UIDrawBatch batch = NewBatch();
            Upload(batch, 4);
            Material own = batch.GetComponent<MeshRenderer>().sharedMaterial;

            batch.depthPass = true;
            Render(batch);

            Material[] materials = batch.GetComponent<MeshRenderer>().sharedMaterials;
            Assert.AreEqual(2, materials.Length);
            Assert.AreEqual(UIDrawBatch.DepthShaderName, materials[0].shader.name);
            Assert.AreSame(m_Base.mainTexture, materials[0].mainTexture);
            Assert.AreSame(own, materials[1]);

            Material depth = materials[0];
            batch.depthPass = false;
            Render(batch);
            TestFrames.Begin();
            try
            {
                TestFrames.Run(0.02f);
            }
            finally
            {
                TestFrames.End();
            }

            Assert.AreEqual(new[] { own }, batch.GetComponent<MeshRenderer>().sharedMaterials);
            Assert.IsTrue(depth == null, "the depth material is destroyed");
        }

        [Test]
        public void Destruction_ReleasesBothMeshesAndBothMaterials()
        {
            UIDrawBatch batch = NewBatch();
            batch.depthPass = true;
            Upload(batch, 4);
            Render(batch);
            Mesh first = FilterMesh(batch);
            Upload(batch, 4);
            Mesh second = FilterMesh(batch);
            Material[] materials = batch.GetComponent<MeshRenderer>().sharedMaterials;

            TestFrames.Begin();
            try
            {
                Object.Destroy(batch.gameObject);
                TestFrames.Run(0.02f, 2);
            }
            finally
            {
                TestFrames.End();
            }

            Assert.IsTrue(first == null && second == null, "both meshes are destroyed");
            Assert.IsTrue(materials[0] == null && materials[1] == null, "both materials are destroyed");
            Assert.IsTrue(m_Base != null, "the base material stays");
        }
    }
}
