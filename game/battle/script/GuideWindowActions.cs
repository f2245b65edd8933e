using System.Collections.Generic;
using System.Globalization;
using System.Xml;

// Opens the dialogue window (113) with two numbers and three texts once the
// guide manager is ready, and finishes when window 113 closes. It listens
// from its construction on, until it finishes or is stopped.
public class GuideDialogueAction : ScriptAction
{
    public const string FirstNumberAttribute = "First";
    public const string SecondNumberAttribute = "Second";
    public const string Text1Attribute = "Text1";
    public const string Text2Attribute = "Text2";
    public const string Text3Attribute = "Text3";

    public string text1;
    public string text2;
    public string text3;
    public FeatureManager420 manager;
    public int secondNumber;
    public int firstNumber;
    public bool deferred;

    private readonly NotificationHandler m_OnClosed;

    public GuideDialogueAction()
    {
        manager = ManagerRegistry.Instance.GetManager<FeatureManager420>();
        m_OnClosed = OnClosed;
        NotificationCenter.Instance.AddObserver(UIManager.WindowClosed, m_OnClosed);
        NotificationCenter.Instance.AddObserver(UIManager.WindowsClosed, m_OnClosed);
    }

    public override void Init(XmlElement element)
    {
        firstNumber = ScriptXml.Int(element, FirstNumberAttribute, 0);
        secondNumber = ScriptXml.Int(element, SecondNumberAttribute, 0);
        text1 = ScriptXml.Text(element, Text1Attribute, null);
        text2 = ScriptXml.Text(element, Text2Attribute, null);
        text3 = ScriptXml.Text(element, Text3Attribute, null);
        base.Init(element);
    }

    protected override void OnStart()
    {
        if (manager != null && manager.guideReady)
        {
            deferred = false;
            GuideWindows.Close(GuideWindows.PopupWindow);
            UIManager.Instance.OpenWindow(false, (EnumUIType)GuideWindows.DialogueWindow,
                                          new object[] { firstNumber, secondNumber, text1, text2, text3 });
            return;
        }
        deferred = true;
        base.OnStart();
    }

    public override void Update(float deltaTime)
    {
        if (deferred)
            OnStart();
    }

    private void OnClosed(Notification notification)
    {
        if (notification != null && State != EnumActionState.Finished &&
            ScriptXml.ListHolds(notification.Data, GuideWindows.DialogueWindow))
        {
            Unregister();
            Finish();
        }
    }

    public override void Unregister()
    {
        StopListening();
        base.Unregister();
    }

    // A stopped dialogue no longer finishes when a later dialogue closes.
    protected override void OnStop()
    {
        StopListening();
        base.OnStop();
    }

    private void StopListening()
    {
        NotificationCenter.Instance.RemoveObserver(UIManager.WindowClosed, m_OnClosed);
        NotificationCenter.Instance.RemoveObserver(UIManager.WindowsClosed, m_OnClosed);
    }
}

// Opens a window with a list of texts as its data, or hands the list to it
// when it is open already, and finishes at once. With window type 0 it
// waits for a loaded-windows list that names its type, which never comes.
public class OpenWindowAction : ScriptAction
{
    public const string WindowTypeAttribute = "Window";
    public const string ValuesAttribute = "Values";

    public List<string> windowValues;
    public FeatureManager420 manager;
    public bool started;
    public int windowType;

    private readonly NotificationHandler m_OnList;

    public OpenWindowAction()
    {
        manager = ManagerRegistry.Instance.GetManager<FeatureManager420>();
        m_OnList = OnList;
        NotificationCenter.Instance.AddObserver(UIManager.WindowsLoaded, m_OnList);
    }

    // The base attributes are not read: no delay, no wait.
    public override void Init(XmlElement element)
    {
        windowType = ScriptXml.Int(element, WindowTypeAttribute, 0);
        windowValues = ScriptXml.Texts(element, ValuesAttribute, ',');
    }

    protected override void OnStart()
    {
        started = true;
        if (windowType == 0)
            return;
        if (manager != null)
            manager.secondSwitch = true;
        object[] values = windowValues.ToArray();
        NexilEngine.GameObject open = UIManager.Instance.GetWindowObject((EnumUIType)windowType);
        BaseWindow window = open != null ? open.GetComponent<BaseWindow>() : null;
        if (window != null)
            window.OnReceive(values);
        else if (!GuideWindows.IsOpen(windowType))
            UIManager.Instance.OpenWindow(true, (EnumUIType)windowType, values);
        CompleteOpen();
    }

    private void OnList(Notification notification)
    {
        if (started && notification != null && ScriptXml.ListHolds(notification.Data, windowType))
            CompleteOpen();
    }

    private void CompleteOpen()
    {
        NotificationCenter.Instance.RemoveObserver(UIManager.WindowsLoaded, m_OnList);
        Unregister();
        Finish();
    }

    public override void Update(float deltaTime)
    {
    }

    protected override void OnStop()
    {
        NotificationCenter.Instance.RemoveObserver(UIManager.WindowsLoaded, m_OnList);
        base.OnStop();
    }
}

// Opens a window with a list of texts as its data, beside the others; never finishes.
public class OpenWindowWithTextsAction : ScriptAction
{
    public List<string> windowValues;
    public int windowType;

    public override void Init(XmlElement element)
    {
        windowType = ScriptXml.Int(element, OpenWindowAction.WindowTypeAttribute, 0);
        windowValues = ScriptXml.Texts(element, OpenWindowAction.ValuesAttribute, ',');
    }

    protected override void OnStart()
    {
        if (windowType != 0)
            UIManager.Instance.OpenWindow(false, (EnumUIType)windowType, windowValues.ToArray());
    }

    public override void Update(float deltaTime)
    {
    }
}

// Hides the game object of an open window; never finishes.
public class HideWindowAction : ScriptAction
{
    public int windowType;

    public override void Init(XmlElement element)
    {
        windowType = ScriptXml.Int(element, OpenWindowAction.WindowTypeAttribute, 0);
    }

    protected override void OnStart()
    {
        if (windowType == 0)
            return;
        NexilEngine.GameObject window = UIManager.Instance.GetWindowObject((EnumUIType)windowType);
        if (window != null)
            window.SetActive(false);
    }

    public override void Update(float deltaTime)
    {
    }
}

// Starts the guide steps of an id in the action's scene, then waits its delay.
public class StartSceneTutorialAction : ScriptAction
{
    public const string TutorialIdAttribute = "Tutorial";

    public int tutorialId;

    public override void Init(XmlElement element)
    {
        base.Init(element);
        tutorialId = ScriptXml.Int(element, TutorialIdAttribute, 0);
    }

    protected override void OnStart()
    {
        if (tutorialId != 0)
            GuideSteps.Start(tutorialId, scene as BattleScene, null, new object[0], 0);
        if (scene != null)
            scene.StepTutorial(0f);
        base.OnStart();
    }
}
