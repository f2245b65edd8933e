using System.Collections.Generic;
using NexilEngine;

// A row of the hero list's heroes tab: the hero's level in digit sprites,
// its stars, grade-coloured name, icon and frame, whether it stands in the
// lineup and whether it is new; its buttons open the hero's detail, its
// level-up and its advance.
public class HeroListCell : ListItemBase
{
    public UISpriteWidget iconSprite;
    public UISpriteWidget frameSprite;
    public UITextWidget nameLabel;
    public UISpriteWidget[] levelDigits;
    public UISpriteWidget[] starSprites;
    public GameObject teamMark;
    public GameObject newMark;
    public GameObject detailButton;
    public GameObject trainButton;
    public GameObject advanceButton;

    private HeroItemData m_Hero;
    private FeatureManager517 m_Team;

    public HeroItemData Hero
    {
        get { return m_Hero; }
    }

    protected virtual void Awake()
    {
        UIManager ui = UIManager.Instance;
        if (detailButton != null)
            ui.AddButtonEvent(detailButton, ButtonEvent.Click, OnDetailClicked, null, null);
        if (trainButton != null)
            ui.AddButtonEvent(trainButton, ButtonEvent.Click, OnTrainClicked, null, null);
        if (advanceButton != null)
            ui.AddButtonEvent(advanceButton, ButtonEvent.Click, OnAdvanceClicked, null, null);
    }

    // The hero alone: a row reused for another hero loses the new mark.
    public override void SetData(object data)
    {
        SetHero(data as HeroItemData, false);
    }

    public void SetHero(HeroItemData hero, bool isNew)
    {
        base.SetData(hero);
        m_Hero = hero;
        GameUtil.SetActive(newMark, isNew);
        if (hero == null || hero.prototype == null)
            return;
        bool lead = HeroViews.IsLead(hero);
        HeroViews.ShowDigits(levelDigits, lead ? LevelGate.PlayerLevel() : hero.level);
        HeroViews.ShowStars(starSprites, HeroRecordTraits.StarCount(hero.prototype));
        GameUtil.SetActive(teamMark, InTeam(hero.id));
        nameLabel.text = HeroViews.GradeName(hero);
        AtlasHelper.SetSprite(iconSprite, hero.prototype.Icon);
        AtlasHelper.SetSprite(frameSprite, hero.prototype.SecondIcon);
    }

    private bool InTeam(long heroId)
    {
        if (m_Team == null)
            m_Team = ManagerRegistry.Instance.GetManager<FeatureManager518>();
        List<long> roster = m_Team != null ? m_Team.GetRoster() : null;
        return roster != null && roster.Contains(heroId);
    }

    public void OnDetailClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (m_Hero == null)
            return;
        UIManager.Instance.OpenWindow(true, Window860.WindowType, null);
        Window860 detail = UIManager.Instance.GetWindow<Window860>(Window860.WindowType);
        if (detail != null)
            detail.Open(m_Hero, (int)HeroListWindowBase.WindowType, Window860.OwnedMode, 0);
    }

    public void OnTrainClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (m_Hero != null)
            UIManager.Instance.OpenWindow(true, HeroLevelUpWindow.WindowType,
                                          new object[] { HeroListWindowBase.WindowType, m_Hero, true });
    }

    public void OnAdvanceClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (m_Hero == null)
            return;
        UIManager.Instance.OpenWindow(true, HeroAdvanceWindow.WindowType, null);
        HeroAdvanceWindow advance = UIManager.Instance.GetWindow<HeroAdvanceWindow>(HeroAdvanceWindow.WindowType);
        if (advance != null)
            advance.SetHero(m_Hero, (int)HeroListWindowBase.WindowType);
    }
}
