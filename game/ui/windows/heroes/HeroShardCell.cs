using NexilEngine;

// A row of the hero list's shards tab: the hero the shard summons, how many
// shards the player holds against how many summon it, and three buttons: a
// preview of the hero, the summon (shown once there are enough), and where
// the shard drops.
public class HeroShardCell : ListItemBase
{
    public const string CountFormat = "{0}";

    public UISpriteWidget iconSprite;
    public UISpriteWidget frameSprite;
    public UITextWidget nameLabel;
    public UISpriteWidget[] starSprites;
    public UITextWidget ownedLabel;
    public UITextWidget neededLabel;
    public GameObject notEnoughMark;
    public GameObject previewButton;
    public GameObject summonButton;
    public GameObject sourcesButton;

    private HeroShardItemData m_Shard;

    public HeroShardItemData Shard
    {
        get { return m_Shard; }
    }

    protected virtual void Awake()
    {
        UIManager ui = UIManager.Instance;
        if (previewButton != null)
            ui.AddButtonEvent(previewButton, ButtonEvent.Click, OnPreviewClicked, null, null);
        if (summonButton != null)
            ui.AddButtonEvent(summonButton, ButtonEvent.Click, OnSummonClicked, null, null);
        if (sourcesButton != null)
            ui.AddButtonEvent(sourcesButton, ButtonEvent.Click, OnSourcesClicked, null, null);
    }

    public override void SetData(object data)
    {
        base.SetData(data);
        m_Shard = data as HeroShardItemData;
        if (m_Shard == null || m_Shard.hero == null)
            return;
        HeroPrototype hero = m_Shard.hero;
        nameLabel.text = HeroViews.GradeName(hero, false);
        AtlasHelper.SetSprite(iconSprite, hero.Icon);
        if (m_Shard.config != null)
            AtlasHelper.SetSprite(frameSprite, m_Shard.config.SecondIcon);
        int stars = HeroRecordTraits.StarCount(hero);
        for (int i = stars; starSprites != null && i < starSprites.Length; i++)
            HeroViews.Show(starSprites[i], false);
        int owned = m_Shard.count;
        int needed = m_Shard.SummonAmount;
        ownedLabel.text = WindowText.Format(CountFormat, owned);
        neededLabel.text = WindowText.Format(CountFormat, needed);
        GameUtil.SetActive(summonButton, owned >= needed);
        GameUtil.SetActive(notEnoughMark, owned < needed);
        string tag = WindowText.Number(hero.Id);
        Tag(previewButton, tag);
        Tag(summonButton, tag);
        Tag(sourcesButton, tag);
    }

    private static void Tag(GameObject button, string tag)
    {
        if (button != null)
            UIManager.Instance.SetButtonTag(tag, button);
    }

    // A hero the player may not own yet, as the detail window previews it.
    public void OnPreviewClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (m_Shard == null || m_Shard.hero == null)
            return;
        UIManager.Instance.OpenWindow(true, Window860.WindowType, null);
        Window860 detail = UIManager.Instance.GetWindow<Window860>(Window860.WindowType);
        if (detail != null)
            detail.Open(HeroItemData.CreateFromPrototype(m_Shard.hero.Id), (int)HeroListWindowBase.WindowType,
                        Window860.PreviewMode, 0);
    }

    public void OnSummonClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        HeroListWindowBase list = UIManager.Instance.GetWindow<HeroListWindowBase>(HeroListWindowBase.WindowType);
        if (m_Shard != null && list != null)
            list.SendShardSummon(m_Shard.shardId);
    }

    public void OnSourcesClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (m_Shard == null)
            return;
        UIManager.Instance.OpenWindow(true, ShardSourceWindow.WindowType, null);
        ShardSourceWindow sources = UIManager.Instance.GetWindow<ShardSourceWindow>(ShardSourceWindow.WindowType);
        if (sources != null)
            sources.ShowHeroShard(m_Shard, (int)HeroListWindowBase.WindowType);
    }
}
