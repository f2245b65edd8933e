using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIWidgetTests : WidgetFixture
    {
        private Material m_Quads;

        [SetUp]
        public void MakeTheQuadMaterial()
        {
            m_Quads = atlas.spriteMaterial;
        }

        // A quad widget of w x h pixels under the parent, pivot top-left.
        private QuadWidget NewQuad(GameObject parent, string name, float w, float h, Vector3 position)
        {
            GameObject go = parent != null ? NewChild(parent, name) : NewObject(name);
            go.layer = parent != null ? parent.layer : 0;
            QuadWidget quad = go.AddComponent<QuadWidget>();
            quad.quadMaterial = m_Quads;
            quad.pivot = UIWidget.UIWidgetPivot.TopLeft;
            go.transform.localPosition = position;
            go.transform.localScale = new Vector3(w, h, 1f);
            return quad;
        }

        private static UIDrawBatch OnlyDrawCall(UIWidgetPanel panel)
        {
            Assert.AreEqual(1, panel.drawCalls.count, "draw calls");
            return panel.drawCalls[0];
        }

        [Test]
        public void AStartedWidget_JoinsThePanelAboveIt_AndItsQuadReachesTheDrawCallInPanelSpace()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            panel.transform.position = new Vector3(100f, 50f, 0f);
            QuadWidget quad = NewQuad(panel.gameObject, "quad", 20f, 10f, new Vector3(5f, -5f, 0f));

            RunFrames(1);

            Assert.AreSame(panel, quad.panel);
            Assert.AreEqual(new[] { quad }, Copy(panel.widgets));
            Mesh mesh = DrawnMesh(OnlyDrawCall(panel));
            Assert.AreEqual(new[] { new Vector3(25f, -5f, 0f), new Vector3(25f, -15f, 0f), new Vector3(5f, -15f, 0f),
                                    new Vector3(5f, -5f, 0f) },
                            mesh.vertices);
            // The draw call keeps the panel's placement, so the panel-space quad lands on it.
            Assert.AreEqual(new Vector3(100f, 50f, 0f), OnlyDrawCall(panel).transform.position);
        }

        // Each row: a property set to the value it has, and to another one.
        [TestCase("colour")]
        [TestCase("depth")]
        [TestCase("pivot")]
        public void SettingAPropertyToItsValue_RebuildsNothing_WhileAnotherValueDoes(string property)
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            QuadWidget quad = NewQuad(panel.gameObject, "quad", 20f, 10f, Vector3.zero);
            RunFrames(1);
            Mesh drawn = DrawnMesh(OnlyDrawCall(panel));
            int fills = quad.fills;

            Set(quad, property, false);
            RunFrames(1);

            Assert.AreEqual(fills, quad.fills, "no fill");
            Assert.AreSame(drawn, DrawnMesh(OnlyDrawCall(panel)), "no upload");

            Set(quad, property, true);
            RunFrames(1);

            Assert.AreNotSame(drawn, DrawnMesh(OnlyDrawCall(panel)), "the draw call is filled again");
        }

        private static void Set(QuadWidget quad, string property, bool differently)
        {
            switch (property)
            {
                case "colour":
                    quad.color = differently ? Color.red : Color.white;
                    break;
                case "depth":
                    quad.depth = differently ? 3 : 0;
                    break;
                default:
                    quad.pivot = differently ? UIWidget.UIWidgetPivot.Center : UIWidget.UIWidgetPivot.TopLeft;
                    break;
            }
        }

        [Test]
        public void ChangingThePivot_KeepsTheTopLeftCornerWhereItWas_OnWholeUnits()
        {
            GameObject parent = NewObject("parent");
            parent.transform.position = new Vector3(100f, 0f, 0f);
            GameObject go = NewChild(parent, "w");
            QuadWidget widget = go.AddComponent<QuadWidget>();
            go.transform.localPosition = new Vector3(10.3f, 5.6f, 7f);
            go.transform.localScale = new Vector3(100f, 40f, 1f);

            widget.pivot = UIWidget.UIWidgetPivot.TopLeft;

            // The corner was at (10.3 - 50, 5.6 + 20); the origin moves there and rounds.
            Assert.AreEqual(new Vector3(-40f, 26f, 7f), go.transform.localPosition);
            Assert.AreEqual(UIWidget.UIWidgetPivot.TopLeft, widget.pivot);
        }

        // Each row: the scale, pivot and local position before snapping, and
        // the position after (the scale becomes whole, depth 1).
        [TestCase(101f, 40f, UIWidget.UIWidgetPivot.Center, 10.7f, 5.4f, 10.5f, 5f)]
        [TestCase(100f, 40f, UIWidget.UIWidgetPivot.Center, 10.7f, 5.4f, 11f, 5f)]
        [TestCase(101f, 41f, UIWidget.UIWidgetPivot.Left, 10.7f, 5.4f, 11f, 5.5f)]
        [TestCase(101f, 41f, UIWidget.UIWidgetPivot.TopLeft, 10.7f, 5.4f, 11f, 5f)]
        [TestCase(-101f, 40f, UIWidget.UIWidgetPivot.Top, 10.7f, 5.4f, 11f, 5f)]
        public void SnapToPixels_PutsOddCentredSizesOnHalfPixels(float w, float h, UIWidget.UIWidgetPivot pivot, float x,
                                                                 float y, float snappedX, float snappedY)
        {
            GameObject go = NewObject("w");
            QuadWidget widget = go.AddComponent<QuadWidget>();
            widget.pivot = pivot;
            go.transform.localPosition = new Vector3(x, y, 2.6f);
            go.transform.localScale = new Vector3(w + 0.2f, h - 0.2f, 3f);

            widget.SnapToPixels();

            Assert.AreEqual(new Vector3(snappedX, snappedY, 3f), go.transform.localPosition);
            Assert.AreEqual(new Vector3(w, h, 1f), go.transform.localScale);
        }

        [Test]
        public void AWidgetFadedOut_LosesItsGeometryOnce_AndIsRebuiltWhenItShowsAgain()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            QuadWidget quad = NewQuad(panel.gameObject, "quad", 20f, 10f, Vector3.zero);
            RunFrames(1);
            int fills = quad.fills;

            quad.SetAlpha(0.001f);
            RunFrames(1);
            Assert.IsFalse(quad.geometry.HasVertices);
            Assert.AreEqual(0, panel.drawCalls.count, "its material's draw call went");
            Assert.IsFalse(quad.UpdateGeometry(panel, true), "nothing is left to drop");

            quad.SetAlpha(1f);
            RunFrames(1);

            Assert.AreEqual(fills + 1, quad.fills);
            Assert.AreEqual(4, DrawnMesh(OnlyDrawCall(panel)).vertexCount);
        }

        // Each row: a move of the widget in pixels and whether it is rebuilt
        // (a corner that moves less than a thousandth of a pixel is not).
        [TestCase(0.0005f, false)]
        [TestCase(0.002f, true)]
        public void AWidgetMovedInPanelSpace_IsRebuiltOnlyBeyondAThousandthOfAPixel(float move, bool rebuilt)
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            QuadWidget quad = NewQuad(panel.gameObject, "quad", 20f, 10f, new Vector3(10f, 10f, 0f));
            RunFrames(1);
            int fills = quad.fills;

            quad.transform.localPosition = new Vector3(10f + move, 10f, 0f);
            RunFrames(1);

            Assert.AreEqual(rebuilt ? fills + 1 : fills, quad.fills);
        }

        [Test]
        public void ForcingVisibility_TakesThePanelsAnswerInTheFrameItStarts_AndHoldsFromTheNext()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            panel.clipMode = UIClipMode.ClipHard;
            panel.clipRange = new Vector4(0f, 0f, 100f, 100f);
            QuadWidget quad = NewQuad(panel.gameObject, "quad", 10f, 10f, new Vector3(500f, 0f, 0f));

            Assert.IsFalse(quad.UpdateGeometry(panel, false), "nothing to draw or to drop");
            Assert.IsFalse(quad.isVisible, "outside the clip area");
            Assert.IsFalse(quad.UpdateGeometry(panel, true));
            Assert.IsFalse(quad.isVisible, "the frame in which forcing starts");
            Assert.IsTrue(quad.UpdateGeometry(panel, true));
            Assert.IsTrue(quad.isVisible, "forced from the next frame");
            Assert.IsTrue(quad.geometry.HasVertices);
        }

        [Test]
        public void AWidgetAtTheRootOfItsHierarchy_NeverGetsAPanel_WhileAChildMakesOneOnItsRoot()
        {
            GameObject root = NewObject("root");
            root.layer = 5;
            QuadWidget alone = NewQuad(null, "alone", 10f, 10f, Vector3.zero);
            QuadWidget child = NewQuad(root, "child", 10f, 10f, Vector3.zero);
            child.gameObject.layer = 0;

            RunFrames(2);

            Assert.IsNull(alone.panel);
            Assert.IsNull(alone.GetComponent<UIWidgetPanel>());
            UIWidgetPanel made = root.GetComponent<UIWidgetPanel>();
            Assert.IsNotNull(made);
            Assert.IsTrue(made.queueByDepth);
            Assert.AreSame(made, child.panel);
            Assert.AreEqual(5, child.gameObject.layer, "the widgets below take the panel's layer");
        }

        [Test]
        public void TheFinalAlpha_IsTheColoursAlone_WithoutAPanel_AndFadedByThePanelsAlpha()
        {
            QuadWidget alone = NewQuad(null, "alone", 10f, 10f, Vector3.zero);
            alone.SetAlpha(0.5f);
            Assert.AreEqual(0.5f, alone.finalAlpha);

            UIWidgetPanel panel = NewPanel("panel", 0);
            panel.alpha = 0.5f;
            QuadWidget under = NewQuad(panel.gameObject, "under", 10f, 10f, Vector3.zero);
            under.SetAlpha(0.5f);
            RunFrames(1);

            Assert.AreEqual(0.25f, under.finalAlpha);
        }

        [Test]
        public void AWidgetOnAnotherLayerThanItsPanel_MovesToThePanelsLayerWithAWarning()
        {
            UIWidgetPanel panel = NewPanel("panel", 5);
            QuadWidget quad = NewQuad(panel.gameObject, "quad", 10f, 10f, Vector3.zero);
            quad.gameObject.layer = 3;

            quad.CreatePanel();

            Assert.AreEqual(5, quad.gameObject.layer);
            Assert.AreEqual(1, TestLog.CountContaining(UIWidget.LayerWarning, TestLog.Warning));
        }

        [Test]
        public void AMaterialOrTextureOnAKindThatTakesItsOwn_IsRefusedWithTheKindsName()
        {
            UISpriteWidget sprite = NewObject("sprite").AddComponent<UISpriteWidget>();

            System.NotImplementedException material =
                Assert.Throws<System.NotImplementedException>(delegate { sprite.material = m_Quads; });
            System.NotImplementedException texture =
                Assert.Throws<System.NotImplementedException>(delegate { sprite.mainTexture = atlasTexture; });

            Assert.AreEqual("UISpriteWidget" + UIWidget.NotSupportedText, material.Message);
            Assert.AreEqual(material.Message, texture.Message);
        }

        [Test]
        public void TheEngineCallsTheWidgetKindsFrameStep_AndTheBaseStepStillJoinsThePanel()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            QuadWidget quad = NewQuad(panel.gameObject, "quad", 10f, 10f, Vector3.zero);
            quad.enabled = false;
            RunFrames(1);
            Assert.AreEqual(0, panel.widgets.count, "a disabled widget joins nothing");

            quad.enabled = true;
            RunFrames(2);

            Assert.AreEqual(2, quad.updates);
            Assert.AreEqual(new[] { quad }, Copy(panel.widgets));
        }

        [Test]
        public void DisablingOrDestroyingAWidget_TakesItOutOfItsPanelAndItsQuadOutOfTheDrawCall()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            QuadWidget a = NewQuad(panel.gameObject, "a", 10f, 10f, Vector3.zero);
            QuadWidget b = NewQuad(panel.gameObject, "b", 10f, 10f, new Vector3(20f, 0f, 0f));
            RunFrames(1);
            Assert.AreEqual(8, DrawnMesh(OnlyDrawCall(panel)).vertexCount);

            a.enabled = false;
            RunFrames(1);
            Assert.AreEqual(new[] { b }, Copy(panel.widgets));
            Assert.AreEqual(4, DrawnMesh(OnlyDrawCall(panel)).vertexCount);

            Object.DestroyImmediate(b.gameObject);
            RunFrames(1);
            Assert.AreEqual(0, panel.widgets.count);
            Assert.AreEqual(0, panel.drawCalls.count);
        }

        [Test]
        public void ReParentingUnderAnotherPanel_MovesTheWidgetThere()
        {
            UIWidgetPanel first = NewPanel("first", 0);
            UIWidgetPanel second = NewPanel("second", 0);
            QuadWidget quad = NewQuad(first.gameObject, "quad", 10f, 10f, Vector3.zero);
            RunFrames(1);

            quad.transform.parent = second.transform;
            UITools.NotifyParentChanged(second.gameObject);
            RunFrames(1);

            Assert.AreSame(second, quad.panel);
            Assert.AreEqual(0, first.widgets.count);
            Assert.AreEqual(0, first.drawCalls.count);
            Assert.AreEqual(1, second.drawCalls.count);
        }

        [Test]
        public void RaycastWidgets_ListsTheWidgetsUnderTheScreenPoint_TopmostFirst()
        {
            GameObject eye = NewObject("eye");
            Camera camera = eye.AddComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = 640f;
            eye.AddComponent<UICamera>();
            eye.transform.position = new Vector3(0f, 0f, -10f);
            UIWidgetPanel panel = NewPanel("panel", 0);
            QuadWidget low = NewQuad(panel.gameObject, "low", 100f, 100f, Vector3.zero);
            QuadWidget high = NewQuad(panel.gameObject, "high", 50f, 50f, new Vector3(25f, -25f, 0f));
            high.depth = 4;
            QuadWidget away = NewQuad(panel.gameObject, "away", 10f, 10f, new Vector3(300f, 0f, 0f));

            // The screen point (400, 600) is the world point (40, -40).
            Assert.AreEqual(new UIWidget[] { high, low },
                            UIWidget.RaycastWidgets(panel.gameObject, new Vector2(400f, 600f)).ToArray());
            Assert.AreEqual(new UIWidget[] { low },
                            UIWidget.RaycastWidgets(panel.gameObject, new Vector2(365f, 635f)).ToArray());
            Assert.IsNotNull(away);
            Object.DestroyImmediate(eye);
            Assert.AreEqual(0, UIWidget.RaycastWidgets(panel.gameObject, new Vector2(400f, 600f)).Count,
                            "without a UI camera for the layer");
        }
    }
}
