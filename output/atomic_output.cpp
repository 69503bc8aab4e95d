// Whole-or-nothing output files: a temporary beside the target, flushed and renamed over it.
#include "output/atomic_output.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

const char* const temporaryMarker = ".partial-";

namespace {

// Six characters drawn from 62 letters and digits.
const size_t randomLength = 6;

std::string describe(const struct stat& info) {
    if (S_ISDIR(info.st_mode))
        return "a folder";
    if (S_ISLNK(info.st_mode))
        return "a symbolic link";
    if (S_ISFIFO(info.st_mode))
        return "a FIFO";
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return "a device";
    if (S_ISSOCK(info.st_mode))
        return "a socket";
    return "not a regular file";
}

// The folder part (with its slash, or empty for the working folder) and the name part.
void splitPath(const std::string& path, std::string& folder, std::string& name) {
    // For "out/a.stl" this gives "out/" and "a.stl"; for "a.stl" it gives "" and "a.stl"; for
    // "out/" the name is empty.
    const size_t slash = path.rfind('/');
    folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    name = slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string randomSuffix(std::mt19937_64& generator) {
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string s;
    for (size_t i = 0; i < randomLength; ++i)
        s += letters[generator() % (sizeof letters - 1)];
    return s;
}

std::string failure(const std::string& path, const std::string& reason) {
    return "cannot write " + path + ": " + reason;
}

} // namespace

std::string temporaryNameFor(const std::string& name, size_t longest, const std::string& random) {
    const size_t extra = std::strlen(temporaryMarker) + random.size();
    // The name is shortened so that name, marker and suffix fit in longest: with longest 255,
    // extra is 9 + 6 = 15 and at most 240 characters are kept; when longest is no larger than
    // extra, nothing of the name is kept.
    const size_t kept = longest > extra ? std::min(name.size(), longest - extra) : 0;
    return name.substr(0, kept) + temporaryMarker + random;
}

std::string checkOutputTarget(const std::string& path) {
    struct stat info;
    // lstat examines a symbolic link itself, not its target; a path that cannot be examined, for
    // example one that does not exist yet, is accepted.
    if (lstat(path.c_str(), &info) != 0)
        return "";
    if (S_ISREG(info.st_mode))
        return "";
    return "will not replace " + path + ": it is " + describe(info) +
           ", and only a regular file is replaced";
}

std::string writeFileAtomically(const std::string& path, const OutputFiller& fill) {
    const std::string refused = checkOutputTarget(path);
    if (!refused.empty())
        return refused;
    std::string folder, name;
    splitPath(path, folder, name);
    // A path ending in a slash.
    if (name.empty())
        return failure(path, "it names a folder");

    // Opened once and used for every step, so the temporary's full path never has to be
    // spelled out: it is as long as the folder's name allows whenever the final one is.
    const int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return failure(path, std::strerror(errno));
    long nameMax = fpathconf(dir, _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = NAME_MAX;
    // The limit is never below the final name's own length.
    const size_t longest = std::max(size_t(nameMax), name.size());

    std::random_device seed;
    // Mixes two random_device draws with the process id.
    std::mt19937_64 generator((uint64_t(seed()) << 32) ^ seed() ^ uint64_t(getpid()));
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = temporaryNameFor(name, longest, randomSuffix(generator));
        // O_EXCL never opens a file already there; EEXIST draws a new suffix, and any other error
        // ends the attempts.
        fd = openat(dir, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        const std::string reason = std::strerror(errno);
        close(dir);
        return failure(path, reason);
    }
    std::FILE* file = fdopen(fd, "wb");
    if (!file) {
        const std::string reason = std::strerror(errno);
        close(fd);
        // The descriptor is closed and the empty temporary removed, leaving the target untouched.
        unlinkat(dir, temporary.c_str(), 0);
        close(dir);
        return failure(path, reason);
    }

    // A non-empty message from fill is the failure, and it takes precedence over a flush or close
    // error below.
    std::string problem = fill(file);
    // Cleared so that flushErrno comes only from fflush or fsync; with no errno set, EIO stands
    // in.
    errno = 0;
    const bool flushed = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
    const int flushErrno = errno;
    // Closed even after a failure, to release the stream.
    const bool closed = std::fclose(file) == 0;
    if (problem.empty() && !(flushed && closed))
        problem = std::strerror(flushErrno ? flushErrno : EIO);
    // Checked again just before the rename, which would replace whatever is there.
    if (problem.empty()) {
        const std::string refusedNow = checkOutputTarget(path);
        if (!refusedNow.empty()) {
            unlinkat(dir, temporary.c_str(), 0);
            close(dir);
            return refusedNow;
        }
        // Within one folder the rename replaces the target in one step, so a reader sees either
        // the old file or the new one.
        if (renameat(dir, temporary.c_str(), dir, name.c_str()) != 0)
            problem = std::strerror(errno);
    }
    // On any failure the temporary is removed and the target keeps its old contents.
    if (!problem.empty())
        unlinkat(dir, temporary.c_str(), 0);
    close(dir);
    return problem.empty() ? "" : failure(path, problem);
}

std::string makeOutputFolder(const std::string& path) {
    struct stat info;
    // stat follows links, so a link to a folder is accepted as the folder.
    if (stat(path.c_str(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return "";
        return "cannot use " + path + " as the output folder: it is " + describe(info);
    }
    // Creates only the last component; a missing parent makes mkdir fail with its error message.
    if (mkdir(path.c_str(), 0777) != 0)
        return "cannot create folder " + path + ": " + std::strerror(errno);
    return "";
}
