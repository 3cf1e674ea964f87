#pragma once
#include <set>
#include <string>
#include <vector>

namespace QEZ {

// The editor's open and save dialogs. The platform offers none, so this one is drawn with the
// GUI: it shows one folder under "./data" of the current folder at a time, its subfolders (to
// move into, or up with "..", never above "./data") and its files, filtered by "All" or "PNG".
// Like the platform's own dialogs it hands back either the whole path of one file, or the
// folder followed by the names of several; the paths start with "./data". A name typed into the
// save dialog may hold folders; it is taken from the shown folder (from the current folder when
// it starts with "data"), and a path that leads out of "./data" is refused.
class FileDialog {
public:
    enum Kind { Open, Save };

    FileDialog(Kind kind_, const char* title_, bool multiSelect_)
        : kind(kind_), title(title_), multiSelect(multiSelect_) {}

    // Opens the dialog at the next ShowFileDialog and reads the shown folder.
    void Start();
    // Rereads the shown folder: its subfolders' names and its files' paths, sorted.
    void ListFiles();
    // Moves into a subfolder of the shown one, or up for ".."; false when that would leave
    // "./data" or there is no such folder.
    bool Enter(const std::string& name);
    // The files that pass the chosen filter.
    std::vector<std::string> Shown() const;
    // The chosen entries in the platform's shape; empty when nothing is chosen, or, for a save,
    // when the typed path is refused (`refusal` says why when given).
    std::vector<std::string> Result(std::string* refusal = nullptr) const;

    Kind kind;
    std::string title;
    bool multiSelect;
    bool requested = false;
    int filterIndex = 0;  // 0 "All", 1 "PNG"
    std::string folder = "./data";
    std::vector<std::string> folders;
    std::vector<std::string> files;
    std::set<std::string> selected;
    char fileName[1000] = {};  // the save dialog's name field
    std::string refusal;        // why the last confirmation was refused
};

// Draws the dialog while it is open. True in the frame the user confirms, with the result in
// `chosen`; cancelling closes it and returns false, as does every other frame.
bool ShowFileDialog(FileDialog& dialog, std::vector<std::string>& chosen);

// The text from two characters before the first "data", those two replaced by "./"; empty when
// there is no "data".
std::string CutToDataFolder(const std::string& path);
// Whether the path names something inside "./data" of the current folder (links followed).
bool InsideDataFolder(const std::string& path);

}  // namespace QEZ
