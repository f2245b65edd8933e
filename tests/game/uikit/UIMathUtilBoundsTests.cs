using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIMathUtilBoundsTests : SceneFixture
    {
        private static void AssertBounds(Bounds bounds, Vector3 min, Vector3 max)
        {
            Assert.AreEqual(min.x, bounds.min.x, 1e-4f, "min x");
            Assert.AreEqual(min.y, bounds.min.y, 1e-4f, "min y");
            Assert.AreEqual(min.z, bounds.min.z, 1e-4f, "min z");
            Assert.AreEqual(max.x, bounds.max.x, 1e-4f, "max x");
            Assert.AreEqual(max.y, bounds.max.y, 1e-4f, "max y");
            Assert.AreEqual(max.z, bounds.max.z, 1e-4f, "max z");
        }

        // Each row: the pivot and the widget's top-left corner relative to it
        // (fractions of the size, y up).
        [TestCase(UIWidget.UIWidgetPivot.TopLeft, 0f, 0f)]
        [TestCase(UIWidget.UIWidgetPivot.Center, -0.5f, 0.5f)]
        [TestCase(UIWidget.UIWidgetPivot.BottomRight, -1f, 1f)]
        [TestCase(UIWidget.UIWidgetPivot.Top, -0.5f, 0f)]
        [TestCase(UIWidget.UIWidgetPivot.Right, -1f, 0.5f)]
        public void PivotOffset_PlacesTheTopLeftCorner(UIWidget.UIWidgetPivot pivot, float x, float y)
        {
            SizedWidget widget = NewWidget(null, "w", Vector2.one, Vector3.zero);
            widget.pivot = pivot;
            Assert.AreEqual(new Vector2(x, y), widget.pivotOffset);
        }

        [Test]
        public void WidgetWorldCorners_RunRoundTheRectangleWithItsPadding()
        {
            SizedWidget widget = NewWidget(null, "w", new Vector2(2f, 1f), Vector3.zero);
            widget.pivot = UIWidget.UIWidgetPivot.TopLeft;
            widget.transform.localPosition = new Vector3(10f, 20f, 0f);
            widget.transform.localScale = new Vector3(50f, 40f, 1f);
            widget.padding = new Vector4(0.5f, 0.25f, 0f, 0f);

            Vector3[] corners = UIMathUtil.WidgetWorldCorners(widget);

            // The pivot offset holds the padding (0.5, -0.25), so x runs from
            // 0.5 to 3 and y from 0 to -1.25, in units of 50 x 40 pixels.
            Assert.AreEqual(new Vector3(35f, 20f, 0f), corners[0]);
            Assert.AreEqual(new Vector3(35f, -30f, 0f), corners[1]);
            Assert.AreEqual(new Vector3(160f, -30f, 0f), corners[2]);
            Assert.AreEqual(new Vector3(160f, 20f, 0f), corners[3]);
        }

        [Test]
        public void WorldAndRelativeBounds_SpanTheEnabledWidgetsOnly()
        {
            GameObject root = NewObject("root");
            root.transform.position = new Vector3(100f, 0f, 0f);
            SizedWidget a = NewWidget(root, "a", Vector2.one, new Vector3(0f, 0f, 0f));
            a.transform.localScale = new Vector3(20f, 10f, 1f);
            SizedWidget b = NewWidget(root, "b", Vector2.one, new Vector3(50f, 50f, 0f));
            b.transform.localScale = new Vector3(10f, 10f, 1f);
            SizedWidget hidden = NewWidget(root, "hidden", Vector2.one, new Vector3(-500f, 0f, 0f));
            hidden.enabled = false;

            // Centred pivots: a spans (-10..10, -5..5), b (45..55, 45..55).
            AssertBounds(UIMathUtil.CalculateRelativeBounds(root.transform), new Vector3(-10f, -5f, 0f),
                         new Vector3(55f, 55f, 0f));
            AssertBounds(UIMathUtil.CalculateWorldBounds(root.transform), new Vector3(90f, -5f, 0f),
                         new Vector3(155f, 55f, 0f));
            AssertBounds(UIMathUtil.CalculateRelativeBoundsTo(b.transform, a.transform), new Vector3(-6f, -5.5f, 0f),
                         new Vector3(-4f, -4.5f, 0f));
        }

        [Test]
        public void BoundsWithoutEnabledWidgets_AreEmpty()
        {
            GameObject plain = NewObject("plain");
            plain.transform.position = new Vector3(3f, 4f, 5f);
            AssertBounds(UIMathUtil.CalculateWorldBounds(plain.transform), new Vector3(3f, 4f, 5f),
                         new Vector3(3f, 4f, 5f));
            AssertBounds(UIMathUtil.CalculateRelativeBounds(plain.transform), Vector3.zero, Vector3.zero);

            // Disabled widgets only: empty bounds at the object, not bounds
            // spanning every float.
            SizedWidget off = NewWidget(plain, "off", Vector2.one, new Vector3(7f, 0f, 0f));
            off.enabled = false;
            AssertBounds(UIMathUtil.CalculateWorldBounds(plain.transform), new Vector3(3f, 4f, 5f),
                         new Vector3(3f, 4f, 5f));
            AssertBounds(UIMathUtil.CalculateRelativeBounds(plain.transform), Vector3.zero, Vector3.zero);
        }

        [Test]
        public void InnerBounds_LeaveOutASlicedSpritesBorders()
        {
            GameObject root = NewObject("root");
            GameObject go = NewChild(root, "sprite");
            SlicedSprite sprite = go.AddComponent<SlicedSprite>();
            sprite.pivot = UIWidget.UIWidgetPivot.TopLeft;
            go.transform.localPosition = Vector3.zero;
            go.transform.localScale = new Vector3(100f, 50f, 1f);
            // Border widths in pixels: left 10, top 5, right 20, bottom 15.
            sprite.borderWidths = new Vector4(10f, 5f, 20f, 15f);

            sprite.kind = UISpriteWidget.UISpriteKind.Sliced;
            AssertBounds(UIMathUtil.CalculateInnerBoundsTo(root.transform, sprite), new Vector3(10f, -45f, 0f),
                         new Vector3(80f, -15f, 0f));

            sprite.kind = UISpriteWidget.UISpriteKind.Simple;
            AssertBounds(UIMathUtil.CalculateInnerBoundsTo(root.transform, sprite), new Vector3(0f, -50f, 0f),
                         new Vector3(100f, 0f, 0f));
        }
    }
}
