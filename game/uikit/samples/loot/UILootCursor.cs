using NexilEngine;

// The sample inventory's drag cursor: a sprite that follows the pointer and
// shows the icon of the item being carried, its own sprite otherwise.
public class UILootCursor : MonoBehaviour
{
    // Over every other widget.
    public const int CursorDepth = 100;

    public static UILootCursor activeCursor;

    // None: the first camera that draws the object's layer.
    public Camera uiCamera;

    private Transform m_Transform;
    private UISpriteWidget m_Sprite;
    private UIAtlas m_DefaultAtlas;
    private string m_DefaultSpriteName;

    protected void Awake()
    {
        activeCursor = this;
    }

    protected void OnDestroy()
    {
        if (activeCursor == this)
            activeCursor = null;
    }

    protected void Start()
    {
        m_Transform = transform;
        m_Sprite = GetComponentInChildren<UISpriteWidget>();
        if (m_Sprite != null)
        {
            m_DefaultAtlas = m_Sprite.atlas;
            m_DefaultSpriteName = m_Sprite.spriteName;
            m_Sprite.depth = CursorDepth;
        }
        if (uiCamera == null)
            uiCamera = UITools.FindLayerCamera(gameObject.layer);
    }

    // The cursor's own sprite again.
    public static void Clear()
    {
        if (activeCursor != null)
            Set(activeCursor.m_DefaultAtlas, activeCursor.m_DefaultSpriteName);
    }

    public static void Set(UIAtlas atlas, string spriteName)
    {
        UILootCursor cursor = activeCursor;
        if (cursor == null || cursor.m_Sprite == null)
            return;
        cursor.m_Sprite.atlas = atlas;
        cursor.m_Sprite.spriteName = spriteName;
        cursor.m_Sprite.SnapToPixels();
        cursor.Update();
    }

    protected void Update()
    {
        if (m_Sprite == null || m_Sprite.atlas == null)
            return;
        Vector3 p = Input.mousePosition;
        if (uiCamera != null)
        {
            p.x = Mathf.Clamp01(p.x / Screen.width);
            p.y = Mathf.Clamp01(p.y / Screen.height);
            m_Transform.position = uiCamera.ViewportToWorldPoint(p);
            if (uiCamera.orthographic)
                m_Transform.localPosition = UIMathUtil.HalfPixelAdjust(m_Transform.localPosition, m_Transform.localScale);
        }
        else
        {
            p.x -= Screen.width * 0.5f;
            p.y -= Screen.height * 0.5f;
            m_Transform.localPosition = UIMathUtil.HalfPixelAdjust(p);
        }
    }
}
