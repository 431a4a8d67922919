#include "engine/platform/web/web_prefs_storage.h"

#include <iterator>
#include <utility>
#include <vector>

namespace engine {
namespace {

constexpr const char* kInAnotherTab = "in use by the game in another tab";
constexpr const char* kFull = "the browser's storage is full";
constexpr const char* kRefused = "the browser's storage refused";

const char* WhyNot(WebPrefsArea::Outcome outcome) { return outcome == WebPrefsArea::Outcome::Full ? kFull : kRefused; }

}  // namespace

WebPrefsStorage::WebPrefsStorage(std::unique_ptr<WebPrefsArea> area) : area_(std::move(area)) {}

std::string WebPrefsStorage::Where() const { return std::string("localStorage \"") + kPointerKey + "\""; }

bool WebPrefsStorage::MayWrite() const { return area_->IsWriter(); }

std::string WebPrefsStorage::WhyNotWritable() const { return MayWrite() ? std::string() : kInAnotherTab; }

PrefsLoadResult WebPrefsStorage::Load() {
    using Outcome = WebPrefsArea::Outcome;
    current_ = -1;
    unusable_.clear();
    if (!area_->Available()) return {PrefsLoadStatus::Unavailable, {}, "the browser's storage is turned off"};

    std::string pointer;
    switch (area_->Get(kPointerKey, pointer)) {
        case Outcome::Missing:
            return {PrefsLoadStatus::Absent, {}, {}};
        case Outcome::Done:
            break;
        default:
            unusable_ = kPointerKey;
            return {PrefsLoadStatus::Unreadable, {}, kRefused};
    }
    int slot = -1;
    for (int i = 0; i < 2; ++i)
        if (pointer == kSlotKeys[i]) slot = i;
    if (slot < 0) {
        unusable_ = kPointerKey;
        return {PrefsLoadStatus::Corrupt, {}, "it names no profile"};
    }

    PrefsLoadResult result;
    switch (area_->Get(kSlotKeys[slot], result.bytes)) {
        case Outcome::Missing:
            unusable_ = kPointerKey;
            return {PrefsLoadStatus::Corrupt, {}, std::string("the profile it names, ") + kSlotKeys[slot] + ", is missing"};
        case Outcome::Done:
            break;
        default:
            unusable_ = kSlotKeys[slot];
            return {PrefsLoadStatus::Unreadable, {}, kRefused};
    }
    current_ = slot;
    // Should the bytes not decode, this is what the store will ask to set aside.
    unusable_ = kSlotKeys[slot];
    result.status = PrefsLoadStatus::Read;
    return result;
}

PrefsSetAsideResult WebPrefsStorage::SetAside() {
    using Outcome = WebPrefsArea::Outcome;
    if (!MayWrite()) return {false, {}, kInAnotherTab};
    if (unusable_.empty()) return {false, {}, "nothing was loaded"};
    // A pointer that names no profile leaves the profiles it might have meant in the two keys,
    // where the next saves would write over them: they are kept aside with it, for a person.
    // The profiles first, so that the name the store reports is a profile's.
    std::vector<std::string> keys;
    if (unusable_ == kPointerKey) keys.assign(std::begin(kSlotKeys), std::end(kSlotKeys));
    keys.push_back(unusable_);

    const std::string base = kAsidePrefix + area_->Timestamp();
    int named = 0;
    // Storing over an earlier damaged profile from the same second would lose it.
    const auto freeName = [&] {
        for (;;) {
            std::string name = named == 0 ? base : base + "-" + std::to_string(named + 1);
            ++named;
            std::string earlier;
            if (area_->Get(name, earlier) != Outcome::Done) return name;
        }
    };
    std::string first;
    for (const std::string& key : keys) {
        std::string value;
        const Outcome got = area_->Get(key, value);
        if (got == Outcome::Missing && key != unusable_) continue;
        if (got == Outcome::Failed) return {false, {}, kRefused};
        const std::string aside = freeName();
        if (const Outcome stored = area_->Set(aside, value); stored != Outcome::Done) return {false, {}, WhyNot(stored)};
        if (first.empty()) first = aside;
    }

    // Only once every copy is kept: the pointer last, so until then it names what was there.
    for (const std::string& key : keys)
        if (key != kPointerKey) area_->Remove(key);
    area_->Remove(kPointerKey);
    unusable_.clear();
    current_ = -1;
    return {true, first, {}};
}

bool WebPrefsStorage::Save(std::string_view bytes, std::string& error) {
    using Outcome = WebPrefsArea::Outcome;
    if (!MayWrite()) {
        error = kInAnotherTab;
        return false;
    }
    const int target = current_ == 0 ? 1 : 0;
    const char* targetKey = kSlotKeys[target];
    // A copy left in the spare key by a save cut short is simply written over (a browser counts
    // a replaced value's old size as free).
    if (const Outcome stored = area_->Set(targetKey, bytes); stored != Outcome::Done) {
        error = WhyNot(stored);
        if (stored == Outcome::Full) error += "; the last save is kept";
        return false;
    }
    if (const Outcome switched = area_->Set(kPointerKey, targetKey); switched != Outcome::Done) {
        area_->Remove(targetKey);
        error = std::string(WhyNot(switched)) + "; the last save is kept";
        return false;
    }
    if (current_ >= 0) area_->Remove(kSlotKeys[current_]);
    current_ = target;
    unusable_.clear();
    return true;
}

}  // namespace engine
