using NexilEngine;

// The battle-soul page of official event 1105001 (type 188): the page's
// texts, and a button that asks the challenge event's state, disabled while
// the event is not available and while its cooldown runs, whose time left
// it shows.
public class EventBattleSoulWindow : EventPageWindow
{
    public const EnumUIType WindowType = EnumUIType.Window188;
    public const int PageEvent = BossBattleSetup.FirstBossKind;
    public const int Page = 1106001;
    public const string DecorationPath = "UI/Events/BattleSoulDecoration";
    public const int DecorationLayer = 9;
    public static readonly Vector3 DecorationScale = new Vector3(90f, 90f, 80f);
    public static readonly Vector3 DecorationPosition = new Vector3(17.78f, -179f, 0f);
    public static readonly Vector3 DecorationModelPosition = new Vector3(20f, -163f, 0f);
    public const int NoTimer = -1;

    public UIButtonTint actionButton;
    public UITextWidget cooldownLabel;
    public UITextWidget pageTextLabel;
    public ChallengeEventManager battleSouls;
    public GameObject decoration;

    public override void Show()
    {
        if (actionButton != null)
            UIManager.Instance.AddButtonEvent(actionButton.gameObject, 0, OnActionClick, null, null);
        battleSouls = ManagerRegistry.Instance.GetManager<ChallengeEventManager>();
        base.Show();
        // The page names its event; without the page the texts stay empty.
        if (pageRecord != null)
        {
            eventRecord = ActivityWindows.Find<OfficialEventRecord>(pageRecord.EventId);
            ShowEventTexts();
            WindowText.SetText(pageTextLabel, pageRecord.ExtraText);
        }
        if (!Available && actionButton != null)
            actionButton.isEnabled = false;
    }

    // The event is available once its state came.
    private bool Available
    {
        get { return battleSouls != null && battleSouls.state != null; }
    }

    protected override void OnShowFinished()
    {
        if (decoration != null || ResourceLoader.Instance.Load(DecorationPath) == null)
            return;
        decoration = GameUtil.AddChild(DecorationLayer, gameObject, DecorationPath, DecorationScale, true);
        decoration.transform.localPosition = DecorationPosition;
        if (decoration.transform.childCount > 0)
            decoration.transform.GetChild(0).localPosition = DecorationModelPosition;
    }

    // A cooldown that ends while the page is open enables the button in
    // that frame and is let go.
    public override void OnUpdate(float deltaTime)
    {
        base.OnUpdate(deltaTime);
        if (battleSouls == null || battleSouls.timerId == NoTimer)
            return;
        long end = battleSouls.schedule != null ? battleSouls.schedule.time : 0L;
        if (TimeHelper.Instance.ServerTimeMs < end)
        {
            if (actionButton != null)
                actionButton.isEnabled = false;
            WindowText.SetText(cooldownLabel, CountDownManager.Instance.GetRemainingText(battleSouls.timerId));
            return;
        }
        if (actionButton != null)
            actionButton.isEnabled = true;
        battleSouls.timerId = NoTimer;
    }

    public void OnActionClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (CheckEvent() && battleSouls != null)
            battleSouls.RequestInfo(true);
    }
}
