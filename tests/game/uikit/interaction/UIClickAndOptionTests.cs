using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // Components that act on a click or on an option picked in a list.
    [TestFixture]
    public class UIClickAndOptionTests : SceneFixture
    {
        [Test]
        public void AClick_ShowsOrHidesTheTargetWithEverythingBelowIt()
        {
            GameObject panel = NewObject("panel");
            GameObject item = NewChild(panel, "item");
            GameObject button = NewObject("button");
            UIClickActivation activation = button.AddComponent<UIClickActivation>();
            activation.target = panel;
            activation.state = false;

            button.SendMessage(UICamera.ClickMessage);
            Assert.IsFalse(panel.activeSelf);

            activation.state = true;
            item.SetActive(false);
            button.SendMessage(UICamera.ClickMessage);
            Assert.IsTrue(panel.activeSelf);
            Assert.IsTrue(item.activeSelf, "the children come back too");

            activation.target = null;
            button.SendMessage(UICamera.ClickMessage);
        }

        [Test]
        public void AClickWithoutSceneName_LoadsNothing()
        {
            GameObject button = NewObject("button");
            button.AddComponent<UISceneSwitchOnClick>();

            button.SendMessage(UICamera.ClickMessage);

            Assert.AreEqual(0, TestLog.Count());
        }

        // Each row: the option picked and the colour the widget gets (its
        // start colour, a faint grey, when the option names no colour).
        [TestCase("White", 1f, 1f, 1f, 1f)]
        [TestCase("Red", 1f, 0f, 0f, 1f)]
        [TestCase("Green", 0f, 1f, 0f, 1f)]
        [TestCase("Blue", 0f, 0f, 1f, 1f)]
        [TestCase("Cyan", 0f, 1f, 1f, 1f)]
        [TestCase("Magenta", 1f, 0f, 1f, 1f)]
        [TestCase("red", 0.5f, 0.5f, 0.5f, 0.25f)]
        [TestCase("Purple", 0.5f, 0.5f, 0.5f, 0.25f)]
        [TestCase("", 0.5f, 0.5f, 0.5f, 0.25f)]
        public void APickedColourName_ColoursTheWidget(string option, float r, float g, float b, float a)
        {
            SizedWidget widget = NewWidget(null, "swatch", new Vector2(10f, 10f), Vector3.zero);
            widget.color = new Color(0.5f, 0.5f, 0.5f, 0.25f);
            widget.gameObject.AddComponent<UIOptionColorizer>();

            widget.gameObject.SendMessage("OnOptionPicked", option, SendMessageOptions.RequireReceiver);

            Assert.AreEqual(new Color(r, g, b, a), widget.color);
        }

        [Test]
        public void Yellow_IsTheEnginesYellow_AndAnObjectWithoutWidgetIgnoresOptions()
        {
            SizedWidget widget = NewWidget(null, "swatch", new Vector2(10f, 10f), Vector3.zero);
            widget.gameObject.AddComponent<UIOptionColorizer>();
            widget.gameObject.SendMessage("OnOptionPicked", "Yellow", SendMessageOptions.RequireReceiver);
            Assert.AreEqual(Color.yellow, widget.color);

            GameObject bare = NewObject("bare");
            bare.AddComponent<UIOptionColorizer>();
            bare.SendMessage("OnOptionPicked", "Red", SendMessageOptions.RequireReceiver);
            Assert.AreEqual(0, TestLog.Count());
        }
    }
}
