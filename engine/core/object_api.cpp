/*
 * Forwards free functions to a scene. Creating and finding go to the engine's active scene and
 * abort the program when there is none. Destroying and marking a survivor go to the scene the
 * object itself names, so they need no active one.
 */
#include "engine/core/object_api.h"

#include <cstdlib>
#include <cstdio>

#include "engine/core/program_name.h"
#include "engine/core/scene.h"
#include "engine/engine.h"

namespace engine {

Scene& ActiveScene() {
    Scene* s = Engine::current().scenes().activeScene();
    if (!s) {
        std::fprintf(stderr, "%s: no scene is running\n", ProgramName());
        std::abort();
    }
    return *s;
}

GameObject& Instantiate(const GameObject& original, GameObject* parent) {
    return ActiveScene().Instantiate(original, parent);
}
GameObject& Instantiate(const GameObject& original, Vec3 position, GameObject* parent) {
    return ActiveScene().Instantiate(original, position, parent);
}
void Destroy(GameObject& object, float delay) {
    // A template has no scene, so the call leaves it alone.
    if (Scene* s = object.scene()) s->Destroy(object, delay);
}
void DontDestroyOnLoad(GameObject& root) {
    if (Scene* s = root.scene()) s->MarkSurvivor(root);
}
GameObject* FindWithTag(std::string_view tag) { return ActiveScene().FindWithTag(tag); }
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    return ActiveScene().FindGameObjectsWithTag(tag);
}

}  // namespace engine
