using NexilEngine;

// The toolkit's check box and, with a group root, its radio button: a click
// flips the state, the check mark's object is active exactly while checked,
// and every applied change is announced (the static current, the callback,
// the message, then current cleared) and played on the toggle animation.
// Boxes with the same group root are exclusive; a group whose boxes may not
// all be off ignores the player's attempts to empty it once started. Before
// Start a state is only stored, and Start announces the first one.
public class UIToggleBox : MonoBehaviour
{
    public delegate void StateHandler(bool state);
    public delegate void ClickHandler(object sender, int argument);

    public const string DefaultMessage = "OnToggleState";

    // The box whose state is being announced; none otherwise.
    public static UIToggleBox current;

    public UIWidget checkMark;
    // The engine animation played forwards on check, backwards on uncheck.
    public Behaviour toggleAnimation;
    public Transform groupRoot;
    // None: the box's own object, from Start.
    public GameObject messageTarget;
    public string messageName = DefaultMessage;
    public StateHandler stateChanged;
    public ClickHandler clickCallback;
    private Transform m_Transform;
    public bool initiallyChecked = true;
    public bool allowNoneInGroup;
    // At Awake the parent becomes the group root when none is set.
    public bool groupFromParent;
    private bool m_Checked = true;
    private bool m_Started;

    // Boxed once: the state message carries them.
    private static readonly object s_True = true;
    private static readonly object s_False = false;
    // The boxes under a group root: the first count entries of boxes, found
    // while the engine's structure count stood at version. Until that count
    // moves the same search would find the same boxes in the same order (it
    // includes inactive objects, which activation changes do not touch), so
    // it is not run again. A new search fills the same array, rewriting only
    // the entries that differ; entries past the count are always null.
    private sealed class GroupSearch
    {
        private Transform m_Root;
        private long m_Version;
        public UIToggleBox[] boxes;
        public int count;

        public void Find(Transform root)
        {
            long version = GameObject.structureChangeCount;
            if (version == m_Version && ReferenceEquals(root, m_Root))
                return;
            count = root.gameObject.GetComponentsInChildrenNonAlloc<UIToggleBox>(true, ref boxes);
            m_Root = root;
            m_Version = version;
        }
    }

    // The last group search, kept for the next one.
    private static GroupSearch s_GroupSearch;

    public bool isChecked
    {
        get { return m_Checked; }
        set
        {
            if (groupRoot != null && !value && !allowNoneInGroup && m_Started)
                return;
            Set(value);
        }
    }

    protected void Awake()
    {
        m_Transform = transform;
        ShowCheckMark(m_Checked);
        if (groupFromParent)
        {
            groupFromParent = false;
            if (groupRoot == null)
                groupRoot = m_Transform.parent;
        }
    }

    protected void Start()
    {
        if (messageTarget == null)
            messageTarget = gameObject;
        m_Checked = !initiallyChecked;
        m_Started = true;
        Set(initiallyChecked);
    }

    protected void OnClick()
    {
        if (!enabled)
            return;
        isChecked = !m_Checked;
        if (clickCallback != null)
            clickCallback(null, 0);
    }

    // Applies the state; boxes of the same group that are unchecked by it
    // announce their change first.
    public void Set(bool state)
    {
        if (!m_Started)
        {
            m_Checked = state;
            initiallyChecked = state;
            ShowCheckMark(state);
            return;
        }
        if (state == m_Checked)
            return;
        if (groupRoot != null && state)
        {
            // The search is taken while its boxes announce, so a group
            // checked from an announcement searches into its own.
            GroupSearch search = s_GroupSearch ?? new GroupSearch();
            s_GroupSearch = null;
            search.Find(groupRoot);
            UIToggleBox[] boxes = search.boxes;
            for (int i = 0; i < search.count; ++i)
            {
                UIToggleBox box = boxes[i];
                // Both sides are live objects here (the root was just tested,
                // and a deletion would have outdated the search), so identity
                // is the engine's equality without its calls.
                if (ReferenceEquals(box, this) || !ReferenceEquals(box.groupRoot, groupRoot))
                    continue;
                // Set(false) on a started box that is off changes nothing; most
                // of a group is, and the call is most of the loop.
                if (box.m_Started && !box.m_Checked)
                    continue;
                box.Set(false);
            }
            s_GroupSearch = search;
        }
        m_Checked = state;
        ShowCheckMark(state);
        current = this;
        if (stateChanged != null)
            stateChanged(state);
        if (messageTarget != null && !string.IsNullOrEmpty(messageName))
            messageTarget.SendMessage(messageName, state ? s_True : s_False, SendMessageOptions.DontRequireReceiver);
        current = null;
        if (toggleAnimation != null)
            ActiveAnimation.Launch(toggleAnimation, state ? ActiveAnimation.PlayDirection.Forward : ActiveAnimation.PlayDirection.Reverse);
    }

    private void ShowCheckMark(bool state)
    {
        if (checkMark != null)
            checkMark.gameObject.SetActive(state);
    }
}
