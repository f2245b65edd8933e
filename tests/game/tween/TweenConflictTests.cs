using System.Collections;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Tween
{
    // Conflicts are between running tweens of one kind on one object. A kind
    // word without a dispatch row runs without a step, which is all that
    // conflict resolution looks at.
    [TestFixture]
    public class TweenConflictTests : TweenFixture
    {
        private const string TestKind = "probe";

        private static Hashtable ProbeArgs(string method, float amount)
        {
            return Args(TestKind, method, Tweener.Key.Duration, 10f, "amount", amount);
        }

        private static bool Alive(Tweener tween)
        {
            return tween != null;
        }

        [Test]
        public void ALaunchIdenticalButForItsId_GivesWay_AndTheRunningTweenGoesOn()
        {
            GameObject target = NewObject("target");
            Tweener first = Launch(target, ProbeArgs("a", 1f));
            TestFrames.Run(Quarter);
            Tweener second = Launch(target, ProbeArgs("a", 1f));
            TestFrames.Run(Quarter, 2);

            Assert.IsTrue(Alive(first));
            Assert.IsTrue(first.running);
            Assert.IsFalse(Alive(second));
            Assert.AreEqual(1, Tweener.runningTweens.Count);
            Assert.AreSame(first.argTable, Tweener.runningTweens[0]);
        }

        [Test]
        public void ALaunchWithAnyOtherValue_ReplacesTheRunningTween()
        {
            GameObject target = NewObject("target");
            Tweener first = Launch(target, ProbeArgs("a", 1f));
            TestFrames.Run(Quarter);
            Tweener second = Launch(target, ProbeArgs("a", 2f));
            TestFrames.Run(Quarter, 2);

            Assert.IsFalse(Alive(first));
            Assert.IsTrue(Alive(second));
            Assert.IsTrue(second.running);
            Assert.AreEqual(1, Tweener.runningTweens.Count);

            // An extra key counts as a difference as well.
            Hashtable extra = ProbeArgs("a", 2f);
            extra["more"] = true;
            Tweener third = Launch(target, extra);
            TestFrames.Run(Quarter, 2);
            Assert.IsFalse(Alive(second));
            Assert.IsTrue(Alive(third));
        }

        [Test]
        public void AnotherMethodOfTheSameKind_OrAnotherKind_RunsBesideIt()
        {
            GameObject target = NewObject("target");
            Tweener first = Launch(target, ProbeArgs("a", 1f));
            TestFrames.Run(Quarter);
            Tweener otherMethod = Launch(target, ProbeArgs("b", 1f));
            Tweener otherKind = Launch(target, Args("other", "a", Tweener.Key.Duration, 10f, "amount", 1f));
            TestFrames.Run(Quarter, 2);

            Assert.IsTrue(Alive(first));
            Assert.IsTrue(Alive(otherMethod));
            Assert.IsTrue(Alive(otherKind));
            Assert.AreEqual(3, Tweener.runningTweens.Count);
        }

        [Test]
        public void AValueTweenEarlierOnTheObject_EndsTheCheckBeforeAnyComparison()
        {
            GameObject target = NewObject("target");
            LaunchNumber(target, 0f, 1f, Tweener.Key.Duration, 10f);
            Tweener first = Launch(target, ProbeArgs("a", 1f));
            TestFrames.Run(Quarter);
            Tweener second = Launch(target, ProbeArgs("a", 2f));
            TestFrames.Run(Quarter, 2);

            Assert.IsTrue(Alive(first), "not replaced: the value tween came first");
            Assert.IsTrue(Alive(second));
        }

        [Test]
        public void ANewValueTween_NeverDisposesAnything()
        {
            GameObject target = NewObject("target");
            Tweener first = LaunchNumber(target, 0f, 1f, Tweener.Key.Duration, 10f);
            TestFrames.Run(Quarter);
            Tweener same = LaunchNumber(target, 0f, 1f, Tweener.Key.Duration, 10f);
            TestFrames.Run(Quarter, 2);
            Assert.IsTrue(Alive(first));
            Assert.IsTrue(Alive(same));
        }
    }
}
