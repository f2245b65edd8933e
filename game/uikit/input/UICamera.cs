using System.Collections.Generic;
using NexilEngine;

// The UI input component on each camera that draws user interface. Every
// frame the first active UI camera reads the touches (and, where enabled,
// the mouse, the keys and a controller), finds the object under each pointer
// by a ray cast into the UI colliders, and sends it the press, click, drag,
// drop, select, hover, key and text messages by name (no receiver
// required). Objects take part only through colliders on layers the camera
// draws and its event mask allows. All state but the settings is shared by
// every UI camera. Main thread only.
public partial class UICamera : MonoBehaviour
{
    public enum UIClickMode
    {
        // No click when released.
        Never = 0,
        // A click when released.
        Always = 1,
        // A click only while the movement stays within the click distance.
        IfNotMoved = 2,
    }

    // The event messages, each the name of its handler.
    public const string PressMessage = "OnPress";
    public const string SelectMessage = "OnSelect";
    public const string HoverMessage = "OnHover";
    public const string ClickMessage = "OnClick";
    public const string DoubleClickMessage = "OnDoubleClick";
    public const string DragMessage = "OnDrag";
    public const string DropMessage = "OnDrop";
    public const string InputMessage = "OnInput";
    public const string ScrollMessage = "OnScroll";
    public const string KeyMessage = "OnKey";
    public const string TooltipMessage = "OnTooltip";

    // Stands in the typed text for the Delete key: the backspace character,
    // which text fields take as "remove the last character".
    public const string DeleteKeyText = "\b";

    // Seconds between two clicks that make a double click.
    public const float DoubleClickTime = 0.35f;
    // Seconds between two steps of a held controller stick.
    public const float AxisRepeatDelay = 0.25f;
    public const float AxisThreshold = 0.75f;

    // The engine's platform codes that choose the inputs at wake-up.
    private const int kPlatformEditorA = 0;
    private const int kPlatformEditorB = 7;
    private const int kPlatformDevice = 8;
    private const int kPlatformControllerA = 9;
    private const int kPlatformControllerB = 10;
    private const int kPlatformTouchA = 11;
    private const int kPlatformTouchB = 21;
    private const int kPlatformTouchC = 22;

    // Every UI camera, highest camera depth first after each start.
    public static readonly List<UICamera> uiCameras = new List<UICamera>();
    // Objects highlighted now (hovered or keyboard-selected).
    public static readonly List<UIHighlightEntry> highlightEntries = new List<UIHighlightEntry>();
    // Left, right and middle button.
    public static readonly MouseOrTouch[] mouseButtons = { new MouseOrTouch(), new MouseOrTouch(), new MouseOrTouch() };
    // The keyboard and controller pointer.
    public static readonly MouseOrTouch controllerPointer = new MouseOrTouch();
    // One record per finger down, by finger id.
    public static readonly Dictionary<int, MouseOrTouch> touchPointers = new Dictionary<int, MouseOrTouch>();

    // The UI camera whose processing runs (its Update, a selection change).
    public static UICamera processingCamera;
    // The camera of the last ray cast, or the one that was current when the
    // active pointer went down.
    public static Camera eventCamera;
    // The active pointer: a finger id (1 without multi-touch), -1 to -3 the
    // mouse buttons, -100 the keyboard or controller.
    public static int pointerId = -1;
    public static MouseOrTouch activePointer;
    public static Vector2 lastPointerPosition;
    public static RaycastHit lastHit;
    public static GameObject objectUnderPointer;
    public static GameObject hoverObject;
    // Counts as hit when the ray hits nothing.
    public static GameObject fallbackReceiver;
    // Receives a copy of every message sent to another object.
    public static GameObject eventObserver;
    // The selected object carries a text input field.
    public static bool textInputFocused;
    // True while a drag message or a press transfer is sent.
    public static bool sendingDrag;
    public static bool tooltipsEnabled = true;
    // Called once per frame after the pointers.
    public static System.Action customInputHook;
    // Real time before which controller axes give no new step.
    public static float axisRepeatTime;

    private static GameObject s_SelectedObject;

    private static readonly System.Comparison<UICamera> s_DeepestFirst = CompareDepth;
    // Boxed once: messages carry them every frame.
    private static readonly object s_True = true;
    private static readonly object s_False = false;

    public string scrollAxis = "Mouse ScrollWheel";
    public string verticalAxis = "Vertical";
    public string horizontalAxis = "Horizontal";
    // The object whose tooltip is shown or pending.
    public GameObject tooltipTarget;
    public bool mouseInput = true;
    public bool touchInput = true;
    // Every finger separately; otherwise only the first, always as pointer 1.
    public bool multiTouch = true;
    public bool keyboardInput = true;
    public bool controllerInput = true;
    // A press stays with the pressed object while the pointer moves off it.
    public bool pressStaysOnObject = true;
    // Layers whose colliders receive events; -1 takes the camera's culling mask at wake-up.
    public int eventLayerMask = -1;
    // Casts through every collider on the ray and skips hits that their panel clips away.
    public bool honourPanelClipping = true;
    // Seconds of hovering before the tooltip message.
    public float tooltipDelay = 1f;
    // Moving the mouse within the hovered object keeps its tooltip.
    public bool keepTooltipOnMove = true;
    // Pixels of movement that start a drag, and after which a drag no
    // longer ends in a click.
    public float mouseDragDistance = 4f;
    public float mouseClickDistance = 10f;
    public float touchDragDistance = 40f;
    public float touchClickDistance = 40f;
    // The ray length; 0 or less: the camera's far minus near clip distance.
    public float raycastRange = -1f;
    // A key code of None disables that key.
    public KeyCode submitKey = KeyCode.Return;
    public KeyCode submitKeyAlt = KeyCode.JoystickButton0;
    public KeyCode cancelKey = KeyCode.Escape;
    public KeyCode cancelKeyAlt = KeyCode.JoystickButton1;
    // Real time at which the pending tooltip shows; 0: none pending.
    public float tooltipDueTime;
    // The mouse is processed even with only touch input (the editor platforms).
    public bool processMouseWithTouch;

    private Camera m_CachedCamera;
    // The own game object, asked for every frame.
    private GameObject m_GameObject;

    // The camera on the same object, fetched on first use.
    public Camera cachedCamera
    {
        get
        {
            if (m_CachedCamera == null)
                m_CachedCamera = GetComponent<Camera>();
            return m_CachedCamera;
        }
    }

    // Enabled, on an active object.
    private bool isActiveAndEnabled
    {
        get { return enabled && UITools.IsActiveInHierarchy(m_GameObject); }
    }

    // This camera handles the frame's events: it is the first active one.
    public bool handlesEvents
    {
        get { return firstActiveCamera == this; }
    }

    // The first enabled UI camera on an active object, or none.
    public static UICamera firstActiveCamera
    {
        get
        {
            for (int i = 0; i < uiCameras.Count; ++i)
            {
                UICamera ui = uiCameras[i];
                if (ui != null && ui.isActiveAndEnabled)
                    return ui;
            }
            return null;
        }
    }

    public static Camera firstActiveEventCamera
    {
        get
        {
            UICamera ui = firstActiveCamera;
            return ui != null ? ui.cachedCamera : null;
        }
    }

    // The object with keyboard focus: the last one clicked, or the one set
    // here. A change sends the select messages (and moves the keyboard's
    // highlight) through the UI camera of each object's layer.
    public static GameObject selectedObject
    {
        get { return s_SelectedObject; }
        set
        {
            if (s_SelectedObject == value)
                return;
            GameObject old = s_SelectedObject;
            if (old != null)
            {
                UICamera ui = FindCameraForLayer(old.layer);
                if (ui != null)
                {
                    processingCamera = ui;
                    eventCamera = ui.cachedCamera;
                    Notify(old, SelectMessage, s_False);
                    if (ui.keyboardInput || ui.controllerInput)
                        Highlight(old, false);
                    processingCamera = null;
                }
            }
            s_SelectedObject = value;
            if (value != null)
            {
                UICamera ui = FindCameraForLayer(value.layer);
                if (ui != null)
                {
                    processingCamera = ui;
                    eventCamera = ui.cachedCamera;
                    if (ui.keyboardInput || ui.controllerInput)
                        Highlight(value, true);
                    Notify(value, SelectMessage, s_True);
                    processingCamera = null;
                }
            }
        }
    }

    // The first UI camera with a camera whose culling mask holds the layer.
    public static UICamera FindCameraForLayer(int layer)
    {
        int mask = 1 << (layer & 31);
        for (int i = 0; i < uiCameras.Count; ++i)
        {
            UICamera ui = uiCameras[i];
            Camera camera = ui.cachedCamera;
            if (camera != null && (camera.cullingMask & mask) != 0)
                return ui;
        }
        return null;
    }

    // Sends the message to the object and a copy to the event observer when
    // that is another object; nothing at all to a missing object.
    public static void Notify(GameObject go, string message, object argument)
    {
        if (go == null)
            return;
        go.SendMessage(message, argument, SendMessageOptions.DontRequireReceiver);
        GameObject observer = eventObserver;
        if (observer != null && observer != go)
            observer.SendMessage(message, argument, SendMessageOptions.DontRequireReceiver);
    }

    private static object Boxed(bool value)
    {
        return value ? s_True : s_False;
    }

    private static float realTime
    {
        get { return Time.realtimeSinceStartup; }
    }

    private static int CompareDepth(UICamera a, UICamera b)
    {
        Camera ca = a.cachedCamera;
        Camera cb = b.cachedCamera;
        float da = ca != null ? ca.depth : 0f;
        float db = cb != null ? cb.depth : 0f;
        return db.CompareTo(da);
    }

    void Awake()
    {
        m_GameObject = gameObject;
        uiCameras.Add(this);
        Camera camera = cachedCamera;
        if (camera != null)
            camera.eventMask = 0;
        ChooseInputs((int)Application.platform);
        Vector2 mouse = Input.mousePosition;
        mouseButtons[0].position = mouse;
        lastPointerPosition = mouse;
        if (eventLayerMask == -1 && camera != null)
            eventLayerMask = camera.cullingMask;
    }

    // Touch devices take touches only, consoles their controller only, and
    // the editors the mouse even when only touches are asked for.
    private void ChooseInputs(int platform)
    {
        if (platform == kPlatformDevice || platform == kPlatformTouchA || platform == kPlatformTouchB ||
            platform == kPlatformTouchC)
        {
            mouseInput = false;
            touchInput = true;
            if (platform == kPlatformDevice)
            {
                keyboardInput = false;
                controllerInput = false;
            }
        }
        else if (platform == kPlatformControllerA || platform == kPlatformControllerB)
        {
            mouseInput = false;
            touchInput = false;
            keyboardInput = false;
            controllerInput = true;
        }
        else if (platform == kPlatformEditorA || platform == kPlatformEditorB)
        {
            processMouseWithTouch = true;
        }
    }

    // Equal depths keep no particular order.
    void Start()
    {
        uiCameras.Sort(s_DeepestFirst);
    }

    void OnDestroy()
    {
        uiCameras.Remove(this);
    }

    void OnApplicationQuit()
    {
        highlightEntries.Clear();
    }
}
