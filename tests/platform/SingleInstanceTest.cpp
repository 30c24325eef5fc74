/*
 * Checks that a second start of the program hands its file to the copy already running, through a
 * Unix socket in a folder private to the user. InstanceAddressFor works out the folder and socket
 * path, InstanceListener::Start takes the socket and passes arriving paths to a handler, and
 * HandOverFile is the sending side. The fixture gives each test its own runtime folder, and
 * Received gathers what the handler was given. Several tests go around HandOverFile and use the
 * socket directly, to send bad or slow messages or to leave a dead socket behind.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SingleInstance.h"

namespace fs = std::filesystem;

namespace {

// Files the listener was handed, as its handler saw them.
class Received {
public:
    // The handler keeps a pointer to this object, so a Received must outlive its listener; the
    // tests declare it first for that reason. The lock allows the handler to run on another thread
    // than the test's.
    InstanceListener::FileHandler Handler() {
        return [this](const std::string& path) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_paths.push_back(path);
            m_changed.notify_all();
        };
    }
    // Returns a copy made under the lock, so the test can compare it while the handler may still
    // be adding.
    std::vector<std::string> Paths() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_paths;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_paths;
};

class SingleInstanceInTempRuntime : public ::testing::Test {
protected:
    void SetUp() override {
        // Process number and test name together keep tests that run at the same time out of each
        // other's folders.
        m_runtime = fs::temp_directory_path() / ("lumo-run-" + std::to_string(::getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_runtime);
        fs::create_directories(m_runtime);
        fs::permissions(m_runtime, fs::perms::owner_all);
        m_address = *InstanceAddressFor(m_runtime.c_str(), ::getuid(), "/opt/copy-a/");
    }
    void TearDown() override { fs::remove_all(m_runtime); }

    fs::path m_runtime;
    InstanceAddress m_address;
};

// Connects as a client that speaks out of turn, and tells whether an
// answer came back.
bool SendRaw(const std::string& socketPath, const std::string& bytes) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Zeroed first, because the copy below writes no terminator: the zero after the path comes
    // from here.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.copy(address.sun_path, socketPath.size());
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        // A failed connect looks the same to the caller as a message without an answer, so a test
        // that expects false must show by other means that the listener was within reach.
        return false;
    }
    ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    ::shutdown(fd, SHUT_WR);
    char answer[8];
    // Waits until the listener answers or closes the connection. The end of sending before it
    // marks the message as complete; a close gives 0 and an error -1, and both count as no answer.
    const ssize_t n = ::recv(fd, answer, sizeof answer, 0);
    ::close(fd);
    return n > 0;
}

}  // namespace

TEST(InstanceAddress, OneSocketPerProgramFolderInTheUsersRuntimeFolder) {
    // Two program folders of one user must get different sockets, while the same folder must give
    // the same path again, or a second start would not find the first.
    const auto a = InstanceAddressFor("/run/user/1000", 1000, "/home/u/.local/share/lumostudio/");
    const auto b = InstanceAddressFor("/run/user/1000", 1000, "/home/u/build/app/");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->folder, "/run/user/1000/lumostudio");
    EXPECT_EQ(a->socket.rfind(a->folder + "/", 0), 0u);
    EXPECT_EQ(a->socket.substr(a->socket.size() - 5), ".sock");
    EXPECT_NE(a->socket, b->socket);
    EXPECT_EQ(a->socket, InstanceAddressFor("/run/user/1000", 1000, "/home/u/.local/share/lumostudio/")->socket);
}

TEST(InstanceAddress, WithoutAnAbsoluteRuntimeFolderAFolderOfTheUserInTmp) {
    // A missing, an empty and a relative runtime folder are treated alike. The user's number in
    // the fallback name keeps users apart in the shared /tmp.
    for (const char* runtime : {static_cast<const char*>(nullptr), "", "run/user"}) {
        const auto address = InstanceAddressFor(runtime, 1234, "/opt/lumostudio/");
        ASSERT_TRUE(address);
        EXPECT_EQ(address->folder, "/tmp/lumostudio-1234");
    }
}

TEST(InstanceAddress, NoAddressWhenTheSocketNameWouldNotFit) {
    // On Linux a socket path has room for 108 bytes with its terminator. These 101 and
    // "/lumostudio/" make 113 before the socket's own name is added.
    const std::string deep = "/" + std::string(100, 'r');
    EXPECT_FALSE(InstanceAddressFor(deep.c_str(), 0, "/opt/lumostudio/"));
}

TEST_F(SingleInstanceInTempRuntime, PrivateFolderIsMadeForTheUserAlone) {
    ASSERT_TRUE(EnsurePrivateFolder(m_address.folder));
    // lstat does not follow links, so the result describes the name itself and a link could not
    // pass for the folder.
    struct stat info{};
    ASSERT_EQ(::lstat(m_address.folder.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(SingleInstanceInTempRuntime, FolderOthersMayEnterOrALinkIsRefused) {
    fs::create_directory(m_address.folder);
    // Mode 0711 lets others pass through the folder without listing it, and that alone is enough
    // for a refusal, by the listener and the sender as well.
    fs::permissions(m_address.folder, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    EXPECT_FALSE(EnsurePrivateFolder(m_address.folder));
    EXPECT_FALSE(InstanceListener::Start(m_address, [](const std::string&) {}));
    EXPECT_FALSE(HandOverFile(m_address, "/home/a/game.lmst"));

    fs::remove(m_address.folder);
    // The link leads to a folder that is itself open to its owner only, so the refusal can be due
    // to nothing but the link.
    const fs::path elsewhere = m_runtime / "elsewhere";
    fs::create_directory(elsewhere);
    fs::permissions(elsewhere, fs::perms::owner_all);
    fs::create_directory_symlink(elsewhere, m_address.folder);
    EXPECT_FALSE(EnsurePrivateFolder(m_address.folder));
}

TEST_F(SingleInstanceInTempRuntime, SecondStartHandsItsFileToTheRunningCopy) {
    Received received;
    auto listener = InstanceListener::Start(m_address, received.Handler());
    ASSERT_TRUE(listener);
    EXPECT_TRUE(HandOverFile(m_address, "/home/a/ゲーム 1.lmst"));
    EXPECT_TRUE(HandOverFile(m_address, "/home/a/second.lmst"));
    // Read at once, with no waiting: a hand-over may report success only after the handler has had
    // the path. The first name also shows that a space and non-ASCII letters arrive unchanged.
    EXPECT_EQ(received.Paths(), (std::vector<std::string>{"/home/a/ゲーム 1.lmst", "/home/a/second.lmst"}));
}

TEST_F(SingleInstanceInTempRuntime, OnlyOneCopyListensAtAnAddress) {
    Received first;
    auto listener = InstanceListener::Start(m_address, first.Handler());
    ASSERT_TRUE(listener);
    EXPECT_FALSE(InstanceListener::Start(m_address, [](const std::string&) {}));
    // A copy in another folder has its own address.
    const auto other = *InstanceAddressFor(m_runtime.c_str(), ::getuid(), "/opt/copy-b/");
    // This listener is a temporary and ends with the statement.
    EXPECT_TRUE(InstanceListener::Start(other, [](const std::string&) {}));
}

TEST_F(SingleInstanceInTempRuntime, WithoutARunningCopyNothingIsHandedOver) {
    EXPECT_FALSE(HandOverFile(m_address, "/home/a/game.lmst"));
    {
        // The block ends the listener's life; its destructor has to remove the socket file before
        // the check that follows.
        auto listener = InstanceListener::Start(m_address, [](const std::string&) {});
        ASSERT_TRUE(listener);
    }
    EXPECT_FALSE(fs::exists(m_address.socket));
    EXPECT_FALSE(HandOverFile(m_address, "/home/a/game.lmst"));
}

TEST_F(SingleInstanceInTempRuntime, SocketLeftByACopyThatDiedIsTakenOver) {
    ASSERT_TRUE(EnsurePrivateFolder(m_address.folder));
    // A child listens and dies without cleaning up.
    const pid_t child = ::fork();
    // The child leaves by _exit, so neither the test's destructors nor its clean-up run in it. Its
    // socket closes with it, but the file bound in the folder stays, with nobody listening behind
    // it.
    if (child == 0) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        m_address.socket.copy(address.sun_path, m_address.socket.size());
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 1);
        ::_exit(0);
    }
    // Waiting here makes sure that the child has both bound the socket and died before the new
    // listener starts.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(fs::exists(m_address.socket));

    Received received;
    auto listener = InstanceListener::Start(m_address, received.Handler());
    ASSERT_TRUE(listener);
    EXPECT_TRUE(HandOverFile(m_address, "/home/a/game.lmst"));
    EXPECT_EQ(received.Paths(), std::vector<std::string>{"/home/a/game.lmst"});
}

TEST_F(SingleInstanceInTempRuntime, MessagesThatAreNoFullPathAreNotTaken) {
    Received received;
    auto listener = InstanceListener::Start(m_address, received.Handler());
    ASSERT_TRUE(listener);
    // Empty, relative, with a zero byte inside, and one byte longer than kMaxPath. The explicit
    // length 16 keeps the part after the zero, where a plain literal would stop.
    const std::string refused[] = {
        "",
        "relative/game.lmst",
        std::string("/home/a/x\0y.lmst", 16),
        "/" + std::string(InstanceListener::kMaxPath, 'a'),
    };
    for (const std::string& message : refused) EXPECT_FALSE(SendRaw(m_address.socket, message));
    EXPECT_FALSE(HandOverFile(m_address, "relative.lmst"));
    EXPECT_TRUE(received.Paths().empty());
    // The listener still serves after all that.
    EXPECT_TRUE(HandOverFile(m_address, "/home/a/ok.lmst"));
    EXPECT_EQ(received.Paths(), std::vector<std::string>{"/home/a/ok.lmst"});
}

TEST_F(SingleInstanceInTempRuntime, ClientThatNeverFinishesDoesNotBlockTheNext) {
    Received received;
    auto listener = InstanceListener::Start(m_address, received.Handler());
    ASSERT_TRUE(listener);
    // This client stays connected and never ends its message, so "/half" must not be taken for a
    // whole path even though it begins like one.
    const int silent = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    m_address.socket.copy(address.sun_path, m_address.socket.size());
    ASSERT_EQ(::connect(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::send(silent, "/half", 5, MSG_NOSIGNAL);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(HandOverFile(m_address, "/home/a/next.lmst"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    ::close(silent);
    EXPECT_EQ(received.Paths(), std::vector<std::string>{"/home/a/next.lmst"});
}

TEST_F(SingleInstanceInTempRuntime, AnotherUserIsNotListenedTo) {
    // Only root can switch the child to another user.
    if (::getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    Received received;
    auto listener = InstanceListener::Start(m_address, received.Handler());
    ASSERT_TRUE(listener);
    // Open the way on purpose, so that only the listener's own check stands
    // between the other user and the program.
    fs::permissions(m_runtime, fs::perms::all);
    fs::permissions(m_address.folder, fs::perms::all);
    fs::permissions(m_address.socket, fs::perms::all);
    const pid_t child = ::fork();
    // Exit code 2 means that the switch of user failed and 1 that an answer came, so 0 shows that
    // the child really was the other user and got nothing.
    if (child == 0) {
        if (::setuid(65534) != 0) ::_exit(2);
        ::_exit(SendRaw(m_address.socket, "/tmp/planted.lmst") ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user got an answer";
    EXPECT_TRUE(received.Paths().empty());
}

namespace {

// A start that sends its bytes one at a time with pauses between; tells
// how long the listener put up with it.
std::chrono::milliseconds Dribble(const std::string& socketPath, std::chrono::milliseconds pause, int bytes) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.copy(address.sun_path, socketPath.size());
    // The time runs until a send fails, which is how a closed connection shows here. It is
    // therefore noticed only at the next byte: with pauses of 1.5 s, a cut-off at 2 s shows at 3
    // s. A connect that fails gives a time near zero.
    const auto start = std::chrono::steady_clock::now();
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        for (int i = 0; i < bytes && ::send(fd, "/", 1, MSG_NOSIGNAL) == 1; ++i) std::this_thread::sleep_for(pause);
    ::close(fd);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

// A socket bound at the path by a process that is gone, made to look as old
// as a socket left over from an earlier session.
void LeaveDeadSocket(const std::string& path) {
    // The folder must exist already, since bind does not create it.
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        path.copy(address.sun_path, path.size());
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 1);
        ::_exit(0);
    }
    ::waitpid(child, nullptr, 0);
    // Sets both the access and the modification time one hour back.
    const timespec old[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), old, AT_SYMLINK_NOFOLLOW);
}

}  // namespace

TEST_F(SingleInstanceInTempRuntime, SlowStartsDoNotHoldUpARealHandOver) {
    Received received;
    auto listener = InstanceListener::Start(m_address, received.Handler());
    ASSERT_TRUE(listener);
    // Three starts that each send a byte every 1.5 s, well within any
    // per-read timeout, for ten bytes.
    std::vector<std::thread> slow;
    // Sized before the threads start, so that the vector never moves while they write. Each thread
    // has its own element, and the test reads them only after joining.
    std::vector<std::chrono::milliseconds> heldFor(3);
    for (int i = 0; i < 3; ++i)
        slow.emplace_back([&, i] { heldFor[i] = Dribble(m_address.socket, std::chrono::milliseconds(1500), 10); });
    // The real hand-over comes once the slow starts are well under way;
    // nothing of theirs shows from outside the listener but time.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // One second is less than a single pause of the slow starts, so a listener that served its
    // clients strictly in turn would miss it.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(HandOverFile(m_address, "/home/a/real.lmst"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1)) << "the hand-over waited for the slow starts";
    EXPECT_EQ(received.Paths(), std::vector<std::string>{"/home/a/real.lmst"});
    for (std::thread& t : slow) t.join();
    // Each slow start was cut off once its own time was up, long before its
    // ten bytes were through.
    for (const auto held : heldFor) {
        // Uncut, ten bytes would take 15 s. The lower bound also catches a slow start that never
        // got connected.
        EXPECT_GE(held, std::chrono::milliseconds(1900));
        EXPECT_LT(held, std::chrono::milliseconds(6000));
    }
    // Checked again after the slow starts are over: none of their unfinished messages was passed
    // on as a path.
    EXPECT_EQ(received.Paths().size(), 1u);
}

TEST_F(SingleInstanceInTempRuntime, SocketsOfCopiesThatDiedAreRemovedAndLiveOnesKept) {
    const InstanceAddress other = *InstanceAddressFor(m_runtime.c_str(), ::getuid(), "/opt/copy-b/");
    Received received, otherReceived;
    // The order matters: this start makes the private folder that the dead socket needs, and
    // coming first it cannot clear that socket away before the listener under test does.
    auto otherListener = InstanceListener::Start(other, otherReceived.Handler());
    ASSERT_TRUE(otherListener);
    const InstanceAddress dead = *InstanceAddressFor(m_runtime.c_str(), ::getuid(), "/opt/copy-dead/");
    LeaveDeadSocket(dead.socket);
    ASSERT_TRUE(fs::exists(dead.socket));

    auto listener = InstanceListener::Start(m_address, received.Handler());
    ASSERT_TRUE(listener);
    EXPECT_FALSE(fs::exists(dead.socket));
    // A real hand-over proves more than the file's presence: the other copy can still be reached
    // through its socket.
    EXPECT_TRUE(HandOverFile(other, "/home/a/b.lmst")) << "the other copy's live socket was taken away";
    // A copy that ends takes its socket with it.
    listener.reset();
    otherListener.reset();
    EXPECT_FALSE(fs::exists(m_address.socket));
    EXPECT_FALSE(fs::exists(other.socket));
}
