using NexilEngine;
using NUnit.Framework;

namespace GameTests.Tween
{
    // The colour tweens and the screen fade on the engine's own GUI elements.
    [TestFixture]
    public class TweenGuiElementTests : TweenFixture
    {
        [Test]
        public void AColourUpdate_MovesAGUITexturesColour_AndLeavesATextWithoutMaterialAlone()
        {
            TestFrames.Run(Eighth);
            GameObject image = NewObject("image");
            GUITexture texture = image.AddComponent<GUITexture>();
            texture.color = new Color(0f, 0f, 0f, 0f);
            Tweener.ColorUpdate(image, new Color(1f, 1f, 1f, 1f), 10f);
            Assert.Greater(texture.color.r, 0f, "part of the way");
            Assert.Less(texture.color.r, 1f);
            Assert.AreEqual(texture.color.r, texture.color.a, 1e-5f);

            // Without a material (the host's built-in resources hold no font
            // material) a text is no colour target: the tween leaves it alone.
            GameObject label = NewObject("label");
            GUIText text = label.AddComponent<GUIText>();
            Tweener.ColorUpdate(label, Color.white, 10f);
            Assert.IsNull(text.material);
        }

        [Test]
        public void TheScreenFade_IsAGUITextureOverTheScreen_ClearUntilFaded()
        {
            GameObject fade = Tweener.CreateScreenFade(new Texture2D(1, 1), 3);
            Assert.IsNotNull(fade);
            GUITexture image = fade.GetComponent<GUITexture>();
            Assert.IsNotNull(image);
            Assert.AreEqual(new Color(0.5f, 0.5f, 0.5f, 0f), image.color);
            Object.DestroyImmediate(fade);
        }
    }
}
