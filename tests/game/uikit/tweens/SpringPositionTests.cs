using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class SpringPositionTests : ClockFixture
    {
        [TearDown]
        public void ClearTheJournal()
        {
            ControlJournal.Entries.Clear();
        }

        // A spring on real time from the origin towards the target, begun
        // now and not yet stepped.
        private SpringPosition NewSpring(Vector3 target, float strength)
        {
            StartClock();
            GameObject go = NewObject("mover");
            SpringPosition spring = SpringPosition.Begin(go, target, strength);
            spring.ignoreTimeScale = true;
            return spring;
        }

        [Test]
        public void AFrameOf16Milliseconds_AtStrength10_CoversThatShareOfTheDistance()
        {
            SpringPosition spring = NewSpring(new Vector3(100f, 0f, 0f), 10f);

            RunFrame(0.016f);

            // 1 - 0.99^16 of the way.
            Assert.AreEqual(14.85422f, spring.transform.localPosition.x, 1e-3f);
            Assert.AreEqual(0.1f, spring.threshold, 1e-6f, "a thousandth of the starting distance");
        }

        [Test]
        public void AStallOfTwoSeconds_CountsAsOne()
        {
            SpringPosition spring = NewSpring(new Vector3(100f, 0f, 0f), 1f);
            RunFrame(0.001f);
            float before = spring.transform.localPosition.x;

            TestFrames.AdvanceClock(2.0);
            RunFrame(0.001f);

            // A thousand steps of 0.001 over what was left, not two thousand.
            float left = 100f - before;
            Assert.AreEqual(100f - left * Mathf.Pow(0.999f, 1000f), spring.transform.localPosition.x, 0.05f);
        }

        [Test]
        public void ATargetWhereTheObjectIs_ArrivesAtTheFirstStep_AndTellsTheCallbackThenTheReceiver()
        {
            SpringPosition spring = NewSpring(Vector3.zero, 10f);
            GameObject receiver = NewObject("receiver");
            receiver.AddComponent<ControlJournal>();
            spring.eventReceiver = receiver;
            spring.callWhenFinished = "OnRecord";
            List<SpringPosition> arrived = new List<SpringPosition>();
            spring.onFinished = delegate(SpringPosition s)
            {
                arrived.Add(s);
                ControlJournal.Entries.Add("onFinished");
            };

            RunFrames(1);

            CollectionAssert.AreEqual(new[] { spring }, arrived);
            CollectionAssert.AreEqual(new[] { "onFinished", "receiver.OnRecord(mover)" }, ControlJournal.Entries);
            Assert.IsFalse(spring.enabled);
        }

        [Test]
        public void TheSpring_StopsExactlyOnTheTarget_InWorldSpaceWhenAsked()
        {
            SpringPosition spring = NewSpring(new Vector3(10f, 20f, 0f), 13f);
            GameObject parent = NewObject("parent");
            parent.transform.position = new Vector3(100f, 0f, 0f);
            spring.transform.parent = parent.transform;
            spring.worldSpace = true;

            RunFrames(50);

            Assert.AreEqual(new Vector3(10f, 20f, 0f), spring.transform.position);
            Assert.IsFalse(spring.enabled);
        }

        [Test]
        public void ASecondBeginWhileMoving_KeepsTheFirstArrivalDistance_ButAfterArrivalItIsDerivedAgain()
        {
            SpringPosition spring = NewSpring(new Vector3(1000f, 0f, 0f), 10f);
            RunFrames(1);
            Assert.AreEqual(1f, spring.threshold, 1e-5f);
            spring.onFinished = s => { };

            SpringPosition again = SpringPosition.Begin(spring.gameObject, new Vector3(0f, 0f, 0f), 10f);

            Assert.AreSame(spring, again);
            Assert.IsNull(spring.onFinished, "the callback is cleared");
            Assert.AreEqual(1f, spring.threshold, 1e-5f, "kept while moving");
            RunFrames(60);
            Assert.IsFalse(spring.enabled);
            Assert.AreEqual(Vector3.zero, spring.transform.localPosition);

            SpringPosition.Begin(spring.gameObject, new Vector3(50f, 0f, 0f), 10f);
            Assert.AreEqual(0f, spring.threshold, "a stopped spring derives it again");
            RunFrames(1);
            Assert.AreEqual(0.05f, spring.threshold, 1e-5f);
        }

        [Test]
        public void WithoutIgnoringTheTimeScale_TheSpringWaitsWhileTheGameIsPaused()
        {
            SpringPosition spring = NewSpring(new Vector3(100f, 0f, 0f), 10f);
            spring.ignoreTimeScale = false;
            Time.timeScale = 0f;
            try
            {
                RunFrames(5);
                Assert.AreEqual(0f, spring.transform.localPosition.x);
                Time.timeScale = 1f;
                RunFrames(1);
                Assert.Greater(spring.transform.localPosition.x, 0f);
            }
            finally
            {
                Time.timeScale = 1f;
            }
        }
    }
}
