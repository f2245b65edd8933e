using NexilEngine;
using NUnit.Framework;

namespace GameTests.Scene
{
    [TestFixture]
    public class TextureAnimatorTests : CameraFixture
    {
        // time, columns, rows, frames, index, offset u, offset v
        [TestCase(0.45f, 4, 4, 16, 4, 0f, 0.5f)]
        [TestCase(1.6f, 4, 4, 16, 0, 0f, 0.75f)]
        [TestCase(0.75f, 4, 4, 16, 7, 0.75f, 0.5f)]
        [TestCase(0.5f, 0, 0, 0, 0, 0f, 0f)]
        public void FrameAt_WalksTheGridFromTheTopLeft(float time, int columns, int rows, int frames, int index,
                                                        float u, float v)
        {
            Vector2 scale, offset;
            Assert.AreEqual(index, SpriteSheetAnimator.FrameAt(time, columns, rows, 0, 0, frames, 10, out scale, out offset));
            Assert.AreEqual(u, offset.x, 1e-6f);
            Assert.AreEqual(v, offset.y, 1e-6f);
            Assert.AreEqual(columns > 0 ? 1f / columns : 1f, scale.x, 1e-6f);
        }

        [Test]
        public void FrameAt_ShiftsByTheColumnAndRowOffsets()
        {
            Vector2 scale, offset;
            SpriteSheetAnimator.FrameAt(0f, 4, 2, 1, 1, 8, 10, out scale, out offset);
            Assert.AreEqual(0.25f, offset.x, 1e-6f);
            Assert.AreEqual(0f, offset.y, 1e-6f);
        }

        [Test]
        public void TheAnimator_SetsItsMaterialsMainTextureOnTheClock()
        {
            GameObject sheet = NewObject("Sheet", Vector3.zero);
            MeshRenderer renderer = TestRenderers.Add(sheet, Color.white);
            sheet.AddComponent<SpriteSheetAnimator>();
            float begun = Time.time;
            TestFrames.Run(0.15f, 3);
            Assert.AreEqual(0.45f, Time.time - begun, 1e-4f);
            Vector2 offset = renderer.material.GetTextureOffset(SpriteSheetAnimator.MainTextureProperty);
            Assert.AreEqual(0f, offset.x, 1e-6f);
            Assert.AreEqual(0.5f, offset.y, 1e-6f);
        }

        [Test]
        public void TheScroller_WrapsAtOne_AndANegativeSpeedNeverWraps()
        {
            GameObject strip = NewObject("Strip", Vector3.zero);
            MeshRenderer renderer = TestRenderers.Add(strip, Color.white);
            renderer.material.SetTextureOffset(SpriteSheetAnimator.MainTextureProperty, new Vector2(0.1f, 0f));
            TextureScroller scroller = strip.AddComponent<TextureScroller>();
            scroller.Start();
            Assert.AreEqual(0.1f, scroller.offset.x, 1e-6f, "starts from the material's offset");
            scroller.offset = Vector2.zero;
            scroller.speedU = 0.5f;
            scroller.speedV = -0.5f;
            float[] expected = { 0.25f, 0.5f, 0.75f, 0f, 0.25f };
            for (int i = 0; i < expected.Length; i++)
            {
                scroller.Scroll(0.5f);
                Assert.AreEqual(expected[i], scroller.offset.x, 1e-6f, "u after step " + (i + 1));
                Assert.AreEqual(-0.25f * (i + 1), scroller.offset.y, 1e-6f, "v after step " + (i + 1));
            }
            Vector2 shown = renderer.material.GetTextureOffset(SpriteSheetAnimator.MainTextureProperty);
            Assert.AreEqual(0.25f, shown.x, 1e-6f);
        }

        [Test]
        public void TheScroller_WithoutARenderer_KeepsCounting()
        {
            TextureScroller scroller = NewObject("Bare", Vector3.zero).AddComponent<TextureScroller>();
            scroller.speedU = 0.5f;
            Assert.DoesNotThrow(delegate { scroller.Scroll(0.5f); });
            Assert.AreEqual(0.25f, scroller.offset.x, 1e-6f);
        }
    }
}
