#pragma once
// The process-wide list of the samples the user has loaded or derived, the
// current sample, and the reading of a sample text: a file name, or a
// derived form around another sample text,
//   sample-text := "Reflection(" sample-text ")"
//                | "Shift(" sample-text [ "," number ] ")"
//                | "Scale(" sample-text [ "," number ] ")"
//                | file-name
// for example "Shift(Scale(a.dat,2),1.5)". A shift or scale without its
// number is 0 or 1 and marked as estimated; with a number it is fixed.
//
// Sample texts come from the settings file and from peers: a text that
// does not follow the grammar (a bad number, a form not closed at the end of
// the text, more arguments than the form takes, nesting deeper than
// kMaxSampleTextDepth) yields no sample, with a log line, and loads no file.
// Any other text before its first "(" is a file name.
//
// Used on the GUI thread only; no lock.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LogConfig;
class Sample;

// Derived forms nest at most this deep: each level holds a copy of the data.
inline constexpr int kMaxSampleTextDepth = 16;

struct SampleRec {
    Sample* sample = nullptr;  // owned by the registry while registered
    std::string note;
    std::uint64_t id = 0;  // given at registration, never given again
};

// How a window that lists a registered sample knows it later: the sample and
// the number of its record. A freed sample's memory is soon reused by a new
// one, so the address alone would take the new sample for the old.
struct SampleRef {
    Sample* sample = nullptr;
    std::uint64_t id = 0;
};

class SampleManager {
public:
    using Iterator = std::vector<SampleRec>::iterator;

    virtual ~SampleManager() = default;
    // A new sample loaded from the file (records in memory when the size
    // allows), owned by the caller and not registered; null, with a log
    // line, when it cannot be loaded or is not a regular file.
    virtual Sample* Create(const std::string& fileName) = 0;
    // Has no effect; null.
    virtual Sample* Reserved() = 0;
    // The sample read from the text, registered under the name; null, and
    // nothing registered, when the text yields none.
    virtual Sample* CreateAndAdd(const std::string& text, const std::string& name, bool fileName,
                                 const std::string& note) = 0;
    // Takes the first record of this sample off the list; the sample is not
    // destroyed and belongs to the caller again.
    virtual void Remove(Sample* sample) = 0;
    // The current sample is not owned; Remove leaves it as it is, Clear and
    // EraseAll leave none.
    virtual void SetCurrent(Sample* sample) = 0;
    virtual Sample* GetCurrent() const = 0;
    // The first registered sample whose code name is exactly the name.
    virtual Sample* FindByName(const std::string& name) const = 0;
    virtual Iterator Begin() = 0;
    virtual Iterator End() = 0;
    virtual int Count() const = 0;
    // Destroys every registered sample (and those EraseAll set aside) and
    // empties the list.
    virtual void Clear() = 0;
    // Empties the list without destroying the samples: the registry keeps
    // them aside until Clear or its own end (or until one is added again),
    // so that nothing got from it before is freed under its holder.
    virtual void EraseAll() = 0;
};

class SampleManagerImpl : public SampleManager {
public:
    SampleManagerImpl() = default;
    SampleManagerImpl(const SampleManagerImpl&) = delete;
    SampleManagerImpl& operator=(const SampleManagerImpl&) = delete;
    ~SampleManagerImpl() override;

    static SampleManagerImpl& Instance();

    Sample* Create(const std::string& fileName) override;
    Sample* Reserved() override;
    Sample* CreateAndAdd(const std::string& text, const std::string& name, bool fileName,
                         const std::string& note) override;
    void Remove(Sample* sample) override;
    void SetCurrent(Sample* sample) override;
    Sample* GetCurrent() const override;
    Sample* FindByName(const std::string& name) const override;
    Iterator Begin() override;
    Iterator End() override;
    int Count() const override;
    void Clear() override;
    void EraseAll() override;

    // Registers the sample under the name (its code name, of which the
    // first 15 characters are kept) with the note, and gives it the
    // registry's log threshold; a name already present is registered again.
    // The sample belongs to the registry whatever the outcome: a sample that
    // is not loaded is refused with a log line and destroyed (false).
    bool Add(Sample* sample, const std::string& name, const std::string& note);

    // A new sample, owned by the caller, read from the text: with the
    // file-name flag set the whole text is the name and there are no
    // arguments. Null when the text yields none.
    Sample* ParseSampleText(const std::string& text, bool fileName);

    // The log threshold given to every sample the registry loads or
    // registers (the shell installs that of the law registry); not owned.
    void SetLogConfig(LogConfig* config) { log_ = config; }
    LogConfig* GetLogConfig() const { return log_; }
    // Whether a record holds this sample, which must be alive (the current
    // one is): for a sample kept across changes of the registry ask Get.
    bool Holds(const Sample* sample) const;
    // The sample with the number of the record holding it; an empty
    // reference when no record does.
    SampleRef Ref(Sample* sample) const;
    // The referred sample while its record is registered, else null.
    Sample* Get(const SampleRef& ref) const;
    // Grows at every change of the records (add, remove, clear): a window
    // that lists the registry's objects compares it with the number it
    // listed under and refills before it uses a listed object, which may
    // have been deleted meanwhile.
    unsigned long ChangeNumber() const { return changes_; }

private:
    Sample* Parse(const std::string& text, bool fileName, int depth);
    void Log(const std::string& text) const;

    Sample* current_ = nullptr;
    std::vector<SampleRec> records_;
    std::vector<std::unique_ptr<Sample>> setAside_;
    std::uint64_t lastId_ = 0;
    LogConfig* log_ = nullptr;
    unsigned long changes_ = 0;
};
