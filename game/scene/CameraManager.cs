using System.Collections.Generic;
using NexilEngine;

// The camera roles the game registers cameras under.
public enum CameraType
{
    Main = 0,
    Extra = 2
}

// A snapshot of one camera's transform and settings, to put it back later.
public class CameraData
{
    public Vector3 position;
    public Vector3 eulerAngles;
    public int clearFlags;
    public int cullingMask;
    public float farClipPlane;
    public float nearClipPlane;
    public float fieldOfView;
    public float depth;
}

// The game's one service for the scene cameras: the registered cameras and
// their snapshots, the setters that scenes and battle actions use, and the
// camera effects it starts and runs once a frame.
public class CameraManager : IUpdate
{
    public const string MainCameraPrefab = "Camera/MainCamera";
    public const string ExtraCameraPrefab = "Camera/ExtraCamera";
    public const string UnregisteredCameraText = "No camera is registered as ";
    public const string NoShakerText = "No camera shaker in the scene; the shake is skipped";
    public const string NoAnimatedCameraText = "No camera to animate is named ";
    public const float FastForwardLimit = 2f;

    private static CameraManager s_Instance;

    public Dictionary<CameraType, Camera> cameras;
    public Dictionary<CameraType, CameraData> cameraDatas;
    public Camera mainCamera;
    public List<CameraEffect> effects;
    public CameraLookAtEffect lookAtEffect;
    public Vector3 homePosition;
    public Vector3 homeEulerAngles;

    public CameraManager()
    {
        cameras = new Dictionary<CameraType, Camera>();
        cameraDatas = new Dictionary<CameraType, CameraData>();
        effects = new List<CameraEffect>();
        Register();
    }

    public static CameraManager Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new CameraManager();
            return s_Instance;
        }
    }

    // The near plane first, then the far one, on the manager's main camera,
    // else on the engine's while the manager has none registered.
    public static void SetMainClipPlanes(float near, float far)
    {
        CameraManager cameras = s_Instance;
        if (cameras != null && cameras.GetCamera(CameraType.Main) != null)
        {
            cameras.SetNearClipPlane(near);
            cameras.SetFarClipPlane(far);
            return;
        }
        FrameworkHooks.DefaultSetMainCameraClipPlanes(near, far);
    }

    // The existing manager, or null: for callers that must not create one.
    public static CameraManager Existing
    {
        get { return s_Instance; }
    }

    // On the main behaviour's update list again (a restart empties it).
    public void Register()
    {
        IGameHost main = GameHost.Current;
        if (main != null)
            main.AddUpdate(this);
    }

    public static void Clear()
    {
        if (s_Instance == null)
            return;
        s_Instance.FinishAllEffects();
        s_Instance.lookAtEffect = null;
    }

    public int GetPriority()
    {
        return 1;
    }

    public void OnUpdate(float deltaTime)
    {
        UpdateEffects(deltaTime);
    }

    public void OnLateUpdate(float deltaTime)
    {
    }

    public void OnFixedUpdate(float deltaTime)
    {
    }

    // --- Registering cameras ---

    public void LoadMainCamera()
    {
        InstantiatePrefab(MainCameraPrefab);
        InitMainCamera();
    }

    public void LoadMainCamera(Vector3 position, Vector3 eulerAngles)
    {
        InstantiatePrefab(MainCameraPrefab);
        Camera main = Camera.main;
        if (main == null)
        {
            LogUtil.LogWarning(UnregisteredCameraText + CameraType.Main);
            return;
        }
        main.transform.position = position;
        main.transform.rotation = Quaternion.Euler(eulerAngles);
        RegisterMain(main);
        homePosition = position;
        homeEulerAngles = eulerAngles;
    }

    public void InitMainCamera()
    {
        SetMainCamera(Camera.main);
    }

    public void SetMainCamera(Camera camera)
    {
        if (camera == null)
        {
            LogUtil.LogWarning(UnregisteredCameraText + CameraType.Main);
            return;
        }
        RegisterMain(camera);
        homePosition = camera.transform.position;
        homeEulerAngles = camera.transform.eulerAngles;
    }

    private void RegisterMain(Camera camera)
    {
        mainCamera = camera;
        Store(CameraType.Main, camera);
    }

    public void LoadExtraCamera()
    {
        GameObject made = InstantiatePrefab(ExtraCameraPrefab);
        Camera camera = made != null ? made.GetComponent<Camera>() : null;
        if (camera == null)
        {
            LogUtil.LogWarning(UnregisteredCameraText + CameraType.Extra);
            return;
        }
        Store(CameraType.Extra, camera);
    }

    private static GameObject InstantiatePrefab(string path)
    {
        return ResourceLoader.Instance.LoadGameObject(path);
    }

    private void Store(CameraType type, Camera camera)
    {
        cameras[type] = camera;
        cameraDatas[type] = CreateCameraData(camera);
    }

    public void RemoveCamera(CameraType type)
    {
        Camera camera;
        if (!cameras.TryGetValue(type, out camera))
            return;
        cameras.Remove(type);
        if (camera != null)
            Object.Destroy(camera.gameObject);
        cameraDatas.Remove(type);
    }

    public CameraData CreateCameraData(Camera camera)
    {
        CameraData data = new CameraData();
        Transform view = camera.transform;
        data.position = view.position;
        data.eulerAngles = view.rotation.eulerAngles;
        data.clearFlags = (int)camera.clearFlags;
        data.cullingMask = camera.cullingMask;
        data.depth = camera.depth;
        data.fieldOfView = camera.fieldOfView;
        data.farClipPlane = camera.farClipPlane;
        data.nearClipPlane = camera.nearClipPlane;
        return data;
    }

    // --- Looking cameras up ---

    public Camera GetCamera(CameraType type)
    {
        Camera camera;
        return cameras.TryGetValue(type, out camera) ? camera : null;
    }

    // A camera that was never registered is logged and nothing is done with
    // it: battle code goes on without its camera work instead of failing.
    private Camera Registered(CameraType type)
    {
        Camera camera;
        if (cameras.TryGetValue(type, out camera) && camera != null)
            return camera;
        LogUtil.LogWarning(UnregisteredCameraText + type);
        return null;
    }

    public Camera FindCamera(string name)
    {
        if (string.IsNullOrEmpty(name))
            return mainCamera;
        Camera found = null;
        Camera[] all = Camera.allCameras;
        for (int i = 0; i < all.Length; i++)
        {
            if (string.Equals(all[i].gameObject.name, name, System.StringComparison.Ordinal))
                found = all[i];
        }
        return found != null ? found : mainCamera;
    }

    private static List<Camera> CamerasNamed(string name)
    {
        List<Camera> named = new List<Camera>();
        Camera[] all = Camera.allCameras;
        for (int i = 0; i < all.Length; i++)
        {
            if (string.Equals(all[i].gameObject.name, name, System.StringComparison.Ordinal))
                named.Add(all[i]);
        }
        return named;
    }

    // --- Setting camera properties ---

    public void SetFarClipPlane(float value) { SetFarClipPlaneOf(CameraType.Main, value); }
    public void SetNearClipPlane(float value) { SetNearClipPlaneOf(CameraType.Main, value); }
    public void SetFieldOfView(float value) { SetFieldOfViewOf(CameraType.Main, value); }
    public void SetDepth(float value) { SetDepthOf(CameraType.Main, value); }
    public void SetClearFlags(int value) { SetClearFlagsOf(CameraType.Main, value); }
    public void SetCullingMask(string[] layerNames) { SetCullingMaskOf(CameraType.Main, layerNames); }

    public void SetFarClipPlaneOf(CameraType type, float value)
    {
        Camera camera = Registered(type);
        if (camera != null)
            camera.farClipPlane = value;
    }

    public void SetNearClipPlaneOf(CameraType type, float value)
    {
        Camera camera = Registered(type);
        if (camera != null)
            camera.nearClipPlane = value;
    }

    public void SetFieldOfViewOf(CameraType type, float value)
    {
        Camera camera = Registered(type);
        if (camera != null)
            camera.fieldOfView = value;
    }

    public void SetDepthOf(CameraType type, float value)
    {
        Camera camera = Registered(type);
        if (camera != null)
            camera.depth = value;
    }

    public void SetClearFlagsOf(CameraType type, int value)
    {
        Camera camera = Registered(type);
        if (camera != null)
            camera.clearFlags = (CameraClearFlags)value;
    }

    public void SetCullingMaskOf(CameraType type, string[] layerNames)
    {
        Camera camera = Registered(type);
        if (camera != null)
            camera.cullingMask = CullingMaskOf(layerNames);
    }

    // One bit per layer name; an unknown name (layer -1) gives bit 31.
    public static int CullingMaskOf(string[] layerNames)
    {
        int mask = 0;
        if (layerNames == null)
            return mask;
        for (int i = 0; i < layerNames.Length; i++)
            mask |= 1 << (LayerMask.NameToLayer(layerNames[i]) & 31);
        return mask;
    }

    public void SetPosition(Vector3 position)
    {
        if (Registered(CameraType.Main) != null)
            mainCamera.transform.position = position;
    }

    public void SetPositionOf(CameraType type, Vector3 position)
    {
        Camera camera = Registered(type);
        if (camera != null)
            camera.transform.position = position;
    }

    public void SetRotation(Vector3 eulerAngles)
    {
        if (Registered(CameraType.Main) != null)
            mainCamera.transform.rotation = Quaternion.Euler(eulerAngles);
    }

    public void SetRotationOf(CameraType type, Vector3 eulerAngles)
    {
        Camera camera = Registered(type);
        if (camera != null)
            camera.transform.rotation = Quaternion.Euler(eulerAngles);
    }

    public void SetCameraTransform(Vector3 position, Vector3 eulerAngles)
    {
        SetCameraTransform(CameraType.Main, position, eulerAngles);
    }

    public void SetCameraTransform(CameraType type, Vector3 position, Vector3 eulerAngles)
    {
        Camera camera = Registered(type);
        if (camera == null)
            return;
        camera.transform.position = position;
        camera.transform.rotation = Quaternion.Euler(eulerAngles);
        cameraDatas[type] = CreateCameraData(camera);
        if (type == CameraType.Main)
        {
            homePosition = position;
            homeEulerAngles = eulerAngles;
        }
    }

    public void SaveCameraData(Vector3 position, Vector3 eulerAngles)
    {
        SaveCameraData(CameraType.Main, position, eulerAngles);
    }

    public void SaveCameraData(CameraType type, Vector3 position, Vector3 eulerAngles)
    {
        Camera camera = Registered(type);
        if (camera == null)
            return;
        CameraData data = CreateCameraData(camera);
        data.position = position;
        data.eulerAngles = eulerAngles;
        cameraDatas[type] = data;
        if (type == CameraType.Main)
        {
            homePosition = position;
            homeEulerAngles = eulerAngles;
        }
    }

    public void ResetCamera()
    {
        ResetCameraOf(CameraType.Main);
    }

    public void ResetCameraOf(CameraType type)
    {
        Camera camera = Registered(type);
        CameraData data;
        if (camera == null || !cameraDatas.TryGetValue(type, out data))
            return;
        camera.transform.position = data.position;
        camera.transform.rotation = Quaternion.Euler(data.eulerAngles);
        camera.depth = data.depth;
        camera.fieldOfView = data.fieldOfView;
        camera.farClipPlane = data.farClipPlane;
        camera.nearClipPlane = data.nearClipPlane;
        camera.clearFlags = (CameraClearFlags)data.clearFlags;
        camera.cullingMask = data.cullingMask;
    }

    public void SetParent(GameObject parent)
    {
        if (Registered(CameraType.Main) != null)
            SetParentOf(mainCamera, parent);
    }

    public void SetParentByName(string cameraName, GameObject parent)
    {
        SetParentOf(FindCamera(cameraName), parent);
    }

    public void SetParentOf(Camera camera, GameObject parent)
    {
        if (camera == null)
            return;
        camera.transform.parent = parent != null ? parent.transform : null;
    }

    public void LookAt(GameObject target)
    {
        if (mainCamera != null && target != null)
            mainCamera.transform.LookAt(target.transform);
    }

    // --- Starting effects ---

    private CameraEffect Begin(CameraEffect effect, Camera camera, ShakeCallback onFinished, bool start)
    {
        effect.camera = camera;
        if (onFinished != null)
            effect.onFinished = onFinished;
        if (start)
            effect.Start();
        effects.Add(effect);
        return effect;
    }

    public void MoveTo(GameObject target, float speed, float acceleration, ShakeCallback onFinished)
    {
        MoveToOf(Registered(CameraType.Main), target, speed, acceleration, onFinished);
    }

    public void MoveToByName(string cameraName, GameObject target, float speed, float acceleration, ShakeCallback onFinished)
    {
        MoveToOf(FindCamera(cameraName), target, speed, acceleration, onFinished);
    }

    public void MoveToOf(Camera camera, GameObject target, float speed, float acceleration, ShakeCallback onFinished)
    {
        if (camera == null)
            return;
        CameraMoveEffect move = new CameraMoveEffect();
        move.target = target;
        move.mode = CameraMoveEffect.SpeedMode;
        move.speed = speed;
        move.acceleration = acceleration;
        Begin(move, camera, onFinished, true);
    }

    public void MoveToInTime(GameObject target, float duration, ShakeCallback onFinished)
    {
        MoveToInTimeOf(Registered(CameraType.Main), target, duration, onFinished);
    }

    public void MoveToInTimeByName(string cameraName, GameObject target, float duration, ShakeCallback onFinished)
    {
        MoveToInTimeOf(FindCamera(cameraName), target, duration, onFinished);
    }

    public void MoveToInTimeOf(Camera camera, GameObject target, float duration, ShakeCallback onFinished)
    {
        if (camera == null)
            return;
        CameraMoveEffect move = new CameraMoveEffect();
        move.target = target;
        move.mode = CameraMoveEffect.DurationMode;
        move.duration = duration;
        Begin(move, camera, onFinished, true);
    }

    public void RotateTo(Vector3 eulerAngles, float speed, float acceleration, ShakeCallback onFinished)
    {
        RotateToOf(Registered(CameraType.Main), eulerAngles, speed, acceleration, onFinished);
    }

    public void RotateToByName(string cameraName, Vector3 eulerAngles, float speed, float acceleration, ShakeCallback onFinished)
    {
        RotateToOf(FindCamera(cameraName), eulerAngles, speed, acceleration, onFinished);
    }

    public CameraRotateEffect RotateToOf(Camera camera, Vector3 eulerAngles, float speed, float acceleration,
                                         ShakeCallback onFinished)
    {
        if (camera == null)
            return null;
        CameraRotateEffect rotate = new CameraRotateEffect();
        rotate.targetEulerAngles = eulerAngles;
        rotate.speed = speed;
        rotate.acceleration = acceleration;
        rotate.onFinished = onFinished;
        return (CameraRotateEffect)Begin(rotate, camera, null, true);
    }

    public void Push(float speed, float acceleration, float distance, ShakeCallback onFinished)
    {
        PushOf(Registered(CameraType.Main), speed, acceleration, distance, onFinished);
    }

    public void PushByName(string cameraName, float speed, float acceleration, float distance, ShakeCallback onFinished)
    {
        PushOf(FindCamera(cameraName), speed, acceleration, distance, onFinished);
    }

    public void PushOf(Camera camera, float speed, float acceleration, float distance, ShakeCallback onFinished)
    {
        if (camera == null)
            return;
        CameraPushEffect push = new CameraPushEffect();
        push.speed = speed;
        push.acceleration = acceleration;
        push.distance = distance;
        Begin(push, camera, onFinished, true);
    }

    public CameraTurnEffect TurnTo(GameObject target, float turnSpeed, float secondValue, ShakeCallback onFinished)
    {
        if (Registered(CameraType.Main) == null)
            return null;
        CameraTurnEffect turn = new CameraTurnEffect();
        turn.target = target;
        turn.turnSpeed = turnSpeed;
        turn.secondValue = secondValue;
        turn.onFinished = onFinished;
        return (CameraTurnEffect)Begin(turn, mainCamera, null, true);
    }

    public void ReturnHome(float moveSpeed, float turnRate, ShakeCallback onFinished)
    {
        if (Registered(CameraType.Main) == null)
            return;
        mainCamera.transform.parent = null;
        CameraReturnEffect back = new CameraReturnEffect();
        back.moveSpeed = moveSpeed;
        back.turnRate = turnRate;
        back.homePosition = homePosition;
        back.homeEulerAngles = homeEulerAngles;
        Begin(back, mainCamera, onFinished, true);
    }

    public void Orbit(int axisMode, GameObject target, float speed, float totalAngle, float acceleration,
                      bool lookAtTarget, ShakeCallback onFinished)
    {
        if (Registered(CameraType.Main) == null)
            return;
        CameraOrbitEffect orbit = new CameraOrbitEffect();
        orbit.axisMode = axisMode;
        orbit.target = target;
        orbit.speed = speed;
        orbit.totalAngle = totalAngle;
        orbit.acceleration = acceleration;
        orbit.lookAtTarget = lookAtTarget;
        Begin(orbit, mainCamera, onFinished, false);
    }

    public void ShakePosition(string cameraName, Vector3 amount, float duration, float delay, ShakeCallback onFinished)
    {
        if (cameraName == null)
        {
            ShakePositionOf(mainCamera, amount, duration, delay, onFinished);
            return;
        }
        List<Camera> named = CamerasNamed(cameraName);
        for (int i = 0; i < named.Count; i++)
            ShakePositionOf(named[i], amount, duration, delay, onFinished);
    }

    public void ShakePositionOf(Camera camera, Vector3 amount, float duration, float delay, ShakeCallback onFinished)
    {
        if (camera == null)
            return;
        CameraShakeEffect shake = new CameraShakeEffect();
        shake.amount = amount;
        shake.duration = duration;
        shake.delay = delay;
        shake.onFinished = onFinished;
        Begin(shake, camera, null, true);
    }

    public void ScreenFade(float amount, float duration, ShakeCallback onFinished)
    {
        ScreenFadeEffect fade = new ScreenFadeEffect();
        fade.amount = amount;
        fade.duration = duration;
        Begin(fade, mainCamera, onFinished, true);
    }

    // With no camera of that name there is nothing to animate: the callback
    // runs at once so that the caller does not wait for ever.
    public void PlayAnimation(string cameraName, string clipName, ShakeCallback onFinished)
    {
        List<Camera> named = CamerasNamed(cameraName);
        if (named.Count == 0)
        {
            LogUtil.LogWarning(NoAnimatedCameraText + cameraName);
            if (onFinished != null)
                onFinished();
            return;
        }
        CameraAnimationEffect play = new CameraAnimationEffect();
        play.clipName = clipName;
        Begin(play, named[named.Count - 1], onFinished, true);
    }

    // A held look-at effect that FinishAllEffects dropped is replaced, so
    // that a new target is looked at again.
    public void SetLookTarget(GameObject target)
    {
        if (lookAtEffect != null && !effects.Contains(lookAtEffect))
            lookAtEffect = null;
        if (lookAtEffect == null)
        {
            if (target == null)
                return;
            lookAtEffect = new CameraLookAtEffect();
            Begin(lookAtEffect, mainCamera, null, false);
        }
        lookAtEffect.target = target;
        if (target == null)
        {
            effects.Remove(lookAtEffect);
            lookAtEffect = null;
        }
    }

    public void Shake(string cameraName, int count, Vector3 positionAmount, Vector3 rotationAmount, float amplitude,
                      float cycleSpeed, float decay, float verticalOffset, ShakeCallback onFinished)
    {
        if (Time.timeScale > FastForwardLimit)
        {
            if (onFinished != null)
                onFinished();
            return;
        }
        if (cameraName == null)
        {
            ShakeOf(mainCamera, count, positionAmount, rotationAmount, amplitude, cycleSpeed, decay, verticalOffset, onFinished);
            return;
        }
        List<Camera> named = CamerasNamed(cameraName);
        for (int i = 0; i < named.Count; i++)
            ShakeOf(named[i], count, positionAmount, rotationAmount, amplitude, cycleSpeed, decay, verticalOffset, onFinished);
    }

    // The scene's shaker runs the shake and calls back itself. Without one
    // the shake is skipped but the caller is still told it is over.
    public void ShakeOf(Camera camera, int count, Vector3 positionAmount, Vector3 rotationAmount, float amplitude,
                        float cycleSpeed, float decay, float verticalOffset, ShakeCallback onFinished)
    {
        CameraShaker shaker = CameraShaker.Instance;
        if (shaker == null)
        {
            LogUtil.LogWarning(NoShakerText);
            if (onFinished != null)
                onFinished();
            return;
        }
        shaker.camera = camera;
        shaker.shakeCount = count;
        shaker.positionAmount = positionAmount;
        shaker.rotationAmount = rotationAmount;
        shaker.amplitude = amplitude;
        shaker.cycleSpeed = cycleSpeed;
        shaker.decay = decay;
        shaker.verticalOffset = verticalOffset;
        CameraShaker.StartShake(onFinished);
    }

    // --- Running and ending effects ---

    // The count is read again on every pass: an effect started by another's
    // callback is updated in the same frame.
    public void UpdateEffects(float deltaTime)
    {
        for (int i = 0; i < effects.Count; i++)
        {
            CameraEffect effect = effects[i];
            effect.Update(deltaTime);
            if (effect.IsFinished)
            {
                effect.OnEnd();
                effect.onFinished = null;
                int at = IndexOf(effect);
                if (at >= 0)
                {
                    effects.RemoveAt(at);
                    if (at <= i)
                        i--;
                }
            }
        }
    }

    private int IndexOf(CameraEffect effect)
    {
        for (int i = 0; i < effects.Count; i++)
        {
            if (ReferenceEquals(effects[i], effect))
                return i;
        }
        return -1;
    }

    public void FinishAllEffects()
    {
        for (int i = 0; i < effects.Count; i++)
        {
            effects[i].OnEnd();
            effects[i].onFinished = null;
        }
        effects.Clear();
    }
}
