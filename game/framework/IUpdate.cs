// An object on the main behaviour's per-frame list (GameMain.AddUpdate).
// Lists of such objects are kept sorted by ascending priority, so lower
// values update first.
public interface IUpdate
{
    int GetPriority();

    // Once per frame while the game runs, with the engine's frame time in seconds.
    void OnUpdate(float deltaTime);

    // Nothing calls these two yet; implementations leave them empty.
    void OnLateUpdate(float deltaTime);
    void OnFixedUpdate(float deltaTime);
}
