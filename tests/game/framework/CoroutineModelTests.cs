using System;
using System.Collections;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework
{
    // The shape every coroutine of the game shares, shown on the framework's
    // own: resume points, yield values, the end, Reset and Dispose.
    [TestFixture]
    public class CoroutineModelTests
    {
        private MainBehaviourScope m_Main;

        [SetUp]
        public void StartFrames()
        {
            m_Main = new MainBehaviourScope(false);
            TestFrames.Begin();
        }

        [TearDown]
        public void StopFrames()
        {
            TestFrames.End();
            m_Main.Dispose();
        }

        [Test]
        public void AFinishedCoroutine_StaysFinishedAndKeepsItsLastValue()
        {
            IEnumerator routine = m_Main.Main.LockInputRoutine(2f);
            Assert.IsTrue(routine.MoveNext());
            WaitForSeconds wait = routine.Current as WaitForSeconds;
            Assert.IsNotNull(wait, "the lock waits for game time");
            Assert.IsTrue(m_Main.Main.inputLocked);

            Assert.IsFalse(routine.MoveNext());
            Assert.IsFalse(m_Main.Main.inputLocked);
            Assert.IsFalse(routine.MoveNext());
            Assert.AreSame(wait, routine.Current);
            Assert.Throws<NotSupportedException>(routine.Reset);
        }

        [Test]
        public void ParameterWalk_IsEmptyWithoutParameters_InOrderWithThem_AndEndsWhenDisposed()
        {
            Notification bare = new Notification("Bare", null, null);
            CollectionAssert.IsEmpty(new List<KeyValuePair<string, object>>(bare));

            Notification request = new Notification("Request", null, null);
            request.SetParam("b", 2);
            request.SetParam("a", 1);
            request.SetParam("c", 3);
            List<string> walked = new List<string>();
            foreach (KeyValuePair<string, object> pair in request)
                walked.Add(pair.Key + "=" + pair.Value);
            Assert.AreEqual(new[] { "b=2", "a=1", "c=3" }, walked.ToArray());

            IEnumerator<KeyValuePair<string, object>> walk = request.EnumerateParameters();
            Assert.IsTrue(walk.MoveNext());
            Assert.AreEqual("b", walk.Current.Key);
            Assert.AreEqual(new KeyValuePair<string, object>("b", 2), ((IEnumerator)walk).Current, "the untyped form boxes the pair");
            walk.Dispose();
            Assert.IsFalse(walk.MoveNext());
            // The dictionary's enumerator is let go: a parameter set now is no
            // change under a running walk.
            request.SetParam("d", 4);
            Assert.AreEqual(4, new List<KeyValuePair<string, object>>(request).Count);
        }

        // A wait of no time resumes on the next frame, never in the frame that
        // started it.
        [Test]
        public void WaitOfZeroSeconds_ResumesOnTheNextFrame()
        {
            m_Main.Main.LockInput(0f);
            Assert.IsTrue(m_Main.Main.inputLocked, "the first step runs inside the start");
            TestFrames.Run(0.02f);
            Assert.IsFalse(m_Main.Main.inputLocked);
        }
    }
}
