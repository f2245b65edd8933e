using System.Collections;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Tween
{
    // The immediate colour, fade and audio updates, and the one-pixel colour texture.
    [TestFixture]
    public class TweenColorAudioUpdateTests : FakeTargetFixture
    {
        // The share of the way from start to goal still left after a step, per component.
        private static float Left(float start, float goal, float now)
        {
            return (now - goal) / (start - goal);
        }

        [Test]
        public void ColorUpdate_StepsEveryChannelTheSameShare_OnTheFirstColourTarget()
        {
            TestFrames.Run(Eighth);
            GameObject target = NewObject("target");
            FakeTargets.GuiTexture image = fakes.AddGuiTexture(target, new Color(0f, 0f, 0f, 0f));
            MeshRenderer body = TestRenderers.Add(target, Color.white);
            Tweener.ColorUpdate(target, new Color(1f, 0.5f, 0.25f, 1f), 10f);
            Color now = image.color;
            float share = Left(0f, 1f, now.r);
            Assert.Greater(share, 0f, "part of the way");
            Assert.Less(share, 1f);
            Assert.AreEqual(share, Left(0f, 0.5f, now.g), 1e-5f);
            Assert.AreEqual(share, Left(0f, 0.25f, now.b), 1e-5f);
            Assert.AreEqual(share, Left(0f, 1f, now.a), 1e-5f);
            Assert.AreEqual(Color.white, body.sharedMaterial.color, "the GUI texture comes first");

            // A renderer alone: the main colour of its own first material, the same share of the way.
            GameObject painted = NewObject("painted");
            MeshRenderer paint = TestRenderers.Add(painted, new Color(0f, 0f, 0f, 0f), Color.black);
            Material shared = paint.sharedMaterial;
            Tweener.ColorUpdate(painted, new Color(1f, 0.5f, 0.25f, 1f), 10f);
            Color moved = paint.material.color;
            Assert.AreEqual(share, Left(0f, 1f, moved.r), 1e-5f);
            Assert.AreEqual(share, Left(0f, 0.25f, moved.b), 1e-5f);
            Assert.AreEqual(new Color(0f, 0f, 0f, 0f), shared.color, "the shared material stays");
            Assert.AreEqual(Color.black, paint.materials[1].color, "only the first material");

            GameObject lit = NewObject("lit");
            Light light = lit.AddComponent<Light>();
            light.color = new Color(0.2f, 0.2f, 0.2f, 1f);
            Hashtable channels = Tweener.MakeArgs(Tweener.Key.Green, 1, Tweener.Key.AlphaChannel, 0);
            for (int i = 0; i < 40; i++)
            {
                TestFrames.Run(Eighth);
                Tweener.ColorUpdate(lit, channels);
            }
            Near(new Color(0.2f, 1f, 0.2f, 0f), light.color, "only the channels given move, and they converge");

            GameObject bare = NewObject("bare");
            Assert.DoesNotThrow(() => Tweener.ColorUpdate(bare, Color.red, 1f), "no colour target, nothing to do");
        }

        [Test]
        public void ColorUpdate_DoesTheChildrenFirst_UnlessTheTableLeavesThemOut()
        {
            TestFrames.Run(Eighth);
            GameObject parent = NewObject("parent");
            GameObject first = NewChild("first", parent);
            GameObject second = NewChild("second", parent);
            GameObject grandchild = NewChild("grandchild", first);
            FakeTargets.GuiTexture own = fakes.AddGuiTexture(parent, Color.black);
            FakeTargets.GuiTexture a = fakes.AddGuiTexture(first, Color.black);
            FakeTargets.GuiTexture b = fakes.AddGuiTexture(second, Color.black);
            FakeTargets.GuiTexture c = fakes.AddGuiTexture(grandchild, Color.black);
            Tweener.ColorUpdate(parent, Color.white, 1f);
            CollectionAssert.AreEqual(new[] { c, a, b, own }, fakes.colorWrites,
                                      "depth first, each object after the ones below it");

            fakes.colorWrites.Clear();
            Tweener.ColorUpdate(parent, Tweener.MakeArgs(Tweener.Key.Color, Color.red,
                                                         Tweener.Key.IncludeChildren, false));
            CollectionAssert.AreEqual(new[] { own }, fakes.colorWrites);
        }

        [Test]
        public void FadeUpdate_DrivesTheAlphaChannel_AndLeavesItsEntryInTheTable()
        {
            TestFrames.Run(Eighth);
            GameObject faded = NewObject("faded");
            FakeTargets.GuiText text = fakes.AddGuiText(faded, new Color(1f, 1f, 1f, 1f));
            Hashtable args = Tweener.MakeArgs(Tweener.Key.Alpha, 0);
            for (int i = 0; i < 40; i++)
            {
                TestFrames.Run(Eighth);
                Tweener.FadeUpdate(faded, args);
            }
            Near(new Color(1f, 1f, 1f, 0f), text.material.color, "the text's material fades, nothing else");
            Assert.IsInstanceOf<float>(args[Tweener.Key.AlphaChannel], "the channel entry stays, as a float");
            Assert.AreEqual(0f, (float)args[Tweener.Key.AlphaChannel]);

            Hashtable none = new Hashtable();
            Tweener.FadeUpdate(faded, none);
            Assert.IsFalse(none.Contains(Tweener.Key.AlphaChannel), "without an alpha nothing is written");
            Near(new Color(1f, 1f, 1f, 0f), text.material.color, "and the colour stays");
        }

        [Test]
        public void AudioUpdate_SmoothsVolumeAndPitch_OfTheGivenOrOwnSource()
        {
            TestFrames.Run(Eighth);
            GameObject player = NewObject("player");
            AudioSource own = player.AddComponent<AudioSource>();
            Tweener.AudioUpdate(player, 0f, 2f, 10f);
            float share = Left(1f, 0f, own.volume);
            Assert.Greater(share, 0f);
            Assert.Less(share, 1f);
            Assert.AreEqual(share, Left(1f, 2f, own.pitch), 1e-5f, "both by the same share");

            AudioSource given = NewObject("elsewhere").AddComponent<AudioSource>();
            given.volume = 0.5f;
            float ownVolume = own.volume;
            Tweener.AudioUpdate(player, Tweener.MakeArgs(Tweener.Key.AudioSource, given, Tweener.Key.Volume, 1));
            Assert.Greater(given.volume, 0.5f, "the table's source moves");
            Assert.AreEqual(1f, given.pitch, "toward its own pitch when none is given");
            Assert.AreEqual(ownVolume, own.volume, "the object's own source is left alone");

            TestLog.Clear();
            GameObject silent = NewObject("silent");
            Tweener.AudioUpdate(silent, 0f, 1f, 1f);
            Assert.AreEqual(1, Logged(TestLog.Error), "no source: one error");
            Assert.IsNull(silent.GetComponent<AudioSource>(), "and no source is added");
        }

        [Test]
        public void MakeColorTexture_MakesANewOnePixelAlphaTexture_EveryCall()
        {
            Color faint = new Color(1f, 0f, 0f, 0.2f);
            Texture2D first = Tweener.MakeColorTexture(faint);
            Texture2D second = Tweener.MakeColorTexture(faint);
            try
            {
                Assert.AreNotSame(first, second);
                Assert.AreNotEqual(first.GetInstanceID(), second.GetInstanceID(), "two engine textures");
                foreach (Texture2D made in new[] { first, second })
                {
                    Assert.AreEqual(1, made.width);
                    Assert.AreEqual(1, made.height);
                    Assert.AreEqual((int)TextureFormat.Alpha8, TestTextures.FormatOf(made), "one alpha byte per pixel");
                    Assert.AreEqual(1, TestTextures.MipLevelsOf(made), "no mip levels");
                    Assert.AreEqual(51, TestTextures.FirstAlphaOf(made), "the colour's alpha");
                }
            }
            finally
            {
                Object.DestroyImmediate(first);
                Object.DestroyImmediate(second);
            }
        }
    }
}
