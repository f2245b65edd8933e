using NexilEngine;

// A list cell with a check box: a tap on the row flips the box, a tap on
// the box flips it itself, and either way the cell writes the box's state
// into the list it mirrors. Its detail button does nothing unless the cell
// says otherwise.
public abstract class TickCell : ListItemBase
{
    public GameObject detailButton;
    public GameObject checkButton;
    public UIToggleBox checkBox;

    protected virtual void Start()
    {
        EquipViews.AddClick(detailButton, OnDetailClicked, null);
        EquipViews.AddClick(checkButton, OnCheckClicked, null);
        if (checkBox != null)
            checkBox.clickCallback = OnBoxClicked;
    }

    public abstract void OnCheckChanged();

    public virtual void OnDetailClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
    }

    public void OnCheckClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (checkBox == null)
            return;
        checkBox.isChecked = !checkBox.isChecked;
        OnCheckChanged();
    }

    // The box's own click, after a tap flipped it.
    public void OnBoxClicked(object sender, int argument)
    {
        OnCheckChanged();
    }
}
