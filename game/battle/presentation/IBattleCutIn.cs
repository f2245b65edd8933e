// The battle's cut-in overlay as the close-ups drive it; the overlay is a
// window above the battle, which the battle finds by this interface.
public interface IBattleCutIn
{
    // Shows the overlay and plays the cut-in again with the caster's values
    // ([hero id, skill's sprite name]).
    void PlayCutIn(object values);

    // Hides the overlay and gives its model back to the pool.
    void StopCutIn();
}
