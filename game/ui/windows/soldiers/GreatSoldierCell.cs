using NexilEngine;

// One great soldier in the list: its icons, its grade-coloured name and its
// likeability level.
public class GreatSoldierCell : MonoBehaviour
{
    public GameObject button;
    public UITextWidget levelLabel;
    public UITextWidget nameLabel;
    public UISpriteWidget iconSprite;
    public UISpriteWidget secondSprite;

    public void SetData(GreatSoldierItemData record)
    {
        if (record == null)
            return;
        WindowText.SetText(levelLabel, WindowText.Number(record.level));
        HeroPrototype hero = record.prototype;
        if (hero == null)
            return;
        WindowText.SetText(nameLabel, WindowText.GradeName(hero.Grade, hero.Name));
        AtlasHelper.SetSprite(iconSprite, hero.Icon);
        AtlasHelper.SetSprite(secondSprite, hero.SecondIcon);
    }
}
