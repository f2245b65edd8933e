using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace GameTests.Data.Records
{
    [TestFixture]
    public class RewardRecordTests
    {
        private static RewardStateItemData Entry(int id, bool done)
        {
            RewardStateItemData entry = new RewardStateItemData();
            entry.id = id;
            entry.done = done;
            return entry;
        }

        [TestCase(new[] { 7, 7 }, new[] { true, false }, 7, true)]
        [TestCase(new[] { 7 }, new[] { true }, 7, false)]
        [TestCase(new[] { 7 }, new[] { false }, 8, false)]
        [TestCase(new int[0], new bool[0], 7, false)]
        public void AnOpenEntryIsOneOfTheIdNotDone(int[] ids, bool[] done, int asked, bool open)
        {
            RewardRecordManager manager = new RewardRecordManager();
            for (int i = 0; i < ids.Length; i++)
                manager.stateListA.Add(Entry(ids[i], done[i]));
            Assert.That(manager.HasOpenEntry(asked), Is.EqualTo(open));
        }

        [Test]
        public void TheRewardMapRunsByAscendingId()
        {
            RewardRecordManager manager = new RewardRecordManager();
            foreach (int id in new[] { 9, 2, 5 })
                manager.rewards.Add(new RewardItemData(id * 10, id));
            SortedDictionary<int, RewardItemData> map = manager.BuildRewardMap();
            Assert.That(map.Keys, Is.EqualTo(new[] { 2, 5, 9 }));
            Assert.That(map[5].value, Is.EqualTo(50));
            Assert.That(map[5].done, Is.False);
        }

        [Test]
        public void ARepeatedIdIsAnError()
        {
            RewardRecordManager manager = new RewardRecordManager();
            manager.rewards.Add(new RewardItemData(1, 3));
            manager.rewards.Add(new RewardItemData(2, 3));
            Assert.Throws<ArgumentException>(() => manager.BuildRewardMap());
        }
    }
}
