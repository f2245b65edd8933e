using NexilEngine;

// One soul of the bag's list: its first bonus, name, level, number and
// grade. Its detail button opens the soul window; the bag window takes its
// select button.
public class BattleSoulListCell : MonoBehaviour
{
    public const string Path = "UI/Cells/BattleSoulListCell";
    public const string Separator = " +";

    public UITextWidget attributeLabel;
    public UITextWidget nameLabel;
    public UITextWidget levelLabel;
    public UITextWidget numberLabel;
    public UITextWidget gradeLabel;
    public GameObject detailButton;
    public GameObject selectButton;
    public BattleSoulItemData soul;

    protected virtual void Awake()
    {
        ButtonEvent.OnClick(detailButton, OnDetail);
    }

    public void SetData(BattleSoulItemData shown)
    {
        soul = shown;
        if (shown == null)
            return;
        WindowText.SetText(attributeLabel, string.Empty);
        WindowText.SetText(levelLabel, WindowText.Number(shown.Level));
        BattleSoulPrototype kind = shown.SoulPrototype;
        if (kind == null)
            return;
        int attribute;
        float value;
        if (kind.GetFirstAttribute(out attribute, out value))
            WindowText.SetText(attributeLabel, WindowText.Text(attribute) + Separator + WindowText.Number(value));
        WindowText.SetText(nameLabel, kind.Name);
        WindowText.SetText(numberLabel, WindowText.Number(kind.Number));
        WindowText.SetText(gradeLabel, WindowText.Number(kind.Grade));
    }

    public void OnDetail(ButtonScript sender, object value, object arg1, object arg2)
    {
        BattleSoulWindow.OpenFor(BattleSoulBagWindow.WindowType, soul);
    }
}
