// Reference counting and the per-frame autorelease pool.
#include "engine/core/ref.h"

#include <algorithm>

namespace engine {

void Ref::retain() {
    assert(referenceCount_ > 0 && "retain of a destroyed object");
    ++referenceCount_;
}

void Ref::release() {
    assert(referenceCount_ > 0 && "release of a destroyed object");
    if (--referenceCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().addObject(this);
    return this;
}

Ref::~Ref() = default;

AutoreleasePool& AutoreleasePool::current() {
    // Never destroyed: objects still in it at exit must not be released into singletons
    // that static destruction has already taken down.
    static auto* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::clear() {
    // Releasing may destroy objects whose destructors autorelease others; those wait.
    std::vector<Ref*> draining;
    draining.swap(objects_);
    for (Ref* object : draining)
        object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
