/*
 * Reads and writes a material's settings by casting down to the BulletMaterial that a KitMaterial
 * has to be. Apart from the index, they all sit in one stored desc, so SetFlags and
 * SetDirOfAnisotropy each change a single field, while LoadFromDesc overwrites both of those too.
 */
#include "Runtime/Physics/Kit/BulletKit.h"

int KitMaterial::GetIndex() const
{
    return static_cast<const BulletMaterial&>(*this).index;
}

void KitMaterial::LoadFromDesc(const KitMaterialDesc& desc)
{
    // The contact callback reads the table when contacts are made; nothing else to update.
    static_cast<BulletMaterial&>(*this).desc = desc;
}

void KitMaterial::SaveToDesc(KitMaterialDesc& desc) const
{
    desc = static_cast<const BulletMaterial&>(*this).desc;
}

void KitMaterial::SetDirOfAnisotropy(const Vector3f& direction)
{
    static_cast<BulletMaterial&>(*this).desc.dirOfAnisotropy = direction;
}

Vector3f KitMaterial::GetDirOfAnisotropy() const
{
    return static_cast<const BulletMaterial&>(*this).desc.dirOfAnisotropy;
}

void KitMaterial::SetFlags(uint32_t flags)
{
    static_cast<BulletMaterial&>(*this).desc.flags = flags;
}

uint32_t KitMaterial::GetFlags() const
{
    return static_cast<const BulletMaterial&>(*this).desc.flags;
}
