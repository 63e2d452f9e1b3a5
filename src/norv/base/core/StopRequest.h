// The request to end the program that a signal (SIGTERM, SIGINT, SIGHUP) makes: set
// from the signal handler, seen by the main loop and by running scripts.
#pragma once

namespace Norv {
namespace StopRequest {

// Safe to call from a signal handler.
void Request(int signal);
// The signal of a request not yet taken, else 0.
int Pending();
// Takes the request: the caller now ends the program, and scripts that run
// while it does (the shutdown's) are no longer stopped.
int Take();
// Blocks until the next request and answers its signal, whether or not the
// main loop has taken it since: for a thread that sees to it that the
// program really ends.
int WaitForNext();

} // namespace StopRequest
} // namespace Norv
