#pragma once

#include "Runtime/ShaderLanguage/ShaderLanguageHooks.h"
#include "Runtime/ShaderLanguage/TexEnv.h"

#include <optional>
#include <vector>

// The textures the shader language sees in these tests: a description and the
// list of environments that use it, kept as the engine's textures keep it.
class Texture
{
public:
    explicit Texture(int id, int dimension = Prismal::kTexDim2D, int width = 64, int height = 32)
    {
        info.textureID = id;
        info.dimension = dimension;
        info.width = width;
        info.height = height;
        info.texelSizeX = 1.0f / static_cast<float>(width);
        info.texelSizeY = 1.0f / static_cast<float>(height);
    }
    ~Texture()
    {
        for (Prismal::TexEnv* user : users)
            user->SetTextureUser(nullptr, -1);
    }

    TexEnvTextureInfo info;
    std::vector<Prismal::TexEnv*> users;
};

class Material
{
public:
    int propertiesChanged = 0;
};

// Installs the texture and material hooks for the life of the object.
class FakeTextureHooks
{
public:
    FakeTextureHooks()
    {
        ShaderLanguageHooks hooks = GetShaderLanguageHooks();
        hooks.describeTexture = [](const Texture* texture, TexEnvTextureInfo& info) { info = texture->info; };
        hooks.addTexEnvUser = [](Texture* texture, Prismal::TexEnv* env) {
            env->SetTextureUser(texture, static_cast<int>(texture->users.size()));
            texture->users.push_back(env);
        };
        hooks.removeTexEnvUser = [](Texture* texture, Prismal::TexEnv* env) {
            const int index = env->GetUserIndex();
            texture->users[index] = texture->users.back();
            texture->users[index]->SetTextureUser(texture, index);
            texture->users.pop_back();
            env->SetTextureUser(nullptr, -1);
        };
        hooks.markMaterialPropertiesChanged = [](Material* material) { ++material->propertiesChanged; };
        m_Link.emplace(hooks);
    }
    FakeTextureHooks(const FakeTextureHooks&) = delete;
    FakeTextureHooks& operator=(const FakeTextureHooks&) = delete;

private:
    std::optional<ShaderLanguageLink> m_Link;
};
