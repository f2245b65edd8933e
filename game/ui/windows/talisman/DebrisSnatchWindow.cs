using System.Collections;
using System.Collections.Generic;
using NexilEngine;

// The players holding a missing debris piece (type 72), one row each, with
// the player's snatch energy. A row's snatch buttons fight that player after
// the checks below; its quick button runs the quick snatch, whose result is
// window 174. The fights' result windows lead back here.
public class DebrisSnatchWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window72;
    public const EnumUIType QuickResultWindow = EnumUIType.Window174;
    public const string RowPrefabPath = "UI/Talisman/SnatchTargetRow";
    public const float RowSpacing = 92f;
    public const int SlidingRows = 4;
    public const float SlideOffsetX = 300f;
    public const float FirstSlideDelay = 0.1f;
    public const float SlideDelayStep = 0.1f;
    public const float SlideDuration = 0.5f;
    public const string EnergySeparator = "/";
    // Server hours 0 to 9 allow no snatch of another player.
    public const int LastClosedHour = 9;
    public const int ClosedText = 30210;
    public const int EffectRunningText = 1000751;
    public const int RefusedText = 20114;
    public const int SnatchSound = 1031377;
    public const int QuickLevel = 18;

    public GameObject busyOverlay;
    public Component listRoot;
    public GameObject backButton;
    public GameObject refreshButton;
    public UITextWidget energyLabel;
    public UITextWidget coinsLabel;
    public UITextWidget premiumLabel;
    public UITextWidget fightValueLabel;
    public GameObject rowPrefab;
    public TreasureDebrisPrototype piece;
    public int pieceId;
    public List<SnatchTargetRow> rows = new List<SnatchTargetRow>();

    private FeatureManager503 m_Snatch;
    private bool m_SetUp;
    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        m_Snatch = ManagerRegistry.Instance.GetManager<FeatureManager503>();
        rowPrefab = ResourceLoader.Instance.Load(RowPrefabPath) as GameObject;
        ButtonEvent.OnClick(backButton, OnBackClick);
        ButtonEvent.OnClick(refreshButton, OnRefreshClick);
        m_Observers.Add(FeatureManager503.OpponentsRequest, OnTargetList);
        m_Observers.Add(FeatureManager503.ContestRequest, OnSnatchResponse);
        m_Observers.Add(FeatureManager503.TutorialContestRequest, OnSnatchResponse);
        m_Observers.Add(FeatureManager503.QuickSnatchRequest, OnQuickResponse);
        m_Observers.Add(PlayerAttributeStore.ChangedNotification, RefreshEnergy);
        m_Observers.Add(FeatureManager503.SelectionRequest, OnSnatchListResponse);
        base.Show();
    }

    public override void Hide()
    {
        m_SetUp = false;
        m_Observers.RemoveAll();
        base.Hide();
    }

    // [debris id].
    public override void SetShown(object data)
    {
        int id;
        pieceId = OpenData.TryInt(data, 0, out id) ? id : 0;
        piece = PrototypeManager.Instance.GetPrototype<BasePrototype>(pieceId) as TreasureDebrisPrototype;
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        m_SetUp = true;
        StartCoroutine(BuildRows());
    }

    public IEnumerator BuildRows()
    {
        WindowText.SetText(coinsLabel, SnatchFights.AttributeText(PlayerAttributeStore.Coins));
        WindowText.SetText(premiumLabel, SnatchFights.AttributeText(PlayerAttributeStore.Premium));
        WindowText.SetText(fightValueLabel, SnatchFights.AttributeText(PlayerAttributeStore.FightValue));
        yield return null;
        RefreshEnergy(null);
        ClearRows();
        if (listRoot == null || rowPrefab == null || m_Snatch == null)
            yield break;
        float y0 = ListEdge.GetEdgeOffset(listRoot.GetComponent<UIWidgetPanel>(), listRoot.GetComponent<UIDragScrollPanel>(),
                                          rowPrefab);
        List<FragmentOpponentInfo> targets = new List<FragmentOpponentInfo>(m_Snatch.opponents.Values);
        for (int i = 0; i < targets.Count; i++)
        {
            GameObject made = UITools.AddChild(listRoot.gameObject, rowPrefab);
            SnatchTargetRow row = made != null ? made.GetComponent<SnatchTargetRow>() : null;
            if (row == null)
                continue;
            Vector3 home = new Vector3(0f, y0 - RowSpacing * i, 0f);
            made.transform.localPosition = home;
            if (i < SlidingRows)
            {
                made.transform.localPosition = new Vector3(SlideOffsetX, home.y, 0f);
                Tweener.MoveTo(made, Tweener.MakeArgs(Tweener.Key.Position, home, Tweener.Key.Local, true,
                                                      Tweener.Key.Delay, FirstSlideDelay + SlideDelayStep * i,
                                                      Tweener.Key.Duration, SlideDuration));
            }
            rows.Add(row);
        }
        yield return null;
        for (int i = 0; i < rows.Count; i++)
        {
            SnatchTargetRow row = rows[i];
            row.SetData(targets[i]);
            UIManager ui = UIManager.Instance;
            foreach (GameObject button in new[] { row.snatchButton, row.secondSnatchButton })
                if (button != null)
                    ui.AddButtonEvent(button, ButtonEvent.Click, OnSnatchClick, targets[i], null);
            if (row.quickButton != null)
                ui.AddButtonEvent(row.quickButton, ButtonEvent.Click, OnQuickClick, targets[i], null);
        }
    }

    private void ClearRows()
    {
        foreach (SnatchTargetRow row in rows)
            if (row != null)
                Object.DestroyImmediate(row.gameObject);
        rows.Clear();
    }

    public void RefreshEnergy(Notification notification)
    {
        WindowText.SetText(energyLabel, SnatchFights.AttributeText(PlayerAttributeStore.SecondStamina) + EnergySeparator +
                                        SnatchFights.AttributeText(PlayerAttributeStore.SecondStaminaCap));
    }

    public void OnBackClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.OpenWindow(true, SnatchFights.ComposeWindow, new object[0]);
    }

    public void OnRefreshClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (m_Snatch != null)
            m_Snatch.RequestTargets(pieceId);
    }

    // A fresh list for the open window: the others close and the rows are
    // built again. The list that opened the window is its first already.
    public void OnTargetList(Notification answer)
    {
        if (m_Snatch == null || !m_SetUp)
            return;
        m_Snatch.ReadOpponents(answer != null ? answer.Data as Dictionary<string, object> : null);
        UIManager ui = UIManager.Instance;
        List<EnumUIType> others = new List<EnumUIType>(ui.openTypes);
        others.Remove(WindowType);
        ui.CloseWindows(others.ToArray());
        StartCoroutine(BuildRows());
    }

    // Marked targets are fought at once; others only by day, after the
    // running effect's confirmation and the server's consent.
    public void OnSnatchClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        FragmentOpponentInfo target = arg1 as FragmentOpponentInfo;
        if (target == null || m_Snatch == null || !SnatchFights.HasEnergy())
            return;
        if (FeatureManager503.IsMarked(target))
        {
            Select(target);
            m_Snatch.RequestSnatch(pieceId, false);
            return;
        }
        if (TimeHelper.Instance.ToServerDateTime(TimeHelper.Instance.ServerTimeMs).Hour <= LastClosedHour)
        {
            UIManager.Instance.ShowTip(WindowText.Text(ClosedText));
            return;
        }
        Select(target);
        PlayerEffectManager effects = ManagerRegistry.Instance.GetManager<PlayerEffectManager>();
        if (effects != null && effects.timerId != -1)
        {
            UIManager.Instance.ShowConfirmBox(WindowText.Text(EffectRunningText), OnEffectConfirmed, null);
            return;
        }
        m_Snatch.RequestSnatchList(pieceId, false);
    }

    public void OnEffectConfirmed(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (m_Snatch != null)
            m_Snatch.RequestSnatchList(pieceId, false);
    }

    private void Select(FragmentOpponentInfo target)
    {
        m_Snatch.SetSelection(pieceId, target.key, target.name, target.value);
    }

    public void OnQuickClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (m_Snatch == null || !SnatchFights.HasEnergy() || !LevelGate.Require(QuickLevel))
            return;
        m_Snatch.RequestQuickSnatch(pieceId);
    }

    // The manager has read the answer already.
    public void OnQuickResponse(Notification answer)
    {
        UIManager.Instance.OpenWindow(false, QuickResultWindow, new object[] { pieceId });
    }

    // The card window's own asks are answered there.
    public void OnSnatchListResponse(Notification answer)
    {
        if (FeatureManager503.EchoedFlag(answer) || m_Snatch == null)
            return;
        if (FeatureManager503.SnatchListAccepted(answer))
            m_Snatch.RequestSnatch(pieceId, false);
        else
            UIManager.Instance.ShowMessageBox(WindowText.Text(RefusedText), OnRefreshClick);
    }

    // The card window's retries are answered there. The face-off leads on
    // to the fight's result.
    public void OnSnatchResponse(Notification answer)
    {
        if (FeatureManager503.EchoedFlag(answer))
            return;
        if (FrameworkHooks.PlaySound != null)
            FrameworkHooks.PlaySound(SnatchSound);
        SnatchFights.ReadSnatchAnswer(answer);
        GameUtil.SetActive(busyOverlay, true);
        SnatchFights.OpenFaceOff();
    }
}
