using NexilEngine;

// The behaviour of the shared item-slot prefab that windows place wherever
// one item, reward or cost is shown: a framed icon, a name (with its grade
// when one is given), one of three count labels, a selection highlight and,
// for marked equipment, a mark. A tap tells the game which item was tapped,
// can select it in every slot showing the same item, and opens the item
// detail window. Main thread only.
public class ItemSlotView : MonoBehaviour
{
    public const string PrefabPath = "UI/Shared/ItemSlot";
    public const string ItemClicked = "ItemSlotClicked";
    public const string ItemSelected = "ItemSlotSelected";
    public const string TapLogText = "Item slot tapped: ";
    public const string GradeSeparator = " ";
    public const EnumUIType DetailWindow = EnumUIType.Window169;
    // A slot whose name holds one of these shows a reward that is no item
    // (experience, VIP points, a random draw): it has no detail to open.
    public static readonly string[] NoDetailTexts = { "EXP", "VIP", "???" };

    // Count labels: 0 none, 1 to 3 the first to the third; other values leave them.
    public const int NoCount = 0;
    public const int FirstCount = 1;
    public const int SecondCount = 2;
    public const int ThirdCount = 3;

    // Wired in the prefab; the mark may be missing.
    public UIWidget button;
    public UISpriteWidget frame;
    public UISpriteWidget icon;
    public UITextWidget nameLabel;
    public UITextWidget countLabelA;
    public UITextWidget countLabelB;
    public UITextWidget countLabelC;
    public UIWidget highlight;
    public UIWidget mark;

    // 0: none.
    public int itemId;
    public bool postSelection;
    public bool openDetail = true;
    private bool m_Clickable = true;
    // Made once, so that the removal names the very handler that was added.
    private NotificationHandler m_OnItemSelected;

    public bool Clickable
    {
        get { return m_Clickable; }
        set { m_Clickable = value; }
    }

    // A null count text shows as empty; the label that receives it is not
    // activated here (it shows when the prefab has it active).
    public void SetItem(int id, string frameSprite, string iconSprite, string countText, string name, int countLabel,
                        bool highlighted, bool postSelect, int grade, bool detail)
    {
        itemId = id;
        postSelection = postSelect;
        openDetail = detail;
        GameUtil.SetActive(highlight.gameObject, highlighted);
        AtlasHelper.SetSprite(icon, iconSprite);
        if (!string.IsNullOrEmpty(frameSprite))
            AtlasHelper.SetSprite(frame, frameSprite);
        string count = string.Empty + countText;
        switch (countLabel)
        {
            case NoCount:
                ShowCount(false, false, false);
                break;
            case FirstCount:
                ShowCount(true, false, false);
                countLabelA.text = count;
                break;
            case SecondCount:
                ShowCount(false, true, false);
                countLabelB.text = count;
                break;
            case ThirdCount:
                ShowCount(false, false, true);
                countLabelC.text = count;
                break;
        }
        string gradeText = grade >= 0 ? GameUtil.GetGradeString(grade) : string.Empty;
        nameLabel.text = gradeText.Length > 0 ? gradeText + GradeSeparator + name : name;
        if (id != 0 && mark != null)
            GameUtil.SetActive(mark.gameObject, IsMarked(id));
    }

    // Equipment whose record carries the mark flag.
    public static bool IsMarked(int id)
    {
        EquipPrototype record = PrototypeManager.Instance.GetPrototype<BasePrototype>(id) as EquipPrototype;
        return record != null && EquipRecordTraits.MarkFlag(record) != 0;
    }

    public void OnTap(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (!m_Clickable)
            return;
        NotificationCenter.Instance.PostNotification(ItemClicked, this, itemId, false);
        if (postSelection)
            NotificationCenter.Instance.PostNotification(ItemSelected, this, itemId, false);
        LogUtil.Log(TapLogText + WindowText.Number(itemId));
        if (openDetail && !NamesNoItem(nameLabel.text))
            UIManager.Instance.OpenWindow(false, DetailWindow, new object[] { itemId });
    }

    // Lights the highlight exactly when the selected item is this slot's.
    public void OnItemSelected(Notification notification)
    {
        if (notification == null)
            return;
        int selected;
        bool same = WindowText.TryInt(notification.Data, out selected) && selected == itemId && itemId != 0;
        GameUtil.SetActive(highlight.gameObject, same);
    }

    void Start()
    {
        m_OnItemSelected = OnItemSelected;
        UIManager.Instance.AddButtonEvent(button.gameObject, ButtonEvent.Click, OnTap, null, null);
        NotificationCenter.Instance.AddObserver(ItemSelected, m_OnItemSelected);
    }

    void OnDestroy()
    {
        if (m_OnItemSelected != null)
            NotificationCenter.Instance.RemoveObserver(ItemSelected, m_OnItemSelected);
    }

    private void ShowCount(bool a, bool b, bool c)
    {
        GameUtil.SetActive(countLabelA.gameObject, a);
        GameUtil.SetActive(countLabelB.gameObject, b);
        GameUtil.SetActive(countLabelC.gameObject, c);
    }

    private static bool NamesNoItem(string text)
    {
        if (string.IsNullOrEmpty(text))
            return false;
        foreach (string marker in NoDetailTexts)
        {
            if (text.IndexOf(marker, System.StringComparison.Ordinal) >= 0)
                return true;
        }
        return false;
    }
}
