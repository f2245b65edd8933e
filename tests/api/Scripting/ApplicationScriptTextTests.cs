using System.Collections;
using System.Globalization;
using System.Threading;
using NUnit.Framework;

namespace NexilEngine.Tests
{
    // The host-page script texts that Application builds for external calls.
    [TestFixture]
    public class ApplicationScriptTextTests
    {
        [Test]
        public void Literals_FollowTheScriptLanguagesSyntax()
        {
            object[][] cases =
            {
                new object[] { null, "null" },
                new object[] { 7, "7" },
                new object[] { 7L, "\"7\"" },
                new object[] { true, "\"True\"" },
                new object[] { (byte)200, "200" },
                new object[] { 'q', "\"q\"" },
                new object[] { '"', "\"\\\"\"" },
                new object[] { "say \"hi\"\n", "\"say \\\"hi\\\"\\n\"" },
                new object[] { new object[] { 1, "a", null }, "new Array(1, \"a\", null)" },
                new object[] { new ArrayList(), "new Array()" },
            };
            foreach (object[] c in cases)
                Assert.AreEqual(c[1], Application.ObjectToJSString(c[0]), "{0}", c[1]);
        }

        [Test]
        public void Floats_UseThePointWhateverTheCulture()
        {
            CultureInfo saved = Thread.CurrentThread.CurrentCulture;
            try
            {
                Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
                Assert.AreEqual("1.5", Application.ObjectToJSString(1.5f));
                Assert.AreEqual("-0.25", Application.ObjectToJSString(-0.25));
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = saved;
            }
        }

        [Test]
        public void Invocation_ListsTheArgumentsAndEndsTheStatement()
        {
            Assert.AreEqual("f();", Application.BuildInvocationForArguments("f"));
            Assert.AreEqual("f(1, \"x\");", Application.BuildInvocationForArguments("f", 1, "x"));
            Assert.Throws<System.NullReferenceException>(() => Application.BuildInvocationForArguments("f", null));
        }
    }
}
