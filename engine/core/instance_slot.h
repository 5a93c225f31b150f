// The slot of a process-wide instance: made on first use, emptied by the owner's
// resetInstance so that tests start each case from a fresh one.
#pragma once

#include <memory>

namespace engine {

template <class T>
std::unique_ptr<T>& instanceSlot() {
    static std::unique_ptr<T> slot;
    return slot;
}

// The instance in T's slot; `make` fills the slot when it is empty.
template <class T, class Make>
T* lazyInstance(Make make) {
    std::unique_ptr<T>& slot = instanceSlot<T>();
    if (!slot) slot = make();
    return slot.get();
}

template <class T>
T* lazyInstance() {
    return lazyInstance<T>([] { return std::make_unique<T>(); });
}

}  // namespace engine
