// The texts the lead hero's training speaks with the server.
public static class TrainingKeys
{
    public const string TrainRequest = "LeadHeroTrain";
    public const string OwnedAmountRequest = "LeadHeroTrainOwned";

    // The training section of the login data, and the answer's own keys.
    public const string LoginSection = "leadTrain";
    public const string HeroKey = "hero";
    public const string StateKey = "train";

    // The keys of a training state section.
    public const string ValueA = "valueA";
    public const string Required = "needNum";
    public const string Step = "step";
    public const string ListedBonuses = "nextAttrs";
    public const string Cost = "cost";
    public const string Owned = "ownNum";

    // The same text as the float-attribute key of treasure records.
    public const string Bonuses = BagKeys.FloatAttributes;
}
