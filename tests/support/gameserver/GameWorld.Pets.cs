using System;
using System.Collections.Generic;

// The pets on the game server's world, each player's own. A new player owns
// the first pet at the row's first place, waits for the second and holds the
// fragments of the third, enough to summon it. A summons takes the pet's
// fragments (all it needs, or it is refused); placing a pet at a place of
// the row owns it there (the pet that held the place leaves it); one owned
// pet goes along with the player. Feeding (the update request) spends a pet
// treat from the bag for its experience; a pet's level ends at its record's
// star factor times the level squared. A grade-up costs gold, needs the pet
// at five levels a grade, and opens the pet's next closed skill.
internal sealed partial class GameWorld
{
    public const int PetGradeGold = 5000;
    public const int PetLevelsPerGrade = 5;

    public sealed class PetState
    {
        public long uid;
        public int record;
        public bool owned;
        public int place;
        public bool active;
        public int level = 1;
        // The experience into the level.
        public int experience;
        public int grade = 1;
        // Skill record -> still closed.
        public readonly List<KeyValuePair<int, bool>> skills = new List<KeyValuePair<int, bool>>();
    }

    public sealed partial class PlayerState
    {
        public readonly List<PetState> pets = new List<PetState>();
        // Fragment record -> how many the player holds.
        public readonly SortedDictionary<int, int> petFragments = new SortedDictionary<int, int>();
    }

    private static void MeetPets(PlayerState player)
    {
        PetState first = new PetState { uid = 1, record = SampleGameContent.FirstPetRecord, owned = true, place = 1 };
        first.skills.Add(new KeyValuePair<int, bool>(SampleGameContent.FirstPetSkillRecord, false));
        first.skills.Add(new KeyValuePair<int, bool>(SampleGameContent.FirstPetSkillRecord + 1, true));
        player.pets.Add(first);
        player.pets.Add(new PetState { uid = 2, record = SampleGameContent.FirstPetRecord + 1 });
        player.petFragments[SampleGameContent.FirstPetFragmentRecord] = SampleGameContent.PetFragmentsNeeded;
    }

    private void AddPetFeatures()
    {
        m_Features[SampleGameContent.PetSummonCode] = SummonPet;
        m_Features[SampleGameContent.PetPlaceCode] = PlacePet;
        m_Features[SampleGameContent.PetActiveCode] = TakePetAlong;
        m_Features[SampleGameContent.PetGradeCode] = GradePetUp;
        m_Features[SampleGameContent.PetUpdatedCode] = FeedPet;
    }

    // The pets section of the player data.
    private static Dictionary<string, object> PetsOf(PlayerState player)
    {
        List<object> pets = new List<object>();
        foreach (PetState pet in player.pets)
            pets.Add(PetEntry(pet));
        List<object> fragments = new List<object>();
        foreach (KeyValuePair<int, int> fragment in player.petFragments)
            fragments.Add(PetFragmentEntry(fragment.Key, fragment.Value));
        return Values(FeatureManager479.PetListKey, pets, FeatureManager479.FragmentListKey, fragments,
                      FeatureManager479.PetLimitKey, Number(FeatureManager479.SlotCount), FeatureManager479.PetValueKey, "0");
    }

    private static Dictionary<string, object> PetEntry(PetState pet)
    {
        List<object> skills = new List<object>();
        foreach (KeyValuePair<int, bool> skill in pet.skills)
            skills.Add(PetSkillEntry(skill.Key, skill.Value));
        return new Dictionary<string, object>
        {
            { PetWindows.PetUidKey, Number(pet.uid) }, { PlayerDataKeys.UnitLevel, Number(pet.level) },
            { PlayerDataKeys.UnitExp, Number(pet.experience) }, { PetWindows.GradeKey, Number(pet.grade) },
            { PetWindows.StarKey, Number(SampleGameContent.PetStar(pet.record)) }, { PetWindows.PowerKey, "0" },
            { ConfigAttributes.Id, Number(pet.record) }, { PetWindows.PlaceKey, Number(pet.place) },
            { PetWindows.OwnedKey, pet.owned ? "1" : "0" }, { PetWindows.ActiveKey, pet.active ? "1" : "0" },
            { PetWindows.SkillsKey, skills },
        };
    }

    private static Dictionary<string, object> PetSkillEntry(int skill, bool closed)
    {
        return new Dictionary<string, object>
        {
            { PetWindows.SkillIdKey, Number(skill) }, { PlayerDataKeys.UnitLevel, "1" }, { PetWindows.SkillValueKey, "0" },
            { PetWindows.SkillClosedKey, closed ? "1" : "0" }, { "fixed", "0" },
        };
    }

    private static Dictionary<string, object> PetFragmentEntry(int fragment, int count)
    {
        return Values(PetWindows.FragmentIdKey, Number(fragment), PetWindows.CountKey, Number(count));
    }

    private PetState PetParam(PlayerState player)
    {
        long uid = LongParam(PetWindows.PetUidKey);
        return player.pets.Find(pet => pet.uid == uid);
    }

    private LoopbackReply SummonPet(Account account)
    {
        PlayerState player = account.player;
        int fragment = IntParam(PetWindows.FragmentIdKey);
        int held;
        int record = SampleGameContent.PetOfFragment(fragment);
        if (record == 0 || !player.petFragments.TryGetValue(fragment, out held) || held < SampleGameContent.PetFragmentsNeeded)
            return LoopbackReply.Result(SampleGameContent.PetTooFewFragmentsResult);
        held -= SampleGameContent.PetFragmentsNeeded;
        if (held > 0)
            player.petFragments[fragment] = held;
        else
            player.petFragments.Remove(fragment);
        long uid = 1;
        foreach (PetState owned in player.pets)
            uid = Math.Max(uid, owned.uid + 1);
        PetState pet = new PetState { uid = uid, record = record };
        player.pets.Add(pet);
        player.rewards.Add("summon pet " + Number(record));
        Notify();
        return Ok(Values(FeatureManager479.PetKey, PetEntry(pet), FeatureManager479.FragmentKey,
                         PetFragmentEntry(fragment, held)));
    }

    private LoopbackReply PlacePet(Account account)
    {
        PlayerState player = account.player;
        PetState placed = PetParam(player);
        int place = IntParam(PetWindows.PlaceNumberKey);
        if (placed == null || place < 1 || place > FeatureManager479.SlotCount)
            return LoopbackReply.Result(SampleGameContent.PetUnknownResult);
        PetState held = player.pets.Find(pet => pet.owned && pet.place == place && pet.uid != placed.uid);
        placed.owned = true;
        placed.place = place;
        Dictionary<string, object> answer = Values(FeatureManager479.PetKey, PetEntry(placed));
        player.rewards.Add("place pet " + Number(placed.uid) + " at " + Number(place));
        if (held != null)
        {
            held.owned = false;
            held.place = 0;
            held.active = false;
            answer[FeatureManager479.SecondPetKey] = PetEntry(held);
        }
        Notify();
        return Ok(answer);
    }

    private LoopbackReply TakePetAlong(Account account)
    {
        PlayerState player = account.player;
        PetState taken = PetParam(player);
        if (taken == null || !taken.owned)
            return LoopbackReply.Result(SampleGameContent.PetUnknownResult);
        Dictionary<string, object> answer = new Dictionary<string, object>();
        PetState before = player.pets.Find(pet => pet.active && pet.uid != taken.uid);
        if (before != null)
        {
            before.active = false;
            answer[FeatureManager479.DeactivatedKey] = Number(before.uid);
        }
        taken.active = true;
        answer[FeatureManager479.ActivatedKey] = Number(taken.uid);
        player.rewards.Add("take along pet " + Number(taken.uid));
        Notify();
        return Ok(answer);
    }

    // One treat's experience; the levels its factor makes of it.
    private LoopbackReply FeedPet(Account account)
    {
        PlayerState player = account.player;
        PetState pet = PetParam(player);
        if (pet == null || !pet.owned)
            return LoopbackReply.Result(SampleGameContent.PetUnknownResult);
        if (!Take(player, SampleGameContent.PetTreat, 1))
            return LoopbackReply.Result(NotEnoughResult);
        int factor = Math.Max(1, SampleGameContent.PetStar(pet.record));
        pet.experience += SampleGameContent.PetTreatExperience;
        while (pet.level < SampleGameContent.PlayerLevels && pet.experience >= factor * pet.level * pet.level)
        {
            pet.experience -= factor * pet.level * pet.level;
            pet.level++;
        }
        player.rewards.Add("feed pet " + Number(pet.uid) + " to level " + Number(pet.level));
        Notify();
        Dictionary<string, object> answer = Values(FeatureManager479.PetKey, PetEntry(pet));
        return Ok(PushCounts(answer, player, SampleGameContent.PetTreat));
    }

    private LoopbackReply GradePetUp(Account account)
    {
        PlayerState player = account.player;
        PetState pet = PetParam(player);
        if (pet == null || !pet.owned)
            return LoopbackReply.Result(SampleGameContent.PetUnknownResult);
        if (pet.level < PetLevelsPerGrade * pet.grade)
            return LoopbackReply.Result(SampleGameContent.PetLevelTooLowResult);
        int gold = PetGradeGold * pet.grade;
        if (player.coins < gold)
            return LoopbackReply.Result(NotEnoughResult);
        player.coins -= gold;
        pet.grade++;
        Dictionary<string, object> answer = Values(PetWindows.PetUidKey, Number(pet.uid), PetWindows.GradeKey, Number(pet.grade));
        int opened = pet.skills.FindIndex(skill => skill.Value);
        if (opened >= 0)
        {
            pet.skills[opened] = new KeyValuePair<int, bool>(pet.skills[opened].Key, false);
            answer[FeatureManager479.SkillKey] = PetSkillEntry(pet.skills[opened].Key, false);
        }
        player.rewards.Add("grade pet " + Number(pet.uid) + " to " + Number(pet.grade) + " coins x" + Number(gold));
        Notify();
        return Ok(PushValues(answer, player));
    }

    // ---- The state file.

    private static void DescribePets(PlayerState player, Dictionary<string, object> described)
    {
        List<object> pets = new List<object>();
        foreach (PetState pet in player.pets)
        {
            List<object> skills = new List<object>();
            foreach (KeyValuePair<int, bool> skill in pet.skills)
                skills.Add(Values("skill", skill.Key, "closed", skill.Value));
            pets.Add(Values("uid", pet.uid, "record", pet.record, "owned", pet.owned, "place", pet.place, "active", pet.active,
                            "level", pet.level, "experience", pet.experience, "grade", pet.grade, "skills", skills));
        }
        described["pets"] = pets;
        Dictionary<string, object> fragments = new Dictionary<string, object>();
        foreach (KeyValuePair<int, int> fragment in player.petFragments)
            fragments[Number(fragment.Key)] = fragment.Value;
        described["petFragments"] = fragments;
    }

    // A state file written before the pets were each player's has none: the
    // player's pets stay those a new player meets.
    private static void ReadPets(PlayerState player, StateReader entry)
    {
        player.pets.Clear();
        player.petFragments.Clear();
        if (!entry.Has("pets"))
        {
            MeetPets(player);
            return;
        }
        foreach (object value in entry.List("pets"))
        {
            StateReader pet = new StateReader(entry.Place("pets"), value as Dictionary<string, object>);
            PetState read = new PetState
            {
                uid = pet.Long("uid", 1, long.MaxValue), record = (int)pet.Long("record", 1, int.MaxValue),
                owned = pet.Flag("owned"), place = (int)pet.Long("place", 0, FeatureManager479.SlotCount),
                active = pet.Flag("active"), level = (int)pet.Long("level", 1, SampleGameContent.PlayerLevels),
                experience = (int)pet.Long("experience", 0, int.MaxValue), grade = (int)pet.Long("grade", 1, int.MaxValue),
            };
            if (SampleGameContent.PetStar(read.record) == 0 || player.pets.Exists(p => p.uid == read.uid))
                throw new FormatException(entry.Place("pets") + " holds a pet of no record, or one twice: " + Number(read.uid));
            foreach (object skill in pet.List("skills"))
            {
                StateReader skillReader = new StateReader(pet.Place("skills"), skill as Dictionary<string, object>);
                read.skills.Add(new KeyValuePair<int, bool>((int)skillReader.Long("skill", 1, int.MaxValue),
                                                            skillReader.Flag("closed")));
            }
            player.pets.Add(read);
        }
        foreach (KeyValuePair<long, long> fragment in entry.NumberMap("petFragments"))
        {
            if (SampleGameContent.PetOfFragment((int)fragment.Key) == 0 || fragment.Value < 1 || fragment.Value > int.MaxValue)
                throw new FormatException(entry.Place("petFragments") + " holds no pet fragment: " + Number(fragment.Key));
            player.petFragments[(int)fragment.Key] = (int)fragment.Value;
        }
    }
}
