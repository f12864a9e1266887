/*
 * Keeps the registered laws in two structures that must change together: the records in
 * registration order, and an index from each kept name to its laws. Add fills both, Remove takes a
 * law out of both, and Clear and EraseAll empty both, each under the exclusive lock and with a new
 * change number. Texts become laws through ParseDistribution, and a law belongs to the registry
 * only once Add has accepted it.
 */
#include "distributions/DistrManager.h"

#include "core/RecordNumbers.h"
#include "distributions/Distribution.h"
#include "distributions/LawText.h"

#include <algorithm>
#include <mutex>

DistrManagerImpl::DistrManagerImpl() { logConfig_.SetLevel(2); }

DistrManagerImpl::~DistrManagerImpl() { Clear(); }

DistrManagerImpl* DistrManagerImpl::Instance() {
    // Built on the first call and destroyed at program exit, when the destructor deletes the laws
    // still registered.
    static DistrManagerImpl instance;
    return &instance;
}

Distribution* DistrManagerImpl::Create(const std::string& text) { return ParseDistribution(text, nullptr); }

Distribution* DistrManagerImpl::CreateAndAdd(const std::string& text, const std::string& name,
                                             const std::string& note) {
    if (!NameAllowed(name)) return nullptr;
    // Parsing comes before Add takes the exclusive lock: the parser's look-up by name takes the
    // same lock shared, and the mutex is not recursive.
    Distribution* law = Create(text);
    if (law == nullptr) return nullptr;
    if (!Add(law, name, note)) {
        // Add left the law with us, so it is freed here.
        delete law;
        return nullptr;
    }
    return law;
}

bool DistrManagerImpl::NameAllowed(const std::string& name) const {
    if (name.empty() || name.find_first_of("(),;=") != std::string::npos) return false;
    const bool cut = name.size() > kMaxNameLength;
    const std::string kept = name.substr(0, kMaxNameLength);
    if (IsReservedLawWord(kept)) return false;
    const auto entry = byName_.find(kept);
    // "abc" may be registered twice, but two different 20-byte names with the same first 15 bytes
    // may not: the second is cut while its entry exists. An uncut name is likewise refused once
    // the entry holds a cut one.
    return entry == byName_.end() || (!cut && entry->second.cut == 0);
}

bool DistrManagerImpl::Add(Distribution* law, const std::string& name, const std::string& note) {
    if (law == nullptr || !NameAllowed(name)) return false;
    DistributionRec record;
    record.note = note;
    record.law = law;
    record.name = name.substr(0, kMaxNameLength);
    record.nameCut = name.size() > kMaxNameLength;
    // Numbers begin at 1, which leaves 0 to mean no record in a LawRef.
    record.id = ++lastId_;
    // The law is given the address of the shared threshold, so a later SetLogLevel reaches it
    // without a walk over the records.
    law->SetLogConfig(&logConfig_);
    current_ = law;
    std::unique_lock lock(recordsLock_);
    NameEntry& entry = byName_[record.name];
    entry.laws.push_back(law);
    if (record.nameCut) ++entry.cut;
    records_.push_back(std::move(record));
    ++changes_;
    return true;
}

void DistrManagerImpl::Unindex(const DistributionRec& record) {
    const auto entry = byName_.find(record.name);
    if (entry == byName_.end()) return;
    std::vector<Distribution*>& laws = entry->second.laws;
    const auto at = std::find(laws.begin(), laws.end(), record.law);
    // Erasing keeps the order of the rest, so the front stays the earliest registered law.
    if (at != laws.end()) laws.erase(at);
    if (record.nameCut) --entry->second.cut;
    // An entry is never left empty, because FindByName and CloneByName take its front without a
    // check.
    if (laws.empty()) byName_.erase(entry);
}

DistrManager::Position DistrManagerImpl::Remove(Distribution* law) {
    std::unique_lock lock(recordsLock_);
    for (auto it = records_.begin(); it != records_.end(); ++it)
        if (it->law == law) {
            ++changes_;
            // Must precede the erase, as it reads the record's name, law and cut flag.
            Unindex(*it);
            return records_.erase(it);
        }
    return records_.end();
}

void DistrManagerImpl::SetCurrent(Distribution* law) { current_ = law; }
Distribution* DistrManagerImpl::GetCurrent() { return current_; }

Distribution* DistrManagerImpl::FindByName(const std::string& name) {
    // Keys are cut names, so a name over 15 bytes finds nothing, even the one given to Add.
    const auto entry = byName_.find(name);
    return entry == byName_.end() ? nullptr : entry->second.laws.front();
}

void DistrManagerImpl::SetLogLevel(int level) { logConfig_.SetLevel(level); }
LogConfig* DistrManagerImpl::GetLogConfig() { return &logConfig_; }

void DistrManagerImpl::GetAll(std::vector<Distribution*>& laws) {
    laws.clear();
    for (const DistributionRec& r : records_) laws.push_back(r.law);
}

DistrManager::Position DistrManagerImpl::Begin() { return records_.begin(); }
DistrManager::Position DistrManagerImpl::End() { return records_.end(); }

DistrManager::Position DistrManagerImpl::Clear() {
    std::unique_lock lock(recordsLock_);
    // The current law may be among those deleted below. lastId_ is not reset, so references taken
    // before a Clear cannot match later records.
    current_ = nullptr;
    ++changes_;
    for (DistributionRec& r : records_) {
        delete r.law;
        r.law = nullptr;
    }
    records_.clear();
    byName_.clear();
    return records_.end();
}

DistrManager::Position DistrManagerImpl::EraseAll() {
    std::unique_lock lock(recordsLock_);
    ++changes_;
    records_.clear();
    byName_.clear();
    return records_.end();
}

bool DistrManagerImpl::Holds(const Distribution* law) const {
    if (law == nullptr) return false;
    for (const DistributionRec& r : records_)
        if (r.law == law) return true;
    return false;
}

LawRef DistrManagerImpl::Ref(Distribution* law) const {
    const std::uint64_t id = RecordNumberOf(records_, &DistributionRec::law, law);
    return id != 0 ? LawRef{law, id} : LawRef{};
}

Distribution* DistrManagerImpl::Get(const LawRef& ref) const {
    // Looks up by number alone; the address in ref is not consulted, since another law may occupy
    // it by now.
    return RecordNumbered(records_, &DistributionRec::law, ref.id);
}

Distribution* DistrManagerImpl::CloneByName(const std::string& name) const {
    std::shared_lock lock(recordsLock_);
    const auto entry = byName_.find(name);
    // The copy is finished before the lock is released, so the law cannot be deleted halfway
    // through.
    return entry == byName_.end() ? nullptr : entry->second.laws.front()->Clone();
}

std::string DistrManagerImpl::NameOf(const Distribution* law) const {
    for (const DistributionRec& r : records_)
        if (r.law == law) return r.name;
    return std::string();
}

std::vector<std::string> DistrManagerImpl::SettingsLines() const {
    std::vector<std::string> lines;
    for (const DistributionRec& r : records_)
        if (r.law != nullptr) lines.push_back(r.name + "=" + r.law->GetText());
    return lines;
}

int DistrManagerImpl::AddSettingsLines(const std::vector<std::string>& lines, std::vector<std::string>* refused) {
    current_ = nullptr;
    int added = 0;
    for (const std::string& line : lines) {
        // Only the first "=" splits the line, and NameAllowed keeps that sign out of names:
        // "x=T(0,1)" gives the name "x" and the text "T(0,1)". A line without one is refused.
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos &&
            CreateAndAdd(line.substr(equals + 1), line.substr(0, equals), std::string()) != nullptr)
            ++added;
        else if (refused != nullptr)
            refused->push_back(line);
    }
    return added;
}
