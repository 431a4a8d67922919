#pragma once
// Scenes are built by builder functions registered under a scene index. A load replaces the
// running scene at the end of the frame; objects marked to survive move to the new scene.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Scene;
class GameObject;

// The progress of an asynchronous scene load: progress rises to 0.9 while the load is being
// prepared, reaches 1 and `isDone` when the new scene is running.
struct AsyncOperation {
    float progress = 0;
    bool isDone = false;
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    void Register(int index, std::string name, Builder builder);
    bool HasScene(int index) const { return builders_.count(index) != 0; }

    // Replaces the scene at the end of this frame.
    void LoadScene(int index);
    // Replaces the scene after a few frames of visible progress.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int index);
    // Builds the scene right now (start-up and tests). Asked for in the middle of a frame, where
    // tearing the scene down would pull it from under the running hooks, it becomes LoadScene.
    Scene& LoadSceneNow(int index);
    void SetInFrame(bool inFrame) { inFrame_ = inFrame; }

    Scene* activeScene() const { return active_.get(); }
    int activeIndex() const;

    // Run by the engine at the end of each frame: performs a due load.
    void ProcessPendingLoad();
    // Called just before a load replaces the scene (the store is flushed there).
    std::function<void()> onBeforeLoad;
    void Clear();  // destroys the running scene (shutdown)

private:
    struct Entry {
        std::string name;
        Builder builder;
    };
    std::map<int, Entry> builders_;
    std::unique_ptr<Scene> active_;
    int pendingIndex_ = -1;
    int pendingDelayFrames_ = 0;
    bool inFrame_ = false;
    std::shared_ptr<AsyncOperation> pendingOp_;
};

}  // namespace engine
