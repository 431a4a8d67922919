/*
 * Turns calls on a behaviour into work for its owner, scene or engine. Routines and delayed calls
 * go to the engine's scheduler, and changes to updating go to the scene. Each path first checks
 * that what it needs exists, so a behaviour without an object or engine only records its flags.
 */
#include "engine/core/behaviour.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/engine.h"
#include "engine/time/time.h"

namespace engine {

Behaviour::~Behaviour() {
    if (Engine::exists()) {
        // Routines are counted here but delayed calls are not, so only the first cancellation can
        // be skipped.
        if (routineCount_ > 0) Engine::current().routines().StopAll(*this);
        Engine::current().routines().CancelInvokes(*this);
    }
}

Transform& Behaviour::transform() const { return owner_->transform(); }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The new flag stays recorded even when no hook may run now.
    if (!owner_ || owner_->isTemplate() || !owner_->activeInHierarchy()) return;
    if (enabled) owner_->scene()->Wake(*this);
    if (enabled && !enabledCalled_) {
        // Set before the hook runs, so an OnEnable that calls SetEnabled(false) still gets its
        // OnDisable.
        enabledCalled_ = true;
        OnEnable();
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        OnDisable();
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && owner_ && !owner_->isTemplate() && owner_->activeInHierarchy();
}

RoutineId Behaviour::StartRoutine(Routine routine) {
    if (!owner_ || owner_->isTemplate() || !owner_->activeInHierarchy() || !Engine::exists()) return 0;
    return Engine::current().routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineId id) {
    if (Engine::exists()) Engine::current().routines().Stop(id);
}

void Behaviour::StopAllRoutines() {
    if (routineCount_ > 0 && Engine::exists()) Engine::current().routines().StopAll(*this);
}

void Behaviour::Invoke(float delay, std::function<void()> call) {
    if (!owner_ || owner_->isTemplate() || !Engine::exists()) return;
    // Unlike StartRoutine, this accepts an inactive object. The due time is absolute: delay 2.5 at
    // time 10 gives 12.5.
    Engine::current().routines().AddInvoke(*this, Time::time() + delay, std::move(call));
}

void Behaviour::EndUpdates() {
    if (updatesEnded_) return;
    updatesEnded_ = true;
    // Order 0 means no scene has taken it in, so only the flag is kept.
    if (owner_ && owner_->scene() && creationOrder_ != 0) owner_->scene()->RemoveUpdater(*this);
}

void Behaviour::SetUpdatesSuspended(bool suspended) {
    if (updatesSuspended_ == suspended) return;
    updatesSuspended_ = suspended;
    if (owner_ && owner_->scene() && creationOrder_ != 0) owner_->scene()->SetUpdaterSuspended(*this, suspended);
}

void Behaviour::CancelInvoke() {
    if (Engine::exists()) Engine::current().routines().CancelInvokes(*this);
}

}  // namespace engine
