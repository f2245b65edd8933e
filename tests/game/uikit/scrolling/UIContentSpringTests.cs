using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIContentSpringTests : ClockFixture
    {
        private UIWidgetPanel NewClippedPanel()
        {
            StartClock();
            UIWidgetPanel panel = NewObject("content").AddComponent<UIWidgetPanel>();
            panel.clipMode = UIClipMode.ClipHard;
            panel.clipRange = new Vector4(10f, 20f, 100f, 80f);
            return panel;
        }

        [Test]
        public void Begin_EndsExactlyAtTheTarget_InTheStepThatComesWithinTheThreshold_AndCallsFinishedOnce()
        {
            UIWidgetPanel panel = NewClippedPanel();
            Transform content = panel.transform;
            Vector3 target = new Vector3(0f, 100f, 0f);
            int finished = 0;
            UIContentSpring spring = UIContentSpring.Begin(panel.gameObject, target, 13f);
            spring.finished = delegate { finished++; };

            Vector3 beforeLastStep = content.localPosition;
            for (int frames = 0; spring.enabled && frames < 1000; frames++)
            {
                beforeLastStep = content.localPosition;
                RunFrame(0.02f);
            }
            RunFrames(3);

            Assert.IsFalse(spring.enabled);
            Assert.AreEqual(target, content.localPosition);
            Assert.AreEqual(1, finished);
            // The threshold is 0.005 of the first distance: half a unit. The
            // last step started beyond it and its spring step ended within it.
            Vector3 stepped = UIMathUtil.SpringStep(beforeLastStep, target, 13f, 0.02f);
            Assert.Greater((beforeLastStep - target).magnitude, 0.5f);
            Assert.LessOrEqual((stepped - target).magnitude, 0.5f);
        }

        [Test]
        public void EachStep_MovesTheClipCentreTheOtherWay_KeepingItsSize()
        {
            UIWidgetPanel panel = NewClippedPanel();
            Transform content = panel.transform;
            UIContentSpring.Begin(panel.gameObject, new Vector3(0f, 100f, 0f), 13f);

            for (int i = 0; i < 5; i++)
            {
                Vector3 before = content.localPosition;
                Vector4 clipBefore = panel.clipRange;
                RunFrame(0.02f);
                Vector3 moved = content.localPosition - before;
                Vector4 clip = panel.clipRange;
                Assert.Greater(moved.y, 0f);
                Assert.AreEqual(-moved.y, clip.y - clipBefore.y, 1e-4f);
                Assert.AreEqual(clipBefore.x, clip.x);
                Assert.AreEqual(new Vector2(100f, 80f), new Vector2(clip.z, clip.w));
            }
        }

        [Test]
        public void BeginOnARunningSpring_Retargets_KeepingItsThreshold_AndClearsFinished()
        {
            UIWidgetPanel panel = NewClippedPanel();
            Transform content = panel.transform;
            bool called = false;
            // A threshold of 5: 0.005 of the first distance, 1000.
            UIContentSpring spring = UIContentSpring.Begin(panel.gameObject, new Vector3(0f, 1000f, 0f), 13f);
            spring.finished = delegate { called = true; };
            RunFrame(0.02f);

            UIContentSpring again = UIContentSpring.Begin(panel.gameObject, Vector3.zero, 13f);
            Vector3 beforeLastStep = content.localPosition;
            for (int frames = 0; spring.enabled && frames < 1000; frames++)
            {
                beforeLastStep = content.localPosition;
                RunFrame(0.02f);
            }

            Assert.AreSame(spring, again);
            Assert.IsNull(spring.finished);
            Assert.IsFalse(called);
            Assert.AreEqual(Vector3.zero, content.localPosition);
            // It stopped once a step came within 5 of the new target, where a
            // threshold measured again (0.005 of about 230) would have
            // taken it within about 1.2 first.
            Vector3 stepped = UIMathUtil.SpringStep(beforeLastStep, Vector3.zero, 13f, 0.02f);
            Assert.LessOrEqual(stepped.magnitude, 5f);
            Assert.Greater(stepped.magnitude, 1.5f);
        }

        [Test]
        public void AStep_TellsTheDragPanelOnTheObject_OfTheMove()
        {
            UIWidgetPanel panel = NewClippedPanel();
            UIDragScrollPanel drag = panel.gameObject.AddComponent<UIDragScrollPanel>();
            List<Vector3> moves = new List<Vector3>();
            drag.AddMoveListener(delegate(object sender, System.EventArgs e)
            {
                Assert.AreSame(drag, sender);
                moves.Add((Vector3)((ValueEventArgs)e).Value);
            });
            UIContentSpring.Begin(panel.gameObject, new Vector3(0f, 100f, 0f), 13f);

            Vector3 before = panel.transform.localPosition;
            RunFrame(0.02f);

            Assert.AreEqual(1, moves.Count);
            Assert.AreEqual(panel.transform.localPosition - before, moves[0]);
        }
    }
}
