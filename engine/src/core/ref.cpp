/*
 * Counts the references to an object and deletes it when the last one is released; autorelease
 * leaves one release to the next drain of a shared list.
 */
#include "engine/Ref.h"

#include <cassert>
#include <vector>

namespace engine {

namespace {
std::vector<Ref*>& pending() {
    static std::vector<Ref*> objects;
    return objects;
}
} // namespace

Ref::~Ref() {
    assert(m_canary == kAlive && "Ref destroyed twice");
    m_canary = 0;
}

void Ref::retain() {
    assert(m_canary == kAlive && m_references > 0 &&
           "retain on a released object: keep a RefPtr to it instead");
    ++m_references;
}

void Ref::release() {
    assert(m_canary == kAlive && m_references > 0 && "release on a released object: one release too many");
    if (--m_references == 0) delete this;
}

// Takes no reference of its own: the drain gives up one that is already counted, so adding an
// object twice means two releases.
Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

void AutoreleasePool::add(Ref* object) {
    pending().push_back(object);
}

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others; those wait for the next drain.
    std::vector<Ref*> now;
    // Swapping first lets destructors add to the shared list without disturbing the loop below.
    now.swap(pending());
    for (Ref* object : now)
        object->release();
}

std::size_t AutoreleasePool::pendingCount() {
    return pending().size();
}

} // namespace engine
