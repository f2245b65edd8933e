using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Battle
{
    // A record whose computed attributes are fixed numbers.
    internal class FixedValueRecord : BaseItemData
    {
        public override float GetValue10005() { return 5f; }
        public override float GetValue10004() { return 4f; }
        public override float GetValue100014() { return 14f; }
        public override float GetValue100013() { return 13f; }
        public override float GetValue100011() { return 11f; }
        public override float GetValue100012() { return 100.1f; }
    }

    [TestFixture]
    public class UnitInfoTests
    {
        private static float[] AllSix(BaseUnitInfo info)
        {
            return new[] { info.GetAttribute10005(), info.GetAttribute10004(), info.GetAttribute100014(),
                           info.GetAttribute100013(), info.GetAttribute100011(), info.GetAttribute100012() };
        }

        [Test]
        public void APlainInfo_GivesZeroFromAllSixGetters()
        {
            BaseUnitInfo info = new BaseUnitInfo();
            Assert.AreEqual(new float[6], AllSix(info));
            Assert.AreEqual(-1L, info.heroId);
            Assert.IsEmpty(info.skillItems);
        }

        [Test]
        public void TheBonusFactor_RaisesOnlyTheAttack_InDoubleRoundedToFloat()
        {
            HeroUnitInfo hero = new HeroUnitInfo();
            hero.record = new FixedValueRecord();
            hero.bonusFactor = 0.5f;
            EnemyUnitInfo enemy = new EnemyUnitInfo();
            enemy.record = hero.record;
            Assert.AreEqual(new[] { 5f, 4f, 14f, 13f, 11f, (float)(100.1f * 1.5) }, AllSix(hero));
            Assert.AreEqual(new[] { 5f, 4f, 14f, 13f, 11f, 100.1f }, AllSix(enemy));
        }

        [TestCase(new[] { 11, 12, 13 }, new[] { 0, 1, 2 })]
        [TestCase(new[] { 11, 12, 13, -1, 15 }, new[] { 0, 1, 2, 4 })]
        [TestCase(new[] { 11, 12, 13, 14 }, new[] { 0, 1, 2, 3 })]
        [TestCase(new[] { 11, 12, 13, 14, -1 }, new[] { 0, 1, 2, 3 })]
        public void ASnapshot_FillsTheSlotsItsSkillListHolds(int[] ids, int[] filled)
        {
            BattleTestScope scope = new BattleTestScope();
            try
            {
                foreach (int id in ids)
                    if (id > 0)
                        scope.AddSkill(id, 1, 0);
                FightSprite sprite = new FightSprite();
                for (int i = 0; i < 7; i++)
                    sprite.skills.Add(null);
                SnapshotUnitInfo info = new SnapshotUnitInfo();
                info.snapshot = new BattleUnitSnapshot();
                info.snapshot.slotIds.AddRange(ids);
                info.ApplySkills(sprite);
                List<int> taken = new List<int>();
                for (int i = 0; i < sprite.skills.Count; i++)
                {
                    if (sprite.skills[i] == null)
                        continue;
                    taken.Add(i);
                    Assert.AreEqual(i, sprite.skills[i].slot);
                    Assert.AreEqual(ids[i], sprite.skills[i].skillId);
                }
                Assert.AreEqual(filled, taken.ToArray());
            }
            finally
            {
                scope.Dispose();
            }
        }

        [Test]
        public void ASnapshot_ReadsItsSecondTable_AndHealthUnderTheMaximumKey()
        {
            BattleUnitSnapshot snapshot = new BattleUnitSnapshot();
            snapshot.AddFloat(100096, 900f);
            snapshot.AddFloat(100011, 1f);
            snapshot.AddFloat(100012, 80f);
            snapshot.AddInt(100099, 2);
            snapshot.AddFloat(100020, 0.25f);
            snapshot.AddInt(100021, 3);
            SnapshotUnitInfo info = new SnapshotUnitInfo();
            info.snapshot = snapshot;
            Assert.AreEqual(900f, info.GetAttribute100011());
            Assert.AreEqual(80f, info.GetAttribute100012());
            Assert.AreEqual(2, info.GetKind());
            Assert.AreEqual(0.25f, info.GetAttribute(100020));
            Assert.AreEqual(0f, info.GetAttribute(100021), "a value of another type reads as 0");
            Assert.AreEqual(0f, info.GetAttribute10004(), "a missing key reads as 0");
        }

        [Test]
        public void StandPositions_AreRaised_AndOnlySideOneReadsThePlayersPoints()
        {
            GameObject ground = new GameObject("ground");
            FormationPoints points = ground.AddComponent<FormationPoints>();
            List<GameObject> made = new List<GameObject> { ground };
            for (int i = 0; i < 6; i++)
            {
                points.playerPoints[i] = new GameObject("p" + i);
                points.playerPoints[i].transform.position = new Vector3(i, 0f, -5f);
                points.enemyPoints[i] = new GameObject("e" + i);
                points.enemyPoints[i].transform.position = new Vector3(i, 0f, 5f);
                made.Add(points.playerPoints[i]);
                made.Add(points.enemyPoints[i]);
            }
            Assert.AreEqual(new Vector3(0f, 0.01f, -5f), points.GetStandPosition(1, 0));
            Assert.AreEqual(new Vector3(0f, 0.01f, 5f), points.GetStandPosition(0, 0));
            Assert.AreEqual(new Vector3(3f, 0.01f, 5f), points.GetStandPosition(2, 3));
            Assert.AreEqual(FormationPoints.StandRaise, points.GetStandPosition(1, 6), "outside 0-5");
            foreach (GameObject item in made)
                Object.DestroyImmediate(item);
        }
    }
}
