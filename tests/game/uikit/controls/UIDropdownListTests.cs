using System.Collections.Generic;
using System.Globalization;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIDropdownListTests : TextFixture
    {
        private const int ListLayer = 8;

        private readonly List<string> m_Announced = new List<string>();

        [SetUp]
        public void ClearTheAnnouncements()
        {
            m_Announced.Clear();
        }

        [TearDown]
        public void RemoveTheTables()
        {
            foreach (Object table in Resources.FindObjectsOfTypeAll(typeof(UILocalization)))
                Object.DestroyImmediate(((UILocalization)table).gameObject);
            TestResources.Clear();
            PlayerPrefs.DeleteKey(UILocalization.LanguageKey);
        }

        // A button 100 x 20 (its top-left at the window's origin) under a
        // window panel at the height, with a list of options a, b and c in a
        // font of 20-pixel lines on the framed background (borders of 4) with
        // a white highlight, not animated and not started.
        private UIDropdownList NewList(float windowY)
        {
            UIWidgetPanel window = NewPanel("window", ListLayer);
            window.transform.position = new Vector3(0f, windowY, 0f);
            UISpriteWidget button = NewSprite(window.gameObject, "white", 100f, 20f, Vector3.zero);
            button.name = "button";
            UIDropdownList list = button.gameObject.AddComponent<UIDropdownList>();
            list.atlas = atlas;
            list.font = NewFont("list font", 20);
            list.backgroundSpriteName = "framed";
            list.highlightSpriteName = "white";
            list.options.AddRange(new[] { "a", "b", "c" });
            list.animated = false;
            list.selectionChanged = delegate(string option) { m_Announced.Add(option); };
            return list;
        }

        private static Transform ListObject(UIDropdownList list)
        {
            return list.transform.parent.Find(UIDropdownList.ListName);
        }

        private static UITextWidget[] Labels(UIDropdownList list)
        {
            return ListObject(list).GetComponentsInChildren<UITextWidget>();
        }

        private static Transform Highlight(UIDropdownList list)
        {
            foreach (UISpriteWidget sprite in ListObject(list).GetComponentsInChildren<UISpriteWidget>())
            {
                if (sprite.spriteName == "white")
                    return sprite.transform;
            }
            return null;
        }

        [Test]
        public void Opening_LaysTheOptionsOutBelowTheButton_OneLineAndPaddingApart()
        {
            UIDropdownList list = NewList(0f);
            list.selectedOption = "b";

            list.SendMessage("OnClick");

            Assert.IsTrue(list.isShown);
            Transform shown = ListObject(list);
            Assert.AreEqual(new Vector3(0f, -20f, 0f), shown.localPosition, "at the button's bottom-left");
            UITextWidget[] labels = Labels(list);
            Assert.AreEqual(3, labels.Length);
            float[] ys = { -4f, -28f, -52f };
            string[] texts = { "a", "b", "c" };
            for (int i = 0; i < 3; ++i)
            {
                Assert.AreEqual(new Vector3(8f, ys[i], -1f), labels[i].transform.localPosition);
                Assert.AreEqual(texts[i], labels[i].text);
                Assert.AreSame(list.font, labels[i].font);
                Assert.AreEqual(new Vector3(20f, 20f, 1f), labels[i].transform.localScale, "one line of the font");
                Assert.AreEqual(texts[i], labels[i].GetComponent<UIEventRelay>().parameter);
                BoxCollider box = labels[i].GetComponent<BoxCollider>();
                Assert.AreEqual(new Vector3(4.2f, 1.2f, 1f), box.size, "the list's width by one item, in label units");
                Assert.AreEqual(2.1f, box.center.x, 1e-5f);
                Assert.AreEqual(-0.5f, box.center.y, 1e-5f);
            }
            UISpriteWidget background = shown.GetComponentsInChildren<UISpriteWidget>()[0];
            Assert.AreEqual("framed", background.spriteName);
            Assert.AreEqual(new Vector3(0f, 4f, 0f), background.transform.localPosition);
            Assert.AreEqual(new Vector3(100f, 4f + 3f * 24f + 2f * 4f, 1f), background.transform.localScale);
            Assert.AreEqual(new Vector3(84f, 20f, 1f), Highlight(list).localScale);
            Assert.AreEqual(new Vector3(8f, -28f, 0f), Highlight(list).localPosition, "behind the selected option");
        }

        [TestCase(-200f, UIDropdownPlacement.Automatic, 76f)]
        [TestCase(200f, UIDropdownPlacement.Automatic, -20f)]
        [TestCase(200f, UIDropdownPlacement.Above, 76f)]
        [TestCase(-200f, UIDropdownPlacement.Below, -20f)]
        public void InTheLowerHalfOfTheScreen_TheListOpensAbove(float windowY, UIDropdownPlacement placement,
                                                                 float listY)
        {
            GameObject eye = NewObject("ui");
            eye.transform.position = new Vector3(0f, 0f, -10f);
            Camera camera = eye.AddComponent<Camera>();
            camera.orthographic = true;
            camera.orthographicSize = 640f;
            camera.cullingMask = 1 << ListLayer;
            eye.AddComponent<UICamera>();
            UIDropdownList list = NewList(windowY);
            list.gameObject.layer = ListLayer;
            list.placement = placement;

            list.Open();

            Assert.AreEqual(listY, ListObject(list).localPosition.y, 1e-4f);
        }

        [TestCase(true, new[] { "b" })]
        [TestCase(false, new[] { "b", "b" })]
        public void SettingTheSameOptionTwice_AnnouncesOnce_OnlyWithACaption(bool caption, string[] announced)
        {
            UIDropdownList list = NewList(0f);
            UITextWidget label = caption ? NewObject("caption").AddComponent<UITextWidget>() : null;
            list.captionLabel = label;

            list.selectedOption = "b";
            list.selectedOption = "b";

            Assert.AreEqual(announced, m_Announced.ToArray());
            if (caption)
                Assert.AreEqual("b", label.text);
        }

        [Test]
        public void AnAnnouncement_CallsBack_ThenSendsTheOptionToTheTarget_WithCurrentSetMeanwhile()
        {
            UIDropdownList list = NewList(0f);
            GameObject target = NewObject("target");
            target.AddComponent<ControlJournal>();
            list.notifyTarget = target;
            list.selectionChanged = delegate(string option)
            {
                ControlJournal.Write("list", "selectionChanged", option);
                ControlJournal.Write("list", "current", UIDropdownList.current == list);
            };
            ControlJournal.Entries.Clear();

            list.selectedOption = "c";

            Assert.AreEqual(new[] { "list.selectionChanged(c)", "list.current(True)", "target.OnOptionPicked(c)" },
                            ControlJournal.Entries.ToArray());
            Assert.IsNull(UIDropdownList.current);
        }

        [Test]
        public void Start_AnnouncesTheFirstOption_OrTheStoredOneAgain()
        {
            UIDropdownList first = NewList(0f);
            UIDropdownList stored = NewList(0f);
            stored.captionLabel = NewObject("caption").AddComponent<UITextWidget>();
            stored.selectedOption = "c";
            m_Announced.Clear();

            RunFrames(1);

            CollectionAssert.AreEquivalent(new[] { "a", "c" }, m_Announced);
            Assert.AreEqual("a", first.selectedOption);
        }

        [Test]
        public void TheArrowKeys_PickTheNeighbouringOption_AndStopAtTheEnds()
        {
            UIDropdownList list = NewList(0f);
            list.selectedOption = "a";
            list.Open();
            m_Announced.Clear();

            list.KeyNavigate(KeyCode.UpArrow);
            list.KeyNavigate(KeyCode.DownArrow);
            list.KeyNavigate(KeyCode.DownArrow);
            list.KeyNavigate(KeyCode.DownArrow);

            Assert.AreEqual(new[] { "b", "c" }, m_Announced.ToArray());
            Assert.AreEqual(new Vector3(8f, -52f, 0f), Highlight(list).localPosition);
            list.KeyNavigate(KeyCode.Escape);
            Assert.IsFalse(list.isShown);
        }

        [Test]
        public void WithItsKeyNavigationOn_TheListLeavesTheArrowKeysToIt_UntilOpened()
        {
            UIDropdownList list = NewList(0f);
            UIArrowKeyNavigation navigation = list.gameObject.AddComponent<UIArrowKeyNavigation>();
            list.selectedOption = "a";
            Assert.IsFalse(list.keyNavigation);

            list.Open();
            Assert.IsFalse(navigation.enabled);
            list.KeyNavigate(KeyCode.DownArrow);
            Assert.AreEqual("b", list.selectedOption);

            list.Close(false);
            Assert.IsTrue(navigation.enabled);
        }

        [Test]
        public void AClickWhileOpen_ClosesTheList_AndTheSelectionStayingOnItKeepsItOpen()
        {
            UIDropdownList list = NewList(0f);
            list.SendMessage("OnClick");
            Transform shown = ListObject(list);

            list.gameObject.SendMessage("OnSelect", true);
            Assert.IsTrue(list.isShown);
            list.SendMessage("OnClick");

            Assert.IsFalse(list.isShown);
            RunFrames(1);
            Assert.IsTrue(shown == null, "destroyed");
        }

        [Test]
        public void PressingAnOption_PicksIt_AndShowsItOnTheCaption()
        {
            UIDropdownList list = NewList(0f);
            list.captionLabel = NewObject("caption").AddComponent<UITextWidget>();
            list.Open();

            Labels(list)[2].gameObject.SendMessage("OnPress", true);

            Assert.AreEqual("c", list.selectedOption);
            Assert.AreEqual("c", list.captionLabel.text);
            Assert.IsTrue(list.isShown, "a pick leaves closing to the selection change");
        }

        // Where the object's tween of the kind goes (x and y of a position,
        // alpha of a colour), over how long and eased how; "idle" when it
        // has none or it does not run.
        private static string Tween<T>(Component c) where T : UITweener
        {
            T tween = c.GetComponent<T>();
            if (tween == null || !tween.enabled)
                return "idle";
            UIPositionTween move = tween as UIPositionTween;
            CultureInfo c0 = CultureInfo.InvariantCulture;
            string to = move != null ? string.Format(c0, "{0},{1}", move.to.x, move.to.y)
                                     : string.Format(c0, "alpha {0}", ((UIColorTween)(object)tween).to.a);
            return string.Format(c0, "{0} over {1} {2}", to, tween.duration, tween.method);
        }

        [Test]
        public void AnimatedOpening_FadesAndSlidesTheItemsIn_AndALabelStillSlidingTakesNoHighlight()
        {
            UIDropdownList list = NewList(0f);
            list.animated = true;
            list.selectedOption = "a";
            list.Open();
            UITextWidget[] labels = Labels(list);
            Transform highlight = Highlight(list);

            Assert.AreEqual(0f, labels[1].color.a, "faded out, to fade in");
            Assert.AreEqual(0f, labels[1].transform.localPosition.y, "slid to the list's top, to slide down");
            Assert.AreEqual("8,-28 over 0.15 EaseOut", Tween<UIPositionTween>(labels[1]));
            Assert.AreEqual("alpha 1 over 0.15 EaseOut", Tween<UIColorTween>(labels[1]));
            // The background grows from one line with its borders: 20 + 2 x 4.
            Assert.AreEqual(28f, ListObject(list).GetComponentsInChildren<UISpriteWidget>()[0].transform.localScale.y);

            // The highlight slides in behind the first label.
            Assert.AreEqual("8,-4 over 0.15 EaseOut", Tween<UIPositionTween>(highlight));
            list.ItemHovered(labels[1].gameObject, true);
            Assert.AreEqual("8,-4 over 0.15 EaseOut", Tween<UIPositionTween>(highlight));
            list.KeyNavigate(KeyCode.DownArrow);
            Assert.AreEqual("b", list.selectedOption, "the highlight stayed on the first label");

            RunFrames(10);
            Assert.AreEqual(new Vector2(8f, -28f), (Vector2)labels[1].transform.localPosition, "slid in");
            Assert.AreEqual(1f, labels[1].color.a, "faded in");
            Assert.AreEqual("idle", Tween<UIPositionTween>(labels[2]));
            list.ItemHovered(labels[2].gameObject, true);
            Assert.AreEqual("8,-52 over 0.1 EaseOut", Tween<UIPositionTween>(highlight));
        }

        [Test]
        public void AnAnimatedClose_FadesEveryWidget_TurnsTheCollidersOff_AndDestroysTheListAMomentLater()
        {
            UIDropdownList list = NewList(0f);
            list.animated = true;
            list.Open();
            Transform shown = ListObject(list);
            RunFrames(10);

            list.Close(false);

            Assert.IsFalse(list.isShown);
            UIWidget[] widgets = shown.GetComponentsInChildren<UIWidget>();
            Assert.AreEqual(5, widgets.Length);
            foreach (UIWidget w in widgets)
                Assert.AreEqual("alpha 0 over 0.15 EaseOut", Tween<UIColorTween>(w), w.name);
            foreach (Collider c in shown.GetComponentsInChildren<Collider>())
                Assert.IsFalse(c.enabled);
            RunFrame(0.05f);
            Assert.IsTrue(shown != null, "still fading");
            RunFrame(0.2f);
            RunFrames(1);
            Assert.IsTrue(shown == null);
        }

        // A table whose language is loaded from the text.
        private UILocalization NewTable(string language, string table)
        {
            TestResources.AddText(language, table);
            GameObject go = NewObject("table");
            go.SetActive(false);
            UILocalization made = go.AddComponent<UILocalization>();
            made.initialLanguage = language;
            go.SetActive(true);
            return made;
        }

        [Test]
        public void ALocalizedList_ShowsTheTextsOfItsKeys_AndFollowsALanguageChange()
        {
            UILocalization table = NewTable("English", "a = Apple\nb = Bread\n");
            UIDropdownList list = NewList(0f);
            list.localized = true;
            list.captionLabel = NewObject("caption").AddComponent<UITextWidget>();
            list.selectedOption = "b";
            list.Open();
            Assert.AreEqual("Apple", Labels(list)[0].text);
            Assert.AreEqual("c", Labels(list)[2].text, "a key without a text shows as it is");
            Assert.AreEqual("Bread", list.captionLabel.text);

            TestResources.AddText("German", "b = Brot\n");
            table.activeLanguage = "German";
            list.gameObject.SendMessage(UILocalization.LanguageChangedMessage, table);

            Assert.AreEqual("Brot", list.captionLabel.text);
            Assert.AreEqual("b", list.selectedOption, "the key stays selected");
        }

        [Test]
        public void WithoutTheHighlightSprite_TheListStaysHalfBuilt_AndWithoutOptionsItDoesNotOpen()
        {
            UIDropdownList list = NewList(0f);
            list.highlightSpriteName = "missing";
            list.Open();
            Assert.IsTrue(list.isShown);
            Assert.AreEqual(0, Labels(list).Length);
            list.Close(false);

            list.options.Clear();
            list.Open();
            Assert.IsFalse(list.isShown);
        }
    }
}
