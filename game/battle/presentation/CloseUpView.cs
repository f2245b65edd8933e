using System.Collections.Generic;
using NexilEngine;

// What the close-up actions share: the two unit layers, the close-up camera
// (camera 2) set up over the main camera, the split-screen camera of the
// two-team entry, and the restoring of the normal view.
public static class CloseUpView
{
    public const string UnitLayerName = "BattleUnit";
    public const string CloseUpLayerName = "CloseUp";
    // The second close-up camera of the split screen.
    public const string SplitCameraName = "CloseUpSplitCamera";
    // The hero manager's entry mode of the battle shown on a split screen.
    public const int SplitEntryMode = 11;
    public const int DepthOnly = 3;
    public const float SplitWidth = 0.37f;
    public const float SplitSecondX = 0.375f;
    public static readonly Vector3 SplitCameraPosition = new Vector3(0f, 4.132456f, -4.063385f);
    public static readonly Vector3 SplitCameraEuler = new Vector3(30f, 180f, 0f);

    // The current scene as a battle scene, or null outside a battle.
    public static BattleScene CurrentBattle
    {
        get
        {
            IGameHost main = GameHost.Current;
            return main != null ? main.SceneObject as BattleScene : null;
        }
    }

    // Where the battle's windows, fog and sounds go.
    public static BattleSceneOutput Output
    {
        get { return BattleSceneHooks.Output ?? new BattleSceneOutput(); }
    }

    public static bool IsSplitScreen
    {
        get
        {
            HeroManager heroes = ManagerRegistry.Instance.GetManager<HeroManager>();
            return heroes != null && heroes.entryMode == SplitEntryMode;
        }
    }

    public static void SetUnitLayer(FightSprite unit, string layerName)
    {
        if (unit != null && unit.GameObject != null)
            GameUtil.SetLayerRecursively(unit.GameObject, LayerMask.NameToLayer(layerName));
    }

    public static void SetUnitLayer(List<FightSprite> units, string layerName)
    {
        if (units == null)
            return;
        for (int i = 0; i < units.Count; i++)
            SetUnitLayer(units[i], layerName);
    }

    // Camera 2 from the close-up camera resource, over the main camera: its
    // place, turn and field of view, drawn after it (depth + 1) over its
    // picture (depth only) and only the close-up layer. Null without a main
    // camera or without the resource (both logged by the camera manager).
    public static Camera PrepareCamera()
    {
        CameraManager cameras = CameraManager.Instance;
        Camera main = cameras.GetCamera(CameraType.Main);
        cameras.LoadExtraCamera();
        Camera closeUp = cameras.GetCamera(CameraType.Extra);
        if (main == null || closeUp == null)
            return closeUp;
        Transform view = main.transform;
        cameras.SetPositionOf(CameraType.Extra, view.position);
        cameras.SetRotationOf(CameraType.Extra, view.eulerAngles);
        cameras.SetDepthOf(CameraType.Extra, main.depth + 1f);
        cameras.SetFieldOfViewOf(CameraType.Extra, main.fieldOfView);
        cameras.SetClearFlagsOf(CameraType.Extra, DepthOnly);
        cameras.SetCullingMaskOf(CameraType.Extra, new[] { CloseUpLayerName });
        return closeUp;
    }

    // The split screen: camera 2 on the left part, a second camera of the
    // same resource at a fixed place on the right part, both over the main
    // camera's picture.
    public static void SplitScreen(Camera closeUp)
    {
        Camera main = CameraManager.Instance.GetCamera(CameraType.Main);
        if (closeUp == null || main == null)
            return;
        closeUp.depth = 0f;
        Rect left = closeUp.rect;
        closeUp.rect = new Rect(left.x, left.y, SplitWidth, left.height);
        GameObject second = ResourceLoader.Instance.LoadGameObject(CameraManager.ExtraCameraPrefab);
        Camera other = second != null ? second.GetComponent<Camera>() : null;
        if (other == null)
            return;
        second.name = SplitCameraName;
        second.transform.position = SplitCameraPosition;
        second.transform.rotation = Quaternion.Euler(SplitCameraEuler);
        other.depth = main.depth + 1f;
        other.fieldOfView = main.fieldOfView;
        other.clearFlags = (CameraClearFlags)DepthOnly;
        other.cullingMask = CameraManager.CullingMaskOf(new[] { CloseUpLayerName });
        Rect right = other.rect;
        other.rect = new Rect(SplitSecondX, right.y, SplitWidth, right.height);
    }

    public static void DestroySplitCamera()
    {
        GameObject split = GameObject.Find(SplitCameraName);
        if (split != null)
            Object.Destroy(split);
    }

    // The normal view again: the dimming lifted, camera 2 gone, the caster
    // and the runner's targets back on the unit layer.
    public static void Restore(FightSprite caster, List<FightSprite> targets)
    {
        Tweener.CreateScreenFade();
        Tweener.ScreenFadeTo(Tweener.MakeArgs(Tweener.Key.Amount, 0f, Tweener.Key.Duration, 0.1f));
        CameraManager.Instance.RemoveCamera(CameraType.Extra);
        SetUnitLayer(caster, UnitLayerName);
        SetUnitLayer(targets, UnitLayerName);
    }

    // Everything a stopped close-up changed goes back: no dimming and no
    // camera 2, the caster and the targets on the unit layer, every living
    // unit shown with its bar, the effects on their own layer, the fog on and
    // the stage dressed as before.
    public static void UndoCloseUp(FightSprite caster, List<FightSprite> targets, BattleScene battle)
    {
        Tweener.DestroyScreenFade();
        CameraManager.Instance.RemoveCamera(CameraType.Extra);
        SetUnitLayer(caster, UnitLayerName);
        SetUnitLayer(targets, UnitLayerName);
        if (battle != null)
        {
            battle.ShowGroup();
            battle.ShowBars(true, true);
        }
        SetCloseUpFlag(false);
        Output.SetFog(true);
        if (battle != null)
            RestoreDressing(battle.Dressing);
    }

    // The backdrop of a close-up goes and the normal dressing comes back.
    public static void RestoreDressing(IBattleDressing dressing)
    {
        if (dressing == null)
            return;
        if (dressing.CloseUpBackdrop != null)
            Object.Destroy(dressing.CloseUpBackdrop);
        dressing.CloseUpBackdrop = null;
        SetActive(dressing.Backdrop, true);
        SetDressingActive(dressing, true);
    }

    public static void SetDressingActive(IBattleDressing dressing, bool active)
    {
        GameObject[] objects = dressing.StageObjects;
        if (objects == null)
            return;
        for (int i = 0; i < objects.Length; i++)
            SetActive(objects[i], active);
    }

    public static void SetActive(GameObject target, bool active)
    {
        if (target != null)
            target.SetActive(active);
    }

    public static void SetCloseUpFlag(bool on)
    {
        EffectSpawner.Instance.useAlternateLayer = on;
    }
}
