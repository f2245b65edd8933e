using System.Text;
using NUnit.Framework;

namespace NexilEngine.Tests
{
    [TestFixture]
    public class WWWTranscoderTests
    {
        private static string Url(byte[] bytes)
        {
            return Encoding.ASCII.GetString(WWWTranscoder.URLEncode(bytes));
        }

        [TestCase("a b", "a+b")]
        [TestCase("a+b", "a%2bb")]
        [TestCase("50%", "50%25")]
        [TestCase("x=1&y=2", "x%3d1%26y%3d2")]
        [TestCase("plain-text_ok.~*", "plain-text_ok.~*")]
        [TestCase("", "")]
        public void URLEncode_EscapesSpacesAndTheForbiddenSet(string text, string expected)
        {
            Assert.AreEqual(expected, Url(Encoding.UTF8.GetBytes(text)));
        }

        [TestCase((byte)0x7F, "%7f")]
        [TestCase((byte)0xC3, "%c3")]
        [TestCase((byte)0x00, "%00")]
        [TestCase((byte)0x1F, "%1f")]
        [TestCase((byte)0x7E, "~")]
        public void URLEncode_WritesBytesOutsidePrintableAsciiInLowerCaseHex(byte b, string expected)
        {
            Assert.AreEqual(expected, Url(new[] { b }));
        }

        [Test]
        public void URLForbiddenSet_HasTwentyFiveCharacters_IncludingItsEscapeAndSpace()
        {
            int escaped = 0;
            for (int b = 33; b <= 126; b++)
            {
                if (Url(new[] { (byte)b }).StartsWith("%"))
                    escaped++;
            }
            Assert.AreEqual(25, escaped);
            Assert.AreEqual("%25%2b", Url(Encoding.ASCII.GetBytes("%+")));
        }

        [Test]
        public void QPEncode_UsesUnderscoreForSpaceAndUpperCaseHex()
        {
            Assert.AreEqual("a_b", WWWTranscoder.QPEncode("a b", Encoding.UTF8));
            Assert.AreEqual("caf=C3=A9", WWWTranscoder.QPEncode("café", Encoding.UTF8));
            Assert.AreEqual("=E9", WWWTranscoder.QPEncode("é", Encoding.GetEncoding("iso-8859-1")));
            // Its own escape and space are escaped, so that the text decodes back.
            Assert.AreEqual("=3D=5F", WWWTranscoder.QPEncode("=_", Encoding.UTF8));
        }

        [Test]
        public void SevenBitClean_AcceptsOnlyPrintableAscii()
        {
            Assert.IsTrue(WWWTranscoder.SevenBitClean(new byte[0]));
            Assert.IsTrue(WWWTranscoder.SevenBitClean(" ~", Encoding.ASCII));
            Assert.IsFalse(WWWTranscoder.SevenBitClean(new byte[] { 9 }));
            Assert.IsFalse(WWWTranscoder.SevenBitClean(new byte[] { 65, 127 }));
            Assert.IsFalse(WWWTranscoder.SevenBitClean("ü", Encoding.UTF8));
        }

        [Test]
        public void Byte2Hex_TakesTheTablesDigits()
        {
            byte[] table = Encoding.ASCII.GetBytes("0123456789ABCDEF");
            Assert.AreEqual(Encoding.ASCII.GetBytes("A5"), WWWTranscoder.Byte2Hex(0xA5, table));
            Assert.IsTrue(WWWTranscoder.ByteArrayContains(table, (byte)'F'));
            Assert.IsFalse(WWWTranscoder.ByteArrayContains(table, (byte)'f'));
        }
    }
}
