// What the battle test window asks of the battle it works on: the battle
// scene of the test variant, which hands texts and action numbers to its
// battle controller.
public interface IBattleTestScene
{
    // The unit in that position of the battle, or null.
    FightSprite UnitAt(int position);

    // Stops the unit and its current action.
    void StopUnit(FightSprite unit);

    void RemoveUnit(FightSprite unit);

    // A new enemy unit of the prototype in position 2, at the formation's
    // place (1, 1), added to the battle.
    FightSprite AddEnemy(int prototypeId);

    void HandText(string text);

    // The unit acts with its action of that number; it notifies kind 1 or 3 when done.
    void PlayAction(int action, FightSprite unit);
}
