using System;
using System.Security.Cryptography;
using System.Text;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class DesCbcDecryptorTests
    {
        private static DES NewDes(Random random, PaddingMode padding)
        {
            DES des = new DESCryptoServiceProvider();
            des.Mode = CipherMode.CBC;
            des.Padding = padding;
            byte[] key = new byte[8];
            do
                random.NextBytes(key);
            while (DES.IsWeakKey(key) || DES.IsSemiWeakKey(key));
            des.Key = key;
            byte[] iv = new byte[8];
            random.NextBytes(iv);
            des.IV = iv;
            return des;
        }

        private static byte[] Encrypt(DES des, byte[] plain)
        {
            using (ICryptoTransform transform = des.CreateEncryptor())
                return transform.TransformFinalBlock(plain, 0, plain.Length);
        }

        // Every length around the block size and a long text, each under its
        // own key and IV, decrypts to the runtime's plain bytes.
        [Test]
        public void TheRuntimesCipherTexts_DecryptToTheirPlainBytes()
        {
            Random random = new Random(20261220);
            foreach (int length in new[] { 0, 1, 7, 8, 9, 15, 16, 17, 64, 4099 })
                for (int round = 0; round < 8; round++)
                {
                    using (DES des = NewDes(random, PaddingMode.PKCS7))
                    {
                        byte[] plain = new byte[length];
                        random.NextBytes(plain);
                        byte[] data = Encrypt(des, plain);
                        int plainLength = new DesCbcDecryptor(des.Key, des.IV).DecryptInPlace(data);
                        Assert.AreEqual(length, plainLength, "length " + length);
                        byte[] decrypted = new byte[length];
                        Buffer.BlockCopy(data, 0, decrypted, 0, length);
                        CollectionAssert.AreEqual(plain, decrypted, "length " + length);
                    }
                }
        }

        // A last block whose padding is not PKCS7's: the table cipher refuses
        // before it writes anything, and the runtime's transform reports it.
        [TestCase(new byte[] { 1, 2, 3, 4, 5, 6, 7, 0 }, TestName = "APaddingOfZero_IsRefused")]
        [TestCase(new byte[] { 1, 2, 3, 4, 5, 6, 7, 9 }, TestName = "APaddingLongerThanABlock_IsRefused")]
        [TestCase(new byte[] { 1, 2, 3, 4, 5, 3, 2, 3 }, TestName = "APaddingOfUnequalBytes_IsRefused")]
        public void ABadPadding_IsRefused_AndTheRuntimeStillReportsIt(byte[] lastBlock)
        {
            using (DES des = NewDes(new Random(7), PaddingMode.None))
            {
                // Two blocks, so that the chaining into the checked last one counts.
                byte[] twoBlocks = new byte[16];
                Buffer.BlockCopy(lastBlock, 0, twoBlocks, 8, 8);
                byte[] cipher = Encrypt(des, twoBlocks);
                byte[] untouched = (byte[])cipher.Clone();
                DesCbcDecryptor decryptor = new DesCbcDecryptor(des.Key, des.IV);
                Assert.AreEqual(-1, decryptor.DecryptInPlace(cipher));
                CollectionAssert.AreEqual(untouched, cipher);
                string key = "k3y-8chr", iv = "iv-8char";
                string text = Convert.ToBase64String(CipherUnder(key, iv, lastBlock));
                Assert.Throws<CryptographicException>(() => ConfigCrypto.DesDecryptWith(text, key, iv));
            }
        }

        private static byte[] CipherUnder(string key, string iv, byte[] plain)
        {
            using (DES des = new DESCryptoServiceProvider())
            {
                des.Mode = CipherMode.CBC;
                des.Padding = PaddingMode.None;
                des.Key = Encoding.ASCII.GetBytes(key);
                des.IV = Encoding.ASCII.GetBytes(iv);
                return Encrypt(des, plain);
            }
        }

        [Test]
        public void AnInputOfNoWholeBlocks_AndABadKeyOrIV_AreRefused()
        {
            DesCbcDecryptor decryptor = new DesCbcDecryptor(new byte[8], new byte[8]);
            Assert.AreEqual(-1, decryptor.DecryptInPlace(new byte[0]));
            Assert.AreEqual(-1, decryptor.DecryptInPlace(new byte[5]));
            Assert.AreEqual(-1, decryptor.DecryptInPlace(null));
            Assert.Throws<ArgumentException>(() => new DesCbcDecryptor(new byte[7], new byte[8]));
            Assert.Throws<ArgumentException>(() => new DesCbcDecryptor(new byte[8], null));
        }
    }
}
