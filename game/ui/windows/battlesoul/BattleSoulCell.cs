using NexilEngine;

// One soul of a grid: icon, name and level; the bag window takes its button.
public class BattleSoulCell : MonoBehaviour
{
    public UISpriteWidget iconSprite;
    public UITextWidget nameLabel;
    public UITextWidget levelLabel;
    public GameObject button;
    public BattleSoulItemData soul;

    public void SetData(BattleSoulItemData shown)
    {
        soul = shown;
        if (shown == null)
            return;
        WindowText.SetText(levelLabel, WindowText.Number(shown.Level));
        BattleSoulPrototype kind = shown.SoulPrototype;
        if (kind == null)
            return;
        AtlasHelper.SetSprite(iconSprite, kind.Icon);
        WindowText.SetText(nameLabel, kind.Name);
    }
}
