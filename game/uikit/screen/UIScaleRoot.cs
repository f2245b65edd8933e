using System.Collections.Generic;
using NexilEngine;

// The top of a UI hierarchy. It scales its own transform by 2 / virtual
// height, so that under an orthographic camera of size 1 (two world units
// from the bottom of the screen to its top) one unit of the UI below it is
// one pixel of a screen virtualHeight pixels high, whatever the device's
// resolution. Every awake root is listed, so that one message can reach
// every UI hierarchy at once.
public class UIScaleRoot : MonoBehaviour
{
    public enum UIScaleMode
    {
        // The real screen height, clamped to clampMinHeight..clampMaxHeight.
        Clamped = 0,
        // Always fixedHeight.
        Fixed = 1,
        // The same as Fixed.
        Fixed2 = 2,
    }

    public const string SizerWarning =
        "A camera sizer below a UI root is disabled: the root scales the UI, and its camera keeps size 1";
    public const string NullArgumentError = "A message to every UI root needs an argument; nothing was sent";

    // Screens lower than this count as this high, so that no height divides
    // by zero.
    private const int kMinScreenHeight = 2;

    private static readonly List<UIScaleRoot> s_List = new List<UIScaleRoot>();

    private Transform m_CachedTransform;

    public UIScaleMode scaleMode = UIScaleMode.Fixed;
    // An older switch: found set at wake-up, it turns the mode to Clamped and
    // clears itself.
    public bool legacyAutoScale;
    public int fixedHeight = 720;
    public int clampMinHeight = 320;
    public int clampMaxHeight = 1536;

    // Every root that has woken and is not destroyed, in the order they woke.
    public static List<UIScaleRoot> list
    {
        get { return s_List; }
    }

    // The height of the virtual screen, in UI units.
    public int virtualHeight
    {
        get
        {
            int h = Mathf.Max(kMinScreenHeight, Screen.height);
            if (scaleMode != UIScaleMode.Clamped)
                return fixedHeight;
            if (h < clampMinHeight)
                return clampMinHeight;
            if (h > clampMaxHeight)
                return clampMaxHeight;
            return h;
        }
    }

    // The size of one real pixel, in UI units, on a screen of this height.
    public float GetPixelScale(int height)
    {
        float h = Mathf.Max(kMinScreenHeight, height);
        if (scaleMode != UIScaleMode.Clamped)
            return fixedHeight / h;
        if (h < clampMinHeight)
            return clampMinHeight / h;
        if (h > clampMaxHeight)
            return clampMaxHeight / h;
        return 1f;
    }

    public float pixelScale
    {
        get { return GetPixelScale(Screen.height); }
    }

    // The pixel scale of the root on the object or above it; 1 without one.
    public static float GetPixelScale(GameObject go)
    {
        UIScaleRoot root = UITools.FindUpward<UIScaleRoot>(go);
        return root != null ? root.pixelScale : 1f;
    }

    // The message to every object under every root, no receiver required.
    public static void SendToAll(string methodName)
    {
        Send(methodName, null);
    }

    public static void SendToAll(string methodName, object argument)
    {
        if (argument == null)
        {
            Debug.LogError(NullArgumentError);
            return;
        }
        Send(methodName, argument);
    }

    private static void Send(string methodName, object argument)
    {
        // Roots that wake during the broadcast wait for the next one; a root
        // destroyed at once by a receiver shortens the list under the loop.
        int count = s_List.Count;
        for (int i = 0; i < count && i < s_List.Count; ++i)
        {
            UIScaleRoot root = s_List[i];
            if (root != null)
                root.BroadcastMessage(methodName, argument, SendMessageOptions.DontRequireReceiver);
        }
    }

    protected virtual void Awake()
    {
        m_CachedTransform = transform;
        s_List.Add(this);
        if (legacyAutoScale)
        {
            scaleMode = UIScaleMode.Clamped;
            legacyAutoScale = false;
        }
    }

    protected virtual void OnDestroy()
    {
        s_List.Remove(this);
    }

    protected virtual void Start()
    {
        UIOrthoCameraSizer sizer = GetComponentInChildren<UIOrthoCameraSizer>();
        if (sizer == null)
        {
            Update();
            return;
        }
        // The root's scale replaces the sizer's pixel-sized camera; the first
        // frame's update applies it.
        Debug.LogWarning(SizerWarning, sizer);
        sizer.enabled = false;
        Camera sized = sizer.GetComponent<Camera>();
        if (sized != null)
            sized.orthographicSize = 1f;
    }

    protected virtual void Update()
    {
        if (m_CachedTransform == null)
            return;
        float a = virtualHeight;
        if (!(a > 0f))
            return;
        float s = 2f / a;
        // Written only on a change, so that a steady screen costs one
        // comparison a frame.
        Vector3 current = m_CachedTransform.localScale;
        if (Mathf.Abs(current.x - s) > float.Epsilon || Mathf.Abs(current.y - s) > float.Epsilon ||
            Mathf.Abs(current.z - s) > float.Epsilon)
            m_CachedTransform.localScale = new Vector3(s, s, s);
    }
}
