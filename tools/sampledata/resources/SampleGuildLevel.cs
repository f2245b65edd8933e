using NexilEngine;

// The offer scene's level ("Guild", scene 14, which the hub's limited-event
// button changes to): one root whose scene entry starts the offer scene once
// the level has loaded, with the battle ground as the scene's view. The
// ground holds the scene's ten set pieces in the order the scene reads them:
// the point the character faces, the character with its opening clip, the
// swinging prop with its swing clip, the prop whose turn the sequence plays,
// the piece the idle pose shows, the prop that idles and then opens, and the
// four pieces the steps show (hidden until then). The pieces stand on a
// floor in front of the level's camera, each a block in one of the atlas's
// colours, so that a player sees the steps happen.
public static class SampleGuildLevel
{
    public const string RootName = "Guild";
    public const string CameraName = "Camera";
    public const string FloorName = "Floor";
    public static readonly Vector3 FloorSize = new Vector3(12f, 0.2f, 10f);
    public static readonly Vector3 CameraPosition = new Vector3(0f, 3f, -9f);
    public static readonly Vector3 CameraAngles = new Vector3(12f, 0f, 0f);

    // Where each piece stands, and its block's size and colour.
    private static readonly Vector3[] s_Places =
    {
        new Vector3(0f, 1.5f, -6f), new Vector3(0f, 0f, 0f), new Vector3(-3f, 0f, 1f), new Vector3(3f, 0f, 1f),
        new Vector3(-1.5f, 0f, 2f), new Vector3(1.5f, 0f, 2f), new Vector3(3f, 0f, 3f), new Vector3(0f, 0f, 3f),
        new Vector3(-3f, 0f, 3f), new Vector3(0f, 2.2f, 0f),
    };
    // The swinging prop stands at a tenth of its size (flat, facing the
    // camera) as the swing sets it: its block is drawn ten times as large.
    private static readonly Vector3[] s_Sizes =
    {
        Vector3.zero, SampleUnitModel.BodySize, new Vector3(8f, 8f, 1f), new Vector3(1f, 1f, 1f),
        new Vector3(0.8f, 0.4f, 0.8f), new Vector3(1.2f, 0.8f, 0.8f), new Vector3(0.6f, 1.2f, 0.6f),
        new Vector3(0.6f, 0.6f, 0.6f), new Vector3(0.6f, 1.2f, 0.6f), new Vector3(0.4f, 0.4f, 0.4f),
    };
    private static readonly string[] s_Colours =
        { null, "button", "flip_3", "red_dot", "white", "flip_3", "red_dot", "button", "red_dot", "white" };

    public static readonly SampleUnitModel.Clip[] CharacterClips =
        { new SampleUnitModel.Clip(FeatureEventScene.OpeningClip, 1.5f, 0.5f, WrapMode.Once) };
    public static readonly SampleUnitModel.Clip[] SwingClips =
        { new SampleUnitModel.Clip(FeatureEventScene.SwingClip, 0.5f, 0.2f, WrapMode.Once) };
    public static readonly SampleUnitModel.Clip[] TurnClips =
        { new SampleUnitModel.Clip(FeatureEventScene.SequenceClip, 1f, 0.3f, WrapMode.Once) };
    public static readonly SampleUnitModel.Clip[] QueuedClips =
    {
        new SampleUnitModel.Clip(FeatureEventScene.QueuedIdleClip, 1f, 0.05f, WrapMode.Loop),
        new SampleUnitModel.Clip(FeatureEventScene.QueuedFirstClip, 0.6f, 0.4f, WrapMode.Once),
        new SampleUnitModel.Clip(FeatureEventScene.QueuedSecondClip, 0.6f, 0.1f, WrapMode.Once),
    };

    public static GameObject[] Build(PrefabBuilder build)
    {
        GameObject level = build.Root(RootName);
        level.AddComponent<SceneEntry>();
        BattleGround ground = level.AddComponent<BattleGround>();
        GameObject[] pieces = new GameObject[FeatureEventScene.ObjectCount];
        for (int i = 0; i < pieces.Length; i++)
        {
            pieces[i] = Child(level, "Piece" + i, s_Places[i]);
            if (s_Colours[i] != null)
                SampleUnitModel.AddBody(build, pieces[i], s_Sizes[i], s_Colours[i]);
        }
        SampleUnitModel.AddClips(pieces[FeatureEventScene.Character], CharacterClips, string.Empty);
        pieces[FeatureEventScene.Character].AddComponent<SpriteAnimator>();
        SampleUnitModel.AddClips(pieces[FeatureEventScene.SwingProp], SwingClips, string.Empty);
        pieces[FeatureEventScene.SwingProp].transform.localScale = FeatureEventScene.SwingScale;
        pieces[FeatureEventScene.SwingProp].AddComponent<SpriteAnimator>();
        SampleUnitModel.AddClips(pieces[FeatureEventScene.SequenceProp], TurnClips, string.Empty);
        SampleUnitModel.AddClips(pieces[FeatureEventScene.QueuedProp], QueuedClips, string.Empty);
        // The pieces the offer's steps show start hidden, as the scene's first pose has them.
        foreach (int shown in new[]
                 {
                     FeatureEventScene.SequenceShown, FeatureEventScene.ImpactShown, FeatureEventScene.SwingShown,
                     FeatureEventScene.FinalShown,
                 })
            pieces[shown].SetActive(false);
        ground.pieces = pieces;

        if (build.atlas != null)
        {
            GameObject floor = Child(level, FloorName, new Vector3(0f, -FloorSize.y, 1.5f));
            floor.AddComponent<MeshFilter>().sharedMesh =
                SampleUnitModel.Block(FloorName, FloorSize, SampleUnitModel.Colour(build.atlas, SampleBattleLevel.FloorColour));
            floor.AddComponent<MeshRenderer>().sharedMaterial = build.atlas.spriteMaterial;
        }
        // The world under the UI camera, as the battle's main camera draws it.
        GameObject eye = Child(level, CameraName, CameraPosition);
        eye.transform.localRotation = Quaternion.Euler(CameraAngles);
        Camera camera = eye.AddComponent<Camera>();
        camera.clearFlags = CameraClearFlags.SolidColor;
        camera.cullingMask = ~(1 << UIEffectAI.UILayer);
        camera.depth = -1f;
        return new[] { level };
    }

    private static GameObject Child(GameObject parent, string name, Vector3 at)
    {
        GameObject child = new GameObject(name);
        child.transform.parent = parent.transform;
        child.transform.localPosition = at;
        return child;
    }
}
