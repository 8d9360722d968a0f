#include "server/auth/Sodium.h"

#include <sodium.h>

namespace server {

bool Sodium::Ready() {
    // sodium_init is safe to call from several threads; the static keeps the answer.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace server
