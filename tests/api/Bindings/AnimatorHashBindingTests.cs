using System;
using System.Reflection;
using NUnit.Framework;

namespace NexilEngine.Tests
{
    // The animator's name hash (the standard CRC-32 of the UTF-8 bytes, values
    // from zlib) and the info records that compare by it; inside the test host.
    [TestFixture]
    public class AnimatorHashBindingTests
    {
        [Test]
        public void StringToHash_IsTheCrc32OfTheUtf8Bytes()
        {
            object[][] cases =
            {
                new object[] { "abc", 891568578 },
                new object[] { "", 0 },
                new object[] { null, 0 },
                new object[] { "\u00e9", 235179326 },              // hashed as C3 A9
                new object[] { new string('a', 600), -93295571 },  // longer than one chunk of characters
                new object[] { "Base Layer.Run", -827840423 },
            };
            foreach (object[] c in cases)
                Assert.AreEqual((int)c[1], Animator.StringToHash((string)c[0]), "text " + (c[0] ?? "null"));
        }

        private static T With<T>(params object[] fieldsAndValues) where T : struct
        {
            object boxed = new T();
            for (int i = 0; i < fieldsAndValues.Length; i += 2)
                typeof(T).GetField((string)fieldsAndValues[i], BindingFlags.NonPublic | BindingFlags.Instance)
                    .SetValue(boxed, fieldsAndValues[i + 1]);
            return (T)boxed;
        }

        [Test]
        public void StateInfo_MatchesItsShortNameAndItsFullPath_AndItsTag()
        {
            AnimatorStateInfo info = With<AnimatorStateInfo>("m_Name", Animator.StringToHash("Run"), "m_Path",
                                                             Animator.StringToHash("Base Layer.Run"), "m_Tag",
                                                             Animator.StringToHash("Moving"), "m_Loop", 2);
            Assert.IsTrue(info.IsName("Run"));
            Assert.IsTrue(info.IsName("Base Layer.Run"));
            Assert.IsFalse(info.IsName("Idle"));
            Assert.IsTrue(info.IsTag("Moving"));
            Assert.IsFalse(info.IsTag("Run"));
            Assert.IsTrue(info.loop, "any non-zero flag loops");
        }

        [Test]
        public void TransitionInfo_MatchesItsNameAndUserNameApart()
        {
            AnimatorTransitionInfo info = With<AnimatorTransitionInfo>("m_Name", Animator.StringToHash("Idle -> Run"),
                                                                       "m_UserName", Animator.StringToHash("start"));
            Assert.IsTrue(info.IsName("Idle -> Run"));
            Assert.IsFalse(info.IsName("start"));
            Assert.IsTrue(info.IsUserName("start"));
        }
    }
}
