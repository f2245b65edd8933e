using NexilEngine;

// The role-creation scene's stage behind the role window: the two roles'
// models side by side, the chosen one in front. The scene makes it from its
// prefab; the models reach it through Instance for the anchors of their
// effects.
public class RoleCreateStage : MonoBehaviour
{
    public const string PrefabPath = WindowScene547.StagePrefabPath;
    // The hero records whose models stand for the two roles.
    public static readonly int[] RoleRecords = { 1042101, 1042201 };
    public const int ModelLayer = 9;
    public static readonly Vector3 ModelTurn = new Vector3(0f, 180f, 0f);
    public static readonly Vector3 FrontPlace = Vector3.zero;
    public static readonly Vector3 BackPlace = new Vector3(2f, 0f, 0f);
    public const string NoModelText = "The role has no model: ";
    public const float CameraDepth = 0f;

    public static RoleCreateStage Instance;

    public GameObject modelRoot;
    public GameObject model1;
    public GameObject model2;
    public GameObject effectAnchor1;
    public GameObject effectAnchor2a;
    public GameObject effectAnchor2b;
    public GameObject effectAnchor2c;
    public int currentRole = RoleCreateWindow.FirstRole;
    // Where the stage's camera stands: it draws the models' layer over what
    // the scene drew and under the UI.
    public GameObject cameraPlace;
    public Camera stageCamera;

    private bool m_Observing;

    private void Start()
    {
        Instance = this;
        SetUpCamera();
        BuildModels();
        NotificationCenter.Instance.AddObserver(RoleCreateWindow.RoleChosenNotification, OnRoleChosen);
        m_Observing = true;
        // The first role in front until the window says otherwise.
        OnRoleChosen(null);
    }

    private void OnDestroy()
    {
        if (m_Observing)
            NotificationCenter.Instance.RemoveObserver(RoleCreateWindow.RoleChosenNotification, OnRoleChosen);
        m_Observing = false;
    }

    private void SetUpCamera()
    {
        if (cameraPlace == null)
            return;
        stageCamera = cameraPlace.GetComponent<Camera>();
        if (stageCamera == null)
            stageCamera = cameraPlace.AddComponent<Camera>();
        stageCamera.clearFlags = CameraClearFlags.Depth;
        stageCamera.cullingMask = 1 << ModelLayer;
        stageCamera.depth = CameraDepth;
    }

    public void BuildModels()
    {
        model1 = BuildModel(RoleCreateWindow.FirstRole);
        effectAnchor1 = model1;
        model2 = BuildModel(RoleCreateWindow.SecondRole);
        if (model2 == null)
            return;
        // The second role's effects sit on its first and second mounts and
        // on the model itself.
        SpriteMountPoints points = model2.GetComponent<SpriteMountPoints>();
        if (points != null)
        {
            effectAnchor2a = points.GetMountPoint(1);
            effectAnchor2b = points.GetMountPoint(0);
            effectAnchor2c = points.GetMountPoint(2);
        }
        model2.transform.localPosition = BackPlace;
    }

    // A missing record or model leaves the role without one (logged): the
    // window still creates the role.
    private GameObject BuildModel(int mode)
    {
        int id = RoleRecords[mode - 1];
        HeroPrototype hero = PrototypeManager.Instance.GetPrototype<HeroPrototype>(id);
        GameObject prefab = hero != null && !string.IsNullOrEmpty(hero.ModelName)
                                ? ResourceLoader.Instance.Load(hero.ModelName) as GameObject
                                : null;
        GameObject model = prefab != null
                               ? NexilEngine.Object.Instantiate(prefab, Vector3.zero, Quaternion.Euler(ModelTurn)) as GameObject
                               : null;
        if (model == null)
        {
            LogUtil.LogError(NoModelText + id.ToString(System.Globalization.CultureInfo.InvariantCulture));
            return null;
        }
        model.AddComponent<RoleCreateModel>().SetMode(mode);
        BoxCollider box = model.GetComponent<BoxCollider>();
        if (box == null)
            box = model.AddComponent<BoxCollider>();
        box.size = Vector3.one;
        GameUtil.SetLayerRecursively(model, ModelLayer);
        if (modelRoot != null)
            model.transform.parent = modelRoot.transform;
        model.transform.localPosition = FrontPlace;
        return model;
    }

    // The chosen role in front, the other behind it; no notification means
    // the first role, a value that is no role moves nothing.
    public void OnRoleChosen(Notification notification)
    {
        int chosen = RoleCreateWindow.FirstRole;
        if (notification != null)
        {
            if (!(notification.Data is int))
                return;
            chosen = (int)notification.Data;
        }
        if (chosen == RoleCreateWindow.FirstRole)
            Place(model1, model2);
        else if (chosen == RoleCreateWindow.SecondRole)
            Place(model2, model1);
        else
            return;
        currentRole = chosen;
    }

    private static void Place(GameObject front, GameObject back)
    {
        if (front != null)
            front.transform.localPosition = FrontPlace;
        if (back != null)
            back.transform.localPosition = BackPlace;
    }
}
