using NexilEngine;

// One player the arena lets the player challenge. Its own countdown to the
// settlement reads the window's each second; the player's own entry shows
// its marker instead of the challenge button.
public class ArenaChallengeCell : MonoBehaviour
{
    public const int BadgeGrade = 5;
    public const int CountdownCaption = 100077;
    public const int SettlementCaption = 100078;

    public UISpriteWidget[] unitIcons = new UISpriteWidget[ArenaCardUnits.Shown];
    public UISpriteWidget[] unitFrames = new UISpriteWidget[ArenaCardUnits.Shown];
    public UITextWidget nameLabel;
    public UITextWidget numberLabel;
    public UITextWidget rankLabel;
    public UITextWidget firstCounterLabel;
    public UITextWidget secondCounterLabel;
    public UITextWidget secondTextLabel;
    public GameObject challengeControls;
    public GameObject challengeButton;
    public GameObject ownEntryMarker;
    public GameObject luckyMarker;
    public GameObject badge;
    public UITextWidget countdownCaption;
    public UITextWidget countdownLabel;
    public ArenaWindow window;
    public RankingItemData entry;
    public long remaining;

    public void SetData(ArenaWindow owner, RankingItemData shown, bool lucky)
    {
        window = owner;
        entry = shown;
        if (shown == null)
            return;
        WindowText.SetText(nameLabel, shown.name);
        WindowText.SetText(numberLabel, WindowText.Number(shown.valueC));
        WindowText.SetText(rankLabel, WindowText.Number(shown.rank));
        WindowText.SetText(firstCounterLabel, WindowText.Number(shown.valueA));
        WindowText.SetText(secondCounterLabel, WindowText.Number(shown.valueB));
        WindowText.SetText(secondTextLabel, shown.extraText);
        GameUtil.SetActive(luckyMarker, lucky);
        ArenaCardUnits.Show(unitIcons, unitFrames, shown.team);
        GameUtil.SetActive(badge, shown.valueD >= BadgeGrade);
        bool own = owner != null && owner.rankingManager != null && shown.rank == owner.rankingManager.ownRank;
        GameUtil.SetActive(challengeControls, !own);
        GameUtil.SetActive(ownEntryMarker, own);
        CancelInvoke("CountdownTick");
        InvokeRepeating("CountdownTick", 0f, 1f);
    }

    public void CountdownTick()
    {
        if (window == null)
            return;
        if (window.settlementOpen == 0)
        {
            remaining = window.SecondsLeft;
            GameUtil.SetActive(countdownLabel != null ? countdownLabel.gameObject : null, true);
            WindowText.SetText(countdownCaption, WindowText.Text(CountdownCaption));
            WindowText.SetText(countdownLabel, TimeHelper.Instance.FormatCountdown(remaining));
        }
        else
        {
            WindowText.SetText(countdownCaption, WindowText.Text(SettlementCaption));
            GameUtil.SetActive(countdownLabel != null ? countdownLabel.gameObject : null, false);
        }
    }

    void OnDestroy()
    {
        CancelInvoke("CountdownTick");
    }
}
