/*
 * Turns a script into a finished PNG in one blocking call: it compiles the script, runs the result
 * as a child process and gathers the screenshots. RenderPicture takes the steps in order and stops
 * at the first failure with a message. Game data, object file and shots meet in the PrivateFolder,
 * which must last until every shot is read. The shots are decoded and shrunk in parallel, then
 * joined by EncodeFramesPng.
 */
#include "PictureRender.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <optional>
#include <system_error>

#include "Compiler.h"
#include "PictureFrames.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// The files the guided game loads; the figures' model and motion files are
// not read by our run-time, so a missing one is no error.
const char* const kGameDataFiles[] = {"Ground.mqo", "Bgm.mp3", "Catch.wav"};

// Removes the folder whatever way the render ends.
class PrivateFolder {
public:
    explicit PrivateFolder(const std::string& root) {
        // mkdtemp overwrites the six X's in place, so it needs a string it may change. On failure
        // m_path stays empty, which RenderPicture checks.
        std::string pattern = (fs::path(root) / "lumo-picture-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~PrivateFolder() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ignored;
        if (!m_path.empty())
            fs::remove_all(m_path, ignored);
    }
    // A copy's destructor would remove the folder while the other object still uses it.
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

// A file that cannot be opened reads as empty, which DecodeRgbPng refuses as shorter than the
// signature.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool WriteAll(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // Flushed here so that a write that fails late still shows in the answer; the destructor would
    // not report it.
    return static_cast<bool>(out.flush());
}

std::string JoinedCrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text.append(line).append("\r\n");
    return text;
}

// The run-time started in the folder; nothing of its output is kept, the
// shots are. Answers the process, or nothing when it could not start.
std::optional<pid_t> StartRun(const RenderTools& tools, const fs::path& folder, const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {tools.runtimeProgram, "obj"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into `words`, so they are taken only once it is complete: a later
    // insertion could move the strings. The null pointer marks the end of the list.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // Only the child changes folder, so "obj" and the bare shot names resolve there, while this
    // process, whose working folder all its threads share, stays where it is.
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = -1;
    // posix_spawn returns the error number itself, 0 for success.
    const int failed = posix_spawn(&pid, tools.runtimeProgram.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        return std::nullopt;
    return pid;
}

bool EndedWell(pid_t pid) {
    int status = 0;
    // A signal can interrupt the wait, which is then taken up again. A child ended by a signal
    // counts as failed, like one with a non-zero exit code.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

RenderResult RenderPicture(const std::vector<std::string>& scriptLines, const PicturePlan& plan, const RenderTools& tools) {
    RenderResult result;
    const PrivateFolder folder(tools.tempRoot);
    if (folder.Path().empty())
        return {std::string(), "no private folder could be made in " + tools.tempRoot};
    for (const char* name : kGameDataFiles) {
        std::error_code ignored;
        // A file that cannot be copied is left out and the render goes on.
        fs::copy_file(fs::path(tools.gameDataFolder) / name, folder.Path() / name, ignored);
    }

    // The guide's script includes nothing of its own.
    const CompileOutput compiled =
        CompileSource(JoinedCrLf(scriptLines), "Default.hsp", [](const std::string&) { return std::nullopt; });
    // Any reported problem stops the render; the message names only the first.
    if (!compiled.problems.empty())
        return {std::string(), "the script does not compile: line " + std::to_string(compiled.problems.front().line + 1)};
    if (!WriteAll(folder.Path() / "obj", compiled.object))
        return {std::string(), "the object file could not be written"};

    std::vector<std::string> shotFiles;
    // Named by index, since RunArguments pairs shotFiles[n] with the n-th shot.
    for (std::size_t shot = 0; shot < plan.shotFrames.size(); ++shot)
        shotFiles.push_back("shot" + std::to_string(shot) + ".png");
    const std::optional<pid_t> run = StartRun(tools, folder.Path(), RunArguments(plan, shotFiles));
    if (!run)
        return {std::string(), "the run-time program could not be started: " + tools.runtimeProgram};
    if (!EndedWell(*run))
        return {std::string(), "the run-time program did not end well"};

    // Each shot read back on a thread of its own: one after another, a
    // loop's dozen take a good part as long as its run.
    std::vector<std::future<std::optional<RgbFrame>>> shrunk;
    // The threads use `plan` by reference and read from the folder. Futures from std::async wait
    // for their threads when destroyed, and `shrunk` is destroyed before `folder`, so neither is
    // gone too early.
    for (const std::string& shotFile : shotFiles)
        shrunk.push_back(std::async(std::launch::async, [&plan, file = folder.Path() / shotFile]() -> std::optional<RgbFrame> {
            const std::optional<RgbFrame> frame = DecodeRgbPng(ReadAll(file));
            if (!frame)
                return std::nullopt;
            return Shrunk(*frame, plan.width, plan.height);
        }));
    std::vector<RgbFrame> frames;
    // Taken in the order they were started, so the frames keep their playing order whichever
    // thread ends first.
    for (std::future<std::optional<RgbFrame>>& shot : shrunk)
        if (std::optional<RgbFrame> frame = shot.get())
            frames.push_back(std::move(*frame));
    // One unreadable shot fails the whole render, so a loop never comes out with a gap.
    if (frames.size() != shotFiles.size())
        return {std::string(), "the run-time program wrote no readable screenshot"};
    result.png = EncodeFramesPng(frames, plan.shotMilliseconds);
    return result;
}
