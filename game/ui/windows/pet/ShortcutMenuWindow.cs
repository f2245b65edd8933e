using System.Collections.Generic;
using NexilEngine;

// The shortcut menu (type 62): a column of six buttons, each opening a
// window of its own in place of the open ones, and a Close that leaves the
// menu for the screen under it.
public class ShortcutMenuWindow : BaseWindow
{
    public const EnumUIType WindowType = PetWindows.ShortcutMenu;
    public const float FirstButtonY = 163.72f;
    public const float ButtonStep = 85f;

    // The entries in their order: the window each opens, and its label.
    public static readonly KeyValuePair<int, string>[] Entries =
    {
        new KeyValuePair<int, string>(58, "Rankings"),
        new KeyValuePair<int, string>(64, "Battle souls"),
        new KeyValuePair<int, string>((int)PetWindows.PetWindow, "Pets"),
        new KeyValuePair<int, string>(95, "Friends"),
        new KeyValuePair<int, string>(103, "Mail"),
        new KeyValuePair<int, string>(108, "Achievements"),
    };

    public Component buttonParent;
    public GameObject buttonPrefab;
    public GameObject closeButton;
    public Dictionary<int, string> entries;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        entries = new Dictionary<int, string>();
        buttonPrefab = ResourceLoader.Instance.Load(PetWindows.ShortcutButtonPath) as GameObject;
        ButtonEvent.OnClick(closeButton, OnClose);
        base.Show();
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    protected override void OnShowFinished()
    {
        Build();
    }

    // A second build keeps the entries and adds a second column of buttons
    // at the same places.
    public void Build()
    {
        foreach (KeyValuePair<int, string> entry in Entries)
            if (!entries.ContainsKey(entry.Key))
                entries.Add(entry.Key, entry.Value);
        if (buttonPrefab == null || buttonParent == null)
            return;
        int k = 0;
        foreach (KeyValuePair<int, string> entry in entries)
        {
            GameObject made = UITools.AddChild(buttonParent.gameObject, buttonPrefab);
            ShortcutButton button = made.GetComponent<ShortcutButton>();
            if (button != null)
                button.Set(entry.Key, entry.Value);
            made.transform.localPosition = new Vector3(0f, FirstButtonY - ButtonStep * k, 0f);
            k++;
        }
    }
}
