using System.Collections;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Tween
{
    // Colour, audio and one-shot sound tweens: their preparation and steps.
    [TestFixture]
    public class TweenColorAudioTests : FakeTargetFixture
    {
        private Tweener LaunchColor(GameObject target, params object[] items)
        {
            List<object> all = new List<object> { Tweener.Key.Easing, Tweener.EaseKind.Linear };
            all.AddRange(items);
            return Launch(target, Args(Tweener.Kind.Color, Tweener.Method.To, all.ToArray()));
        }

        [Test]
        public void ColorOnARenderer_EasesOneRowPerOwnMaterial_IntoTheNamedProperty()
        {
            GameObject target = NewObject("target");
            Color red = new Color(1f, 0f, 0f, 1f), green = new Color(0f, 1f, 0f, 1f), blue = new Color(0f, 0f, 1f, 1f);
            MeshRenderer body = TestRenderers.Add(target, Color.black, Color.black, Color.black);
            Material[] shared = body.sharedMaterials;
            shared[0].SetColor("_SpecColor", red);
            shared[1].SetColor("_SpecColor", green);
            shared[2].SetColor("_SpecColor", blue);
            Tweener tween = LaunchColor(target, Tweener.Key.Color, Color.white, Tweener.Key.ColorProperty,
                                        Tweener.ColorProperty._SpecColor);
            TestFrames.Run(Quarter);
            Assert.AreEqual(3, tween.workColors.GetLength(0), "one row per material");
            Assert.AreEqual(red, tween.workColors[0, 0]);
            Assert.AreEqual(green, tween.workColors[1, 0]);
            Assert.AreEqual(blue, tween.workColors[2, 0]);
            TestFrames.Run(Quarter, 2);
            Material[] own = body.materials;
            Near(new Color(0.5f, 1f, 0.5f, 1f), own[1].GetColor("_SpecColor"), "halfway, its own row");
            Assert.AreEqual(Color.black, own[1].color, "the main colour is not the named property");
            TestFrames.Run(Quarter, 3);
            foreach (Material material in body.materials)
                Assert.AreEqual(Color.white, material.GetColor("_SpecColor"));
            for (int i = 0; i < shared.Length; i++)
            {
                Assert.AreNotSame(shared[i], own[i], "the renderer's own copies");
                Assert.AreNotEqual(Color.white, shared[i].GetColor("_SpecColor"), "the shared materials stay");
            }

            // A renderer that loses materials while the tween runs keeps the rows it still has.
            GameObject shrinking = NewObject("shrinking");
            MeshRenderer fewer = TestRenderers.Add(shrinking, Color.black, Color.black);
            Tweener lessened = LaunchColor(shrinking, Tweener.Key.Color, Color.white);
            TestFrames.Run(Quarter);
            Assert.AreEqual(2, lessened.workColors.GetLength(0));
            fewer.sharedMaterials = new[] { fewer.materials[0] };
            Assert.DoesNotThrow(() => TestFrames.Run(Quarter));
            Near(new Color(0.25f, 0.25f, 0.25f, 1f), fewer.materials[0].color, "the remaining material still eases");
        }

        [Test]
        public void ColorPreparation_ChoosesTheTargetAndTheEndAsTheTableSays()
        {
            Color grey = new Color(0.5f, 0.5f, 0.5f, 1f);
            object[][] cases =
            {
                // items, expected start, expected end
                new object[] { new object[] { Tweener.Key.Color, Color.red, Tweener.Key.Red, 0.25f }, grey, Color.red },
                new object[] { new object[] { Tweener.Key.Red, 0.25f, Tweener.Key.AlphaChannel, 0f }, grey,
                               new Color(0.25f, 0.5f, 0.5f, 0f) },
                new object[] { new object[] { Tweener.Key.Amount, 0.1f, Tweener.Key.Alpha, 0.9f }, grey,
                               new Color(0.5f, 0.5f, 0.5f, 0.1f) },
                new object[] { new object[] { Tweener.Key.Color, Color.red, Tweener.Key.Alpha, 0.9f }, grey,
                               new Color(1f, 0f, 0f, 0.9f) },
            };
            for (int i = 0; i < cases.Length; i++)
            {
                GameObject target = NewObject("target " + i);
                FakeTargets.GuiTexture image = fakes.AddGuiTexture(target, grey);
                MeshRenderer body = TestRenderers.Add(target, Color.black, Color.black);
                Tweener tween = LaunchColor(target, (object[])cases[i][0]);
                TestFrames.Run(Quarter);
                Assert.AreEqual(1, tween.workColors.GetLength(0), "case " + i + ": a GUI texture beats a renderer");
                Assert.AreEqual((Color)cases[i][1], tween.workColors[0, 0], "case " + i + " start");
                Assert.AreEqual((Color)cases[i][2], tween.workColors[0, 1], "case " + i + " end");
                TestFrames.Run(Quarter, 4);
                Assert.AreEqual((Color)cases[i][2], image.color, "case " + i + " ends on the end colour");
                Assert.AreEqual(Color.black, body.sharedMaterials[0].color, "case " + i + ": the renderer is untouched");
            }

            GameObject bare = NewObject("bare");
            Tweener none = LaunchColor(bare, Tweener.Key.Color, Color.red);
            TestFrames.Run(Quarter);
            Assert.AreEqual(1, none.workColors.GetLength(0), "no colour target: one row");
            Assert.AreEqual(new Color(0f, 0f, 0f, 0f), none.workColors[0, 0]);
            TestFrames.Run(Quarter, 4);
            Assert.IsFalse(none.running, "and it runs its course");
        }

        [Test]
        public void ColorStep_DrivesOnlyTheFirstTarget_AndAGuiTextsMainColour()
        {
            GameObject both = NewObject("both");
            FakeTargets.GuiTexture image = fakes.AddGuiTexture(both, Color.black);
            Light light = both.AddComponent<Light>();
            light.color = Color.black;
            LaunchColor(both, Tweener.Key.Color, Color.white);

            GameObject text = NewObject("text");
            FakeTargets.GuiText label = fakes.AddGuiText(text, Color.black);
            Color emission = label.material.GetColor("_Emission");
            Light lamp = text.AddComponent<Light>();
            lamp.color = Color.black;
            LaunchColor(text, Tweener.Key.Color, Color.white, Tweener.Key.ColorProperty,
                        Tweener.ColorProperty._Emission);

            GameObject lit = NewObject("lit");
            Light alone = lit.AddComponent<Light>();
            alone.color = Color.black;
            LaunchColor(lit, Tweener.Key.Color, Color.white);

            TestFrames.Run(Quarter, 3);
            Near(new Color(0.5f, 0.5f, 0.5f, 1f), image.color, "the GUI texture eases");
            Near(new Color(0.5f, 0.5f, 0.5f, 1f), label.material.color, "a GUI text always takes the main colour");
            Assert.AreEqual(emission, label.material.GetColor("_Emission"));
            Near(new Color(0.5f, 0.5f, 0.5f, 1f), alone.color, "a light alone eases");
            TestFrames.Run(Quarter, 3);
            Assert.AreEqual(Color.white, image.color);
            Assert.AreEqual(Color.white, alone.color);
            Assert.AreEqual(Color.black, light.color, "the light behind the GUI texture is untouched");
            Assert.AreEqual(Color.black, lamp.color);
        }

        [Test]
        public void Audio_EasesVolumeAndPitch_EndingExactly_OrIsRefusedWithoutASource()
        {
            GameObject player = NewObject("player");
            AudioSource source = player.AddComponent<AudioSource>();
            Tweener tween = Launch(player, Args(Tweener.Kind.Audio, Tweener.Method.To, Tweener.Key.Volume, 0f,
                                                Tweener.Key.Pitch, 2f, Tweener.Key.Easing,
                                                Tweener.EaseKind.ExponentialOut));
            TestFrames.Run(Quarter, 2);
            Assert.Less(source.volume, 1f);
            Assert.Greater(source.pitch, 1f);
            TestFrames.Run(Quarter, 4);
            Assert.IsFalse(tween.running);
            Assert.AreEqual(0f, source.volume, "exactly, though the curve ends short");
            Assert.AreEqual(2f, source.pitch);

            GameObject elsewhere = NewObject("elsewhere");
            AudioSource given = NewObject("holder").AddComponent<AudioSource>();
            given.volume = 0f;
            Launch(elsewhere, Args(Tweener.Kind.Audio, Tweener.Method.To, Tweener.Key.AudioSource, given,
                                   Tweener.Key.Volume, 1f, Tweener.Key.Easing, Tweener.EaseKind.Linear));
            TestFrames.Run(Quarter, 3);
            Assert.AreEqual(0.5f, given.volume, 1e-5f, "the table's source");

            TestLog.Clear();
            GameObject silent = NewObject("silent");
            Tweener refused = Launch(silent, Args(Tweener.Kind.Audio, Tweener.Method.To, Tweener.Key.Volume, 0f));
            TestFrames.Run(Quarter);
            Assert.AreEqual(1, Logged(TestLog.Error), "one error");
            Assert.IsNull(refused.applyStep, "no step bound");
            Assert.IsFalse(Tweener.runningTweens.Contains(refused.argTable), "disposed");
            TestFrames.Run(Quarter);
            Assert.IsTrue(refused == null, "and destroyed");
        }

        [Test]
        public void OneShotSound_LastsAsLongAsTheClipPlays_AndPlaysOnce()
        {
            float[][] cases = { new[] { 2f, 2f, 1f }, new[] { 2f, 0.5f, 4f }, new[] { 3f, 1f, 3f }, new[] { 2f, -2f, 1f },
                                new[] { 2f, 0f, 0f } };
            List<GameObject> targets = new List<GameObject>();
            foreach (float[] c in cases)
            {
                GameObject target = NewObject("target");
                targets.Add(target);
                AudioClip clip = TestAudio.NewTone(c[0]);
                Tweener tween = Launch(target, Args(Tweener.Kind.Sound, null, Tweener.Key.Clip, clip,
                                                    Tweener.Key.Pitch, c[1], Tweener.Key.Volume, 0.5f));
                TestFrames.Run(Quarter);
                Assert.AreEqual(c[2], tween.duration, 1e-6f, "clip " + c[0] + " s at pitch " + c[1]);
                AudioSource added = target.GetComponent<AudioSource>();
                Assert.IsNotNull(added, "a source is added");
                Assert.AreEqual(1, target.GetComponents(typeof(AudioSource)).Length, "one");
                Assert.IsFalse(added.isPlaying, "which plays nothing of its own");
                Assert.AreSame(clip, added.clip);
                Assert.AreEqual(c[1], added.pitch);
                Assert.AreEqual(0.5f, added.volume);
                if (c[1] == 0f)
                {
                    TestFrames.Run(Quarter);
                    Assert.IsFalse(Tweener.runningTweens.Contains(tween.argTable), "a clip at pitch 0 ends its tween");
                }
            }
            Assert.Greater(TestAudio.MixPeak(512), 0.1f, "the one-shots play");
            foreach (GameObject target in targets)
                Object.DestroyImmediate(target);
            Assert.AreEqual(0f, TestAudio.MixPeak(512));

            GameObject own = NewObject("own");
            AudioSource present = own.AddComponent<AudioSource>();
            AudioClip second = TestAudio.NewTone(0.5f);
            Tweener.PlayClip(own, second, 0.25f);
            Tweener sound = own.GetComponent<Tweener>();
            TestFrames.Run(Quarter);
            Assert.AreEqual(0f, TestAudio.MixPeak(512), "not before its delay");
            TestFrames.Run(Quarter, 3);
            Assert.Greater(TestAudio.MixPeak(512), 0.1f, "the object's own source plays it");
            Assert.AreEqual(1, own.GetComponents(typeof(AudioSource)).Length, "no source added");
            Assert.IsFalse(present.isPlaying, "as a one-shot");
            Assert.AreEqual(Tweener.Kind.Sound, sound.kindWord);
            Assert.IsNull(sound.methodWord, "a sound has no method");
            TestFrames.Run(Quarter, 2);
            Assert.IsTrue(sound == null, "gone once the clip is over");
        }
    }
}
