/*
 * Saves a level by patching the XML it was read from rather than dumping the live objects. Capture
 * parses the scene file and pairs its Object elements with the scene's objects by order; from then
 * on elements_ maps object ids to elements that document_ owns. RecordEdit compares two writes of
 * one object and lets ApplyChanges copy the differences into that object's element. Save first
 * runs Follow to pick up objects or a level that arrived since, then writes the scene through
 * WriteScene and both resource lists through WriteList, joining the failures into one message.
 */
#include "Editor/LevelFiles.h"

#include <tinyxml2.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "Composition/QEZGameObject.h"
#include "Resources/FilePath.h"
#include "Resources/ResourceManager.h"
#include "Scene/BackgroundSystem.h"
#include "Scene/Level.h"
#include "Scene/QEZScene.h"
#include "Utilities/XMLSerializer.h"

namespace QEZ {

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace {

// Indented text, the form that goes to disk; Compact is the one for comparing.
std::string Printed(const XMLDocument& document) {
    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    return printer.CStr();
}

// Prints the element and its subtree without indentation or line breaks, so that two elements can
// be compared as plain strings.
std::string Compact(const XMLElement* element) {
    tinyxml2::XMLPrinter printer(nullptr, true);
    element->Accept(&printer);
    return printer.CStr();
}

// The objects a save writes: those of the level, without the background's tiles.
std::vector<GameObject*> SavedObjects(const Scene& scene) {
    // Keeps the scene's own order: Capture pairs objects with file elements by it, and WriteScene
    // writes the file in it.
    std::vector<GameObject*> saved;
    BackgroundSystem* background = BackgroundSystem::Instance();
    for (GameObject* object : scene.objects)
        if (object->levelObject && !background->IsTile(object)) saved.push_back(object);
    return saved;
}

int ChildCount(const XMLElement* element) {
    int count = 0;
    for (const XMLElement* e = element->FirstChildElement(); e; e = e->NextSiblingElement()) ++count;
    return count;
}

// Counts preceding siblings of any name: in a, b, a the second a has position 2, while OrdinalOf
// gives it 1.
int PositionOf(const XMLElement* child) {
    int position = 0;
    for (const XMLElement* e = child->PreviousSiblingElement(); e; e = e->PreviousSiblingElement()) ++position;
    return position;
}

int OrdinalOf(const XMLElement* child) {
    int ordinal = 0;
    for (const XMLElement* e = child->PreviousSiblingElement(child->Name()); e; e = e->PreviousSiblingElement(child->Name()))
        ++ordinal;
    return ordinal;
}

// Zero-based. A null name matches any element, which is how Counterpart looks up by position. Null
// when the parent has n or fewer matches.
XMLElement* NthChild(XMLElement* parent, const char* name, int n) {
    XMLElement* e = parent->FirstChildElement(name);
    for (; e && n > 0; --n) e = e->NextSiblingElement(name);
    return e;
}

// The element of `parent` that stands where `child` stands among the written elements: the
// same name and rank among that name's elements; for a list whose members the file names
// otherwise (read by position), the same position.
XMLElement* Counterpart(XMLElement* parent, const XMLElement* child, const XMLElement* writtenParent) {
    if (!parent) return nullptr;
    // One element of that name settles the lookup on names, so the result can still be null: the
    // third of a name the file holds twice has no counterpart.
    if (parent->FirstChildElement(child->Name())) return NthChild(parent, child->Name(), OrdinalOf(child));
    // Positions correspond only while both lists are equally long; otherwise null is returned
    // instead of some neighbour.
    if (ChildCount(parent) != ChildCount(writtenParent)) return nullptr;
    return NthChild(parent, nullptr, PositionOf(child));
}

// Matches two writes of the same object, where name and rank are enough and no lookup by position
// is needed. The const_cast only serves NthChild's signature; nothing is modified through it.
const XMLElement* Counterpart(const XMLElement* parent, const XMLElement* child) {
    return parent ? NthChild(const_cast<XMLElement*>(parent), child->Name(), OrdinalOf(child)) : nullptr;
}

// Puts a copy of `added` into `file` after the counterpart of the written element before it.
void InsertCopy(XMLElement* file, const XMLElement* added, const XMLElement* writtenParent) {
    // The copy has to be made in the target's own document, because tinyxml2 does not link a node
    // that belongs to another one.
    XMLElement* copy = added->DeepClone(file->GetDocument())->ToElement();
    // Walks back from the nearest sibling to the first one the file also has. If the write holds
    // a, b, added and the file leaves out b, the copy lands after a.
    for (const XMLElement* e = added->PreviousSiblingElement(); e; e = e->PreviousSiblingElement())
        if (XMLElement* before = Counterpart(file, e, writtenParent)) {
            file->InsertAfterChild(before, copy);
            return;
        }
    file->InsertFirstChild(copy);
}

// Copies into `file` what changed from `before` to `after` (two writes of one element).
void ApplyChanges(const XMLElement* before, const XMLElement* after, XMLElement* file) {
    // Values are compared with the earlier write, not with the file. If both writes say 5 and the
    // file says 3, the file keeps 3; if the later write says 7, the file gets 7.
    for (const tinyxml2::XMLAttribute* a = after->FirstAttribute(); a; a = a->Next()) {
        const char* old = before->Attribute(a->Name());
        if (!old || std::string(old) != a->Value()) file->SetAttribute(a->Name(), a->Value());
    }
    for (const tinyxml2::XMLAttribute* a = before->FirstAttribute(); a; a = a->Next())
        if (!after->Attribute(a->Name())) file->DeleteAttribute(a->Name());

    for (const XMLElement* child = after->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const XMLElement* old = Counterpart(before, child);
        XMLElement* inFile = Counterpart(file, child, after);
        // Present in both writes and in the file: descend, so that untouched fields inside the
        // element stay as the file has them. A field missing from the file whose two writes agree
        // falls through both branches and stays missing.
        if (old && inFile) {
            ApplyChanges(old, child, inFile);
        } else if (!old || Compact(old) != Compact(child)) {
            // New, or a field the file leaves out that the edit gave a value.
            if (inFile) file->DeleteChild(inFile);
            InsertCopy(file, child, after);
        }
    }
    // Removed elements, last first so that the ranks of the earlier ones stay put.
    std::vector<XMLElement*> gone;
    // Collected first and deleted afterwards, since Counterpart works out ranks and counts from
    // the file's current children and a deletion midway would shift them.
    for (const XMLElement* child = before->FirstChildElement(); child; child = child->NextSiblingElement())
        if (!Counterpart(after, child))
            if (XMLElement* inFile = Counterpart(file, child, before)) gone.push_back(inFile);
    for (auto it = gone.rbegin(); it != gone.rend(); ++it) file->DeleteChild(*it);
}

}  // namespace

// A file that cannot be opened reads as an empty string. Binary mode keeps line endings as they
// are, which lets an unedited scene go back byte for byte.
std::string ReadFileBytes(const std::string& path) {
    std::ifstream file(NativePath(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream file(NativePath(path), std::ios::binary | std::ios::trunc);
    file << bytes;
    // Closing flushes what is still buffered, so an error in that last write also shows in the
    // check below.
    file.close();
    return !file.fail();
}

// Defined here because the header only forward-declares XMLDocument, and the unique_ptr needs the
// complete type to delete it.
LevelFiles::LevelFiles() = default;
LevelFiles::~LevelFiles() = default;

// A scene without a level counts as one with an empty name. Objects deleted from the scene do not
// make this false; WriteScene notices them by the changed order.
bool LevelFiles::Covers(const Scene& scene) const {
    const std::string level = scene.currentLevel ? scene.currentLevel->name : std::string();
    if (!document_ || level != levelName_) return false;
    for (const GameObject* object : SavedObjects(scene))
        if (!elements_.count(object->GetId())) return false;
    return true;
}

// Starts over: edits recorded so far go with the old document, and elements_ is cleared because
// its pointers went with it too. loaded_ is kept, so files noted earlier still reach a list.
void LevelFiles::Capture(const Scene& scene) {
    document_ = std::make_unique<XMLDocument>();
    elements_.clear();
    savedOrder_.clear();
    edited_ = false;
    const Level* level = scene.currentLevel ? scene.currentLevel->Get() : nullptr;
    levelName_ = scene.currentLevel ? scene.currentLevel->name : std::string();
    scenePath_ = level ? level->scene : std::string();
    sceneBytes_ = scenePath_.empty() ? std::string() : ReadFileBytes(scenePath_);
    std::vector<XMLElement*> read;
    if (document_->Parse(sceneBytes_.c_str(), sceneBytes_.size()) == tinyxml2::XML_SUCCESS && document_->RootElement())
        for (XMLElement* e = document_->RootElement()->FirstChildElement("Object"); e; e = e->NextSiblingElement("Object"))
            read.push_back(e);
    // A scene file that yields no root, such as a missing one, is replaced by an empty root in
    // memory.
    if (!document_->RootElement()) document_->InsertEndChild(document_->NewElement("root"));

    const std::vector<GameObject*> objects = SavedObjects(scene);
    for (size_t i = 0; i < objects.size(); ++i) {
        // Pairing is by index alone. With 3 elements and 5 objects, the first three objects take
        // the elements in turn and the last two go through AddObject, which marks the scene
        // edited; savedOrder_ then holds three ids.
        if (i < read.size()) {
            elements_[objects[i]->GetId()] = read[i];
            savedOrder_.push_back(objects[i]->GetId());
        } else {
            AddObject(objects[i]);
        }
    }
    // A file that names more objects than the scene holds was not read whole: written again,
    // it would lose them.
    if (read.size() != objects.size()) edited_ = true;

    defaultList_ = ReadList(ResourceManager::kDefaultList);
    levelList_ = ReadList(level ? level->resources : std::string());
}

void LevelFiles::Follow(const Scene& scene) {
    if (Covers(scene)) return;
    const std::string level = scene.currentLevel ? scene.currentLevel->name : std::string();
    const std::vector<GameObject*> objects = SavedObjects(scene);
    // The level's name alone does not decide: when none of the scene's objects has an element, the
    // level is captured afresh.
    const bool sameLevel = document_ && level == levelName_ &&
                           std::any_of(objects.begin(), objects.end(), [&](const GameObject* o) { return elements_.count(o->GetId()) != 0; });
    if (!sameLevel) {
        Capture(scene);
        return;
    }
    for (const GameObject* object : objects)
        if (!elements_.count(object->GetId())) AddObject(object);
}

void LevelFiles::AddObject(const GameObject* object, const GameObject* copyOf) {
    if (!object || !document_) return;
    XMLElement* element = nullptr;
    auto source = copyOf ? elements_.find(copyOf->GetId()) : elements_.end();
    // A `copyOf` that has no element itself falls back to the object's own write.
    if (source != elements_.end()) {
        element = source->second->DeepClone(document_.get())->ToElement();
    } else {
        const Written written = Write(const_cast<GameObject*>(object));
        // The clone is not linked into document_'s tree, but that document owns its memory;
        // WriteScene reaches it through elements_.
        element = written->RootElement()->DeepClone(document_.get())->ToElement();
        // Capture looks for children of this name, so the element must carry it to be read back.
        element->SetName("Object");
    }
    elements_[object->GetId()] = element;
    edited_ = true;
}

// Stored as a bare file name, the key Save uses for the resource lookup and for the check against
// listed files. Noting a file twice changes nothing.
void LevelFiles::NoteLoaded(const std::string& path) { loaded_.insert(FilePath(path).FileName()); }

LevelFiles::Written LevelFiles::Write(GameObject* object) {
    auto written = std::make_shared<XMLDocument>();
    XMLSerializer root(ISerializer::eWrite);
    if (object) object->StreamWrite(&root);
    // Cloned into a document of its own, so the result does not depend on the serializer, which
    // ends with this call.
    written->InsertEndChild(root.GetElement()->DeepClone(written.get()));
    return written;
}

// `before` has to be a Write taken ahead of the edit; the second write is made here. Objects
// without an element are ignored.
void LevelFiles::RecordEdit(GameObject* object, const Written& before) {
    if (!object || !before) return;
    auto found = elements_.find(object->GetId());
    if (found == elements_.end()) return;
    const Written after = Write(object);
    const XMLElement* old = before->RootElement();
    const XMLElement* now = after->RootElement();
    // Equal writes leave edited_ alone, so inspecting an object without changing it still lets
    // WriteScene put back the original bytes.
    if (Compact(old) == Compact(now)) return;
    ApplyChanges(old, now, found->second);
    edited_ = true;
}

std::string LevelFiles::ElementText(const GameObject* object) const {
    auto found = object ? elements_.find(object->GetId()) : elements_.end();
    return found == elements_.end() ? std::string() : Compact(found->second);
}

std::string LevelFiles::WriteScene(const Scene& scene) {
    std::vector<int> order;
    for (const GameObject* object : SavedObjects(scene)) order.push_back(object->GetId());
    // The order check catches what edited_ does not record, such as deletions: with 4, 7, 9 saved
    // and 4, 9 in the scene, the file is rebuilt.
    if (!edited_ && order == savedOrder_) {
        if (!WriteFileBytes(scenePath_, sceneBytes_)) return "Could not write " + scenePath_;
        return {};
    }
    XMLDocument out;
    XMLElement* root = out.NewElement("root");
    out.InsertEndChild(root);
    // Elements of deleted objects may linger in elements_; they are left out because only ids
    // found in the scene are visited.
    for (int id : order) {
        auto found = elements_.find(id);
        if (found != elements_.end()) root->InsertEndChild(found->second->DeepClone(&out));
    }
    const std::string bytes = Printed(out);
    if (!WriteFileBytes(scenePath_, bytes)) return "Could not write " + scenePath_;
    // Reached only after a successful write. A failed one leaves edited_ and savedOrder_ as they
    // were, so the next save builds the file again.
    sceneBytes_ = bytes;
    savedOrder_ = order;
    edited_ = false;
    return {};
}

// The bytes are kept even when they do not parse, and entries without a value attribute are
// skipped.
LevelFiles::ListFile LevelFiles::ReadList(const std::string& path) {
    ListFile list;
    list.path = path;
    if (path.empty()) return list;
    list.bytes = ReadFileBytes(path);
    XMLDocument document;
    if (document.Parse(list.bytes.c_str(), list.bytes.size()) != tinyxml2::XML_SUCCESS || !document.RootElement())
        return list;
    const XMLElement* entries = document.RootElement()->FirstChildElement("ResourceList");
    for (const XMLElement* e = entries ? entries->FirstChildElement() : nullptr; e; e = e->NextSiblingElement())
        if (const char* value = e->Attribute("value")) list.entries.push_back(value);
    return list;
}

// With nothing to add, the bytes go back exactly as held; otherwise the document is parsed,
// extended and printed anew. An empty path, as for a scene without a level, counts as success and
// writes nothing.
std::string LevelFiles::WriteList(ListFile& list, const std::vector<std::string>& added) {
    if (list.path.empty()) return {};
    std::string bytes = list.bytes;
    if (!added.empty()) {
        XMLDocument document;
        if (document.Parse(bytes.c_str(), bytes.size()) != tinyxml2::XML_SUCCESS || !document.RootElement()) {
            document.Clear();
            document.InsertEndChild(document.NewElement("root"));
        }
        XMLElement* root = document.RootElement();
        XMLElement* entries = root->FirstChildElement("ResourceList");
        if (!entries) entries = root->InsertNewChildElement("ResourceList");
        for (const std::string& path : added) entries->InsertNewChildElement("File")->SetAttribute("value", path.c_str());
        bytes = Printed(document);
    }
    if (!WriteFileBytes(list.path, bytes)) return "Could not write " + list.path;
    list.bytes = bytes;
    // Keeps a later Save from adding the same paths again, also when the other list failed and
    // loaded_ was therefore not trimmed.
    list.entries.insert(list.entries.end(), added.begin(), added.end());
    return {};
}

std::string LevelFiles::Save(const Scene& scene) {
    Follow(scene);
    std::string problem = WriteScene(scene);

    // Files the editor loaded join the list they belong to, in the order they were declared,
    // with "/" paths. What the running level loaded by itself is not listed.
    ResourceManager* resources = ResourceManager::Instance();
    // Compared by file name, so a file listed under another directory counts as listed.
    std::set<std::string> listed;
    for (const ListFile* list : {&defaultList_, &levelList_})
        for (const std::string& path : list->entries) listed.insert(FilePath(path).FileName());
    std::vector<const IResource*> added;
    for (const std::string& name : loaded_)
        if (IResource* resource = resources->GetResource(name))
            if (!listed.count(name)) added.push_back(resource);
    std::stable_sort(added.begin(), added.end(), [](const IResource* a, const IResource* b) { return a->GetId() < b->GetId(); });
    std::vector<std::string> toDefault, toLevel;
    for (const IResource* resource : added)
        (resources->defaults.count(FilePath(resource->path.fullPath).FileName()) ? toDefault : toLevel)
            .push_back(NativePath(resource->path.fullPath));
    // Each list is tried whatever failed before it, and the messages are joined by line breaks.
    for (auto& job : {std::make_pair(&defaultList_, &toDefault), std::make_pair(&levelList_, &toLevel)}) {
        const std::string failed = WriteList(*job.first, *job.second);
        if (!failed.empty()) problem += (problem.empty() ? "" : "\n") + failed;
    }
    // After any failure loaded_ stays whole for the next attempt. On success, names whose resource
    // is present are dropped and the others wait.
    if (problem.empty()) {
        // Gone with a level change: a level that lists it loads it again.
        for (auto it = loaded_.begin(); it != loaded_.end();)
            it = resources->GetResource(*it) ? loaded_.erase(it) : std::next(it);
    }
    return problem;
}

}  // namespace QEZ
