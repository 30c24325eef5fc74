#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

// One running copy of the program takes the files that later starts are
// given: a later start hands its file over through a local socket and ends.
// The socket lives in a folder that only the user may enter, one socket per
// program folder, so that two copies of the program in different folders
// stay apart.

struct InstanceAddress {
    std::string folder;  // created for the user alone
    std::string socket;  // inside the folder
};

// Where the copy of the program in `programDir` listens: in
// $XDG_RUNTIME_DIR/lumostudio, or /tmp/lumostudio-<uid> when the desktop
// gives no (absolute) runtime folder. Nothing when the socket's name would
// not fit a socket address.
std::optional<InstanceAddress> InstanceAddressFor(const char* runtimeDir, unsigned uid,
                                                  const std::string& programDir);

// Makes the folder when it is missing, and tells whether it is a real
// folder (no link) of this user that nobody else may enter. Anything else
// could let another user read or plant the socket.
bool EnsurePrivateFolder(const std::string& folder);

// Hands a file, named with its full path, to the copy that listens at the
// address. True once that copy confirms it has taken the file; false when
// none listens, the folder is not private, or the listener is not this user.
bool HandOverFile(const InstanceAddress& address, const std::string& fullPath);

// The listening side, on a thread of its own: each file handed over by this
// user goes to the handler, on that thread.
class InstanceListener {
public:
    using FileHandler = std::function<void(const std::string& fullPath)>;

    // Nothing when another copy already listens at the address, or when the
    // folder is not private or the socket cannot be made.
    static std::unique_ptr<InstanceListener> Start(const InstanceAddress& address, FileHandler handler);

    ~InstanceListener();
    InstanceListener(const InstanceListener&) = delete;
    InstanceListener& operator=(const InstanceListener&) = delete;

    // The longest file name accepted; longer messages are not a file.
    static constexpr std::size_t kMaxPath = 4096;

private:
    struct Impl;
    explicit InstanceListener(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};
