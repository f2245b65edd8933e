using System;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class TextConstTests
    {
        [Test]
        public void Tables_HaveTheirFixedLengthsAndSharedEntries()
        {
            string[][] tables =
            {
                TextConst.gradeIcons, TextConst.gradeFrames, TextConst.starSprites, TextConst.campSprites,
                TextConst.careerSprites, TextConst.chapterNumberSprites, TextConst.stageKindSprites,
                TextConst.stateSprites, TextConst.rankSprites, TextConst.stageFrameSprites, TextConst.tierSprites,
                TextConst.lockSprites, TextConst.medalSprites, TextConst.featureRewardSprites, TextConst.boxSprites,
                TextConst.levelRewardSprites, TextConst.switchSprites
            };
            int[] lengths = { 6, 6, 3, 3, 3, 12, 3, 4, 6, 4, 3, 2, 3, 3, 2, 3, 2 };

            Assert.AreEqual(lengths.Length, tables.Length);
            for (int i = 0; i < tables.Length; i++)
            {
                Assert.AreEqual(lengths[i], tables[i].Length, "table {0}", i + 1);
                foreach (string text in tables[i])
                    Assert.IsFalse(string.IsNullOrEmpty(text), "table {0}", i + 1);
            }
            Assert.AreEqual(TextConst.stateSprites[2], TextConst.stateSprites[3]);
            Assert.AreEqual(TextConst.levelRewardSprites[1], TextConst.switchSprites[1]);
        }

        [Test]
        public void WindowKinds_AreTheNumbers0To209()
        {
            int[] values = (int[])Enum.GetValues(typeof(EnumUIType));
            Assert.AreEqual(210, values.Length);
            for (int i = 0; i < values.Length; i++)
                Assert.AreEqual(i, values[i]);
            Assert.AreEqual(0, (int)EnumUIType.NetWaiting);
            Assert.AreEqual(143, (int)EnumUIType.QuitDialog);
            Assert.AreEqual(161, (int)EnumUIType.NetWaitingSecond);
        }
    }
}
