using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIInputFilterTests : SceneFixture
    {
        private UIInputFilter NewFilter(UIInputFilterMode mode)
        {
            UIInputFilter filter = NewObject("filter").AddComponent<UIInputFilter>();
            filter.mode = mode;
            return filter;
        }

        // Types the characters one by one as the input would: each filtered
        // against the text so far, a refused one left out.
        private static string Type(UIInputFilter filter, string typed)
        {
            string text = string.Empty;
            foreach (char ch in typed)
            {
                char kept = filter.FilterChar(text, ch);
                if (kept != 0)
                    text += kept;
            }
            return text;
        }

        [TestCase(UIInputFilterMode.WholeNumber, "-12-3.4a", "-1234")]
        [TestCase(UIInputFilterMode.WholeNumber, "1-", "1")]
        [TestCase(UIInputFilterMode.DecimalNumber, "-1.5.2-", "-1.52")]
        [TestCase(UIInputFilterMode.DecimalNumber, ".5", ".5")]
        [TestCase(UIInputFilterMode.LettersAndDigits, "aZ9 _-é!", "aZ9")]
        [TestCase(UIInputFilterMode.LowercaseId, "AbC12_x", "abc12x")]
        [TestCase(UIInputFilterMode.PersonName, "john o'neil", "John O'neil")]
        [TestCase(UIInputFilterMode.PersonName, "ann  marie", "Ann Marie")]
        [TestCase(UIInputFilterMode.PersonName, "d'ar'cy", "D'arcy")]
        [TestCase(UIInputFilterMode.PersonName, "o''BRIAN", "O'Brian")]
        [TestCase(UIInputFilterMode.PersonName, " 'x1", "X")]
        [TestCase(UIInputFilterMode.Off, "any -'.", "any -'.")]
        [TestCase((UIInputFilterMode)9, "a1", "")]
        public void TypingThroughTheFilter_KeepsWhatTheModeAllows(UIInputFilterMode mode, string typed, string text)
        {
            Assert.AreEqual(text, Type(NewFilter(mode), typed));
        }

        [Test]
        public void ADisabledFilter_AcceptsEverything()
        {
            UIInputFilter filter = NewFilter(UIInputFilterMode.WholeNumber);
            filter.enabled = false;

            Assert.AreEqual("a.-", Type(filter, "a.-"));
        }

        [Test]
        public void AtWakeUp_TheFilterReplacesTheInputsFilter()
        {
            GameObject go = NewObject("input");
            go.SetActive(false);
            UITextInput input = go.AddComponent<UITextInput>();
            input.charFilter = (text, ch) => ch;
            UIInputFilter filter = go.AddComponent<UIInputFilter>();
            filter.mode = UIInputFilterMode.LowercaseId;

            go.SetActive(true);

            Assert.AreEqual('q', input.charFilter("", 'Q'));
            Assert.AreEqual((char)0, input.charFilter("", '#'));
        }
    }

    // Counts the submit messages its object receives.
    public class SubmitCounter : MonoBehaviour
    {
        public int submits;

        void OnSubmit()
        {
            ++submits;
        }
    }

    [TestFixture]
    public class UIEventForwarderTests : SceneFixture
    {
        [SetUp]
        public void ClearTheJournal()
        {
            InputRecorder.Journal.Clear();
        }

        [Test]
        public void EachMessage_GoesToTheTarget_OnlyWhenItsFlagIsSet_WithItsArgument()
        {
            GameObject target = NewObject("target");
            target.AddComponent<InputRecorder>();
            SubmitCounter targetSubmits = target.AddComponent<SubmitCounter>();
            GameObject source = NewObject("source");
            source.AddComponent<InputRecorder>();
            SubmitCounter sourceSubmits = source.AddComponent<SubmitCounter>();
            UIEventForwarder forwarder = source.AddComponent<UIEventForwarder>();
            forwarder.target = target;
            forwarder.forwardPress = true;
            forwarder.forwardDrag = true;
            forwarder.forwardDrop = true;
            forwarder.forwardInput = true;
            forwarder.forwardSubmit = true;
            forwarder.forwardScroll = true;

            source.SendMessage("OnHover", true);
            source.SendMessage("OnPress", true);
            source.SendMessage("OnClick");
            source.SendMessage("OnDrag", new Vector2(3f, -1f));
            source.SendMessage("OnDrop", source);
            source.SendMessage("OnInput", "ab");
            source.SendMessage("OnSubmit");
            source.SendMessage("OnScroll", 0.5f);

            CollectionAssert.AreEqual(new[] {
                "source.OnHover(True)",
                "source.OnPress(True)", "target.OnPress(True)",
                "source.OnClick()",
                "source.OnDrag(3,-1)", "target.OnDrag(3,-1)",
                "source.OnDrop(source)", "target.OnDrop(source)",
                "source.OnInput(ab)", "target.OnInput(ab)",
                "source.OnScroll(0.5)", "target.OnScroll(0.5)",
            }, InputRecorder.Journal);
            Assert.AreEqual(1, sourceSubmits.submits);
            Assert.AreEqual(1, targetSubmits.submits);
        }

        [Test]
        public void WithoutATarget_NothingIsForwarded()
        {
            GameObject source = NewObject("source");
            UIEventForwarder forwarder = source.AddComponent<UIEventForwarder>();
            forwarder.forwardClick = true;
            forwarder.forwardHover = true;

            source.SendMessage("OnClick");
            source.SendMessage("OnHover", false);

            Assert.IsEmpty(InputRecorder.Journal);
            Assert.AreEqual(0, TestLog.Count(), "nothing logged");
        }
    }

    [TestFixture]
    public class UIImageSwapButtonTests : WidgetFixture
    {
        private GameObject m_Highlighted;

        [TearDown]
        public void EndTheHighlight()
        {
            if (m_Highlighted != null)
                UICamera.Highlight(m_Highlighted, false);
            m_Highlighted = null;
        }

        // A button with a collider and a sprite widget below it; white is
        // 8 texels square, framed 16, tile 8 and padded 8.
        private UIImageSwapButton NewButton(out UISpriteWidget sprite)
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            GameObject go = NewChild(panel.gameObject, "button");
            go.SetActive(false);
            go.AddComponent<BoxCollider>();
            sprite = NewSprite(go, "tile", 1f, 1f, Vector3.zero);
            UIImageSwapButton button = go.AddComponent<UIImageSwapButton>();
            button.idleSpriteName = "white";
            button.hoverSpriteName = "framed";
            button.pressedSpriteName = "tile";
            button.disabledSpriteName = "padded";
            go.SetActive(true);
            return button;
        }

        [Test]
        public void TheButton_FindsItsSprite_AndShowsEachStatesSpriteAtItsPixelSize()
        {
            UISpriteWidget sprite;
            UIImageSwapButton button = NewButton(out sprite);
            Assert.AreSame(sprite, button.sprite);
            Assert.AreEqual("white", sprite.spriteName);
            Assert.AreEqual(8f, sprite.transform.localScale.x);

            m_Highlighted = button.gameObject;
            UICamera.Highlight(button.gameObject, true);
            Assert.AreEqual("framed", sprite.spriteName);
            Assert.AreEqual(16f, sprite.transform.localScale.x, "pixel-perfect after the swap");

            button.gameObject.SendMessage("OnPress", true);
            Assert.AreEqual("tile", sprite.spriteName);
            button.gameObject.SendMessage("OnPress", false);
            Assert.AreEqual("framed", sprite.spriteName, "released under the pointer");

            button.gameObject.SendMessage("OnHover", false);
            Assert.AreEqual("white", sprite.spriteName);
        }

        [Test]
        public void SwitchingTheColliderOff_ShowsTheDisabledSprite_AndOnUnderThePointerTheHoverSprite()
        {
            UISpriteWidget sprite;
            UIImageSwapButton button = NewButton(out sprite);

            button.interactive = false;
            Assert.IsFalse(button.GetComponent<Collider>().enabled);
            Assert.AreEqual("padded", sprite.spriteName);
            button.gameObject.SendMessage("OnHover", true);
            Assert.AreEqual("padded", sprite.spriteName, "no hover while not interactive");

            m_Highlighted = button.gameObject;
            UICamera.Highlight(button.gameObject, true);
            button.interactive = true;
            Assert.IsTrue(button.interactive);
            Assert.AreEqual("framed", sprite.spriteName);
        }

        [Test]
        public void WithoutACollider_TheButtonIsNeverInteractive_AndSettingItChangesNothing()
        {
            UIWidgetPanel panel = NewPanel("panel", 0);
            GameObject go = NewChild(panel.gameObject, "button");
            UISpriteWidget sprite = NewSprite(go, "tile", 1f, 1f, Vector3.zero);
            UIImageSwapButton button = go.AddComponent<UIImageSwapButton>();
            button.disabledSpriteName = "padded";
            button.ApplyIdleImage();

            button.interactive = true;

            Assert.IsFalse(button.interactive);
            Assert.AreEqual("padded", sprite.spriteName);
        }
    }
}
