using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // A tooltip on the 720 x 1280 test screen: a sliced background of the
    // "framed" sprite (borders of 4) and a 100 x 20 label at (4, -4), both
    // pivoted top-left. With a camera, one world unit is one pixel and the
    // screen's centre is the world's origin.
    [TestFixture]
    public class UITooltipTests : WidgetFixture
    {
        private const float HalfWidth = 360f;
        private const float HalfHeight = 640f;

        private UITooltip m_Tooltip;
        private UITextWidget m_Label;
        private UISpriteWidget m_Background;

        [TearDown]
        public void ResetThePointer()
        {
            TestInput.Reset();
        }

        private void MakeTheTooltip(bool withCamera)
        {
            if (withCamera)
            {
                GameObject eye = NewObject("camera");
                eye.transform.position = new Vector3(0f, 0f, -10f);
                Camera camera = eye.AddComponent<Camera>();
                camera.orthographic = true;
                camera.orthographicSize = HalfHeight;
            }
            GameObject root = NewObject("tooltip");
            m_Background = NewSprite<UISlicedSpriteWidget>(root, "framed", 10f, 10f, Vector3.zero);
            GameObject text = NewChild(root, "text");
            m_Label = text.AddComponent<UITextWidget>();
            m_Label.pivot = UIWidget.UIWidgetPivot.TopLeft;
            text.transform.localPosition = new Vector3(4f, -4f, 0f);
            text.transform.localScale = new Vector3(100f, 20f, 1f);
            m_Tooltip = root.AddComponent<UITooltip>();
            m_Tooltip.text = m_Label;
            m_Tooltip.background = m_Background;
            RunFrames(1);
        }

        [Test]
        public void ShowText_AddressesTheLastTooltipToWake_AndNoneOnceItIsGone()
        {
            MakeTheTooltip(false);
            UITooltip first = m_Tooltip;
            GameObject other = NewObject("other");
            UITooltip second = other.AddComponent<UITooltip>();
            Assert.AreSame(second, UITooltip.currentTooltip);

            Object.DestroyImmediate(first.gameObject);
            Assert.AreSame(second, UITooltip.currentTooltip, "another tooltip's end keeps the current one");

            Object.DestroyImmediate(other);
            Assert.IsNull(UITooltip.currentTooltip);
            UITooltip.ShowText("nobody shows this");
        }

        [Test]
        public void TheBackground_GrowsByItsBordersAroundTheText()
        {
            MakeTheTooltip(true);
            TestInput.SetMousePosition(100f, 900f);

            UITooltip.ShowText("hello");

            Assert.AreEqual("hello", m_Label.text);
            Assert.AreEqual(new Vector3(108f, 28f, 1f), m_Background.cachedTransform.localScale);
            Assert.AreEqual(1f, m_Tooltip.target);
        }

        // Each row: whether a camera shows the tooltip, the pointer in screen
        // pixels, and where the box's top-left corner goes in world units.
        [TestCase(true, 100f, 900f, -260f, 260f)]
        [TestCase(true, 700f, 900f, 252f, 260f)]
        [TestCase(true, 100f, 10f, -260f, -612f)]
        [TestCase(true, 715f, 3f, 252f, -612f)]
        [TestCase(false, 100f, 900f, -260f, 260f)]
        [TestCase(false, 700f, 900f, 252f, 260f)]
        [TestCase(false, 100f, 10f, -260f, -612f)]
        [TestCase(false, 715f, 3f, 252f, -612f)]
        public void TheBox_StaysOnTheScreen_PushedLeftAtTheRightAndUpAtTheBottom(bool withCamera, float x, float y,
                                                                              float expectedX, float expectedY)
        {
            MakeTheTooltip(withCamera);
            TestInput.SetMousePosition(x, y);

            UITooltip.ShowText("hello");
            for (int i = 0; i < 60 && m_Tooltip.current != 1f; ++i)
                RunFrames(1);

            Assert.AreEqual(1f, m_Tooltip.current, "faded in");
            Vector3 at = m_Tooltip.transform.localPosition;
            Assert.AreEqual(expectedX, at.x, 1e-3f);
            Assert.AreEqual(expectedY, at.y, 1e-3f);
            Assert.LessOrEqual(at.x + 108f, HalfWidth);
            Assert.GreaterOrEqual(at.y - 28f, -HalfHeight);
            Assert.AreEqual(Vector3.one, m_Tooltip.transform.localScale);
        }

        [Test]
        public void Fading_FollowsTheOpacitySquared_AndScalesFromAQuarterOfTheBoxAway()
        {
            MakeTheTooltip(true);
            Assert.AreEqual(0f, m_Label.color.a, "hidden after start");
            Assert.AreEqual(0f, m_Background.color.a);
            TestInput.SetMousePosition(100f, 900f);
            UITooltip.ShowText("hello");
            Vector3 shownAt = m_Tooltip.position;
            // A quarter of the 108 x 28 box to the left and above.
            Vector3 away = shownAt - new Vector3(27f, -7f, 0.25f);

            // 0.05 s at speed 10: halfway.
            RunFrame(0.05f);
            Assert.AreEqual(0.5f, m_Tooltip.current, 1e-4f);
            Assert.AreEqual(0.25f, m_Label.color.a, 1e-4f);
            Assert.AreEqual(0.25f, m_Background.color.a, 1e-4f);
            Assert.AreEqual(1.25f, m_Tooltip.transform.localScale.x, 1e-4f);
            Assert.AreEqual(Vector3.Lerp(away, shownAt, 0.5f).x, m_Tooltip.transform.localPosition.x, 1e-3f);
            Assert.AreEqual(Vector3.Lerp(away, shownAt, 0.5f).y, m_Tooltip.transform.localPosition.y, 1e-3f);

            UITooltip.ShowText("");
            Assert.AreEqual(0f, m_Tooltip.target);
            for (int i = 0; i < 60 && m_Tooltip.current != 0f; ++i)
                RunFrames(1);
            Assert.AreEqual(0f, m_Tooltip.current, "faded out");
            Assert.AreEqual(0f, m_Label.color.a);
            Assert.AreEqual(1.5f, m_Tooltip.transform.localScale.x, 1e-4f);
            Assert.AreEqual(away.x, m_Tooltip.transform.localPosition.x, 1e-3f);
            Assert.AreEqual(away.y, m_Tooltip.transform.localPosition.y, 1e-3f);
        }

        [Test]
        public void WithoutALabel_ATextOnlyHides()
        {
            MakeTheTooltip(true);
            m_Tooltip.text = null;

            UITooltip.ShowText("hello");

            Assert.AreEqual(0f, m_Tooltip.target);
            Assert.AreEqual(new Vector3(10f, 10f, 1f), m_Background.cachedTransform.localScale);
        }
    }
}
