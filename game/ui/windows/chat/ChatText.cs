using NexilEngine;

// What another player wrote is shown as it stands: the label's colour codes
// and symbols are off, so a message cannot paint itself as a system line or
// pull in a picture, and the name sits in plain fixed texts.
public static class ChatText
{
    public static void ShowPlain(UITextWidget label, string text)
    {
        if (label == null)
            return;
        label.interpretCodes = false;
        label.symbolMode = UIBitmapFont.UISymbolMode.Off;
        WindowText.SetText(label, text ?? string.Empty);
    }

    // The role's icon: the icon of record 1042101 for the first role, of
    // 1042201 for any other. A record that is not loaded leaves the sprite.
    public static string RoleIcon(int role)
    {
        HeroPrototype record = PrototypeManager.Instance.GetPrototype<HeroPrototype>(role == 0 ? FirstRoleRecord
                                                                                              : OtherRoleRecord);
        return record != null ? record.Icon : null;
    }

    public static void ShowRole(UISpriteWidget icon, UISpriteWidget frame, int role)
    {
        string iconName = RoleIcon(role);
        if (iconName != null)
            AtlasHelper.SetSprite(icon, iconName);
        AtlasHelper.SetSprite(frame, role == 0 ? FrameA : FrameB);
    }

    public const int FirstRoleRecord = 1042101;
    public const int OtherRoleRecord = 1042201;
    public const string FrameA = "chat_frame_a";
    public const string FrameB = "chat_frame_b";
}
