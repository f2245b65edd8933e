using System;
using System.Collections.Generic;
using System.Text;
using System.Xml;
using NUnit.Framework;

namespace GameTests.Config
{
    // The XML readers' nesting limit at its edge: a text whose elements nest
    // exactly 256 levels reads, one level more is refused with
    // the reader's own error, and a hostile depth is refused the same way
    // instead of overflowing the stack.
    [TestFixture]
    public class XmlNestingLimitTests
    {
        // A class that refers to its own kind: the serialiser reads it one level per
        // element.
        public class Chain
        {
            public Chain Next;
            public int Value;
        }

        private MainBehaviourScope m_Main;

        // The game's log is on while its main behaviour runs.
        [SetUp]
        public void StartTheGame()
        {
            m_Main = new MainBehaviourScope(true);
        }

        [TearDown]
        public void StopIt()
        {
            m_Main.Dispose();
        }

        // The limit the tables and object files are read with, its edge, one
        // level more, and a hostile depth.
        private const int DepthLimit = 256;

        private static readonly int[] s_Depths = { DepthLimit, DepthLimit + 1, 100000 };

        private const string Declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";

        // levels elements in all: the outer one named outer, the inner ones
        // inner, the innermost holding text.
        private static string Nested(string outer, string inner, int levels, string text)
        {
            StringBuilder xml = new StringBuilder("<" + outer + ">");
            for (int i = 1; i < levels; i++)
                xml.Append('<').Append(inner).Append('>');
            xml.Append(text);
            for (int i = 1; i < levels; i++)
                xml.Append("</").Append(inner).Append('>');
            return xml.Append("</").Append(outer).Append('>').ToString();
        }

        [Test]
        public void ConfigurationTexts_NestToTheLimit_AndNoDeeper()
        {
            foreach (int levels in s_Depths)
            {
                string label = levels + " levels";
                string text = Declaration + Nested("T", "R", levels, "<!-- c -->7");
                if (levels <= DepthLimit)
                {
                    XmlNode deepest = ConfigXml.Parse(text).DocumentElement;
                    for (int i = 1; i < levels; i++)
                        deepest = deepest.FirstChild;
                    Assert.AreEqual("7", deepest.InnerText, label);
                }
                else
                {
                    StringAssert.Contains("deeper than " + DepthLimit,
                                          Assert.Throws<XmlException>(() => ConfigXml.Parse(text), label).Message);
                }
            }
            // Siblings after a deep branch are walked at their own depth.
            string wide = "<T>" + Nested("A", "B", DepthLimit - 1, "") + "<C/><!-- after --></T><!-- tail -->";
            Assert.AreEqual(3, ConfigXml.Parse(wide).DocumentElement.ChildNodes.Count);
        }

        // The record store's table reader and the plain table reader over the
        // same texts: a table too deep fails as a damaged table does.
        [Test]
        public void TheTableReaders_RefuseATableTooDeep()
        {
            foreach (int levels in s_Depths)
            {
                string label = levels + " levels";
                bool readable = levels <= DepthLimit;
                // A table of one row whose one cell holds the deep branch.
                string cell = Nested("cell", "x", levels - 2, "5").Replace("<cell>", "<cell key=\"k\">");
                string table = Declaration + "<table><row>" + cell + "</row></table>";
                TestLog.Clear();
                List<Dictionary<string, string>> rows = FileUtil.ParseXmlTable(table);
                Assert.AreEqual(readable ? 1 : 0, rows.Count, label);
                if (readable)
                    Assert.AreEqual("5", rows[0]["k"], label);
                Assert.AreEqual(readable ? 0 : 1, TestLog.CountContaining("deeper than", TestLog.Error), label);

                // A table of no record class: it reads as no table unless it is too deep.
                string set = Declaration + Nested("Set", "Sub", levels, "");
                TestDelegate read = () => Assert.IsFalse(PrototypeManager.ReadTable(set, record => Assert.Fail("a record")));
                if (readable)
                    Assert.DoesNotThrow(read, label);
                else
                    Assert.Throws<XmlException>(read, label);
            }
        }

        [Test]
        public void ObjectFiles_NestToTheLimit_AndNoDeeper()
        {
            foreach (int levels in s_Depths)
            {
                string label = levels + " levels";
                // The innermost chain's value is the deepest element.
                string text = Declaration + Nested("Chain", "Next", levels - 1, "<Value>3</Value>");
                if (levels <= DepthLimit)
                {
                    Chain chain = XmlObjectStore.Deserialize<Chain>(text);
                    int count = 1;
                    for (; chain.Next != null; chain = chain.Next)
                        count++;
                    Assert.AreEqual(levels - 1, count, label);
                    Assert.AreEqual(3, chain.Value, label);
                }
                else
                {
                    InvalidOperationException error =
                        Assert.Throws<InvalidOperationException>(() => XmlObjectStore.Deserialize<Chain>(text), label);
                    Assert.IsInstanceOf<XmlException>(error.InnerException, label);
                }
            }
            // A text that is not well formed keeps the serialiser's own error.
            Assert.Throws<InvalidOperationException>(() => XmlObjectStore.Deserialize<Chain>("<Chain><Next></Chain>"));
        }
    }
}
