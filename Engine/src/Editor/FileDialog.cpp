/*
 * Collects the files under the data folder and draws the modal pop-up that picks from them. Start
 * rereads the list and raises a flag; the next ShowFileDialog turns that flag into an open pop-up,
 * draws the filtered list and keeps the selection and the typed name in the dialog object. On
 * accept, Result converts that state into paths, and an empty result leaves the pop-up open. The
 * folder and prefix handling relies on forward slashes and on listed paths starting with "./".
 */
#include "Editor/FileDialog.h"

#include <imgui.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "Resources/FilePath.h"

namespace QEZ {

namespace {

constexpr const char* kDataFolder = "./data";
const char* const kFilterNames[] = {"All", "PNG"};

// Ignores case, so "a.PNG" ends with ".png". The length test keeps the iterator inside the text,
// and the unsigned char casts keep std::tolower defined for bytes above 127.
bool EndsWithNoCase(const std::string& text, const char* ending) {
    const std::string tail(ending);
    if (text.size() < tail.size()) return false;
    return std::equal(tail.begin(), tail.end(), text.end() - static_cast<std::ptrdiff_t>(tail.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

// "./data/a.png" gives "./data", then ".", then an empty string, so repeated calls always come to
// an end.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The deepest folder that holds every path.
std::string CommonFolder(const std::set<std::string>& paths) {
    // The set must not be empty, since its first element is read; Result calls this with two or
    // more paths.
    std::string folder = FolderOf(*paths.begin());
    // Shortens the folder until the path lies in it: "./data/a/x.png" and "./data/b/y.png" start
    // at "./data/a" and end at "./data". The added "/" keeps "./data/ab" from counting as part of
    // "./data/a".
    for (const std::string& path : paths)
        while (!folder.empty() && path.compare(0, folder.size() + 1, folder + "/") != 0) folder = FolderOf(folder);
    return folder;
}

// Names typed without "./" or "/" are taken from the current folder.
std::string FromCurrentFolder(const std::string& typed) {
    // A bare "a.png" becomes "./a.png", which gives it the folder "." for the check in Result. An
    // empty name stays empty and is refused there.
    if (typed.empty() || typed[0] == '/' || typed.compare(0, 2, "./") == 0) return typed;
    return "./" + typed;
}

}  // namespace

std::string CutToDataFolder(const std::string& path) {
    // "C:/game/data/x.png" becomes "./data/x.png".
    const size_t at = path.find("data");
    if (at == std::string::npos) return std::string();
    return "./" + path.substr(at);
}

void FileDialog::Start() {
    requested = true;
    selected.clear();
    ListFiles();
}

void FileDialog::ListFiles() {
    files.clear();
    std::error_code error;
    namespace fs = std::filesystem;
    // The error code overload makes a missing data folder give an empty list instead of an
    // exception.
    fs::recursive_directory_iterator it(kDataFolder, fs::directory_options::skip_permission_denied, error);
    for (const fs::recursive_directory_iterator end; !error && it != end; it.increment(error)) {
        // A separate code, so that one entry whose kind can't be read is skipped without ending
        // the walk.
        std::error_code kindError;
        if (it->is_regular_file(kindError)) files.push_back(it->path().generic_string());
    }
    // Directory iteration has no specified order.
    std::sort(files.begin(), files.end());
}

std::vector<std::string> FileDialog::Shown() const {
    std::vector<std::string> shown;
    for (const std::string& file : files)
        if (filterIndex == 0 || EndsWithNoCase(file, ".png")) shown.push_back(file);
    return shown;
}

std::vector<std::string> FileDialog::Result() const {
    if (kind == Save) {
        const std::string path = FromCurrentFolder(NativePath(fileName));
        const std::string folder = FolderOf(path);
        std::error_code error;
        // A trailing slash names a folder, not a file. The file itself need not exist, only its
        // folder.
        if (path.empty() || path.back() == '/' || folder.empty() || !std::filesystem::is_directory(folder, error))
            return {};
        return {path};
    }
    if (selected.empty()) return {};
    if (selected.size() == 1) return {*selected.begin()};
    const std::string folder = CommonFolder(selected);
    // The two paths under "./data/a" and "./data/b" give {"./data", "a/x.png", "b/y.png"}; the
    // extra 1 skips the slash.
    std::vector<std::string> result{folder};
    for (const std::string& path : selected) result.push_back(path.substr(folder.size() + 1));
    return result;
}

bool ShowFileDialog(FileDialog& dialog, std::vector<std::string>& chosen) {
    if (dialog.requested) {
        // Done once per request: opening on every frame would bring the pop-up back after it was
        // closed.
        ImGui::OpenPopup(dialog.title.c_str());
        dialog.requested = false;
    }
    ImGui::SetNextWindowSize(ImVec2(600.0f, 420.0f), ImGuiCond_FirstUseEver);
    // EndPopup may only be called when this returned true.
    if (!ImGui::BeginPopupModal(dialog.title.c_str())) return false;

    bool confirmed = false;
    ImGui::Combo("Files of type", &dialog.filterIndex, kFilterNames, IM_ARRAYSIZE(kFilterNames));
    if (dialog.kind == FileDialog::Save) ImGui::InputText("File name", dialog.fileName, sizeof(dialog.fileName));
    bool accept = ImGui::Button(dialog.kind == FileDialog::Save ? "Save" : "Open");
    ImGui::SameLine();
    if (ImGui::Button("Cancel")) ImGui::CloseCurrentPopup();
    ImGui::Separator();

    const std::vector<std::string> shown = dialog.Shown();
    if (shown.empty()) ImGui::TextUnformatted("No files under ./data in the current folder");
    const bool toggle = dialog.multiSelect && ImGui::GetIO().KeyCtrl;
    for (const std::string& file : shown) {
        const bool isSelected = dialog.selected.count(file) != 0;
        // A selectable closes the pop-up it is in unless told not to.
        const ImGuiSelectableFlags flags = ImGuiSelectableFlags_AllowDoubleClick | ImGuiSelectableFlags_DontClosePopups;
        // The offset drops the leading "./" from the label.
        if (!ImGui::Selectable(file.c_str() + 2, isSelected, flags)) continue;
        if (toggle && isSelected) {
            dialog.selected.erase(file);
        } else {
            if (!toggle) dialog.selected.clear();
            dialog.selected.insert(file);
        }
        // The name field gets the whole path, cut to fit its buffer, and Result reads that field
        // for a save.
        if (dialog.kind == FileDialog::Save) std::snprintf(dialog.fileName, sizeof(dialog.fileName), "%s", file.c_str());
        if (ImGui::IsMouseDoubleClicked(0)) accept = true;
    }

    if (accept) {
        std::vector<std::string> result = dialog.Result();
        // An empty result leaves `chosen` untouched.
        if (!result.empty()) {
            chosen = std::move(result);
            confirmed = true;
            ImGui::CloseCurrentPopup();
        }
    }
    ImGui::EndPopup();
    return confirmed;
}

}  // namespace QEZ
