// Natives of NexilEngine.AssetBundle: the names a bundle offers.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Download/AssetBundle.h"
#include "Runtime/Mono/ScriptingStrings.h"

#include <mono/metadata/object.h>

namespace
{
// Whether the container holds an entry under the name; the name's ASCII
// letters are lowered first, every other byte stays as it is. A wrapper
// whose bundle is gone (unloaded, or never made) raises
// System.NullReferenceException with an empty message.
MonoBoolean AssetBundle_Contains(MonoObject* self, MonoString* name)
{
    AssetBundle* bundle = Bindings::ScriptingObjectToObjectOrRaise<AssetBundle>(self);
    if (bundle == nullptr)
        return 0;
    return bundle->Contains(ScriptingStringToStdString(name));
}

NEXIL_REGISTER_INTERNAL_CALL(AssetBundle, Contains)
} // namespace

void RegisterAssetBundleBindings()
{
    Register_AssetBundle_Contains();
}
