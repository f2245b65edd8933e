using System;
using System.Collections.Generic;
using System.IO;
using System.Security.Cryptography;
using System.Text;
using NUnit.Framework;

namespace GameTests.Config
{
    // A save file's object: public fields and properties of the kinds the
    // game keeps.
    public class SavedSettings
    {
        public int Level;
        public string Name;
        public List<int> Heroes = new List<int>();
        public float Volume { get; set; }
        public bool Muted { get; set; }
        public long Serial { get; set; }
    }

    [TestFixture]
    public class XmlObjectStoreTests
    {
        private MainBehaviourScope m_Main;
        private string m_Folder;
        private string m_AesKey;

        [SetUp]
        public void MakeAFolder()
        {
            m_Main = new MainBehaviourScope(true);
            m_AesKey = ConfigCrypto.AesKeyText;
            m_Folder = Path.Combine(FileUtil.GetDataFolder(), "XmlObjectStoreTests");
            if (Directory.Exists(m_Folder))
                Directory.Delete(m_Folder, true);
            Directory.CreateDirectory(m_Folder);
            TestLog.Clear();
        }

        [TearDown]
        public void RemoveIt()
        {
            ConfigCrypto.AesKeyText = m_AesKey;
            Directory.Delete(m_Folder, true);
            m_Main.Dispose();
        }

        private static SavedSettings Sample()
        {
            SavedSettings settings = new SavedSettings();
            settings.Level = 12;
            settings.Name = "caf\u00e9 <&> \u4e2d";
            settings.Heroes.AddRange(new[] { 10010001, 10010002 });
            settings.Volume = 0.3f;
            settings.Muted = true;
            settings.Serial = 9000000000L;
            return settings;
        }

        private static void AssertSame(SavedSettings expected, SavedSettings actual)
        {
            Assert.AreEqual(expected.Level, actual.Level);
            Assert.AreEqual(expected.Name, actual.Name);
            CollectionAssert.AreEqual(expected.Heroes, actual.Heroes);
            Assert.AreEqual(expected.Volume, actual.Volume);
            Assert.AreEqual(expected.Muted, actual.Muted);
            Assert.AreEqual(expected.Serial, actual.Serial);
        }

        private string PathOf(string name)
        {
            return Path.Combine(m_Folder, name);
        }

        [Test]
        public void SerializeThenDeserialize_GivesEqualFields()
        {
            string xml = XmlObjectStore.Serialize(Sample());

            StringAssert.StartsWith("<?xml", xml);
            StringAssert.Contains("<SavedSettings", xml);
            AssertSame(Sample(), XmlObjectStore.Deserialize<SavedSettings>(xml));
            SavedSettings empty = new SavedSettings();
            AssertSame(empty, XmlObjectStore.Deserialize<SavedSettings>(XmlObjectStore.Serialize(empty)));
        }

        [Test]
        public void AnEncipheredFile_ReadsBackAndShowsNoXml()
        {
            string path = PathOf("settings.dat");
            XmlObjectStore.SaveEncrypted(path, Sample());

            string stored = File.ReadAllText(path);
            StringAssert.DoesNotContain("<", stored);
            StringAssert.DoesNotContain("SavedSettings", stored);
            Assert.AreEqual(XmlObjectStore.Serialize(Sample()), ConfigCrypto.AesDecrypt(stored));
            AssertSame(Sample(), XmlObjectStore.LoadEncrypted<SavedSettings>(path));
            Assert.AreEqual(0, TestLog.CountContaining("", TestLog.Error));
        }

        [Test]
        public void AnEncipheredFile_NeedsTheKeyItWasWrittenWith()
        {
            string path = PathOf("settings.dat");
            XmlObjectStore.SaveEncrypted(path, Sample());
            ConfigCrypto.AesKeyText = "another-key-of-thirty-two-chars!";

            Assert.Throws<CryptographicException>(() => XmlObjectStore.LoadEncrypted<SavedSettings>(path));
        }

        [Test]
        public void TheEncipheredRoad_LogsAFailedWriteAndRefusesAMissingFile()
        {
            string missingFolder = PathOf("none/settings.dat");
            XmlObjectStore.SaveEncrypted(missingFolder, Sample());
            Assert.IsFalse(File.Exists(missingFolder));
            Assert.AreEqual(1, TestLog.CountContaining("", TestLog.Error));

            Assert.Throws<ArgumentNullException>(
                () => XmlObjectStore.LoadEncrypted<SavedSettings>(PathOf("absent.dat")));
        }

        [Test]
        public void AClearSave_ReplacesALongerFileWhole()
        {
            string path = PathOf("settings.xml");
            File.WriteAllText(path, new string('x', 20000));

            XmlObjectStore.SaveToFile(path, Sample());

            Assert.AreEqual(XmlObjectStore.Serialize(Sample()), File.ReadAllText(path));
            AssertSame(Sample(), XmlObjectStore.LoadFromFile<SavedSettings>(path));
        }

        [Test]
        public void BothSaves_ReplaceTheirFileWhole()
        {
            string path = PathOf("settings.xml");
            File.WriteAllText(path, new string('x', 20000));
            WholeFileWrites.AssertReplacedWhole(path, () => XmlObjectStore.SaveToFile(path, Sample()),
                                                Encoding.UTF8.GetBytes(XmlObjectStore.Serialize(Sample())));
            string enciphered = PathOf("settings.dat");
            File.WriteAllText(enciphered, new string('x', 20000));
            WholeFileWrites.AssertReplacedWhole(enciphered, () => XmlObjectStore.SaveEncrypted(enciphered, Sample()), null);
            AssertSame(Sample(), XmlObjectStore.LoadEncrypted<SavedSettings>(enciphered));
        }

        [Test]
        public void TheClearRoad_PassesItsFaultsToTheCaller()
        {
            Assert.Throws<FileNotFoundException>(
                () => XmlObjectStore.LoadFromFile<SavedSettings>(PathOf("absent.xml")));
            Assert.Throws<DirectoryNotFoundException>(() => XmlObjectStore.SaveToFile(PathOf("none/a.xml"), Sample()));

            // A file that is not the class, and one with a document type: the
            // serialiser's error.
            string path = PathOf("other.xml");
            File.WriteAllText(path, "<?xml version=\"1.0\"?><Other><Level>1</Level></Other>");
            Assert.Throws<InvalidOperationException>(() => XmlObjectStore.LoadFromFile<SavedSettings>(path));
            File.WriteAllText(path, "<?xml version=\"1.0\"?><!DOCTYPE SavedSettings [<!ENTITY a \"aaaa\">]>" +
                                    "<SavedSettings><Name>&a;</Name></SavedSettings>");
            Assert.Throws<InvalidOperationException>(() => XmlObjectStore.LoadFromFile<SavedSettings>(path));
        }

        [TestCase("")]
        [TestCase("abc")]
        [TestCase("caf\u00e9 \U0001F600")]
        public void TheTextBytes_AreUtf8WithoutAByteOrderMark(string text)
        {
            byte[] bytes = XmlObjectStore.TextToBytes(text);
            CollectionAssert.AreEqual(System.Text.Encoding.UTF8.GetBytes(text), bytes);
            Assert.AreEqual(text, XmlObjectStore.BytesToText(bytes));
        }

        [Test]
        public void TheCipherSettings_AreSetBeforeFirstUse()
        {
            Assert.IsNotNull(ConfigCrypto.SharedAes);
            Assert.AreEqual(32, ConfigCrypto.AesKeyText.Length);
            Assert.AreEqual(ConfigCrypto.DesIvLength, ConfigCrypto.DesIv.Length);
            Assert.AreEqual(ConfigCrypto.DesKeyLength, ConfigCrypto.DesKeyText.Length);
        }
    }
}
