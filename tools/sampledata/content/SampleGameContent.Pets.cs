using System.Collections.Generic;

// What the pets' features need of the sample game besides its pet tables:
// the treat a pet is fed (a bag item of the pets' use), what it is worth,
// and the refusal of a grade-up before the pet's level allows it.
public static partial class SampleGameContent
{
    // The bag items the pet level panel lists are those of this use.
    public const int PetFoodUse = 10396;
    public const int PetTreat = 11400007;
    public const int PetTreatExperience = 50;
    public const int PetLevelTooLowResult = 30407;

    // The star factor of a pet record (its experience factor too); 0 for no pet.
    public static int PetStar(int record)
    {
        int i = record - FirstPetRecord;
        return i >= 0 && i < PetNames.Length ? i + 1 : 0;
    }

    // The pet a fragment gathers into; 0 for no fragment.
    public static int PetOfFragment(int fragment)
    {
        return fragment == FirstPetFragmentRecord ? FirstPetRecord + 2 : 0;
    }

    private static void AddPetItems(List<string> records)
    {
        records.Add(Record(ConfigAttributes.Id, PetTreat, ConfigAttributes.Name, "Pet treat", ConfigAttributes.Grade, 2,
                           ConfigAttributes.Description, "A pet fed one gains experience.", ConfigAttributes.UseItems,
                           PetFoodUse + "=" + PetTreatExperience));
    }

    private static void AddPetShareTexts(Dictionary<int, string> texts)
    {
        Add(texts, PetLevelTooLowResult, "The pet's level is too low for the next grade.");
        Add(texts, PetSkillPanel.StarCaptionText, "Stars");
        Add(texts, PetSkillPanel.BonusLevelCaptionText, "Bonus level");
        Add(texts, PetSkillPanel.GradeCaptionText, "Grade");
    }
}
