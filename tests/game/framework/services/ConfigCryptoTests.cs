using System;
using System.Security.Cryptography;
using System.Text;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class ConfigCryptoTests
    {
        private string m_DesKey;
        private byte[] m_DesIv;
        private string m_AesKey;

        [SetUp]
        public void KeepTheKeys()
        {
            m_DesKey = ConfigCrypto.DesKeyText;
            m_DesIv = ConfigCrypto.DesIv;
            m_AesKey = ConfigCrypto.AesKeyText;
        }

        [TearDown]
        public void RestoreThem()
        {
            ConfigCrypto.DesKeyText = m_DesKey;
            ConfigCrypto.DesIv = m_DesIv;
            ConfigCrypto.AesKeyText = m_AesKey;
        }

        // Each row: a text to carry through both ciphers.
        [TestCase("")]
        [TestCase("<?xml version=\"1.0\"?>\n<Table Type=\"X\"/>")]
        [TestCase("caf\u00e9 \u4e2d\u6587 \U0001F600")]
        public void BothCiphers_RoundTripAndHideTheText(string text)
        {
            string des = ConfigCrypto.DesEncrypt(text);
            string aes = ConfigCrypto.AesEncrypt(text);

            Assert.AreEqual(text, ConfigCrypto.DesDecrypt(des));
            Assert.AreEqual(text, ConfigCrypto.AesDecrypt(aes));
            Assert.AreEqual(0, Convert.FromBase64String(des).Length % 8);
            Assert.AreEqual(0, Convert.FromBase64String(aes).Length % 16);
            if (text.Length > 0)
            {
                StringAssert.DoesNotContain("Table", des);
                Assert.AreNotEqual(des, ConfigCrypto.DesEncrypt(text + " "));
            }
        }

        [Test]
        public void AesIsElectronicCodebook_EqualBlocksGiveEqualCipherBlocks()
        {
            byte[] cipher = Convert.FromBase64String(ConfigCrypto.AesEncrypt(new string('a', 32)));
            Assert.AreEqual(48, cipher.Length);
            Assert.AreEqual(BitConverter.ToString(cipher, 0, 16), BitConverter.ToString(cipher, 16, 16));
        }

        [Test]
        public void TheKeysAreSettings_AnotherKeyCannotReadTheText()
        {
            string des = ConfigCrypto.DesEncrypt("secret table");
            string aes = ConfigCrypto.AesEncrypt("secret save");

            ConfigCrypto.DesKeyText = "other-k1";
            ConfigCrypto.AesKeyText = "another-key-of-sixteen-or-32-by!";

            Assert.IsFalse(Reads(() => ConfigCrypto.DesDecrypt(des), "secret table"));
            Assert.IsFalse(Reads(() => ConfigCrypto.AesDecrypt(aes), "secret save"));
            Assert.Throws<ArgumentException>(() => ConfigCrypto.DesKeyText = "short");
            Assert.Throws<ArgumentException>(() => ConfigCrypto.DesIv = new byte[7]);
            Assert.Throws<ArgumentException>(() => ConfigCrypto.AesKeyText = "a short key");
        }

        // A wrong key mostly breaks the padding, and otherwise gives other text.
        private static bool Reads(Func<string> decrypt, string text)
        {
            try
            {
                return decrypt() == text;
            }
            catch (CryptographicException)
            {
                return false;
            }
        }

        // The file bytes of cipher texts of every padding, and of a few
        // lengths of blocks, decrypt as their text does.
        [Test]
        public void AFilesPlainBase64Bytes_DecryptAsTheirText()
        {
            for (int length = 0; length < 40; length += 3)
            {
                string text = new string('x', length) + "\u00e9";
                string cipher = ConfigCrypto.DesEncrypt(text);
                Assert.AreEqual(text, ConfigCrypto.DesDecryptFileBytes(Encoding.ASCII.GetBytes(cipher)), cipher);
            }
            foreach (int size in new[] { 1, 2, 3, 8, 64 })
            {
                // Arbitrary cipher bytes: a wrong padding fails as the text's decryption does.
                byte[] bytes = new byte[size * 8];
                new Random(size).NextBytes(bytes);
                string cipher = Convert.ToBase64String(bytes);
                Exception fromText = TestFaults.Of(() => ConfigCrypto.DesDecrypt(cipher));
                Exception fromBytes = TestFaults.Of(() => ConfigCrypto.DesDecryptFileBytes(Encoding.ASCII.GetBytes(cipher)));
                Assert.AreEqual(fromText == null ? null : fromText.GetType(), fromBytes == null ? null : fromBytes.GetType());
            }
        }

        // Each row: file bytes that are Base64 only to the runtime's lenient
        // decoder, or not at all: left to the text's decryption.
        [TestCase("QUJD\nREVG")]
        [TestCase(" QUJDREV")]
        [TestCase("QUJDREV")]
        [TestCase("QUJ=REVG")]
        [TestCase("QUJDRE==")]
        [TestCase("QUJDREV=")]
        [TestCase("QUJDRE-G")]
        [TestCase("\uFEFFQUJD")]
        [TestCase("QR==")]
        [TestCase("====")]
        public void FileBytesThatAreNotPlainBase64_AreLeftToTheTextsDecryption(string text)
        {
            byte[] bytes = Encoding.UTF8.GetBytes(text);
            Assert.IsNull(ConfigCrypto.DesDecryptFileBytes(bytes), text);
        }

        [Test]
        public void Decrypting_ATextThatIsNotACipherText_ReachesTheCaller()
        {
            Assert.Throws<FormatException>(() => ConfigCrypto.DesDecrypt("not base64 !"));
            // A cipher text that is no whole number of blocks.
            Assert.Catch<Exception>(() => ConfigCrypto.DesDecrypt(Convert.ToBase64String(new byte[5])));
            Assert.Throws<ArgumentNullException>(() => ConfigCrypto.DesDecrypt(null));
            Assert.Throws<ArgumentNullException>(() => ConfigCrypto.AesDecrypt(null));
        }
    }
}
