using System;
using NexilEngine;

// Edits the legion's notice (mode Notice, from the hall) or its public
// declaration (mode Declaration, from the management menu) (type 84). The
// text the request carried is stored when any legion edit is answered,
// the open hall redraws and the editor closes.
public class LegionTextEditWindow : BaseWindow
{
    public const EnumUIType WindowType = LegionWindows.TextEditWindow;
    public const int TextRule = 110803;
    public const string SavedTip = "Saved.";

    public GameObject closeButton;
    public GameObject submitButton;
    public UITextInput textInput;
    public GameObject titleMode0;
    public GameObject titleMode1;
    public LegionManager legionManager;
    public string pendingText = string.Empty;
    public int mode = -1;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        legionManager = LegionWindows.Manager();
        ButtonEvent.OnClick(closeButton, OnCloseClicked);
        ButtonEvent.OnClick(submitButton, OnSubmitClicked);
        m_Observers.Add(LegionTraffic.EditRequest, OnEditResponse);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    public override void SetShown(object data)
    {
        object[] args = data as object[];
        if (args == null || args.Length == 0)
            return;
        if (args[0] is EnumLegionTextEditMode)
            mode = (int)(EnumLegionTextEditMode)args[0];
        else
            mode = WindowText.IntOr(args[0], -1);
        base.SetShown(data);
    }

    protected override void OnShowFinished()
    {
        DrawMode();
    }

    public void DrawMode()
    {
        if (mode == (int)EnumLegionTextEditMode.Notice)
        {
            GameUtil.SetActive(titleMode1, false);
            GameUtil.SetActive(titleMode0, true);
        }
        else if (mode == (int)EnumLegionTextEditMode.Declaration)
        {
            GameUtil.SetActive(titleMode0, false);
            GameUtil.SetActive(titleMode1, true);
        }
    }

    public void OnSubmitClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        pendingText = textInput != null ? textInput.text ?? string.Empty : string.Empty;
        if (!TextValidator.Instance.Validate(pendingText, TextRule, 0) || legionManager == null)
            return;
        if (mode == (int)EnumLegionTextEditMode.Notice)
            legionManager.RequestLegionEdit(EnumLegionEditType.EditNotice, string.Empty, pendingText, string.Empty,
                                            string.Empty);
        else if (mode == (int)EnumLegionTextEditMode.Declaration)
            legionManager.RequestLegionEdit(EnumLegionEditType.EditDeclaration, pendingText, string.Empty, string.Empty,
                                            string.Empty);
    }

    public void OnEditResponse(Notification answer)
    {
        LegionInfoItemData info = legionManager != null ? legionManager.legionInfo : null;
        if (info != null && mode == (int)EnumLegionTextEditMode.Notice)
            info.infoText3 = pendingText;
        else if (info != null && mode == (int)EnumLegionTextEditMode.Declaration)
            info.infoText2 = pendingText;
        LegionMainWindow hall = UIManager.Instance.GetWindow<LegionMainWindow>(LegionWindows.MainWindow);
        if (hall != null)
            hall.DrawInfo();
        LegionWindows.Close(WindowType);
        UIManager.Instance.ShowTip(SavedTip);
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        LegionWindows.Close(WindowType);
    }
}
