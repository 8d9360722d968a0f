/*
 * Hands out numbered tickets per name under one mutex; a constructor blocks until its number is
 * served, and the destructor serves the next.
 */
#include "server/auth/NameTurns.h"

namespace server {

NameTurns::Turn::Turn(NameTurns& turns, const std::string& name) : turns(turns), name(name) {
    std::unique_lock lock(turns.mutex);
    NameTurns::Queue& queue = turns.queues[name];
    const std::uint64_t ticket = queue.nextTicket++;
    turns.changed.wait(lock, [&] { return turns.queues[name].serving == ticket; });
}

NameTurns::Turn::~Turn() {
    std::lock_guard lock(turns.mutex);
    NameTurns::Queue& queue = turns.queues[name];
    ++queue.serving;
    // Equal counters mean nobody is waiting, so the entry can go and the name starts again at 0.
    if (queue.serving == queue.nextTicket) turns.queues.erase(name);
    // All names share one condition variable, so every waiter must wake to check its own ticket.
    turns.changed.notify_all();
}

}  // namespace server
