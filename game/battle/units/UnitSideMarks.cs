using NexilEngine;

// The parts of a unit model that wear its side's colour (a cape, a shield's
// face, the ring at its feet), so that the two sides tell apart even when
// they field the same heroes. The model's prefab lists them; the battle
// tints them when the unit takes the field, and shows the marks only a
// battle shows. Each tinted part gets its own material, once. Main thread
// only.
public class UnitSideMarks : MonoBehaviour
{
    // Side 1 is the player's, side 0 the opponents'.
    public static readonly Color PlayerSide = new Color(0.25f, 0.55f, 1f, 1f);
    public static readonly Color OpposingSide = new Color(0.95f, 0.28f, 0.22f, 1f);

    public Renderer[] parts = new Renderer[0];
    // What only a battle shows (the ring at the unit's feet): off in the
    // prefab, so that a window showing the model leaves it out.
    public GameObject[] battleMarks = new GameObject[0];

    public static Color ColourOf(int side)
    {
        return side == 1 ? PlayerSide : OpposingSide;
    }

    // A part without a renderer or a material is left as it is.
    public void Tint(Color colour)
    {
        for (int i = 0; i < battleMarks.Length; i++)
            if (battleMarks[i] != null)
                battleMarks[i].SetActive(true);
        for (int i = 0; i < parts.Length; i++)
        {
            Renderer part = parts[i];
            if (part == null || part.sharedMaterial == null)
                continue;
            part.material.color = colour;
        }
    }
}
