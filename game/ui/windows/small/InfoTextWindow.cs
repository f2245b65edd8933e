using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// One titled text of the info table: its record number as text, title, body.
public class TextEntryData
{
    public string key;
    public string title;
    public string body;

    public TextEntryData(string key, string title, string body)
    {
        this.key = key;
        this.title = title;
        this.body = body;
    }
}

// Every record of the titled-text table (type 155) as a scrolling column of
// title and body entries. The entries are added one frame after opening and
// laid out once at the end of the next, so a long table never stalls the
// frame the window opens in.
public class InfoTextWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window155;
    public const int TableNumber = AnnouncementPrototype.TableNumber;
    public const string EntryPrefabPath = "UI/Cells/InfoTextEntry";
    public const float Aspect3x4Y = 52f;
    public const float Aspect2x3Y = 60f;

    public GameObject closeButton;
    public GameObject content;
    public GameObject entryPrefab;
    public List<TextEntryData> entries = new List<TextEntryData>();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        entryPrefab = ResourceLoader.Instance.Load(EntryPrefabPath) as GameObject;
        ButtonEvent.OnClick(closeButton, OnClose);
        entries = ReadEntries();
        if (content != null)
        {
            Transform column = content.transform;
            Vector3 position = column.localPosition;
            if (ScreenAdapter.IsAspect3x4())
                column.localPosition = new Vector3(position.x, Aspect3x4Y, position.z);
            else if (ScreenAdapter.IsAspect2x3())
                column.localPosition = new Vector3(position.x, Aspect2x3Y, position.z);
        }
        base.Show();
    }

    // The table's records in its own order; a missing title or body shows as
    // an empty text.
    public static List<TextEntryData> ReadEntries()
    {
        List<TextEntryData> read = new List<TextEntryData>();
        foreach (KeyValuePair<int, AnnouncementPrototype> record in
                 PrototypeManager.Instance.GetTable<AnnouncementPrototype>(TableNumber))
        {
            read.Add(new TextEntryData(record.Key.ToString(CultureInfo.InvariantCulture),
                                       record.Value.CaptionE ?? string.Empty, record.Value.CaptionF ?? string.Empty));
        }
        return read;
    }

    protected override void OnShowFinished()
    {
        if (content != null)
            StartCoroutine(FillEntries());
    }

    public override void Hide()
    {
        StopAllCoroutines();
        base.Hide();
    }

    public IEnumerator FillEntries()
    {
        yield return null;
        for (int i = 0; i < entries.Count; i++)
        {
            if (entryPrefab == null)
                break;
            GameObject entry = UITools.AddChild(content, entryPrefab);
            entry.name = i.ToString(CultureInfo.InvariantCulture);
            InfoTextEntryView view = entry.GetComponent<InfoTextEntryView>();
            if (view == null)
                continue;
            view.data = entries[i];
            view.Refresh();
        }
        yield return new WaitForEndOfFrame();
        UITableLayout layout = content.GetComponent<UITableLayout>();
        if (layout != null)
            layout.Arrange();
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }
}
