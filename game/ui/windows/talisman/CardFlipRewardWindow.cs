using System.Collections.Generic;
using NexilEngine;

// The result of a won snatch fight (type 75): the fight's gains and three
// face-down cards. The player turns one over to see the reward drawn; the two
// others then show what they would have given, and the buttons lead back to
// the fight's source, into the next fight or, once the snatched piece is in
// hand, to the talisman compose window.
public class CardFlipRewardWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window75;
    public const int Cards = 3;
    public const float CardTurnSpeed = 300f;
    public const int IdleEffect = 10944;
    public const int PickEffect = 109414;
    public const int ShownSound = 103191;
    public const int HiddenSound = 103185;
    public const int GuideValue = 8;
    public const string GuideNotification = "UINotification";
    // What the count of the player's hero shards is called beside it.
    public const int ShardCountCaptionText = 231001;

    public UITextWidget nameLabel;
    public UITextWidget gainTitleLabel;
    public GameObject wonGroup;
    public UITextWidget pieceNameLabel;
    public GameObject talismanObject;
    public GameObject lostGroup;
    public GameObject retryButton;
    public GameObject backButton;
    public GameObject shareButton;
    public GameObject nextButton;
    public FlipCard[] cards = new FlipCard[Cards];
    public UITextWidget coinsLabel;
    public UITextWidget experienceLabel;
    public UITextWidget fightValueLabel;
    public UITextWidget shardCountLabel;

    public List<DrawInfoItemData> otherRewards = new List<DrawInfoItemData>();
    public int source;
    public int pieceId;
    public int chosenCard = -1;
    public bool wonPiece;
    public bool pieceDrawn;
    public int idleEffect = -1;
    public int pickEffect = -1;

    private FeatureManager503 m_Snatch;
    private RankingManager m_Results;
    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        otherRewards = new List<DrawInfoItemData>();
        m_Snatch = ManagerRegistry.Instance.GetManager<FeatureManager503>();
        m_Results = ManagerRegistry.Instance.GetManager<RankingManager>();
        for (int i = 0; i < cards.Length; i++)
            if (cards[i] != null)
            {
                cards[i].speed = CardTurnSpeed;
                UIManager.Instance.AddButtonEvent(cards[i].tapTarget ?? cards[i].gameObject, ButtonEvent.Click,
                                                  OnCardClick, i, null);
            }
        ButtonEvent.OnClick(backButton, OnBackClick);
        ButtonEvent.OnClick(shareButton, OnShareClick);
        ButtonEvent.OnClick(nextButton, OnNextClick);
        m_Observers.Add(ItemSlotView.ItemSelected, OnChosenCardShown);
        m_Observers.Add(FeatureManager503.SelectionRequest, OnSnatchListResponse);
        m_Observers.Add(FeatureManager503.ContestRequest, OnSnatchResponse);
        m_Observers.Add(FeatureManager503.TutorialContestRequest, OnSnatchResponse);
        foreach (GameObject button in new[] { retryButton, backButton, shareButton, nextButton })
            Enable(button, false);
        if (ServerConfig.Instance.IsPlatformFive())
            GameUtil.SetActive(shareButton, false);
        idleEffect = EffectManager.Instance.PlayEffect(IdleEffect, null);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    public override void SetHidden()
    {
        EffectManager.Instance.StopEffect(idleEffect);
        EffectManager.Instance.StopEffect(pickEffect);
        base.SetHidden();
    }

    // [source, piece id]: the piece only for the debris snatch.
    public override void SetShown(object data)
    {
        source = SnatchFights.ReadSource(data);
        int id;
        if (source == SnatchFights.SnatchSource && OpenData.TryInt(data, 1, out id))
            pieceId = id;
        base.SetShown(data);
    }

    protected override void OnAfterShow()
    {
        if (FrameworkHooks.PlaySound != null)
            FrameworkHooks.PlaySound(ShownSound);
    }

    protected override void OnAfterHide()
    {
        if (FrameworkHooks.PlaySound != null)
            FrameworkHooks.PlaySound(HiddenSound);
    }

    protected override void OnShowFinished()
    {
        Refresh();
    }

    public void Refresh()
    {
        WindowText.SetText(fightValueLabel, SnatchFights.AttributeText(PlayerAttributeStore.FightValue));
        WindowText.SetText(shardCountLabel, WindowText.Number(GameUtil.CountShardEntries()));
        WindowText.SetText(nameLabel, SnatchFights.AttributeText(PlayerAttributeStore.PlayerName));
        if (source == SnatchFights.TalismanSource)
        {
            SnatchFights.ShowRankedTitle(m_Results, gainTitleLabel);
            SnatchFights.ShowGains(m_Results != null ? m_Results.rewardGoods : null, coinsLabel, experienceLabel, true);
            GameUtil.SetActive(wonGroup, true);
            GameUtil.SetActive(lostGroup, false);
            if (wonGroup != null)
                for (int i = 0; i < wonGroup.transform.childCount; i++)
                    wonGroup.transform.GetChild(i).gameObject.SetActive(false);
            GameUtil.SetActive(talismanObject, true);
            return;
        }
        if (source != SnatchFights.SnatchSource)
            return;
        SnatchFights.ShowEntry(m_Snatch, gainTitleLabel);
        List<GoodsBean> gains = m_Snatch != null ? m_Snatch.contestGoods : null;
        SnatchFights.ShowGains(gains, coinsLabel, experienceLabel, true);
        if (gains != null)
            foreach (GoodsBean gain in gains)
                if (gain.configId == pieceId && pieceId != 0)
                {
                    wonPiece = true;
                    BasePrototype piece = PrototypeManager.Instance.GetPrototype<BasePrototype>(pieceId);
                    WindowText.SetText(pieceNameLabel, piece != null ? WindowText.GradeName(piece.Grade, piece.Name)
                                                                     : WindowText.Number(pieceId));
                }
        GameUtil.SetActive(wonGroup, wonPiece);
        GameUtil.SetActive(lostGroup, !wonPiece);
        if (wonPiece)
            return;
        DrawInfoItemData drawn = FirstChosen(Draws());
        if (drawn != null)
            pieceDrawn = drawn.itemId == pieceId;
        ButtonEvent.OnClick(retryButton, OnRetryClick);
    }

    private List<DrawInfoItemData> Draws()
    {
        List<DrawInfoItemData> draws = source == SnatchFights.TalismanSource
            ? (m_Results != null ? m_Results.rewardDraws : null)
            : (m_Snatch != null ? m_Snatch.contestDraws : null);
        return draws ?? new List<DrawInfoItemData>();
    }

    private static DrawInfoItemData FirstChosen(List<DrawInfoItemData> draws)
    {
        foreach (DrawInfoItemData draw in draws)
            if (draw != null && draw.flag)
                return draw;
        return null;
    }

    // One pick: the last flagged record is the one drawn, the unflagged ones
    // show on the other cards in their order.
    public void OnCardClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        int index;
        if (!WindowText.TryInt(arg1, out index) || index < 0 || index >= cards.Length || chosenCard != -1)
            return;
        DrawInfoItemData drawn = null;
        foreach (DrawInfoItemData draw in Draws())
        {
            if (draw == null)
                continue;
            if (draw.flag)
                drawn = draw;
            else
                otherRewards.Add(draw);
        }
        chosenCard = index;
        FlipCard card = cards[index];
        if (card == null)
            return;
        card.SetData(true, drawn);
        Vector3 at = card.transform.position;
        pickEffect = EffectManager.Instance.PlayEffectWithOffset(PickEffect, null, at.x, at.y, at.z);
    }

    // Only the chosen card posts this; the others turn when it is face up.
    public void OnChosenCardShown(Notification notification)
    {
        if (chosenCard < 0 || notification == null || notification.Sender != (object)cards[chosenCard])
            return;
        Enable(retryButton, !pieceDrawn);
        Enable(backButton, true);
        Enable(shareButton, true);
        Enable(nextButton, true);
        int next = 0;
        for (int i = 0; i < cards.Length; i++)
            if (i != chosenCard && next < otherRewards.Count && cards[i] != null)
                cards[i].SetData(false, otherRewards[next++]);
        new Notification(GuideNotification, this, GuideValue).Send(false);
    }

    public void OnBackClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        ReturnToSource();
    }

    public void ReturnToSource()
    {
        SnatchFights.ReturnTo(source, pieceId, wonPiece || pieceDrawn);
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    public void OnNextClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        SnatchFights.NextFight(m_Snatch, source, wonPiece, pieceDrawn, pieceId);
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    // A marked target is fought again at once; another is asked for first.
    public void OnRetryClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!SnatchFights.HasEnergy() || m_Snatch == null)
            return;
        if (FeatureManager503.IsMarked(m_Snatch.GetSelectedOpponent()))
            m_Snatch.RequestSnatch(pieceId, true);
        else
            m_Snatch.RequestSnatchList(pieceId, true);
    }

    public void OnShareClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        PlatformDevice.Instance.ShowPlatformTip();
    }

    // Only the answer to this window's own ask: the snatch window asks too.
    public void OnSnatchListResponse(Notification notification)
    {
        if (!FeatureManager503.EchoedFlag(notification) || m_Snatch == null)
            return;
        if (FeatureManager503.SnatchListAccepted(notification))
            m_Snatch.RequestSnatch(pieceId, true);
        else
            ReturnToSource();
    }

    // The answer to this window's own retry: the face-off, which shows the
    // new result when it is done, in place of this window. An answer that
    // failed leads back to the source.
    public void OnSnatchResponse(Notification notification)
    {
        if (!FeatureManager503.EchoedFlag(notification))
            return;
        if (!SnatchFights.ReadSnatchAnswer(notification))
        {
            ReturnToSource();
            return;
        }
        SnatchFights.OpenFaceOff();
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    private static void Enable(GameObject button, bool enabled)
    {
        UIButtonTint tint = button != null ? button.GetComponent<UIButtonTint>() : null;
        if (tint != null)
            tint.isEnabled = enabled;
    }
}
