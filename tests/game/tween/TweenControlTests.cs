using System.Collections;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Tween
{
    [TestFixture]
    public class TweenControlTests : TweenFixture
    {
        private Tweener LaunchKind(GameObject target, string kind, string method, params object[] items)
        {
            object[] all = new object[items.Length + 2];
            all[0] = Tweener.Key.Duration;
            all[1] = 10f;
            items.CopyTo(all, 2);
            return Launch(target, Args(kind, method, all));
        }

        [Test]
        public void Count_ByKindMatchesAPrefixOfKindAndMethod_CaseIgnored()
        {
            GameObject first = NewObject("first");
            GameObject second = NewObject("second");
            LaunchKind(first, "move", "to");
            LaunchKind(first, "move", "by");
            LaunchKind(second, "move", "to");
            LaunchKind(second, "scale", "to");

            object[][] cases =
            {
                new object[] { "move", 3, 2 },
                new object[] { "MOVE", 3, 2 },
                new object[] { "moveto", 2, 1 },
                new object[] { "mo", 3, 2 },
                new object[] { "scale", 1, 0 },
                new object[] { "", 4, 2 },
                // Longer than any kind and method: no match, and no failure.
                new object[] { "movetoward", 0, 0 },
            };
            foreach (object[] c in cases)
            {
                Assert.AreEqual((int)c[1], Tweener.Count((string)c[0]), "registered " + c[0]);
                Assert.AreEqual((int)c[2], Tweener.Count(first, (string)c[0]), "on the first object " + c[0]);
            }
            Assert.AreEqual(4, Tweener.Count());
            Assert.AreEqual(2, Tweener.Count(second));
        }

        [Test]
        public void PausingDuringTheDelay_KeepsWhatIsLeftOfIt()
        {
            GameObject target = NewObject("delayed");
            Tweener tween = LaunchNumber(target, 0f, 10f, Tweener.Key.Delay, 1f);
            // The delay begins with the first frame, when the tween starts.
            TestFrames.Run(Eighth, 3);
            Tweener.Pause(target);
            Assert.IsTrue(tween.paused);
            Assert.IsFalse(tween.enabled);
            Assert.AreEqual(0.75f, tween.startDelay, 1e-6f);

            // Time spent paused does not count.
            TestFrames.Run(Quarter, 8);
            Assert.IsFalse(tween.running);
            Tweener.Resume(target);
            Assert.IsFalse(tween.paused);
            TestFrames.Run(Eighth, 5);
            Assert.IsFalse(tween.running, "0.625 s of the remaining 0.75 s");
            TestFrames.Run(Eighth);
            Assert.IsTrue(tween.running, "the run begins when the rest of the delay is over");
        }

        [Test]
        public void PausingARunningTween_FreezesIt_AndResumingGoesOnFromThere()
        {
            GameObject target = NewObject("running");
            Tweener tween = LaunchNumber(target, 0f, 10f);
            TestFrames.Run(Quarter, 2);
            Tweener.Pause(target);
            TestFrames.Run(Quarter, 4);
            Assert.AreEqual(2.5f, Current(tween));
            Tweener.Resume(target);
            TestFrames.Run(Quarter);
            Assert.AreEqual(5f, Current(tween));
        }

        [Test]
        public void PauseOfEveryTween_ActsOncePerTable()
        {
            GameObject target = NewObject("three");
            Tweener[] tweens =
            {
                LaunchKind(target, "probe", "a", Tweener.Key.Delay, 2f),
                LaunchKind(target, "probe", "b", Tweener.Key.Delay, 2f),
                LaunchKind(target, "probe", "c", Tweener.Key.Delay, 2f),
            };
            // A quarter second waited since the first frame.
            TestFrames.Run(Quarter, 2);
            Tweener.Pause();
            // Three tables on the object: each tween loses the quarter second waited three times.
            foreach (Tweener tween in tweens)
            {
                Assert.AreEqual(1.25f, tween.startDelay, 1e-6f);
                Assert.IsFalse(tween.enabled);
            }
            Tweener.Resume();
            foreach (Tweener tween in tweens)
                Assert.IsTrue(tween.enabled);
        }

        [Test]
        public void PauseAndResumeByKind_OnlyTouchTheMatchingTweens_WithChildrenWhenAsked()
        {
            GameObject parent = NewObject("parent");
            GameObject child = NewChild("child", parent);
            GameObject grandchild = NewChild("grandchild", child);
            Tweener parentMove = LaunchKind(parent, "move", "to");
            Tweener parentScale = LaunchKind(parent, "scale", "to");
            Tweener childMove = LaunchKind(child, "move", "to");
            Tweener grandchildMove = LaunchKind(grandchild, "move", "by");

            Tweener.Pause(parent, "move", false);
            Assert.IsFalse(parentMove.enabled);
            Assert.IsTrue(parentScale.enabled);
            Assert.IsTrue(childMove.enabled);

            Tweener.Pause(parent, "move", true);
            Assert.IsFalse(childMove.enabled);
            Assert.IsFalse(grandchildMove.enabled);

            Tweener.Resume("moveto");
            Assert.IsTrue(parentMove.enabled);
            Assert.IsTrue(childMove.enabled);
            Assert.IsFalse(grandchildMove.enabled);
            Tweener.Resume(parent, true);
            Assert.IsTrue(grandchildMove.enabled);
        }

        [Test]
        public void StopOfEveryTween_DisposesEveryTarget_AndEmptiesTheRegistry()
        {
            GameObject first = NewObject("first");
            GameObject second = NewObject("second");
            Tweener[] tweens =
            {
                LaunchKind(first, "probe", "a"), LaunchKind(first, "probe", "b"), LaunchKind(second, "probe", "a"),
            };
            Tweener.Stop();
            Assert.AreEqual(0, Tweener.runningTweens.Count);
            TestFrames.Run(Quarter);
            foreach (Tweener tween in tweens)
                Assert.IsTrue(tween == null);
        }

        [Test]
        public void StopByKindAndByName_DisposeOnlyTheMatches()
        {
            GameObject parent = NewObject("parent");
            GameObject child = NewChild("child", parent);
            Tweener moveParent = LaunchKind(parent, "move", "to", Tweener.Key.Name, "slide");
            Tweener scaleParent = LaunchKind(parent, "scale", "to", Tweener.Key.Name, "grow");
            Tweener moveChild = LaunchKind(child, "move", "to", Tweener.Key.Name, "slide");

            Tweener.StopByName("nobody");
            Tweener.StopByName("Slide");
            Assert.AreEqual(3, Tweener.runningTweens.Count, "names match exactly, case included");

            Tweener.StopByName(parent, "slide", false);
            Assert.AreEqual(2, Tweener.runningTweens.Count);
            Assert.IsFalse(Tweener.runningTweens.Contains(moveParent.argTable));

            Tweener.Stop(parent, "move", true);
            Assert.AreEqual(1, Tweener.runningTweens.Count);
            Assert.AreSame(scaleParent.argTable, Tweener.runningTweens[0]);
            Assert.IsFalse(Tweener.runningTweens.Contains(moveChild.argTable));

            Tweener.Stop((GameObject)null);
            Tweener.Stop("scale");
            Assert.AreEqual(0, Tweener.runningTweens.Count);
        }

        [Test]
        public void ATweenOfADestroyedObject_EndsCleanly_AndLeavesNoTableBehind()
        {
            GameObject doomed = NewObject("doomed");
            GameObject kept = NewObject("kept");
            LaunchNumber(doomed, 0f, 10f);
            LaunchKind(doomed, "probe", "a");
            Tweener survivor = LaunchNumber(kept, 0f, 10f);
            TestFrames.Run(Quarter);

            Object.Destroy(doomed);
            TestFrames.Run(Quarter);
            Assert.IsTrue(doomed == null);
            Assert.AreEqual(1, Tweener.runningTweens.Count);
            Assert.AreSame(survivor.argTable, Tweener.runningTweens[0]);
            Assert.AreEqual(1, Tweener.Count());

            // The operations over every tween pass over it without a fault.
            TestLog.Clear();
            Tweener.Pause("value");
            Tweener.Resume();
            Tweener.Stop("probe");
            TestFrames.Run(Quarter, 5);
            Assert.AreEqual(0, Logged(TestLog.Exception) + Logged(TestLog.Error));
            Assert.AreEqual(0, Tweener.runningTweens.Count, "the survivor finished normally");
        }

        [Test]
        public void DisposingATween_NeverRemovesAnotherTweensTable_EvenWithTheSameId()
        {
            GameObject first = NewObject("first");
            GameObject second = NewObject("second");
            Tweener a = LaunchKind(first, "probe", "a", Tweener.Key.Id, "shared");
            Tweener b = LaunchKind(second, "probe", "a", Tweener.Key.Id, "shared");
            Assert.AreSame(b.argTable, Tweener.runningTweens[0], "the later launch comes first");

            a.Dispose();
            Assert.AreEqual(1, Tweener.runningTweens.Count);
            Assert.AreSame(b.argTable, Tweener.runningTweens[0]);
        }
    }
}
