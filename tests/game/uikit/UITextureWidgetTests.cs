using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UITextureWidgetTests : WidgetFixture
    {
        private UITextureWidget NewTextureWidget(GameObject parent, Texture texture, float w, float h)
        {
            GameObject go = NewChild(parent, "texture");
            go.layer = parent.layer;
            UITextureWidget widget = go.AddComponent<UITextureWidget>();
            widget.pivot = UIWidget.UIWidgetPivot.TopLeft;
            go.transform.localScale = new Vector3(w, h, 1f);
            if (texture != null)
                widget.mainTexture = texture;
            return widget;
        }

        [Test]
        public void AWidgetWithNothingGiven_BuildsItsPrivateMaterialWhenFirstAsked()
        {
            UITextureWidget widget = NewObject("bare").AddComponent<UITextureWidget>();
            Assert.IsFalse(widget.hasDynamicMaterial);

            Material made = widget.material;

            Assert.IsNotNull(made);
            Assert.IsTrue(widget.hasDynamicMaterial);
            Assert.AreSame(made, widget.material, "built once");
            Assert.AreEqual(UITextureWidget.DefaultShaderName, made.shader.name);
            Assert.AreSame(made.shader, widget.shader);
            Assert.IsNull(widget.mainTexture);
            Assert.IsFalse(widget.premultipliedAlpha);
        }

        [Test]
        public void ATextureGivenWithoutAMaterial_IsStoredAndPutOnThePrivateMaterial()
        {
            UITextureWidget widget = NewObject("texture").AddComponent<UITextureWidget>();

            widget.mainTexture = atlasTexture;

            Assert.AreSame(atlasTexture, widget.mainTexture);
            Assert.AreSame(atlasTexture, widget.material.mainTexture);
        }

        [Test]
        public void AnOutsideMaterial_IsUsedUnchanged_AndEndsThePrivateOne()
        {
            UITextureWidget widget = NewObject("texture").AddComponent<UITextureWidget>();
            widget.mainTexture = atlasTexture;
            Material own = widget.material;
            Texture2D other = KeepAsset(new Texture2D(4, 4));
            Material outside = NewMaterial("outside", TransparentShader, other);

            widget.material = outside;
            RunFrames(1);

            Assert.AreSame(outside, widget.material);
            Assert.AreSame(other, widget.mainTexture, "the outside material's texture");
            Assert.IsFalse(widget.hasDynamicMaterial);
            Assert.IsTrue(own == null, "the private material is destroyed");
            Assert.AreSame(other, outside.mainTexture);
        }

        // Each row: the shader set on the widget and whether its colours are
        // then premultiplied.
        [TestCase(TransparentShader, false)]
        [TestCase(PremultipliedShader, true)]
        public void TheShadersName_DecidesPremultiplying_AskedOnceAfterEachNewShader(string name, bool premultiplied)
        {
            UITextureWidget widget = NewObject("texture").AddComponent<UITextureWidget>();
            Shader other = Shader.Find(name == TransparentShader ? PremultipliedShader : TransparentShader);
            Assert.IsFalse(widget.premultipliedAlpha);

            widget.shader = Shader.Find(name);

            Assert.AreEqual(name, widget.material.shader.name);
            Assert.AreEqual(premultiplied, widget.premultipliedAlpha);
            widget.material.shader = other;
            Assert.AreEqual(premultiplied, widget.premultipliedAlpha, "the answer is kept");
        }

        [Test]
        public void APrivateMaterialRebuiltOnAPremultipliedShader_IsSeenAsPremultiplied()
        {
            UITextureWidget widget = NewObject("texture").AddComponent<UITextureWidget>();
            widget.shader = Shader.Find(PremultipliedShader);
            widget.material = NewMaterial("outside", TransparentShader, atlasTexture);
            Assert.IsFalse(widget.premultipliedAlpha);

            widget.material = null;
            Material rebuilt = widget.material;

            Assert.AreEqual(PremultipliedShader, rebuilt.shader.name);
            Assert.IsTrue(widget.premultipliedAlpha);
        }

        [Test]
        public void TheFill_IsOneQuadOverTheShownRectangle_InThePanelsAlpha()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            panel.alpha = 0.5f;
            UITextureWidget widget = NewTextureWidget(panel.gameObject, atlasTexture, 10f, 10f);
            widget.color = new Color(1f, 0.5f, 0f, 0.8f);
            widget.uvRect = new Rect(0.25f, 0.5f, 0.5f, 0.25f);
            RunFrames(1);

            Vector2[] uvs;
            Color32[] colors;
            Vector3[] vertices = Fill(widget, out uvs, out colors);

            CollectionAssert.AreEqual(new[] { new Vector3(1f, 0f, 0f), new Vector3(1f, -1f, 0f),
                                              new Vector3(0f, -1f, 0f), new Vector3(0f, 0f, 0f) },
                                      vertices);
            CollectionAssert.AreEqual(new[] { new Vector2(0.75f, 0.75f), new Vector2(0.75f, 0.5f),
                                              new Vector2(0.25f, 0.5f), new Vector2(0.25f, 0.75f) },
                                      uvs);
            Color32 expected = new Color(1f, 0.5f, 0f, 0.4f);
            CollectionAssert.AreEqual(new[] { expected, expected, expected, expected }, colors);
        }

        [Test]
        public void ThePremultipliedFill_CarriesTheAlphaInItsColour()
        {
            UITextureWidget widget = NewObject("texture").AddComponent<UITextureWidget>();
            widget.shader = Shader.Find(PremultipliedShader);
            widget.color = new Color(1f, 1f, 1f, 0.5f);

            Vector2[] uvs;
            Color32[] colors;
            Fill(widget, out uvs, out colors);

            Assert.AreEqual((Color32)UITools.PremultiplyAlpha(new Color(1f, 1f, 1f, 0.5f)), colors[0]);
            Assert.Less(colors[0].r, (byte)255);
        }

        [Test]
        public void TheSameShownRectangle_DoesNotRebuild_AndAnotherOneDoes()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            UITextureWidget widget = NewTextureWidget(panel.gameObject, atlasTexture, 10f, 10f);
            RunFrames(1);
            Mesh drawn = DrawnMesh(panel.drawCalls[0]);

            widget.uvRect = new Rect(0f, 0f, 1f, 1f);
            RunFrames(1);
            Assert.AreSame(drawn, DrawnMesh(panel.drawCalls[0]));

            widget.uvRect = new Rect(0f, 0f, 0.5f, 1f);
            RunFrames(1);
            Mesh rebuilt = DrawnMesh(panel.drawCalls[0]);
            Assert.AreNotSame(drawn, rebuilt);
            Assert.AreEqual(new Vector2(0.5f, 1f), rebuilt.uv[0]);
        }

        // Each row: the texture's size, the shown rectangle, and the scale
        // that snapping gives.
        [TestCase(256, 128, 0.5f, 0f, 0.5f, 1f, 128f, 128f)]
        [TestCase(256, 128, 0f, 0f, 1f, 1f, 256f, 128f)]
        [TestCase(64, 32, 0f, 0.5f, 0.3f, 0.5f, 19f, 16f)]
        public void SnapToPixels_SizesTheWidgetToTheShownTexels(int width, int height, float x, float y, float w,
                                                              float h, float scaleX, float scaleY)
        {
            UITextureWidget widget = NewObject("texture").AddComponent<UITextureWidget>();
            widget.mainTexture = KeepAsset(new Texture2D(width, height));
            widget.uvRect = new Rect(x, y, w, h);
            widget.transform.localScale = new Vector3(3f, 3f, 1f);

            widget.SnapToPixels();

            Assert.AreEqual(new Vector3(scaleX, scaleY, 1f), widget.transform.localScale);
        }

        [Test]
        public void AnOutsideMaterial_MovesTheQuadToItsOwnDrawCall()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            UITextureWidget widget = NewTextureWidget(panel.gameObject, atlasTexture, 10f, 10f);
            RunFrames(1);
            Material own = widget.material;
            Assert.AreSame(own, panel.drawCalls[0].baseMaterial);
            Material outside = NewMaterial("outside", TransparentShader, atlasTexture);

            widget.material = outside;
            RunFrames(2);

            Assert.AreEqual(1, panel.drawCalls.count, "the private material's draw call is gone");
            Assert.AreSame(outside, panel.drawCalls[0].baseMaterial);
            Assert.AreEqual(4, DrawnMesh(panel.drawCalls[0]).vertexCount);
        }

        [Test]
        public void TheWidgetsStart_JoinsThePanel_AndItsEndLeavesItAndDestroysThePrivateMaterial()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            UITextureWidget widget = NewTextureWidget(panel.gameObject, atlasTexture, 10f, 10f);
            RunFrames(1);
            Assert.AreSame(panel, widget.panel);
            Assert.IsTrue(widget.hasStarted);
            Material own = widget.material;

            Object.DestroyImmediate(widget.gameObject);
            RunFrames(1);

            Assert.AreEqual(0, panel.widgets.count);
            Assert.AreEqual(0, panel.drawCalls.count);
            Assert.IsTrue(own == null);
        }

        // Each row: whether the widget asks to fit the screen, and whether
        // the screen fitting gets it at its start.
        [TestCase(true, 1)]
        [TestCase(false, 0)]
        public void FitToScreen_HandsTheWidgetToTheScreenFittingAtItsStart(bool flag, int fitted)
        {
            List<UITextureWidget> handed = new List<UITextureWidget>();
            UIKitHooks.fitTextureToScreen = delegate(UITextureWidget w) { handed.Add(w); };
            UIWidgetPanel panel = NewPanel("panel", 0);
            UITextureWidget widget = NewTextureWidget(panel.gameObject, atlasTexture, 10f, 10f);
            widget.fitToScreen = flag;

            RunFrames(2);

            Assert.AreEqual(fitted, handed.Count);
            if (fitted > 0)
                Assert.AreSame(widget, handed[0]);
        }
    }
}
