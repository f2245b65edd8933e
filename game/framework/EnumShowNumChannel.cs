// The channels on which battle numbers are shown: the keys of the battle's
// table from channel to the game object that shows them. The battle names the
// channels.
public enum EnumShowNumChannel
{
}
