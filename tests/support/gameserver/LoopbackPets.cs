using System;
using System.Collections.Generic;
using System.Globalization;

// The pets on the loopback game server: the player's pets and fragments go
// out with the player data; a summons takes a pet's fragments (all it
// needs, or it is refused) and answers the new pet with the fragments left;
// placing a pet at a place of the row owns it there and answers the pet
// that held the place, no longer owned, as the second.
internal static class LoopbackPets
{
    public const int Summon = SampleGameContent.PetSummonCode;
    public const int Place = SampleGameContent.PetPlaceCode;
    public const int TakeAlong = SampleGameContent.PetActiveCode;
    public const int TooFewFragments = SampleGameContent.PetTooFewFragmentsResult;
    public const int NoSuchPet = SampleGameContent.PetUnknownResult;

    private sealed class PetState
    {
        public long uid;
        public int record;
        public bool owned;
        public int place;
        public bool active;
        // Skill record and whether it is still closed.
        public List<KeyValuePair<int, bool>> skills = new List<KeyValuePair<int, bool>>();
    }

    private sealed class FragmentState
    {
        public int count;
        public int target;
        public int pet;
    }

    private static readonly object s_Lock = new object();
    private static readonly List<PetState> s_Pets = new List<PetState>();
    private static readonly SortedDictionary<int, FragmentState> s_Fragments = new SortedDictionary<int, FragmentState>();
    private static long s_NextUid;

    static LoopbackPets()
    {
        Reset();
    }

    // The new player's pets: one owned at the first place, one waiting, and
    // the fragments of a third, enough for its summons.
    public static void Reset()
    {
        lock (s_Lock)
        {
            s_Pets.Clear();
            s_Fragments.Clear();
            PetState first = new PetState { uid = 1, record = SampleGameContent.FirstPetRecord, owned = true, place = 1 };
            first.skills.Add(new KeyValuePair<int, bool>(SampleGameContent.FirstPetSkillRecord, false));
            first.skills.Add(new KeyValuePair<int, bool>(SampleGameContent.FirstPetSkillRecord + 1, true));
            s_Pets.Add(first);
            s_Pets.Add(new PetState { uid = 2, record = SampleGameContent.FirstPetRecord + 1 });
            s_Fragments[SampleGameContent.FirstPetFragmentRecord] =
                new FragmentState
                {
                    count = SampleGameContent.PetFragmentsNeeded, target = SampleGameContent.PetFragmentsNeeded,
                    pet = SampleGameContent.FirstPetRecord + 2,
                };
            s_NextUid = 3;
        }
    }

    public static void AddTo(Dictionary<int, Func<LoopbackRequest, LoopbackReply>> answers)
    {
        answers.Add(Summon, AnswerSummon);
        answers.Add(Place, AnswerPlace);
        answers.Add(TakeAlong, AnswerTakeAlong);
    }

    // The pets section of the player data.
    public static Dictionary<string, object> LoginSection()
    {
        lock (s_Lock)
        {
            List<object> pets = new List<object>();
            foreach (PetState pet in s_Pets)
                pets.Add(Entry(pet));
            List<object> fragments = new List<object>();
            foreach (KeyValuePair<int, FragmentState> fragment in s_Fragments)
                fragments.Add(Fragment(fragment.Key, fragment.Value.count));
            return new Dictionary<string, object>
            {
                { FeatureManager479.PetListKey, pets }, { FeatureManager479.FragmentListKey, fragments },
                { FeatureManager479.PetLimitKey, Number(FeatureManager479.SlotCount) },
                { FeatureManager479.PetValueKey, "0" },
            };
        }
    }

    private static LoopbackReply AnswerSummon(LoopbackRequest request)
    {
        int id;
        if (!TryInt(request.Data(PetWindows.FragmentIdKey), out id))
            return LoopbackReply.Result(TooFewFragments);
        lock (s_Lock)
        {
            FragmentState fragment;
            if (!s_Fragments.TryGetValue(id, out fragment) || fragment.count < fragment.target)
                return LoopbackReply.Result(TooFewFragments);
            fragment.count -= fragment.target;
            PetState pet = new PetState { uid = s_NextUid++, record = fragment.pet };
            s_Pets.Add(pet);
            return Answer(new Dictionary<string, object>
            {
                { FeatureManager479.PetKey, Entry(pet) }, { FeatureManager479.FragmentKey, Fragment(id, fragment.count) },
            });
        }
    }

    private static LoopbackReply AnswerPlace(LoopbackRequest request)
    {
        long uid;
        int place;
        if (!TryLong(request.Data(PetWindows.PetUidKey), out uid) || !TryInt(request.Data(PetWindows.PlaceNumberKey), out place))
            return LoopbackReply.Result(NoSuchPet);
        lock (s_Lock)
        {
            PetState placed = s_Pets.Find(p => p.uid == uid);
            if (placed == null)
                return LoopbackReply.Result(NoSuchPet);
            PetState held = s_Pets.Find(p => p.owned && p.place == place && p.uid != uid);
            placed.owned = true;
            placed.place = place;
            Dictionary<string, object> answer = new Dictionary<string, object> { { FeatureManager479.PetKey, Entry(placed) } };
            if (held != null)
            {
                held.owned = false;
                held.place = 0;
                answer[FeatureManager479.SecondPetKey] = Entry(held);
            }
            return Answer(answer);
        }
    }

    // One owned pet goes along with the player; the one that went before
    // stays home (answered as the deactivated one).
    private static LoopbackReply AnswerTakeAlong(LoopbackRequest request)
    {
        long uid;
        if (!TryLong(request.Data(PetWindows.PetUidKey), out uid))
            return LoopbackReply.Result(NoSuchPet);
        lock (s_Lock)
        {
            PetState taken = s_Pets.Find(p => p.uid == uid && p.owned);
            if (taken == null)
                return LoopbackReply.Result(NoSuchPet);
            Dictionary<string, object> answer = new Dictionary<string, object>();
            PetState before = s_Pets.Find(p => p.active && p.uid != uid);
            if (before != null)
            {
                before.active = false;
                answer[FeatureManager479.DeactivatedKey] = Number(before.uid);
            }
            taken.active = true;
            answer[FeatureManager479.ActivatedKey] = Number(taken.uid);
            return Answer(answer);
        }
    }

    private static LoopbackReply Answer(Dictionary<string, object> data)
    {
        data[NetProtocol.ResultKey] = 0;
        return LoopbackReply.Json(JsonCodec.Serialize(data));
    }

    private static Dictionary<string, object> Entry(PetState pet)
    {
        return new Dictionary<string, object>
        {
            { PetWindows.PetUidKey, Number(pet.uid) }, { PlayerDataKeys.UnitLevel, "1" }, { PlayerDataKeys.UnitExp, "0" },
            { PetWindows.GradeKey, "1" }, { PetWindows.StarKey, "0" }, { PetWindows.PowerKey, "0" },
            { ConfigAttributes.Id, Number(pet.record) }, { PetWindows.PlaceKey, Number(pet.place) },
            { PetWindows.OwnedKey, pet.owned ? "1" : "0" }, { PetWindows.ActiveKey, pet.active ? "1" : "0" },
            { PetWindows.SkillsKey, Skills(pet) },
        };
    }

    private static List<object> Skills(PetState pet)
    {
        List<object> skills = new List<object>();
        foreach (KeyValuePair<int, bool> skill in pet.skills)
            skills.Add(new Dictionary<string, object>
            {
                { PetWindows.SkillIdKey, Number(skill.Key) }, { PlayerDataKeys.UnitLevel, "1" }, { PetWindows.SkillValueKey, "0" },
                { PetWindows.SkillClosedKey, skill.Value ? "1" : "0" }, { "fixed", "0" },
            });
        return skills;
    }

    private static Dictionary<string, object> Fragment(int id, int count)
    {
        return new Dictionary<string, object> { { PetWindows.FragmentIdKey, Number(id) }, { PetWindows.CountKey, Number(count) } };
    }

    private static string Number(long value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    private static bool TryInt(object value, out int result)
    {
        long wide;
        result = 0;
        if (!TryLong(value, out wide) || wide < int.MinValue || wide > int.MaxValue)
            return false;
        result = (int)wide;
        return true;
    }

    private static bool TryLong(object value, out long result)
    {
        return long.TryParse(Convert.ToString(value, CultureInfo.InvariantCulture), NumberStyles.Integer,
                             CultureInfo.InvariantCulture, out result);
    }
}
