using NexilEngine;

// Keeps the player's choice across sessions in the player preferences: the
// option of the drop-down list on this object, the state of the toggle box
// on this object, or, on the parent of a group of toggle boxes, the name of
// the checked one. The choice is restored whenever the component is enabled;
// a list or a box is stored on every announced change, a group when the
// component is disabled. Main thread only.
public class UIPersistedChoice : MonoBehaviour
{
    // Before the object's name when no key is given; 12 characters.
    public const string KeyPrefix = "UIPersisted:";

    // Empty: KeyPrefix and the object's name, so that objects of one name
    // share a choice.
    public string prefKey;

    private UIDropdownList m_List;
    private UIToggleBox m_Toggle;

    public string EffectiveKey
    {
        get { return string.IsNullOrEmpty(prefKey) ? KeyPrefix + name : prefKey; }
    }

    public void StoreChoice(string s)
    {
        PlayerPrefs.SetString(EffectiveKey, s);
    }

    public void StoreState(bool on)
    {
        PlayerPrefs.SetInt(EffectiveKey, on ? 1 : 0);
    }

    private void Awake()
    {
        m_List = GetComponent<UIDropdownList>();
        m_Toggle = GetComponent<UIToggleBox>();
        if (m_List != null)
            m_List.selectionChanged += StoreChoice;
        if (m_Toggle != null)
            m_Toggle.stateChanged += StoreState;
    }

    private void OnDestroy()
    {
        if (m_List != null)
            m_List.selectionChanged -= StoreChoice;
        if (m_Toggle != null)
            m_Toggle.stateChanged -= StoreState;
    }

    private void OnEnable()
    {
        if (m_List != null)
        {
            string s = PlayerPrefs.GetString(EffectiveKey);
            if (!string.IsNullOrEmpty(s))
                m_List.selectedOption = s;
            return;
        }
        if (m_Toggle != null)
        {
            m_Toggle.isChecked = PlayerPrefs.GetInt(EffectiveKey, 1) != 0;
            return;
        }
        // A group: the box of the stored name is checked, the others not (as
        // far as their group lets them go).
        string checkedName = PlayerPrefs.GetString(EffectiveKey);
        UIToggleBox[] boxes = GetComponentsInChildren<UIToggleBox>(true);
        for (int i = 0; i < boxes.Length; ++i)
            boxes[i].isChecked = boxes[i].name == checkedName;
    }

    private void OnDisable()
    {
        if (m_List != null || m_Toggle != null)
            return;
        UIToggleBox[] boxes = GetComponentsInChildren<UIToggleBox>(true);
        for (int i = 0; i < boxes.Length; ++i)
        {
            if (boxes[i].isChecked)
            {
                StoreChoice(boxes[i].name);
                return;
            }
        }
    }
}
