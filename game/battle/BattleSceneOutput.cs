using NexilEngine;

// What a battle scene shows and plays outside itself: windows, sounds,
// scene changes, tips, damage numbers, the camera, the screen fade and the
// skill runners. The default forwards to the game's own managers; a test or
// a later subsystem replaces it through BattleSceneHooks.Output.
public class BattleSceneOutput
{
    // Opens one window; with closeOthers every other window closes first.
    public virtual void OpenWindow(int windowType, bool closeOthers, object argument)
    {
        UIManager.Instance.OpenWindow(closeOthers, (EnumUIType)windowType, argument);
    }

    // Opens a window beside the open ones, without closing any.
    public virtual void OpenWindowBeside(int windowType, object argument)
    {
        UIManager.Instance.OpenWindows((EnumUIType)windowType, argument);
    }

    public virtual void CloseWindow(int windowType)
    {
        UIManager.Instance.CloseWindow((EnumUIType)windowType);
    }

    public virtual void CloseAllWindows()
    {
        UIManager.Instance.CloseAllWindows();
    }

    public virtual void ShowTip(string text)
    {
        UIManager.Instance.ShowTip(text);
    }

    public virtual void ShowMessageBox(string text)
    {
        UIManager.Instance.ShowMessageBox(text);
    }

    public virtual void PlaySound(int soundId)
    {
        SoundManager.Instance.PlaySound(soundId);
    }

    // Goes to a scene and opens a window there (-1: none).
    public virtual void GoToScene(int sceneId, int windowType, object data)
    {
        if (GameHost.Current != null)
            GameHost.Current.GoToScene(sceneId, windowType, data);
    }

    public virtual void ChangeScene(int sceneId)
    {
        if (GameHost.Current != null)
            GameHost.Current.ChangeScene(sceneId);
    }

    public virtual bool DebugSwitch
    {
        get { return GameHost.Current != null && GameHost.Current.DebugLog; }
    }

    // The floating number over a unit, in the battle window.
    public virtual void ShowNumber(FightSprite unit, float value)
    {
        if (unit != null && unit.GameObject != null)
            EffectSpawner.Instance.ShowNumber((int)value, unit.GameObject, false);
    }

    // A defeat's screen effect, a configured effect of the effect manager.
    public virtual void PlayEffect(int effectId)
    {
        EffectManager.Instance.PlayEffect(effectId, null);
    }

    // Sets up the battle camera, or the scripted battle's camera.
    public virtual void SetUpCamera(bool scripted)
    {
        BattleCamera.SetUp(scripted);
    }

    public virtual void PlaceCamera(Vector3 position, Vector3 target)
    {
        BattleCamera.Place(position, target);
    }

    // Stops every running skill runner (on release).
    public virtual void StopAllSkills()
    {
        BattleSkillManager skills = BattleSkillManager.Find();
        if (skills != null)
            skills.StopAll();
    }

    // Cancels every running skill runner (on a skip).
    public virtual void CancelAllSkills()
    {
        BattleSkillManager skills = BattleSkillManager.Find();
        if (skills != null)
            skills.CancelAll();
    }

    // Gives every renderer of the unit's model (and of the active objects
    // below it) its own copy of the material at the resource path, in place
    // of its first material. Nothing changes without a model or a material
    // there (the loader logs the missing path).
    public virtual void TintUnit(FightSprite unit, string materialPath)
    {
        GameObject model = unit.GameObject;
        if (model == null)
            return;
        Material tint = ResourceLoader.Instance.Load(materialPath) as Material;
        if (tint == null)
            return;
        foreach (Renderer renderer in model.GetComponentsInChildren<Renderer>())
            renderer.material = new Material(tint);
    }

    // The scene fog, which the close-ups switch off while their backdrop shows.
    public virtual void SetFog(bool on)
    {
        RenderSettings.fog = on;
    }

    // A battle script's opening: the full-screen fade from opaque, over a second.
    public virtual void FadeIn()
    {
        Tweener.CreateScreenFade();
        Tweener.ScreenFadeFrom(1.0f, 1.0f);
    }

    // The full-screen fade, raised to opaque in a tenth of a second.
    public virtual void FadeOut()
    {
        GameObject fade = Tweener.CreateScreenFade();
        if (fade != null)
            Tweener.FadeTo(fade, 1.0f, 0.1f);
    }
}

// The battle scene's view: the formation's anchors, the camera's start
// anchor, the wave change and the arrival of the units at their places.
public interface IBattleStageView : ISceneView
{
    Vector3 GetAnchor(int side, int position);
    void GetStartAnchor(out Vector3 position, out Vector3 target);
    void PrepareWave();
    void AdvanceWave();
    void SetSideOne(FightSprite[] units);
    event System.Action Arrived;
}

// The dressing of the battle ground that the close-ups change: the centre of
// the field, the normal backdrop, the anchor where a close-up's backdrop goes,
// the further stage objects, and the close-up backdrop while one is loaded.
public interface IBattleDressing
{
    GameObject Centre { get; }
    GameObject Backdrop { get; }
    GameObject BackdropAnchor { get; }
    GameObject[] StageObjects { get; }
    GameObject CloseUpBackdrop { get; set; }
}
