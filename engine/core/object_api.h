#pragma once
// Short forms game code uses: the running scene's Instantiate, Destroy and finds.
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class GameObject;
class Scene;

Scene& ActiveScene();
GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
GameObject& Instantiate(const GameObject& original, Vec3 position, GameObject* parent = nullptr);
void Destroy(GameObject& object, float delay = 0);
void DontDestroyOnLoad(GameObject& root);
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

}  // namespace engine
