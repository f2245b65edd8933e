using NexilEngine;

// One VIP level's page of privileges: its badge and its description.
public class VipLevelPage : MonoBehaviour
{
    public const string BadgePrefix = "VIP";

    public UISpriteWidget badgeSprite;
    public UITextWidget descriptionLabel;
    public VIPPrototype level;

    public void SetData(VIPPrototype shown)
    {
        level = shown;
        if (level == null)
            return;
        AtlasHelper.SetSprite(badgeSprite, BadgePrefix + WindowText.Number(level.Level));
        WindowText.SetText(descriptionLabel, level.Description ?? string.Empty);
    }
}
