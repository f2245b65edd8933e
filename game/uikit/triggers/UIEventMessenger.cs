using NexilEngine;

// Sends a message to a target object (and, when asked, to everything below
// it) when a UI event of its object matches its trigger; the argument is
// this object. Acts only while enabled.
public class UIEventMessenger : UIHoverReplay
{
    public enum UIMessageTrigger
    {
        OnClick = 0,
        OnHoverIn = 1,
        OnHoverOut = 2,
        OnPressDown = 3,
        OnRelease = 4,
        OnDoubleClick = 5,
    }

    // None: this object.
    public GameObject target;
    public string messageName;
    public UIMessageTrigger trigger = UIMessageTrigger.OnClick;
    public bool includeChildren;

    protected override void OnHover(bool isOver)
    {
        if (!enabled)
            return;
        if ((isOver && trigger == UIMessageTrigger.OnHoverIn) || (!isOver && trigger == UIMessageTrigger.OnHoverOut))
            Send();
        RecordHover(isOver);
    }

    protected void OnPress(bool isPressed)
    {
        if (enabled && ((isPressed && trigger == UIMessageTrigger.OnPressDown) ||
                        (!isPressed && trigger == UIMessageTrigger.OnRelease)))
            Send();
    }

    protected void OnClick()
    {
        if (enabled && trigger == UIMessageTrigger.OnClick)
            Send();
    }

    protected void OnDoubleClick()
    {
        if (enabled && trigger == UIMessageTrigger.OnDoubleClick)
            Send();
    }

    public void Send()
    {
        if (string.IsNullOrEmpty(messageName))
            return;
        if (target == null)
            target = gameObject;
        if (!includeChildren)
        {
            target.SendMessage(messageName, gameObject, SendMessageOptions.DontRequireReceiver);
            return;
        }
        Transform[] all = target.GetComponentsInChildren<Transform>(true);
        for (int i = 0; i < all.Length; ++i)
            all[i].gameObject.SendMessage(messageName, gameObject, SendMessageOptions.DontRequireReceiver);
    }
}
