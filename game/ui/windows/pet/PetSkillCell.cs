using NexilEngine;

// One pet's row, in the collection's first tab (mode 0) and in the skill
// window (mode 1): its name, level and star value with that many stars; a
// pet not yet owned can be put at the skill window's place from here.
public class PetSkillCell : MonoBehaviour
{
    public const int CollectionMode = 0;
    public const int SkillMode = 1;
    public const int StarCount = 5;

    public GameObject firstButton;
    public GameObject secondButton;
    public GameObject skillButton;
    public GameObject ownedMarker;
    public GameObject thirdButton;
    public UITextWidget nameLabel;
    public UITextWidget levelLabel;
    public UITextWidget starLabel;
    public Component unusedWidgetA;
    public Component unusedWidgetB;
    public GameObject[] starWidgets = new GameObject[StarCount];
    public PetItemData record;
    public FeatureManager479 manager;
    public int number;
    public int mode;

    protected virtual void Awake()
    {
        manager = PetWindows.Manager();
        ButtonEvent.OnClick(firstButton, OnIdle);
        ButtonEvent.OnClick(secondButton, OnIdle);
        ButtonEvent.OnClick(thirdButton, OnIdle);
        ButtonEvent.OnClick(skillButton, OnSkillClick);
    }

    public void Set(int place, int cellMode, PetItemData pet)
    {
        number = place;
        mode = cellMode;
        record = pet;
        Refresh();
    }

    public static int StarValue(PetItemData pet)
    {
        PetPrototype prototype = pet != null ? pet.petConfig as PetPrototype : null;
        return prototype != null ? prototype.Star : 0;
    }

    // The stars above the value go; the others keep what the row has.
    public void Refresh()
    {
        GameUtil.SetActive(skillButton, false);
        if (record == null)
            return;
        if (record.flagA)
        {
            if (mode == CollectionMode)
            {
                GameUtil.SetActive(secondButton, true);
                GameUtil.SetActive(ownedMarker, true);
                GameUtil.SetActive(thirdButton, true);
            }
        }
        else
        {
            GameUtil.SetActive(secondButton, false);
            GameUtil.SetActive(ownedMarker, false);
            GameUtil.SetActive(thirdButton, false);
            if (mode == SkillMode)
                GameUtil.SetActive(skillButton, true);
        }
        int star = StarValue(record);
        WindowText.SetText(nameLabel, record.petConfig != null ? record.petConfig.Name ?? string.Empty : string.Empty);
        WindowText.SetText(levelLabel, WindowText.Number(record.level));
        WindowText.SetText(starLabel, WindowText.Number(star));
        for (int i = 0; i < starWidgets.Length; i++)
            if (i > star)
                GameUtil.SetActive(starWidgets[i], false);
    }

    public void SendSkillRequest()
    {
        if (record == null)
            return;
        Notification request = new Notification(PetWindows.PlaceRequest, this, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(PetWindows.PetUidKey, record.uid);
        request.SetParam(PetWindows.PlaceNumberKey, number);
        request.SendWithRetry(true, true, null);
    }

    public void OnSkillClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        SendSkillRequest();
    }

    public void OnIdle(ButtonScript sender, object value, object arg1, object arg2)
    {
    }
}
