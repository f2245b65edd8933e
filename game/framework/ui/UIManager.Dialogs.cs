using System;
using System.Collections;
using NexilEngine;

// The message box, the two floating tips and the click throttle.
public partial class UIManager
{
    public const string MessageBoxPath = "UI/MessageBox";
    public const string TipPath = "UI/Tip";
    public const string ItemsTipPath = "UI/ItemsTip";
    // Seconds of unscaled time between two accepted clicks.
    public const float ClickInterval = 0.3f;

    public GameObject messageBox;
    private ButtonHandler onOk;
    private ButtonHandler onCancel;
    private ButtonHandler savedOk;
    private ButtonHandler savedCancel;
    public GameObject tip;
    public GameObject secondTip;
    // Unscaled seconds since start, advanced by the main behaviour each frame.
    public float clickClock;
    public float lastClickTime;

    // Where a test stands in for the box's and the tips' views; each is null
    // for the view on the loaded object. The box's gets its kind (0 one OK
    // button, 1 OK and cancel), its text and the handlers of its OK and
    // cancel buttons, which it wires with the extra object as their first
    // argument; the items tip's gets its two lists.
    public Action<GameObject, int, string, ButtonHandler, ButtonHandler, object> setUpMessageBox;
    public Action<GameObject, string> showTipText;
    public Action<GameObject, object, object> showTipItems;

    public void ShowMessageBox(string text)
    {
        ShowMessageBox(0, text, null, null, null);
    }

    public void ShowMessageBox(string text, ButtonHandler ok)
    {
        ShowMessageBox(0, text, ok, null, null);
    }

    public void ShowMessageBox(string text, ButtonHandler ok, object extra)
    {
        ShowMessageBox(0, text, ok, null, extra);
    }

    public void ShowMessageBox(string text, ButtonHandler ok, ButtonHandler cancel)
    {
        ShowMessageBox(0, text, ok, cancel, null);
    }

    public void ShowConfirmBox(string text, ButtonHandler ok, ButtonHandler cancel)
    {
        ShowMessageBox(1, text, ok, cancel, null);
    }

    public void ShowConfirmBox(string text, ButtonHandler ok, ButtonHandler cancel, object extra)
    {
        ShowMessageBox(1, text, ok, cancel, extra);
    }

    // Kind 0 shows one OK button, kind 1 OK and cancel. A box shown while an
    // earlier one is unanswered replaces it on screen and adds its callbacks
    // to the earlier box's.
    public void ShowMessageBox(int kind, string text, ButtonHandler ok, ButtonHandler cancel, object extra)
    {
        CloseMessageBox();
        messageBox = ResourceLoader.Instance.LoadGameObject(MessageBoxPath);
        if (setUpMessageBox != null)
        {
            setUpMessageBox(messageBox, kind, text, OnMessageBoxOk, OnMessageBoxCancel, extra);
        }
        else
        {
            MessageBoxView view = messageBox != null ? messageBox.GetComponent<MessageBoxView>() : null;
            if (view != null)
            {
                view.SetKind(kind);
                view.SetText(text);
                view.SetOkHandler(OnMessageBoxOk, extra);
                view.SetCancelHandler(OnMessageBoxCancel, extra);
            }
        }
        if (ok != null)
        {
            onOk = (ButtonHandler)Delegate.Combine(onOk, ok);
            savedOk = (ButtonHandler)Delegate.Combine(savedOk, ok);
        }
        if (cancel != null)
        {
            onCancel = (ButtonHandler)Delegate.Combine(onCancel, cancel);
            savedCancel = (ButtonHandler)Delegate.Combine(savedCancel, cancel);
        }
        Post(MessageBoxShown, openTypes);
    }

    public void CloseMessageBox()
    {
        if (messageBox == null)
            return;
        NexilEngine.Object.Destroy(messageBox);
        messageBox = null;
        Post(MessageBoxClosed, openTypes);
    }

    public void OnMessageBoxOk(ButtonScript sender, object value, object arg1, object arg2)
    {
        Answer(true, sender, value, arg1, arg2);
    }

    public void OnMessageBoxCancel(ButtonScript sender, object value, object arg1, object arg2)
    {
        Answer(false, sender, value, arg1, arg2);
    }

    // A callback that shows a new box registers that box's callbacks in the
    // saved fields, so only those survive the answer.
    private void Answer(bool ok, ButtonScript sender, object value, object arg1, object arg2)
    {
        CloseMessageBox();
        savedOk = null;
        savedCancel = null;
        ButtonHandler answered = ok ? onOk : onCancel;
        if (answered != null)
            answered(sender, value, arg1, arg2);
        if (onOk != null)
            onOk = savedOk;
        if (onCancel != null)
            onCancel = savedCancel;
    }

    public bool HasMessageBoxCallbacks
    {
        get { return onOk != null || onCancel != null; }
    }

    public void ShowTip(string text)
    {
        if (tip != null)
            NexilEngine.Object.Destroy(tip);
        tip = ResourceLoader.Instance.LoadGameObject(TipPath);
        if (showTipText != null)
        {
            showTipText(tip, text);
            return;
        }
        TipView view = tip != null ? tip.GetComponent<TipView>() : null;
        if (view != null)
            view.SetText(text);
    }

    public void ShowItemsTip(object first, object second)
    {
        if (secondTip != null)
            NexilEngine.Object.Destroy(secondTip);
        secondTip = ResourceLoader.Instance.LoadGameObject(ItemsTipPath);
        if (showTipItems != null)
        {
            showTipItems(secondTip, first, second);
            return;
        }
        ResultPopup popup = secondTip != null ? secondTip.GetComponent<ResultPopup>() : null;
        if (popup != null)
            popup.Show(first as IList, second as IList);
    }

    // Compared in double precision; a difference that is not a number (a
    // broken clock) counts as too early.
    public bool CanClick()
    {
        double elapsed = (double)clickClock - (double)lastClickTime;
        if (!(elapsed >= (double)ClickInterval))
            return false;
        lastClickTime = clickClock;
        return true;
    }

    // The main behaviour's per-frame step, in real time: the frame's game
    // time over the time scale, or, while the game is paused (a scale of 0 or
    // below, where that quotient is 0/0 and would stop every click for good),
    // the real seconds the frame took.
    public void AdvanceClickClock(float deltaTime, float timeScale, float realDeltaTime)
    {
        if (timeScale > 0f)
            clickClock += deltaTime / timeScale;
        else if (realDeltaTime > 0f)
            clickClock += realDeltaTime;
    }
}
