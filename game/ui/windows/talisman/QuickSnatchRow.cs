using NexilEngine;

// One fight of a quick snatch: its number, the two amounts a fight gains at
// the player's level, and on the fight that won, the goods it won.
public class QuickSnatchRow : MonoBehaviour
{
    public const float FirstPerLevel = 2f;
    public const float SecondPerLevel = 100f;

    public UITextWidget numberLabel;
    public UITextWidget firstAmountLabel;
    public UITextWidget secondAmountLabel;
    public GameObject extraObject;
    public UITextWidget extraLabel;

    public void Show(int level, int number, bool showExtra, string text)
    {
        WindowText.SetText(numberLabel, WindowText.Number(number));
        WindowText.SetText(firstAmountLabel, WindowText.Number(level * FirstPerLevel));
        WindowText.SetText(secondAmountLabel, WindowText.Number(level * SecondPerLevel));
        GameUtil.SetActive(extraObject, showExtra);
        GameUtil.SetActive(extraLabel != null ? extraLabel.gameObject : null, showExtra);
        if (showExtra)
            WindowText.SetText(extraLabel, text);
    }
}
