using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The hero list (type 11) with every row placed by the window: rows come
// from one pool per list, made afresh when the window shows, the first four
// slide in from the right and the others follow one per frame while the
// covering window (type 161) is up.
public class HeroListWindowPooled : HeroListWindowBase
{
    public const string HeroPoolName = "HeroListCells";
    public const string ShardPoolName = "HeroShardCells";
    public const float FirstRowY = 105f;
    // Sliding rows start here whatever their own column.
    public const float SlideStartX = WindowList.SlideOffsetX;
    public const float HeroRowX = 0f;
    public const float ShardRowX = -2.5f;
    public const int SlidingRows = 4;
    // A pool keeps one spare row; the others go as soon as culling runs
    // (its delay counts whole seconds).
    public const int CullAbove = 1;
    public const int CullDelay = 0;

    public Component heroListRoot;
    public Component shardListRoot;
    public float rowStep = -70f;

    private int m_Adding;

    protected override void FindScrollPanels()
    {
        heroScroll = heroListRoot != null ? heroListRoot.GetComponent<UIDragScrollPanel>() : null;
        shardScroll = shardListRoot != null ? shardListRoot.GetComponent<UIDragScrollPanel>() : null;
    }

    protected override void PrepareLists()
    {
        int heroRows = heroManager != null ? heroManager.LoadHeroes().Count : 0;
        MakePool(HeroPoolName, HeroListWindow.HeroCellPath, heroRows);
        MakePool(ShardPoolName, HeroListWindow.ShardCellPath, SortedShards().Count);
    }

    protected override void ShowHeroList(bool heroesShown)
    {
        HeroViews.Show(heroListRoot, heroesShown);
        HeroViews.Show(shardListRoot, !heroesShown);
    }

    public override void RebuildHeroList()
    {
        List<HeroItemData> heroes = heroManager != null ? heroManager.LoadHeroes() : new List<HeroItemData>();
        Fill(heroListRoot, shardListRoot, HeroPoolName, HeroListWindow.HeroCellPath, heroes, HeroRowX);
    }

    public override void RebuildShardList()
    {
        Fill(shardListRoot, heroListRoot, ShardPoolName, HeroListWindow.ShardCellPath, SortedShards(), ShardRowX);
    }

    // Rows still to be added by the per-frame routine.
    public int RowsPending
    {
        get { return m_Adding; }
    }

    // ---- The pools.

    // The pool of the name made again under the game's pool root, with as
    // many rows ready as the list has.
    private static void MakePool(string poolName, string cellPath, int rows)
    {
        PoolGroup old;
        if (PoolRegistry.Groups.TryGet(poolName, out old))
        {
            ObjectPoolHelper.Instance.DestroyPool(poolName);
            // The table forgets the group only when its object goes, which
            // Destroy leaves to the frame's end: the new one needs the name now.
            if (old != null)
                NexilEngine.Object.DestroyImmediate(old.gameObject);
        }
        GameObject owner = new GameObject(poolName);
        Transform root = PoolRoot();
        if (root != null)
            owner.transform.parent = root;
        if (ObjectPoolHelper.Instance.CreatePool(poolName, owner) == null)
            return;
        PrefabPoolSettings settings = new PrefabPoolSettings();
        settings.cullDespawned = true;
        settings.cullAbove = CullAbove;
        settings.cullDelay = CullDelay;
        ObjectPoolHelper.Instance.RegisterPrefab(poolName, cellPath, rows, settings);
    }

    private static Transform PoolRoot()
    {
        IGameHost main = GameHost.Current;
        if (main == null)
            return null;
        Transform holder = main.HostObject.transform.FindChild(GameHost.PoolHolderName);
        return holder != null ? holder : main.HostObject.transform;
    }

    // ---- The rows.

    private void Fill(Component root, Component other, string poolName, string cellPath, IList entries, float x)
    {
        UIManager.Instance.OpenSecondWaitingWindow();
        StopAllCoroutines();
        m_Adding = 0;
        Clear(other);
        Clear(root);
        int sliding = entries.Count < SlidingRows ? entries.Count : SlidingRows;
        for (int i = 0; i < sliding; i++)
        {
            GameObject row = AddRow(root, poolName, cellPath, entries[i], new Vector3(SlideStartX, RowY(i), 0f));
            if (row != null)
                Tweener.MoveTo(row, Tweener.MakeArgs(Tweener.Key.Position, new Vector3(x, RowY(i), 0f),
                                                     Tweener.Key.Local, true, Tweener.Key.Delay,
                                                     WindowList.SlideFirstDelay + WindowList.SlideDelayStep * i,
                                                     Tweener.Key.Duration, WindowList.SlideDuration));
        }
        m_Adding = entries.Count - sliding;
        StartCoroutine(AddRemainingRows(root, poolName, cellPath, entries, sliding, x));
    }

    // One row per frame after the sliding ones; the covering window goes
    // after the last.
    private IEnumerator AddRemainingRows(Component root, string poolName, string cellPath, IList entries, int first,
                                         float x)
    {
        for (int i = first; i < entries.Count; i++)
        {
            yield return new WaitForSeconds(0f);
            AddRow(root, poolName, cellPath, entries[i], new Vector3(x, RowY(i), 0f));
            m_Adding--;
        }
        UIManager.Instance.CloseSecondWaitingWindow();
    }

    private float RowY(int index)
    {
        return FirstRowY + rowStep * index;
    }

    private static GameObject AddRow(Component root, string poolName, string cellPath, object entry, Vector3 position)
    {
        if (root == null)
            return null;
        GameObject row = ObjectPoolHelper.Instance.SpawnAt(poolName, cellPath, position, Quaternion.identity);
        if (row == null)
            return null;
        Transform placed = row.transform;
        placed.parent = root.transform;
        placed.localPosition = position;
        placed.localRotation = Quaternion.identity;
        placed.localScale = Vector3.one;
        row.layer = root.gameObject.layer;
        ListItemBase cell = row.GetComponent<ListItemBase>();
        if (cell != null)
            cell.SetData(entry);
        return row;
    }

    // The rows go back to their pool (a row no pool owns is destroyed).
    private static void Clear(Component root)
    {
        if (root == null)
            return;
        Transform list = root.transform;
        for (int i = list.childCount - 1; i >= 0; i--)
        {
            GameObject row = list.GetChild(i).gameObject;
            if (row.GetComponent<ListItemBase>() != null)
                ObjectPoolHelper.Instance.Despawn(row);
        }
    }
}
