// The token event's actions. The request carries the member's name, which
// the game server reads: the names are part of the protocol and are pinned
// by a test.
public enum EnumTokenAction
{
    Redeem = 0,
    FreeChance = 1,
    UseItem = 2,
    Paid = 3,
    TurnEnded = 4,
}
