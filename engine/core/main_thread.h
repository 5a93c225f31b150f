// Work handed to the main thread from any thread (the Java activity answers on its own UI
// thread). The director runs it in its next frame, in the order it was handed over, so the
// scene and the game's singletons are only ever touched from the main thread.
#pragma once

#include <functional>

namespace engine {

// Safe from any thread; the task runs on the main thread in the next frame that runs.
void runOnMainThread(std::function<void()> task);

// Runs the tasks handed over so far; tasks handed over while they run wait for the next
// call. The director's frame calls it.
void runMainThreadTasks();
// Forgets every task not run yet (a director reset).
void dropMainThreadTasks();

}  // namespace engine
