using NexilEngine;

// One player of the arena's ranking; its button shows that player's line-up.
public class ArenaRankCell : MonoBehaviour
{
    public UITextWidget rankLabel;
    public UITextWidget numberLabel;
    public UITextWidget nameLabel;
    public GameObject lineupButton;
    public UISpriteWidget[] unitIcons = new UISpriteWidget[ArenaCardUnits.Shown];
    public UISpriteWidget[] unitFrames = new UISpriteWidget[ArenaCardUnits.Shown];
    public GameObject badge;
    public string playerKey;
    public string playerName;
    public int number;

    void Start()
    {
        ButtonEvent.OnClick(lineupButton, OnLineup);
    }

    public void SetData(RankingItemData entry)
    {
        if (entry == null)
            return;
        WindowText.SetText(rankLabel, WindowText.Number(entry.rank));
        WindowText.SetText(numberLabel, WindowText.Number(entry.valueC));
        WindowText.SetText(nameLabel, entry.name);
        ArenaCardUnits.Show(unitIcons, unitFrames, entry.team);
        GameUtil.SetActive(badge, entry.valueD >= ArenaChallengeCell.BadgeGrade);
        playerKey = entry.playerKey;
        playerName = entry.name;
        number = entry.valueC;
    }

    public void OnLineup(ButtonScript sender, object value, object arg1, object arg2)
    {
        RankingManager ranking = ManagerRegistry.Instance.GetManager<RankingManager>();
        if (ranking != null)
            ranking.RequestOpponent(playerKey);
        FeatureManager519 lineup = ManagerRegistry.Instance.GetManager<FeatureManager519>();
        if (lineup != null)
            lineup.NameText = playerName;
    }
}
