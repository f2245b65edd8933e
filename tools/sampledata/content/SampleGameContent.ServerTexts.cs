using System.Collections.Generic;

// The game server's refusals that the first features did not bring, each
// with its text: every result code the world refuses with reads as a
// sentence.
public static partial class SampleGameContent
{
    public const int HeroLevelUpRefusedResult = 30023;
    public const int SkinRefusedResult = 30024;
    public const int NothingToClaimResult = 30025;
    public const int ChoiceRefusedResult = 30026;
    // A request whose values no rule of the server can check.
    public const int NotOfferedResult = 30027;
    // A value of the request that names nothing the player has.
    public const int UnknownThingResult = 30028;
    // What a request costs is more than the player has.
    public const int NotEnoughResult = 30029;
    public const int NoRoomResult = 30030;
    public const int RedeemRefusedResult = 30031;

    private static void AddWorldRefusalTexts(Dictionary<int, string> texts)
    {
        Add(texts, ChatRefusedResult, "That message cannot be sent.");
        Add(texts, NotSalvageableResult, "That cannot be salvaged.");
        Add(texts, NotFedResult, "That gift cannot be given.");
        Add(texts, HeroLevelUpRefusedResult, "That hero cannot level up so.");
        Add(texts, SkinRefusedResult, "That look cannot be worn.");
        Add(texts, NothingToClaimResult, "Nothing is left to claim.");
        Add(texts, ChoiceRefusedResult, "Choose at least one option.");
        Add(texts, NotOfferedResult, "This server does not offer that.");
        Add(texts, UnknownThingResult, "That is not yours.");
        Add(texts, NotEnoughResult, "You do not have enough for that.");
        Add(texts, NoRoomResult, "There is no room left for that.");
        Add(texts, RedeemRefusedResult, "That code cannot be redeemed.");
    }
}
