#include "Runtime/Download/AssetBundleCreateOperation.h"

#include "Runtime/Download/AssetBundle.h"

void AssetBundleCreateOperation::Finish(AssetBundle* bundle)
{
    // An operation ends once; its bundle does not change afterwards.
    if (m_Done)
        return;
    m_AssetBundleID = bundle != nullptr ? bundle->GetInstanceID() : 0;
    m_Done = true;
    InvokeCoroutine();
}
