using System.Collections.Generic;
using NexilEngine;

// The hero list (type 11) over two list views: only the rows in sight have
// cells, made from the row prefabs and reused as the player scrolls. Hiding
// it clears the new-hero notices it showed.
public class HeroListWindow : HeroListWindowBase
{
    public const string HeroCellPath = "UI/Cells/HeroListCell";
    public const string ShardCellPath = "UI/Cells/HeroShardCell";
    // What the scheduler of local pushes records of an expansion.
    public const string ExpandPushText = "HeroCapacityExpand";

    public GameObject heroCellPrefab;
    public TableView heroTable;
    public GameObject shardCellPrefab;
    public TableView shardTable;
    public List<HeroItemData> heroes;
    public List<HeroShardItemData> shards;
    public List<NoticeData> newHeroNotices;

    protected override void FindScrollPanels()
    {
        if (heroTable != null)
        {
            heroTable.SetUp();
            heroScroll = heroTable.dragPanel;
        }
        if (shardTable != null)
        {
            shardTable.SetUp();
            shardScroll = shardTable.dragPanel;
        }
    }

    protected override void PrepareLists()
    {
        if (heroCellPrefab == null)
            heroCellPrefab = ResourceLoader.Instance.Load(HeroCellPath) as GameObject;
        if (shardCellPrefab == null)
            shardCellPrefab = ResourceLoader.Instance.Load(ShardCellPath) as GameObject;
        if (heroTable != null)
        {
            heroTable.cellForIndex = HeroCellAt;
            heroTable.numberOfCells = CountHeroes;
        }
        if (shardTable != null)
        {
            shardTable.cellForIndex = ShardCellAt;
            shardTable.numberOfCells = CountShards;
        }
    }

    public override void Hide()
    {
        NoticeManager.Instance.RemoveNotice(EnumNoticeUI.NewHero);
        base.Hide();
    }

    protected override void ShowHeroList(bool heroesShown)
    {
        HeroViews.Show(heroTable, heroesShown);
        HeroViews.Show(shardTable, !heroesShown);
    }

    public override void RebuildHeroList()
    {
        heroes = heroManager != null ? heroManager.LoadHeroes() : new List<HeroItemData>();
        newHeroNotices = NoticeManager.Instance.GetNotices(EnumNoticeUI.NewHero);
        if (heroTable != null)
            heroTable.Reposition();
    }

    public override void RebuildShardList()
    {
        shards = SortedShards();
        if (shardTable != null)
            shardTable.Reposition();
    }

    protected override void OnCapacityStored(int capacity)
    {
        LocalPushScheduler.Instance.Register(ExpandPushText);
    }

    // ---- The list views' providers.

    public int CountHeroes(TableView view)
    {
        return heroes != null ? heroes.Count : 0;
    }

    public int CountShards(TableView view)
    {
        return shards != null ? shards.Count : 0;
    }

    public IListItem HeroCellAt(TableView view, int index)
    {
        ListItemBase cell = view.TakeOrCreateCell(heroCellPrefab);
        if (cell == null || heroes == null || index < 0 || index >= heroes.Count)
            return cell;
        HeroItemData hero = heroes[index];
        HeroListCell row = cell as HeroListCell;
        if (row != null && newHeroNotices != null && newHeroNotices.Count > 0)
            row.SetHero(hero, IsNew(hero));
        else
            cell.SetData(hero);
        return cell;
    }

    public IListItem ShardCellAt(TableView view, int index)
    {
        ListItemBase cell = view.TakeOrCreateCell(shardCellPrefab);
        if (cell != null && shards != null && index >= 0 && index < shards.Count)
            cell.SetData(shards[index]);
        return cell;
    }

    private bool IsNew(HeroItemData hero)
    {
        foreach (NoticeData notice in newHeroNotices)
        {
            if (notice != null && notice.Id == hero.id)
                return true;
        }
        return false;
    }
}
