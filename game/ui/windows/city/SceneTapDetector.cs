using NexilEngine;

// Tells a tap on a building from a drag of the city, and feeds presses and
// drags to the city camera. A press on a building stays a tap until the
// pointer has moved more than sqrt(3) pixels; the release of a tap leaves the
// camera pressed until a later release. Input stops while a window is open.
public class SceneTapDetector : MonoBehaviour
{
    public const float TapSlopSquared = 3f;

    public Transform trans;
    public SceneBuilding picked;
    public DragCameraController dragCamera;
    public float dragFactor = 0.08f;
    public Vector3 lastPosition;
    public bool pickedDown;
    public bool inputEnabled = true;
    public bool mouseDown;
    public bool mouseUp;

    private readonly NotificationHandler m_OnWindowOpened;
    private readonly NotificationHandler m_OnWindowsClosed;

    public SceneTapDetector()
    {
        m_OnWindowOpened = OnWindowOpened;
        m_OnWindowsClosed = OnWindowsClosed;
    }

    void Start()
    {
        trans = transform;
        dragCamera = GetComponent<DragCameraController>();
    }

    // Closing every window at once (the city button) announces only that all
    // are closed: it ends the pause too.
    void OnEnable()
    {
        NotificationCenter.Instance.AddObserver(UIManager.WindowOpened, m_OnWindowOpened);
        NotificationCenter.Instance.AddObserver(UIManager.WindowsClosed, m_OnWindowsClosed);
        NotificationCenter.Instance.AddObserver(UIManager.AllWindowsClosed, m_OnWindowsClosed);
    }

    void OnDisable()
    {
        NotificationCenter.Instance.RemoveObserver(UIManager.WindowOpened, m_OnWindowOpened);
        NotificationCenter.Instance.RemoveObserver(UIManager.WindowsClosed, m_OnWindowsClosed);
        NotificationCenter.Instance.RemoveObserver(UIManager.AllWindowsClosed, m_OnWindowsClosed);
    }

    public void OnWindowOpened(Notification notification)
    {
        inputEnabled = false;
    }

    public void OnWindowsClosed(Notification notification)
    {
        inputEnabled = true;
    }

    void Update()
    {
        if (!inputEnabled)
            return;
        if (Input.GetMouseButtonDown(0))
        {
            mouseUp = false;
            mouseDown = true;
            lastPosition = Input.mousePosition;
            picked = ScenePick.Pick(lastPosition);
            pickedDown = picked != null;
            if (dragCamera != null)
                dragCamera.Press(true);
        }
        if (Input.GetMouseButtonUp(0))
        {
            if (pickedDown && picked != null)
            {
                pickedDown = false;
                return;
            }
            if (mouseDown && !mouseUp && !pickedDown && dragCamera != null)
                dragCamera.Press(false);
            mouseDown = false;
            mouseUp = true;
        }
        if (pickedDown && (Input.mousePosition - lastPosition).sqrMagnitude > TapSlopSquared)
            pickedDown = false;
    }

    void LateUpdate()
    {
        if (!inputEnabled || !mouseDown || mouseUp || pickedDown)
            return;
        Vector3 position = Input.mousePosition;
        if (dragCamera != null)
            dragCamera.Drag((Vector2)(position - lastPosition) * dragFactor);
        lastPosition = position;
    }
}
