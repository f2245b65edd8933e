// What the pet windows and the shortcut menu share: their types, the paths
// of their rows and the names of their requests.
public static class PetWindows
{
    public const EnumUIType PetWindow = EnumUIType.Window47;
    public const EnumUIType CollectionWindow = EnumUIType.Window48;
    public const EnumUIType SkillWindow = EnumUIType.Window50;
    public const EnumUIType DetailWindow = EnumUIType.Window51;
    public const EnumUIType ShortcutMenu = EnumUIType.Window62;

    public const string SkillCellPath = "UI/Pet/PetSkillCell";
    public const string ProgressCellPath = "UI/Pet/PetProgressCell";
    public const string ShortcutButtonPath = "UI/Pet/ShortcutButton";
    public const string SkillInfoCellPath = "UI/Pet/PetSkillInfoCell";
    public const string TextCellPath = "UI/Pet/PetTextCell";
    public const string TextRowCellPath = "UI/Pet/PetTextRowCell";
    public const string BonusPanelPath = "UI/Pet/PetBonusPanel";
    public const string BonusCellPath = "UI/Pet/PetBonusCell";

    // A pet put at a place of the row: its unique id and the place's number.
    // The answer is the manager's: the pet placed and the one it displaced,
    // then the pet window.
    public const string PlaceRequest = FeatureManager479.PetPairRequest;
    public const string PetUidKey = PetKeys.Uid;
    public const string PlaceNumberKey = "number";
    // A pet summoned from its gathered fragments; the manager takes the
    // answer's pet and fragment count, and the lists refill.
    public const string SummonRequest = FeatureManager479.PetGainedRequest;
    public const string FragmentIdKey = PetKeys.FragmentId;

    // The other keys of a pet and a fragment entry, for those that write them.
    public const string GradeKey = PetKeys.Grade;
    public const string StarKey = PetKeys.ValueD;
    public const string PowerKey = PetKeys.Value64;
    public const string PlaceKey = PetKeys.ValueE;
    public const string OwnedKey = PetKeys.FlagA;
    public const string CountKey = PetKeys.Count;
    public const string ActiveKey = PetKeys.Active;
    public const string SkillsKey = PetKeys.Skills;
    public const string SkillIdKey = PetKeys.SkillId;
    public const string SkillClosedKey = PetKeys.SkillFlagA;
    public const string SkillValueKey = PetKeys.SkillValue;

    public const string CountSeparator = "/";

    // The pet window's parts and the pets' models (by the pet's record).
    public const string RowOverlayPath = "UI/Pet/PetRowOverlay";
    public const string LockedNodePath = "UI/Pet/PetLockedNode";
    public static readonly string[] PanelPaths =
    {
        "UI/Pet/PetMainPanel", "UI/Pet/PetLevelPanel", "UI/Pet/PetSkillPanel", "UI/Pet/PetBackPanel",
    };
    public const string ModelPathPrefix = "Models/Pets/";

    public static string ModelPath(PetItemData pet)
    {
        return ModelPathPrefix + WindowText.Number(pet.petConfigId);
    }

    // A request about one pet, with the waiting indicator; the pet manager
    // takes the answer.
    public static void SendPetRequest(string name, long uid, object sender)
    {
        Notification request = new Notification(name, sender, null);
        request.SetParam(Notification.WaitingKey, true);
        request.SetParam(PetUidKey, uid);
        request.SendWithRetry(true, true, null);
    }

    public static FeatureManager479 Manager()
    {
        return ManagerRegistry.Instance.GetManager<FeatureManager479>();
    }
}
