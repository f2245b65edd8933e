using System;
using System.Collections;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Tween
{
    [TestFixture]
    public class TweenArgsTests : TweenFixture
    {
        [Test]
        public void MakeArgs_PairsItems_AndRefusesAnOddCountWithOneError()
        {
            Assert.AreEqual(0, Tweener.MakeArgs().Count);
            Hashtable pairs = Tweener.MakeArgs("a", 1, "b", "x");
            Assert.AreEqual(2, pairs.Count);
            Assert.AreEqual(1, pairs["a"]);
            Assert.AreEqual("x", pairs["b"]);
            Assert.AreEqual(0, Logged(TestLog.Error));

            Assert.IsNull(Tweener.MakeArgs("a", 1, "b"));
            Assert.AreEqual(1, Logged(TestLog.Error));
            Assert.Throws<ArgumentException>(() => Tweener.MakeArgs("a", 1, "a", 2));
        }

        [Test]
        public void NormalizeArgs_LowersKeysIntoANewTable_AndTurnsIntsAndDoublesIntoFloatsInPlace()
        {
            Hashtable caller = Tweener.MakeArgs("Duration", 2, "DELAY", 0.25, "count", 3L, "Name", "n");
            Hashtable normalized = Tweener.NormalizeArgs(caller);

            Assert.AreNotSame(caller, normalized);
            Assert.AreEqual(2.0f, normalized["duration"]);
            Assert.IsInstanceOf<float>(normalized["duration"]);
            Assert.AreEqual(0.25f, normalized["delay"]);
            Assert.IsInstanceOf<float>(normalized["delay"]);
            // Other integer widths stay as they are.
            Assert.AreEqual(3L, normalized["count"]);
            Assert.AreEqual("n", normalized["name"]);

            // The caller keeps its own keys, with the numbers converted.
            Assert.IsTrue(caller.ContainsKey("Duration"));
            Assert.IsFalse(caller.ContainsKey("duration"));
            Assert.IsInstanceOf<float>(caller["Duration"]);
        }

        [Test]
        public void NormalizeArgs_KeysThatMeetAfterLowering_FailWithTheDuplicateKeyError()
        {
            Hashtable caller = Tweener.MakeArgs("Delay", 1f, "delay", 2f);
            Assert.Throws<ArgumentException>(() => Tweener.NormalizeArgs(caller));
        }

        [Test]
        public void NormalizeArgs_LowersKeysTheSameWayInEveryCulture()
        {
            System.Globalization.CultureInfo before = System.Threading.Thread.CurrentThread.CurrentCulture;
            try
            {
                System.Threading.Thread.CurrentThread.CurrentCulture = new System.Globalization.CultureInfo("tr-TR");
                Hashtable normalized = Tweener.NormalizeArgs(Tweener.MakeArgs("ID", "x", "DELAY", 1f));
                Assert.IsTrue(normalized.ContainsKey(Tweener.Key.Id));
                Assert.IsTrue(normalized.ContainsKey(Tweener.Key.Delay));
            }
            finally
            {
                System.Threading.Thread.CurrentThread.CurrentCulture = before;
            }
        }

        [Test]
        public void Launch_FillsIdAndTarget_PutsTheTableFirst_AndAddsTheComponent()
        {
            GameObject target = NewObject("target");
            Hashtable older = Args(Tweener.Kind.Value, Tweener.Method.Float, Tweener.Key.From, 0f, Tweener.Key.To, 1f);
            Hashtable newer = Args(Tweener.Kind.Value, Tweener.Method.Float, Tweener.Key.From, 0f, Tweener.Key.To, 1f);
            Tweener.Launch(target, older);
            Tweener.Launch(target, newer);

            Assert.AreSame(newer, Tweener.runningTweens[0]);
            Assert.AreSame(older, Tweener.runningTweens[1]);
            Assert.AreEqual(target, newer[Tweener.Key.Target]);
            Assert.AreEqual(15, ((string)newer[Tweener.Key.Id]).Length);
            Tweener[] tweens = target.GetComponents<Tweener>();
            Assert.AreEqual(2, tweens.Length);
            // Each component woke on the table launched just before it.
            Assert.AreSame(older, tweens[0].argTable);
            Assert.AreSame(newer, tweens[1].argTable);
        }

        [Test]
        public void Launch_KeepsAGivenIdAndTarget_AndStillAddsTheComponentToTheObjectPassed()
        {
            GameObject named = NewObject("named");
            GameObject passed = NewObject("passed");
            Hashtable table = Args(Tweener.Kind.Value, Tweener.Method.Float, Tweener.Key.Id, "mine",
                                   Tweener.Key.Target, named, Tweener.Key.From, 0f, Tweener.Key.To, 1f);
            Tweener.Launch(passed, table);

            Assert.AreEqual("mine", table[Tweener.Key.Id]);
            Assert.AreEqual(named, table[Tweener.Key.Target]);
            Assert.AreEqual(1, passed.GetComponents<Tweener>().Length);
        }

        [Test]
        public void GenerateId_GivesFifteenCharactersFromTheFirstSixtyOfTheAlphabet()
        {
            const string firstSixty = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ01234567";
            for (int i = 0; i < 200; i++)
            {
                string id = Tweener.GenerateId();
                Assert.AreEqual(15, id.Length);
                foreach (char c in id)
                    Assert.AreNotEqual(-1, firstSixty.IndexOf(c), id);
            }
        }
    }
}
