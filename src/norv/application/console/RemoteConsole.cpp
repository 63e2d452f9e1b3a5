// The console's remote access: client threads read lines, the main thread
// runs them and hands the replies back.
#include "norv/application/console/RemoteConsole.h"

#include "norv/base/core/LogLine.h"
#include "norv/network/Network.h"

namespace Norv {

namespace {
char const kGoodbye[] = "Application is shutting down. KTHXBAI\r\n";
} // namespace

RemoteConsole::~RemoteConsole()
{
    {
        // Setting the flag under the lock keeps a client thread from testing it and then going to
        // sleep just before the notification, which would leave the join below waiting forever.
        std::lock_guard<std::mutex> guard(lock);
        closing = true;
    }
    replied.notify_all();
    for (auto& connection : connections) {
        // Ends a blocking ReadLine, so a thread that waits for its client rather than for a reply
        // also reaches its end.
        connection->socket->ShutdownRead();
        connection->thread.join();
    }
}

bool RemoteConsole::Listen(Ip4 address, unsigned short port)
{
    Network* network = Network::GetInstance() ? Network::GetInstance() : Network::Open();
    listener = network ? network->CreateListenSocket() : nullptr;
    if (!listener || listener->Listen(address, port) != 0) {
        Norv::LogLine("DebugOverlay", "cannot listen on port %u for remote access", port);
        // Without a listener, Update skips accepting and GetPort returns 0.
        listener.Release();
        return false;
    }
    return true;
}

unsigned short RemoteConsole::GetPort() const
{
    return listener ? listener->GetPort() : 0;
}

void RemoteConsole::Update(Executor const& execute, Announcer const& announce)
{
    while (listener) {
        SmartPtr<StreamSocket> const socket = listener->Accept();
        if (!socket)
            break;
        auto connection = std::make_unique<RemoteConnection>(socket.Get());
        // The thread keeps a raw pointer; the connection lives on the heap, so moving its owner
        // into the list leaves that address valid.
        connection->thread = std::thread(&RemoteConsole::Serve, this, connection.get());
        connections.push_back(std::move(connection));
        announce("Accepted remote debug connection");
    }

    std::vector<std::pair<RemoteConnection*, NarrowString>> lines;
    {
        std::lock_guard<std::mutex> guard(lock);
        // Taking the whole batch lets the lines run without the lock; a line queued meanwhile
        // waits for the next Update.
        lines.swap(queue);
    }
    for (auto& [connection, line] : lines) {
        execute(line, connection);
        std::lock_guard<std::mutex> guard(lock);
        // Set under the lock after the line has run: until then the client thread sleeps and
        // leaves the reply to the main thread.
        connection->replyReady = true;
    }
    if (!lines.empty())
        replied.notify_all();

    for (auto it = connections.begin(); it != connections.end();) {
        if ((*it)->finished) {
            (*it)->thread.join();
            // The thread must be joined first, since destroying a joinable std::thread terminates
            // the program.
            it = connections.erase(it);
        } else {
            ++it;
        }
    }
}

void RemoteConsole::Serve(RemoteConnection* connection)
{
    StreamSocket* socket = connection->socket.Get();
    bool shuttingDown = false;
    for (;;) {
        NarrowString line;
        if (!socket->ReadLine(line)) {
            std::lock_guard<std::mutex> guard(lock);
            // A failed read means either that the client left or that the destructor shut the
            // socket; only the latter earns the goodbye.
            shuttingDown = closing;
            break;
        }
        NarrowString reply;
        if (!RunOnMainThread(connection, line, reply)) {
            shuttingDown = true;
            break;
        }
        if (!reply.empty() && !socket->WriteLine(reply))
            break;
    }
    if (shuttingDown)
        socket->WriteLine(kGoodbye);
    connection->finished = true;
}

bool RemoteConsole::RunOnMainThread(RemoteConnection* connection, NarrowString const& line, NarrowString& reply)
{
    std::unique_lock<std::mutex> guard(lock);
    if (closing)
        return false;
    connection->replyReady = false;
    connection->reply.clear();
    queue.emplace_back(connection, line);
    // The predicate is tested again on each wake, because one notification wakes the threads of
    // all clients.
    replied.wait(guard, [&] { return connection->replyReady || closing; });
    // A reply that is ready is still delivered when closing is set too.
    if (!connection->replyReady)
        return false;
    reply.swap(connection->reply);
    return true;
}

} // namespace Norv
