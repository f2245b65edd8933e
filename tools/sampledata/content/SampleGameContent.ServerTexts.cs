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

    private static void AddServerTexts(Dictionary<int, string> texts)
    {
        texts[ChatRefusedResult] = "That message cannot be sent.";
        texts[NotSalvageableResult] = "That cannot be salvaged.";
        texts[NotFedResult] = "That gift cannot be given.";
        texts[HeroLevelUpRefusedResult] = "That hero cannot level up so.";
        texts[SkinRefusedResult] = "That look cannot be worn.";
        texts[NothingToClaimResult] = "Nothing is left to claim.";
        texts[ChoiceRefusedResult] = "Choose at least one option.";
        texts[NotOfferedResult] = "This server does not offer that.";
        texts[UnknownThingResult] = "That is not yours.";
        texts[NotEnoughResult] = "You do not have enough for that.";
        texts[NoRoomResult] = "There is no room left for that.";
        texts[RedeemRefusedResult] = "That code cannot be redeemed.";
    }
}
