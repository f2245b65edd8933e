using NexilEngine;

// A fixed camera shot of the guide: the rig is put at its place, the camera
// starts its slow turn around the shot's target and keeps looking at it
// while the screen fades in. The shot lasts until its group stops it.
public class CameraShotAction : ScriptAction
{
    public const string TargetName = "CameraShotTarget";
    public const float FarClip = 60f;
    public static readonly Vector3 RigPosition = new Vector3(-19.7f, 11.4f, 18.85f);
    public static readonly Vector3 RigRotation = new Vector3(25.78296f, 71.16f, 359.97739f);
    // The turn: speed, angle and acceleration of the camera's target motion.
    public const float TurnSpeed = -10f;
    public const float TurnAngle = 45f;
    public const float TurnAcceleration = 0f;
    public const float FadeAmount = 0f;
    public const float FadeTime = 1f;

    public GameObject target;

    protected override void OnStart()
    {
        target = GameObject.Find(TargetName);
        CameraManager cameras = CameraManager.Instance;
        cameras.SetPosition(RigPosition);
        cameras.SetRotation(RigRotation);
        cameras.SetFarClipPlane(FarClip);
        if (target != null)
            cameras.Orbit(0, target, TurnSpeed, TurnAngle, TurnAcceleration, true, null);
        if (Tweener.screenFade)
            Tweener.ScreenFadeTo(FadeAmount, FadeTime);
        base.OnStart();
    }

    // No countdown: the camera follows the target until the step stops.
    public override void Update(float deltaTime)
    {
        Camera camera = CameraManager.Instance.mainCamera;
        if (target != null && camera != null)
            camera.transform.LookAt(target.transform);
    }
}

// Sends the player into the scene of the stage the stage manager has
// selected (a stage's scene id is its stage id), then lasts its delay.
public class ChangeSceneAction : ScriptAction
{
    public const string NoStageText = "A guide scene change has no selected stage to go to";

    protected override void OnStart()
    {
        FeatureManager468 stages = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        IGameHost main = GameHost.Current;
        if (stages == null || stages.selectedStage <= 0)
            LogUtil.LogWarning(NoStageText);
        else if (main != null)
            main.ChangeScene(stages.selectedStage);
        base.OnStart();
    }
}
