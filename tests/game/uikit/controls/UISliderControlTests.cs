using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UISliderControlTests : ScrollFixture
    {
        [SetUp]
        public void ClearTheJournal()
        {
            ControlJournal.Entries.Clear();
        }

        // A horizontal slider on a panel whose fill is a plain sprite 200 x 20
        // at the origin, with a handle, writing its message and callback into
        // the journal; not started.
        private UISliderControl NewSlider(out UISpriteWidget fill)
        {
            UIWidgetPanel panel = NewPanel("slider", 0);
            panel.gameObject.AddComponent<ControlJournal>();
            fill = NewSprite(panel.gameObject, "white", 200f, 20f, Vector3.zero);
            UISliderControl slider = panel.gameObject.AddComponent<UISliderControl>();
            slider.fillTarget = fill.transform;
            slider.handle = NewChild(panel.gameObject, "handle").transform;
            slider.notifyTarget = panel.gameObject;
            slider.valueChanged = delegate(float v)
            {
                ControlJournal.Write("slider", "valueChanged", v);
                ControlJournal.Write("slider", "current",
                                     UISliderControl.current != null ? UISliderControl.current.name : null);
            };
            return slider;
        }

        private static string[] Journal()
        {
            string[] entries = ControlJournal.Entries.ToArray();
            ControlJournal.Entries.Clear();
            return entries;
        }

        [TestCase(0.0005f, 0f)]
        [TestCase(0.001f, 0.001f)]
        [TestCase(1.7f, 1f)]
        [TestCase(-3f, 0f)]
        public void Set_StoresTheValueClamped_AndTinyValuesAsZero(float input, float stored)
        {
            UISpriteWidget fill;
            UISliderControl slider = NewSlider(out fill);

            slider.sliderValue = input;

            Assert.AreEqual(stored, slider.sliderValue);
        }

        [Test]
        public void Start_AnnouncesTheValueOnce_MessageThenCallback_EvenAtTheDefault()
        {
            UISpriteWidget fill;
            NewSlider(out fill);

            RunFrames(2);

            Assert.AreEqual(new[] { "slider.OnSliderChange(1)", "slider.valueChanged(1)", "slider.current(slider)" },
                            Journal());
            Assert.IsNull(UISliderControl.current);
        }

        [Test]
        public void WithFiveSteps_TheValueReadsTheNearestStep_AndAChangeWithinTheStepIsSilent()
        {
            UISpriteWidget fill;
            UISliderControl slider = NewSlider(out fill);
            slider.stepCount = 5;
            RunFrames(1);
            Journal();

            slider.sliderValue = 0.3f;
            Assert.AreEqual(0.25f, slider.sliderValue);
            Assert.AreEqual(new[] { "slider.OnSliderChange(0.25)", "slider.valueChanged(0.25)",
                                    "slider.current(slider)" },
                            Journal());
            slider.sliderValue = 0.32f;
            Assert.AreEqual(new string[0], Journal());
            slider.Refresh();
            Assert.AreEqual(3, Journal().Length, "a refresh always announces");
        }

        [TestCase(UISliderOrientation.Horizontal, 0, KeyCode.RightArrow, 0.625f)]
        [TestCase(UISliderOrientation.Horizontal, 0, KeyCode.LeftArrow, 0.375f)]
        [TestCase(UISliderOrientation.Horizontal, 0, KeyCode.UpArrow, 0.5f)]
        [TestCase(UISliderOrientation.Vertical, 0, KeyCode.UpArrow, 0.625f)]
        [TestCase(UISliderOrientation.Vertical, 0, KeyCode.RightArrow, 0.5f)]
        [TestCase(UISliderOrientation.Horizontal, 3, KeyCode.RightArrow, 1f)]
        [TestCase(UISliderOrientation.Vertical, 3, KeyCode.DownArrow, 0f)]
        public void TheArrowKeysOfItsAxis_StepByAnEighth_OrByOneStep(UISliderOrientation orientation, int steps,
                                                                      KeyCode key, float expected)
        {
            UISpriteWidget fill;
            UISliderControl slider = NewSlider(out fill);
            slider.orientation = orientation;
            slider.stepCount = steps;
            slider.sliderValue = 0.5f;

            slider.gameObject.SendMessage("OnKey", key);

            Assert.AreEqual(expected, slider.sliderValue);
        }

        [Test]
        public void APlainFill_IsScaledToTheValue_WithTheHandleAtItsEnd_AndIsHiddenAtZero()
        {
            UISpriteWidget fill;
            UISliderControl slider = NewSlider(out fill);
            slider.handle.localPosition = new Vector3(7f, 3f, 2f);

            slider.sliderValue = 0.5f;
            Assert.AreEqual(new Vector3(100f, 20f, 0f), fill.transform.localScale);
            Assert.AreEqual(new Vector3(100f, 3f, 2f), slider.handle.localPosition);
            Assert.IsTrue(fill.enabled);

            slider.sliderValue = 0f;
            Assert.IsFalse(fill.enabled);
            Assert.AreEqual(0f, slider.handle.localPosition.x);
        }

        [TestCase(false, 150f)]
        [TestCase(true, 50f)]
        public void AHorizontallyFilledSprite_IsFilled_WithTheHandleAtTheFilledEnd(bool inverted, float handleX)
        {
            UIWidgetPanel panel = NewPanel("slider", 0);
            UIFilledSpriteWidget fill = NewSprite<UIFilledSpriteWidget>(panel.gameObject, "white", 200f, 20f,
                                                                         Vector3.zero);
            fill.fillShape = UISpriteWidget.UIFillShape.Horizontal;
            fill.invertFill = inverted;
            UISliderControl slider = panel.gameObject.AddComponent<UISliderControl>();
            slider.fillTarget = fill.transform;
            slider.handle = NewChild(panel.gameObject, "handle").transform;

            slider.sliderValue = 0.75f;

            Assert.AreEqual(0.75f, fill.fillAmount);
            Assert.AreEqual(new Vector3(200f, 20f, 1f), fill.transform.localScale, "a filled sprite keeps its size");
            Assert.AreEqual(handleX, slider.handle.localPosition.x);
        }

        [Test]
        public void ARadialFill_LeavesTheHandle_AndWarns()
        {
            UIWidgetPanel panel = NewPanel("slider", 0);
            UIFilledSpriteWidget fill = NewSprite<UIFilledSpriteWidget>(panel.gameObject, "white", 200f, 20f,
                                                                         Vector3.zero);
            UISliderControl slider = panel.gameObject.AddComponent<UISliderControl>();
            slider.fillTarget = fill.transform;
            slider.handle = NewChild(panel.gameObject, "handle").transform;

            slider.sliderValue = 0.5f;

            Assert.AreEqual(Vector3.zero, slider.handle.localPosition);
            Assert.AreEqual(1, TestLog.CountContaining(UISliderControl.RadialFillWarning, TestLog.Warning));
        }

        // A slider whose track is its box collider, 200 x 20 from the origin
        // to the right, pressed or dragged through the eye.
        private UISliderControl NewColliderSlider(Vector3 size)
        {
            GameObject go = NewObject("track");
            BoxCollider box = go.AddComponent<BoxCollider>();
            box.size = size;
            box.center = new Vector3(size.x * 0.5f, 0f, 0f);
            UISliderControl slider = go.AddComponent<UISliderControl>();
            UICamera.eventCamera = eye;
            UICamera.pointerId = 1;
            return slider;
        }

        [Test]
        public void APress_SetsTheValueUnderThePointer_AndSuppressesTheClick_ButAKeyPressDoesNot()
        {
            UISliderControl slider = NewColliderSlider(new Vector3(200f, 20f, 0f));
            RunFrames(1);
            UICamera.eventCamera = eye;
            MouseOrTouch pointer = Pointer(ScreenPoint(new Vector3(150f, 5f, 0f)), Vector2.zero);
            UICamera.activePointer = pointer;

            slider.gameObject.SendMessage("OnPress", true);
            Assert.AreEqual(0.75f, slider.sliderValue, 1e-4f);
            Assert.AreEqual(UICamera.UIClickMode.Never, pointer.clickMode);

            UICamera.pointerId = -100;
            pointer.position = ScreenPoint(new Vector3(50f, 0f, 0f));
            slider.gameObject.SendMessage("OnPress", true);
            Assert.AreEqual(0.75f, slider.sliderValue, 1e-4f);
            slider.gameObject.SendMessage("OnDrag", Vector2.one);
            Assert.AreEqual(0.25f, slider.sliderValue, 1e-4f);
        }

        [Test]
        public void ATrackWithoutLength_TakesNoDrag()
        {
            UISliderControl slider = NewColliderSlider(Vector3.zero);
            RunFrames(1);
            UICamera.eventCamera = eye;
            UICamera.activePointer = Pointer(ScreenPoint(new Vector3(1f, 0f, 0f)), Vector2.zero);
            slider.sliderValue = 0.5f;

            slider.gameObject.SendMessage("OnDrag", Vector2.one);

            Assert.AreEqual(0.5f, slider.sliderValue);
        }

        [Test]
        public void ASliderWithoutTrack_WarnsOnceWithItsPath()
        {
            UISliderControl slider = NewObject("bare").AddComponent<UISliderControl>();

            slider.sliderValue = 0.5f;
            slider.sliderValue = 0.25f;

            Assert.AreEqual(1, TestLog.CountContaining(UITools.GetHierarchyPath(slider.gameObject) +
                                                       UISliderControl.NoTrackWarning, TestLog.Warning));
        }

        [Test]
        public void TheHandlesRelay_DragsTheSlider()
        {
            UISliderControl slider = NewColliderSlider(new Vector3(200f, 20f, 0f));
            GameObject knob = NewChild(slider.gameObject, "knob");
            knob.AddComponent<BoxCollider>();
            slider.handle = knob.transform;
            RunFrames(1);
            UICamera.eventCamera = eye;
            UICamera.activePointer = Pointer(ScreenPoint(new Vector3(20f, 0f, 0f)), Vector2.zero);

            knob.SendMessage("OnDrag", Vector2.one);

            Assert.AreEqual(0.1f, slider.sliderValue, 1e-4f);
        }

        [TestCase(0f, 1f, 0f, 0f)]
        [TestCase(0.25f, 1f, 0.5f, 0f)]
        [TestCase(0.75f, 0.5f, 1f, 0f)]
        [TestCase(1f, 0f, 1f, 0f)]
        public void TheTint_FollowsTheGradientByTheValue_KeepingTheAlpha(float value, float r, float g, float b)
        {
            UIWidgetPanel panel = NewPanel("tinted", 0);
            UISpriteWidget sprite = NewSprite(panel.gameObject, "white", 10f, 10f, Vector3.zero);
            sprite.color = new Color(1f, 1f, 1f, 0.5f);
            UISliderControl slider = NewObject("slider").AddComponent<UISliderControl>();
            slider.sliderValue = value;
            UISliderTint tint = slider.gameObject.AddComponent<UISliderTint>();
            tint.target = sprite;
            tint.gradient = new[] { new Color(1f, 0f, 0f), new Color(1f, 1f, 0f), new Color(0f, 1f, 0f) };

            RunFrames(1);

            Assert.AreEqual(new Color(r, g, b, 0.5f), sprite.color);
        }

        [Test]
        public void TheVolumeBinding_StartsTheSliderAtTheVolume_AndWritesEveryChangeBack()
        {
            PlayerPrefs.DeleteKey(UITools.VolumeKey);
            UITools.ResetSoundCaches();
            try
            {
                UITools.effectVolume = 0.25f;
                UISliderControl slider = NewColliderSlider(new Vector3(200f, 20f, 0f));
                slider.gameObject.AddComponent<UISliderVolumeBinding>();
                RunFrames(1);
                Assert.AreEqual(0.25f, slider.sliderValue);

                slider.sliderValue = 0.5f;

                Assert.AreEqual(0.5f, UITools.effectVolume);
                Assert.AreEqual(0.5f, PlayerPrefs.GetFloat(UITools.VolumeKey, 1f));
            }
            finally
            {
                UITools.ResetSoundCaches();
                PlayerPrefs.DeleteKey(UITools.VolumeKey);
            }
        }
    }
}
