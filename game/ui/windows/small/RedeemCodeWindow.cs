using System.Collections.Generic;
using NexilEngine;

// A code typed by the player and sent to the game server (type 167); the
// goods it grants go to the goods list window. The request, its answer and
// the parameter that carries the code share one name.
public class RedeemCodeWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window167;
    public const EnumUIType GoodsWindow = EnumUIType.Window116;
    public const string RedeemRequest = "RedeemCode";
    public const int EmptyCodeText = 25098;

    public GameObject confirmButton;
    public GameObject closeButton;
    public GameObject closeButton2;
    public UITextInput codeInput;

    private readonly WindowObservers m_Observers = new WindowObservers();

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        m_Observers.Add(RedeemRequest, OnRedeemResponse);
        ButtonEvent.OnClick(confirmButton, OnConfirmClick);
        ButtonEvent.OnClick(closeButton, OnCloseClick);
        ButtonEvent.OnClick(closeButton2, OnCloseClick);
        base.Show();
    }

    public override void Hide()
    {
        m_Observers.RemoveAll();
        base.Hide();
    }

    // Only the empty code is refused here: a code of blanks goes out as
    // typed, and the server says what it makes of it.
    public void OnConfirmClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (confirmButton == null || codeInput == null)
            return;
        string code = codeInput.text;
        if (string.IsNullOrEmpty(code))
        {
            UIManager.Instance.ShowTip(WindowText.Text(EmptyCodeText));
            return;
        }
        Notification request = new Notification(RedeemRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(RedeemRequest, code);
        request.SendWithRetry(true, true, null);
        codeInput.text = string.Empty;
    }

    public void OnCloseClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new[] { WindowType });
    }

    // A refused code carries no goods and opens nothing; the window stays
    // open either way, for the next code.
    public void OnRedeemResponse(Notification answer)
    {
        Dictionary<string, object> data = answer != null ? answer.Data as Dictionary<string, object> : null;
        List<GoodsBean> goods = GameUtil.GetListParam(data);
        if (goods != null)
            UIManager.Instance.OpenWindow(false, GoodsWindow, new object[] { goods });
    }
}
