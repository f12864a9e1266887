/*
 * Holds an ordered list of named transforms, owns the objects in it and remembers a current one.
 * Names pass one check before anything is stored, because the text reader looks them up here ahead
 * of the built-in codes. Creation goes the other way, from this registry into that reader. Adding,
 * removing and clearing raise a counter by which holders of listed pointers notice that their list
 * is stale.
 */
#include "transforms/TransformManager.h"

#include "transforms/Transform.h"
#include "transforms/TransformText.h"

#include <utility>

TransformManagerImpl::TransformManagerImpl() { logConfig_.SetLevel(2); }

TransformManagerImpl::~TransformManagerImpl() { Clear(); }

TransformManagerImpl* TransformManagerImpl::Instance() {
    static TransformManagerImpl instance;
    return &instance;
}

Transform* TransformManagerImpl::Create(const std::string& text) { return ParseTransform(text); }

Transform* TransformManagerImpl::CreateAndAdd(const std::string& text, const std::string& name,
                                              const std::string& note) {
    if (!NameAllowed(name)) return nullptr;
    Transform* transform = Create(text);
    if (transform == nullptr) return nullptr;
    if (!Add(transform, name, note)) {
        // Add takes ownership only on success, so a refused transform still has to be freed here.
        delete transform;
        return nullptr;
    }
    return transform;
}

TransformManager::Position TransformManagerImpl::Remove(Transform* transform) {
    for (auto it = records_.begin(); it != records_.end(); ++it)
        if (it->transform == transform) {
            // The transform is not deleted and current_ is not cleared: a caller that deletes it
            // must first set another current one.
            ++changes_;
            return records_.erase(it);
        }
    return records_.end();
}

void TransformManagerImpl::SetCurrent(Transform* transform) { current_ = transform; }

Transform* TransformManagerImpl::GetCurrent() { return current_; }

Transform* TransformManagerImpl::FindByCode(const std::string& name) {
    for (const TransformRec& rec : records_)
        if (rec.name == name) return rec.transform;
    return nullptr;
}

void TransformManagerImpl::SetLogLevel(int level) { logConfig_.SetLevel(level); }

LogConfig* TransformManagerImpl::GetLogConfig() { return &logConfig_; }

void TransformManagerImpl::GetAll(TransformsList& list) {
    list.clear();
    for (const TransformRec& rec : records_) list.push_back(rec.transform);
}

TransformManager::Position TransformManagerImpl::Begin() { return records_.begin(); }

TransformManager::Position TransformManagerImpl::End() { return records_.end(); }

TransformManager::Position TransformManagerImpl::Clear() {
    // Dropped first, so that current_ does not outlive the object it points at.
    SetCurrent(nullptr);
    ++changes_;
    for (TransformRec& rec : records_) delete rec.transform;
    records_.clear();
    return records_.end();
}

TransformManager::Position TransformManagerImpl::EraseAll() {
    ++changes_;
    records_.clear();
    return records_.end();
}

bool TransformManagerImpl::NameAllowed(const std::string& name) const {
    if (name.empty()) return false;
    for (const char c : name) {
        // Unsigned, because a byte from 128 up, as in UTF-8 letters, can be negative as a char and
        // would then count as a control character below.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u <= ' ' || u == 127) return false;
        if (c == '(' || c == ')' || c == ',' || c == '?' || c == ';' || c == '=') return false;
    }
    // The reader tries registered names before the codes, so a transform named T2 would hide the
    // rounding; T5 or T10 stay allowed.
    if (name.size() == 2 && name[0] == 'T' && name[1] >= '0' && name[1] <= '4') return false;
    // The 16-byte name abcdefghijklmnop is kept as abcdefghijklmno and then bars other names with
    // those first 15 bytes, while trend, which is not cut, may be registered twice.
    const bool cut = name.size() > kMaxNameLength;
    const std::string kept = name.substr(0, kMaxNameLength);
    for (const TransformRec& rec : records_)
        if (rec.name == kept && (cut || rec.nameCut)) return false;
    return true;
}

bool TransformManagerImpl::Add(Transform* transform, const std::string& name, const std::string& note) {
    if (transform == nullptr || !NameAllowed(name)) return false;
    TransformRec rec;
    rec.note = note;
    rec.transform = transform;
    rec.name = name.substr(0, kMaxNameLength);
    rec.nameCut = name.size() > kMaxNameLength;
    SetCurrent(transform);
    records_.push_back(std::move(rec));
    ++changes_;
    return true;
}

std::string TransformManagerImpl::NameOf(const Transform* transform) const {
    for (const TransformRec& rec : records_)
        if (rec.transform == transform) return rec.name;
    return std::string();
}

std::vector<std::string> TransformManagerImpl::SettingsLines() const {
    std::vector<std::string> lines;
    lines.reserve(records_.size());
    // Names hold no equals sign, so the first one in a line ends the name.
    for (const TransformRec& rec : records_) lines.push_back(rec.name + "=" + rec.transform->ToText());
    return lines;
}
