#pragma once

// The registry of named laws: the laws the user keeps by name (the settings
// file's "[Distributions]" lines name=text), the current law, and one log
// threshold shared by every registered law. A registered law keeps its class
// code, so its text reads back in any process; the name lives in its record.
// Names are at most 15 bytes; a name that is a word of the law text form, or
// that would collide with another once cut to 15 bytes, is refused.
//
// Changed on the user-interface thread only. Workers (simulations, the job
// server's sessions) parse law texts at any time: the parser's look-up by
// name copies the law under a shared lock, and every change of the records
// holds it exclusively, so a law is never freed while it is being copied.
// The other readers run on the user-interface thread, which alone changes
// the records, and need no lock.

#include "core/Log.h"

#include <cstdint>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

class Distribution;

struct DistributionRec {
    Distribution* law = nullptr;
    std::string name;  // at most kMaxNameLength bytes
    std::string note;
    bool nameCut = false;  // the name given was longer and was cut
    std::uint64_t id = 0;  // given at registration, never given again
};

// How a window that keeps a registered law knows it later: the law and the
// number of its record. A freed law's memory is soon reused by a new one, so
// the address alone would take the new law for the old.
struct LawRef {
    Distribution* law = nullptr;
    std::uint64_t id = 0;
};

class DistrManager {
public:
    using Position = std::vector<DistributionRec>::iterator;

    // A new law from a law text, owned by the caller; null for a bad text.
    virtual Distribution* Create(const std::string& text) = 0;
    // Create, then Add. Null, with nothing registered, for a bad text or a
    // refused name.
    virtual Distribution* CreateAndAdd(const std::string& text, const std::string& name, const std::string& note) = 0;
    // Takes the record of this law out; the law goes back to the caller and
    // stays current if it was. Returns the position after it.
    virtual Position Remove(Distribution* law) = 0;
    virtual void SetCurrent(Distribution* law) = 0;
    virtual Distribution* GetCurrent() = 0;
    // The first law registered under exactly this name, or null.
    virtual Distribution* FindByName(const std::string& name) = 0;
    virtual void SetLogLevel(int level) = 0;
    virtual LogConfig* GetLogConfig() = 0;
    virtual void GetAll(std::vector<Distribution*>& laws) = 0;
    virtual Position Begin() = 0;
    virtual Position End() = 0;
    // No current law, every law deleted, no records.
    virtual Position Clear() = 0;
    // No records; the laws are not deleted and the current law stays.
    virtual Position EraseAll() = 0;

protected:
    ~DistrManager() = default;
};

class DistrManagerImpl final : public DistrManager {
public:
    static constexpr std::size_t kMaxNameLength = 15;

    DistrManagerImpl();
    ~DistrManagerImpl();
    DistrManagerImpl(const DistrManagerImpl&) = delete;
    DistrManagerImpl& operator=(const DistrManagerImpl&) = delete;

    static DistrManagerImpl* Instance();

    Distribution* Create(const std::string& text) override;
    Distribution* CreateAndAdd(const std::string& text, const std::string& name, const std::string& note) override;
    Position Remove(Distribution* law) override;
    void SetCurrent(Distribution* law) override;
    Distribution* GetCurrent() override;
    Distribution* FindByName(const std::string& name) override;
    void SetLogLevel(int level) override;
    LogConfig* GetLogConfig() override;
    void GetAll(std::vector<Distribution*>& laws) override;
    Position Begin() override;
    Position End() override;
    Position Clear() override;
    Position EraseAll() override;

    // Registers a law the caller hands over, under the name cut to 15 bytes,
    // gives it the shared log threshold and makes it current. A second law
    // under the same name is kept too (FindByName keeps finding the first).
    // False, with nothing changed and the law still the caller's, when
    // NameAllowed refuses the name.
    bool Add(Distribution* law, const std::string& name, const std::string& note);
    // Whether a law may be registered under this name: not empty, none of
    // "(),;=" (which would cut it apart in law texts and settings lines), no
    // word of the law text form, and, once cut to 15 bytes, not the name of
    // another record unless both names are the same and uncut.
    bool NameAllowed(const std::string& name) const;
    // Whether a record holds this law, which must be alive (the current one
    // is): for a law kept across changes of the registry ask Get.
    bool Holds(const Distribution* law) const;
    // The law with the number of the record holding it; an empty reference
    // when no record does.
    LawRef Ref(Distribution* law) const;
    // The referred law while its record is registered, else null.
    Distribution* Get(const LawRef& ref) const;
    // A copy of the first law registered under exactly this name, owned by
    // the caller, or null; safe on any thread.
    Distribution* CloneByName(const std::string& name) const;
    // The name of the first record holding this law; empty when none does.
    std::string NameOf(const Distribution* law) const;
    // "name=text" of every record in order, as the settings file keeps them.
    std::vector<std::string> SettingsLines() const;
    // Reads such lines as the settings file's reader does: no current law,
    // then CreateAndAdd (text, name, "") for each line, split at its first
    // "=", so that the last law read is current. Returns the number of laws
    // added; the lines that gave none go to refused when it is not null.
    int AddSettingsLines(const std::vector<std::string>& lines, std::vector<std::string>* refused);
    // Grows at every change of the records (add, remove, clear): a window
    // that lists the registry's objects compares it with the number it
    // listed under and refills before it uses a listed object, which may
    // have been deleted meanwhile.
    unsigned long ChangeNumber() const { return changes_; }

private:
    // The laws registered under one name, in registration order, and how
    // many of their names were cut: lookups by name cost no scan of the
    // records, so a file of many laws loads in time linear in its size.
    struct NameEntry {
        std::vector<Distribution*> laws;
        int cut = 0;
    };
    void Unindex(const DistributionRec& record);

    Distribution* current_ = nullptr;
    LogConfig logConfig_;
    std::vector<DistributionRec> records_;
    std::unordered_map<std::string, NameEntry> byName_;
    unsigned long changes_ = 0;
    std::uint64_t lastId_ = 0;
    mutable std::shared_mutex recordsLock_;
};
