#pragma once
// A backend's converted copies of clips (device format, resampled for one pitch step), kept for
// reuse because converting costs far more than starting a voice. Every clip at every pitch step
// it was ever played at is a copy of its own, so over a long session the copies would pile up
// without end; the copies no voice is playing are therefore held to a byte budget, and the least
// recently used of them go first. A copy a voice is playing is never dropped (the device reads
// from it), however large.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "engine/audio/audio_clip.h"

namespace engine {

template <class Converted>
class ConvertedClipCache {
public:
    explicit ConvertedClipCache(size_t idleBudgetBytes) : idleBudget_(idleBudgetBytes) {}

    // The copy of `clip` at pitch step `step`, or null. Finding it counts as a use.
    Converted* Find(const AudioClip* clip, int step) {
        const auto it = entries_.find({clip, step});
        if (it == entries_.end()) return nullptr;
        it->second.lastUse = ++uses_;
        return &it->second.converted;
    }

    // Keeps `converted`, a copy `bytes` large, and returns where it now lives. Then drops the
    // least recently used copies for which `inUse(const Converted&)` is false until those left
    // fit the budget; the new copy is about to play, so it is never one of them.
    template <class InUse>
    Converted& Add(std::shared_ptr<const AudioClip> clip, int step, Converted converted, size_t bytes, InUse&& inUse) {
        const Key key{clip.get(), step};
        if (const auto old = entries_.find(key); old != entries_.end()) {
            bytes_ -= old->second.bytes;
            entries_.erase(old);
        }
        Entry& added = entries_.emplace(key, Entry{std::move(clip), std::move(converted), bytes, ++uses_}).first->second;
        bytes_ += bytes;
        DropIdle(key, inUse);
        return added.converted;
    }

    void Clear() {
        entries_.clear();
        bytes_ = 0;
    }

    size_t size() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }  // all copies, playing ones included
    size_t idleBudget() const { return idleBudget_; }

private:
    using Key = std::pair<const AudioClip*, int>;
    struct Entry {
        std::shared_ptr<const AudioClip> clip;  // held so that no other clip can take the key's address
        Converted converted;
        size_t bytes = 0;
        uint64_t lastUse = 0;
    };

    template <class InUse>
    void DropIdle(const Key& keep, InUse& inUse) {
        size_t idle = 0;
        for (const auto& [key, e] : entries_)
            if (key != keep && !inUse(e.converted)) idle += e.bytes;
        while (idle > idleBudget_) {
            auto oldest = entries_.end();
            for (auto it = entries_.begin(); it != entries_.end(); ++it)
                if (it->first != keep && (oldest == entries_.end() || it->second.lastUse < oldest->second.lastUse) &&
                    !inUse(it->second.converted))
                    oldest = it;
            if (oldest == entries_.end()) return;
            idle -= oldest->second.bytes;
            bytes_ -= oldest->second.bytes;
            entries_.erase(oldest);
        }
    }

    size_t idleBudget_;
    std::map<Key, Entry> entries_;
    size_t bytes_ = 0;
    uint64_t uses_ = 0;
};

}  // namespace engine
