// The banner slots of the font-sprite effects; 0 to 2 have a sprite of their own.
public enum FontSpriteEffectEnum
{
    Slot0 = 0,
    Slot1 = 1,
    Slot2 = 2
}
