using NexilEngine;

// One material's vertex buffers as its panel's last fill left them, with the
// widget, geometry and colour versions, start and length of every slot, so
// that the next fill writes only what differs: a slot still holding the same
// widget's same geometry at the same start is already right, and takes only
// the widget's colours when they were rewritten alone. The buffers come out as
// a fill that appends every widget's geometry would make them. Normals and
// tangents are the panel's own and always appended. Main thread only.
public sealed class UIMaterialFill
{
    public readonly Material material;
    public readonly UIList<Vector3> vertices = new UIList<Vector3>();
    public readonly UIList<Vector2> uvs = new UIList<Vector2>();
    public readonly UIList<Color32> colors = new UIList<Color32>();

    private UIWidget[] m_Widgets = new UIWidget[0];
    private int[] m_Versions = new int[0];
    private int[] m_ColourVersions = new int[0];
    private int[] m_Starts = new int[0];
    private int[] m_Lengths = new int[0];
    private int m_SlotCount;
    private int m_Slot;
    private int m_Filled;
    // Set when a write grew a list in this fill: growing from a shorter count
    // need not keep the storage past it, so no later slot is trusted.
    private bool m_Regrown;

    public UIMaterialFill(Material material)
    {
        this.material = material;
    }

    // The vertices written so far in this fill.
    public int filled
    {
        get { return m_Filled; }
    }

    public void Begin()
    {
        m_Slot = 0;
        m_Filled = 0;
        m_Regrown = false;
    }

    // The widget's geometry as the next slot; normals given (with tangents),
    // the widget's normal and tangent are appended once per vertex and the
    // slot is written whatever it held.
    public void Write(UIWidget w, UIList<Vector3> normals, UIList<Vector4> tangents)
    {
        int slot = m_Slot++;
        int version = w.geometryVersion;
        if (normals == null && !m_Regrown && slot < m_SlotCount && ReferenceEquals(m_Widgets[slot], w) &&
            m_Versions[slot] == version && m_Starts[slot] == m_Filled)
        {
            int length = m_Lengths[slot];
            int colourVersion = w.colourVersion;
            if (m_ColourVersions[slot] != colourVersion)
            {
                w.geometry.CopyColors(colors.items, m_Filled);
                m_ColourVersions[slot] = colourVersion;
            }
            m_Filled += length;
            return;
        }
        if (slot >= m_Widgets.Length)
            GrowSlots();
        // Appending at the slot's start leaves the later slots' storage as it
        // was, unless a list grows.
        vertices.count = m_Filled;
        uvs.count = m_Filled;
        colors.count = m_Filled;
        Vector3[] v = vertices.items;
        Vector2[] u = uvs.items;
        Color32[] c = colors.items;
        w.WriteToBuffers(vertices, uvs, colors, normals, tangents);
        if (!ReferenceEquals(v, vertices.items) || !ReferenceEquals(u, uvs.items) || !ReferenceEquals(c, colors.items))
            m_Regrown = true;
        m_Widgets[slot] = w;
        m_Versions[slot] = version;
        m_ColourVersions[slot] = w.colourVersion;
        m_Starts[slot] = m_Filled;
        m_Lengths[slot] = vertices.count - m_Filled;
        m_Filled = vertices.count;
    }

    // The fill's counts; the slots beyond it let go of their widgets.
    public void End()
    {
        vertices.count = m_Filled;
        uvs.count = m_Filled;
        colors.count = m_Filled;
        for (int i = m_Slot; i < m_SlotCount; ++i)
            m_Widgets[i] = null;
        m_SlotCount = m_Slot;
    }

    private void GrowSlots()
    {
        int size = System.Math.Max(32, m_Widgets.Length * 2);
        System.Array.Resize(ref m_Widgets, size);
        System.Array.Resize(ref m_Versions, size);
        System.Array.Resize(ref m_ColourVersions, size);
        System.Array.Resize(ref m_Starts, size);
        System.Array.Resize(ref m_Lengths, size);
    }
}
