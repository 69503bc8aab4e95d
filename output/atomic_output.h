// Output files that appear whole or not at all, and never in place of anything but a file.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

// Fills the open temporary file; returns an empty string on success, otherwise what went
// wrong (the caller's own words, added after "cannot write PATH: ").
using OutputFiller = std::function<std::string(std::FILE*)>;

// Refuses a path that already names something other than a regular file: a folder, a FIFO,
// a device, a socket or a symbolic link (even one to a regular file). Returns an empty string
// when the path may be written, otherwise a one-line message. Meant for checking every output
// before any work is done; writeFileAtomically checks again.
std::string checkOutputTarget(const std::string& path);

// Writes `path` through `fill` into a new temporary file in the same folder, flushes it to
// disk and renames it into place, so a reader sees the old file or the whole new one. The
// temporary name is no longer than the final name allows: within the folder's name limit
// whenever the final name is, and reached through the same folder. Refuses targets that
// checkOutputTarget refuses, leaving them untouched. Returns an empty string on success,
// otherwise a one-line message; on failure no temporary file is left.
std::string writeFileAtomically(const std::string& path, const OutputFiller& fill);

// Makes a folder for several outputs unless it already exists (a symbolic link to a folder
// counts as one). Returns an empty string on success, otherwise a one-line message.
std::string makeOutputFolder(const std::string& path);

// The temporary name writeFileAtomically uses beside `name` (a name within a folder, without
// slashes): the name cut short enough that the marker and six random characters fit within
// `longest` characters. Exposed for tests.
std::string temporaryNameFor(const std::string& name, size_t longest, const std::string& random);

// The marker in every temporary name.
extern const char* const temporaryMarker;
