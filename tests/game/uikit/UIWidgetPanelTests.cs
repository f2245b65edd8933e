using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIWidgetPanelTests : WidgetFixture
    {
        private QuadWidget NewQuad(GameObject parent, string name, Material material, float w, float h,
                                   Vector3 position)
        {
            GameObject go = NewChild(parent, name);
            go.layer = parent.layer;
            QuadWidget quad = go.AddComponent<QuadWidget>();
            quad.quadMaterial = material;
            quad.pivot = UIWidget.UIWidgetPivot.TopLeft;
            go.transform.localPosition = position;
            go.transform.localScale = new Vector3(w, h, 1f);
            return quad;
        }

        private QuadWidget NewQuad(UIWidgetPanel panel, string name, float w, float h, Vector3 position)
        {
            return NewQuad(panel.gameObject, name, atlas.spriteMaterial, w, h, position);
        }

        [Test]
        public void TheFirstClipChangeKeepsCulling_AndEachLaterOneSuspendsItFor150Milliseconds()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            panel.clipMode = UIClipMode.ClipHard;
            QuadWidget quad = NewQuad(panel, "quad", 10f, 10f, Vector3.zero);
            RunFrames(1);
            Assert.AreEqual(1, panel.drawCalls.count, "inside the screen-sized area");

            panel.clipRange = new Vector4(0f, 0f, 100f, 100f);
            Assert.AreEqual(0.001f, panel.cullTime);
            quad.transform.localPosition = new Vector3(500f, 0f, 0f);
            RunFrames(1);
            Assert.AreEqual(0, panel.drawCalls.count, "culled at once");

            float changedAt = Time.realtimeSinceStartup;
            panel.clipRange = new Vector4(10f, 0f, 100f, 100f);
            Assert.AreEqual(changedAt + 0.15f, panel.cullTime, 1e-5f);
            quad.transform.localPosition = new Vector3(501f, 0f, 0f);
            RunFrame(0.1f);
            Assert.AreEqual(1, panel.drawCalls.count, "drawn during the grace time");
            RunFrame(0.1f);
            Assert.AreEqual(0, panel.drawCalls.count, "culled once it passed");
        }

        // Each row: whether a camera draws the panel's layer, over half the
        // screen's width, and the clip area a range of size 0 stands for.
        [TestCase(true, -180f, -640f, 180f, 640f)]
        [TestCase(false, -360f, -640f, 360f, 640f)]
        public void AClipRangeOfNoSize_ClipsToTheCamerasPixelsOrTheScreen(bool camera, float minX, float minY,
                                                                          float maxX, float maxY)
        {
            if (camera)
            {
                Camera eye = NewObject("eye").AddComponent<Camera>();
                eye.rect = new Rect(0f, 0f, 0.5f, 1f);
            }
            UIWidgetPanel panel = NewPanel("panel", 0);
            panel.clipMode = UIClipMode.ClipHard;
            NewQuad(panel, "quad", 10f, 10f, Vector3.zero);
            RunFrames(1);

            panel.clipMode = UIClipMode.ClipSoft;
            RunFrames(1);

            Assert.AreEqual(new Vector2(minX, minY), panel.clipMin);
            Assert.AreEqual(new Vector2(maxX, maxY), panel.clipMax);
            // The draw calls always take half the screen.
            Assert.AreEqual(new Vector4(0f, 0f, 360f, 640f), panel.drawCalls[0].clipRange);
        }

        // The renderer bakes a scale that differs between the axes into the
        // drawn mesh: a panel that asks for it has the draw calls' rectangle
        // (centre and half size) follow that scale; a uniform scale stays in
        // the transform, and a panel that does not ask keeps its own units.
        [TestCase(true, 2f, 2f, 2f, 10f, 20f, 50f, 40f)]
        [TestCase(true, 2f, 3f, 3f, 20f, 60f, 100f, 120f)]
        [TestCase(true, 1f, 0.5f, 0.5f, 10f, 10f, 50f, 20f)]
        [TestCase(false, 2f, 3f, 3f, 10f, 20f, 50f, 40f)]
        public void ANonUniformScale_ScalesTheClipRectangleOfAPanelThatAsks(bool follows, float sx, float sy, float sz,
                                                                           float x, float y, float halfWidth,
                                                                           float halfHeight)
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            panel.clipFollowsScale = follows;
            panel.transform.localScale = new Vector3(sx, sy, sz);
            panel.clipMode = UIClipMode.ClipHard;
            panel.clipRange = new Vector4(10f, 20f, 100f, 80f);
            NewQuad(panel, "quad", 10f, 10f, Vector3.zero);
            RunFrames(2);

            Assert.AreEqual(new Vector4(x, y, halfWidth, halfHeight), panel.drawCalls[0].clipRange);
        }

        // Each row: a 10 x 10 widget's top-left corner against the clip area
        // from -50 to 50 on both axes, and whether the panel shows it.
        [TestCase(50f, 0f, true)]
        [TestCase(50.01f, 0f, false)]
        [TestCase(-60f, 0f, true)]
        [TestCase(-60.01f, 0f, false)]
        [TestCase(0f, 60f, true)]
        [TestCase(0f, 60.01f, false)]
        [TestCase(0f, -50f, true)]
        [TestCase(0f, -50.01f, false)]
        public void AWidgetTouchingTheClipBorder_IsVisible_AndOneBeyondItIsNot(float x, float y, bool visible)
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            panel.clipMode = UIClipMode.ClipHard;
            panel.clipRange = new Vector4(0f, 0f, 100f, 100f);
            QuadWidget quad = NewQuad(panel, "quad", 10f, 10f, new Vector3(x, y, 0f));

            Assert.AreEqual(visible, panel.IsVisible(quad));
        }

        // Each row: a point in panel space and whether it lies in the clip
        // area from -50 to 50, or anywhere without clipping.
        [TestCase(UIClipMode.ClipHard, 50f, -50f, true)]
        [TestCase(UIClipMode.ClipHard, 50.01f, 0f, false)]
        [TestCase(UIClipMode.ClipHard, 0f, -50.01f, false)]
        [TestCase(UIClipMode.ClipNone, 5000f, 0f, true)]
        public void ThePointTest_AcceptsTheClipAreaWithItsBorder(UIClipMode mode, float x, float y, bool inside)
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            panel.transform.position = new Vector3(100f, 0f, 0f);
            panel.clipMode = mode;
            panel.clipRange = new Vector4(0f, 0f, 100f, 100f);

            Assert.AreEqual(inside, panel.IsVisible(new Vector3(100f + x, y, 0f)));
        }

        [Test]
        public void WithoutClipping_NoWidgetIsCulledByPosition_ButItsOwnAlphaStillCounts()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            QuadWidget far = NewQuad(panel, "far", 10f, 10f, new Vector3(100000f, 0f, 0f));
            QuadWidget clear = NewQuad(panel, "clear", 10f, 10f, Vector3.zero);
            clear.SetAlpha(0f);
            RunFrames(1);

            Assert.IsTrue(panel.IsVisible(far));
            Assert.IsFalse(panel.IsVisible(clear));
            Assert.AreEqual(4, DrawnMesh(panel.drawCalls[0]).vertexCount);
        }

        [Test]
        public void APanelAlphaBelowAThousandth_DropsEveryWidget_AndItsDrawCalls()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            NewQuad(panel, "a", 10f, 10f, Vector3.zero);
            NewQuad(panel, "b", 10f, 10f, new Vector3(20f, 0f, 0f));
            RunFrames(1);
            Assert.AreEqual(1, panel.drawCalls.count);

            panel.alpha = 0.0009f;
            RunFrames(1);

            Assert.AreEqual(0, panel.drawCalls.count);
            Assert.IsFalse(panel.IsVisible(Vector3.zero));
        }

        [Test]
        public void WidgetsOfOneMaterial_ShareOneMeshInAscendingDepth_AndQueueByTheirHighestDepth()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            panel.queueByDepth = true;
            QuadWidget deep = NewQuad(panel, "five", 10f, 10f, new Vector3(100f, 0f, 0f));
            deep.depth = 5;
            QuadWidget shallow = NewQuad(panel, "two", 10f, 10f, Vector3.zero);
            shallow.depth = 2;
            RunFrames(1);

            UIDrawBatch dc = panel.drawCalls[0];
            Vector3[] vertices = DrawnMesh(dc).vertices;
            Assert.AreEqual(1, panel.drawCalls.count);
            Assert.AreEqual(8, vertices.Length);
            Assert.AreEqual(new Vector3(10f, 0f, 0f), vertices[0], "the depth-2 quad first");
            Assert.AreEqual(new Vector3(110f, 0f, 0f), vertices[4]);
            Assert.AreEqual(5, dc.renderQueueOffset);
            Assert.AreEqual(3005, dc.GetComponent<MeshRenderer>().sharedMaterial.renderQueue);

            shallow.depth = 7;
            RunFrames(1);
            Assert.AreEqual(new Vector3(110f, 0f, 0f), DrawnMesh(dc).vertices[0], "re-sorted");
            Assert.AreEqual(7, dc.renderQueueOffset);
        }

        [Test]
        public void AMaterialWhoseWidgetsAllHide_LosesItsDrawCallObjectInTheSameFrame()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            Material other = NewMaterial("Other", TransparentShader, atlasTexture);
            NewQuad(panel, "stays", 10f, 10f, Vector3.zero);
            QuadWidget a = NewQuad(panel.gameObject, "a", other, 10f, 10f, new Vector3(20f, 0f, 0f));
            QuadWidget b = NewQuad(panel.gameObject, "b", other, 10f, 10f, new Vector3(40f, 0f, 0f));
            RunFrames(1);
            UIDrawBatch going = panel.FindDrawCall(other, false);
            Assert.IsNotNull(going);
            Assert.AreEqual(UIWidgetPanel.DrawCallPrefix + "Other" + UIWidgetPanel.DrawCallSuffix, going.name);

            a.SetAlpha(0f);
            b.gameObject.SetActive(false);
            RunFrames(1);

            Assert.IsTrue(going == null, "destroyed at the end of the frame");
            Assert.AreEqual(1, panel.drawCalls.count);
            Assert.AreSame(atlas.spriteMaterial, panel.drawCalls[0].baseMaterial);
        }

        [Test]
        public void Find_AddsAPanelDrawingByDepthOnTheTopmostObject_AndMovesTheWidgetsBelowButNotNestedPanels()
        {
            GameObject root = NewObject("root");
            root.layer = 5;
            GameObject group = NewChild(root, "group");
            SizedWidget inGroup = NewWidget(group, "in group", Vector2.one, Vector3.zero);
            GameObject nested = NewChild(group, "nested");
            UIWidgetPanel nestedPanel = nested.AddComponent<UIWidgetPanel>();
            SizedWidget inNested = NewWidget(nested, "in nested", Vector2.one, Vector3.zero);
            GameObject plain = NewChild(root, "plain");

            Assert.IsNull(UIWidgetPanel.Find(inGroup.transform, false));
            UIWidgetPanel made = UIWidgetPanel.Find(inGroup.transform, true);

            Assert.AreSame(root.GetComponent<UIWidgetPanel>(), made);
            Assert.IsTrue(made.queueByDepth);
            Assert.AreEqual(5, inGroup.gameObject.layer);
            Assert.AreEqual(0, inNested.gameObject.layer, "below a nested panel");
            Assert.AreEqual(0, plain.layer, "not a widget");
            Assert.AreSame(nestedPanel, UIWidgetPanel.Find(inNested.transform));
            Assert.AreSame(made, UIWidgetPanel.Find(inGroup.transform));
        }

        // Each row: the clip mode, the content's bounds (centre x, size), whether
        // the content moves and by how much along x, in the area -50 to 50 (a
        // soft edge of 10 leaves -40 to 40).
        [TestCase(UIClipMode.ClipHard, 0f, 60f, false, 0f)]
        [TestCase(UIClipMode.ClipHard, 30f, 60f, true, -10f)]
        [TestCase(UIClipMode.ClipSoft, 0f, 60f, false, 0f)]
        [TestCase(UIClipMode.ClipSoft, 20f, 60f, true, -10f)]
        [TestCase(UIClipMode.ClipSoft, -20f, 60f, true, 10f)]
        public void ConstrainTarget_BringsContentInsideTheClipArea_LessTheSoftEdge(UIClipMode mode, float centre,
                                                                                   float size, bool moves, float by)
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            panel.clipMode = mode;
            panel.clipRange = new Vector4(0f, 0f, 100f, 100f);
            panel.softEdge = new Vector2(10f, 10f);
            GameObject content = NewChild(panel.gameObject, "content");
            Bounds bounds = new Bounds(new Vector3(centre, 0f, 0f), new Vector3(size, 20f, 0f));

            bool moved = panel.ConstrainTarget(content.transform, ref bounds, true);

            Assert.AreEqual(moves, moved);
            Assert.AreEqual(new Vector3(by, 0f, 0f), content.transform.localPosition);
            Assert.AreEqual(new Vector3(centre + by, 0f, 0f), bounds.center);
        }

        [Test]
        public void ConstrainTarget_OnASpring_SpringsOnRealTimeWithStrength13_WhileTheImmediateFormStopsIt()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            panel.clipMode = UIClipMode.ClipHard;
            panel.clipRange = new Vector4(0f, 0f, 100f, 100f);
            GameObject content = NewChild(panel.gameObject, "content");
            content.transform.localPosition = new Vector3(5f, 0f, 0f);
            NewQuad(content, "quad", atlas.spriteMaterial, 20f, 20f, new Vector3(40f, 0f, 0f));
            StartClock();
            Time.timeScale = 0f;
            try
            {
                // The quad spans 45 to 65 in panel space: 15 beyond the area.
                Assert.IsTrue(panel.ConstrainTarget(content.transform, false));

                Assert.AreEqual(new Vector3(5f, 0f, 0f), content.transform.localPosition, "the spring moves it");
                SpringPosition spring = content.GetComponent<SpringPosition>();
                Assert.AreEqual(new Vector3(-10f, 0f, 0f), spring.target);
                Assert.AreEqual(13f, spring.strength);
                Assert.IsTrue(spring.ignoreTimeScale);
                Assert.IsFalse(spring.worldSpace);
                RunFrame(0.05f);
                float x = content.transform.localPosition.x;
                Assert.Less(x, 5f, "on real time, with the game paused");
                Assert.Greater(x, -10f);
                RunFrames(40);
                Assert.AreEqual(new Vector3(-10f, 0f, 0f), content.transform.localPosition, "exactly on the target");
                Assert.IsFalse(spring.enabled);

                Bounds inside = new Bounds(Vector3.zero, new Vector3(10f, 10f, 0f));
                Assert.IsFalse(panel.ConstrainTarget(content.transform, ref inside, true));
                SpringPosition.Begin(content, new Vector3(30f, 0f, 0f), 13f);
                Bounds beyond = new Bounds(new Vector3(60f, 0f, 0f), new Vector3(10f, 10f, 0f));
                Assert.IsTrue(panel.ConstrainTarget(content.transform, ref beyond, true));

                Assert.AreEqual(new Vector3(-25f, 0f, 0f), content.transform.localPosition);
                Assert.IsFalse(spring.enabled, "the immediate form stops the spring");
            }
            finally
            {
                Time.timeScale = 1f;
            }
        }

        [Test]
        public void OnTheDevicePlatform_TheDrawCallsTakeTheClipRangeWithoutAHalfPixelShift()
        {
            Assert.AreEqual(RuntimePlatform.IPhonePlayer, Application.platform);
            UIWidgetPanel panel = NewPanel("panel", 0);
            panel.transform.position = new Vector3(7f, 8f, 9f);
            panel.clipMode = UIClipMode.ClipSoft;
            panel.clipRange = new Vector4(10f, -20f, 200f, 100f);
            panel.softEdge = new Vector2(4f, 6f);
            NewQuad(panel, "quad", 10f, 10f, new Vector3(10f, -20f, 0f));

            RunFrames(1);

            UIDrawBatch dc = panel.drawCalls[0];
            Assert.AreEqual(new Vector4(10f, -20f, 100f, 50f), dc.clipRange);
            Assert.AreEqual(UIClipMode.ClipSoft, dc.clipMode);
            Assert.AreEqual(new Vector2(4f, 6f), dc.clipSoftness);
            Assert.AreEqual(new Vector3(7f, 8f, 9f), dc.transform.position);
            Assert.IsNull(dc.transform.parent, "a root object");
        }

        // Each draw call's mesh against the geometry of every drawn widget of
        // its material, appended in the panel's order: what a fill from
        // scratch uploads.
        private static void AssertDrawnAsAppended(UIWidgetPanel panel, string step)
        {
            Assert.Greater(panel.drawCalls.count, 0, step + ": a draw call");
            for (int d = 0; d < panel.drawCalls.count; ++d)
                AssertDrawnAsAppended(panel, panel.drawCalls[d], step + ", " + panel.drawCalls[d].baseMaterial.name);
        }

        private static void AssertDrawnAsAppended(UIWidgetPanel panel, UIDrawBatch dc, string step)
        {
            UIList<Vector3> v = new UIList<Vector3>();
            UIList<Vector2> u = new UIList<Vector2>();
            UIList<Color32> c = new UIList<Color32>();
            for (int i = 0; i < panel.widgets.count; ++i)
            {
                UIWidget w = panel.widgets[i];
                if (w != null && w.isVisible && w.material == dc.baseMaterial)
                    w.WriteToBuffers(v, u, c, null, null);
            }
            Mesh drawn = DrawnMesh(dc);
            Vector3[] vertices = drawn.vertices;
            Vector2[] uvs = drawn.uv;
            Color32[] colors = drawn.colors32;
            Assert.AreEqual(v.count, vertices.Length, step + ": vertex count");
            for (int i = 0; i < v.count; ++i)
            {
                Assert.IsTrue(v[i].x == vertices[i].x && v[i].y == vertices[i].y && v[i].z == vertices[i].z,
                              step + ": vertex " + i + " " + vertices[i]);
                Assert.AreEqual(u[i], uvs[i], step + ": uv " + i);
                Assert.AreEqual(c[i], colors[i], step + ": colour " + i);
            }
        }

        // Every widget's panel-space geometry against what rebuilding it in
        // full gives (which the panel then draws): a recolour that kept its
        // vertices and uvs must have kept the right ones.
        private static void AssertAsRebuilt(UIWidgetPanel panel, string step)
        {
            int count = panel.widgets.count;
            Vector3[][] vertices = new Vector3[count][];
            Vector2[][] uvs = new Vector2[count][];
            Color32[][] colors = new Color32[count][];
            for (int i = 0; i < count; ++i)
            {
                UIWidgetGeometry g = panel.widgets[i].geometry;
                vertices[i] = Copy(g.panelVertices);
                uvs[i] = Copy(g.uvs);
                colors[i] = Copy(g.colors);
            }
            panel.RefreshAll();
            for (int i = 0; i < count; ++i)
            {
                UIWidgetGeometry g = panel.widgets[i].geometry;
                string where = step + ": widget " + panel.widgets[i].name;
                Assert.AreEqual(g.panelVertices.count, vertices[i].Length, where + ", vertex count");
                for (int k = 0; k < vertices[i].Length; ++k)
                {
                    Vector3 a = vertices[i][k];
                    Vector3 b = g.panelVertices[k];
                    Assert.IsTrue(a.x == b.x && a.y == b.y && a.z == b.z, where + ", vertex " + k + " " + a + " " + b);
                    Assert.AreEqual(g.uvs[k], uvs[i][k], where + ", uv " + k);
                    Assert.AreEqual(g.colors[k], colors[i][k], where + ", colour " + k);
                }
            }
            AssertDrawnAsAppended(panel, step + ", rebuilt");
        }

        // A refill copies only the widgets whose geometry changed or whose
        // place in the buffers moved, and a recolour rewrites colours alone;
        // each step must still upload what appending every widget gives, and
        // every widget hold what a full rebuild gives it.
        [Test]
        public void EachRefill_UploadsWhatAppendingEveryWidgetGives()
        {
            UIAtlas other = NewAtlas("Other atlas", TransparentShader, atlasTexture);
            UIWidgetPanel panel = NewPanel("panel", 0);
            UISpriteWidget[] sprites = new UISpriteWidget[6];
            for (int i = 0; i < sprites.Length; ++i)
            {
                sprites[i] = NewSprite(panel.gameObject, "white", 10f, 10f, new Vector3(i * 20f, 0f, 0f));
                sprites[i].depth = i;
            }
            RunFrames(1);
            AssertDrawnAsAppended(panel, "first fill");

            System.Action[] steps =
            {
                () => sprites[2].cachedTransform.localPosition = new Vector3(41f, 3f, 0f),
                () => sprites[1].color = Color.red,
                // Nine quads in place of one: everything after it moves.
                () => sprites[1].spriteName = "framed",
                () => sprites[1].kind = UISpriteWidget.UISpriteKind.Sliced,
                () => sprites[3].SetAlpha(0f),
                () => sprites[3].SetAlpha(1f),
                () =>
                {
                    sprites[1].kind = UISpriteWidget.UISpriteKind.Simple;
                    sprites[4].spriteName = "framed";
                    sprites[4].kind = UISpriteWidget.UISpriteKind.Sliced;
                },
                () => sprites[0].depth = 9,
                () => Object.DestroyImmediate(sprites[5].gameObject),
                () => sprites[4].cachedTransform.localPosition = new Vector3(-7f, -9f, 0f),
                () =>
                {
                    sprites[2].color = Color.green;
                    sprites[2].cachedTransform.localPosition = new Vector3(43f, 3f, 0f);
                },
                () => sprites[0].SetAlpha(0.5f),
                () => panel.alpha = 0.25f,
                () =>
                {
                    sprites[3].color = Color.blue;
                    sprites[3].depth = -1;
                },
                // Into the other material's draw call, recoloured on the way.
                () =>
                {
                    sprites[2].atlas = other;
                    sprites[2].color = Color.white;
                },
                () =>
                {
                    sprites[2].color = Color.red;
                    sprites[3].color = Color.red;
                },
                () => sprites[2].atlas = atlas,
            };
            for (int s = 0; s < steps.Length; ++s)
            {
                steps[s]();
                RunFrames(1);
                AssertDrawnAsAppended(panel, "step " + s);
                AssertAsRebuilt(panel, "step " + s);
            }
        }

        // A recolour keeps a simple sprite's vertices and uvs and rewrites its
        // colours; whatever else changed since its last rebuild makes it
        // rebuild in full: a move below the movement threshold (only a
        // rebuild takes it), the record's rectangle or padding changed in
        // place (read again by the recolour's look-up), a zero of either made
        // negative (equal, but not the same bits: -0 gives the uv -0 and the
        // pivot shift -0), a sliced sprite.
        [TestCase("recolour alone", "padded", true)]
        [TestCase("a tiny move", "padded", false)]
        [TestCase("the rectangle in place", "padded", false)]
        [TestCase("the padding in place", "padded", false)]
        [TestCase("the rectangle's zero made negative", "white", false)]
        [TestCase("the padding's zero made negative", "white", false)]
        [TestCase("recolour alone", "white", true)]
        [TestCase("sliced", "framed", false)]
        public void ARecolour_RewritesTheColoursAlone_UnlessTheShapeMayHaveChanged(string change, string spriteName,
                                                                                  bool colorsOnly)
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            UISpriteWidget sprite = NewSprite(panel.gameObject, spriteName, 10f, 10f, new Vector3(5f, 7f, 0f));
            if (change == "sliced")
                sprite.kind = UISpriteWidget.UISpriteKind.Sliced;
            NewSprite(panel.gameObject, "white", 10f, 10f, new Vector3(30f, 0f, 0f)).depth = 1;
            RunFrames(1);
            UIAtlasSprite record = atlas.GetSprite(sprite.spriteName);
            if (change == "a tiny move")
            {
                sprite.cachedTransform.localPosition = new Vector3(5.0001f, 7f, 0f);
                RunFrames(1);
            }
            else if (change == "the rectangle in place")
            {
                record.outer = new Rect(33f, 0f, 7f, 8f);
            }
            else if (change == "the padding in place")
            {
                record.paddingLeft = 0.5f;
            }
            else if (change == "the rectangle's zero made negative")
            {
                record.outer = new Rect(-0f, 0f, 8f, 8f);
            }
            else if (change == "the padding's zero made negative")
            {
                record.paddingLeft = -0f;
            }
            int version = sprite.geometryVersion;
            int colourVersion = sprite.colourVersion;

            sprite.color = new Color(0.2f, 0.4f, 0.6f, 0.8f);
            RunFrames(1);

            Assert.AreEqual(colorsOnly, sprite.geometryVersion == version, "vertices and uvs kept");
            Assert.AreEqual(colorsOnly, sprite.colourVersion != colourVersion, "colours rewritten alone");
            Assert.AreEqual((Color32)new Color(0.2f, 0.4f, 0.6f, 0.8f), sprite.geometry.colors[0]);
            AssertDrawnAsAppended(panel, change);
            AssertAsRebuilt(panel, change);
        }

        [Test]
        public void AQuietFrame_UploadsNothing()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            QuadWidget quad = NewQuad(panel, "quad", 10f, 10f, Vector3.zero);
            int changes = 0;
            panel.onChange = delegate { changes++; };
            RunFrames(1);
            Mesh drawn = DrawnMesh(panel.drawCalls[0]);
            int fills = quad.fills;

            RunFrames(3);

            Assert.AreSame(drawn, DrawnMesh(panel.drawCalls[0]));
            Assert.AreEqual(fills, quad.fills);
            Assert.AreEqual(1, changes);
        }

        [Test]
        public void SettingAClipOrFadeValueAgain_ChangesNothing()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            panel.clipMode = UIClipMode.ClipHard;
            panel.clipRange = new Vector4(0f, 0f, 100f, 100f);
            NewQuad(panel, "quad", 10f, 10f, Vector3.zero);
            RunFrames(1);
            panel.clipRange = new Vector4(0f, 0f, 120f, 100f);
            float cullTime = panel.cullTime;
            Mesh drawn = DrawnMesh(panel.drawCalls[0]);
            RunFrames(1);

            panel.clipRange = new Vector4(0f, 0f, 120f, 100f);
            panel.clipMode = UIClipMode.ClipHard;
            panel.softEdge = panel.softEdge;
            panel.alpha = 1f;
            panel.debugMode = UIWidgetPanel.UIPanelDebugMode.On;
            RunFrames(1);

            Assert.AreEqual(cullTime, panel.cullTime);
            Assert.AreSame(drawn, DrawnMesh(panel.drawCalls[0]));
        }

        [Test]
        public void DisablingThePanel_DestroysItsDrawCalls_AndReEnablingDrawsTheSameWidgetsAgain()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            NewQuad(panel, "a", 10f, 10f, Vector3.zero);
            NewQuad(panel, "b", 10f, 10f, new Vector3(20f, 0f, 0f));
            RunFrames(1);
            UIDrawBatch first = panel.drawCalls[0];

            panel.enabled = false;
            RunFrames(1);
            Assert.IsTrue(first == null);
            Assert.AreEqual(0, panel.drawCalls.count);
            Assert.AreEqual(2, panel.widgets.count);

            panel.enabled = true;
            RunFrames(1);
            Assert.AreEqual(8, DrawnMesh(panel.drawCalls[0]).vertexCount);
        }

        [Test]
        public void ThePanelsAlpha_FadesEveryWidgetsColour_InItsChildPanelsToo()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            QuadWidget quad = NewQuad(panel, "quad", 10f, 10f, Vector3.zero);
            GameObject inner = NewChild(panel.gameObject, "inner");
            UIWidgetPanel child = inner.AddComponent<UIWidgetPanel>();
            inner.SetActive(false);
            RunFrames(1);

            panel.SetAlphaInChildren(2f, false);
            Assert.AreEqual(1f, child.alpha, "clamped to 1: unchanged");
            panel.SetAlphaInChildren(0.5f, false);
            RunFrames(1);

            Assert.AreEqual(0.5f, child.alpha, "inactive panels too");
            Assert.AreEqual((Color32)new Color(1f, 1f, 1f, 0.5f), DrawnMesh(panel.drawCalls[0]).colors32[0]);
            Assert.AreEqual(0.5f, quad.finalAlpha);
        }

        [Test]
        public void RebuildNow_DrawsAtOnceWithoutAFrame()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            QuadWidget quad = NewQuad(panel, "quad", 10f, 10f, Vector3.zero);

            panel.RebuildNow();

            Assert.AreEqual(1, quad.updates);
            Assert.AreEqual(4, DrawnMesh(panel.drawCalls[0]).vertexCount);
        }
    }
}
