#pragma once

namespace testsupport {

// Closes the connections the application's network managers keep open while no request is under
// way; does nothing while one is. A loopback server that a test stops waits seconds on an idle
// connection (one kept alive after its answer, or one the client opened for a request that another
// connection took) for a request that never comes: tests call this before stopping one.
void closeIdleConnections();

} // namespace testsupport
