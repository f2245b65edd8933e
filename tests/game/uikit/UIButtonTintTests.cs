using System.Collections.Generic;
using System.Globalization;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // The tints with the toolkit's own colour tweens, on the test clock.
    [TestFixture]
    public class UIButtonTintTests : ClockFixture
    {
        private const string Grey = "0.5,0.5,0.5";
        private const string White = "1,1,1";
        private const string Hover = "0.6,1,0.2";

        [TearDown]
        public void RemoveTheSeams()
        {
            UIKitHooks.adaptButtonScale = null;
        }

        private static string Describe(Color c)
        {
            return c.r.ToString("0.##", CultureInfo.InvariantCulture) + "," +
                   c.g.ToString("0.##", CultureInfo.InvariantCulture) + "," +
                   c.b.ToString("0.##", CultureInfo.InvariantCulture);
        }

        // Where the object's colour tween is going, over how long, and
        // whether it still runs; "none" without one.
        private static string Tween(GameObject go)
        {
            UIColorTween tween = go.GetComponent<UIColorTween>();
            if (tween == null)
                return "none";
            return Describe(tween.to) + " " + tween.duration.ToString(CultureInfo.InvariantCulture) +
                   (tween.enabled ? " running" : " stopped");
        }

        // A button: a collider, a background sprite as its own widget, a
        // label and a second sprite below it.
        private UIButtonTint NewButton(string name, bool colliderOn)
        {
            GameObject go = NewObject(name);
            go.SetActive(false);
            go.AddComponent<BoxCollider>().enabled = colliderOn;
            go.AddComponent<UISpriteWidget>();
            NewChild(go, "label").AddComponent<UITextWidget>();
            NewChild(go, "icon").AddComponent<UISpriteWidget>();
            UIButtonTint tint = go.AddComponent<UIButtonTint>();
            go.SetActive(true);
            return tint;
        }

        private static UITextWidget Label(UIButtonTint button)
        {
            return button.GetComponentInChildren<UITextWidget>();
        }

        private static UISpriteWidget Background(UIButtonTint button)
        {
            return button.GetComponent<UISpriteWidget>();
        }

        private static UISpriteWidget Icon(UIButtonTint button)
        {
            return button.transform.Find("icon").GetComponent<UISpriteWidget>();
        }

        [Test]
        public void Disabling_TweensTheTargetGrey_GreysLabelsAtOnceAndHalvesTheSprites()
        {
            UIButtonTint button = NewButton("button", true);

            button.isEnabled = false;

            Assert.IsFalse(button.isEnabled);
            Assert.AreEqual(Grey + " 0.15 running", Tween(button.gameObject));
            Assert.AreEqual(White, Describe(Background(button).color), "the tween has not moved yet");
            Assert.AreEqual(Grey, Describe(Label(button).color));
            Assert.AreEqual(0.5f, Icon(button).alpha);
            Assert.AreEqual(0.5f, Background(button).alpha);
            RunFrames(10);
            Assert.AreEqual(Grey, Describe(Background(button).color));
            Assert.AreEqual(Grey + " 0.15 stopped", Tween(button.gameObject));

            button.isEnabled = true;

            Assert.AreEqual(White + " 0.15 running", Tween(button.gameObject));
            Assert.AreEqual(White, Describe(Label(button).color));
            Assert.AreEqual(1f, Icon(button).alpha);
            RunFrames(10);
            Assert.AreEqual(White, Describe(Background(button).color));
            // The same state again starts nothing.
            button.isEnabled = true;
            Assert.AreEqual(White + " 0.15 stopped", Tween(button.gameObject));
        }

        // A button whose own sprite is see-through (its face another sprite)
        // tints its caption with the sprite's colour, never with its
        // opacity: enabled again, the caption still reads.
        [Test]
        public void ASeeThroughButton_KeepsItsCaptionOpaqueWhenEnabledAgain()
        {
            GameObject go = NewObject("button");
            go.SetActive(false);
            go.AddComponent<BoxCollider>();
            go.AddComponent<UISpriteWidget>().color = new Color(1f, 1f, 1f, 0f);
            NewChild(go, "label").AddComponent<UITextWidget>();
            NewChild(go, "icon").AddComponent<UISpriteWidget>();
            UIButtonTint button = go.AddComponent<UIButtonTint>();
            go.SetActive(true);

            button.isEnabled = false;
            button.isEnabled = true;

            Assert.AreEqual(1f, Label(button).color.a);
            Assert.AreEqual(1f, Label(button).color.r);
        }

        [Test]
        public void AButtonDisabledWhileInactive_IsGreyAtOnceWhenShown()
        {
            UIButtonTint button = NewButton("button", true);
            button.gameObject.SetActive(false);
            button.GetComponent<Collider>().enabled = false;

            button.gameObject.SetActive(true);

            Assert.AreEqual(Grey + " 0.15 stopped", Tween(button.gameObject));
            Assert.AreEqual(Grey, Describe(Background(button).color));
            Assert.AreEqual(Grey, Describe(Label(button).color));
        }

        [Test]
        public void HoverAndPress_TintOnlyAnEnabledButton()
        {
            UIButtonTint button = NewButton("button", true);
            button.hoverTint = new Color(0f, 1f, 0f);
            button.pressedTint = new Color(0f, 0f, 1f);
            GameObject go = button.gameObject;
            List<string> goals = new List<string>();

            // The UI camera's highlight sends the hover messages and answers
            // whether a released button is still hovered.
            UICamera.Highlight(go, true);
            goals.Add(Tween(go));
            go.SendMessage("OnPress", true);
            goals.Add(Tween(go));
            go.SendMessage("OnPress", false);
            goals.Add(Tween(go));
            UICamera.Highlight(go, false);
            goals.Add(Tween(go));

            CollectionAssert.AreEqual(new[] { "0,1,0 0.2 running", "0,0,1 0.2 running", "0,1,0 0.2 running",
                                              White + " 0.2 running" }, goals);
            RunFrames(15);
            Assert.AreEqual(White, Describe(Background(button).color));

            button.GetComponent<Collider>().enabled = false;
            go.SendMessage("OnHover", true);
            go.SendMessage("OnPress", true);
            Assert.AreEqual(White + " 0.2 stopped", Tween(go));
        }

        [Test]
        public void TheTint_MovesWithItsTweenOverTheDuration()
        {
            UIButtonTint button = NewButton("button", true);
            button.hoverTint = new Color(0f, 0f, 0f, 1f);
            StartClock();

            button.gameObject.SendMessage("OnHover", true);
            RunFrame(0.1f);

            Assert.AreEqual(0.5f, Background(button).color.r, 0.001f, "half way through 0.2 s, linear");
            RunFrame(0.1f);
            RunFrame(0.02f);
            Assert.AreEqual("0,0,0", Describe(Background(button).color));
            Assert.IsFalse(button.GetComponent<UIColorTween>().enabled);
        }

        [Test]
        public void ShowDisabledLook_KeepsTheButtonClickableAndGrey()
        {
            UIButtonTint button = NewButton("button", false);
            Icon(button).SetAlpha(0.75f);

            button.ShowDisabledLook();

            Assert.IsTrue(button.isEnabled);
            Assert.IsFalse(button.tintActive);
            Assert.AreEqual(Grey + " 0.15 stopped", Tween(button.gameObject));
            Assert.AreEqual(Grey, Describe(Background(button).color));
            Assert.AreEqual(Grey, Describe(Label(button).color));
            Assert.AreEqual(0.75f, Icon(button).alpha, "sprite alpha is left alone");
            button.gameObject.SendMessage("OnHover", true);
            button.gameObject.SendMessage("OnPress", true);
            Assert.AreEqual(Grey + " 0.15 stopped", Tween(button.gameObject));
        }

        [Test]
        public void HidingAButtonInMidTint_BringsItBackInItsOwnColour()
        {
            UIButtonTint button = NewButton("button", true);
            button.gameObject.SendMessage("OnHover", true);
            RunFrame(0.1f);
            Assert.AreNotEqual(White, Describe(Background(button).color));

            button.gameObject.SetActive(false);

            Assert.AreEqual(White, Describe(Background(button).color));
            Assert.IsFalse(button.GetComponent<UIColorTween>().enabled);
            button.gameObject.SetActive(true);
            RunFrames(3);
            Assert.AreEqual(White, Describe(Background(button).color));
        }

        [Test]
        public void ATargetWithoutColour_WarnsOnceAndDisablesTheTint()
        {
            GameObject go = NewObject("bare");
            go.AddComponent<BoxCollider>();
            UIButtonTint tint = go.AddComponent<UIButtonTint>();

            tint.gameObject.SendMessage("OnHover", true);
            tint.EnsureInitialized();
            tint.UpdateTint(false, true);

            Assert.IsFalse(tint.enabled);
            Assert.AreEqual(1, TestLog.CountContaining("\"bare\"" + UIButtonTintBase.NoColorSourceWarning, TestLog.Warning));
        }

        [Test]
        public void AnExplicitTargetAndALight_AreTinted()
        {
            GameObject go = NewObject("button");
            go.AddComponent<BoxCollider>();
            GameObject lamp = NewObject("lamp");
            Light light = lamp.AddComponent<Light>();
            light.color = new Color(0.25f, 0.5f, 0.75f, 1f);
            UIButtonTint tint = go.AddComponent<UIButtonTint>();
            tint.tintTarget = lamp;

            Assert.AreEqual(new Color(0.25f, 0.5f, 0.75f, 1f), tint.normalTint);
            tint.gameObject.SendMessage("OnHover", true);
            Assert.AreEqual(Hover + " 0.2 running", Tween(lamp));
            RunFrames(15);
            Assert.AreEqual(Hover, Describe(light.color));
        }

        [Test]
        public void ARendererTarget_IsTintedThroughItsOwnMaterial()
        {
            GameObject go = NewObject("button");
            go.AddComponent<BoxCollider>();
            MeshRenderer renderer = go.AddComponent<MeshRenderer>();
            Material shared = new Material(Shader.Find("UIKit/Transparent Colored"));
            shared.color = new Color(0.2f, 0.4f, 0.6f, 1f);
            renderer.sharedMaterial = shared;
            try
            {
                UIButtonTint tint = go.AddComponent<UIButtonTint>();

                Assert.AreEqual(new Color(0.2f, 0.4f, 0.6f, 1f), tint.normalTint);
                go.SendMessage("OnHover", true);
                RunFrames(15);

                Assert.AreEqual(new Color(0.6f, 1f, 0.2f, 1f), renderer.material.color);
                Assert.AreNotSame(shared, renderer.sharedMaterial, "the renderer tints a copy of its own");
                Assert.AreEqual(new Color(0.2f, 0.4f, 0.6f, 1f), shared.color);
            }
            finally
            {
                Object.DestroyImmediate(renderer.sharedMaterial);
                Object.DestroyImmediate(shared);
            }
        }

        [Test]
        public void Initialising_AdaptsTheScaleUnlessSwitchedOff()
        {
            List<UIButtonTint> adapted = new List<UIButtonTint>();
            UIKitHooks.adaptButtonScale = adapted.Add;
            UIButtonTint first = NewButton("first", true);
            UIButtonTint second = NewButton("second", true);
            second.adaptScale = false;

            first.EnsureInitialized();
            second.EnsureInitialized();
            first.EnsureInitialized();

            CollectionAssert.AreEqual(new[] { first }, adapted);
        }
    }
}
