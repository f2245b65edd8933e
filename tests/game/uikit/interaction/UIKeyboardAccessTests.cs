using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    // A key that taps its object, and arrow-key navigation between controls,
    // with the keys injected into the input manager and no UI camera.
    [TestFixture]
    public class UIKeyboardAccessTests : InputFixture
    {
        private static void Hold(KeyCode key, bool down)
        {
            TestInput.SetKey((int)key, down);
            Frames(1);
        }

        private GameObject NewClicker(KeyCode key)
        {
            GameObject button = NewObject("button");
            button.AddComponent<InputRecorder>();
            button.AddComponent<UIKeyClicker>().keyCode = key;
            return button;
        }

        [Test]
        public void TheKey_PressesTheObjectWhenItGoesDown_AndReleasesAndClicksItWhenItComesUp()
        {
            NewClicker(KeyCode.Space);

            Hold(KeyCode.Space, true);
            CollectionAssert.AreEqual(new[] { "button.OnPress(True)" }, Heard());
            Frames(2);
            CollectionAssert.IsEmpty(Heard(), "a held key sends nothing more");
            Hold(KeyCode.Space, false);
            CollectionAssert.AreEqual(new[] { "button.OnPress(False)", "button.OnClick()" }, Heard());
            Hold(KeyCode.Return, true);
            CollectionAssert.IsEmpty(Heard(), "other keys");
        }

        [Test]
        public void NoKeyIsTaken_WhileATextInputHasTheKeyboard_OrWithoutAKey()
        {
            NewClicker(KeyCode.Space);
            NewClicker(KeyCode.None);

            UICamera.textInputFocused = true;
            Hold(KeyCode.Space, true);
            Hold(KeyCode.Space, false);
            CollectionAssert.IsEmpty(Heard());

            UICamera.textInputFocused = false;
            Hold(KeyCode.Space, true);
            Assert.AreEqual(1, Heard().Length, "only the clicker with a key");
        }

        // Five controls: "self" in the middle and a neighbour on each side,
        // each set only when its letter (u, d, l, r) is in the mask.
        private UIArrowKeyNavigation NewNavigation(string neighbours)
        {
            UIArrowKeyNavigation self = NewObject("self").AddComponent<UIArrowKeyNavigation>();
            if (neighbours.Contains("u"))
                self.selectOnUp = NewObject("up").AddComponent<UIArrowKeyNavigation>();
            if (neighbours.Contains("d"))
                self.selectOnDown = NewObject("down").AddComponent<UIArrowKeyNavigation>();
            if (neighbours.Contains("l"))
                self.selectOnLeft = NewObject("left").AddComponent<UIArrowKeyNavigation>();
            if (neighbours.Contains("r"))
                self.selectOnRight = NewObject("right").AddComponent<UIArrowKeyNavigation>();
            UICamera.selectedObject = self.gameObject;
            return self;
        }

        // Each row: the neighbours set, the key, whether Shift is held, and
        // the object selected after it.
        [TestCase("udlr", KeyCode.UpArrow, false, "up")]
        [TestCase("udlr", KeyCode.DownArrow, false, "down")]
        [TestCase("udlr", KeyCode.LeftArrow, false, "left")]
        [TestCase("udlr", KeyCode.RightArrow, false, "right")]
        [TestCase("udl", KeyCode.RightArrow, false, "self")]
        [TestCase("udlr", KeyCode.Tab, false, "right")]
        [TestCase("udlr", KeyCode.Tab, true, "left")]
        [TestCase("udl", KeyCode.Tab, false, "down")]
        [TestCase("ud", KeyCode.Tab, true, "up")]
        [TestCase("u", KeyCode.Tab, false, "up")]
        [TestCase("r", KeyCode.Tab, true, "right")]
        [TestCase("", KeyCode.Tab, false, "self")]
        [TestCase("udlr", KeyCode.Return, false, "self")]
        public void AKey_SelectsTheNeighbourItLeadsTo(string neighbours, KeyCode key, bool shift, string selected)
        {
            UIArrowKeyNavigation self = NewNavigation(neighbours);
            if (shift)
                Hold(KeyCode.LeftShift, true);

            self.gameObject.SendMessage(UICamera.KeyMessage, key, SendMessageOptions.RequireReceiver);

            Assert.AreEqual(selected, UICamera.selectedObject.name);
        }

        [Test]
        public void EitherShiftKey_TurnsTabBack()
        {
            UIArrowKeyNavigation self = NewNavigation("udlr");
            Hold(KeyCode.RightShift, true);

            self.gameObject.SendMessage(UICamera.KeyMessage, KeyCode.Tab, SendMessageOptions.RequireReceiver);

            Assert.AreEqual("left", UICamera.selectedObject.name);
        }

        [Test]
        public void ADisabledNavigation_IgnoresKeysAndClicks()
        {
            UIArrowKeyNavigation self = NewNavigation("udlr");
            self.selectOnClick = self.selectOnUp;
            self.enabled = false;

            self.gameObject.SendMessage(UICamera.KeyMessage, KeyCode.UpArrow, SendMessageOptions.RequireReceiver);
            self.SendMessage(UICamera.ClickMessage);
            Assert.AreEqual("self", UICamera.selectedObject.name);

            self.enabled = true;
            self.SendMessage(UICamera.ClickMessage);
            Assert.AreEqual("up", UICamera.selectedObject.name, "a click selects the control named for it");
        }

        [Test]
        public void StartingSelected_TakesTheKeyboardOnlyWhenNothingHasIt()
        {
            GameObject hidden = NewObject("hidden");
            hidden.SetActive(false);
            UICamera.selectedObject = hidden;
            NewObject("first").AddComponent<UIArrowKeyNavigation>().startsSelected = true;
            Frames(1);
            Assert.AreSame(hidden, UICamera.selectedObject, "an inactive selection is still a selection");

            UICamera.selectedObject = null;
            NewObject("second").AddComponent<UIArrowKeyNavigation>().startsSelected = true;
            NewObject("third").AddComponent<UIArrowKeyNavigation>();
            Frames(1);
            Assert.AreEqual("second", UICamera.selectedObject.name);
        }
    }
}
