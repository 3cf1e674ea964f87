#pragma once
#include <set>
#include <string>
#include <vector>

namespace QEZ {

// The editor's open and save dialogs. The platform offers none, so this one is drawn with the
// GUI: it lists the files under "./data" of the current folder, filtered by "All" or "PNG".
// Like the platform's own dialogs it hands back either the whole path of one file, or the
// folder followed by the names of several; the paths start with "./data".
class FileDialog {
public:
    enum Kind { Open, Save };

    FileDialog(Kind kind_, const char* title_, bool multiSelect_)
        : kind(kind_), title(title_), multiSelect(multiSelect_) {}

    // Opens the dialog at the next ShowFileDialog and reads the file list.
    void Start();
    // Rereads the files under "./data", sorted, as paths relative to the current folder.
    void ListFiles();
    // The files that pass the chosen filter.
    std::vector<std::string> Shown() const;
    // The chosen entries in the platform's shape; empty when nothing is chosen (or, for a save,
    // when the folder of the typed name does not exist).
    std::vector<std::string> Result() const;

    Kind kind;
    std::string title;
    bool multiSelect;
    bool requested = false;
    int filterIndex = 0;  // 0 "All", 1 "PNG"
    std::vector<std::string> files;
    std::set<std::string> selected;
    char fileName[1000] = {};  // the save dialog's name field
};

// Draws the dialog while it is open. True in the frame the user confirms, with the result in
// `chosen`; cancelling closes it and returns false, as does every other frame.
bool ShowFileDialog(FileDialog& dialog, std::vector<std::string>& chosen);

// The text from two characters before the first "data", those two replaced by "./"; empty when
// there is no "data".
std::string CutToDataFolder(const std::string& path);

}  // namespace QEZ
