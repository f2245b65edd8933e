using NexilEngine;

// The sample stages' battle level ("level5"; its scene is named after the
// stages' scene parameter, SampleGameContent.BattleLevelScene): one root
// whose scene entry starts the stage's scene object once the level has
// loaded, with the battle ground as the scene's view. The ground builds
// itself from the two templates under the root: the ground with its two
// battle points, 12 apart along z, and the formation: each side's six places
// in two rows of three lanes (places 0 to 2 the front row, 3 to 5 the row
// behind it, as the target selectors count them), the fronts facing each
// other across the middle, and the camera's centre behind and above the
// player's side, looking down nearer the player's side than the middle (far
// enough back that both sides, the player's back row too, fit the narrow
// view of the portrait screen); under it all a floor the
// units stand on; and the ground's ambient embers (SampleBattleEffects).
public static class SampleBattleLevel
{
    public const string RootName = "BattleLevel";
    public const string GroundName = "Ground";
    public const string FormationName = "Formation";
    public const int Places = 6;
    public const int Lanes = 3;
    public const float PointDistance = 12f;
    // Between the two front rows, between a side's rows, between lanes.
    public const float SideDistance = 6.5f;
    public const float RowSpacing = 2.2f;
    public const float PlaceSpacing = 2.4f;
    public static readonly Vector3 CentrePosition = new Vector3(0f, 10.4f, -8.2f);
    public static readonly Vector3 CentreTarget = new Vector3(0f, 0f, SideDistance * 0.6f);
    public const string FloorName = "Floor";
    public static readonly Vector3 FloorSize = new Vector3(16f, 0.2f, 24f);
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
            points.playerPoints[i] = Child(ground.formation, "Player" + i, PlacePosition(1, i));
            points.enemyPoints[i] = Child(ground.formation, "Enemy" + i, PlacePosition(0, i));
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

    // A place of a side (1 the player's, 0 the opponents'): its lane across,
    // its row back from its side's front.
    public static Vector3 PlacePosition(int side, int place)
    {
        float x = (place % Lanes - (Lanes - 1) * 0.5f) * PlaceSpacing;
        float back = (place / Lanes) * RowSpacing;
        return new Vector3(x, 0f, side == 1 ? -back : SideDistance + back);
    }

    private static GameObject Child(GameObject parent, string name, Vector3 at)
    {
        GameObject child = new GameObject(name);
        child.transform.parent = parent.transform;
        child.transform.localPosition = at;
        return child;
    }
}
