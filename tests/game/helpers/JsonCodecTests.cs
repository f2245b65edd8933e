using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using System.Threading;
using NUnit.Framework;

namespace GameTests.Helpers
{
    [TestFixture]
    public class JsonCodecTests
    {
        private enum Colour
        {
            Red = 1,
        }

        // The limits the codec documents, written out so that a change of
        // either constant shows here.
        private const int DepthLimit = 512;
        private const int StringLimit = 16 * 1024 * 1024;

        // The cultures every culture-sensitive case runs under: the process's
        // own, one writing decimal commas, and one whose lower-casing differs.
        private static readonly string[] s_Cultures = { null, "de-DE", "tr-TR" };

        private static void InEachCulture(Action<string> check)
        {
            CultureInfo saved = Thread.CurrentThread.CurrentCulture;
            try
            {
                foreach (string name in s_Cultures)
                {
                    if (name != null)
                        Thread.CurrentThread.CurrentCulture = new CultureInfo(name);
                    check(" [culture " + Thread.CurrentThread.CurrentCulture.Name + "]");
                }
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = saved;
            }
        }

        // Same kind and value, lists and dictionaries compared item by item
        // (dictionaries in order).
        private static void AssertSameTree(object expected, object actual, string label)
        {
            if (expected == null)
            {
                Assert.IsNull(actual, label);
                return;
            }
            Assert.IsNotNull(actual, label);
            Assert.AreEqual(expected.GetType(), actual.GetType(), label + ": kind");
            IDictionary expectedMembers = expected as IDictionary;
            if (expectedMembers != null)
            {
                List<string> expectedKeys = new List<string>();
                foreach (object key in expectedMembers.Keys)
                    expectedKeys.Add((string)key);
                List<string> actualKeys = new List<string>(((Dictionary<string, object>)actual).Keys);
                CollectionAssert.AreEqual(expectedKeys, actualKeys, label + ": member order");
                foreach (string key in expectedKeys)
                    AssertSameTree(expectedMembers[key], ((IDictionary)actual)[key], label + "." + key);
                return;
            }
            IList expectedItems = expected as IList;
            if (expectedItems != null)
            {
                IList actualItems = (IList)actual;
                Assert.AreEqual(expectedItems.Count, actualItems.Count, label + ": item count");
                for (int i = 0; i < expectedItems.Count; i++)
                    AssertSameTree(expectedItems[i], actualItems[i], label + "[" + i + "]");
                return;
            }
            Assert.AreEqual(expected, actual, label);
        }

        private static Dictionary<string, object> Members(params object[] namesAndValues)
        {
            Dictionary<string, object> members = new Dictionary<string, object>();
            for (int i = 0; i < namesAndValues.Length; i += 2)
                members[(string)namesAndValues[i]] = namesAndValues[i + 1];
            return members;
        }

        private static List<object> Items(params object[] items)
        {
            return new List<object>(items);
        }

        private static readonly object[][] s_ScalarTexts =
        {
            new object[] { "42", 42L },
            new object[] { "-7", -7L },
            new object[] { "0123", 123L },
            new object[] { "9223372036854775807", long.MaxValue },
            new object[] { "-9223372036854775808", long.MinValue },
            // Out of range, or no integer at all: 0 of its kind.
            new object[] { "9223372036854775808", 0L },
            new object[] { "-", 0L },
            new object[] { "12abc", 0L },
            new object[] { "42.0", 42.0 },
            new object[] { "-0.5", -0.5 },
            new object[] { "2.5", 2.5 },
            new object[] { "1.2.3", 0.0 },
            new object[] { "1e999", 0.0 },
            // A number word of 256 characters is read; one longer is 0 of its kind.
            new object[] { "1." + new string('0', 254), 1.0 },
            new object[] { "1." + new string('0', 255), 0.0 },
            new object[] { new string('0', 254) + "42", 42L },
            new object[] { new string('0', 255) + "42", 0L },
            // Exponent forms are doubles, with or without a decimal point.
            new object[] { "1e5", 100000.0 },
            new object[] { "1E-05", 1e-5 },
            new object[] { "1.5e2", 150.0 },
            new object[] { "-2E+3", -2000.0 },
            new object[] { "true", true },
            new object[] { "false", false },
            new object[] { "null", null },
            new object[] { "\"x\"", "x" },
            new object[] { "\"\\\"\\\\\\/\\b\\f\\n\\r\\t\"", "\"\\/\b\f\n\r\t" },
            new object[] { "\"\\u00e9\\u00C9\\ud83d\\ude00\"", "\u00e9\u00c9\ud83d\ude00" },
            // Unknown escapes, and \u without four hexadecimal digits, are dropped.
            new object[] { "\"ab\\qc\"", "abc" },
            new object[] { "\"a\\u12\"", "a12" },
            new object[] { "\"a\\u12G4b\"", "a12G4b" },
            new object[] { "\"a\\u12", "a12" },
            // The end of the text ends a string.
            new object[] { "\"abc", "abc" },
            new object[] { "\"abc\\", "abc" },
            new object[] { "\"", "" },
            // Nothing readable: null.
            new object[] { "", null },
            new object[] { "   ", null },
            new object[] { "\u00a0\u2028\t\r\n", null },
            new object[] { "nope", null },
            new object[] { ":", null },
            new object[] { "}", null },
            // What follows the first value is ignored.
            new object[] { "1 2", 1L },
            new object[] { "\t\"a\" , junk", "a" },
        };

        [Test]
        public void Decode_Scalars_GiveTheirKindAndValue()
        {
            InEachCulture(delegate(string culture)
            {
                foreach (object[] row in s_ScalarTexts)
                {
                    string text = (string)row[0];
                    AssertSameTree(row[1], JsonCodec.Decode(text), "\"" + text + "\"" + culture);
                    AssertSameTree(row[1], JsonCodec.Deserialize(text), "\"" + text + "\" (Deserialize)" + culture);
                }
            });
        }

        [Test]
        public void Decode_NullText_IsNull()
        {
            Assert.IsNull(JsonCodec.Decode(null));
            Assert.IsNull(JsonCodec.Deserialize(null));
        }

        private static readonly object[][] s_ContainerTexts =
        {
            new object[] { "[1, 2.5, \"x\", true, null]", Items(1L, 2.5, "x", true, null) },
            new object[] { "[]", Items() },
            new object[] { "{}", Members() },
            new object[] { "{\"z\":1,\"a\":2,\"m\":3}", Members("z", 1L, "a", 2L, "m", 3L) },
            // Commas are optional and may repeat.
            new object[] { "{,\"a\":1,,\"b\":2,}", Members("a", 1L, "b", 2L) },
            new object[] { "[,1,,2,]", Items(1L, 2L) },
            new object[] { "[1 2]", Items(1L, 2L) },
            // A repeated name keeps its first place and takes the last value.
            new object[] { "{\"a\":1,\"b\":2,\"a\":3}", Members("a", 3L, "b", 2L) },
            // Names of the same hash stay apart.
            new object[] { "[{\"Aa\":1,\"BB\":2},{\"BB\":3,\"Aa\":4}]", Items(Members("Aa", 1L, "BB", 2L), Members("BB", 3L, "Aa", 4L)) },
            new object[] { "\u3000{ \"a\" :\u00a0[ {\"b\":null} ] }", Members("a", Items(Members("b", null))) },
            new object[] { "{\"a\":[1,{\"b\":\"c\\n\"}],\"d\":{}}", Members("a", Items(1L, Members("b", "c\n")), "d", Members()) },
            // A bad inner array is null; reading goes on after the word that ended it.
            new object[] { "[[x],1]", Items((object)null) },
        };

        [Test]
        public void Decode_Containers_KeepOrderAndKinds()
        {
            foreach (object[] row in s_ContainerTexts)
            {
                string text = (string)row[0];
                AssertSameTree(row[1], JsonCodec.Decode(text), text);
            }
        }

        private static readonly string[] s_UnreadableTexts =
        {
            "{\"a\" 1}",       // no colon
            "{a:1}",           // an unquoted name
            "{\"a\":1",        // cut off after a value
            "{\"a\":1 ",
            "{\"a\":",
            "{\"a\"",
            "{",
            "[",
            "[1,2",
            "[1,2 ",
            "[nope]",
            "{\"a\":[1,2}",
            "{true:1}",
            "[\"a\",{\"b\":1]",
            // A stray colon in an array is a missing value, as in an object.
            "[:,1]",
            "[1,:]",
            "[1:2]",
            "{\"a\":[:]}",
        };

        [Test]
        public void Decode_MalformedObjectsAndArrays_AreNull()
        {
            foreach (string text in s_UnreadableTexts)
                Assert.IsNull(JsonCodec.Decode(text), text);
        }

        // Strings that would read as no text make the whole text null, where
        // it stands: a raw control character, a backslash before a surrogate
        // (one half of the character would be dropped) and a surrogate
        // without its other half, raw or escaped.
        private static readonly string[] s_NoTextStrings =
        {
            "\u0000", "\u0001", "a\tb", "\n", "\r", "\u001f", "x\u0008",
            "\\\u0009", // a backslash before a raw tab
            "\\\ud83d\ude00", // a backslash before a pair
            "\\\ud83d",
            "\\\ude00",
            "\\ud83d", // an escaped high half at the end
            "\\ud83dx",
            "\\ud83d\\n",
            "\\ud83d\\u0041",
            "\\ud83d\\ud83d",
            "\\ude00", // an escaped low half alone
            "\\ude00\\ud83d", // the halves swapped
            "\\ud83d\ude00", // an escaped half and a raw one
            "\ud83d", "\ude00", "a\ud83db", "\ude00\ud83d", "\ud83d\\ude00",
        };

        // Their well-formed neighbours still read.
        private static readonly object[][] s_TextStrings =
        {
            new object[] { "\\ud83d\\ude00", "\ud83d\ude00" },
            new object[] { "\\uD83D\\uDE00x", "\ud83d\ude00x" },
            new object[] { "\ud83d\ude00", "\ud83d\ude00" },
            new object[] { "a\ud83d\ude00b\\n", "a\ud83d\ude00b\n" },
            new object[] { "\\u0009\\u0000", "\t\u0000" },
            new object[] { " ~\u007f\u00e9\uffff", " ~\u007f\u00e9\uffff" },
            new object[] { "\\q\\u12x", "12x" },
        };

        [Test]
        public void Decode_StringsThatAreNoText_MakeTheTextNull_AndTheirNeighboursRead()
        {
            foreach (string body in s_NoTextStrings)
            {
                string label = "\"" + Escaped(body) + "\"";
                Assert.IsNull(JsonCodec.Decode("\"" + body + "\""), label);
                Assert.IsNull(JsonCodec.Decode("\"" + body), label + ", cut off");
                Assert.IsNull(JsonCodec.Decode("[1,\"" + body + "\",2]"), label + " in an array");
                Assert.IsNull(JsonCodec.Decode("{\"a\":{\"" + body + "\":1}}"), label + " as a member name");
                Assert.IsNull(JsonCodec.Decode("{\"a\":\"" + body + "\",\"b\":1}"), label + " as a member value");
            }
            foreach (object[] row in s_TextStrings)
            {
                string body = (string)row[0];
                string label = "\"" + Escaped(body) + "\"";
                Assert.AreEqual(row[1], JsonCodec.Decode("\"" + body + "\""), label);
                AssertSameTree(Items(1L, row[1]), JsonCodec.Decode("[1,\"" + body + "\"]"), label + " in an array");
                AssertSameTree(Members((string)row[1], 1L), JsonCodec.Decode("{\"" + body + "\":1}"), label + " as a name");
            }
        }

        // A label that shows every character below U+0020 or above U+007E by its code.
        private static string Escaped(string text)
        {
            StringBuilder shown = new StringBuilder();
            foreach (char c in text)
            {
                if (c < ' ' || c > '~')
                    shown.Append("<").Append(((int)c).ToString("x4", CultureInfo.InvariantCulture)).Append(">");
                else
                    shown.Append(c);
            }
            return shown.ToString();
        }

        private static string Nested(int depth, string open, string inner, string close)
        {
            StringBuilder text = new StringBuilder();
            for (int i = 0; i < depth; i++)
                text.Append(open);
            text.Append(inner);
            for (int i = 0; i < depth; i++)
                text.Append(close);
            return text.ToString();
        }

        [Test]
        public void Decode_NestingBeyondTheLimit_IsNullWithoutOverflowingTheStack()
        {
            object deepest = JsonCodec.Decode(Nested(DepthLimit, "[", "7", "]"));
            for (int i = 0; i < DepthLimit; i++)
            {
                Assert.IsInstanceOf<List<object>>(deepest, "level " + i);
                deepest = ((List<object>)deepest)[0];
            }
            Assert.AreEqual(7L, deepest);

            string[] tooDeep =
            {
                Nested(DepthLimit + 1, "[", "7", "]"),
                Nested(10000, "[", "", "]"),
                Nested(10000, "[", "", ""),
                Nested(10000, "{\"a\":", "1", "}"),
                Nested(5000, "[{\"a\":", "1", "}]"),
                // Deep inside an array that is otherwise fine.
                "[1," + Nested(10000, "[", "", "]") + ",2]",
            };
            foreach (string text in tooDeep)
                Assert.IsNull(JsonCodec.Decode(text), text.Substring(0, 12) + "... (" + text.Length + " characters)");
        }

        [Test]
        public void Decode_StringsOverTheLimit_AreNullWithoutCopyingThem()
        {
            string atLimit = new string('x', StringLimit);
            Assert.AreEqual(StringLimit, ((string)((List<object>)JsonCodec.Decode("[\"" + atLimit + "\"]"))[0]).Length);
            Assert.IsNull(JsonCodec.Decode("[\"" + atLimit + "y\"]"), "one over");
            Assert.IsNull(JsonCodec.Decode("[\"\\n" + atLimit + "\"]"), "one over, with an escape");
            Assert.IsNull(JsonCodec.Decode("{\"" + atLimit + "y\":1}"), "a member name one over");
            atLimit = null;

            // With an escape, the limit counts what the string reads as: an
            // escape first or last, exactly at the limit and one over it.
            string shorter = new string('x', StringLimit - 1);
            object[][] escaped =
            {
                new object[] { "\\n" + shorter, StringLimit },
                new object[] { shorter + "\\n", StringLimit },
                new object[] { shorter + "x\\n", -1 },
            };
            foreach (object[] row in escaped)
            {
                string body = (string)row[0];
                List<object> read = (List<object>)JsonCodec.Decode("[\"" + body + "\"]");
                string label = (body[0] == '\\' ? "escape first, " : "escape last, ") + body.Length + " characters";
                if ((int)row[1] < 0)
                    Assert.IsNull(read, label);
                else
                {
                    Assert.IsNotNull(read, label);
                    Assert.AreEqual(row[1], ((string)read[0]).Length, label);
                }
            }
            shorter = null;

            // A 100 MiB string value: the reader answers null having
            // allocated next to nothing.
            string text = "{\"a\":\"" + new string('a', 100 * 1024 * 1024) + "\"}";
            GC.Collect();
            long before = GC.GetTotalMemory(true);
            object value = JsonCodec.Decode(text);
            long grown = GC.GetTotalMemory(false) - before;
            Assert.IsNull(value, "100 MiB");
            Assert.Less(grown, 1024 * 1024, "bytes allocated while reading 100 MiB");
        }

        // Valid texts cut short, characters replaced, inserted and removed,
        // and texts of random JSON-ish characters: every read must end, and
        // none may throw.
        [Test]
        public void Decode_RandomAndDamagedTexts_NeverThrowAndEnd()
        {
            string[] seeds =
            {
                "{\"code\":0,\"data\":{\"list\":[{\"id\":1,\"name\":\"h\\u00e9ro\",\"hp\":1.5e2},[true,false,null]]}}",
                "[1,-2.5,\"a\\\"b\\\\c\",{\"k\":{\"k\":[[],{}]}},1E-05]",
            };
            const string alphabet = "{}[]:,\"\\/ubfnrt0123456789-+.eE truefalsenul\u00e9\u00a0";
            Random random = new Random(1234);
            int read = 0;
            for (int round = 0; round < 10000; round++)
            {
                string text;
                string seed = seeds[round % seeds.Length];
                switch (round % 4)
                {
                    case 0:
                        text = seed.Substring(0, random.Next(seed.Length + 1));
                        break;
                    case 1:
                    {
                        char[] chars = seed.ToCharArray();
                        for (int i = 0; i < 3; i++)
                            chars[random.Next(chars.Length)] = alphabet[random.Next(alphabet.Length)];
                        text = new string(chars);
                        break;
                    }
                    case 2:
                    {
                        int at = random.Next(seed.Length);
                        text = random.Next(2) == 0
                                   ? seed.Insert(at, alphabet[random.Next(alphabet.Length)].ToString())
                                   : seed.Remove(at, 1);
                        break;
                    }
                    default:
                    {
                        char[] chars = new char[random.Next(40)];
                        for (int i = 0; i < chars.Length; i++)
                            chars[i] = alphabet[random.Next(alphabet.Length)];
                        text = new string(chars);
                        break;
                    }
                }
                try
                {
                    if (JsonCodec.Decode(text) != null)
                        read++;
                }
                catch (Exception exception)
                {
                    Assert.Fail("\"" + text + "\" threw " + exception);
                }
            }
            // The damage leaves part of the texts readable, so both ways were taken.
            Assert.Greater(read, 0);
            Assert.Less(read, 10000);
        }

        private static readonly object[][] s_Encodings =
        {
            new object[] { Members("a", 1), "{\"a\":1}" },
            new object[] { Items(true, null), "[true,null]" },
            new object[] { Items(null, true, 0.1f), "[null,true,0.1]" },
            new object[] { "\t\"\u00e9/", "\"\\t\\\"\\u00e9/\"" },
            new object[] { "\b\f\n\r\\\u000b\u001f \u007e\u007f", "\"\\b\\f\\n\\r\\\\\\u000b\\u001f ~\\u007f\"" },
            new object[] { "\ud83d\ude00\ud800", "\"\\ud83d\\ude00\\ud800\"" },
            new object[] { 'x', "\"x\"" },
            new object[] { '"', "\"\\\"\"" },
            new object[] { Colour.Red, "\"Red\"" },
            new object[] { new Version(1, 2), "\"1.2\"" },
            new object[] { new int[] { 1, 2 }, "[1,2]" },
            new object[] { new ArrayList { "a", 'b' }, "[\"a\",\"b\"]" },
            new object[] { new Hashtable { { 5, 0.5 } }, "{\"5\":0.5}" },
            new object[] { new Dictionary<float, string> { { 0.5f, "half" } }, "{\"0.5\":\"half\"}" },
            new object[] { Members("n", Members("m", Items())), "{\"n\":{\"m\":[]}}" },
            new object[] { (byte)255, "255" },
            new object[] { (sbyte)-128, "-128" },
            new object[] { (short)-32768, "-32768" },
            new object[] { (ushort)65535, "65535" },
            new object[] { -2147483648, "-2147483648" },
            new object[] { uint.MaxValue, "4294967295" },
            new object[] { long.MinValue, "-9223372036854775808" },
            new object[] { long.MaxValue, "9223372036854775807" },
            new object[] { ulong.MaxValue, "18446744073709551615" },
            new object[] { 0, "0" },
            new object[] { 2.5, "2.5" },
            new object[] { 0.1, "0.1" },
            new object[] { -1.5f, "-1.5" },
            new object[] { 1.0f, "1" },
            new object[] { 1e-5f, "1E-05" },
            new object[] { 123456789f, "123456792" },
            new object[] { 1e21, "1E+21" },
            new object[] { 2.5m, "2.5" },
            // JSON has no form for these.
            new object[] { float.NaN, "null" },
            new object[] { float.PositiveInfinity, "null" },
            new object[] { double.NegativeInfinity, "null" },
            new object[] { Items(double.NaN, 1), "[null,1]" },
        };

        [Test]
        public void Encode_WritesCompactText()
        {
            InEachCulture(delegate(string culture)
            {
                foreach (object[] row in s_Encodings)
                {
                    string expected = (string)row[1];
                    Assert.AreEqual(expected, JsonCodec.Encode(row[0]), expected + culture);
                    Assert.AreEqual(expected, JsonCodec.Serialize(row[0]), expected + " (Serialize)" + culture);
                }
            });
            Assert.AreEqual("null", JsonCodec.Encode(null));
        }

        [Test]
        public void Encode_NumbersReadBackAsTheSameValue()
        {
            float[] floats = { 0.1f, 1e-5f, 3.4028235e38f, 1.17549435e-38f, 1.401298e-45f, 16777217f, 0.3f, 2f / 3f };
            foreach (float value in floats)
                Assert.AreEqual(value, (float)Convert.ToDouble(JsonCodec.Decode(JsonCodec.Encode(value))), value.ToString("R"));
            double[] doubles = { 0.1, 1e-300, double.MaxValue, double.Epsilon, 1.0 / 3.0, 5e-324, 123456.789e10 };
            foreach (double value in doubles)
                Assert.AreEqual(value, Convert.ToDouble(JsonCodec.Decode(JsonCodec.Encode(value))), value.ToString("R"));
        }

        [Test]
        public void Encode_ASelfContainingList_IsRefused()
        {
            List<object> loop = new List<object>();
            loop.Add(loop);
            Assert.Throws<ArgumentException>(delegate { JsonCodec.Encode(loop); });
        }

        // The writer's nesting limit is the reader's: the deepest value it
        // writes reads back, and one level more is refused.
        [Test]
        public void Encode_NestsToTheReadersLimit_AndNoDeeper()
        {
            foreach (bool asDictionaries in new[] { false, true })
            {
                object deepest = 7L;
                for (int i = 0; i < DepthLimit; i++)
                    deepest = asDictionaries ? (object)Members("a", deepest) : Items(deepest);
                string label = asDictionaries ? "dictionaries" : "lists";
                AssertSameTree(deepest, JsonCodec.Decode(JsonCodec.Encode(deepest)), label);
                object tooDeep = asDictionaries ? (object)Members("a", deepest) : Items(deepest);
                Assert.Throws<ArgumentException>(delegate { JsonCodec.Encode(tooDeep); }, label + " one level more");
            }
        }

        [Test]
        public void EncodeThenDecode_GivesTheTreeBack()
        {
            StringBuilder everyCodeUnit = new StringBuilder();
            for (int c = 0; c < 0x180; c++)
                everyCodeUnit.Append((char)c);
            everyCodeUnit.Append("\ud83d\ude00\uffff");
            Dictionary<string, object> written = Members(
                "id", 7, "big", long.MinValue, "ratio", 0.25, "small", 1e-5f, "text", everyCodeUnit.ToString(),
                "flags", Items(true, false, null), "nested", Members("z", Items(Members(), Items())), "\u00e9\"\\", 'c');
            Dictionary<string, object> expected = Members(
                "id", 7L, "big", long.MinValue, "ratio", 0.25, "small", 1e-5, "text", everyCodeUnit.ToString(),
                "flags", Items(true, false, null), "nested", Members("z", Items(Members(), Items())), "\u00e9\"\\", "c");
            InEachCulture(delegate(string culture)
            {
                string text = JsonCodec.Encode(written);
                foreach (char c in text)
                    Assert.That(c >= ' ' && c <= '~', "plain ASCII" + culture);
                AssertSameTree(expected, JsonCodec.Decode(text), "round trip" + culture);
            });
        }

        // The ctest run under LANG=de_DE.UTF-8 starts the runtime in German;
        // the other runs in the system's locale.
        [Test]
        public void TheProcessCulture_FollowsLang()
        {
            string lang = Environment.GetEnvironmentVariable("LANG") ?? string.Empty;
            if (lang.StartsWith("de_DE", StringComparison.Ordinal))
            {
                Assert.AreEqual("de-DE", CultureInfo.CurrentCulture.Name);
                Assert.AreEqual("2,5", 2.5.ToString(CultureInfo.CurrentCulture), "the culture writes decimal commas");
            }
            Assert.AreEqual("[2.5,1E-05]", JsonCodec.Encode(Items(2.5, 1e-5)));
            AssertSameTree(Items(2.5, 1e-5), JsonCodec.Decode("[2.5,1E-05]"), "read");
        }
    }
}
