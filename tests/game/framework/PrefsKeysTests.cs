using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class PrefsKeysTests
    {
        [TearDown]
        public void DropTheTable()
        {
            PrefsKeys.Release();
        }

        [Test]
        public void Instance_IsKeptUntilReleased()
        {
            PrefsKeys first = PrefsKeys.Instance;
            Assert.AreSame(first, PrefsKeys.Instance);
            PrefsKeys.Release();
            Assert.AreNotSame(first, PrefsKeys.Instance);
        }

        [Test]
        public void Keys_HaveTheirFixedLengthsAndAreAllDifferent()
        {
            PrefsKeys keys = PrefsKeys.Instance;
            string[] texts =
            {
                keys.AccountKey, keys.AccountSecondKey, keys.ThirdAccountKey, keys.LoginKindKey, keys.IdListKeyPrefix,
                keys.SoundKey, keys.MusicKey, keys.GreatSoldierFirstKey, keys.GreatSoldierSecondKey, keys.PairListKey,
                keys.SpareKey, keys.PairFlagKey,
            };
            int[] lengths = { 4, 3, 11, 8, 14, 5, 5, 4, 5, 21, 19, 14 };
            for (int i = 0; i < texts.Length; i++)
                Assert.AreEqual(lengths[i], texts[i].Length, "key {0}: {1}", i + 1, texts[i]);
            for (int i = 0; i < texts.Length; i++)
                for (int j = i + 1; j < texts.Length; j++)
                    Assert.AreNotEqual(texts[i], texts[j], "keys {0} and {1}", i + 1, j + 1);
        }

        [Test]
        public void AccountKey_IsTheNameAttributeText()
        {
            Assert.AreEqual(CommandBase.NameAttribute, PrefsKeys.Instance.AccountKey);
        }
    }
}
