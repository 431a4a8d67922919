#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.h"
#include "engine/core/debug_check.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefetch.h"
#include "engine/engine.h"

namespace engine {
namespace {

// A frame that spans more passes than this over a tiny looping clip fires only the first ones;
// a guard against a zero-ish clip length freezing the frame, never reached by real clips.
constexpr int64_t kMaxPassesPerStep = 1000;

// Empty states count as one second long, so an exit time on them still means something.
constexpr double kEmptyStateLength = 1.0;

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { SetController(std::move(controller)); }

Animator::Animator(const Animator& o)
    : BehaviourOf<Animator>(o),
      speed(o.speed),
      updateUnscaled(o.updateUnscaled),
      controller_(o.controller_),
      values_(o.values_),
      state_(o.controller_ ? o.controller_->defaultState() : -1) {
    if (!controller_) return;
    size_t targets = 0, tracks = 0;
    bool color = false;
    for (const AnimatorState& s : controller_->states())
        if (const AnimationClip* c = s.clip.get()) {
            targets = std::max(targets, c->targetPaths().size());
            tracks = std::max(tracks, c->tracks().size());
            for (size_t k = 0; k < c->targetPaths().size(); ++k) color = color || c->targetHasColor(k);
        }
    targets_.reserve(targets);
    if (color) colors_.reserve(targets);
    keyHints_.reserve(tracks + 1);
}

Animator::~Animator() {
    if (systemSlot_ >= 0 && Engine::exists()) Engine::current().animation().Unregister(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    targets_.clear();
    boundClip_ = nullptr;
    values_.clear();
    if (controller_)
        for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
    EnterState(controller_ ? controller_->defaultState() : -1);
}

void Animator::OnEnable() {
    if (Engine::exists()) Engine::current().animation().Register(*this);
}

void Animator::OnDisable() {
    if (systemSlot_ >= 0 && Engine::exists()) Engine::current().animation().Unregister(*this);
}

// A controller that gained parameters after this animator took it: the new ones take defaults.
void Animator::SyncParameterCount() {
    if (!controller_) return;
    const auto& params = controller_->parameters();
    while (values_.size() < params.size()) values_.push_back(params[values_.size()].defaultValue);
}

int Animator::FindParameterOf(std::string_view name, AnimatorParameterType type) const {
    if (!controller_) return -1;
    const int p = controller_->FindParameter(name);
    if (p < 0 || controller_->parameters()[static_cast<size_t>(p)].type != type) return -1;
    // A parameter added to the controller after this animator took it reads as 0 until the
    // next set or step gives it its default.
    return static_cast<size_t>(p) < values_.size() ? p : -1;
}

AnimatorParameterId Animator::ParameterId(std::string_view name, AnimatorParameterType type) const {
    return controller_ ? controller_->ParameterId(name, type) : AnimatorParameterId{};
}

AnimatorParameterId Animator::RequireParameter(std::string_view name, AnimatorParameterType type) const {
    const AnimatorParameterId id = ParameterId(name, type);
    if (!id.valid()) {
        static constexpr const char* kKinds[] = {"trigger", "bool", "int", "float"};
        Log::Write("animator on \"" + gameObject().name() + "\": its state machine has no " +
                   kKinds[static_cast<size_t>(type)] + " \"" + std::string(name) + "\"");
    }
    return id;
}

int Animator::IndexOf(AnimatorParameterId id) const {
    if (!id.valid()) return -1;
    if (!LANEBOUND_CHECK(id.controller_ == controller_.get(), "an animator parameter id of another state machine"))
        return -1;
    // Controllers only ever gain parameters, so the index still names the one it was found for.
    return static_cast<size_t>(id.index_) < values_.size() ? id.index_ : -1;
}

void Animator::SetTrigger(AnimatorParameterId id) {
    SyncParameterCount();
    if (int p = IndexOf(id); p >= 0) values_[p] = 1;
}
void Animator::ResetTrigger(AnimatorParameterId id) {
    SyncParameterCount();
    if (int p = IndexOf(id); p >= 0) values_[p] = 0;
}
bool Animator::IsTriggerSet(AnimatorParameterId id) const {
    const int p = IndexOf(id);
    return p >= 0 && values_[p] != 0;
}
void Animator::SetBool(AnimatorParameterId id, bool value) {
    SyncParameterCount();
    if (int p = IndexOf(id); p >= 0) values_[p] = value ? 1 : 0;
}
bool Animator::GetBool(AnimatorParameterId id) const {
    const int p = IndexOf(id);
    return p >= 0 && values_[p] != 0;
}
void Animator::SetInteger(AnimatorParameterId id, int value) {
    SyncParameterCount();
    if (int p = IndexOf(id); p >= 0) values_[p] = value;
}
int Animator::GetInteger(AnimatorParameterId id) const {
    const int p = IndexOf(id);
    return p >= 0 ? static_cast<int>(values_[p]) : 0;
}
void Animator::SetFloat(AnimatorParameterId id, float value) {
    if (!std::isfinite(value)) return;  // a NaN would make every comparison false forever
    SyncParameterCount();
    if (int p = IndexOf(id); p >= 0) values_[p] = value;
}
float Animator::GetFloat(AnimatorParameterId id) const {
    const int p = IndexOf(id);
    return p >= 0 ? static_cast<float>(values_[p]) : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    SyncParameterCount();
    if (int p = FindParameterOf(name, AnimatorParameterType::Trigger); p >= 0) values_[p] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    SyncParameterCount();
    if (int p = FindParameterOf(name, AnimatorParameterType::Trigger); p >= 0) values_[p] = 0;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const int p = FindParameterOf(name, AnimatorParameterType::Trigger);
    return p >= 0 && values_[p] != 0;
}
void Animator::SetBool(std::string_view name, bool value) {
    SyncParameterCount();
    if (int p = FindParameterOf(name, AnimatorParameterType::Bool); p >= 0) values_[p] = value ? 1 : 0;
}
bool Animator::GetBool(std::string_view name) const {
    const int p = FindParameterOf(name, AnimatorParameterType::Bool);
    return p >= 0 && values_[p] != 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    SyncParameterCount();
    if (int p = FindParameterOf(name, AnimatorParameterType::Int); p >= 0) values_[p] = value;
}
int Animator::GetInteger(std::string_view name) const {
    const int p = FindParameterOf(name, AnimatorParameterType::Int);
    return p >= 0 ? static_cast<int>(values_[p]) : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (!std::isfinite(value)) return;  // a NaN would make every comparison false forever
    SyncParameterCount();
    if (int p = FindParameterOf(name, AnimatorParameterType::Float); p >= 0) values_[p] = value;
}
float Animator::GetFloat(std::string_view name) const {
    const int p = FindParameterOf(name, AnimatorParameterType::Float);
    return p >= 0 ? static_cast<float>(values_[p]) : 0.0f;
}

bool Animator::Play(std::string_view stateName) {
    const int s = controller_ ? controller_->FindState(stateName) : -1;
    if (s < 0) return false;
    EnterState(s);
    return true;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    if (!controller_ || state_ < 0) return none;
    return controller_->states()[static_cast<size_t>(state_)].name;
}

const AnimationClip* Animator::clip() const {
    if (!controller_ || state_ < 0) return nullptr;
    return controller_->states()[static_cast<size_t>(state_)].clip.get();
}

float Animator::normalizedTime() const {
    if (!controller_ || state_ < 0) return 0;
    const AnimationClip* c = clip();
    if (!c) return static_cast<float>(time_ / kEmptyStateLength);
    if (c->length() <= 0) return time_ > 0 ? 1.0f : 0.0f;
    return static_cast<float>(time_ / c->length());
}

void Animator::EnterState(int state) {
    state_ = state;
    time_ = 0;
    ++stateGeneration_;
    targetsStale_ = true;
}

bool Animator::Holds(const AnimatorController::Condition& c) const {
    const double v = static_cast<size_t>(c.parameter) < values_.size() ? values_[c.parameter] : 0;
    switch (c.mode) {
        case AnimatorConditionMode::If: return v != 0;
        case AnimatorConditionMode::IfNot: return v == 0;
        case AnimatorConditionMode::Equals: return v == std::round(c.threshold);
        case AnimatorConditionMode::NotEqual: return v != std::round(c.threshold);
        case AnimatorConditionMode::Greater: return v > c.threshold;
        case AnimatorConditionMode::Less: return v < c.threshold;
    }
    return false;
}

// Any-state transitions first, then the current state's, each in the order they were added; the
// first whose conditions all hold is taken and uses up the triggers it tested.
bool Animator::TryTransitions() {
    const auto take = [&](const AnimatorController::Transition& t) {
        for (const auto& c : t.conditions)
            if (controller_->parameters()[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
                values_[c.parameter] = 0;
        EnterState(t.to);
    };
    const auto holds = [&](const AnimatorController::Transition& t) {
        if (t.exitTime && normalizedTime() < *t.exitTime) return false;
        return std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return Holds(c); });
    };
    for (const auto& t : controller_->anyStateTransitions()) {
        if (t.to == state_ && !t.canTransitionToSelf) continue;
        if (holds(t)) {
            take(t);
            return true;
        }
    }
    for (const auto& t : controller_->transitionsFrom(state_))
        if (holds(t)) {
            take(t);
            return true;
        }
    return false;
}

void Animator::Step(float scaledDeltaTime, float unscaledDeltaTime) {
    if (!controller_ || state_ < 0) return;
    SyncParameterCount();
    TryTransitions();

    const float dt = updateUnscaled ? unscaledDeltaTime : scaledDeltaTime;
    const double stateSpeed = controller_->states()[static_cast<size_t>(state_)].speed;
    double step = static_cast<double>(dt) * speed * stateSpeed;
    if (!(step > 0)) step = 0;  // no reverse play; NaN stays put
    const double from = time_;
    time_ += step;
    if (!FireEvents(from, time_)) return;
    ApplyPose();
}

bool Animator::StillRunning(const std::weak_ptr<char>& alive, uint64_t generation) const {
    return !alive.expired() && generation == stateGeneration_ && isActiveAndEnabled();
}

bool Animator::FireEvents(double from, double to) {
    const AnimationClip* c = clip();
    if (!c || c->events().empty() || !(to > from)) return true;
    const uint64_t generation = stateGeneration_;
    // Taken when the first event fires (most frames fire none): the clip must outlive the
    // handlers even if one of them swaps the controller.
    std::weak_ptr<char> alive;
    std::shared_ptr<const AnimatorController> keep;
    GameObject& self = gameObject();
    const auto send = [&](Message message) {
        if (!keep) {
            alive = life_;
            keep = controller_;
        }
        self.SendMessage(message);
        return StillRunning(alive, generation);
    };
    const double length = c->length();

    if (!c->loop() || length <= 0) {
        // One pass; the playhead rests at the end. Events at the very end fire when it arrives
        // there; a zero-length clip fires everything on its first step.
        if (from >= length && !(from == 0 && length <= 0)) return true;
        for (const AnimationEvent& e : c->events()) {
            const double at = e.time;
            if (at >= from && (at < to || (at >= length && to >= length)))
                if (!send(e.message)) return false;
        }
        return true;
    }

    // Looping: the event at `t` of pass k is at k * length + t in unwrapped time, and fires when
    // [from, to) covers it, so consecutive frames fire each one exactly once. An event at the
    // end of pass k and one at the start of pass k + 1 share an instant and both fire.
    // One pass back too: the end event of the previous pass sits exactly on this one's start
    // (there is no pass before the first).
    int64_t first = std::max<int64_t>(0, static_cast<int64_t>(std::floor(from / length)) - 1);
    const int64_t last = static_cast<int64_t>(std::floor(to / length));
    if (last - first >= kMaxPassesPerStep) first = last - kMaxPassesPerStep + 1;
    for (int64_t k = first; k <= last; ++k) {
        const double base = static_cast<double>(k) * length;
        for (const AnimationEvent& e : c->events()) {
            const double at = base + e.time;
            if (at < from || at >= to) continue;
            if (!send(e.message)) return false;
        }
    }
    return true;
}

void Animator::PrefetchSelf() const {
    const char* self = reinterpret_cast<const char*>(this);
    for (size_t at = 0; at < sizeof(Animator); at += 64) Prefetch(self + at);
}

void Animator::PrefetchState() const {
    // The object's tree version, beside its transform: the next stage reads it.
    Prefetch(&gameObject().transform());
    Prefetch(values_.data());
    Prefetch(targets_.data());
    Prefetch(keyHints_.data());
}

void Animator::PrefetchTargets() const {
    if (targetsAstray_ || targetsVersion_ != gameObject().treeVersion()) {
        for (const Target& t : targets_) object_registry::PrefetchSlot(t.id);
        return;
    }
    for (const Target& t : targets_)
        if (t.object) PrefetchForWrite(&t.object->transform().localPosition);
}

void Animator::RefreshTargets() {
    const GameObject& self = gameObject();
    if (!targetsAstray_ && targetsVersion_ == self.treeVersion()) return;
    targetsAstray_ = false;
    targetsVersion_ = self.treeVersion();
    for (Target& t : targets_) {
        t.object = object_registry::Resolve(t.id);
        if (!t.object) continue;
        const GameObject* up = t.object;
        while (up && up != &self) up = up->transform().parent();
        if (!up) targetsAstray_ = true;
    }
}

bool Animator::TargetsStillNamedBy(const AnimationClip& c) const {
    // Nothing below was renamed, reordered or taken away since the last clip's paths were
    // looked up, every one of them found its object, and the new clip's paths are the same:
    // a lookup would find exactly these objects again.
    if (!boundClip_ || targetsAstray_ || targetsVersion_ != gameObject().treeVersion()) return false;
    if (boundClip_ != &c && boundClip_->targetPaths() != c.targetPaths()) return false;
    return targets_.size() == c.targetPaths().size() &&
           std::all_of(targets_.begin(), targets_.end(), [](const Target& t) { return t.object != nullptr; });
}

void Animator::Bind() {
    targetsStale_ = false;
    const AnimationClip* c = clip();
    if (!c) {
        targets_.clear();
        boundClip_ = nullptr;
        return;
    }
    // A unit's clips animate the same parts: a state entry (every swing) finds them by name
    // only when it cannot be sure they are the ones it had.
    const bool keep = TargetsStillNamedBy(*c);
    if (!keep) {
        targets_.clear();
        targets_.resize(c->targetPaths().size());
    }
    colors_.clear();
    for (size_t k = 0; k < targets_.size(); ++k) {
        GameObject* target = targets_[k].object;
        if (!keep) {
            const std::string& path = c->targetPaths()[k];
            target = path.empty() ? &gameObject() : transform().Find(path);
            if (!target) continue;
            targets_[k].id = target->id();
            targets_[k].object = target;
        }
        if (c->targetHasColor(k)) {
            if (colors_.empty()) colors_.resize(targets_.size(), nullptr);
            colors_[k] = target->GetComponent<ColorAnimatable>();
        }
    }
    boundClip_ = c;
    // Everything was just found below this object (or is known to be what a lookup would find).
    targetsVersion_ = gameObject().treeVersion();
    targetsAstray_ = false;
    const size_t tracks = c->tracks().size();
    keyHints_.assign(tracks + 1, 0u);
    keyHints_[0] = static_cast<uint32_t>(tracks);
}

void Animator::ApplyPose() {
    const AnimationClip* c = clip();
    if (!c || c->tracks().empty()) return;
    if (targetsStale_ || targets_.empty()) Bind();  // a clip with tracks has at least one target path
    const double length = c->length();
    double t = time_;
    if (length <= 0)
        t = 0;
    else if (c->loop())
        t = std::fmod(time_, length);
    else
        t = std::min(time_, length);
    const float at = static_cast<float>(t);

    // Each target is looked up once a frame. Objects are only freed by the removal step, never
    // in the middle of a pose, but an activation below runs hooks, after which they are looked
    // up again.
    constexpr size_t kInline = 16;
    GameObject* inlineTargets[kInline];
    std::vector<GameObject*> moreTargets;
    GameObject** resolved = inlineTargets;
    if (targets_.size() > kInline) {
        moreTargets.resize(targets_.size());
        resolved = moreTargets.data();
    }
    const auto resolveAll = [&] {
        RefreshTargets();
        for (size_t k = 0; k < targets_.size(); ++k) resolved[k] = targets_[k].object;
    };
    resolveAll();
    // The pose writes each target's transform: start loading them all at once.
    if constexpr (kPrefetchHints)
        for (size_t k = 0; k < targets_.size(); ++k)
            if (GameObject* target = resolved[k]) PrefetchForWrite(&target->transform().localPosition);
    // Taken before the first hook: a hook may swap the controller, and the clip must outlive it.
    std::shared_ptr<const AnimatorController> keep;

    const std::vector<AnimationClip::PoseTrack>* tracks = &c->poseTracks();
    const size_t count = std::min<size_t>(tracks->size(), keyHints_[0]);
    uint32_t* hints = keyHints_.data() + 1;
    for (size_t i = 0; i < count; ++i) {
        const AnimationClip::PoseTrack& track = (*tracks)[i];
        const uint32_t k = track.target;
        GameObject* target = resolved[k];
        if (!target) continue;
        const float v = c->EvaluatePose(track, at, hints[i]);
        Transform& tr = target->transform();
        switch (track.property) {
            case AnimatedProperty::PositionX: tr.localPosition.x = v; break;
            case AnimatedProperty::PositionY: tr.localPosition.y = v; break;
            case AnimatedProperty::Rotation: tr.localRotation = v; break;
            case AnimatedProperty::ScaleX: tr.localScale.x = v; break;
            case AnimatedProperty::ScaleY: tr.localScale.y = v; break;
            case AnimatedProperty::Active:
                // Activation runs other behaviours' hooks, which may do anything to this animator.
                if (target->activeSelf() != (v > 0.5f)) {
                    const std::weak_ptr<char> alive = life_;
                    const uint64_t generation = stateGeneration_;
                    if (!keep) keep = controller_;
                    target->SetActive(v > 0.5f);
                    if (!StillRunning(alive, generation)) return;
                    resolveAll();
                    tracks = &c->poseTracks();  // a hook that keyed a clip had it rebuilt
                }
                break;
            case AnimatedProperty::ColorR:
            case AnimatedProperty::ColorG:
            case AnimatedProperty::ColorB:
            case AnimatedProperty::ColorA:
                if (ColorAnimatable* sprite = k < colors_.size() ? colors_[k] : nullptr) {
                    Color col = sprite->animatedColor();
                    float& channel = track.property == AnimatedProperty::ColorR   ? col.r
                                     : track.property == AnimatedProperty::ColorG ? col.g
                                     : track.property == AnimatedProperty::ColorB ? col.b
                                                                                  : col.a;
                    channel = v;
                    sprite->SetAnimatedColor(col);
                }
                break;
        }
    }
}

}  // namespace engine
