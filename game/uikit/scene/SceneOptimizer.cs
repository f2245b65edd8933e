using NexilEngine;

// Keeps a 3D scene cheap: sets the viewer camera's cull distances of layers
// 26 to 29, switches the scene's detail objects by distance (here, for all of
// them at once, or by letting each schedule itself), shows, hides and turns
// its billboards towards the viewer, and pulses two global shader colours.
// Only an optimizer whose active is 1 does anything. In the editor's preview
// it runs its checks every frame and shows what is configured.
public partial class SceneOptimizer : MonoBehaviour
{
    public const string CentralRangeCheckMethod = "CentralRangeCheck";
    public const string CentralCullCheckMethod = "CentralCullCheck";
    public const string BillboardRangeCheckMethod = "BillboardRangeCheck";
    public const string BillboardCullCheckMethod = "BillboardCullCheck";

    public const string PulseColorAProperty = "_ScenePulseColorA";
    public const string PulseColorBProperty = "_ScenePulseColorB";
    public const string ShadowColorProperty = "_SceneShadowColor";
    public const string ShadowStrengthProperty = "_SceneShadowStrength";
    public const float ShadowStrength = 0.65f;

    public const int CentralMode = 1;
    public const int SelfScheduledMode = 2;
    public const int ActiveValue = 1;
    public const int LayerCount = 32;
    public const int FirstCulledLayer = 26;

    public string setupName = string.Empty;
    public Vector3[] detailPositions;
    public SceneDetailSwitch[] detailSwitches;
    public int[] detailLevels;
    public Transform viewer;
    public Vector3[] billboardPositions;
    // 1 shown, 0 hidden.
    public int[] billboardStates;
    public SceneBillboard[] billboards;
    public float[] layerCullDistances = new float[LayerCount];
    public bool detailEnabled = true;
    public float hideDistance = 60f;
    public float nearDistance = 20f;
    public float farDistance = 40f;
    public float detailInterval = 0.5f;
    public Vector3 lastViewerPosition = Vector3.zero;
    public int detailMode = CentralMode;
    public int active;
    public bool billboardsEnabled = true;
    public float billboardInterval = 0.05f;
    public float billboardRange = 30f;
    public bool applyCullDistances = true;
    public float cullDistance29 = 1000f;
    public float cullDistance28 = 200f;
    public float cullDistance27 = 60f;
    public float cullDistance26 = 30f;
    // Billboards face the viewer fully, not only about the vertical.
    public bool billboardsFullRotation;
    // Detail objects and billboards use the range check, else the cull check.
    public bool detailRangeCheck = true;
    public bool billboardRangeCheck = true;
    public Color shadowColor = new Color(0f, 0f, 0f, 1f);
    public Vector4 pulseColor = new Vector4(0.85f, 0.075f, 0.4f, 0.5f);
    public float pulseSpeedA = 0.75f;
    public float pulseSpeedB = 1.5f;
    public bool animateColors;
    public bool previewCullDistances;
    public bool previewDetail;
    public bool previewBillboards;

    private bool isActive
    {
        get { return active == ActiveValue; }
    }

    private Camera viewerCamera
    {
        get { return viewer != null ? viewer.GetComponent<Camera>() : null; }
    }

    protected void Start()
    {
        if (!isActive)
            return;
        FindViewer();
        if (applyCullDistances)
            WriteCullDistances(cullDistance26, cullDistance27, cullDistance28, cullDistance29);
        if (detailEnabled && detailSwitches != null && detailSwitches.Length > 0)
        {
            if (detailMode == CentralMode && detailSwitches[0] != null)
            {
                InvokeRepeating(detailRangeCheck ? CentralRangeCheckMethod : CentralCullCheckMethod,
                                Random.Range(0f, detailInterval), detailInterval);
            }
            else if (detailMode == SelfScheduledMode)
            {
                for (int i = 0; i < detailSwitches.Length; ++i)
                {
                    SceneDetailSwitch s = detailSwitches[i];
                    if (s == null)
                        continue;
                    if (detailRangeCheck)
                        s.StartRangeChecks();
                    else
                        s.StartCullChecks();
                }
            }
        }
        if (hasBillboards)
        {
            InvokeRepeating(billboardRangeCheck ? BillboardRangeCheckMethod : BillboardCullCheckMethod,
                            Random.Range(0f, billboardInterval), billboardInterval);
        }
    }

    private bool hasBillboards
    {
        get { return billboardsEnabled && billboards != null && billboards.Length > 0 && billboards[0] != null; }
    }

    // The main camera's, else that of the last camera carrying the marker.
    private void FindViewer()
    {
        if (viewer == null && Camera.main != null)
            viewer = Camera.main.transform;
        if (viewer != null)
            return;
        foreach (Object found in FindObjectsOfType(typeof(Camera)))
        {
            Camera camera = (Camera)found;
            if (camera.GetComponent<SceneMarkerA>() != null)
                viewer = camera.transform;
        }
    }

    private void WriteCullDistances(float d26, float d27, float d28, float d29)
    {
        if (layerCullDistances == null || layerCullDistances.Length != LayerCount)
            layerCullDistances = new float[LayerCount];
        layerCullDistances[FirstCulledLayer] = d26;
        layerCullDistances[FirstCulledLayer + 1] = d27;
        layerCullDistances[FirstCulledLayer + 2] = d28;
        layerCullDistances[FirstCulledLayer + 3] = d29;
        Camera camera = viewerCamera;
        if (camera != null)
            camera.layerCullDistances = layerCullDistances;
    }

    public void CentralRangeCheck()
    {
        CentralCheck(true);
    }

    public void CentralCullCheck()
    {
        CentralCheck(false);
    }

    // The switches' checks with one movement test for all of them, the
    // positions and levels of this optimizer's arrays and its distances.
    private void CentralCheck(bool range)
    {
        if (viewer == null || detailSwitches == null || detailPositions == null || detailLevels == null)
            return;
        Vector3 v = viewer.position;
        if (v == lastViewerPosition)
            return;
        lastViewerPosition = v;
        int n = Mathf.Min(detailSwitches.Length, Mathf.Min(detailPositions.Length, detailLevels.Length));
        for (int i = 0; i < n; ++i)
        {
            SceneDetailSwitch s = detailSwitches[i];
            if (s == null)
                continue;
            float d = SceneDetailSwitch.HorizontalDistance(detailPositions[i], v);
            if (range)
            {
                if (hideDistance < d)
                {
                    if (detailLevels[i] != 0)
                    {
                        s.HideAll();
                        detailLevels[i] = 0;
                    }
                    continue;
                }
            }
            else if (SceneDetailSwitch.LayerCullDistance(viewer, s.gameObject.layer) + SceneDetailSwitch.CullMargin < d)
            {
                continue;
            }
            detailLevels[i] = SceneDetailSwitch.ChooseLevel(s, detailLevels[i], d, nearDistance, farDistance);
        }
    }

    public void BillboardRangeCheck()
    {
        if (viewer == null)
            return;
        Vector3 v = viewer.position;
        int n = BillboardCount();
        for (int i = 0; i < n; ++i)
        {
            SceneBillboard b = billboards[i];
            if (b == null)
                continue;
            float d = Vector3.Distance(billboardPositions[i], v);
            if (d > billboardRange)
            {
                if (billboardStates[i] == 1)
                {
                    SetShown(b, false);
                    billboardStates[i] = 0;
                }
                continue;
            }
            if (billboardStates[i] != 1)
            {
                SetShown(b, true);
                billboardStates[i] = 1;
            }
            Face(b, v);
        }
    }

    // Turns the billboards the viewer's camera still draws; showing and
    // hiding are left to the camera.
    public void BillboardCullCheck()
    {
        if (viewer == null)
            return;
        Vector3 v = viewer.position;
        int n = BillboardCount();
        for (int i = 0; i < n; ++i)
        {
            SceneBillboard b = billboards[i];
            if (b == null || b.transform == null)
                continue;
            float d = Vector3.Distance(billboardPositions[i], v);
            if (SceneDetailSwitch.LayerCullDistance(viewer, b.gameObject.layer) < d)
                continue;
            Face(b, v);
        }
    }

    private int BillboardCount()
    {
        if (billboards == null || billboardPositions == null || billboardStates == null)
            return 0;
        return Mathf.Min(billboards.Length, Mathf.Min(billboardPositions.Length, billboardStates.Length));
    }

    private static void SetShown(SceneBillboard b, bool shown)
    {
        if (b.renderer != null)
            b.renderer.enabled = shown;
    }

    private void Face(SceneBillboard b, Vector3 viewerPosition)
    {
        Transform t = b.transform;
        if (t == null)
            return;
        if (billboardsFullRotation)
            t.LookAt(viewerPosition, Vector3.up);
        else
            t.LookAt(new Vector3(viewerPosition.x, t.position.y, viewerPosition.z), Vector3.up);
    }

    protected void Update()
    {
        if (animateColors)
            WritePulseColors(Time.realtimeSinceStartup);
        if (viewer == null || Application.isPlaying || !isActive)
            return;
        // The editor's preview: what Start would schedule, every frame.
        if (previewCullDistances && applyCullDistances)
        {
            WriteCullDistances(cullDistance26, cullDistance27, cullDistance28, cullDistance29);
        }
        else
        {
            Camera camera = viewerCamera;
            float far = camera != null ? camera.farClipPlane : 0f;
            WriteCullDistances(far, far, far, far);
        }
        if (previewDetail && detailEnabled && detailSwitches != null && detailSwitches.Length > 0)
        {
            if (detailMode == CentralMode && detailSwitches[0] != null)
            {
                CentralCheck(detailRangeCheck);
            }
            else if (detailMode == SelfScheduledMode)
            {
                for (int i = 0; i < detailSwitches.Length; ++i)
                {
                    if (detailSwitches[i] == null)
                        continue;
                    if (detailRangeCheck)
                        detailSwitches[i].RangeCheck();
                    else
                        detailSwitches[i].CullCheck();
                }
            }
        }
        if (previewBillboards && hasBillboards)
        {
            if (billboardRangeCheck)
                BillboardRangeCheck();
            else
                BillboardCullCheck();
        }
    }

    // Two colours swinging between minus and plus the pulse colour's red,
    // green and blue at its alpha, and the shadow colour.
    public void WritePulseColors(float seconds)
    {
        float s1 = Mathf.Sin(seconds * pulseSpeedA);
        float s2 = Mathf.Sin(seconds * pulseSpeedB);
        Shader.SetGlobalColor(PulseColorAProperty, new Color(pulseColor.x * s1, pulseColor.y * s1, pulseColor.z * s1,
                                                            pulseColor.w));
        Shader.SetGlobalColor(PulseColorBProperty, new Color(pulseColor.x * s2, pulseColor.y * s2, pulseColor.z * s2,
                                                            pulseColor.w));
        Shader.SetGlobalColor(ShadowColorProperty, shadowColor);
        Shader.SetGlobalFloat(ShadowStrengthProperty, ShadowStrength);
    }
}
