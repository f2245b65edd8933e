using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // What the tweens and the flip-book show, drawn by the engine on the
    // headless OpenGL ES device and read back (PixelExpectations).
    [TestFixture]
    public class UITweenRenderingTests : WidgetFixture
    {
        private const int Width = 64;
        private const int Height = 48;

        private PixelExpectations m_Pixels;
        private Camera m_Camera;

        [SetUp]
        public void MakeTheCamera()
        {
            // White with white around it: stretched, it stays white to its edges.
            atlas.spriteList.Add(Sprite("solid", new Rect(48f, 16f, 8f, 8f), new Rect(48f, 16f, 8f, 8f)));
            m_Pixels = new PixelExpectations(Width, Height);
            m_Camera = NewObject("camera").AddComponent<Camera>();
            m_Pixels.SetUpCamera(m_Camera);
        }

        [Test]
        public void APanelFadedHalfWay_AndASpriteMovedHalfWay_DrawWhereTheTweensPutThem()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            UISpriteWidget faded = NewSprite(panel.gameObject, "solid", 16f, 16f, new Vector3(-30f, 20f, 0f));
            UIWidgetPanel other = NewPanel("other", 0);
            UISpriteWidget moved = NewSprite(other.gameObject, "white", 8f, 8f, new Vector3(0f, 0f, 0f));
            moved.color = Red;
            RunFrames(1);
            byte[] before = m_Pixels.Render(m_Camera);
            Color32 background = m_Pixels.Background(before);

            UIAlphaTween.Begin(panel.gameObject, 1f, 0f);
            UIPositionTween.Begin(moved.gameObject, 1f, new Vector3(20f, -10f, 0f));
            RunFrames(25);

            m_Pixels.Expect("the half-faded sprite", -30f, 20f, 16f, 16f, PixelExpectations.Over(Color.white, 0.5f,
                                                                                                 background));
            m_Pixels.Expect("the sprite half way", 10f, -5f, 8f, 8f, Red);
            m_Pixels.AssertDrawn(m_Pixels.Render(m_Camera));
            Assert.AreEqual(0.5f, faded.finalAlpha, 1e-3f);
        }

        [Test]
        public void TheFlipbook_DrawsItsNextFrame()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            UISpriteWidget sprite = NewSprite(panel.gameObject, "tile", 8f, 8f, new Vector3(-4f, 4f, 0f));
            // Frames "tile" and "white": the first advance shows the white one.
            sprite.gameObject.AddComponent<UISpriteFlipbook>().framePrefix = "t";
            atlas.spriteList.Add(Sprite("two", new Rect(0f, 0f, 8f, 8f), new Rect(0f, 0f, 8f, 8f)));

            RunFrame(0.1f);

            Assert.AreEqual("two", sprite.spriteName);
            m_Pixels.Expect("the white frame", -4f, 4f, 8f, 8f, Color.white);
            m_Pixels.AssertDrawn(m_Pixels.Render(m_Camera));
        }
    }
}
