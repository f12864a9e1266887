#pragma once
// Groups the current sample into intervals under the grouping options and
// writes the grouped sample to a file beside it ("_group.dat" in place of
// its extension). The options edited here are the program's: they hold for
// every later estimation and grouping.

#include <string>
#include <vector>

#include "distributions/DistrManager.h"
#include "samples/SampleManager.h"
#include "ui/toolkit/Form.h"

class Distribution;
class Sample;

namespace toolkit {
class Button;
class CheckListBox;
class ComboBox;
class Edit;
class GroupBox;
class Label;
class OpenDialog;
class SpinEdit;
class StaticText;
}  // namespace toolkit

namespace analysisui {

// The result file of a sample file: `ending` (e.g. "_group.dat") in place
// of the extension of the file-name part, or after a name without one. The
// folder is kept whatever points it holds, and the result never names the
// source itself.
std::string ResultFileName(const std::string& source, const std::string& ending);

// Sample files are written with the extension ".dat" (ChangeExtension):
// the checks below are of the file that is written for the target.
// True, told to the user, when the target names one of the sources.
bool NamesASource(const std::string& target, const std::vector<std::string>& sources);
// Whether a result may be written to `target`: not one of the sources, and
// an existing file only when the user agrees to replace it. Tells the user
// why not.
bool MayWriteResult(const std::string& target, const std::vector<std::string>& sources);
// What a window says when a sample was not written to `target`.
std::string SampleNotSavedMessage(const std::string& target);
// Writes the sample as text to `target` (SaveSampleFile with its title
// mode); false, told to the user, when the file was not replaced: the old
// one then stays.
bool SaveSampleOrSay(Sample& sample, const std::string& target, int titleMode = 0);

class TGroup : public toolkit::Form {
public:
    explicit TGroup(toolkit::Form* owner = nullptr);

    toolkit::ComboBox* SampleList;
    toolkit::StaticText* Title;
    toolkit::GroupBox* DistrBox;
    toolkit::ComboBox* DistrList;
    toolkit::CheckListBox* Parameters;
    toolkit::Button* BB_Change;
    toolkit::SpinEdit* GroupNumb;
    toolkit::ComboBox* GroupType;
    toolkit::GroupBox* GB_eg;
    toolkit::Label* Label14;
    toolkit::Label* Label15;
    toolkit::Edit* GrLeft;
    toolkit::Edit* GrRight;
    toolkit::Edit* FileResultsName;
    toolkit::Button* BB_open_res;
    toolkit::OpenDialog* OpenD_res;
    toolkit::Button* B_group;
    toolkit::Button* B_close;

private:
    void FormActivate();
    void EnableByType();
    void FillParameters();
    void ShowSample();
    void SampleListChange();
    void DistrListChange();
    void ParametersClickCheck();
    void BB_ChangeClick();
    void GroupTypeChange();
    void BoundChange(toolkit::Edit* edit, double& option);
    void BB_open_resClick();
    void B_groupClick();

    LawRef law_;
    // The registry's records of the listed samples and laws, item by item: a
    // nested window may have emptied the registry and registered others at
    // the freed addresses since the lists were filled.
    std::vector<SampleRef> samplesListed_;
    std::vector<LawRef> lawsListed_;
};

}  // namespace analysisui
