#pragma once

// How long a test waits for work on threads, sockets or the event loop before it gives up. Waits
// end as soon as their condition holds, so only a failing test pays it; it is long because a
// loaded build machine may starve a test's threads for seconds.
inline constexpr int testFrist = 30000;
