#include "norv/base/core/StopRequest.h"

#include <atomic>
#include <cerrno>
#include <semaphore.h>

namespace Norv {

namespace {

// Lock-free, so a signal handler may store into it.
std::atomic<int> g_pendingSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler stores the request");
// The last request's signal, kept for WaitForNext after Take.
std::atomic<int> g_lastSignal{0};

// Counts the requests for WaitForNext. Posting it is safe in a signal
// handler; it is never destroyed, so a late signal still finds it.
struct RequestCount {
    RequestCount() { sem_init(&semaphore, 0, 0); }
    sem_t semaphore;
};
RequestCount g_requests;

} // namespace

void StopRequest::Request(int signal)
{
    g_lastSignal.store(signal);
    g_pendingSignal.store(signal);
    sem_post(&g_requests.semaphore);
}

int StopRequest::Pending()
{
    return g_pendingSignal.load();
}

int StopRequest::Take()
{
    return g_pendingSignal.exchange(0);
}

int StopRequest::WaitForNext()
{
    while (sem_wait(&g_requests.semaphore) != 0 && errno == EINTR) { }
    return g_lastSignal.load();
}

} // namespace Norv
