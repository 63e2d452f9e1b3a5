// The silent-profile query, answered at once on the desktop.
#include "qrvl/original/framework/kept/MannerMode.h"

// Takes a request from NoRequest through Requesting to RequestDone within a single Initialize
// call, as there is no device to wait for. HandleEvent drives this from outside on an object that
// the caller's holder owns: create makes and initializes it, cancel releases it. Done both records
// the answer and frees the request, and may run more than once for the same object.
bool MannerMode::Initialize(void* context)
{
    if (requestState == RequestDone)
        return true;
    if (requestState == Requesting)
        return false;
    requestState = Requesting;
    request.reset(new Request);
    request->context = context;
    soundAllowed = vibrationAllowed = true;
    Done();
    return true;
}

void MannerMode::Done()
{
    requestState = RequestDone;
    if (!request)
        return;
    request->done = true;
    // A busy request that was not cancelled stays allocated with done set; EventIdle later clears
    // busy and calls Done again, which frees it.
    if (!request->busy || request->cancelled)
        request.reset();
}

void MannerMode::Check()
{
    soundAllowed = vibrationAllowed = true;
    Done();
}

void MannerMode::Release(std::unique_ptr<MannerMode>& holder)
{
    if (holder && holder->request)
        holder->Done();
    // Also destroys a request that Done kept because it was busy, since the object owns it.
    holder.reset();
}

bool MannerMode::HandleEvent(std::unique_ptr<MannerMode>& holder, void* context, int code)
{
    switch (code) {
    case EventCreate:
        if (!holder)
            holder.reset(new MannerMode);
        // The result is inverted: HandleEvent returns true while an answer is still awaited, so an
        // answered create gives false.
        return !holder->Initialize(context);
    case EventCancel: {
        // Must be read before Release, which destroys the object and leaves the holder null.
        bool const wasRequesting = holder && holder->requestState == Requesting;
        if (holder && holder->request && !holder->request->done)
            holder->request->cancelled = true;
        Release(holder);
        return wasRequesting;
    }
    case EventBusy:
        if (holder && holder->request)
            holder->request->busy = true;
        return false;
    case EventIdle:
        if (holder && holder->request) {
            holder->request->busy = false;
            if (holder->request->done)
                holder->Done();
        }
        return false;
    default: return holder && holder->requestState != RequestDone;
    }
}
