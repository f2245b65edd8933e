using System.Collections;
using System.Collections.Generic;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UI.Heroes
{
    // The hero list (type 11) in its pooled form: its prefab under the type's
    // path, rows from its own pools sliding in, the rest one per frame under
    // the covering window.
    [TestFixture]
    public class HeroListPooledTests
    {
        private const int Knight = 10016001;
        private const int KnightShard = 2016001;

        private WindowBench m_Bench;
        private HeroWorld m_World;

        [SetUp]
        public void StartBench()
        {
            m_Bench = new WindowBench();
            m_World = new HeroWorld(m_Bench);
            m_Bench.Register(UIManager.Instance.GetWindowPath(HeroListWindowBase.WindowType),
                             HeroPrefabs.HeroListWindowPooled(m_Bench.Build));
            m_Bench.RegisterPart(HeroListWindow.HeroCellPath);
            m_Bench.RegisterPart(HeroListWindow.ShardCellPath);
            m_Bench.RegisterRecording(UIManager.SecondWaitingType);
            m_World.Record(Knight, 4, 30);
        }

        [TearDown]
        public void StopBench()
        {
            m_Bench.Dispose();
        }

        private HeroListWindowPooled Open(int heroes, object data)
        {
            for (int i = 1; i <= heroes; i++)
                m_World.Hero(i, Knight);
            HeroListWindowPooled window = m_Bench.Open<HeroListWindowPooled>(HeroListWindowBase.WindowType, data);
            m_Bench.Frame();
            return window;
        }

        private static List<GameObject> Rows(Component root)
        {
            List<GameObject> rows = new List<GameObject>();
            Transform list = root.transform;
            for (int i = 0; i < list.childCount; i++)
            {
                GameObject row = list.GetChild(i).gameObject;
                if (row.activeSelf && row.GetComponent<ListItemBase>() != null)
                    rows.Add(row);
            }
            return rows;
        }

        private static Hashtable TweenOf(GameObject row)
        {
            foreach (Hashtable table in Tweener.runningTweens)
            {
                if ((GameObject)table[Tweener.Key.Target] == row)
                    return table;
            }
            return null;
        }

        private static bool Covered()
        {
            return UIManager.Instance.GetWindowObject(UIManager.SecondWaitingType) != null;
        }

        [Test]
        public void ThreeHeroesAllSlideIn_AndTheCoverGoesWithoutPerFrameRows()
        {
            HeroListWindowPooled window = Open(3, null);

            List<GameObject> rows = Rows(window.heroListRoot);
            Assert.AreEqual(3, rows.Count);
            for (int i = 0; i < 3; i++)
            {
                Hashtable tween = TweenOf(rows[i]);
                Assert.IsNotNull(tween, "row " + i + " slides");
                Assert.AreEqual(new Vector3(0f, 105f - 70f * i, 0f), (Vector3)tween[Tweener.Key.Position]);
                Assert.AreEqual(0.1f + 0.1f * i, (float)tween[Tweener.Key.Delay], 0.0001f);
                Assert.AreEqual(0.5f, (float)tween[Tweener.Key.Duration]);
                Assert.AreEqual(true, tween[Tweener.Key.Local]);
            }
            Assert.AreEqual(0, window.RowsPending);
            Assert.IsFalse(Covered());
        }

        [Test]
        public void RowsAfterTheFourthComeOnePerFrameUnderTheCover()
        {
            HeroListWindowPooled window = Open(6, null);

            Assert.AreEqual(4, Rows(window.heroListRoot).Count);
            Assert.AreEqual(2, window.RowsPending);
            Assert.IsTrue(Covered());
            m_Bench.Frame();
            Assert.AreEqual(5, Rows(window.heroListRoot).Count);
            m_Bench.Frame();
            List<GameObject> rows = Rows(window.heroListRoot);
            Assert.AreEqual(6, rows.Count);
            Assert.AreEqual(new Vector3(0f, 105f - 70f * 5, 0f), rows[5].transform.localPosition);
            Assert.IsNull(TweenOf(rows[5]), "a later row is placed, not slid");
            Assert.IsFalse(Covered());
        }

        [Test]
        public void TheShardTabSlidesToItsOwnColumn_AndEmptiesTheHeroList()
        {
            m_World.Shard(KnightShard, Knight, 3, 10);
            HeroListWindowPooled window = Open(2, null);
            Assert.AreEqual(2, Rows(window.heroListRoot).Count);

            window.SelectTab((int)EnumHeroListTab.Shards);

            Assert.AreEqual(0, Rows(window.heroListRoot).Count, "the rows went back to their pool");
            List<GameObject> shards = Rows(window.shardListRoot);
            Assert.AreEqual(1, shards.Count);
            Assert.AreEqual(new Vector3(-2.5f, 105f, 0f), (Vector3)TweenOf(shards[0])[Tweener.Key.Position]);
            Assert.AreEqual(new Vector3(300f, 105f, 0f), shards[0].transform.localPosition, "it starts at the right");
        }

        [Test]
        public void ItsPoolsAreMadeAfreshWithARowForEveryHero()
        {
            Open(5, null);
            PoolGroup first = PoolRegistry.Groups.Get(HeroListWindowPooled.HeroPoolName);

            m_Bench.Close(HeroListWindowBase.WindowType);
            HeroListWindowPooled again = m_Bench.Open<HeroListWindowPooled>(HeroListWindowBase.WindowType, null);

            PoolGroup second = PoolRegistry.Groups.Get(HeroListWindowPooled.HeroPoolName);
            Assert.AreNotSame(first, second);
            Assert.IsFalse(first != null, "the older pool object is gone");
            PrefabInstancePool rows = second.prefabPoolList[0];
            Assert.AreEqual(5, rows.preloadAmount);
            Assert.IsTrue(rows.cullDespawned);
            Assert.AreEqual(HeroListWindowPooled.CullAbove, rows.cullAbove);
            Assert.IsNotNull(again);
        }
    }
}
