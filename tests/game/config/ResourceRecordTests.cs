using System;
using System.Collections.Generic;
using System.Xml;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Config
{
    // The small records, each read from one element.
    [TestFixture]
    public class ResourceRecordTests
    {
        private static T Read<T>(string attributes) where T : BasePrototype, new()
        {
            XmlDocument document = new XmlDocument();
            document.LoadXml("<R Id=\"10900001\" " + attributes + "/>");
            T record = new T();
            record.Load(document.DocumentElement);
            return record;
        }

        [TestCase("true", true)]
        [TestCase("TRUE", true)]
        [TestCase("  true ", true)]
        [TestCase("False", false)]
        public void Placement_SwitchReadsTheTrueAndFalseWords(string text, bool expected)
        {
            Assert.AreEqual(expected, Read<PlacementPrototype>("PlacementSwitch=\"" + text + "\"").PlacementSwitch);
        }

        [TestCase("PlacementSwitch=\"1\"", typeof(FormatException))]
        [TestCase("PlacementSwitch=\"yes\"", typeof(FormatException))]
        [TestCase("PositionA=\"1,2\"", typeof(IndexOutOfRangeException))]
        [TestCase("PlacementParam=\"1.5\"", typeof(FormatException))]
        public void Placement_BadValuesFailTheRecord(string attributes, Type error)
        {
            Assert.Throws(error, delegate { Read<PlacementPrototype>(attributes); });
        }

        [Test]
        public void Placement_PositionsTakeTheFirstThreePiecesAndDefaultToZero()
        {
            PlacementPrototype placement =
                Read<PlacementPrototype>("ObjectName=\"tree\" PlacementFactor=\"0.5\" PositionA=\"1,2.5,-3,9\"");
            Assert.AreEqual("tree", placement.ObjectName);
            Assert.AreEqual(0.5f, placement.PlacementFactor);
            Assert.AreEqual(new Vector3(1f, 2.5f, -3f), placement.PositionA);
            Assert.AreEqual(Vector3.zero, placement.PositionB);
            Assert.IsFalse(placement.PlacementSwitch);
        }

        [TestCase(null, new string[0])]
        [TestCase("a", new[] { "a" })]
        [TestCase("a;b", new[] { "a", "b" })]
        [TestCase("a;;b", new[] { "a", "", "b" })]
        public void RateMap_TextsSplitAtSemicolonsKeepingEmptyPieces(string texts, string[] expected)
        {
            string attributes = "FloatPairs=\"1=0.5,2=2\"" + (texts != null ? " Texts=\"" + texts + "\"" : "");
            RateMapPrototype record = Read<RateMapPrototype>(attributes);
            Assert.AreEqual(expected, record.Texts.ToArray());
            Assert.AreEqual(0.5f, record.FloatPairs[1]);
            Assert.AreEqual(2f, record.FloatPairs[2]);
        }

        [Test]
        public void IdTextList_ListsAreNullWhenAbsentAndFilledWhenPresent()
        {
            IdTextListPrototype absent = Read<IdTextListPrototype>("");
            Assert.IsNull(absent.Ids);
            Assert.IsNull(absent.TextList);

            IdTextListPrototype present = Read<IdTextListPrototype>("Ids=\"3,,5\" TextList=\"x,y\"");
            Assert.AreEqual(new[] { 3, 5 }, present.Ids.ToArray());
            Assert.AreEqual(new[] { "x", "y" }, present.TextList.ToArray());
        }

        [Test]
        public void ValueMaps_AlwaysExistAndReadByTheIntegerRule()
        {
            ValueMapsPrototype empty = Read<ValueMapsPrototype>("");
            Assert.IsEmpty(empty.Values);
            Assert.IsEmpty(empty.MapP);
            Assert.IsEmpty(empty.MapR);

            ValueMapsPrototype filled = Read<ValueMapsPrototype>("Values=\"4,5\" MapQ=\"1=2\"");
            Assert.AreEqual(new[] { 4, 5 }, filled.Values.ToArray());
            Assert.AreEqual(2, filled.MapQ[1]);
            Assert.Throws<FormatException>(delegate { Read<ValueMapsPrototype>("MapP=\"1=x\""); });
        }

        [Test]
        public void TextPairAndCommonEntry_ReadTheirTextsOrNothing()
        {
            TextPairPrototype pair = Read<TextPairPrototype>("TextF=\"f\"");
            Assert.AreEqual("f", pair.TextF);
            Assert.IsNull(pair.SettingS);
            CommonEntryPrototype common = Read<CommonEntryPrototype>("Name=\"only\"");
            Assert.AreEqual("only", common.Name);
        }
    }
}
