#pragma once
// Where the preferences store keeps its bytes. The store owns the map, the dirty tracking, the
// observers and the file format; a storage only moves whole encoded profiles in and out of one
// place (a file on the desktop, the browser's storage on the web, memory in tests).
//
// Main thread only. A storage never prints: it says what happened, and the store words it.
#include <string>
#include <string_view>

namespace engine {

enum class PrefsLoadStatus {
    Read,          // `bytes` holds the stored profile (still to be decoded)
    Absent,        // nothing stored yet: first launch
    Unavailable,   // the place itself cannot be reached (no folder can be made, storage disabled);
                   // there is nothing to set aside
    Unreadable,    // something is stored but could not be read (permission, I/O): it stays as it is
    Corrupt,       // what is stored is not a profile, as far as the storage can tell
    NewerVersion,  // what is stored was written by a newer game: it stays as it is
};

struct PrefsLoadResult {
    PrefsLoadStatus status = PrefsLoadStatus::Absent;
    std::string bytes;
    std::string reason;  // short detail for a message, such as "Permission denied"; empty when read
};

// Where a value that could not be used was put.
struct PrefsSetAsideResult {
    bool moved = false;
    std::string where;  // on success: a name a person can find it under
    std::string error;  // on failure: why it is still in the way
};

class PrefsStorage {
public:
    virtual ~PrefsStorage() = default;

    // The place, for messages: a file's path, a browser key.
    virtual std::string Where() const = 0;

    virtual PrefsLoadResult Load() = 0;

    // Replaces the stored profile all at once: afterwards the place holds either the old bytes or
    // these, never a mix, whatever happens midway. Returns false with the reason in `error`.
    virtual bool Save(std::string_view bytes, std::string& error) = 0;

    // Moves a stored value that could not be used out of the way, keeping it whole for a person
    // to inspect, so a fresh profile can be saved in its place.
    virtual PrefsSetAsideResult SetAside() = 0;

    // Whether this process may write the profile at all (another process or tab may own it).
    // Asked when the store opens and again before every save, so a storage whose answer changes
    // (a lock granted later) is followed. When it may not, `WhyNotWritable()` says why in a few
    // words, such as "in use by another copy of the game".
    virtual bool MayWrite() const = 0;
    virtual std::string WhyNotWritable() const { return {}; }
};

}  // namespace engine
