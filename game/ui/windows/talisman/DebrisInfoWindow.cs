using NexilEngine;

// One talisman debris piece (type 71): its icon, name and talisman, how many
// the player holds, and while none is held a button that asks the server
// for players holding it; their list opens the snatch window.
public class DebrisInfoWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window71;
    public const string MissingPieceText = "A debris window opened for no known piece: ";
    public static readonly int[] SnatchStorages = { 1, 2, 3, 4, 5 };

    public GameObject ownedGroup;
    public UITextWidget ownedCountLabel;
    public GameObject closeButton;
    public GameObject snatchButton;
    public UISpriteWidget icon;
    public UISpriteWidget frame;
    public UITextWidget nameLabel;
    public UITextWidget talismanLabel;
    public TreasureDebrisPrototype piece;
    public int pieceId;
    public int ownedCount;

    private FeatureManager503 m_Snatch;
    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        m_Snatch = ManagerRegistry.Instance.GetManager<FeatureManager503>();
        ButtonEvent.OnClick(closeButton, OnCloseClick);
        ButtonEvent.OnClick(snatchButton, OnSnatchClick);
        m_Observers.Add(FeatureManager503.OpponentsRequest, OnTargetList);
        m_Observers.Add(FeatureManager503.GuidedOpponentsRequest, OnTargetList);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    // [debris id, its held record or null].
    public override void SetShown(object data)
    {
        int id;
        pieceId = OpenData.TryInt(data, 0, out id) ? id : 0;
        piece = PrototypeManager.Instance.GetPrototype<BasePrototype>(pieceId) as TreasureDebrisPrototype;
        TreasureDebrisItemData held = OpenData.Get(data, 1) as TreasureDebrisItemData;
        ownedCount = held != null ? held.count : 0;
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        Refresh();
    }

    public void Refresh()
    {
        if (piece == null)
        {
            LogUtil.LogWarning(MissingPieceText + pieceId);
            return;
        }
        GameUtil.SetActive(ownedGroup, false);
        GameUtil.SetActive(snatchButton, true);
        AtlasHelper.SetSprite(icon, piece.Icon);
        if (!string.IsNullOrEmpty(piece.SecondIcon))
            AtlasHelper.SetSprite(frame, piece.SecondIcon);
        WindowText.SetText(nameLabel, WindowText.GradeName(piece.Grade, piece.Name));
        BasePrototype talisman = piece.TreasureId != 0 ? PrototypeManager.Instance.GetPrototype<BasePrototype>(piece.TreasureId) : null;
        if (talisman != null)
            WindowText.SetText(talismanLabel, talisman.Name);
        if (ownedCount != 0)
        {
            GameUtil.SetActive(ownedGroup, true);
            GameUtil.SetActive(snatchButton, false);
            WindowText.SetText(ownedCountLabel, WindowText.Number(ownedCount));
        }
    }

    public void OnCloseClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    // A full storage the fight would fill stops the ask (its box shows). In
    // the tutorial's snatch step the guided list is asked for.
    public void OnSnatchClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (m_Snatch == null || piece == null || GoodsHelper.CheckStorageFull(this, SnatchStorages))
            return;
        FeatureManager420 tutorial = ManagerRegistry.Instance.GetManager<FeatureManager420>();
        int mode = tutorial != null ? tutorial.GetSpecialStep() : 0;
        m_Snatch.RequestTargets(FeatureManager503.TargetListRequest(mode), pieceId);
    }

    public void OnTargetList(Notification answer)
    {
        if (m_Snatch == null)
            return;
        m_Snatch.ReadOpponents(answer != null ? answer.Data as System.Collections.Generic.Dictionary<string, object> : null);
        UIManager.Instance.OpenWindow(true, DebrisSnatchWindow.WindowType, new object[] { pieceId });
    }
}
