using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // The sprite's quads in its own space (x 0 to 1 right, y 0 to -1 down),
    // each written top-right, bottom-right, bottom-left, top-left. On the
    // test atlas of 64 x 32 texels "white" spans u 0 to 0.125 and v 0.75 to 1.
    [TestFixture]
    public class UISpriteWidgetFillTests : WidgetFixture
    {
        private const float kNear = 1e-5f;

        private static void AssertVertices(Vector3[] expected, Vector3[] actual)
        {
            Assert.AreEqual(expected.Length, actual.Length, "vertices");
            for (int i = 0; i < expected.Length; ++i)
            {
                Assert.AreEqual(expected[i].x, actual[i].x, kNear, "x of vertex " + i);
                Assert.AreEqual(expected[i].y, actual[i].y, kNear, "y of vertex " + i);
                Assert.AreEqual(0f, actual[i].z, "z of vertex " + i);
            }
        }

        private static void AssertUvs(Vector2[] expected, Vector2[] actual)
        {
            Assert.AreEqual(expected.Length, actual.Length, "uvs");
            for (int i = 0; i < expected.Length; ++i)
            {
                Assert.AreEqual(expected[i].x, actual[i].x, kNear, "u of vertex " + i);
                Assert.AreEqual(expected[i].y, actual[i].y, kNear, "v of vertex " + i);
            }
        }

        private static Vector3[] Quad(float x0, float y0, float x1, float y1)
        {
            return new[] { new Vector3(x1, y0, 0f), new Vector3(x1, y1, 0f), new Vector3(x0, y1, 0f),
                           new Vector3(x0, y0, 0f) };
        }

        private static Vector2[] UvQuad(float u0, float vTop, float u1, float vBottom)
        {
            return new[] { new Vector2(u1, vTop), new Vector2(u1, vBottom), new Vector2(u0, vBottom),
                           new Vector2(u0, vTop) };
        }

        private UISpriteWidget NewFilled(float amount, UISpriteWidget.UIFillShape shape, bool invert)
        {
            UIFilledSpriteWidget sprite = NewSprite<UIFilledSpriteWidget>(NewObject("root"), "white", 10f, 10f,
                                                                          Vector3.zero);
            sprite.fillShape = shape;
            sprite.fillAmount = amount;
            sprite.invertFill = invert;
            return sprite;
        }

        [Test]
        public void ASimpleSprite_IsOneQuadOverItsOuterRectangle()
        {
            UISpriteWidget sprite = NewSprite(NewObject("root"), "white", 10f, 10f, Vector3.zero);
            Vector2[] uvs;
            Color32[] colors;

            Vector3[] vertices = Fill(sprite, out uvs, out colors);

            AssertVertices(Quad(0f, 0f, 1f, -1f), vertices);
            AssertUvs(UvQuad(0f, 1f, 0.125f, 0.75f), uvs);
            Assert.AreEqual(new[] { Color.white, Color.white, Color.white, Color.white }, ToColors(colors));
        }

        private static Color[] ToColors(Color32[] colors)
        {
            Color[] converted = new Color[colors.Length];
            for (int i = 0; i < colors.Length; ++i)
                converted[i] = colors[i];
            return converted;
        }

        // Each row: whether the atlas's shader is premultiplied, and the
        // vertex colour of a widget coloured (1, 0.5, 0.25, 0.5) under a
        // panel of alpha 0.5.
        [TestCase(false, 1f, 0.5f, 0.25f, 0.25f)]
        [TestCase(true, 0.25f, 0.125f, 0.0625f, 0.25f)]
        public void TheVertexColour_IsTheWidgetsFadedByThePanel_PremultipliedWhenTheShaderIs(bool premultiplied,
                                                                                             float r, float g, float b,
                                                                                             float a)
        {
            if (premultiplied)
                atlas.spriteMaterial = NewMaterial("pm", PremultipliedShader, atlasTexture);
            UIWidgetPanel panel = NewPanel("panel", 0);
            panel.alpha = 0.5f;
            UISpriteWidget sprite = NewSprite(panel.gameObject, "white", 10f, 10f, Vector3.zero);
            sprite.color = new Color(1f, 0.5f, 0.25f, 0.5f);
            Vector2[] uvs;
            Color32[] colors;

            Fill(sprite, out uvs, out colors);

            Assert.AreEqual((Color32)new Color(r, g, b, a), colors[0]);
        }

        // Each row: whether the sprite's atlas blends premultiplied colours,
        // whether it is then replaced by an atlas that does, whether it is
        // destroyed before the fill, and whether the vertex colour comes out
        // premultiplied. The atlas has answered once before, so its own
        // answer is known when the sprite fills.
        [TestCase(false, false, false, false)]
        [TestCase(false, true, false, true)]
        [TestCase(true, false, true, false)]
        [TestCase(false, false, true, false)]
        public void AReplacementAnswersForItsAtlas_AndADestroyedAtlasNeverPremultiplies(bool premultiplied,
                                                                                       bool replaced,
                                                                                       bool destroyed,
                                                                                       bool expected)
        {
            if (premultiplied)
                atlas.spriteMaterial = NewMaterial("pm", PremultipliedShader, atlasTexture);
            UISpriteWidget sprite = NewSprite(NewObject("root"), "white", 10f, 10f, Vector3.zero);
            Color colour = new Color(1f, 0.5f, 0.25f, 0.5f);
            sprite.color = colour;
            Assert.AreEqual(premultiplied, atlas.premultipliedAlpha, "the atlas's own answer");
            if (replaced)
                atlas.replacement = NewAtlas("pm atlas", PremultipliedShader, atlasTexture);
            if (destroyed)
                Object.DestroyImmediate(atlas);
            Vector2[] uvs;
            Color32[] colors;

            Fill(sprite, out uvs, out colors);

            Assert.AreEqual((Color32)(expected ? UITools.PremultiplyAlpha(colour) : colour), colors[0]);
        }

        [Test]
        public void ASlicedSpriteWithoutBorders_IsDrawnExactlyLikeASimpleOne()
        {
            GameObject root = NewObject("root");
            Vector2[] simpleUvs;
            Vector2[] slicedUvs;
            Color32[] colors;
            Vector3[] simple = Fill(NewSprite(root, "white", 40f, 24f, Vector3.zero), out simpleUvs, out colors);

            Vector3[] sliced = Fill(NewSprite<UISlicedSpriteWidget>(root, "white", 40f, 24f, Vector3.zero),
                                    out slicedUvs, out colors);

            AssertVertices(simple, sliced);
            AssertUvs(simpleUvs, slicedUvs);
        }

        [Test]
        public void ASlicedSprite_KeepsItsBordersInPixels_ColumnByColumn()
        {
            // 40 x 24 pixels with borders of 4 texels: 0.1 of the width and
            // 1/6 of the height.
            UISpriteWidget sprite = NewSprite<UISlicedSpriteWidget>(NewObject("root"), "framed", 40f, 24f,
                                                                    Vector3.zero);
            Vector2[] uvs;
            Color32[] colors;

            Vector3[] vertices = Fill(sprite, out uvs, out colors);

            Assert.AreEqual(36, vertices.Length);
            const float sixth = 1f / 6f;
            AssertVertices(Quad(0f, 0f, 0.1f, -sixth), Slice(vertices, 0));
            AssertUvs(UvQuad(0.125f, 1f, 0.1875f, 0.875f), Slice(uvs, 0));
            AssertVertices(Quad(0f, -sixth, 0.1f, -1f + sixth), Slice(vertices, 1));
            AssertVertices(Quad(0.1f, -sixth, 0.9f, -1f + sixth), Slice(vertices, 4));
            AssertUvs(UvQuad(0.1875f, 0.875f, 0.3125f, 0.625f), Slice(uvs, 4));
            AssertVertices(Quad(0.9f, -1f + sixth, 1f, -1f), Slice(vertices, 8));
            AssertUvs(UvQuad(0.3125f, 0.625f, 0.375f, 0.5f), Slice(uvs, 8));

            sprite.drawCenter = false;
            Vector3[] hollow = Fill(sprite);
            Assert.AreEqual(32, hollow.Length);
            AssertVertices(Slice(vertices, 5), Slice(hollow, 4));
        }

        private static T[] Slice<T>(T[] all, int quad)
        {
            T[] four = new T[4];
            System.Array.Copy(all, quad * 4, four, 0, 4);
            return four;
        }

        // Each row: the pivot of a sliced sprite 6 pixels wide, narrower than
        // its two 4-pixel borders, and the extent of its quads along x.
        [TestCase(UIWidget.UIWidgetPivot.TopLeft, 0f, 8f / 6f)]
        [TestCase(UIWidget.UIWidgetPivot.Left, 0f, 8f / 6f)]
        [TestCase(UIWidget.UIWidgetPivot.TopRight, 1f - 8f / 6f, 1f)]
        [TestCase(UIWidget.UIWidgetPivot.BottomRight, 1f - 8f / 6f, 1f)]
        public void ASlicedSpriteNarrowerThanItsBorders_GrowsAwayFromItsPivotsSide(UIWidget.UIWidgetPivot pivot,
                                                                                  float minX, float maxX)
        {
            UISpriteWidget sprite = NewSprite<UISlicedSpriteWidget>(NewObject("root"), "framed", 6f, 24f,
                                                                    Vector3.zero);
            sprite.pivot = pivot;

            Vector3[] vertices = Fill(sprite);

            float low = float.MaxValue;
            float high = float.MinValue;
            foreach (Vector3 v in vertices)
            {
                low = Mathf.Min(low, v.x);
                high = Mathf.Max(high, v.x);
            }
            Assert.AreEqual(minX, low, kNear);
            Assert.AreEqual(maxX, high, kNear);
        }

        [Test]
        public void ATiledSprite_RepeatsItsInnerRectangleFromTheTopLeft_CuttingTheLastColumnAndRow()
        {
            atlas.spriteList.Add(Sprite("big tile", new Rect(32f, 0f, 30f, 30f), new Rect(32f, 0f, 30f, 30f)));
            UISpriteWidget sprite = NewSprite<UITiledSpriteWidget>(NewObject("root"), "big tile", 100f, 40f,
                                                                   Vector3.zero);
            Vector2[] uvs;
            Color32[] colors;

            Vector3[] vertices = Fill(sprite, out uvs, out colors);

            // 30 x 30 pixel tiles over 100 x 40: four columns and two rows,
            // the last column 10 pixels wide with a third of the tile's width.
            Assert.AreEqual(32, vertices.Length);
            float tileTop = 1f;
            float tileBottom = 1f - 30f / 32f;
            float tileLeft = 0.5f;
            float tileRight = 62f / 64f;
            AssertVertices(Quad(0f, 0f, 0.3f, -0.75f), Slice(vertices, 0));
            AssertUvs(UvQuad(tileLeft, tileTop, tileRight, tileBottom), Slice(uvs, 0));
            AssertVertices(Quad(0.9f, 0f, 1f, -0.75f), Slice(vertices, 3));
            AssertUvs(UvQuad(tileLeft, tileTop, tileLeft + (tileRight - tileLeft) / 3f, tileBottom), Slice(uvs, 3));
            // The last row is 10 pixels high, with a third of the tile's height.
            AssertVertices(Quad(0.3f, -0.75f, 0.6f, -1f), Slice(vertices, 5));
            AssertUvs(UvQuad(tileLeft, tileTop, tileRight, tileTop - (tileTop - tileBottom) / 3f), Slice(uvs, 5));
        }

        [Test]
        public void TilesTooSmallToDraw_AreDrawnAtAHundredthOfTheWidget_WithAWarning()
        {
            UISpriteWidget sprite = NewSprite<UITiledSpriteWidget>(NewObject("root"), "tile", 100000f, 100000f,
                                                                   Vector3.zero);

            Vector3[] vertices = Fill(sprite);

            // A hundred steps of 0.01 may fall short of 1 by a float's error,
            // which adds a sliver of a row and of a column.
            int quads = vertices.Length / 4;
            Assert.That(quads, Is.InRange(100 * 100, 101 * 101));
            Assert.AreEqual(new Vector3(0.01f, 0f, 0f), vertices[0]);
            Assert.AreEqual(new Vector3(1f, -1f, 0f), vertices[vertices.Length - 3], "the last tile ends at the corner");
            Assert.AreEqual(1, TestLog.CountContaining(UISpriteWidget.TinyTileWarning + "\"root/tile\"",
                                                       TestLog.Warning));
        }

        // Each row: a straight fill and the quad it keeps, with its texture
        // coordinates (u from, v top, u to, v bottom).
        [TestCase(UISpriteWidget.UIFillShape.Horizontal, 0.5f, false, 0f, 0f, 0.5f, -1f, 0f, 1f, 0.0625f, 0.75f)]
        [TestCase(UISpriteWidget.UIFillShape.Horizontal, 0.5f, true, 0.5f, 0f, 1f, -1f, 0.0625f, 1f, 0.125f, 0.75f)]
        [TestCase(UISpriteWidget.UIFillShape.Vertical, 0.25f, false, 0f, -0.75f, 1f, -1f, 0f, 0.8125f, 0.125f, 0.75f)]
        [TestCase(UISpriteWidget.UIFillShape.Vertical, 0.25f, true, 0f, 0f, 1f, -0.25f, 0f, 1f, 0.125f, 0.9375f)]
        [TestCase(UISpriteWidget.UIFillShape.Pie90, 0.9995f, false, 0f, 0f, 1f, -1f, 0f, 1f, 0.125f, 0.75f)]
        public void AStraightFill_KeepsItsShareOfTheQuadAndOfTheTexture(UISpriteWidget.UIFillShape shape, float amount,
                                                                        bool invert, float x0, float y0, float x1,
                                                                        float y1, float u0, float vTop, float u1,
                                                                        float vBottom)
        {
            UISpriteWidget sprite = NewFilled(amount, shape, invert);
            Vector2[] uvs;
            Color32[] colors;

            Vector3[] vertices = Fill(sprite, out uvs, out colors);

            AssertVertices(Quad(x0, y0, x1, y1), vertices);
            AssertUvs(UvQuad(u0, vTop, u1, vBottom), uvs);
        }

        // Each row: a pie fill too small to see.
        [TestCase(UISpriteWidget.UIFillShape.Pie90, 0.0005f)]
        [TestCase(UISpriteWidget.UIFillShape.Pie180, 0.0004f)]
        [TestCase(UISpriteWidget.UIFillShape.Pie360, 0.0002f)]
        public void APieFillOfAlmostNothing_DrawsNothing(UISpriteWidget.UIFillShape shape, float amount)
        {
            Assert.AreEqual(0, Fill(NewFilled(amount, shape, false)).Length);
        }

        [Test]
        public void AQuarterTurnPie_RisesFromTheBottomEdgeAboutTheBottomLeftCorner()
        {
            // A quarter of 90 degrees: the wedge's far edge rises tan(22.5) of the height.
            Vector3[] vertices = Fill(NewFilled(0.25f, UISpriteWidget.UIFillShape.Pie90, false));

            float rise = -1f + (float)System.Math.Tan(System.Math.PI / 8.0);
            AssertVertices(new[] { new Vector3(1f, rise, 0f), new Vector3(1f, -1f, 0f), new Vector3(0f, -1f, 0f),
                                   new Vector3(1f, rise, 0f) },
                           vertices);
        }

        // Each row: a pie fill, its amount and direction, the quads it draws
        // and the box they cover (x from, y top, x to, y bottom).
        [TestCase(UISpriteWidget.UIFillShape.Pie360, 0.25f, false, 1, 0f, 0f, 0.5f, -0.5f)]
        [TestCase(UISpriteWidget.UIFillShape.Pie360, 0.5f, false, 2, 0f, 0f, 0.5f, -1f)]
        [TestCase(UISpriteWidget.UIFillShape.Pie360, 0.25f, true, 1, 0.5f, 0f, 1f, -0.5f)]
        [TestCase(UISpriteWidget.UIFillShape.Pie360, 1f, false, 4, 0f, 0f, 1f, -1f)]
        [TestCase(UISpriteWidget.UIFillShape.Pie180, 0.5f, false, 1, 0f, -0.5f, 1f, -1f)]
        [TestCase(UISpriteWidget.UIFillShape.Pie180, 0.5f, true, 1, 0f, 0f, 1f, -0.5f)]
        [TestCase(UISpriteWidget.UIFillShape.Pie180, 1f, false, 2, 0f, 0f, 1f, -1f)]
        public void APieFill_CoversItsShareOfTheWidget(UISpriteWidget.UIFillShape shape, float amount, bool invert,
                                                       int quads, float left, float top, float right, float bottom)
        {
            Vector3[] vertices = Fill(NewFilled(amount, shape, invert));

            Assert.AreEqual(quads * 4, vertices.Length);
            float minX = float.MaxValue;
            float maxX = float.MinValue;
            float minY = float.MaxValue;
            float maxY = float.MinValue;
            foreach (Vector3 v in vertices)
            {
                minX = Mathf.Min(minX, v.x);
                maxX = Mathf.Max(maxX, v.x);
                minY = Mathf.Min(minY, v.y);
                maxY = Mathf.Max(maxY, v.y);
            }
            Assert.AreEqual(left, minX, kNear, "left");
            Assert.AreEqual(right, maxX, kNear, "right");
            Assert.AreEqual(top, maxY, kNear, "top");
            Assert.AreEqual(bottom, minY, kNear, "bottom");
        }

        [Test]
        public void AQuarterOfTheFullPie_IsExactlyTheTopLeftQuarter_InQuadOrder()
        {
            Vector2[] uvs;
            Color32[] colors;
            Vector3[] vertices = Fill(NewFilled(0.25f, UISpriteWidget.UIFillShape.Pie360, false), out uvs, out colors);

            AssertVertices(Quad(0f, 0f, 0.5f, -0.5f), vertices);
            AssertUvs(UvQuad(0f, 1f, 0.0625f, 0.875f), uvs);
        }

        [Test]
        public void RotateCorners_MovesEachCornerUpAndSwapsItsCoordinates()
        {
            Vector2[] v = { new Vector2(0f, 0f), new Vector2(0f, 1f), new Vector2(1f, 1f), new Vector2(1f, 0f) };

            UISpriteWidget.RotateCorners(v, 1);

            Assert.AreEqual(new[] { new Vector2(0f, 1f), new Vector2(0f, 0f), new Vector2(1f, 0f), new Vector2(1f, 1f) },
                            v);
        }

        [Test]
        public void AKindOutsideTheFour_DrawsNothing()
        {
            UISpriteWidget sprite = NewSprite(NewObject("root"), "white", 10f, 10f, Vector3.zero);
            sprite.kind = (UISpriteWidget.UISpriteKind)7;

            Assert.AreEqual(0, Fill(sprite).Length);
        }
    }
}
