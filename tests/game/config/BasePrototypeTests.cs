using System;
using System.Collections.Generic;
using System.Xml;
using NUnit.Framework;

namespace GameTests.Config
{
    [TestFixture]
    public class BasePrototypeTests
    {
        private static XmlNode Element(string attributes)
        {
            return ConfigXml.Parse("<R " + attributes + "/>").DocumentElement;
        }

        private static SampleItemPrototype Load(string attributes)
        {
            SampleItemPrototype record = new SampleItemPrototype();
            record.Load(Element(attributes));
            return record;
        }

        [Test]
        public void Load_ReadsTheCommonAttributesThenTheRecordsOwn()
        {
            SampleItemPrototype record =
                Load("Id=\"1000101\" Name=\"Potion\" Icon=\"a/b\" Icon2=\"\" Extra=\" x \" Desc=\"&lt;heals&gt;\" " +
                     "Grade=\"6\" Price=\"-3\" Weight=\"2.5\" Serial=\"9000000000\" Stackable=\"1\" Other=\"ignored\"");

            Assert.AreEqual(1000101, record.Id);
            Assert.AreEqual("Potion", record.Name);
            Assert.AreEqual("a/b", record.Icon);
            Assert.AreEqual("", record.SecondIcon);
            Assert.AreEqual(" x ", record.ExtraText);
            Assert.AreEqual("<heals>", record.Description);
            Assert.AreEqual(6, record.Grade);
            Assert.AreEqual(-3, record.Price);
            Assert.AreEqual(2.5f, record.Weight);
            Assert.AreEqual(9000000000L, record.Serial);
            Assert.IsTrue(record.Stackable);
            Assert.AreEqual(1, record.parses);
        }

        [Test]
        public void Load_OfAnElementWithoutAttributes_LeavesTheDefaultsAndStillParses()
        {
            SampleItemPrototype record = Load("");

            Assert.AreEqual(0, record.Id);
            Assert.IsNull(record.Name);
            Assert.IsNull(record.Icon);
            Assert.IsNull(record.SecondIcon);
            Assert.IsNull(record.ExtraText);
            Assert.IsNull(record.Description);
            Assert.AreEqual(0, record.Grade);
            Assert.IsEmpty(record.Uses);
            Assert.IsEmpty(record.Costs);
            Assert.AreEqual(1, record.parses);
        }

        // Each row: an Id text and the id it reads as, or null when it fails the record.
        [TestCase(" 12 ", 12)]
        [TestCase("+7", 7)]
        [TestCase("-2147483648", int.MinValue)]
        [TestCase("12.0", null)]
        [TestCase("1,000", null)]
        [TestCase("", null)]
        [TestCase("2147483648", null)]
        [TestCase("0x10", null)]
        public void TheIntegerRule_AllowsSpacesAndASignOnly(string text, object expected)
        {
            if (expected == null)
            {
                Assert.That(() => Load("Id=\"" + text + "\""), Throws.InstanceOf<FormatException>()
                                                                    .Or.InstanceOf<OverflowException>());
                return;
            }
            Assert.AreEqual((int)expected, Load("Id=\"" + text + "\"").Id);
        }

        // Each row: a flag text and the flag.
        [TestCase("1", true)]
        [TestCase(" 1", true)]
        [TestCase("0", false)]
        [TestCase("2", false)]
        [TestCase("-1", false)]
        public void TheFlagRule_IsTrueExactlyForOne(string text, bool expected)
        {
            Assert.AreEqual(expected, Load("Stackable=\"" + text + "\"").Stackable);
        }

        [Test]
        public void TheFloatRule_ReadsInTheInvariantCultureAndTakesThousandsSeparators()
        {
            Assert.AreEqual(0.25f, Load("Weight=\"0.25\"").Weight);
            Assert.AreEqual(1500f, Load("Weight=\"1,500\"").Weight);
            Assert.Throws<FormatException>(() => Load("Weight=\"heavy\""));
        }

        [Test]
        public void Load_OfACommentOrText_FailsTheRecord()
        {
            XmlDocument document = ConfigXml.Parse("<T><!-- c -->text</T>");
            foreach (XmlNode node in document.DocumentElement.ChildNodes)
                Assert.Throws<FormatException>(() => new SampleItemPrototype().Load(node), node.NodeType.ToString());
        }

        // Each row: a list attribute (null: absent) and its texts joined by '|'.
        [TestCase(null, "")]
        [TestCase("", "")]
        [TestCase(",,", "")]
        [TestCase("4", "4")]
        [TestCase("3,,5,", "3|5")]
        [TestCase(" 3, 5", " 3| 5")]
        [TestCase("abc", "abc")]
        public void ReadStringList_KeepsTheNonEmptyPiecesUntrimmed(string value, string expected)
        {
            XmlNode node = Element(value != null ? "L=\"" + value + "\"" : "");
            List<string> texts = new BasePrototype().ReadStringList(RecordAttributes.Of(node), "L");
            Assert.IsNotNull(texts);
            Assert.AreEqual(expected, string.Join("|", texts.ToArray()));
        }

        // Each row: a pair attribute (null: absent) and its entries as key:value joined by '|'.
        [TestCase(null, "")]
        [TestCase("7", "")]
        [TestCase(",,", "")]
        [TestCase("1=10,2=20", "1:10|2:20")]
        [TestCase("1=10,2=20,bad", "1:10|2:20")]
        [TestCase("1=2=3", "1:2")]
        [TestCase("a=", "a:")]
        [TestCase("=5", ":5")]
        [TestCase(" k = v ", " k : v ")]
        public void ReadStringDictionary_CutsEntriesAtTheFirstTwoPieces(string value, string expected)
        {
            XmlNode node = Element(value != null ? "P=\"" + value + "\"" : "");
            Dictionary<string, string> entries = new BasePrototype().ReadStringDictionary(RecordAttributes.Of(node), "P");
            List<string> joined = new List<string>();
            foreach (KeyValuePair<string, string> entry in entries)
                joined.Add(entry.Key + ":" + entry.Value);
            Assert.AreEqual(expected, string.Join("|", joined.ToArray()));
        }

        [Test]
        public void ReadStringDictionary_OfARepeatedKey_FailsTheRecord()
        {
            Assert.Throws<ArgumentException>(() => new BasePrototype().ReadStringDictionary(RecordAttributes.Of(Element("P=\"a=1,a=2\"")), "P"));
        }

        [Test]
        public void TheIntegerListAndMapRules_ConvertEveryPieceAndRefuseKeysOfOneNumber()
        {
            SampleItemPrototype record = Load("Uses=\"3,,-4\" Costs=\"1=10,2=20\"");
            CollectionAssert.AreEqual(new[] { 3, -4 }, record.Uses);
            Assert.AreEqual(10, record.Costs[1]);
            Assert.AreEqual(20, record.Costs[2]);

            Assert.Throws<ArgumentException>(() => Load("Costs=\"7=1,07=2\""));
            Assert.Throws<FormatException>(() => Load("Uses=\"1,x\""));
        }

        // Each row: a list or map text. Plain numbers are read in place; the
        // outcome, the error and what was added before it are the reading of
        // the pieces' texts by the integer rule.
        [TestCase("0,-1,123456789,-123456789")]
        [TestCase("1234567890,2147483647,-2147483648,2147483648")]
        [TestCase("007,-0,+5, 6 ,0x1")]
        [TestCase("1,2,x,4")]
        [TestCase(",,3,,")]
        [TestCase("1=2=3,4=5,6,=7")]
        [TestCase("7=1,07=2")]
        [TestCase("7=1,7=2")]
        [TestCase("7=x,7=2")]
        [TestCase("1=9,2=-0,3=4")]
        [TestCase("1=,2=3")]
        [TestCase("-5=1,6=-1,0=0")]
        [TestCase("1=2,5=6")]
        [TestCase("")]
        public void TheIntegerListAndMap_ReadAsTheirPiecesTextsDo(string text)
        {
            RecordAttributes list = RecordAttributes.Of(Element("Uses=\"" + text + "\""));
            List<int> expectedList = new List<int>();
            Exception expectedListFault = TestFaults.Of(() =>
            {
                foreach (string piece in new BasePrototype().ReadStringList(list, "Uses"))
                    expectedList.Add(IntegerRule(piece));
            });
            SampleItemPrototype listRecord = new SampleItemPrototype();
            AssertSameFault(expectedListFault, TestFaults.Of(() => listRecord.Parse(list)), text);
            CollectionAssert.AreEqual(expectedList, listRecord.Uses, text);

            // Into a map that holds a key already, as a record parsed twice would.
            RecordAttributes map = RecordAttributes.Of(Element("Costs=\"" + text + "\""));
            Dictionary<int, int> expectedMap = new Dictionary<int, int> { { 5, 55 } };
            Exception expectedMapFault = TestFaults.Of(() =>
            {
                foreach (KeyValuePair<string, string> entry in new BasePrototype().ReadStringDictionary(map, "Costs"))
                    expectedMap.Add(IntegerRule(entry.Key), IntegerRule(entry.Value));
            });
            SampleItemPrototype mapRecord = new SampleItemPrototype();
            mapRecord.Costs.Add(5, 55);
            AssertSameFault(expectedMapFault, TestFaults.Of(() => mapRecord.Parse(map)), text);
            CollectionAssert.AreEqual(expectedMap, mapRecord.Costs, text);
        }

        // The platform's reading that the integer rule names.
        private static int IntegerRule(string text)
        {
            return int.Parse(text, System.Globalization.NumberStyles.Integer,
                             System.Globalization.CultureInfo.InvariantCulture);
        }

        private static void AssertSameFault(Exception expected, Exception actual, string text)
        {
            Assert.AreEqual(expected == null ? null : expected.GetType(), actual == null ? null : actual.GetType(), text);
            if (expected != null)
                Assert.AreEqual(expected.Message, actual.Message, text);
        }
    }
}
