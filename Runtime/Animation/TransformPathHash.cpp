/*
 * Finds the transform of a hierarchy that a skeleton fits best, by comparing CRC-32 hashes of
 * names or paths. The search lists the start and its descendants in pre-order, scores each as a
 * possible root and keeps the best. Path scoring hands a running register down the recursion, so a
 * child's hash costs only a separator and its own name.
 */
#include "Runtime/Animation/TransformPathHash.h"

#include "Runtime/Animation/motive/CRC32.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace
{
uint32_t Feed(uint32_t pathRegister, const char* bytes, size_t length)
{
    // zlib works on complemented values: its running value is the register's complement.
    return ~uint32_t(crc32(~pathRegister, reinterpret_cast<const Bytef*>(bytes), uInt(length)));
}

const char* NameOf(const Transform& transform)
{
    GameObject* gameObject = transform.GetGameObject();
    return gameObject != nullptr ? gameObject->GetName() : "";
}

void PreOrder(Transform& transform, std::vector<Transform*>& out)
{
    out.push_back(&transform);
    for (int i = 0; i < transform.GetChildCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            PreOrder(*child, out);
}

// The nodes of the skeleton found below transform, node n bound to it.
int ScoreHierarchy(const SkeletonNodes& skeleton, int node, Transform& transform, uint32_t pathRegister)
{
    if (node >= skeleton.count)
        return 0;
    int score = 0;
    int matched = 0;
    const int childCount = transform.GetChildCount();
    // The scan starts behind the node, so a parent must come before its children in the skeleton.
    // The starting node itself is not compared: the candidate's own name does not matter.
    for (int m = node + 1; m < skeleton.count; ++m)
    {
        if (skeleton.parents[m] != node || childCount == 0)
            continue;
        // The search begins after the children already matched and wraps round, so children in
        // skeleton order are found at the first try. With 3 children and 1 matched it tries 1, 2,
        // 0.
        for (int step = 0; step < childCount; ++step)
        {
            Transform* child = transform.GetChild((matched + step) % childCount);
            if (child == nullptr)
                continue;
            const uint32_t childRegister = HashChildPath(pathRegister, NameOf(*child));
            if (PathHashOfRegister(childRegister) != skeleton.ids[m])
                continue;
            ++matched;
            // A match counts 1 plus what is matched beneath it; nodes below an unmatched one add
            // nothing.
            score += 1 + ScoreHierarchy(skeleton, m, *child, childRegister);
            break;
        }
    }
    return score;
}

int ScoreChildNames(const SkeletonNodes& skeleton, const uint32_t* nameIDs, Transform& candidate)
{
    int score = 0;
    for (int i = 0; i < candidate.GetChildCount(); ++i)
    {
        Transform* child = candidate.GetChild(i);
        if (child == nullptr)
            continue;
        // The bare name is hashed here, not the path. A name listed twice among the IDs adds 2.
        const uint32_t hash = ComputeCRC32(NameOf(*child));
        for (int e = 0; e < skeleton.count; ++e)
            score += nameIDs[e] == hash ? 1 : 0;
    }
    return score;
}
} // namespace

uint32_t HashChildPath(uint32_t parentRegister, const char* childName)
{
    uint32_t pathRegister = parentRegister;
    if (pathRegister != kRootPathRegister)
        pathRegister = Feed(pathRegister, "/", 1);
    return Feed(pathRegister, childName, std::strlen(childName));
}

Transform* FindAvatarRoot(const SkeletonNodes& skeleton, const uint32_t* nameIDs, Transform& start,
                          bool matchHierarchy)
{
    std::vector<Transform*> candidates;
    // The clamp keeps a negative count from becoming a huge size. The number is only a hint; the
    // list may outgrow it.
    candidates.reserve(size_t(2 * std::max(skeleton.count, 0)));
    PreOrder(start, candidates);
    Transform* best = nullptr;
    int bestScore = 0;
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        // Descendants follow their ancestor in pre-order: with 5 candidates left, this one has at
        // most 4 below it, and a best score of 5 already ends the search.
        const size_t left = candidates.size() - i;
        if (best != nullptr && size_t(bestScore) >= left)
            break;
        const int score = matchHierarchy ? ScoreHierarchy(skeleton, 0, *candidates[i], kRootPathRegister)
                                         : (nameIDs != nullptr ? ScoreChildNames(skeleton, nameIDs, *candidates[i]) : 0);
        if (score > bestScore)
        {
            bestScore = score;
            best = candidates[i];
        }
    }
    return best;
}
