using NexilEngine;

// The player's own squad (type 9): the formation's heroes as models in a
// carousel beside their detail panel (the first part of its prefab), the
// position tabs and the formation button (the second part). The window sets
// up the carousel's state, adds the two parts and moves the second out of
// view while the formation is rearranged; the behaviours of the parts do the
// rest. Opened with null or [] (the first position), [true] (the last page
// at once), [false] (where the carousel was left) or [false, "n"] (position n).
public class SquadWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window9;
    public const string CarouselPartPath = "UI/Squad/SquadCarouselPart";
    public const string TabsPartPath = "UI/Squad/SquadTabsPart";
    public const int Spacing = 300;
    public const float TweenTime = 0.5f;
    public static readonly Vector3 AsidePosition = new Vector3(-306f, 0f, 0f);
    public static readonly Vector3 HiddenPanelPosition = new Vector3(0f, -500f, 0f);
    public const string OpenLogText = "Squad opened with: ";
    public const string IndexLogText = "Squad position from the open data: ";
    public const string BadOpenDataText = "The squad's open data does not read: ";

    public Component partParent1;
    public Component partParent2;
    public FeatureManager517 formationManager;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void SetShown(object data)
    {
        ReadOpenData(data);
        base.SetShown(data);
    }

    public static void ReadOpenData(object data)
    {
        ReadOpenData(data, CarouselAccess.Formation);
    }

    // Null or [] the first position; [true] the last page at once; [false]
    // where the carousel was left; [false, "n"] position n. A first element
    // that is no bool, or an index that is no number, leaves the carousel
    // where it was.
    public static void ReadOpenData(object data, CarouselAccess state)
    {
        int length = OpenData.Count(data);
        if (length == 0)
        {
            state.SelectedIndex = 0;
            return;
        }
        LogUtil.Log(OpenLogText + OpenData.Text(data, 0));
        bool aside;
        if (!OpenData.TryBool(data, 0, out aside))
        {
            LogUtil.LogWarning(BadOpenDataText + OpenData.Text(data, 0));
            return;
        }
        if (aside)
        {
            state.ShowAsideAtOnce = true;
            return;
        }
        if (length != 2)
            return;
        int index;
        if (!OpenData.TryInt(data, 1, out index))
        {
            LogUtil.LogWarning(BadOpenDataText + OpenData.Text(data, 1));
            return;
        }
        state.SelectedIndex = index;
        Debug.Log(IndexLogText + WindowText.Number(index));
    }

    public override void Show()
    {
        formationManager = ManagerRegistry.Instance.GetManager<FeatureManager518>();
        InitCarouselState();
        AddPart(CarouselPartPath, partParent1);
        AddPart(TabsPartPath, partParent2);
        m_Observers.Add(SquadWindowKeys.PanelRestoreNotification, OnPanelRestore);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    // One position more than the placed heroes, for the hero to add, up to six.
    public void InitCarouselState()
    {
        int placed = formationManager != null ? formationManager.SortEntries() : 0;
        FormationCarouselState.spacing = Spacing;
        FormationCarouselState.count = System.Math.Min(placed + 1, FormationCarouselState.MostPositions);
        FormationCarouselState.tweenTime = TweenTime;
        FormationCarouselState.asidePosition = AsidePosition;
    }

    // The tab strip stands along the top, where the moved part would still
    // show over the formation: the part is put away as well as moved.
    public void SetPanelShown(bool shown)
    {
        if (partParent2 == null)
            return;
        partParent2.transform.localPosition = shown ? Vector3.zero : HiddenPanelPosition;
        partParent2.gameObject.SetActive(shown);
    }

    public void OnPanelRestore(Notification notification)
    {
        SetPanelShown(true);
    }

    private static void AddPart(string path, Component parent)
    {
        GameObject prefab = ResourceLoader.Instance.Load(path) as GameObject;
        if (prefab != null && parent != null)
            UITools.AddChild(parent.gameObject, prefab);
    }
}
