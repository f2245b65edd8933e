using System.Collections;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Tween
{
    // The entry points of the colour, fade, audio, sound, value and screen-fade
    // tweens, the screen fade object, and the approach helpers.
    [TestFixture]
    public class TweenValueEntryTests : FakeTargetFixture
    {
        private static List<Hashtable> TablesOn(GameObject target)
        {
            List<Hashtable> found = new List<Hashtable>();
            foreach (Hashtable table in Tweener.runningTweens)
            {
                if ((GameObject)table[Tweener.Key.Target] == target)
                    found.Add(table);
            }
            return found;
        }

        private static Light AddLight(GameObject target, Color color)
        {
            Light light = target.AddComponent<Light>();
            light.color = color;
            return light;
        }

        [TearDown]
        public void ForgetTheFade()
        {
            if (Tweener.screenFade != null)
                Object.DestroyImmediate(Tweener.screenFade);
            Tweener.screenFade = null;
        }

        [Test]
        public void ColorTo_LaunchesTheChildrenFirst_AndOnlyTheTargetCallsBack()
        {
            GameObject parent = NewObject("parent");
            GameObject first = NewChild("first", parent);
            GameObject second = NewChild("second", parent);
            Light own = AddLight(parent, Color.black);
            Light a = AddLight(first, Color.black);
            Light b = AddLight(second, Color.black);
            int calls = 0;
            Tweener.DoneCallback done = () => calls++;
            Tweener.ColorTo(parent, Tweener.MakeArgs(Tweener.Key.Color, Color.white, Tweener.Key.Complete, done));
            Assert.AreEqual(3, Tweener.runningTweens.Count, "three tweens");
            // Most recent first: the target's own came last.
            Assert.AreEqual(parent, Tweener.runningTweens[0][Tweener.Key.Target]);
            Assert.AreEqual(second, Tweener.runningTweens[1][Tweener.Key.Target]);
            Assert.AreEqual(first, Tweener.runningTweens[2][Tweener.Key.Target]);
            Assert.IsFalse(Tweener.runningTweens[0].Contains(Tweener.Key.ChildCopy));
            Assert.AreEqual(true, Tweener.runningTweens[1][Tweener.Key.ChildCopy]);
            Assert.AreEqual(Tweener.EaseKind.Linear, Tweener.runningTweens[0][Tweener.Key.Easing], "linear by default");
            TestFrames.Run(Quarter, 3);
            Near(new Color(0.5f, 0.5f, 0.5f, 1f), a.color, "a child eases linearly");
            TestFrames.Run(Quarter, 3);
            Assert.AreEqual(Color.white, own.color);
            Assert.AreEqual(Color.white, b.color);
            Assert.AreEqual(1, calls, "only the target's own tween calls back");

            GameObject alone = NewObject("alone");
            NewChild("left out", alone);
            Tweener.FadeTo(alone, Tweener.MakeArgs(Tweener.Key.Alpha, 0f, Tweener.Key.IncludeChildren, false,
                                                   Tweener.Key.Easing, Tweener.EaseKind.BounceIn));
            List<Hashtable> tables = TablesOn(alone);
            Assert.AreEqual(1, tables.Count);
            Assert.AreEqual(Tweener.Kind.Color, tables[0][Tweener.Key.Kind], "a fade is a colour tween");
            Assert.AreEqual(Tweener.EaseKind.BounceIn, tables[0][Tweener.Key.Easing], "a given easing stays");
            Assert.AreEqual(1, Tweener.runningTweens.Count, "the child is left out");
        }

        [Test]
        public void ColorFrom_SetsTheStartAtOnce_AndTweensBackToThePriorColour()
        {
            GameObject faded = NewObject("faded");
            FakeTargets.GuiTexture image = fakes.AddGuiTexture(faded, Color.white);
            TestRenderers.Add(faded, Color.black);
            Tweener.ColorFrom(faded, Tweener.MakeArgs(Tweener.Key.Amount, 0.5f));
            Assert.AreEqual(new Color(1f, 1f, 1f, 0.5f), image.color, "at once");
            Hashtable table = TablesOn(faded)[0];
            Assert.AreEqual(Color.white, table[Tweener.Key.Color]);
            Assert.IsFalse(table.Contains(Tweener.Key.Amount));
            TestFrames.Run(Quarter, 5);
            Assert.AreEqual(Color.white, image.color, "back to where it was");

            GameObject both = NewObject("both");
            FakeTargets.GuiTexture picture = fakes.AddGuiTexture(both, Color.white);
            Tweener.FadeFrom(both, Tweener.MakeArgs(Tweener.Key.Amount, 0.25f, Tweener.Key.Alpha, 0.75f));
            Assert.AreEqual(0.25f, picture.color.a, "the amount is the start alpha");
            Hashtable kept = TablesOn(both)[0];
            Assert.IsFalse(kept.Contains(Tweener.Key.Amount));
            Assert.AreEqual(0.75f, kept[Tweener.Key.Alpha], "the alpha stays for the end");
            TestFrames.Run(Quarter, 5);
            Assert.AreEqual(new Color(1f, 1f, 1f, 0.75f), picture.color);

            GameObject lit = NewObject("lit");
            MeshRenderer body = TestRenderers.Add(lit, Color.white);
            Light light = AddLight(lit, Color.white);
            GameObject below = NewChild("below", lit);
            Light lamp = AddLight(below, Color.white);
            Tweener.ColorFrom(lit, Tweener.MakeArgs(Tweener.Key.Color, Color.black, Tweener.Key.Red, 0.5f));
            Assert.AreEqual(Color.black, body.material.color, "the colour entry wins over the red one");
            Assert.AreEqual(Color.white, light.color, "a renderer comes before the light");
            Assert.AreEqual(Color.black, lamp.color, "a child takes its start at once too");
            Hashtable childTable = TablesOn(below)[0];
            Assert.AreEqual(Color.white, childTable[Tweener.Key.Color], "and tweens back to its own colour");
            Assert.AreEqual(true, childTable[Tweener.Key.ChildCopy]);
        }

        [Test]
        public void AudioFrom_SetsTheStartAtOnce_OrLaunchesNothingWithoutASource()
        {
            GameObject player = NewObject("player");
            AudioSource source = player.AddComponent<AudioSource>();
            Tweener.AudioFrom(player, 0f, 2f, 1f);
            Assert.AreEqual(0f, source.volume);
            Assert.AreEqual(2f, source.pitch);
            Hashtable table = TablesOn(player)[0];
            Assert.AreEqual(1f, table[Tweener.Key.Volume]);
            Assert.AreEqual(1f, table[Tweener.Key.Pitch]);
            TestFrames.Run(Quarter, 5);
            Assert.AreEqual(1f, source.volume);
            Assert.AreEqual(1f, source.pitch);

            GameObject other = NewObject("other");
            AudioSource own = other.AddComponent<AudioSource>();
            own.volume = 0.5f;
            Tweener.AudioFrom(other, Tweener.MakeArgs(Tweener.Key.AudioSource, null, Tweener.Key.Volume, 0f));
            Assert.AreEqual(0f, own.volume, "an empty source entry falls back to the object's own source");
            Assert.AreEqual(1f, own.pitch, "the pitch not given stays");

            TestLog.Clear();
            GameObject silent = NewObject("silent");
            Tweener.AudioFrom(silent, 0f, 1f, 1f);
            Tweener.AudioTo(silent, 0f, 1f, 1f);
            Assert.AreEqual(1, Logged(TestLog.Error), "AudioFrom refuses at once");
            Assert.AreEqual(1, TablesOn(silent).Count, "AudioTo leaves it to the tween");
            TestFrames.Run(Quarter);
            Assert.AreEqual(2, Logged(TestLog.Error), "which logs when it begins");
        }

        [Test]
        public void ValueTo_ChoosesItsMethodByTheFromType_AndRefusesWhatItCannotRun()
        {
            object[][] cases =
            {
                new object[] { 3, 7, Tweener.Method.Float },
                new object[] { 0.5, 1.5, Tweener.Method.Float },
                new object[] { Vector2.zero, Vector2.one, Tweener.Method.Vector2 },
                new object[] { Vector3.zero, Vector3.one, Tweener.Method.Vector3 },
                new object[] { new Rect(0f, 0f, 1f, 1f), new Rect(1f, 1f, 2f, 2f), Tweener.Method.Rect },
                new object[] { Color.black, Color.white, Tweener.Method.Color },
            };
            foreach (object[] c in cases)
            {
                GameObject target = NewObject("target");
                Tweener.ValueTo(target, Tweener.MakeArgs(Tweener.Key.From, c[0], Tweener.Key.To, c[1],
                                                         Tweener.Key.UpdateCallback, true));
                Hashtable table = TablesOn(target)[0];
                Assert.AreEqual(Tweener.Kind.Value, table[Tweener.Key.Kind]);
                Assert.AreEqual(c[2], table[Tweener.Key.Method], "from " + c[0]);
                Assert.AreEqual(Tweener.EaseKind.Linear, table[Tweener.Key.Easing]);
            }
            GameObject counted = NewObject("counted");
            Tweener.ValueTo(counted, Tweener.MakeArgs(Tweener.Key.From, 2, Tweener.Key.To, 10,
                                                      Tweener.Key.UpdateCallback, true, Tweener.Key.Duration, 1));
            TestFrames.Run(Quarter, 3);
            Assert.AreEqual(6f, (float)counted.GetComponent<Tweener>().argTable[Tweener.Key.CurrentValue]);

            object[][] refused =
            {
                new object[] { Tweener.Key.From, 1f, Tweener.Key.To, 2f },
                new object[] { Tweener.Key.UpdateCallback, true, Tweener.Key.To, 2f },
                new object[] { Tweener.Key.UpdateCallback, true, Tweener.Key.From, 1f },
                new object[] { Tweener.Key.UpdateCallback, true, Tweener.Key.From, "1", Tweener.Key.To, "2" },
                new object[] { Tweener.Key.UpdateCallback, true, Tweener.Key.From, null, Tweener.Key.To, 2f },
                new object[] { Tweener.Key.UpdateCallback, true, Tweener.Key.From, 1L, Tweener.Key.To, 2L },
            };
            for (int i = 0; i < refused.Length; i++)
            {
                TestLog.Clear();
                GameObject target = NewObject("refused " + i);
                Tweener.ValueTo(target, Tweener.MakeArgs(refused[i]));
                Assert.AreEqual(1, Logged(TestLog.Error), "case " + i + ": one error");
                Assert.IsEmpty(TablesOn(target), "case " + i + ": no tween");
            }
        }

        [Test]
        public void ScreenFade_IsMadeOnce_InvisibleAtTheTop_AndReorderedInDepthOnly()
        {
            Texture2D first = Tweener.MakeColorTexture(Color.white), second = Tweener.MakeColorTexture(Color.black);
            GameObject fade = Tweener.CreateScreenFade(first, 5);
            Assert.IsNotNull(fade);
            Assert.AreSame(fade, Tweener.screenFade);
            Assert.IsNull(Tweener.CreateScreenFade(second, 9), "a second one is refused");
            FakeTargets.GuiTexture image = fakes.GuiTextureOf(fade);
            Assert.AreSame(first, image.texture, "and keeps the first texture");
            Assert.AreEqual(new Vector3(0.5f, 0.5f, 5f), fade.transform.position, "and depth");
            Assert.AreEqual(new Color(0.5f, 0.5f, 0.5f, 0f), image.color, "invisible");
            Assert.AreEqual(Vector3.one, fade.transform.localScale, "spanning the screen");

            fade.transform.position = new Vector3(0.25f, 0.75f, 5f);
            Tweener.SetScreenFadeDepth(12);
            Assert.AreEqual(new Vector3(0.25f, 0.75f, 12f), fade.transform.position);
            Tweener.SwapScreenFadeTexture(second);
            Assert.AreSame(second, image.texture);

            Tweener.DestroyScreenFade();
            TestFrames.Run(Quarter);
            Assert.IsTrue(Tweener.screenFade == null, "destroyed at the end of the frame");
            Assert.DoesNotThrow(() =>
            {
                Tweener.SetScreenFadeDepth(3);
                Tweener.SwapScreenFadeTexture(first);
                Tweener.DestroyScreenFade();
            }, "without a fade these do nothing");

            GameObject again = Tweener.CreateScreenFade();
            Assert.IsNotNull(again, "a new one after the first was destroyed");
            Assert.AreEqual(new Vector3(0.5f, 0.5f, 999999f), again.transform.position);
            Assert.AreSame(GameMain.Instance.GetBlackTexture(), fakes.GuiTextureOf(again).texture,
                           "over the game's black texture");
        }

        [Test]
        public void ScreenFadeTweens_FadeTheFadeObject_OrLogWithoutOne()
        {
            TestLog.Clear();
            Tweener.ScreenFadeTo(1f, 1f);
            Tweener.ScreenFadeFrom(Tweener.MakeArgs(Tweener.Key.Amount, 1f));
            Assert.AreEqual(2, Logged(TestLog.Error), "one error each");
            Assert.IsEmpty(Tweener.runningTweens);

            GameObject fade = Tweener.CreateScreenFade(Tweener.MakeColorTexture(Color.black));
            FakeTargets.GuiTexture image = fakes.GuiTextureOf(fade);
            Tweener.ScreenFadeTo(0.8f, 1f);
            TestFrames.Run(Quarter, 3);
            Assert.AreEqual(0.4f, image.color.a, 1e-5f, "linearly toward the amount");
            TestFrames.Run(Quarter, 3);
            Assert.AreEqual(new Color(0.5f, 0.5f, 0.5f, 0.8f), image.color);

            Tweener.ScreenFadeFrom(0f, 0.5f);
            Assert.AreEqual(0f, image.color.a, "set at once");
            TestFrames.Run(Quarter, 4);
            Assert.AreEqual(0.8f, image.color.a, "and faded back");
            Assert.AreEqual(2, Logged(TestLog.Error), "no error once the fade exists");
        }

        [Test]
        public void Approach_CoversSpeedTimesFrameOfTheDistance()
        {
            TestFrames.Run(Eighth);
            Assert.AreEqual(3f, Tweener.ApproachFloat(3f, 10f, 0f), "speed 0");
            Assert.AreEqual(10f, Tweener.ApproachFloat(2f, 10f, 8f), "speed x frame 1 lands on the target");
            Assert.AreEqual(18f, Tweener.ApproachFloat(2f, 10f, 16f), "and 2 overshoots");
            Assert.AreEqual(new Vector2(4f, -4f), Tweener.ApproachVector2(Vector2.zero, new Vector2(4f, -4f), 8f));
            Assert.AreEqual(new Vector3(1f, 2f, 3f), Tweener.ApproachVector3(new Vector3(1f, 2f, 3f), Vector3.zero, 0f));
            Assert.AreEqual(new Rect(2f, 4f, 6f, 8f),
                            Tweener.ApproachRect(new Rect(0f, 0f, 0f, 0f), new Rect(4f, 8f, 12f, 16f), 4f),
                            "each component by half");

            TestFrames.Run(0.02f);
            float now = 0f;
            for (int i = 1; i <= 3; i++)
            {
                float next = Tweener.ApproachFloat(now, 100f, 10f);
                Assert.AreEqual(0.2f, (next - now) / (100f - now), 1e-5f, "a fifth of what is left, call " + i);
                now = next;
            }
        }
    }
}
