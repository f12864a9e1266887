#include "samples/SampleManager.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <filesystem>
#include <memory>
#include <string_view>

#include "core/Log.h"
#include "core/RecordNumbers.h"
#include "core/TextUtils.h"
#include "platform/TextEncoding.h"
#include "samples/SScale.h"
#include "samples/SShift.h"
#include "samples/STrans.h"
#include "samples/Sample.h"

namespace {

// How much of an offending text a log line quotes.
constexpr std::size_t kQuotedLength = 200;

std::string Quoted(const std::string& text) {
    if (text.size() <= kQuotedLength) return "\"" + text + "\"";
    return "\"" + text.substr(0, kQuotedLength) + "...\"";
}

// The number of top-level commas of a form whose "(" is at open, or -1
// unless that "(" closes exactly at the last character of the text (so that
// nothing follows the form and its parentheses balance).
int FormCommas(const std::string& text, std::size_t open) {
    int depth = 0;
    int commas = 0;
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        else if (text[i] == ')' && --depth == 0) return i + 1 == text.size() ? commas : -1;
        else if (text[i] == ',' && depth == 1) ++commas;
    }
    return -1;
}

// The whole argument as a finite decimal number, blanks around it allowed.
bool ReadNumber(const std::string& text, double& value) {
    std::size_t first = text.find_first_not_of(" \t");
    std::size_t last = text.find_last_not_of(" \t");
    if (first == std::string::npos) return false;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    if (*begin == '+') ++begin;  // from_chars takes no plus sign
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    return error == std::errc() && stop == end && std::isfinite(value);
}

}  // namespace

SampleManagerImpl::~SampleManagerImpl() { Clear(); }

SampleManagerImpl& SampleManagerImpl::Instance() {
    static SampleManagerImpl instance;
    return instance;
}

void SampleManagerImpl::Log(const std::string& text) const {
    if (Logger::IsEnabled(4, log_)) Logger::Instance()->Log(text);
}

Sample* SampleManagerImpl::Create(const std::string& fileName) {
    std::unique_ptr<Sample> sample;
    try {
        // Names come from peers too: a device or a pipe would be read
        // without end, or block, on the GUI thread.
        std::error_code error;
        if (std::filesystem::is_regular_file(std::filesystem::path(platform::ToOsPath(fileName)), error))
            sample = std::make_unique<Sample>(fileName, true, log_);
    } catch (const std::exception&) {
        sample.reset();
    }
    // A sample that failed to load has no kernel and no data; it is never
    // handed out.
    if (sample == nullptr || !sample->IsLoaded()) {
        Log("Выборка из файла " + Quoted(fileName) + " не загружена");
        return nullptr;
    }
    return sample.release();
}

Sample* SampleManagerImpl::Reserved() { return nullptr; }

Sample* SampleManagerImpl::CreateAndAdd(const std::string& text, const std::string& name, bool fileName,
                                        const std::string& note) {
    Sample* sample = ParseSampleText(text, fileName);
    if (sample == nullptr) return nullptr;
    return Add(sample, name, note) ? sample : nullptr;
}

bool SampleManagerImpl::Add(Sample* sample, const std::string& name, const std::string& note) {
    if (sample == nullptr) return false;
    // One EraseAll set aside is the registry's already: it is only listed again.
    for (auto it = setAside_.begin(); it != setAside_.end(); ++it)
        if (it->get() == sample) {
            it->release();
            setAside_.erase(it);
            break;
        }
    if (!sample->IsLoaded()) {
        Log("Выборка " + Quoted(name) + " не загружена и не зарегистрирована");
        delete sample;
        return false;
    }
    sample->SetCode(name);
    sample->SetLogConfig(log_);
    records_.push_back(SampleRec{sample, note, ++lastId_});
    ++changes_;
    return true;
}

void SampleManagerImpl::Remove(Sample* sample) {
    for (auto it = records_.begin(); it != records_.end(); ++it) {
        if (it->sample == sample) {
            ++changes_;
            records_.erase(it);
            return;
        }
    }
}

void SampleManagerImpl::SetCurrent(Sample* sample) { current_ = sample; }
Sample* SampleManagerImpl::GetCurrent() const { return current_; }

Sample* SampleManagerImpl::FindByName(const std::string& name) const {
    for (const SampleRec& record : records_)
        if (std::string_view(record.sample->GetCode()) == name) return record.sample;
    return nullptr;
}

SampleManager::Iterator SampleManagerImpl::Begin() { return records_.begin(); }
SampleManager::Iterator SampleManagerImpl::End() { return records_.end(); }
int SampleManagerImpl::Count() const { return static_cast<int>(records_.size()); }

bool SampleManagerImpl::Holds(const Sample* sample) const {
    if (sample == nullptr) return false;
    for (const SampleRec& r : records_)
        if (r.sample == sample) return true;
    return false;
}

SampleRef SampleManagerImpl::Ref(Sample* sample) const {
    const std::uint64_t id = RecordNumberOf(records_, &SampleRec::sample, sample);
    return id != 0 ? SampleRef{sample, id} : SampleRef{};
}

Sample* SampleManagerImpl::Get(const SampleRef& ref) const { return RecordNumbered(records_, &SampleRec::sample, ref.id); }

void SampleManagerImpl::Clear() {
    // Taken off the list first: a sample's destructor may log, and the list
    // must not hold a destroyed sample meanwhile.
    ++changes_;
    current_ = nullptr;
    std::vector<SampleRec> records;
    records.swap(records_);
    std::vector<std::unique_ptr<Sample>> setAside;
    setAside.swap(setAside_);
    for (SampleRec& record : records) delete record.sample;
}

void SampleManagerImpl::EraseAll() {
    ++changes_;
    current_ = nullptr;
    for (SampleRec& record : records_) setAside_.emplace_back(record.sample);
    records_.clear();
}

Sample* SampleManagerImpl::ParseSampleText(const std::string& text, bool fileName) {
    return Parse(text, fileName, 0);
}

Sample* SampleManagerImpl::Parse(const std::string& text, bool fileName, int depth) {
    std::string name;
    std::vector<std::string> arguments(3);
    int count = 0;
    if (fileName) {
        name = text;
    } else if (!SplitCall(text, name, arguments, count)) {
        Log("Неверное описание выборки " + Quoted(text));
        return nullptr;
    }
    const bool reflection = name == "Reflection";
    const bool shift = name == "Shift";
    if (!reflection && !shift && name != "Scale") return Create(name);
    // A form must close at the end of the text and take no more arguments
    // than it has; nothing else is read as a file name.
    const int commas = fileName ? -1 : FormCommas(text, name.size());
    if (count == 0 || commas < 0 || commas > (reflection ? 0 : 1)) {
        Log("Неверное описание выборки " + Quoted(text));
        return nullptr;
    }
    if (depth >= kMaxSampleTextDepth) {
        Log("Слишком глубокая вложенность в описании выборки " + Quoted(text));
        return nullptr;
    }
    double value = shift ? 0.0 : 1.0;
    int estimated = 1;
    if (count == 2 && !arguments[1].empty()) {
        if (!ReadNumber(arguments[1], value)) {
            Log("Неверное число в описании выборки " + Quoted(text));
            return nullptr;
        }
        estimated = 0;
    }
    Sample* inner = Parse(arguments[0], false, depth + 1);
    if (inner == nullptr) return nullptr;
    // A view owns its source from the start, also when it cannot be made.
    try {
        std::unique_ptr<Sample> view;
        if (reflection) view = std::make_unique<STrans>(inner);
        else if (shift) view = std::make_unique<SShift>(inner, value, estimated);
        else view = std::make_unique<SScale>(inner, value, estimated);
        if (view->IsLoaded()) return view.release();
    } catch (const std::exception&) {
        ReportOutOfMemory("для производной выборки\n");
    }
    Log("Производная выборка " + Quoted(text) + " не создана");
    return nullptr;
}
