using System.Collections.Generic;
using NexilEngine;

// Turns taps on the city's buildings into scene events (8 on the press, 9 on
// the release, with the building's id) and switches the city camera off
// behind full-screen windows. SceneTouchEnabled is the one switch for taps on
// the city: off while a window or a message box is up, or the hub's menu is
// open.
public class SceneTouchController : MonoBehaviour
{
    public const int BuildingGateKey = 1;
    public const EnumSceneNotifyType PressEvent = EnumSceneNotifyType.BuildingPressed;
    public const EnumSceneNotifyType ReleaseEvent = EnumSceneNotifyType.BuildingReleased;

    // The windows the city stays drawn behind, in the order they are looked for.
    public static readonly EnumUIType[] SeeThroughWindows =
    {
        (EnumUIType)112, (EnumUIType)109, (EnumUIType)113, (EnumUIType)155, (EnumUIType)143,
        (EnumUIType)163, (EnumUIType)116, (EnumUIType)77, (EnumUIType)201, (EnumUIType)203,
    };

    // The push-message events a tap on the first four buildings counts.
    public static readonly string[] BuildingEvents =
    {
        "TapBuilding0", "TapBuilding1", "TapBuilding2", "TapBuilding3",
    };

    public static bool SceneTouchEnabled = true;

    public SceneBuilding picked;
    public HiddenLevelManager windowGate;
    public Vector3 downPosition;
    public bool pressedOnBuilding;
    public bool unusedFlag;
    public bool gateBlocked;

    private readonly NotificationHandler m_OnWindowOpened;
    private readonly NotificationHandler m_OnAllClosed;
    private readonly NotificationHandler m_OnMessageBoxShown;
    private readonly NotificationHandler m_OnMessageBoxClosed;

    public SceneTouchController()
    {
        m_OnWindowOpened = OnWindowOpened;
        m_OnAllClosed = OnAllClosed;
        m_OnMessageBoxShown = OnMessageBoxShown;
        m_OnMessageBoxClosed = OnMessageBoxClosed;
    }

    void Start()
    {
        windowGate = ManagerRegistry.Instance.GetManager<HiddenLevelManager>();
        NotificationCenter center = NotificationCenter.Instance;
        center.AddObserver(UIManager.WindowOpened, m_OnWindowOpened);
        center.AddObserver(UIManager.AllWindowsClosed, m_OnAllClosed);
        center.AddObserver(UIManager.MessageBoxShown, m_OnMessageBoxShown);
        center.AddObserver(UIManager.MessageBoxClosed, m_OnMessageBoxClosed);
    }

    void OnDestroy()
    {
        NotificationCenter center = NotificationCenter.Instance;
        center.RemoveObserver(UIManager.WindowOpened, m_OnWindowOpened);
        center.RemoveObserver(UIManager.AllWindowsClosed, m_OnAllClosed);
        center.RemoveObserver(UIManager.MessageBoxShown, m_OnMessageBoxShown);
        center.RemoveObserver(UIManager.MessageBoxClosed, m_OnMessageBoxClosed);
    }

    // The window manager announces its list of open window types.
    public void OnWindowOpened(Notification notification)
    {
        SceneTouchEnabled = false;
        List<EnumUIType> open = notification != null ? notification.Data as List<EnumUIType> : null;
        if (open != null)
        {
            foreach (EnumUIType type in SeeThroughWindows)
            {
                if (open.Contains(type))
                {
                    CameraManager.Instance.ResetCamera();
                    return;
                }
            }
        }
        // Nothing of the city shows behind the window: no need to draw it.
        CameraManager.Instance.SetNearClipPlane(0f);
        CameraManager.Instance.SetFarClipPlane(0f);
    }

    public void OnAllClosed(Notification notification)
    {
        SceneTouchEnabled = true;
        CameraManager.Instance.ResetCamera();
    }

    public void OnMessageBoxShown(Notification notification)
    {
        SceneTouchEnabled = false;
    }

    public void OnMessageBoxClosed(Notification notification)
    {
        List<EnumUIType> open = notification != null ? notification.Data as List<EnumUIType> : null;
        if (open != null && open.Count == 0)
            SceneTouchEnabled = true;
    }

    void Update()
    {
        if (!SceneTouchEnabled)
            return;
        if (Input.GetMouseButtonDown(0) && UICamera.hoverObject == null && UIManager.Instance.CanClick())
        {
            downPosition = Input.mousePosition;
            picked = ScenePick.Pick(downPosition);
            pressedOnBuilding = picked != null;
            if (picked != null)
            {
                gateBlocked = HiddenLevelManager.BuildingGate(windowGate, BuildingGateKey);
                NotifyScene(PressEvent, picked.buildingId);
                int id = picked.buildingId;
                if (id >= 0 && id < BuildingEvents.Length)
                    LocalPushScheduler.Instance.Register(BuildingEvents[id]);
            }
        }
        if (Input.GetMouseButtonUp(0) && pressedOnBuilding && picked != null && !gateBlocked)
        {
            pressedOnBuilding = false;
            NotifyScene(ReleaseEvent, picked.buildingId);
        }
    }

    private static void NotifyScene(EnumSceneNotifyType kind, int buildingId)
    {
        IGameHost main = GameHost.Current;
        BaseScene scene = (object)main != null ? main.SceneObject : null;
        if (scene != null)
            scene.Notify(kind, buildingId);
    }
}
