using System;
using System.Collections.Generic;
using System.Security.Cryptography;
using System.Text;
using System.Xml;
using NUnit.Framework;

namespace GameTests.Config
{
    // The XML readers of outside text through the seeded mutation loop
    // (DamagedInputs): configuration tables of the game's record classes as
    // the record store reads them, and object files, plain and enciphered.
    [TestFixture]
    public class XmlReadersFuzzTests
    {
        private MainBehaviourScope m_Main;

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

        private static byte[] Utf8(string text)
        {
            return Encoding.UTF8.GetBytes(text);
        }

        private static byte[][] TableSeeds()
        {
            List<byte[]> seeds = new List<byte[]>
            {
                Utf8(SampleConfigSet.HeroTableText()), Utf8(SampleConfigSet.EquipTableText()),
                Utf8(SampleConfigSet.SkillTableText()), Utf8(SampleConfigSet.TutorialTableText()),
                Utf8(SampleConfigSet.ActionListTableText()),
            };
            foreach (string text in SampleConfigSet.SecondShareTableTexts())
                seeds.Add(Utf8(text));
            return seeds.ToArray();
        }

        private static void ReadTable(byte[] bytes)
        {
            Dictionary<int, BasePrototype> table = new Dictionary<int, BasePrototype>();
            PrototypeManager.ReadTable(Encoding.UTF8.GetString(bytes),
                                       delegate(BasePrototype record) { table.Add(record.Id, record); });
        }

        [Test]
        public void DamagedTables_ReadOrFailWithTheTableReadersErrors()
        {
            Type[] errors =
            {
                typeof(XmlException), typeof(FormatException), typeof(OverflowException), typeof(ArgumentException),
                typeof(IndexOutOfRangeException),
            };
            DamagedInputs.Run("configuration table", TableSeeds(), ReadTable, errors);
        }

        private static SavedSettings Sample(int level)
        {
            SavedSettings settings = new SavedSettings();
            settings.Level = level;
            settings.Name = "caf\u00e9 <&> " + level;
            settings.Heroes.AddRange(new[] { 10010001, 10010002 + level });
            settings.Volume = 0.25f * level;
            settings.Muted = level % 2 == 0;
            settings.Serial = 9000000000L + level;
            return settings;
        }

        // The serialiser hands every fault of the text on as an
        // InvalidOperationException; the cipher's are its own and Base64's.
        [Test]
        public void DamagedObjectFiles_ReadOrFailWithTheStoresErrors()
        {
            byte[][] plain = { Utf8(XmlObjectStore.Serialize(Sample(1))), Utf8(XmlObjectStore.Serialize(Sample(2))) };
            DamagedInputs.Run("object file", plain,
                              bytes => XmlObjectStore.Deserialize<SavedSettings>(Encoding.UTF8.GetString(bytes)),
                              new[] { typeof(InvalidOperationException) });

            byte[][] enciphered =
            {
                Utf8(ConfigCrypto.AesEncrypt(XmlObjectStore.Serialize(Sample(3)))),
                Utf8(ConfigCrypto.AesEncrypt(XmlObjectStore.Serialize(Sample(4)))),
            };
            DamagedInputs.Run("enciphered object file", enciphered,
                              bytes => XmlObjectStore.Deserialize<SavedSettings>(
                                  ConfigCrypto.AesDecrypt(Encoding.UTF8.GetString(bytes))),
                              new[] { typeof(InvalidOperationException), typeof(CryptographicException),
                                      typeof(FormatException) });
        }
    }
}
