using System;
using System.Xml;
using NUnit.Framework;

namespace GameTests.Framework
{
    // The version lists' own reader: the record tables' number rules, without
    // the record store.
    [TestFixture]
    public class VersionListEntryTests
    {
        private static XmlElement Element(string attributes)
        {
            XmlDocument document = new XmlDocument();
            document.LoadXml("<R " + attributes + "/>");
            return document.DocumentElement;
        }

        [Test]
        public void ConfigEntry_ReadsItsFieldsByTheRecordRules()
        {
            ConfigVersionData entry = new ConfigVersionData();
            entry.Load(Element("Id=\" +1009 \" Name=\"Items\" Type=\"xml\" Folder=\"c\" FileKind=\"-1\" " +
                               "Version=\"4\" Size=\"1,5\""));
            Assert.AreEqual(1009, entry.Id);
            Assert.AreEqual("Items", entry.Name);
            Assert.AreEqual("xml", entry.Extension);
            Assert.AreEqual("c", entry.Folder);
            Assert.AreEqual(ConfigVersionData.KindIgnored, entry.FileKind);
            Assert.AreEqual(4, entry.Version);
            Assert.AreEqual(15f, entry.Size, "thousands separators are allowed, as in the records");
        }

        [Test]
        public void BundleEntry_KeepsAbsentFieldsAndSetsItsFlagByOneOnly()
        {
            ResourcesVersionPrototype entry = new ResourcesVersionPrototype { Version = 3, Folder = "kept" };
            entry.Load(Element("Name=\"heroes\" FlagM=\"2\""));
            Assert.AreEqual("heroes", entry.Name);
            Assert.AreEqual(3, entry.Version);
            Assert.AreEqual("kept", entry.Folder);
            Assert.IsFalse(entry.FlagM);
            Assert.IsNull(entry.AssetNames);

            entry.Load(Element("FlagM=\"1\" AssetNames=\"a,b\""));
            Assert.IsTrue(entry.FlagM);
            Assert.AreEqual("a,b", entry.AssetNames);
        }

        [TestCase("Id=\"1.5\"")]
        [TestCase("Version=\"\"")]
        [TestCase("Id=\"1 000\"")]
        [TestCase("Size=\"x\"")]
        public void AMalformedNumber_FailsTheEntry(string attributes)
        {
            Assert.Throws<FormatException>(() => new ConfigVersionData().Load(Element(attributes)));
        }

        [Test]
        public void ANodeThatIsNoElement_FailsTheEntry()
        {
            XmlDocument document = new XmlDocument();
            document.LoadXml("<T><!-- note --></T>");
            Assert.Throws<FormatException>(() => new ResourcesVersionPrototype().Load(document.DocumentElement.FirstChild));
        }
    }
}
