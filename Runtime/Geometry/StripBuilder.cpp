/*
 * Covers a triangle list with strips greedily and joins them into one. Init must succeed before
 * Compute, which sorts the faces by number of neighbours, then repeatedly starts from the first
 * unused face, keeps the longest of three candidate strips and marks its faces used. Finished
 * strips lie end to end in m_StripVertices, with their lengths in m_StripLengths, until
 * ConnectAllStrips joins them. The result points into the builder's members, so it holds only
 * until the next Compute, Init or Release, or the builder's destruction.
 */
#include "Runtime/Geometry/StripBuilder.h"

#include "Runtime/Geometry/RadixSort.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace
{
std::unique_ptr<TriStripBuilder> CreateStripBuilder()
{
    return std::make_unique<StripBuilder>();
}
} // namespace

StripBuilder::StripBuilder()
    : m_Used(kMemGeometry), m_VisitStamps(kMemGeometry), m_StripLengths(kMemGeometry), m_StripVertices(kMemGeometry),
      m_Joined(kMemGeometry)
{
    for (Candidate& candidate : m_Candidates)
    {
        candidate.vertices = dynamic_array<std::uint32_t>(kMemGeometry);
        candidate.faces = dynamic_array<std::uint32_t>(kMemGeometry);
    }
}

StripBuilder::~StripBuilder()
{
    Release();
}

void StripBuilder::Release()
{
    m_Adjacency.Release();
    m_Used.free_memory();
    m_VisitStamps.free_memory();
    m_NextStamp = 0;
    for (Candidate& candidate : m_Candidates)
    {
        candidate.vertices.free_memory();
        candidate.faces.free_memory();
    }
    m_StripCount = 0;
    m_StripLengths.Release();
    m_StripVertices.Release();
    m_Joined.free_memory();
    m_TotalLength = 0;
    m_HasInput = false;
}

bool StripBuilder::Init(int faceCount, const std::uint32_t* indices32, const std::uint16_t* indices16)
{
    Release();
    if (faceCount < 0)
        return false;
    m_HasInput = m_Adjacency.Init(static_cast<std::uint32_t>(faceCount), indices32, indices16);
    return m_HasInput;
}

bool StripBuilder::AllocateWorkingArrays()
{
    const size_t faceCount = m_Adjacency.GetFaceCount();
    if (!m_Used.reserve(faceCount) || !m_VisitStamps.reserve(faceCount))
        return false;
    m_Used.resize_initialized(faceCount, 0);
    // Stamps and counter are reset together: candidates take stamps from 1 upwards, so 0 means not
    // visited, and a stamp left from an earlier Compute could otherwise match a new one.
    m_VisitStamps.resize_initialized(faceCount, 0);
    m_NextStamp = 0;
    // A strip holds at most one vertex per face plus two, and one more when
    // its winding is fixed by repeating its first vertex.
    for (Candidate& candidate : m_Candidates)
    {
        if (!candidate.vertices.reserve(faceCount + 5) || !candidate.faces.reserve(faceCount + 2))
            return false;
        candidate.vertices.resize_initialized(faceCount + 5, 0xFFFFFFFFu);
        candidate.faces.resize_initialized(faceCount + 2, 0xFFFFFFFFu);
    }
    return true;
}

bool StripBuilder::Compute(Result& result)
{
    result = Result();
    if (!m_HasInput)
        return false;
    // Clears the previous strips but not the adjacency, so Compute can run again on the same
    // input.
    m_StripCount = 0;
    m_StripLengths.Release();
    m_StripVertices.Release();
    m_Joined.free_memory();
    m_TotalLength = 0;
    if (!AllocateWorkingArrays())
        return false;

    const std::uint32_t faceCount = m_Adjacency.GetFaceCount();
    dynamic_array<std::uint32_t> connectivity(kMemTempAlloc);
    if (!connectivity.reserve(faceCount))
        return false;
    connectivity.resize_uninitialized(faceCount);
    for (std::uint32_t face = 0; face < faceCount; ++face)
    {
        const AdjacentFace& record = m_Adjacency.GetFace(face);
        std::uint32_t linked = 0;
        for (std::uint32_t link : record.link)
            linked += AdjacentFace::IsBoundary(link) ? 0 : 1;
        connectivity[face] = linked;
    }
    RadixSort order(kMemTempAlloc);
    if (!order.Sort(connectivity.data(), faceCount))
        return false;
    const std::uint32_t* ranks = order.GetRanks();

    std::uint32_t covered = 0;
    std::uint32_t position = 0;
    // A used face never becomes free again, so position only moves forward. While covered is below
    // faceCount an unused face remains for the inner scan to find, and each strip covers at least
    // its start face, so the loop ends.
    while (covered < faceCount)
    {
        while (m_Used[ranks[position]] != 0)
            ++position;
        std::uint32_t faces = 0;
        if (!ComputeBestStrip(ranks[position], faces))
            return false;
        covered += faces;
        ++m_StripCount;
    }
    return ConnectAllStrips(result);
}

// Each step writes the vertex opposite the edge it came in by and leaves across the last two
// vertices. From (0, 1) in face (0, 1, 2) it writes 2 and leaves over edge 1-2; a neighbour (2, 1,
// 3) fits the odd place and adds 3. The length returned is the number of faces plus two.
std::uint32_t StripBuilder::TrackStrip(std::uint32_t face, std::uint32_t oldest, std::uint32_t middle,
                                       std::uint32_t* strip, std::uint32_t* faces, std::uint32_t stamp, bool parity)
{
    strip[0] = oldest;
    strip[1] = middle;
    std::uint32_t length = 2;
    std::uint32_t faceCount = 0;
    for (;;)
    {
        const AdjacentFace& current = m_Adjacency.GetFace(face);
        const std::uint32_t latest = current.OppositeVertex(oldest, middle);
        strip[length++] = latest;
        faces[faceCount++] = face;
        // Keeps the walk from running back into itself, and the backward walk, which shares the
        // stamp, from entering faces of the forward one.
        m_VisitStamps[face] = stamp;

        const std::uint8_t edge = current.FindEdge(middle, latest);
        if (edge == AdjacentFace::kNoEdge)
            break;
        const std::uint32_t link = current.link[edge];
        // Triangles at odd places are drawn with their first two vertices exchanged, so there the
        // neighbour must hold the shared edge as latest to middle, and at even places as middle to
        // latest.
        parity = !parity;
        if (AdjacentFace::IsBoundary(link))
            break;
        const std::uint32_t next = AdjacentFace::LinkedFace(link);
        if (m_Adjacency.GetFace(next).FindOrientedEdge(middle, latest, parity) == AdjacentFace::kNoEdge ||
            IsTaken(next, stamp))
            break;
        face = next;
        oldest = middle;
        middle = latest;
    }
    return length;
}

bool StripBuilder::ComputeBestStrip(std::uint32_t face, std::uint32_t& coveredFaces)
{
    const AdjacentFace& start = m_Adjacency.GetFace(face);
    // The three edges run in the face's winding order, as an even place expects, so the forward
    // walks start with parity false.
    const std::uint32_t startEdges[3][2] = {{start.v[0], start.v[1]}, {start.v[2], start.v[0]}, {start.v[1], start.v[2]}};

    int best = 0;
    for (int c = 0; c < 3; ++c)
    {
        Candidate& candidate = m_Candidates[c];
        candidate.stamp = ++m_NextStamp;
        std::uint32_t* vertices = candidate.vertices.data();
        std::uint32_t* faces = candidate.faces.data();

        const std::uint32_t forward =
            TrackStrip(face, startEdges[c][0], startEdges[c][1], vertices, faces, candidate.stamp, false);
        // After the reversal the start face's vertices come last, as s2, s1, s0. The backward walk
        // writes those three again and goes on across edge s1-s0, so the overlap of 3 is
        // subtracted below: forward 5 and backward 4 give 6 vertices and 4 faces.
        std::reverse(vertices, vertices + forward);
        std::reverse(faces, faces + forward - 2);
        // Re-enters the start face from its far side and carries on past the
        // start edge.
        const std::uint32_t backward = TrackStrip(face, vertices[forward - 3], vertices[forward - 2],
                                                  vertices + forward - 3, faces + forward - 3, candidate.stamp, true);
        candidate.forwardLength = forward;
        candidate.totalLength = forward + backward - 3;
        // A tie keeps the earlier direction.
        if (candidate.totalLength > m_Candidates[best].totalLength)
            best = c;
    }

    Candidate& chosen = m_Candidates[best];
    std::uint32_t* vertices = chosen.vertices.data();
    std::uint32_t length = chosen.totalLength;
    coveredFaces = length - 2;
    for (std::uint32_t i = 0; i < coveredFaces; ++i)
        m_Used[chosen.faces[i]] = 1;

    // The forward walk began at an even position; with an odd forward length
    // the reversed strip starts at the wrong parity and every triangle would
    // turn the other way.
    if ((chosen.forwardLength & 1) != 0)
    {
        // The forward length can only be 3 here, so the strip begins with the start face.
        // Exchanging its second and third vertices turns its one or two triangles the right way
        // without an extra vertex.
        if (length == 3 || length == 4)
            std::swap(vertices[1], vertices[2]);
        else
        {
            // Reversing puts the start face at place length - forwardLength, which must be even.
            // Length 7 with forward 5 gives 2, which fits; length 6 gives 1, so the first vertex
            // is repeated to move everything on by one.
            std::reverse(vertices, vertices + length);
            if (((length - chosen.forwardLength) & 1) != 0)
            {
                std::memmove(vertices + 1, vertices, length * sizeof(std::uint32_t));
                ++length;
            }
        }
    }
    return m_StripVertices.Add(vertices, length) && m_StripLengths.Add(length);
}

bool StripBuilder::ConnectAllStrips(Result& result)
{
    const size_t vertexCount = m_StripVertices.GetSize();
    const std::uint32_t* lengths = m_StripLengths.Collect();
    const std::uint32_t* vertices = m_StripVertices.Collect();
    if (m_StripCount != 0 && (lengths == nullptr || vertices == nullptr))
        return false;

    // Each join adds at most three vertices.
    if (!m_Joined.reserve(vertexCount + 3 * static_cast<size_t>(m_StripCount)))
        return false;
    size_t offset = 0;
    for (int k = 0; k < m_StripCount; ++k)
    {
        const std::uint32_t* strip = vertices + offset;
        std::uint32_t length = lengths[k];
        offset += length;
        if (k > 0)
        {
            const std::uint32_t first = strip[0];
            // The two repeats make every triangle across the gap repeat a vertex. After 4 joined
            // vertices the next strip starts at 6; after 5 it would start at 7, so one more copy
            // moves it to 8.
            m_Joined.push_back(m_Joined.back());
            m_Joined.push_back(first);
            // The next strip must begin at an even position to keep its winding.
            if ((m_Joined.size() & 1) != 0)
            {
                // A strip that already starts with a repeated vertex drops one copy instead: its
                // first real triangle sat at an odd place and stays at one.
                if (length > 1 && strip[1] == first)
                {
                    ++strip;
                    --length;
                }
                else
                    m_Joined.push_back(first);
            }
        }
        for (std::uint32_t i = 0; i < length; ++i)
            m_Joined.push_back(strip[i]);
    }
    m_TotalLength = static_cast<int>(m_Joined.size());
    result.stripCount = 1;
    result.stripLengths = &m_TotalLength;
    result.indices = m_Joined.data();
    return true;
}

void InstallStripBuilder()
{
    SetTriStripBuilderFactory(&CreateStripBuilder);
}

void UninstallStripBuilder()
{
    SetTriStripBuilderFactory(nullptr);
}
