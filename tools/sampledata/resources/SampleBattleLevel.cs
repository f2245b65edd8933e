using NexilEngine;

// The sample stages' battle level ("level5"; its scene is named after the
// stages' scene parameter, SampleGameContent.BattleLevelScene): one root
// whose scene entry starts the stage's scene object once the level has
// loaded, with the battle ground as the scene's view. The ground builds
// itself from the two templates under the root: the ground with its two
// battle points, 12 apart along z, and the formation, the player's six
// places 8 in front of the enemies' and the camera's centre behind and
// above them, looking down at the middle of the two lines (far enough back
// that both lines, 10 wide, fit the narrow view of the portrait screen);
// under it all a floor the units stand on; and the ground's ambient embers
// (SampleBattleEffects).
public static class SampleBattleLevel
{
    public const string RootName = "BattleLevel";
    public const string GroundName = "Ground";
    public const string FormationName = "Formation";
    public const int Places = 6;
    public const float PointDistance = 12f;
    public const float SideDistance = 8f;
    public const float PlaceSpacing = 2f;
    public static readonly Vector3 CentrePosition = new Vector3(0f, 13f, -17f);
    public static readonly Vector3 CentreTarget = new Vector3(0f, 0f, SideDistance * 0.5f);
    public const string FloorName = "Floor";
    public static readonly Vector3 FloorSize = new Vector3(20f, 0.2f, 24f);
    public const string FloorColour = "panel";

    public static GameObject[] Build(PrefabBuilder build)
    {
        GameObject level = build.Root(RootName);
        level.AddComponent<SceneEntry>();
        BattleGround ground = level.AddComponent<BattleGround>();

        ground.root = Child(level, GroundName, Vector3.zero);
        Child(ground.root, BattleGround.PointPrefix + "1", Vector3.zero);
        Child(ground.root, BattleGround.PointPrefix + "2", new Vector3(0f, 0f, PointDistance));

        ground.formation = Child(level, FormationName, Vector3.zero);
        FormationPoints points = ground.formation.AddComponent<FormationPoints>();
        for (int i = 0; i < Places; i++)
        {
            float x = (i - (Places - 1) * 0.5f) * PlaceSpacing;
            points.playerPoints[i] = Child(ground.formation, "Player" + i, new Vector3(x, 0f, 0f));
            points.enemyPoints[i] = Child(ground.formation, "Enemy" + i, new Vector3(x, 0f, SideDistance));
        }
        points.centre = Child(ground.formation, "Centre", CentrePosition);
        points.centre.transform.localRotation = Quaternion.LookRotation(CentreTarget - CentrePosition);
        if (build.atlas != null)
        {
            GameObject floor = Child(level, FloorName, new Vector3(0f, 0f, SideDistance * 0.5f));
            Mesh slab = SampleUnitModel.Block(FloorName, FloorSize, SampleUnitModel.Colour(build.atlas, FloorColour));
            // The slab's top is the ground's plane.
            floor.transform.localPosition += new Vector3(0f, -FloorSize.y, 0f);
            floor.AddComponent<MeshFilter>().sharedMesh = slab;
            // Drawn before the units: the atlas's material is blended and drawn
            // far to near, and the slab's middle is nearer than the enemies.
            Material floorLook = new Material(build.atlas.spriteMaterial);
            floorLook.name = FloorName;
            floorLook.renderQueue = build.atlas.spriteMaterial.renderQueue - 1;
            floor.AddComponent<MeshRenderer>().sharedMaterial = floorLook;
        }
        SampleBattleEffects.Build(level, build.atlas != null ? build.atlas.spriteMaterial : null);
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
