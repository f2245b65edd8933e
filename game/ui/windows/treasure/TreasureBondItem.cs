using NexilEngine;

// One bond row of the treasure detail window: the bonded hero's icon, frame
// and grade-coloured name, and the bond's name and description.
public class TreasureBondItem : MonoBehaviour
{
    public const string PrefabPath = "UI/Cells/TreasureBondItem";

    public UISpriteWidget heroIcon;
    public UISpriteWidget heroFrame;
    public UITextWidget heroNameLabel;
    public UITextWidget bondNameLabel;
    public UITextWidget bondDescriptionLabel;

    // A missing record leaves its widgets as they were.
    public void SetData(FriendshipPrototype bond, HeroPrototype hero)
    {
        if (hero != null)
        {
            TreasureViews.SetSprite(heroIcon, hero.Icon);
            TreasureViews.SetSprite(heroFrame, hero.SecondIcon);
            WindowText.SetText(heroNameLabel, WindowText.GradeName(hero.Grade, hero.Name));
        }
        if (bond != null)
        {
            WindowText.SetText(bondNameLabel, bond.Name);
            WindowText.SetText(bondDescriptionLabel, bond.Description);
        }
    }
}
