using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIButtonTintTests : SceneFixture
    {
        private const string Grey = "0.5,0.5,0.5";
        private const string White = "1,1,1";
        private RecordingColorTweens m_Tweens;

        [SetUp]
        public void InstallTheSeams()
        {
            m_Tweens = new RecordingColorTweens();
            UIControlHooks.tweens = m_Tweens;
        }

        [TearDown]
        public void RemoveTheSeams()
        {
            UIControlHooks.tweens = null;
            UIKitHooks.adaptButtonScale = null;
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
            m_Tweens.Take();
            return tint;
        }

        private static UITextWidget Label(UIButtonTint button)
        {
            return button.GetComponentInChildren<UITextWidget>();
        }

        private static UISpriteWidget Icon(UIButtonTint button)
        {
            return button.transform.Find("icon").GetComponent<UISpriteWidget>();
        }

        [Test]
        public void Disabling_GreysTargetAndLabelsAndHalvesTheSprites()
        {
            UIButtonTint button = NewButton("button", true);

            button.isEnabled = false;

            Assert.IsFalse(button.isEnabled);
            CollectionAssert.AreEqual(new[] { "Begin button 0.15 " + Grey }, m_Tweens.Take());
            Assert.AreEqual(Grey, RecordingColorTweens.Describe(Label(button).color));
            Assert.AreEqual(0.5f, Icon(button).alpha);
            Assert.AreEqual(0.5f, button.GetComponent<UISpriteWidget>().alpha);

            button.isEnabled = true;

            CollectionAssert.AreEqual(new[] { "Begin button 0.15 " + White }, m_Tweens.Take());
            Assert.AreEqual(White, RecordingColorTweens.Describe(Label(button).color));
            Assert.AreEqual(1f, Icon(button).alpha);
            // The same state again changes nothing.
            button.isEnabled = true;
            Assert.IsEmpty(m_Tweens.Take());
        }

        [Test]
        public void AButtonDisabledWhileInactive_IsGreyAtOnceWhenShown()
        {
            UIButtonTint button = NewButton("button", true);
            button.gameObject.SetActive(false);
            button.GetComponent<Collider>().enabled = false;
            m_Tweens.Take();

            button.gameObject.SetActive(true);

            CollectionAssert.AreEqual(new[] { "Begin button 0.15 " + Grey, "Settle button " + Grey }, m_Tweens.Take());
            Assert.AreEqual(Grey, RecordingColorTweens.Describe(button.GetComponent<UISpriteWidget>().color));
            Assert.AreEqual(Grey, RecordingColorTweens.Describe(Label(button).color));
        }

        [Test]
        public void HoverAndPress_TintOnlyAnEnabledButton()
        {
            UIButtonTint button = NewButton("button", true);
            button.hoverTint = new Color(0f, 1f, 0f);
            button.pressedTint = new Color(0f, 0f, 1f);

            // The UI camera's highlight sends the hover messages and answers
            // whether a released button is still hovered.
            UICamera.Highlight(button.gameObject, true);
            button.gameObject.SendMessage("OnPress", true);
            button.gameObject.SendMessage("OnPress", false);
            UICamera.Highlight(button.gameObject, false);
            button.gameObject.SendMessage("OnPress", false);

            CollectionAssert.AreEqual(new[]
            {
                "Begin button 0.2 0,1,0", "Begin button 0.2 0,0,1", "Begin button 0.2 0,1,0",
                "Begin button 0.2 " + White, "Begin button 0.2 " + White
            }, m_Tweens.Take());

            button.GetComponent<Collider>().enabled = false;
            button.gameObject.SendMessage("OnHover", true);
            button.gameObject.SendMessage("OnPress", true);
            Assert.IsEmpty(m_Tweens.Take());
        }

        [Test]
        public void ShowDisabledLook_KeepsTheButtonClickableAndGrey()
        {
            UIButtonTint button = NewButton("button", false);
            Icon(button).SetAlpha(0.75f);

            button.ShowDisabledLook();

            Assert.IsTrue(button.isEnabled);
            Assert.IsFalse(button.tintActive);
            CollectionAssert.AreEqual(new[] { "Begin button 0.15 " + Grey, "Settle button " + Grey }, m_Tweens.Take());
            Assert.AreEqual(Grey, RecordingColorTweens.Describe(Label(button).color));
            Assert.AreEqual(0.75f, Icon(button).alpha, "sprite alpha is left alone");
            button.gameObject.SendMessage("OnHover", true);
            button.gameObject.SendMessage("OnPress", true);
            Assert.IsEmpty(m_Tweens.Take());
        }

        [Test]
        public void HidingAButton_PutsItsTweenBackToItsOwnColour()
        {
            UIButtonTint button = NewButton("button", true);
            button.gameObject.SendMessage("OnHover", true);
            m_Tweens.Take();

            button.gameObject.SetActive(false);

            CollectionAssert.AreEqual(new[] { "Settle button " + White }, m_Tweens.Take());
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
        public void WithoutColourTweens_TheTintIsReachedAtOnce()
        {
            UIControlHooks.tweens = null;
            UIButtonTint button = NewButton("button", true);
            UISpriteWidget background = button.GetComponent<UISpriteWidget>();

            button.gameObject.SendMessage("OnHover", true);
            Assert.AreEqual("0.6,1,0.2", RecordingColorTweens.Describe(background.color));
            button.gameObject.SetActive(false);
            Assert.AreEqual(White, RecordingColorTweens.Describe(background.color));
            button.gameObject.SetActive(true);

            button.isEnabled = false;
            Assert.AreEqual(Grey, RecordingColorTweens.Describe(background.color));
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
            CollectionAssert.AreEqual(new[] { "Begin lamp 0.2 0.6,1,0.2" }, m_Tweens.Take());
        }

        [Test]
        public void ARendererTarget_IsTintedThroughItsOwnMaterial()
        {
            UIControlHooks.tweens = null;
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
