/*
 * Reads, replaces, lists and removes files for the runtime, and packs text behind a two-byte
 * length. Text goes out through encodeText and then writeBytes, and comes back through readBytes
 * and then decodeText. A write passes through a temporary file, a sync, a close, a rename and a
 * folder sync, and that order is what keeps the old content intact until the new is complete. The
 * other functions take their path as given and do not call resolveUnder, so a caller with a
 * relative path from outside must resolve it first. The one state kept between calls is the
 * counter that numbers temporary files.
 */
#include "runtime/io/Files.h"

#include "runtime/text/Utf8.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace rt {

namespace {

std::string describe(const std::string& what, const fs::path& path, int error) {
    return what + " " + path.string() + ": " + std::strerror(error);
}

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    // Takes ownership of the descriptor. A negative one from a failed open is accepted, and the
    // destructor leaves it alone.
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }
    // Closes now, reporting the error that close() gives (a delayed write error shows up there).
    int closeNow() {
        int result = ::close(m_fd);
        // Forgotten even when close() failed: the number may soon belong to another file, which
        // the destructor would then close.
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

// write() may take fewer bytes than offered: if it takes 4 of 10, the next round offers the 6 from
// offset 4. On false, errno still holds the cause for the caller.
bool writeAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += size_t(n);
    }
    return true;
}

// A name for the temporary file beside the target, unique within the process and across processes.
fs::path temporaryBeside(const fs::path& target) {
    // With process id 812, the first write to "save.dat" uses ".save.dat.tmp-812-0" and the next
    // write takes number 1.
    static std::atomic<unsigned> counter{0};
    std::string name =
        "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // The same folder keeps the rename within one file system; rename() cannot move a file across
    // two.
    return target.parent_path() / name;
}

// Makes the rename durable: the folder entry itself must reach the disk.
void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // By now the rename has happened, so a folder that cannot be opened does not turn the write
    // into a failure.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

std::optional<fs::path> Files::resolveUnder(const fs::path& root, std::string_view relative) {
    if (relative.empty() || relative.find('\0') != std::string_view::npos ||
        relative.find('\\') != std::string_view::npos)
        return std::nullopt;
    fs::path path{std::string(relative)};
    // Joining an absolute path with operator/ would discard the root altogether.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) return std::nullopt;
    // Compares whole components: "a/../b" is refused, while "a..b" is an ordinary name and passes.
    for (const auto& part : path)
        if (part == "..") return std::nullopt;
    // Works on the text alone, so nothing need exist yet: "maps/./a.png" under "/data" gives
    // "/data/maps/a.png".
    return (root / path).lexically_normal();
}

IoResult<std::vector<uint8_t>> Files::readBytes(const fs::path& path, std::size_t maxBytes) {
    // Non-blocking open so that a FIFO planted at the path cannot stall the game; it is refused below.
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) return IoResult<std::vector<uint8_t>>::failure(describe("cannot open", path, errno));
    struct stat info {};
    // Asks about the open descriptor rather than the path, so the checks below concern the very
    // file that is read.
    if (::fstat(fd.get(), &info) != 0)
        return IoResult<std::vector<uint8_t>>::failure(describe("cannot read", path, errno));
    if (!S_ISREG(info.st_mode)) return IoResult<std::vector<uint8_t>>::failure("not a file: " + path.string());
    if (uint64_t(info.st_size) > maxBytes)
        return IoResult<std::vector<uint8_t>>::failure("file too large: " + path.string());
    // One byte more than the size, so that a file growing while it is read is noticed; it is read on to its end
    // or past the bound, whichever comes first.
    std::vector<uint8_t> bytes(size_t(info.st_size) + 1);
    size_t done = 0;
    for (;;) {
        // A full buffer must grow before the next read, because a read of zero bytes would look
        // like the end of the file. The size is capped at maxBytes + 1, so a buffer filled to that
        // cap proves the file is over the bound. A steady 10-byte file never gets here: it has 11
        // bytes of room, reads 10, then reads 0.
        if (done == bytes.size()) {
            if (done > maxBytes) return IoResult<std::vector<uint8_t>>::failure("file too large: " + path.string());
            bytes.resize(std::min(done * 2 + 4096, maxBytes + 1));
        }
        ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return IoResult<std::vector<uint8_t>>::failure(describe("cannot read", path, errno));
        }
        if (n == 0) break;
        done += size_t(n);
    }
    bytes.resize(done);
    return IoResult<std::vector<uint8_t>>::success(std::move(bytes));
}

IoResult<void> Files::writeBytes(const fs::path& path, std::span<const uint8_t> bytes) {
    // A path such as "saves/" has no file name to put a temporary beside or to rename onto.
    if (path.filename().empty()) return IoResult<void>::failure("not a file path: " + path.string());
    fs::path temporary = temporaryBeside(path);
    // O_EXCL makes the open fail on a name already in use instead of writing into that file. The
    // target ends up with this new file's mode, not the mode of the one it replaces.
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.get() < 0) return IoResult<void>::failure(describe("cannot write", path, errno));
    // The error comes in as an argument, so errno is read before unlink() can overwrite it.
    auto fail = [&](int error) {
        ::unlink(temporary.c_str());
        return IoResult<void>::failure(describe("cannot write", path, error));
    };
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete content.
    if (!writeAll(fd.get(), bytes) || ::fsync(fd.get()) != 0) return fail(errno);
    if (fd.closeNow() != 0) return fail(errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(errno);
    syncFolder(path.parent_path());
    return IoResult<void>::success();
}

IoResult<std::vector<uint8_t>> Files::encodeText(std::string_view text) {
    // Without this bound the prefix would wrap: for 65536 bytes the high byte is 256, which is cut
    // to 0, and the count would read as 0.
    if (text.size() > kMaxTextBytes)
        return IoResult<std::vector<uint8_t>>::failure("text of " + std::to_string(text.size()) +
                                                       " bytes is longer than a length prefix can count (65535)");
    // decodeText refuses what is not UTF-8, so such a text is refused here too rather than written unreadable.
    if (utf8::sanitize(text) != text) return IoResult<std::vector<uint8_t>>::failure("text is not UTF-8");
    std::vector<uint8_t> bytes;
    bytes.reserve(text.size() + 2);
    // High byte first: 300 bytes give 1 and 44, which decodeText turns back into 1 * 256 + 44.
    bytes.push_back(uint8_t(text.size() >> 8));
    bytes.push_back(uint8_t(text.size() & 0xFF));
    bytes.insert(bytes.end(), text.begin(), text.end());
    return IoResult<std::vector<uint8_t>>::success(std::move(bytes));
}

IoResult<std::string> Files::decodeText(std::span<const uint8_t> bytes) {
    if (bytes.size() < 2) return IoResult<std::string>::failure("text is missing its length");
    size_t count = (size_t(bytes[0]) << 8) | bytes[1];
    // The subtraction cannot wrap, since at least 2 bytes are there. Five bytes with a count of 4
    // fail here as 3 of 4; a count of 0 gives an empty text.
    if (bytes.size() - 2 < count)
        return IoResult<std::string>::failure("text ends after " + std::to_string(bytes.size() - 2) + " of " +
                                              std::to_string(count) + " bytes");
    std::string text(reinterpret_cast<const char*>(bytes.data() + 2), count);
    if (utf8::sanitize(text) != text) return IoResult<std::string>::failure("text is not UTF-8");
    return IoResult<std::string>::success(std::move(text));
}

IoResult<std::string> Files::readText(const fs::path& path) {
    // The prefix counts at most 65535 bytes; anything after the text is not read.
    auto bytes = readBytes(path, kMaxReadBytes);
    if (!bytes) return IoResult<std::string>::failure(bytes.error());
    auto text = decodeText(bytes.value());
    // Adds the path because decodeText sees bytes alone; errors from readBytes already name it.
    if (!text) return IoResult<std::string>::failure(path.string() + ": " + text.error());
    return text;
}

IoResult<void> Files::writeText(const fs::path& path, std::string_view text) {
    // Encoding comes first, so a refused text leaves the disk untouched.
    auto bytes = encodeText(text);
    if (!bytes) return IoResult<void>::failure(bytes.error());
    return writeBytes(path, bytes.value());
}

bool Files::exists(const fs::path& path) {
    std::error_code error;
    // Looks at a link itself rather than its target, so a dangling link counts as existing.
    return fs::exists(fs::symlink_status(path, error));
}

IoResult<void> Files::remove(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
    if (error) return IoResult<void>::failure("cannot remove " + path.string() + ": " + error.message());
    return IoResult<void>::success();
}

IoResult<void> Files::createDirectories(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) return IoResult<void>::failure("cannot make folder " + path.string() + ": " + error.message());
    return IoResult<void>::success();
}

IoResult<std::vector<std::string>> Files::list(const fs::path& dir) {
    std::error_code error;
    std::vector<std::string> names;
    // The error is tested before the iterator is used, and increment(error) reports a failure
    // where ++ would throw. A failure midway discards the names gathered so far.
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error))
        names.push_back(it->path().filename().string());
    if (error)
        return IoResult<std::vector<std::string>>::failure("cannot list " + dir.string() + ": " + error.message());
    // Directory iteration has no specified order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return IoResult<std::vector<std::string>>::success(std::move(names));
}

} // namespace rt
