using System;
using System.IO;
using System.Text;
using NUnit.Framework;

namespace GameTests.Framework
{
    // The digests, the check code, the shared Rijndael pair and the DES
    // variants with the caller's key.
    [TestFixture]
    public class ConfigCryptoDigestTests
    {
        private string m_Algorithm;
        private int[] m_Positions;
        private int m_Modulus;
        private string m_RijndaelKey;
        private string m_RijndaelIV;
        private string m_Folder;

        [SetUp]
        public void KeepTheSettings()
        {
            m_Algorithm = ConfigCrypto.DigestAlgorithm;
            m_Positions = ConfigCrypto.CheckCodePositions;
            m_Modulus = ConfigCrypto.CheckCodeModulus;
            m_RijndaelKey = ConfigCrypto.RijndaelKeyText;
            m_RijndaelIV = ConfigCrypto.RijndaelIVText;
            m_Folder = Path.Combine(Path.GetTempPath(), "nexil-crypto-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(m_Folder);
        }

        [TearDown]
        public void RestoreThem()
        {
            ConfigCrypto.DigestAlgorithm = m_Algorithm;
            ConfigCrypto.CheckCodePositions = m_Positions;
            ConfigCrypto.CheckCodeModulus = m_Modulus;
            ConfigCrypto.RijndaelKeyText = m_RijndaelKey;
            ConfigCrypto.RijndaelIVText = m_RijndaelIV;
            Directory.Delete(m_Folder, true);
        }

        [Test]
        public void EmptyTexts_EncryptToOnePaddedBlock_AndComeBack()
        {
            Assert.AreEqual(24, ConfigCrypto.AesEncrypt("").Length);
            Assert.AreEqual(12, ConfigCrypto.DesEncrypt("").Length);
            Assert.AreEqual(24, ConfigCrypto.EncryptStatic("").Length);
            Assert.AreEqual("", ConfigCrypto.AesDecrypt(ConfigCrypto.AesEncrypt("")));
            Assert.AreEqual("", ConfigCrypto.DesDecrypt(ConfigCrypto.DesEncrypt("")));
            Assert.AreEqual("", ConfigCrypto.DecryptStatic(ConfigCrypto.EncryptStatic("")));
        }

        // MD5("abc") = 900150983cd24fb0d6963f7d28e17f72.
        [Test]
        public void TheMd5Texts_AreTheWholeDigestAndItsMiddleEightBytes()
        {
            Assert.AreEqual("900150983cd24fb0d6963f7d28e17f72", ConfigCrypto.Md5Hex("abc", "utf-8"));
            Assert.AreEqual("3CD24FB0D6963F7D", ConfigCrypto.Md5Middle("abc"));
            foreach (string text in new[] { "", "caf\u00e9", new string('x', 1000) })
            {
                Assert.AreEqual(32, ConfigCrypto.Md5Hex(text, "utf-16").Length, text);
                Assert.AreEqual(16, ConfigCrypto.Md5Middle(text).Length, text);
            }
            // The encoding names the bytes: UTF-8 and Latin-1 differ on é.
            Assert.AreNotEqual(ConfigCrypto.Md5Hex("caf\u00e9", "utf-8"), ConfigCrypto.Md5Hex("caf\u00e9", "iso-8859-1"));
        }

        [Test]
        public void HexDigest_UsesTheNamedAlgorithm_AndRefusesAShortOrUnknownOne()
        {
            Assert.AreEqual("900150983cd24fb0d6963f7d28e17f72", ConfigCrypto.HexDigest("abc"));
            ConfigCrypto.DigestAlgorithm = "SHA1";
            Assert.AreEqual("a9993e364706816aba3e25717850c26c9cd0d89d", ConfigCrypto.HexDigest("abc"));
            Assert.Throws<ArgumentException>(delegate { ConfigCrypto.DigestAlgorithm = "no-such-digest"; });
            Assert.AreEqual("SHA1", ConfigCrypto.DigestAlgorithm);
        }

        // Each row: positions, modulus, the code of "abc" from its MD5 digest
        // 90 01 50 98 3c d2 4f b0 d6 96 3f 7d 28 e1 7f 72.
        [TestCase(new[] { 2, 10, 18, 26 }, 10, "1005")]
        [TestCase(new[] { 0, 1, 29, 30 }, 10, "4074")]
        [TestCase(new[] { 2, 10, 18, 26 }, 7, "1031")]
        public void CheckCode_ReadsFourHexGroupsAndReducesEachToADigit(int[] positions, int modulus, string expected)
        {
            ConfigCrypto.CheckCodePositions = positions;
            ConfigCrypto.CheckCodeModulus = modulus;
            Assert.AreEqual(expected, ConfigCrypto.CheckCode("abc"));
        }

        [Test]
        public void CheckCode_IsAlwaysFourDecimalDigits()
        {
            for (int i = 0; i < 500; i++)
                StringAssert.IsMatch("^[0-9]{4}$", ConfigCrypto.CheckCode("1001{\"k\":" + i + "}salt"));
        }

        [Test]
        public void CheckCodeSettings_OutsideTheDigestAreRefused()
        {
            Assert.Throws<ArgumentException>(delegate { ConfigCrypto.CheckCodePositions = new[] { 0, 1, 2 }; });
            Assert.Throws<ArgumentException>(delegate { ConfigCrypto.CheckCodePositions = new[] { 0, 1, 2, 31 }; });
            Assert.Throws<ArgumentException>(delegate { ConfigCrypto.CheckCodeModulus = 11; });
            CollectionAssert.AreEqual(m_Positions, ConfigCrypto.CheckCodePositions);
        }

        [Test]
        public void TheStaticPair_FitsItsTextsToTheKeyAndBlock_AndRoundTrips()
        {
            ConfigCrypto.RijndaelKeyText = "short";
            ConfigCrypto.RijndaelIVText = new string('v', 40);
            Assert.AreEqual("short" + new string(' ', 27), Encoding.ASCII.GetString(ConfigCrypto.FitKey()));
            Assert.AreEqual(new string('v', 16), Encoding.ASCII.GetString(ConfigCrypto.FitIV()));

            string text = "caf\u00e9 \u4e2d\u6587";
            string cipher = ConfigCrypto.EncryptStatic(text);
            Assert.AreEqual(text, ConfigCrypto.DecryptStatic(cipher));
            ConfigCrypto.RijndaelKeyText = "another";
            Assert.AreNotEqual(cipher, ConfigCrypto.EncryptStatic(text));
        }

        [Test]
        public void DesWith_TheCallersKey_RoundTripsAnyText()
        {
            // Cipher bytes as UTF-16 text would not survive; Base64 does.
            for (int i = 0; i < 50; i++)
            {
                string text = "text " + i + " caf\u00e9 " + new string((char)(0x4e00 + i), i);
                string cipher = ConfigCrypto.DesEncryptWith(text, "k3y-8chr", "iv-8char");
                Assert.AreEqual(text, ConfigCrypto.DesDecryptWith(cipher, "k3y-8chr", "iv-8char"), text);
            }
        }

        [Test]
        public void DesFiles_RoundTrip_AndAnEmptyInputGivesOnePaddingBlock()
        {
            byte[] key = Encoding.ASCII.GetBytes("filekey1");
            byte[] iv = Encoding.ASCII.GetBytes("fileiv-1");
            string empty = Path.Combine(m_Folder, "empty");
            string emptyOut = Path.Combine(m_Folder, "empty.des");
            File.WriteAllBytes(empty, new byte[0]);
            ConfigCrypto.DesEncryptFile(empty, emptyOut, key, iv);
            Assert.AreEqual(8, new FileInfo(emptyOut).Length);

            byte[] data = new byte[1234];
            new Random(5).NextBytes(data);
            string plain = Path.Combine(m_Folder, "plain");
            string cipher = Path.Combine(m_Folder, "cipher");
            string back = Path.Combine(m_Folder, "back");
            File.WriteAllBytes(plain, data);
            ConfigCrypto.DesEncryptFile(plain, cipher, key, iv);
            ConfigCrypto.DesDecryptFile(cipher, back, key, iv);
            CollectionAssert.AreEqual(data, File.ReadAllBytes(back));
            Assert.AreEqual(1240, new FileInfo(cipher).Length);
        }

        [Test]
        public void DesFiles_NeverLoseTheirInput_OnTheSamePathOrAFailure()
        {
            byte[] key = Encoding.ASCII.GetBytes("filekey1");
            byte[] iv = Encoding.ASCII.GetBytes("fileiv-1");
            string plain = Path.Combine(m_Folder, "plain");
            string target = Path.Combine(m_Folder, "target");
            File.WriteAllText(plain, "keep me");
            File.WriteAllText(target, "old target");

            Assert.Throws<ArgumentException>(delegate { ConfigCrypto.DesEncryptFile(plain, plain, key, iv); });
            Assert.AreEqual("keep me", File.ReadAllText(plain));
            // A plain text is no cipher text: the decryption fails at its end,
            // and the target keeps what it had.
            Assert.Catch(delegate { ConfigCrypto.DesDecryptFile(plain, target, key, iv); });
            Assert.AreEqual("old target", File.ReadAllText(target));
            Assert.Throws<FileNotFoundException>(delegate {
                ConfigCrypto.DesEncryptFile(Path.Combine(m_Folder, "missing"), target, key, iv);
            });
            Assert.AreEqual("old target", File.ReadAllText(target));
            CollectionAssert.AreEquivalent(new[] { plain, target }, Directory.GetFiles(m_Folder));
        }
    }
}
