using System;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Xml;
using System.Xml.Serialization;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class SerializableMapTests
    {
        private static SerializableMap<string, int> Sample()
        {
            SerializableMap<string, int> map = new SerializableMap<string, int>();
            map.Add("one", 1);
            map.Add("caf\u00e9", 2);
            map.Add("<tag>", -3);
            return map;
        }

        [Test]
        public void TheXmlForm_ReadsBackEveryEntry()
        {
            XmlSerializer serializer = new XmlSerializer(typeof(SerializableMap<string, int>));
            StringWriter text = new StringWriter();
            serializer.Serialize(text, Sample());

            SerializableMap<string, int> back =
                (SerializableMap<string, int>)serializer.Deserialize(new StringReader(text.ToString()));

            CollectionAssert.AreEquivalent(Sample(), back);
            XmlDocument document = new XmlDocument();
            document.LoadXml(text.ToString());
            XmlNodeList items = document.DocumentElement.SelectNodes("item");
            Assert.AreEqual(3, items.Count);
            Assert.AreEqual("one", items[0].SelectSingleNode("key/string").InnerText);
            Assert.AreEqual("1", items[0].SelectSingleNode("value/int").InnerText);
        }

        [Test]
        public void TheXmlForm_OfAnEmptyMapIsEmpty_AndARepeatedKeyFails()
        {
            XmlSerializer serializer = new XmlSerializer(typeof(SerializableMap<string, int>));
            StringWriter text = new StringWriter();
            serializer.Serialize(text, new SerializableMap<string, int>());
            Assert.AreEqual(0, ((SerializableMap<string, int>)serializer.Deserialize(new StringReader(text.ToString()))).Count);

            string repeated = "<SerializableMapOfStringInt32>" +
                              "<item><key><string>a</string></key><value><int>1</int></value></item>" +
                              "<item><key><string>a</string></key><value><int>2</int></value></item>" +
                              "</SerializableMapOfStringInt32>";
            Assert.Throws<InvalidOperationException>(delegate { serializer.Deserialize(new StringReader(repeated)); });
        }

        [Test]
        public void TheBinaryForm_ReadsBackEveryEntry()
        {
            BinaryFormatter formatter = new BinaryFormatter();
            MemoryStream stream = new MemoryStream();
            formatter.Serialize(stream, Sample());
            stream.Position = 0;

            SerializableMap<string, int> back = (SerializableMap<string, int>)formatter.Deserialize(stream);

            CollectionAssert.AreEquivalent(Sample(), back);
        }
    }
}
