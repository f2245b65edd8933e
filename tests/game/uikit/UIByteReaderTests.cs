using System.Collections.Generic;
using System.Text;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIByteReaderTests
    {
        private static UIByteReader Reader(string text)
        {
            return new UIByteReader(Encoding.UTF8.GetBytes(text));
        }

        private static List<string> Lines(UIByteReader reader)
        {
            List<string> lines = new List<string>();
            string line;
            while ((line = reader.ReadLine()) != null)
                lines.Add(line);
            return lines;
        }

        // Each row: the text and its lines joined by '|'.
        [TestCase("one\r\ntwo", "one|two")]
        [TestCase("one\rtwo\r", "one|two")]
        [TestCase("one\n\n\n  two \n", "one|  two ")]
        [TestCase("\t\x01\nend", "end")]
        [TestCase("\uFEFFfirst\nsecond", "first|second")]
        [TestCase("caf\u00e9\n\u4e2d\u6587", "caf\u00e9|\u4e2d\u6587")]
        [TestCase("", "")]
        [TestCase("\r\n\r\n", "")]
        public void ReadLine_GivesEachLineOnceThenNone(string text, string expected)
        {
            UIByteReader reader = Reader(text);

            Assert.AreEqual(expected, string.Join("|", Lines(reader).ToArray()));
            Assert.IsFalse(reader.hasMoreData);
            Assert.IsNull(reader.ReadLine());
        }

        [Test]
        public void AReaderWithoutBytes_HasNoData()
        {
            UIByteReader reader = new UIByteReader((byte[])null);

            Assert.IsFalse(reader.hasMoreData);
            Assert.IsNull(reader.ReadLine());
            Assert.IsEmpty(reader.ReadKeyValueTable());
        }

        [Test]
        public void DecodeUtf8_DecodesTheRangeOnly()
        {
            byte[] bytes = Encoding.UTF8.GetBytes("ab\u00e9cd");
            Assert.AreEqual("b\u00e9", UIByteReader.DecodeUtf8(bytes, 1, 3));
        }

        // Each row: one table line and what it stores, "key:value", or "" for nothing.
        [TestCase("a = b = c", "a:b = c")]
        [TestCase("a==b", "a:=b")]
        [TestCase("=x", "")]
        [TestCase("x=", "")]
        [TestCase("  = x", "")]
        [TestCase("no separator", "")]
        [TestCase("// k = v", "")]
        [TestCase("  key\t=\tvalue  ", "key:value")]
        [TestCase("two = first\\nsecond", "two:first\nsecond")]
        public void ReadKeyValueTable_TakesTheKeyBeforeTheFirstSeparator(string line, string expected)
        {
            Dictionary<string, string> table = Reader(line + "\n").ReadKeyValueTable();

            List<string> entries = new List<string>();
            foreach (KeyValuePair<string, string> entry in table)
                entries.Add(entry.Key + ":" + entry.Value);
            Assert.AreEqual(expected, string.Join("|", entries.ToArray()));
        }

        [Test]
        public void ReadKeyValueTable_OfAFileWithBomAndMixedLineEnds_ReadsEveryEntryAndTheLaterKeyWins()
        {
            Dictionary<string, string> table =
                Reader("\uFEFFTitle = Game\r\n// note\r\n\r\nStart = Go\rTitle = Game 2\nQuit = Bye").ReadKeyValueTable();

            Assert.AreEqual(3, table.Count);
            Assert.AreEqual("Game 2", table["Title"]);
            Assert.AreEqual("Go", table["Start"]);
            Assert.AreEqual("Bye", table["Quit"]);
        }

        [Test]
        public void ReadKeyValueTable_AfterReadLine_ReadsTheRest_WithMultiByteAndInvalidTexts()
        {
            List<byte> bytes = new List<byte>(Encoding.UTF8.GetBytes("title = first\nk\u00e9y = caf\u00e9 \u4e2d\n"));
            bytes.Add(0xFF);
            bytes.AddRange(Encoding.UTF8.GetBytes(" = bad\r\nlast = x"));
            bytes.Add(0xC3);
            UIByteReader reader = new UIByteReader(bytes.ToArray());

            Assert.AreEqual("title = first", reader.ReadLine());
            Dictionary<string, string> table = reader.ReadKeyValueTable();

            Assert.AreEqual(3, table.Count);
            Assert.AreEqual("caf\u00e9 \u4e2d", table["k\u00e9y"]);
            Assert.AreEqual("bad", table["\uFFFD"]);
            Assert.AreEqual("x\uFFFD", table["last"]);
            Assert.IsFalse(reader.hasMoreData);
        }
    }
}
