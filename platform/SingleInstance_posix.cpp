#include "SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

#include "WriteAll.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kAcknowledgement[] = "OK";
// A start has this long from its connection to its last byte; a start waits
// for its answer longer than that, so that a full house of slow starts
// ahead of it does not make it give up.
constexpr auto kListenerTimeout = std::chrono::seconds(2);
constexpr int kHandOverTimeoutSeconds = 10;
constexpr std::size_t kMaxPeers = 32;
constexpr std::time_t kStartingTime = 10;

std::string HexHash(const std::string& text) {
    // FNV-1a: short, stable across runs and builds, no need to be secret.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

class Fd {
public:
    explicit Fd(int fd = -1) : m_fd(fd) {}
    ~Fd() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    void reset(int fd) {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }
    int get() const { return m_fd; }
    bool valid() const { return m_fd >= 0; }

private:
    int m_fd;
};

bool FillAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    path.copy(address.sun_path, path.size());
    return true;
}

void SetTimeouts(int fd, int seconds) {
    timeval timeout{seconds, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
}

bool PeerIsThisUser(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

// Everything the peer writes until it closes its side, or nothing when that
// is more than `limit` bytes, times out or fails.
std::optional<std::string> ReceiveAll(int fd, std::size_t limit) {
    std::string bytes;
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > limit) return std::nullopt;
    }
}

bool IsFullPath(const std::string& path) {
    return !path.empty() && path.front() == '/' && path.find('\0') == std::string::npos;
}

int ConnectTo(const std::string& socketPath) {
    sockaddr_un address;
    if (!FillAddress(socketPath, address)) return -1;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// One start that is handing its file over: what it has written so far and
// the moment it runs out of time.
struct PendingPeer {
    int fd;
    std::string bytes;
    Clock::time_point deadline;
};

}  // namespace

std::optional<InstanceAddress> InstanceAddressFor(const char* runtimeDir, unsigned uid,
                                                  const std::string& programDir) {
    InstanceAddress address;
    if (runtimeDir && runtimeDir[0] == '/')
        address.folder = std::string(runtimeDir) + "/lumostudio";
    else
        address.folder = "/tmp/lumostudio-" + std::to_string(uid);
    address.socket = address.folder + "/" + HexHash(programDir) + ".sock";
    if (address.socket.size() >= sizeof(sockaddr_un{}.sun_path)) return std::nullopt;
    return address;
}

bool EnsurePrivateFolder(const std::string& folder) {
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info{};
    if (::lstat(folder.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

bool HandOverFile(const InstanceAddress& address, const std::string& fullPath) {
    if (!IsFullPath(fullPath) || fullPath.size() > InstanceListener::kMaxPath) return false;
    if (!EnsurePrivateFolder(address.folder)) return false;
    Fd fd(ConnectTo(address.socket));
    if (!fd.valid() || !PeerIsThisUser(fd.get())) return false;
    SetTimeouts(fd.get(), kHandOverTimeoutSeconds);
    if (WriteAll(fd.get(), fullPath) != 0) return false;
    ::shutdown(fd.get(), SHUT_WR);
    const std::optional<std::string> answer = ReceiveAll(fd.get(), sizeof kAcknowledgement);
    return answer && *answer == kAcknowledgement;
}

struct InstanceListener::Impl {
    Fd listening;
    int stopRead = -1;
    int stopWrite = -1;
    std::string socketPath;
    ino_t socketInode = 0;
    FileHandler handler;
    std::vector<PendingPeer> peers;
    std::thread thread;

    ~Impl() {
        if (thread.joinable()) {
            const char stop = 0;
            while (::write(stopWrite, &stop, 1) < 0 && errno == EINTR) {
            }
            thread.join();
        }
        for (const PendingPeer& peer : peers) ::close(peer.fd);
        if (stopRead >= 0) ::close(stopRead);
        if (stopWrite >= 0) ::close(stopWrite);
        // Only our own socket goes: a copy that took the address over after
        // a race keeps its socket.
        struct stat info{};
        if (!socketPath.empty() && ::lstat(socketPath.c_str(), &info) == 0 && info.st_ino == socketInode)
            ::unlink(socketPath.c_str());
    }

    // All starts are served side by side, each within its own time: a start
    // that writes slowly, or not at all, holds up nobody but itself. While
    // kMaxPeers are under way, newcomers wait in the socket's queue for the
    // first of them to finish or run out of time.
    void Serve() {
        std::vector<pollfd> watched;
        for (;;) {
            watched.assign({{stopRead, POLLIN, 0}, {listening.get(), static_cast<short>(peers.size() < kMaxPeers ? POLLIN : 0), 0}});
            for (const PendingPeer& peer : peers) watched.push_back({peer.fd, POLLIN, 0});
            if (::poll(watched.data(), watched.size(), MillisecondsToNextDeadline()) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (watched[0].revents) return;
            // Back to front, so that dropping a peer leaves the others' places.
            for (std::size_t i = peers.size(); i-- > 0;)
                if (watched[i + 2].revents && Read(peers[i])) Drop(i);
            DropLate();
            if (watched[1].revents & POLLIN) Accept();
        }
    }

    int MillisecondsToNextDeadline() const {
        if (peers.empty()) return -1;
        Clock::time_point first = peers.front().deadline;
        for (const PendingPeer& peer : peers) first = std::min(first, peer.deadline);
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(first - Clock::now()).count();
        return static_cast<int>(std::max<long long>(0, left));
    }

    void Accept() {
        const int fd = ::accept4(listening.get(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        if (!PeerIsThisUser(fd)) {
            ::close(fd);
            return;
        }
        peers.push_back({fd, {}, Clock::now() + kListenerTimeout});
    }

    // Takes what the peer has written; true once the peer is done with, its
    // file taken or refused.
    bool Read(PendingPeer& peer) {
        char buffer[1024];
        for (;;) {
            const ssize_t n = ::recv(peer.fd, buffer, sizeof buffer, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return errno != EAGAIN && errno != EWOULDBLOCK;
            if (n == 0) break;
            peer.bytes.append(buffer, static_cast<std::size_t>(n));
            if (peer.bytes.size() > kMaxPath) return true;
        }
        if (!IsFullPath(peer.bytes)) return true;
        // A start that closed without waiting for the answer has given up
        // and goes on by itself; its file is not opened here as well. Two
        // bytes into an empty socket buffer: the send does not block.
        if (WriteAll(peer.fd, kAcknowledgement) == 0) handler(peer.bytes);
        return true;
    }

    void Drop(std::size_t i) {
        ::close(peers[i].fd);
        peers.erase(peers.begin() + static_cast<std::ptrdiff_t>(i));
    }

    void DropLate() {
        const Clock::time_point now = Clock::now();
        for (std::size_t i = peers.size(); i-- > 0;)
            if (peers[i].deadline <= now) Drop(i);
    }
};

InstanceListener::InstanceListener(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

InstanceListener::~InstanceListener() = default;

namespace {

// Sockets in the private folder that nobody listens on any more, left by
// copies that died without cleaning up (killed, or the system went down).
// A copy listens within moments of binding its socket, so one that has
// refused for longer than kStartingTime is not a copy that is starting.
void RemoveDeadSockets(const std::string& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() <= 5 || name.compare(name.size() - 5, 5, ".sock") != 0) continue;
        const std::string path = folder + "/" + name;
        struct stat info{};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode) ||
            info.st_mtime > std::time(nullptr) - kStartingTime)
            continue;
        sockaddr_un address;
        Fd probe(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (!probe.valid() || !FillAddress(path, address)) continue;
        if (::connect(probe.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
            errno == ECONNREFUSED)
            ::unlink(path.c_str());
    }
    ::closedir(dir);
}

}  // namespace

std::unique_ptr<InstanceListener> InstanceListener::Start(const InstanceAddress& address, FileHandler handler) {
    sockaddr_un socketAddress;
    if (!FillAddress(address.socket, socketAddress) || !EnsurePrivateFolder(address.folder)) return nullptr;
    RemoveDeadSockets(address.folder);
    auto impl = std::make_unique<Impl>();
    impl->listening.reset(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!impl->listening.valid()) return nullptr;
    const auto* bound = reinterpret_cast<const sockaddr*>(&socketAddress);
    if (::bind(impl->listening.get(), bound, sizeof socketAddress) != 0) {
        if (errno != EADDRINUSE) return nullptr;
        // A socket is there: a running copy answers on it; one left behind
        // by a copy that died refuses, and is replaced.
        if (Fd alive(ConnectTo(address.socket)); alive.valid()) return nullptr;
        ::unlink(address.socket.c_str());
        if (::bind(impl->listening.get(), bound, sizeof socketAddress) != 0) return nullptr;
    }
    struct stat info{};
    if (::lstat(address.socket.c_str(), &info) != 0) return nullptr;
    impl->socketPath = address.socket;
    impl->socketInode = info.st_ino;
    if (::listen(impl->listening.get(), 8) != 0) return nullptr;
    int stop[2];
    if (::pipe2(stop, O_CLOEXEC) != 0) return nullptr;
    impl->stopRead = stop[0];
    impl->stopWrite = stop[1];
    impl->handler = std::move(handler);
    Impl* serving = impl.get();
    impl->thread = std::thread([serving] { serving->Serve(); });
    return std::unique_ptr<InstanceListener>(new InstanceListener(std::move(impl)));
}
