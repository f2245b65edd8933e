using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIPressFeedbackTests : ClockFixture
    {
        private GameObject m_Highlighted;

        [TearDown]
        public void EndTheHighlight()
        {
            if (m_Highlighted != null)
                UICamera.Highlight(m_Highlighted, false);
            m_Highlighted = null;
        }

        private GameObject NewControl(Vector3 position)
        {
            StartClock();
            GameObject go = NewObject("control");
            go.transform.localPosition = position;
            return go;
        }

        // The pointer comes over the control: the camera highlights it and
        // sends the hover message.
        private void HoverOver(GameObject go)
        {
            m_Highlighted = go;
            UICamera.Highlight(go, true);
        }

        private void PointerLeaves(GameObject go)
        {
            m_Highlighted = null;
            UICamera.Highlight(go, false);
        }

        private static void AssertNear(Vector3 expected, Vector3 actual, string message = null)
        {
            Assert.AreEqual(0f, (expected - actual).magnitude, 1e-4f, message + " " + actual);
        }

        [Test]
        public void APress_MovesByTheDefaultOffsetOverAFifthOfASecond_EasedInAndOut()
        {
            GameObject go = NewControl(new Vector3(10f, 20f, 0f));
            UIPressOffset offset = go.AddComponent<UIPressOffset>();

            go.SendMessage("OnPress", true);
            RunFrame(0.1f);

            UIPositionTween tween = go.GetComponent<UIPositionTween>();
            Assert.AreEqual(UITweener.UITweenEasing.EaseInOut, tween.method);
            Assert.AreEqual(0.2f, tween.duration);
            Vector3 halfway = go.transform.localPosition;
            Assert.AreEqual(11f, halfway.x, 0.01f, "ease in and out is half way at half the time");

            RunFrames(6);
            AssertNear(new Vector3(12f, 18f, 0f), go.transform.localPosition);
            AssertNear(new Vector3(10f, 20f, 0f), offset.restPosition);
        }

        [Test]
        public void AReleaseUnderThePointer_GoesToTheHoverValue_AndElsewhereToRest()
        {
            GameObject go = NewControl(Vector3.zero);
            UIPressOffset offset = go.AddComponent<UIPressOffset>();
            offset.hover = new Vector3(0f, 5f, 0f);

            HoverOver(go);
            RunFrames(12);
            AssertNear(new Vector3(0f, 5f, 0f), go.transform.localPosition, "hovered");

            go.SendMessage("OnPress", true);
            RunFrames(12);
            AssertNear(new Vector3(2f, -2f, 0f), go.transform.localPosition, "pressed: rest plus the pressed offset");

            go.SendMessage("OnPress", false);
            RunFrames(12);
            AssertNear(new Vector3(0f, 5f, 0f), go.transform.localPosition, "released under the pointer");

            go.SendMessage("OnPress", true);
            RunFrames(12);
            PointerLeaves(go);
            go.SendMessage("OnPress", false);
            RunFrames(12);
            AssertNear(Vector3.zero, go.transform.localPosition, "released elsewhere");
        }

        [Test]
        public void ScaleFeedback_IsRelativeToTheCapturedRest_NotToTheCurrentScale()
        {
            GameObject go = NewControl(Vector3.zero);
            go.transform.localScale = new Vector3(2f, 2f, 1f);
            go.AddComponent<UIPressScale>();

            HoverOver(go);
            RunFrames(12);
            AssertNear(new Vector3(2.2f, 2.2f, 1.1f), go.transform.localScale, "hover");

            go.SendMessage("OnPress", true);
            RunFrames(12);
            AssertNear(new Vector3(2.1f, 2.1f, 1.05f), go.transform.localScale, "pressed, from the rest of 2");

            // A later change of the scale is not a new rest.
            go.transform.localScale = new Vector3(5f, 5f, 5f);
            PointerLeaves(go);
            go.SendMessage("OnPress", false);
            RunFrames(12);
            AssertNear(new Vector3(2f, 2f, 1f), go.transform.localScale);
        }

        [Test]
        public void RotationFeedback_TurnsTheRestByTheAngles_OfAnotherTarget()
        {
            GameObject go = NewControl(Vector3.zero);
            GameObject face = NewChild(go, "face");
            face.transform.localRotation = Quaternion.Euler(0f, 0f, 10f);
            UIPressRotation rotation = go.AddComponent<UIPressRotation>();
            rotation.tweenTarget = face.transform;
            rotation.pressed = new Vector3(0f, 0f, 30f);

            go.SendMessage("OnPress", true);
            RunFrames(12);

            Assert.AreEqual(40f, face.transform.localEulerAngles.z, 0.01f);
            Assert.IsNull(go.GetComponent<UIRotationTween>(), "the tween runs on the target's object");
        }

        [Test]
        public void AControlHiddenMidPress_ComesBackAtRest()
        {
            GameObject go = NewControl(new Vector3(1f, 1f, 0f));
            go.AddComponent<UIPressOffset>();
            go.SendMessage("OnPress", true);
            RunFrame(0.1f);

            go.SetActive(false);
            go.SetActive(true);
            RunFrames(3);

            AssertNear(new Vector3(1f, 1f, 0f), go.transform.localPosition);
            Assert.IsFalse(go.GetComponent<UIPositionTween>().enabled);
        }

        [Test]
        public void ADisabledFeedback_IgnoresHoverAndPress()
        {
            GameObject go = NewControl(Vector3.zero);
            UIPressOffset offset = go.AddComponent<UIPressOffset>();
            offset.enabled = false;

            go.SendMessage("OnPress", true);
            RunFrames(12);

            AssertNear(Vector3.zero, go.transform.localPosition);
            Assert.IsNull(go.GetComponent<UIPositionTween>());
        }
    }
}
