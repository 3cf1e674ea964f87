/*
 * Shows one folder of the data tree in a modal pop-up and turns the user's clicks or typed name
 * into paths. Start resets the choice and asks for the pop-up; ShowFileDialog then has to run
 * every frame to open it, draw it and gather the clicks, which it hands to Enter or Result. The
 * disk listing is reread by Start and Enter, not per frame, so files that appear meanwhile show up
 * only after one of these. Each listed file is stored as the shown folder, a slash and its name,
 * and the drawing code relies on that prefix.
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

// The length test comes first, or the subtraction from end() would step before the start of a
// short text. The casts are needed because tolower is undefined for negative char values. "A.PNG"
// ends with ".png" here.
bool EndsWithNoCase(const std::string& text, const char* ending) {
    const std::string tail(ending);
    if (text.size() < tail.size()) return false;
    return std::equal(tail.begin(), tail.end(), text.end() - static_cast<std::ptrdiff_t>(tail.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); });
}

// "./data/a.png" gives "./data", "./data" gives ".", and a text without a slash gives an empty
// string.
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The deepest folder that holds every path.
std::string CommonFolder(const std::set<std::string>& paths) {
    // The set must not be empty. Comparing with the slash added keeps "./data/a" from passing as
    // the folder of "./data/ab.png". For "./data/a/x.png" and "./data/b.png" the search starts at
    // "./data/a", fails on the second path and is cut to "./data".
    std::string folder = FolderOf(*paths.begin());
    for (const std::string& path : paths)
        while (!folder.empty() && path.compare(0, folder.size() + 1, folder + "/") != 0) folder = FolderOf(folder);
    return folder;
}

// A typed name from the shown folder, or from the current folder when it starts with "data" (or
// "./data"); absolute paths stay as they are.
std::string FromFolder(const std::string& shown, const std::string& typed) {
    // With "./data/Levels" shown, "a.lvl" becomes "./data/Levels/a.lvl" and "data/a.lvl" becomes
    // "./data/a.lvl", but "database" is an ordinary name and becomes "./data/Levels/database". An
    // empty name stays empty, so that Result can ask for one.
    if (typed.empty() || typed[0] == '/') return typed;
    if (typed == "data" || typed.compare(0, 5, "data/") == 0) return "./" + typed;
    if (typed.compare(0, 6, "./data") == 0 && (typed.size() == 6 || typed[6] == '/')) return typed;
    return shown + "/" + typed;
}

}  // namespace

// For example, "C:/game/data/a.png" becomes "./data/a.png".
std::string CutToDataFolder(const std::string& path) {
    const size_t at = path.find("data");
    if (at == std::string::npos) return std::string();
    return "./" + path.substr(at);
}

bool InsideDataFolder(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    // weakly_canonical resolves links and ".." in the part that exists and accepts a missing rest,
    // so a file yet to be saved can be tested too.
    const fs::path data = fs::weakly_canonical(kDataFolder, error);
    if (error) return false;
    const fs::path target = fs::weakly_canonical(fs::path(path), error);
    if (error) return false;
    // Paths are compared one component at a time, so "./database" is not inside "./data". The data
    // folder itself counts as inside.
    const auto mismatch = std::mismatch(data.begin(), data.end(), target.begin(), target.end());
    return mismatch.first == data.end();
}

void FileDialog::Start() {
    requested = true;
    selected.clear();
    refusal.clear();
    // The folder is remembered between openings, so it is tested again here and falls back to the
    // data folder when it no longer resolves to a place inside.
    if (!InsideDataFolder(folder)) folder = kDataFolder;
    ListFiles();
}

void FileDialog::ListFiles() {
    folders.clear();
    files.clear();
    std::error_code error;
    namespace fs = std::filesystem;
    // Stepping with increment and an error code avoids the exception that ++ could throw; a
    // failure ends the loop and keeps what was read so far. The separate kindError lets a single
    // unreadable entry be skipped without ending the listing.
    for (fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code kindError;
        const std::string name = it->path().filename().string();
        if (it->is_directory(kindError))
            folders.push_back(name);
        else if (it->is_regular_file(kindError))
            files.push_back(folder + "/" + name);
    }
    std::sort(folders.begin(), folders.end());
    std::sort(files.begin(), files.end());
}

bool FileDialog::Enter(const std::string& name) {
    std::string next;
    if (name == "..") {
        if (folder == kDataFolder) return false;
        next = FolderOf(folder);
    } else {
        next = folder + "/" + name;
    }
    std::error_code error;
    // The check follows links, so a subfolder that links out of the data tree is refused as well.
    // On refusal the shown folder and its listing stay as they were.
    if (!std::filesystem::is_directory(next, error) || !InsideDataFolder(next)) return false;
    folder = next;
    ListFiles();
    return true;
}

std::vector<std::string> FileDialog::Shown() const {
    std::vector<std::string> shown;
    for (const std::string& file : files)
        if (filterIndex == 0 || EndsWithNoCase(file, ".png")) shown.push_back(file);
    return shown;
}

std::vector<std::string> FileDialog::Result(std::string* why) const {
    std::string ignored;
    std::string& refused = why ? *why : ignored;
    if (kind == Save) {
        std::string path = FromFolder(folder, NativePath(fileName));
        // "a/../b" spelled out: the writers cut names at their last dot.
        if (!path.empty() && path.back() != '/') {
            // Normalising also drops the leading "./": "./data/a/../b.lvl" becomes "data/b.lvl",
            // and the next line puts the "./" back. A result that starts with ".." is left alone
            // for the check below to refuse.
            path = std::filesystem::path(path).lexically_normal().generic_string();
            if (path[0] != '/' && path[0] != '.') path = "./" + path;
        }
        const std::string parent = FolderOf(path);
        std::error_code error;
        if (path.empty() || path.back() == '/') {
            refused = "Type a file name";
            return {};
        }
        // The parent is tested too because "./data" itself passes as inside; its parent "." does
        // not, so the data folder cannot be named as the file to save.
        if (!InsideDataFolder(path) || !InsideDataFolder(parent.empty() ? "." : parent) || FolderOf(path).empty()) {
            refused = "Refused: " + path + " is outside data/";
            return {};
        }
        if (!std::filesystem::is_directory(parent, error)) {
            refused = "There is no folder " + parent;
            return {};
        }
        return {path};
    }
    if (selected.empty()) return {};
    if (selected.size() == 1) return {*selected.begin()};
    // Entering another folder keeps the selection, so the files may come from several folders.
    // "./data/a/x.png" and "./data/b.png" give "./data", "a/x.png" and "b.png"; the extra 1 skips
    // the slash.
    const std::string common = CommonFolder(selected);
    std::vector<std::string> result{common};
    for (const std::string& path : selected) result.push_back(path.substr(common.size() + 1));
    return result;
}

bool ShowFileDialog(FileDialog& dialog, std::vector<std::string>& chosen) {
    // OpenPopup is called once per request; a call in every frame would bring the pop-up back
    // after Cancel.
    if (dialog.requested) {
        ImGui::OpenPopup(dialog.title.c_str());
        dialog.requested = false;
    }
    ImGui::SetNextWindowSize(ImVec2(600.0f, 420.0f), ImGuiCond_FirstUseEver);
    if (!ImGui::BeginPopupModal(dialog.title.c_str())) return false;

    bool confirmed = false;
    ImGui::Combo("Files of type", &dialog.filterIndex, kFilterNames, IM_ARRAYSIZE(kFilterNames));
    if (dialog.kind == FileDialog::Save) ImGui::InputText("File name", dialog.fileName, sizeof(dialog.fileName));
    bool accept = ImGui::Button(dialog.kind == FileDialog::Save ? "Save" : "Open");
    ImGui::SameLine();
    if (ImGui::Button("Cancel")) ImGui::CloseCurrentPopup();
    ImGui::Separator();
    ImGui::Text("Folder: %s", dialog.folder.c_str());
    if (!dialog.refusal.empty()) ImGui::TextColored(ImVec4(1.0f, 0.35f, 0.3f, 1.0f), "%s", dialog.refusal.c_str());
    // A selectable closes the pop-up it is in unless told not to.
    const ImGuiSelectableFlags flags = ImGuiSelectableFlags_AllowDoubleClick | ImGuiSelectableFlags_DontClosePopups;
    // The folder to enter is only noted while drawing. Enter rewrites the lists being looped over
    // and the folder whose length is used to cut the file names.
    std::string enter;
    if (dialog.folder != kDataFolder && ImGui::Selectable("../", false, flags)) enter = "..";
    for (const std::string& name : dialog.folders)
        if (ImGui::Selectable((name + "/").c_str(), false, flags)) enter = name;
    const std::vector<std::string> shown = dialog.Shown();
    if (shown.empty() && dialog.folders.empty()) ImGui::TextUnformatted("No files in this folder");
    const bool toggle = dialog.multiSelect && ImGui::GetIO().KeyCtrl;
    for (const std::string& file : shown) {
        const bool isSelected = dialog.selected.count(file) != 0;
        // Skips the folder and its slash: with "./data" shown, 7 characters are dropped from
        // "./data/a.png", leaving "a.png".
        if (!ImGui::Selectable(file.c_str() + dialog.folder.size() + 1, isSelected, flags)) continue;
        if (toggle && isSelected) {
            dialog.selected.erase(file);
        } else {
            // A plain click replaces the selection; only Ctrl in a multi-select dialog adds to it
            // or takes away.
            if (!toggle) dialog.selected.clear();
            dialog.selected.insert(file);
        }
        if (dialog.kind == FileDialog::Save)
            std::snprintf(dialog.fileName, sizeof(dialog.fileName), "%s", file.c_str() + dialog.folder.size() + 1);
        if (ImGui::IsMouseDoubleClicked(0)) accept = true;
    }
    if (!enter.empty()) dialog.Enter(enter);

    if (accept) {
        // An empty result leaves the dialog open. For a save the reason is then drawn from the
        // next frame on; with nothing selected in an open dialog the press has no effect.
        std::vector<std::string> result = dialog.Result(&dialog.refusal);
        if (!result.empty()) {
            dialog.refusal.clear();
            chosen = std::move(result);
            confirmed = true;
            ImGui::CloseCurrentPopup();
        }
    }
    ImGui::EndPopup();
    return confirmed;
}

}  // namespace QEZ
