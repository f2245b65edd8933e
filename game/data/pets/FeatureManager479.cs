using System.Collections.Generic;

// The player's pets with their skills, and the pet fragments held: loaded
// from the login data, then changed by the answers of the pet windows'
// requests (the windows send them; the answers come here), each change
// announced to the windows.
public class FeatureManager479 : BaseObject, ILoginDataHook
{
    public static int SlotCount;

    public const string SectionKey = "pets";
    public const string PetValueKey = "petValue";
    public const string PetLimitKey = "petLimit";
    public const string PetListKey = "petList";
    public const string FragmentListKey = "fragmentList";
    public const string PetKey = "pet";
    public const string SecondPetKey = "otherPet";
    public const string FragmentKey = "fragment";
    public const string ActivatedKey = "activated";
    public const string DeactivatedKey = "deactivated";
    public const string SkillKey = "skill";
    public const int PairWindow = 47;

    public const string PetGainedRequest = "PetGained";
    public const string PetPairRequest = "PetPair";
    public const string ActivePetRequest = "PetActive";
    public const string PetGradeRequest = "PetGrade";
    public const string PetUpdatedRequest = "PetUpdated";
    public const string PetValueRequest = "PetValue";
    public const string PetsChanged = "PetsChanged";
    public const string PetDetailChanged = "PetDetailChanged";

    // Null: the UIManager opens the window, closing the others.
    public static System.Action<int, object[]> OpenWindowHook;

    public List<PetItemData> pets;
    public Dictionary<long, PetItemData> petsByUid;
    public Dictionary<int, PetFragmentData> fragments;
    public int petValue;
    public int petLimit;

    private readonly Dictionary<string, NotificationHandler> m_Handlers;

    static FeatureManager479()
    {
        SlotCount = 5;
    }

    public FeatureManager479()
    {
        petLimit = 5;
        pets = new List<PetItemData>();
        petsByUid = new Dictionary<long, PetItemData>();
        fragments = new Dictionary<int, PetFragmentData>();
        SetEnabled(true);
        m_Handlers = new Dictionary<string, NotificationHandler>
        {
            { PetGainedRequest, OnPetGained }, { PetPairRequest, OnPetPair }, { ActivePetRequest, OnActivePet },
            { PetGradeRequest, OnPetGrade }, { PetUpdatedRequest, OnPetUpdated }, { PetValueRequest, OnPetValue },
        };
    }

    protected override void OnStart()
    {
        foreach (KeyValuePair<string, NotificationHandler> handler in m_Handlers)
            NotificationCenter.Instance.AddObserver(handler.Key, handler.Value);
        base.OnStart();
    }

    protected override void OnRelease()
    {
        foreach (KeyValuePair<string, NotificationHandler> handler in m_Handlers)
            NotificationCenter.Instance.RemoveObserver(handler.Key, handler.Value);
    }

    public void OnLoginData(Dictionary<string, object> data)
    {
        ApplyLoginData(data);
    }

    public void ApplyLoginData(Dictionary<string, object> data)
    {
        object section;
        if (data != null && data.TryGetValue(SectionKey, out section))
            LoadPets(section as Dictionary<string, object>);
    }

    public void LoadPets(Dictionary<string, object> section)
    {
        if (section == null)
            return;
        if (section.ContainsKey(PetValueKey))
            petValue = PlayerDataKeys.ReadInt(section, PetValueKey);
        if (section.ContainsKey(PetLimitKey))
            petLimit = PlayerDataKeys.ReadInt(section, PetLimitKey);
        object list;
        if (section.TryGetValue(PetListKey, out list) && list is System.Collections.IList)
        {
            petsByUid.Clear();
            pets.Clear();
            foreach (object element in (System.Collections.IList)list)
            {
                PetItemData pet = PetItemData.Parse((Dictionary<string, object>)element);
                petsByUid[pet.uid] = pet;
                pets.Add(pet);
            }
        }
        if (section.TryGetValue(FragmentListKey, out list) && list is System.Collections.IList)
        {
            fragments.Clear();
            foreach (object element in (System.Collections.IList)list)
            {
                PetFragmentData fragment = PetFragmentData.Parse((Dictionary<string, object>)element);
                fragments[fragment.petConfigId] = fragment;
            }
        }
    }

    public List<PetItemData> GetPets()
    {
        return pets;
    }

    public PetItemData GetPet(long uid)
    {
        PetItemData pet;
        petsByUid.TryGetValue(uid, out pet);
        return pet;
    }

    public List<PetItemData> GetPetsWithFlagA()
    {
        return pets.FindAll(p => p.flagA);
    }

    public List<PetItemData> GetPetsWithoutFlagA()
    {
        return pets.FindAll(p => !p.flagA);
    }

    public List<PetFragmentData> GetFragments()
    {
        return new List<PetFragmentData>(fragments.Values);
    }

    // A known pet keeps its place; a new one goes to the end.
    public void UpdatePet(PetItemData pet)
    {
        if (pet == null)
            return;
        if (petsByUid.ContainsKey(pet.uid))
        {
            petsByUid[pet.uid] = pet;
            int index = pets.FindIndex(p => p.uid == pet.uid);
            if (index >= 0)
                pets[index] = pet;
            return;
        }
        petsByUid[pet.uid] = pet;
        pets.Add(pet);
    }

    public void UpdateSkill(PetSkillItemData skill)
    {
        PetItemData pet;
        if (skill == null || !petsByUid.TryGetValue(skill.ownerUid, out pet))
            return;
        int index = pet.skills.FindIndex(s => s.skillId == skill.skillId);
        if (index >= 0)
            pet.skills[index] = skill;
        else
            pet.skills.Add(skill);
        int place = pets.FindIndex(p => p.uid == pet.uid);
        if (place >= 0)
            pets[place] = pet;
    }

    // A count of 0 removes a held entry, but records one the player had not.
    public void UpdateFragment(PetFragmentData fragment)
    {
        if (fragment == null)
            return;
        PetFragmentData stored;
        if (!fragments.TryGetValue(fragment.petConfigId, out stored))
            fragments.Add(fragment.petConfigId, fragment);
        else if (fragment.count == 0)
            fragments.Remove(fragment.petConfigId);
        else
            stored.count = fragment.count;
    }

    private void OnPetGained(Notification notification)
    {
        Dictionary<string, object> data = Data(notification);
        if (data == null)
            return;
        LogUtil.Log("Pet gained");
        if (data.ContainsKey(PetKey))
            UpdatePet(PetItemData.Parse((Dictionary<string, object>)data[PetKey]));
        if (data.ContainsKey(FragmentKey))
            UpdateFragment(PetFragmentData.Parse((Dictionary<string, object>)data[FragmentKey]));
        Post(PetsChanged);
    }

    private void OnPetPair(Notification notification)
    {
        Dictionary<string, object> data = Data(notification);
        if (data == null)
            return;
        if (data.ContainsKey(PetKey))
            UpdatePet(PetItemData.Parse((Dictionary<string, object>)data[PetKey]));
        if (data.ContainsKey(SecondPetKey))
            UpdatePet(PetItemData.Parse((Dictionary<string, object>)data[SecondPetKey]));
        if (OpenWindowHook != null)
            OpenWindowHook(PairWindow, new object[0]);
        else
            UIManager.Instance.OpenWindow(true, (EnumUIType)PairWindow, new object[0]);
    }

    private void OnActivePet(Notification notification)
    {
        Dictionary<string, object> data = Data(notification);
        if (data == null)
            return;
        SetActive(data, ActivatedKey, true);
        SetActive(data, DeactivatedKey, false);
        Post(PetsChanged);
    }

    private void OnPetGrade(Notification notification)
    {
        Dictionary<string, object> data = Data(notification);
        if (data == null)
            return;
        long uid = data.ContainsKey(PetKeys.Uid) ? PlayerDataKeys.ReadLong(data, PetKeys.Uid) : 0;
        if (data.ContainsKey(PetKeys.Grade) && uid != 0)
        {
            PetItemData pet = GetPet(uid);
            if (pet != null)
            {
                pet.grade = PlayerDataKeys.ReadInt(data, PetKeys.Grade);
                UpdatePet(pet);
            }
        }
        if (data.ContainsKey(SkillKey) && uid != 0)
            UpdateSkill(PetSkillItemData.Parse((Dictionary<string, object>)data[SkillKey], uid));
        Post(PetDetailChanged);
    }

    private void OnPetUpdated(Notification notification)
    {
        Dictionary<string, object> data = Data(notification);
        if (data == null)
            return;
        if (data.ContainsKey(PetKey))
            UpdatePet(PetItemData.Parse((Dictionary<string, object>)data[PetKey]));
        Post(PetDetailChanged);
    }

    private void OnPetValue(Notification notification)
    {
        Dictionary<string, object> data = Data(notification);
        if (data != null && data.ContainsKey(PetValueKey))
            petValue = PlayerDataKeys.ReadInt(data, PetValueKey);
    }

    private void SetActive(Dictionary<string, object> data, string key, bool active)
    {
        if (!data.ContainsKey(key))
            return;
        PetItemData pet = GetPet(PlayerDataKeys.ReadLong(data, key));
        if (pet == null || pet.uid == 0)
            return;
        pet.active = active;
        UpdatePet(pet);
    }

    private static Dictionary<string, object> Data(Notification notification)
    {
        return notification.Data as Dictionary<string, object>;
    }

    private void Post(string name)
    {
        NotificationCenter.Instance.PostNotification(name, this, null);
    }
}
