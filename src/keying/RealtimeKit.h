#pragma once

// RealtimeKit, the system service through which a desktop gives real-time scheduling to the threads of
// users who have no real-time allowance of their own (the sound server asks it the same way). It is
// reached on the system bus that DBUS_SYSTEM_BUS_ADDRESS names, else the usual one.
namespace RealtimeKit {

// Asks for real-time scheduling of the calling thread at `priority`, lowered to the most the service
// grants. The service serves only processes whose RLIMIT_RTTIME is set within its bound, so the limit is
// lowered to that bound first. False when there is no service or it refuses.
bool makeThisThreadRealtime(int priority);

}  // namespace RealtimeKit
