#pragma once
#include <cstdint>
#include <string>

// A path split into directory, base name and extension. The stored full path uses backslashes,
// the form the data files are written in; OpenPath gives the form the file system takes.
class FilePath {
public:
    FilePath() = default;
    explicit FilePath(const char* path);
    explicit FilePath(const std::string& path) : FilePath(path.c_str()) {}

    void Set(const char* path);
    // Last write time of the file as a Windows file time (100 ns units since 1601); 0 when the
    // path is empty or the file cannot be opened.
    uint64_t LastAccessTime() const;

    // Base name plus extension: the name a resource is registered under.
    std::string FileName() const { return baseName + extension; }
    std::string OpenPath() const;

    std::string directory;   // up to and including the last backslash
    std::string extension;   // from the last dot after the directory, dot included
    std::string baseName;
    std::string fullPath;    // every "/" replaced by a backslash
};

// The one place where stored paths become file-system paths: backslashes turn into slashes.
std::string NativePath(const std::string& path);
bool FileExists(const std::string& path);
// True for a path that can reach outside the data folder: an absolute one, or one with a ".."
// part ("./data/../../outside.png"). Data paths are relative to the working folder and never
// need to climb.
bool ClimbsOut(const std::string& path);
