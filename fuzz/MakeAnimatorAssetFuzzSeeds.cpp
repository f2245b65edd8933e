// Writes well-formed stored avatars and animator controllers as the animator
// asset fuzzer's seeds, each behind the byte that picks its kind (0 avatar,
// 1 controller): a humanoid avatar, a generic one, a two-state controller
// and an empty one: make_animator_asset_fuzz_seeds DIR.
#include "Runtime/Animation/Animator/AnimatorController.h"
#include "Runtime/Animation/Animator/Avatar.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "tests/support/animation/AnimatorAssets.h"

#include <cstdio>
#include <string>

namespace
{
template <class T> T* New(const char* name)
{
    auto* object = static_cast<T*>(Object::Produce(T::kClassID, 0, kMemAnimation, ObjectCreationMode::CreateDefault));
    object->SetName(name);
    return object;
}

bool Save(Object& object, unsigned char kind, const std::string& path)
{
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(object, bytes, 0);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fputc(kind, file) == kind && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    animator_assets::StartAssetRegistry();

    Avatar* humanoid = New<Avatar>("Figure");
    animator_assets::FillHumanoidAvatar(*humanoid);
    bool ok = Save(*humanoid, 0, folder + "/humanoid-avatar");
    Avatar* generic = New<Avatar>("Generic");
    generic->CreateAvatarConstant(0);
    ok = Save(*generic, 0, folder + "/generic-avatar") && ok;

    AnimatorController* twoStates = New<AnimatorController>("Locomotion");
    animator_assets::FillTwoStateController(*twoStates);
    twoStates->SetAnimationClips({PPtr<AnimationClip>(), PPtr<AnimationClip>()});
    ok = Save(*twoStates, 1, folder + "/two-state-controller") && ok;
    AnimatorController* empty = New<AnimatorController>("Empty");
    empty->CreateControllerConstant(0);
    ok = Save(*empty, 1, folder + "/empty-controller") && ok;
    return ok ? 0 : 1;
}
