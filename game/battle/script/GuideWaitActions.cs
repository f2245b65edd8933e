using System.Xml;

// Opens window 1 alone, closing the others, and then stays: only stopping
// its group ends it.
public class OpenWindowExclusiveAction : ScriptAction
{
    public const int WindowType = 1;

    protected override void OnStart()
    {
        UIManager.Instance.OpenWindow(true, (EnumUIType)WindowType, new object[0]);
        base.OnStart();
    }

    public override void Update(float deltaTime)
    {
    }
}

// What a guide step's event wait listens for.
public enum EnumGameEventKind
{
    WindowOpened = 1,
    WindowsLoaded = 2,
    WindowsClosed = 3,
    GuideEvent = 4,
}

// Waits for one game event: a window of the expected type opened, loaded or
// closed, or the expected guide event. Window events count only once the
// guide is at the expected value (or the guide manager is ready). It never
// counts its delay down; only its event ends it.
public class WaitGameEventAction : ScriptAction
{
    public const string EventAttribute = "Event";
    public const string ValueAttribute = "Value";
    public const string GuideValueAttribute = "GuideValue";
    public const string ReportAttribute = "Report";

    public FeatureManager420 manager;
    public EnumGameEventKind eventKind;
    public int expectedValue;
    public int expectedGuideValue;
    public bool matched;
    public bool reportProgress;

    private readonly NotificationHandler m_OnGuideValue;
    private readonly NotificationHandler m_OnWindows;
    private readonly NotificationHandler m_OnGuideEvent;

    public WaitGameEventAction()
    {
        manager = ManagerRegistry.Instance.GetManager<FeatureManager420>();
        m_OnGuideValue = OnGuideValue;
        m_OnWindows = OnWindows;
        m_OnGuideEvent = OnGuideEvent;
        NotificationCenter.Instance.AddObserver(WaitNotificationAction.WaitNotification, m_OnGuideValue);
    }

    public override void Init(XmlElement element)
    {
        eventKind = (EnumGameEventKind)ScriptXml.Int(element, EventAttribute, (int)eventKind);
        expectedValue = ScriptXml.Int(element, ValueAttribute, expectedValue);
        expectedGuideValue = ScriptXml.Int(element, GuideValueAttribute, expectedGuideValue);
        reportProgress = ScriptXml.YesNo(element, ReportAttribute, reportProgress);
        if (expectedGuideValue == 0)
            matched = true;
        base.Init(element);
    }

    private void OnGuideValue(Notification notification)
    {
        IGameHost main = GameHost.Current;
        if (main != null && main.Guide.guideValue == expectedGuideValue)
            matched = true;
    }

    private static string WindowNotification(EnumGameEventKind kind)
    {
        switch (kind)
        {
        case EnumGameEventKind.WindowOpened:
            return UIManager.WindowOpened;
        case EnumGameEventKind.WindowsLoaded:
            return UIManager.WindowsLoaded;
        case EnumGameEventKind.WindowsClosed:
            return UIManager.WindowsClosed;
        default:
            return null;
        }
    }

    protected override void OnStart()
    {
        string windows = WindowNotification(eventKind);
        if (windows != null)
            NotificationCenter.Instance.AddObserver(windows, m_OnWindows);
        else if (eventKind == EnumGameEventKind.GuideEvent)
            NotificationCenter.Instance.AddObserver(GuideNotice.Name, m_OnGuideEvent);
        if (reportProgress && manager != null)
            manager.ReportGuideProgress();
        if (eventKind == EnumGameEventKind.WindowOpened &&
            UIManager.Instance.openTypes.Contains((EnumUIType)expectedValue))
            Complete();
    }

    public override void Update(float deltaTime)
    {
    }

    private bool Listening
    {
        get { return matched || (manager != null && manager.guideReady); }
    }

    private void OnWindows(Notification notification)
    {
        if (Listening && notification != null && ScriptXml.ListHolds(notification.Data, expectedValue))
            Complete();
    }

    private void OnGuideEvent(Notification notification)
    {
        object data = notification != null ? notification.Data : null;
        if (Listening && data != null && (data is int || data is System.Enum) && System.Convert.ToInt32(data) == expectedValue)
            Complete();
    }

    private void Complete()
    {
        Unregister();
        Finish();
    }

    // Every handler goes, whichever was subscribed.
    public override void Unregister()
    {
        NotificationCenter center = NotificationCenter.Instance;
        center.RemoveObserver(WaitNotificationAction.WaitNotification, m_OnGuideValue);
        center.RemoveObserver(UIManager.WindowOpened, m_OnWindows);
        center.RemoveObserver(UIManager.WindowsLoaded, m_OnWindows);
        center.RemoveObserver(UIManager.WindowsClosed, m_OnWindows);
        center.RemoveObserver(GuideNotice.Name, m_OnGuideEvent);
        base.Unregister();
    }

    protected override void OnStop()
    {
        Unregister();
        base.OnStop();
    }
}
