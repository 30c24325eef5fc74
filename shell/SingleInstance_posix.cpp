/*
 * Passes a file from a new start of the program to the copy already running, over a Unix socket.
 * InstanceAddressFor gives both sides the same address for the same user and program folder.
 * HandOverFile sends the path, closes its sending side and waits for the acknowledgement;
 * InstanceListener::Start binds the socket and serves it on a thread of its own, which calls the
 * handler before it acknowledges. A pipe tells that thread to stop.
 */
#include "SingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <thread>

namespace {

constexpr char kAcknowledgement[] = "OK";
// A start that neither writes nor closes holds the listener this long at
// most; a start waits for its answer longer than that, so that one such
// start ahead of it does not make it give up.
constexpr int kListenerTimeoutSeconds = 2;
constexpr int kHandOverTimeoutSeconds = 10;

// Gives 16 hex digits whatever the length of the text, so a long program folder does not use up
// the short room a socket address has.
std::string HexHash(const std::string& text) {
    // FNV-1a: short, stable across runs and builds, no need to be secret.
    std::uint64_t hash = 14695981039346656037ull;
    // Taken as unsigned, so that a byte above 127 is not sign-extended over the upper bits of the
    // hash.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

// Owns one descriptor and closes it when it goes; -1 stands for none. Copying is ruled out because
// two owners would close the same number twice.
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
    // A path as long as the array is refused too, as one byte must stay for the closing zero,
    // which the clearing above has put there.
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
    // The kernel supplies these credentials, so the other side cannot choose what user it claims
    // to be.
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

bool SendAll(int fd, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // One call may take just a part of the bytes, hence the loop. MSG_NOSIGNAL turns a peer
        // that has gone into an error here instead of a SIGPIPE that would end the program.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Everything the peer writes until it closes its side, or nothing when that
// is more than `limit` bytes, times out or fails.
std::optional<std::string> ReceiveAll(int fd, std::size_t limit) {
    std::string bytes;
    char buffer[1024];
    for (;;) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR) continue;
        // A receive timeout set by SetTimeouts arrives here as well, as an error from recv.
        if (n < 0) return std::nullopt;
        if (n == 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(n));
        // Checked after each piece, so the text outgrows the limit by one buffer at most; exactly
        // `limit` bytes are still accepted.
        if (bytes.size() > limit) return std::nullopt;
    }
}

bool IsFullPath(const std::string& path) {
    // A zero byte inside would cut the path short wherever it is used as a C string.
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

}  // namespace

std::optional<InstanceAddress> InstanceAddressFor(const char* runtimeDir, unsigned uid,
                                                  const std::string& programDir) {
    InstanceAddress address;
    // Without an absolute runtime folder the address moves to /tmp, which users share; the user id
    // in the name keeps their folders apart.
    if (runtimeDir && runtimeDir[0] == '/')
        address.folder = std::string(runtimeDir) + "/lumostudio";
    else
        address.folder = "/tmp/lumostudio-" + std::to_string(uid);
    address.socket = address.folder + "/" + HexHash(programDir) + ".sock";
    // Refused here by the same bound as in FillAddress, so an address that is returned fits a
    // socket.
    if (address.socket.size() >= sizeof(sockaddr_un{}.sun_path)) return std::nullopt;
    return address;
}

bool EnsurePrivateFolder(const std::string& folder) {
    // A folder that already exists is no failure yet; the checks below decide whether it will do.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info{};
    // lstat looks at the name itself, so a symbolic link is not followed and fails the directory
    // test. Mode 0700 passes; 0755 leaves 055 under the mask and is refused.
    if (::lstat(folder.c_str(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == getuid() && (info.st_mode & 077) == 0;
}

bool HandOverFile(const InstanceAddress& address, const std::string& fullPath) {
    if (!IsFullPath(fullPath) || fullPath.size() > InstanceListener::kMaxPath) return false;
    if (!EnsurePrivateFolder(address.folder)) return false;
    Fd fd(ConnectTo(address.socket));
    if (!fd.valid() || !PeerIsThisUser(fd.get())) return false;
    SetTimeouts(fd.get(), kHandOverTimeoutSeconds);
    if (!SendAll(fd.get(), fullPath)) return false;
    ::shutdown(fd.get(), SHUT_WR);
    // The listener reads until the end of the data, so without the shutdown above both sides would
    // wait until a timeout. The limit is 3, the two letters and the closing zero, so the answer
    // fits.
    const std::optional<std::string> answer = ReceiveAll(fd.get(), sizeof kAcknowledgement);
    return answer && *answer == kAcknowledgement;
}

// What the listener's thread works with. Start fills it step by step, and its destructor also
// cleans up after a Start that gave up halfway.
struct InstanceListener::Impl {
    Fd listening;
    int stopRead = -1;
    int stopWrite = -1;
    std::string socketPath;
    ino_t socketInode = 0;
    FileHandler handler;
    std::thread thread;

    ~Impl() {
        // The thread uses the pipe, the socket and the handler, so it is woken and joined before
        // any of them goes. A handler still at work is waited for. No thread runs yet when Start
        // failed early.
        if (thread.joinable()) {
            const char stop = 0;
            while (::write(stopWrite, &stop, 1) < 0 && errno == EINTR) {
            }
            thread.join();
        }
        if (stopRead >= 0) ::close(stopRead);
        if (stopWrite >= 0) ::close(stopWrite);
        // Only our own socket goes: a copy that took the address over after
        // a race keeps its socket.
        struct stat info{};
        if (!socketPath.empty() && ::lstat(socketPath.c_str(), &info) == 0 && info.st_ino == socketInode)
            ::unlink(socketPath.c_str());
    }

    void Serve() {
        pollfd watched[2] = {{listening.get(), POLLIN, 0}, {stopRead, POLLIN, 0}};
        for (;;) {
            if (::poll(watched, 2, -1) < 0) {
                if (errno == EINTR) continue;
                return;
            }
            // Looked at before the socket, so a stop goes ahead of connections still waiting.
            if (watched[1].revents) return;
            if (watched[0].revents & POLLIN) TakeOne();
        }
    }

    // Serves one connection to its end before the next. A peer that is refused or sends no full
    // path gets no answer, which HandOverFile reports as false.
    void TakeOne() {
        Fd peer(::accept4(listening.get(), nullptr, nullptr, SOCK_CLOEXEC));
        if (!peer.valid() || !PeerIsThisUser(peer.get())) return;
        SetTimeouts(peer.get(), kListenerTimeoutSeconds);
        const std::optional<std::string> path = ReceiveAll(peer.get(), kMaxPath);
        if (!path || !IsFullPath(*path)) return;
        // Runs on the listener's thread, and the sender waits until it returns, so its time counts
        // against kHandOverTimeoutSeconds.
        handler(*path);
        SendAll(peer.get(), kAcknowledgement);
    }
};

InstanceListener::InstanceListener(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

InstanceListener::~InstanceListener() = default;

std::unique_ptr<InstanceListener> InstanceListener::Start(const InstanceAddress& address, FileHandler handler) {
    sockaddr_un socketAddress;
    if (!FillAddress(address.socket, socketAddress) || !EnsurePrivateFolder(address.folder)) return nullptr;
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
    // Set once the bind has succeeded: from here on the destructor removes the socket if a later
    // step fails, and before that it leaves the path alone.
    impl->socketPath = address.socket;
    impl->socketInode = info.st_ino;
    if (::listen(impl->listening.get(), 8) != 0) return nullptr;
    int stop[2];
    if (::pipe2(stop, O_CLOEXEC) != 0) return nullptr;
    impl->stopRead = stop[0];
    impl->stopWrite = stop[1];
    impl->handler = std::move(handler);
    // The Impl stays at its place on the heap when the unique_ptr is moved, so this pointer holds
    // until the destructor has joined the thread. The handler and the pipe must be in place before
    // the thread starts.
    Impl* serving = impl.get();
    impl->thread = std::thread([serving] { serving->Serve(); });
    return std::unique_ptr<InstanceListener>(new InstanceListener(std::move(impl)));
}
