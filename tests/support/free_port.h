#pragma once

// A TCP port of 127.0.0.1 that nothing listens on at this moment, for a server a test starts;
// 0 when none could be found.
int freeLocalPort();
