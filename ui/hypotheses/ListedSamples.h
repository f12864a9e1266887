#pragma once
// The sample list of the several-sample test windows: a check list of
// sample titles with the samples attached and a memo of their volumes, line
// by line. A listed sample belongs to the sample registry (loaded through
// the window) or to whoever handed it over. A registered one is known by the
// number of its record, not by its address, which a sample registered after
// it was freed may take: once the record is gone the item is dropped, and
// every query below drops such items before it answers.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Distribution;
class ParametersSet;
class Sample;

namespace toolkit {
class CheckListBox;
class Memo;
}  // namespace toolkit

namespace hypothesesui {

class ListedSamples {
public:
    // The sizes stand beside the names, row by row.
    ListedSamples(toolkit::CheckListBox* list, toolkit::Memo* sizes);

    void Add(Sample* sample, bool registered);
    // The samples of the set's "SamplesList" in place of the list (not
    // registered: the set must outlive their use).
    void Replace(ParametersSet* set);
    // Each file loaded and registered in order; a file that gives no sample
    // is left out (the registry logs why).
    void Load(const std::vector<std::string>& files);
    void DeleteChecked();
    void SetAllChecked(bool checked);

    int Count();
    int CheckedCount();
    std::vector<Sample*> Checked();
    // The last checked sample in list order, or null.
    Sample* LastChecked();

private:
    void DropStale();
    void Erase(int i);
    void ShowSizes();

    toolkit::CheckListBox* list_;
    toolkit::Memo* sizes_;
    std::vector<std::int64_t> volumes_;
    // Per item: the number of its registry record, 0 for a handed-over one.
    std::vector<std::uint64_t> ids_;
};

// The registry's current law, or (none being current) the standard normal
// law, held by `fallback`, with a line in the log.
Distribution* CurrentLawOrStandard(std::unique_ptr<Distribution>& fallback);

// Whether the criterion declares the key among its inputs.
bool Declares(const void* criterion, const std::string& key);

}  // namespace hypothesesui
