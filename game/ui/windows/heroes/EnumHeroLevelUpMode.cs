// How the level-up window (type 14) raises a hero: by feeding it other
// heroes, or from the player's experience stock (attribute 100061).
public enum EnumHeroLevelUpMode
{
    FeedHeroes = 0,
    ExperienceStock = 1,
}
