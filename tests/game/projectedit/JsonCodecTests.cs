using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Threading;
using NUnit.Framework;

namespace NexilEditor.ProjectEdit.Tests
{
    [TestFixture]
    public class JsonCodecTests
    {
        [Test]
        public void EmptyOrBlankTextFailsAtPositionZero()
        {
            foreach (string text in new[] { "", " \t\r\n " })
            {
                Assert.IsNull(JsonCodec.Decode(text), "[" + text + "]");
                Assert.IsFalse(JsonCodec.LastDecodeSucceeded());
                Assert.AreEqual(0, JsonCodec.GetLastErrorIndex(), "[" + text + "]");
            }
        }

        [Test]
        public void TextAfterTheFirstValueIsIgnored()
        {
            Assert.AreEqual(1.0, JsonCodec.Decode("1 2"));
            Assert.IsTrue(JsonCodec.LastDecodeSucceeded());
            Assert.AreEqual(-1, JsonCodec.GetLastErrorIndex());
            Assert.AreEqual(true, JsonCodec.Decode("truex"));
            Assert.IsTrue(JsonCodec.LastDecodeSucceeded());
        }

        [Test]
        public void CommasAreOptionalAndRepeatable()
        {
            Hashtable table = (Hashtable)JsonCodec.Decode("{\"a\": 1 \"b\": [, 2,, 3,]}");
            Assert.IsTrue(JsonCodec.LastDecodeSucceeded());
            Assert.AreEqual(1.0, table["a"]);
            CollectionAssert.AreEqual(new object[] { 2.0, 3.0 }, (ArrayList)table["b"]);
        }

        [Test]
        public void LastDuplicateMemberWins()
        {
            Hashtable table = (Hashtable)JsonCodec.Decode("{\"a\": 1, \"a\": 2}");
            Assert.AreEqual(1, table.Count);
            Assert.AreEqual(2.0, table["a"]);
        }

        // Syntax errors anywhere fail the whole text: no partial value.
        [TestCase("{\"outer\": {\"inner\" 1}}")]
        [TestCase("+1")]
        [TestCase("\"abc\\")]
        [TestCase("\"abc")]
        [TestCase("\"ab\\u00e\"")]
        [TestCase("[1, 2")]
        [TestCase("{\"a\": }")]
        [TestCase("[nul]")]
        public void MalformedTextFailsAsAWhole(string text)
        {
            Assert.IsNull(JsonCodec.Decode(text));
            Assert.IsFalse(JsonCodec.LastDecodeSucceeded());
            Assert.GreaterOrEqual(JsonCodec.GetLastErrorIndex(), 0);
        }

        [Test]
        public void StringEscapes()
        {
            Assert.AreEqual("ab", JsonCodec.Decode("\"a\\qb\""), "unknown escape drops both characters");
            Assert.AreEqual("a\"\\/\b\f\n\r\tz", JsonCodec.Decode("\"a\\\"\\\\\\/\\b\\f\\n\\r\\tz\""));
            // The four digits are kept as written, as a character reference.
            Assert.AreEqual("x&#x00E9;y", JsonCodec.Decode("\"x\\u00E9y\""));
        }

        [Test]
        public void NumbersTheParserRejectsThrowItsFormatError()
        {
            foreach (string text in new[] { "-", "1e", "1.2.3", "[1, 2-3]" })
                Assert.Throws<FormatException>(() => JsonCodec.Decode(text), text);
        }

        // Numbers read and write alike whatever the thread's culture.
        [Test]
        public void NumbersUseTheInvariantCulture()
        {
            CultureInfo saved = Thread.CurrentThread.CurrentCulture;
            try
            {
                Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
                Assert.AreEqual(0.5, JsonCodec.Decode("0.5"));
                Assert.Throws<FormatException>(() => JsonCodec.Decode("1.2.3"));
                Assert.AreEqual("[0.5, -2, 1E+21]", JsonCodec.Encode(new ArrayList { 0.5, -2, 1e21 }));
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = saved;
            }
        }

        [Test]
        public void NestingBeyondTheLimitFails()
        {
            string ok = new string('[', JsonCodec.MaxDepth) + new string(']', JsonCodec.MaxDepth);
            Assert.IsNotNull(JsonCodec.Decode(ok));
            string deep = "[" + ok + "]";
            Assert.IsNull(JsonCodec.Decode(deep));
            Assert.IsFalse(JsonCodec.LastDecodeSucceeded());
        }

        [Test]
        public void EncodesValuesOfEveryKind()
        {
            Assert.AreEqual("null", JsonCodec.Encode(null));
            Assert.AreEqual("[1, \"x\", true, false, null, \"c\", [2, 3]]",
                            JsonCodec.Encode(new ArrayList { 1, "x", true, false, null, 'c', new[] { 2, 3 } }));
            Assert.AreEqual("{\"k\":\"v\"}", JsonCodec.Encode(new Dictionary<string, string> { { "k", "v" } }));
            Assert.AreEqual("{\"a\":[1]}", JsonCodec.Encode(new Hashtable { { "a", new ArrayList { 1 } } }));
            Assert.AreEqual("[null, null]", JsonCodec.Encode(new ArrayList { double.NaN, double.PositiveInfinity }));
        }

        [Test]
        public void UnsupportedValueAtAnyDepthFailsTheEncode()
        {
            Hashtable inner = new Hashtable { { "when", DateTime.Now } };
            Assert.IsNull(JsonCodec.Encode(new Hashtable { { "outer", new ArrayList { inner } } }));
            Assert.IsNull(JsonCodec.Encode(new object()));
            ArrayList self = new ArrayList();
            self.Add(self);
            Assert.IsNull(JsonCodec.Encode(self), "a list inside itself");
        }

        [Test]
        public void StringsEscapeWhatIsOutsidePrintableAscii()
        {
            Assert.AreEqual("\"\\u00e9/\\u0001\\\"\\\\\\n\"", JsonCodec.Encode("\u00e9/\u0001\"\\\n"));
        }

        [Test]
        public void EncodedTreeReadsBack()
        {
            Hashtable table = new Hashtable { { "name", "a \"b\"" }, { "list", new ArrayList { 1.5, "x", null } },
                                              { "nested", new Hashtable { { "t", true } } } };
            Hashtable back = (Hashtable)JsonCodec.Decode(JsonCodec.Encode(table));
            Assert.AreEqual("a \"b\"", back["name"]);
            CollectionAssert.AreEqual(new object[] { 1.5, "x", null }, (ArrayList)back["list"]);
            Assert.AreEqual(true, ((Hashtable)back["nested"])["t"]);
        }

        [Test]
        public void ErrorSnippetCutsAroundThePosition()
        {
            // Reading stops at position 3 (after the comma, before "x"), in 30 characters.
            string text = "[1,x" + new string(' ', 26);
            Assert.AreEqual(30, text.Length);
            Assert.IsNull(JsonCodec.Decode(text));
            Assert.AreEqual(3, JsonCodec.GetLastErrorIndex());
            Assert.AreEqual(text.Substring(0, 19), JsonCodec.GetLastErrorSnippet());
            JsonCodec.Decode("[1]");
            Assert.AreEqual(string.Empty, JsonCodec.GetLastErrorSnippet(), "no error");
            JsonCodec.Decode("[");
            JsonCodec.Decode(null);
            Assert.AreEqual(string.Empty, JsonCodec.GetLastErrorSnippet(), "after a null text");
        }

        [Test]
        public void TypedEntryPointsRefuseTheOtherKind()
        {
            Assert.IsNull(JsonText.JsonToList("{\"a\": 1}"));
            Assert.IsNull(JsonText.JsonToTable("[1]"));
            Assert.AreEqual(1, JsonText.JsonToList("[1]").Count);
            Assert.AreEqual("[1]", JsonText.ListToJson(JsonText.JsonToList("[1]")));
            Assert.AreEqual("{\"a\":2}", JsonText.TableToJson(JsonText.JsonToTable("{\"a\":2}")));
        }
    }
}
