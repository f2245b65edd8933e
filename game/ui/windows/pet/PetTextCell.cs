using NexilEngine;

// A described record of a pet: its name over its description. The trait
// section shows one; its twin PetTextRowCell makes the talent rows.
public class PetTextCell : MonoBehaviour
{
    public UITextWidget nameLabel;
    public UITextWidget descriptionLabel;
    public BasePrototype record;

    public void SetData(BasePrototype shown)
    {
        record = shown;
        PetTextCells.Show(nameLabel, descriptionLabel, shown);
    }
}

public class PetTextRowCell : MonoBehaviour
{
    public UITextWidget nameLabel;
    public UITextWidget descriptionLabel;
    public BasePrototype record;

    public void SetData(BasePrototype shown)
    {
        record = shown;
        PetTextCells.Show(nameLabel, descriptionLabel, shown);
    }
}

internal static class PetTextCells
{
    public static void Show(UITextWidget name, UITextWidget description, BasePrototype record)
    {
        if (record == null)
            return;
        WindowText.SetText(name, record.Name ?? string.Empty);
        WindowText.SetText(description, record.Description ?? string.Empty);
    }
}
