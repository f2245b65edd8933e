using NexilEngine;

// A popup whose close button only hides it, so its opener shows the same
// instance again.
public class ClosablePopup : PopupPanel
{
    public GameObject closeButton;

    protected override void Start()
    {
        if (closeButton != null)
            UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnClose, true, null);
        base.Start();
    }

    public void OnClose(ButtonScript sender, object value, object arg1, object arg2)
    {
        gameObject.SetActive(false);
    }
}

public class SimplePopup : ClosablePopup
{
}

// Ten rows laid out by its prefab.
public class ListPopup : ClosablePopup
{
    public ListPopupRow[] rows = new ListPopupRow[10];
}

// One row of the list popup: what its prefab shows, without behaviour.
public class ListPopupRow : MonoBehaviour
{
    public UIWidget first;
    public UIWidget second;

    public void Start()
    {
    }
}
