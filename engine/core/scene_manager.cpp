/*
 * Keeps one active scene and swaps it for another built by the builder registered under an index.
 * LoadScene and LoadSceneAsync only record a request, the latest replacing any earlier one, and
 * ProcessPendingLoad later carries it out through LoadSceneNow.
 */
#include "engine/core/scene_manager.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

void SceneManager::Register(int index, std::string name, Builder builder) {
    builders_[index] = {std::move(name), std::move(builder)};
}

void SceneManager::LoadScene(int index) {
    pendingIndex_ = index;
    pendingDelayFrames_ = 0;
    pendingOp_.reset();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int index) {
    pendingIndex_ = index;
    // A few frames of visible progress so that a loading bar has something to show.
    pendingDelayFrames_ = 3;
    pendingOp_ = std::make_shared<AsyncOperation>();
    return pendingOp_;
}

int SceneManager::activeIndex() const { return active_ ? active_->buildIndex() : -1; }

Scene& SceneManager::LoadSceneNow(int index) {
    // Within a frame the load turns into a request, and the caller gets the scene that is still
    // running.
    if (inFrame_ && active_) {
        LoadScene(index);
        return *active_;
    }
    if (onBeforeLoad) onBeforeLoad();
    std::vector<std::unique_ptr<GameObject>> survivors;
    // Survivors must leave before the reset, because the old scene destroys whatever it still
    // owns.
    if (active_) survivors = active_->TakeSurvivors();
    active_.reset();
    auto it = builders_.find(index);
    active_ = std::make_unique<Scene>(it != builders_.end() ? it->second.name : "Empty", index);
    active_->AdoptSurvivors(std::move(survivors));
    if (it != builders_.end()) {
        it->second.builder(*active_);
    } else {
        Log::Write("no scene is registered under index " + std::to_string(index));
    }
    return *active_;
}

void SceneManager::ProcessPendingLoad() {
    if (pendingIndex_ < 0) return;
    if (pendingDelayFrames_ > 0) {
        --pendingDelayFrames_;
        // With a delay of 3, successive calls report 0.3, 0.6 and 0.9; the fourth call does the
        // load.
        if (pendingOp_) pendingOp_->progress = 0.9f * (1.0f - pendingDelayFrames_ / 3.0f);
        return;
    }
    const int index = pendingIndex_;
    auto op = std::move(pendingOp_);
    // Cleared before loading, so that a request made by the builder stays pending for a later
    // call.
    pendingIndex_ = -1;
    // With the flag still set, LoadSceneNow would merely queue the same index again.
    const bool wasInFrame = std::exchange(inFrame_, false);
    LoadSceneNow(index);
    inFrame_ = wasInFrame;
    if (op) {
        op->progress = 1;
        op->isDone = true;
    }
}

void SceneManager::Clear() {
    pendingIndex_ = -1;
    active_.reset();
}

}  // namespace engine
