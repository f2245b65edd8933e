using NexilEngine;

// One player holding the piece in the snatch window: name, level, up to
// three of their goods, whether the target is marked (fought without being
// asked for first) and the buttons that fight them.
public class SnatchTargetRow : MonoBehaviour
{
    public const int ShownGoods = 3;
    // The record whose name leads the info label.
    public const int InfoRecord = 1000121;

    public GameObject plainObject;
    public GameObject markedObject;
    public GameObject snatchButton;
    public GameObject secondSnatchButton;
    public GameObject quickButton;
    public UITextWidget nameLabel;
    public UITextWidget infoLabel;
    public UITextWidget levelLabel;
    public UISpriteWidget[] icons = new UISpriteWidget[ShownGoods];
    public UISpriteWidget[] frames = new UISpriteWidget[ShownGoods];
    public FragmentOpponentInfo target;

    // Goods that name no record leave their slot hidden.
    public void SetData(FragmentOpponentInfo shown)
    {
        target = shown;
        if (shown == null)
            return;
        WindowText.SetText(nameLabel, shown.name);
        WindowText.SetText(levelLabel, WindowText.Number(shown.level));
        for (int i = 0; i < ShownGoods; i++)
        {
            Show(i < icons.Length ? icons[i] : null, false);
            Show(i < frames.Length ? frames[i] : null, false);
        }
        for (int i = 0; i < shown.values.Count && i < ShownGoods; i++)
        {
            BasePrototype goods = PrototypeManager.Instance.GetPrototype<BasePrototype>(shown.values[i]);
            if (goods == null)
                continue;
            if (i < icons.Length && icons[i] != null)
            {
                Show(icons[i], true);
                AtlasHelper.SetSprite(icons[i], goods.Icon);
            }
            if (i < frames.Length && frames[i] != null)
            {
                Show(frames[i], true);
                AtlasHelper.SetSprite(frames[i], goods.SecondIcon);
            }
        }
        bool marked = FeatureManager503.IsMarked(shown);
        GameUtil.SetActive(markedObject, marked);
        GameUtil.SetActive(plainObject, !marked);
        BasePrototype info = PrototypeManager.Instance.GetPrototype<BasePrototype>(InfoRecord);
        WindowText.SetText(infoLabel, (info != null ? info.Name + info.ExtraText : string.Empty) + WindowText.Number(shown.value));
    }

    private static void Show(Component part, bool shown)
    {
        if (part != null)
            part.gameObject.SetActive(shown);
    }
}
