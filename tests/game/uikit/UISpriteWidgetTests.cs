using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UISpriteWidgetTests : WidgetFixture
    {
        [Test]
        public void SettingTheSameNameAgain_OrClearingAnEmptyOne_ChangesNothing()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            UISpriteWidget sprite = NewSprite(panel.gameObject, "white", 8f, 8f, Vector3.zero);
            RunFrames(1);
            Mesh drawn = DrawnMesh(panel.drawCalls[0]);

            sprite.spriteName = "white";
            RunFrames(1);
            Assert.AreSame(drawn, DrawnMesh(panel.drawCalls[0]));

            UISpriteWidget nameless = NewObject("nameless").AddComponent<UISpriteWidget>();
            nameless.spriteName = null;
            Assert.AreEqual("", nameless.spriteName);
            Assert.IsFalse(nameless.hasSprite);

            sprite.spriteName = "framed";
            RunFrames(1);
            Assert.AreNotSame(drawn, DrawnMesh(panel.drawCalls[0]));
            Assert.AreEqual(new Rect(8f, 0f, 16f, 16f), sprite.ResolveSprite().outer);
        }

        [Test]
        public void GivingAnAtlasToASpriteWithoutAName_TakesTheAtlassFirstSprite()
        {
            UISpriteWidget sprite = NewObject("sprite").AddComponent<UISpriteWidget>();

            sprite.atlas = atlas;

            Assert.AreEqual("white", sprite.spriteName);
            Assert.AreSame(atlas.spriteList[0], sprite.ResolveSprite());
        }

        [Test]
        public void AnotherAtlas_ResolvesTheNameThere_AndAnUnknownNameResolvesNothing()
        {
            UISpriteWidget sprite = NewSprite(NewObject("root"), "framed", 8f, 8f, Vector3.zero);
            UIAtlas other = NewObject("other").AddComponent<UIAtlas>();
            other.spriteMaterial = NewMaterial("other", TransparentShader, atlasTexture);
            other.spriteList.Add(Sprite("framed", new Rect(0f, 16f, 8f, 8f), new Rect(0f, 16f, 8f, 8f)));

            sprite.atlas = other;
            Assert.AreEqual(new Rect(0f, 16f, 8f, 8f), sprite.ResolveSprite().outer);
            Assert.AreEqual(Rect.MinMaxRect(0f, 0.25f, 0.125f, 0.5f), sprite.outerTexRect);

            sprite.spriteName = "missing";
            Assert.IsFalse(sprite.hasSprite);
            Assert.AreEqual(Vector4.zero, sprite.sizePadding);
            Assert.AreSame(other.spriteMaterial, sprite.material);
            sprite.atlas = null;
            Assert.IsNull(sprite.material);
        }

        // Each row: the atlas's unit and pixel size, and the sliced sprite's
        // border in pixels (left, top, right, bottom).
        [TestCase(UIAtlas.UIAtlasCoordinates.Pixels, 1f, 4f)]
        [TestCase(UIAtlas.UIAtlasCoordinates.TexCoords, 1f, 4f)]
        [TestCase(UIAtlas.UIAtlasCoordinates.Pixels, 2f, 8f)]
        public void ASlicedSpritesBorder_IsInPixelsOfThePixelSize_WhateverTheAtlassUnit(
            UIAtlas.UIAtlasCoordinates unit, float pixelSize, float width)
        {
            atlas.coordinates = unit;
            atlas.pixelSize = pixelSize;
            UISpriteWidget sprite = NewSprite(NewObject("root"), "framed", 8f, 8f, Vector3.zero);
            sprite.kind = UISpriteWidget.UISpriteKind.Sliced;

            Assert.IsTrue(sprite.hasBorder);
            Assert.AreEqual(new Vector4(width, width, width, width), sprite.border);
            Assert.AreEqual(Rect.MinMaxRect(0.1875f, 0.625f, 0.3125f, 0.875f), sprite.innerTexRect);
            Assert.AreEqual(Rect.MinMaxRect(0.125f, 0.5f, 0.375f, 1f), sprite.outerTexRect);

            sprite.kind = UISpriteWidget.UISpriteKind.Simple;
            Assert.IsFalse(sprite.hasBorder);
            Assert.AreEqual(Vector4.zero, sprite.border);
        }

        [Test]
        public void OnlyASimpleSprite_ReportsItsPaddingToTheWidget()
        {
            UISpriteWidget sprite = NewSprite(NewObject("root"), "padded", 8f, 8f, Vector3.zero);

            Assert.AreEqual(new Vector4(0.25f, 0.125f, 0f, 0.5f), sprite.sizePadding);
            sprite.pivot = UIWidget.UIWidgetPivot.TopLeft;
            Assert.AreEqual(new Vector2(0.25f, -0.125f), sprite.pivotOffset);

            sprite.kind = UISpriteWidget.UISpriteKind.Sliced;
            Assert.AreEqual(Vector4.zero, sprite.sizePadding);
        }

        [Test]
        public void TheSlicedTiledAndFilledSprites_KeepTheirKind()
        {
            GameObject root = NewObject("root");
            UISpriteWidget sliced = NewSprite<UISlicedSpriteWidget>(root, "white", 8f, 8f, Vector3.zero);
            UISpriteWidget tiled = NewSprite<UITiledSpriteWidget>(root, "white", 8f, 8f, Vector3.zero);
            UISpriteWidget filled = NewSprite<UIFilledSpriteWidget>(root, "white", 8f, 8f, Vector3.zero);

            sliced.kind = UISpriteWidget.UISpriteKind.Simple;
            tiled.kind = UISpriteWidget.UISpriteKind.Filled;
            filled.kind = UISpriteWidget.UISpriteKind.Tiled;

            Assert.AreEqual(UISpriteWidget.UISpriteKind.Sliced, sliced.kind);
            Assert.AreEqual(UISpriteWidget.UISpriteKind.Tiled, tiled.kind);
            Assert.AreEqual(UISpriteWidget.UISpriteKind.Filled, filled.kind);
        }

        // Each row: the sprite, the kind, the pivot, the scale and position
        // before snapping, and the scale and position after.
        [TestCase("odd", UISpriteWidget.UISpriteKind.Simple, UIWidget.UIWidgetPivot.Center, 50f, 50f, 10.7f, 5.4f,
                  31f, 20f, 10.5f, 5f)]
        [TestCase("odd", UISpriteWidget.UISpriteKind.Filled, UIWidget.UIWidgetPivot.Left, -50f, 50f, 10.7f, 5.4f,
                  -31f, 20f, 10f, 5f)]
        [TestCase("padded", UISpriteWidget.UISpriteKind.Simple, UIWidget.UIWidgetPivot.Center, 50f, 50f, 10.7f, 5.4f,
                  8f, 8f, 10f, 5.5f)]
        [TestCase("framed", UISpriteWidget.UISpriteKind.Sliced, UIWidget.UIWidgetPivot.Center, 103f, 41f, 10.5f, 5.5f,
                  104f, 40f, 10f, 6f)]
        [TestCase("framed", UISpriteWidget.UISpriteKind.Tiled, UIWidget.UIWidgetPivot.Center, 103f, 41f, 10.5f, 5.5f,
                  103f, 41f, 10f, 6f)]
        public void SnapToPixels_SizesAndPlacesTheSpriteByItsKind(string name, UISpriteWidget.UISpriteKind kind,
                                                                 UIWidget.UIWidgetPivot pivot, float w, float h, float x,
                                                                 float y, float snappedW, float snappedH,
                                                                 float snappedX, float snappedY)
        {
            atlas.spriteList.Add(Sprite("odd", new Rect(0f, 8f, 31f, 20f), new Rect(0f, 8f, 31f, 20f)));
            UISpriteWidget sprite = NewSprite(NewObject("root"), name, 1f, 1f, Vector3.zero);
            sprite.kind = kind;
            sprite.pivot = pivot;
            sprite.transform.localPosition = new Vector3(x, y, 2.4f);
            sprite.transform.localScale = new Vector3(w, h, 1f);

            sprite.SnapToPixels();

            Assert.AreEqual(new Vector3(snappedW, snappedH, 1f), sprite.transform.localScale);
            Assert.AreEqual(new Vector3(snappedX, snappedY, 2f), sprite.transform.localPosition);
        }

        // Each row: a simple sprite's local x (an even size, pivot top-left)
        // and where snapping puts it: up only past three quarters.
        [TestCase(10.7f, 10f)]
        [TestCase(10.75f, 10f)]
        [TestCase(10.8f, 11f)]
        [TestCase(-10.3f, -11f)]
        [TestCase(-10.2f, -10f)]
        public void SnappingASimpleSprite_RoundsUpOnlyPastThreeQuarters(float x, float snapped)
        {
            UISpriteWidget sprite = NewSprite(NewObject("root"), "white", 8f, 8f, new Vector3(x, x, 0f));

            sprite.SnapToPixels();

            Assert.AreEqual(new Vector3(snapped, snapped, 0f), sprite.transform.localPosition);
        }

        [Test]
        public void ASpriteWithoutItsSprite_IsNotSnapped()
        {
            UISpriteWidget sprite = NewSprite(NewObject("root"), "missing", 7.3f, 9.6f, new Vector3(0.4f, 0f, 0f));

            sprite.SnapToPixels();

            Assert.AreEqual(new Vector3(7.3f, 9.6f, 1f), sprite.transform.localScale);
            Assert.AreEqual(new Vector3(0.4f, 0f, 0f), sprite.transform.localPosition);
        }

        // Each row: whether the sprite asks for the screen's width, and
        // whether the screen adapter widens it at its start.
        [TestCase(true, 1)]
        [TestCase(false, 0)]
        public void TheScreenWidthFlag_HandsTheSpriteToTheScreenAdapterAtItsStart(bool flag, int widened)
        {
            List<UIWidget> adapted = new List<UIWidget>();
            UIKitHooks.stretchWidth = delegate(UIWidget w) { adapted.Add(w); };
            UIWidgetPanel panel = NewPanel("panel", 0);
            UISpriteWidget sprite = NewSprite(panel.gameObject, "white", 8f, 8f, Vector3.zero);
            sprite.fitScreenWidth = flag;

            RunFrames(2);

            Assert.AreEqual(widened, adapted.Count);
            if (widened > 0)
                Assert.AreSame(sprite, adapted[0]);
            Assert.AreSame(panel, sprite.panel, "the sprite's own start still runs");
        }

        // A panel of static widgets does not look for moved corners: there
        // the sprite's own size check marks it changed.
        [TestCase(false)]
        [TestCase(true)]
        public void ASlicedSpriteResized_IsRebuiltForItsNewBorders(bool staticWidgets)
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            panel.staticWidgets = staticWidgets;
            UISpriteWidget sprite = NewSprite<UISlicedSpriteWidget>(panel.gameObject, "framed", 40f, 24f,
                                                                    Vector3.zero);
            RunFrames(1);

            sprite.transform.localScale = new Vector3(80f, 24f, 1f);
            RunFrames(1);

            // The left border stays 4 pixels wide: from x 0 to 4 in panel space.
            Vector3[] drawn = DrawnMesh(panel.drawCalls[0]).vertices;
            Assert.AreEqual(36, drawn.Length);
            Assert.AreEqual(new Vector3(4f, 0f, 0f), drawn[0]);
            Assert.AreEqual(new Vector3(80f, -24f, 0f), drawn[33]);
        }
    }
}
